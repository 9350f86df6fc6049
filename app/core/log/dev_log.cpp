#include "app/core/log/dev_log.h"

#include "engine/api/clock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cstdio>

namespace app::core {

DevLog::DevLog(Sink sink, const engine::Clock* clock)
    : m_state(std::make_shared<State>()) {
    m_state->sink = std::move(sink);
    m_state->clock = clock;
}

void DevLog::write(DevLogChannel channel, const QString& text) const {
    DevLogEntry entry;
    entry.channel = channel;
    entry.sequence = m_state->next++;
    entry.timeMs = m_state->clock ? m_state->clock->now().toMSecsSinceEpoch()
                                  : QDateTime::currentMSecsSinceEpoch();
    entry.text = text;
    if (m_state->sink) {
        m_state->sink(entry);
        return;
    }
    if (channel == DevLogChannel::console) {
        const QByteArray line = text.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    }
}

QStringList longTextPieces(const QString& text) {
    static const QRegularExpression piece(QStringLiteral(".{1,800}"));
    QStringList out;
    auto it = piece.globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(0);
    return out;
}

void logLongText(const DevLog& log, const QString& text) {
    for (const QString& p : longTextPieces(text))
        log.write(DevLogChannel::console, p);
}

bool isSecretKey(const QString& key) {
    static const QRegularExpression secret(
        QStringLiteral("pass|pin|token|hash|secret|cookie|credential"),
        QRegularExpression::CaseInsensitiveOption);
    return secret.match(key).hasMatch();
}

namespace {

QJsonValue redactValue(const QJsonValue& v);

QJsonArray redactArray(const QJsonArray& a) {
    QJsonArray out;
    for (const QJsonValue& v : a)
        out.append(redactValue(v));
    return out;
}

QJsonValue redactValue(const QJsonValue& v) {
    if (v.isObject())
        return redactSecrets(v.toObject());
    if (v.isArray())
        return redactArray(v.toArray());
    return v;
}

} // namespace

QJsonObject redactSecrets(const QJsonObject& object) {
    QJsonObject out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (isSecretKey(it.key()) && !it.value().isNull())
            out.insert(it.key(), QStringLiteral("***"));
        else
            out.insert(it.key(), redactValue(it.value()));
    }
    return out;
}

void logMessage(const DevLog& log, const QString& text) {
    log.write(DevLogChannel::developer, text);
}

void logMessage(const DevLog& log, const QJsonObject& object) {
    logMessage(log, QString::fromUtf8(
                        QJsonDocument(redactSecrets(object)).toJson(QJsonDocument::Compact)));
}

void logMessage(const DevLog& log, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QJsonObject:
        logMessage(log, QJsonObject::fromVariantMap(value.toMap()));
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QJsonArray:
        logMessage(log, QString::fromUtf8(
                            QJsonDocument(redactArray(QJsonArray::fromVariantList(value.toList())))
                                .toJson(QJsonDocument::Compact)));
        return;
    case QMetaType::Bool:
        logMessage(log, value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return;
    default:
        break;
    }
    if (!value.isValid()) {
        logMessage(log, QStringLiteral("null"));
        return;
    }
    logMessage(log, value.toString());
}

} // namespace app::core
