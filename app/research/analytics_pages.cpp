#include "app/research/analytics_pages.h"

#include <QJsonValue>
#include <QPointer>
#include <stdexcept>

namespace app::research {

namespace {

[[noreturn]] void unreadable(const std::string& what) {
    throw std::runtime_error("analytics info: " + what);
}

QString optionalText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return {};
    if (!v.isString())
        unreadable(std::string("\"") + key + "\" is not a text");
    return v.toString();
}

} // namespace

AnalyticsInfoResponse parseAnalyticsInfoResponse(const QJsonObject& reply) {
    AnalyticsInfoResponse r;
    const QJsonValue success = reply.value(QStringLiteral("success"));
    if (!success.isBool())
        unreadable("\"success\" is not a truth value");
    r.success = success.toBool();
    if (!reply.value(QStringLiteral("execTime")).isDouble())
        unreadable("\"execTime\" is missing or not a number");
    const QJsonValue code = reply.value(QStringLiteral("errorCode"));
    if (!code.isUndefined() &&
        (!code.isDouble() || code.toDouble() != double(qint64(code.toDouble()))))
        unreadable("\"errorCode\" is not a whole number");
    r.msg = optionalText(reply, "msg");
    r.url = optionalText(reply, "url");
    return r;
}

QString tradingViewQuery(const QString& item, bool dark) {
    return QStringLiteral("?item=") + item + QStringLiteral("&page=trading-view-iframe&theme=") +
           (dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

QString analyticsQuery(const QStringList& arguments) {
    return arguments.size() >= 2 ? arguments[1] : QString();
}

QString analyticsPageTitle(const QStringList& arguments) {
    return arguments.size() >= 3 ? arguments[2] : QStringLiteral("Analytics");
}

QString analyticsShownUrl(const QString& infoUrl, const QStringList& arguments) {
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        return infoUrl + QStringLiteral("&symbol=") + arguments.first();
    return infoUrl;
}

AnalyticsPageController::AnalyticsPageController(QString word, QString query, Ports ports,
                                                 QObject* parent)
    : QObject(parent)
    , m_word(std::move(word))
    , m_query(std::move(query))
    , m_ports(std::move(ports)) {}

QCoro::Task<> AnalyticsPageController::load() {
    QPointer<AnalyticsPageController> self(this);
    const Ports ports = m_ports;
    const QString word = m_word + QLatin1Char(' ');
    try {
        if (!ports.isNetworkAvailable())
            co_return;
        const QString path = QLatin1String(kAnalyticsInfoPath) + m_query;
        auto task = ports.get(path);
        const QJsonObject map = co_await std::move(task);
        const AnalyticsInfoResponse reply = parseAnalyticsInfoResponse(map);
        if (!self)
            co_return;
        if (reply.success) {
            m_info = reply;
            Q_EMIT changed();
        } else {
            ports.showPlainToast(word + reply.msg);
        }
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        ports.log(word + text);
        ports.showPlainToast(word + text);
    }
}

} // namespace app::research
