/*
 * Reads the firm's about text or contact line from a JSON reply and drives the loading state of
 * the dialog that shows it. The parsers check each member's type and throw on a mismatch;
 * readBrokerageInfoReply picks the parser by kind and wraps the result in the common
 * BrokerageInfoReply. BrokerageInfoLoader::load awaits such a reply from its injected fetch, then
 * publishes data or an error and emits changed.
 */
#include "app/accounts/brokerage_info.h"

#include <QPointer>
#include <stdexcept>

namespace app::accounts {

namespace {

// Being noreturn, it lets the readers go on after a failed check without a return of their own.
[[noreturn]] void unreadable(const char* what) {
    throw std::runtime_error(std::string("brokerage info: ") + what);
}

bool successOf(const QJsonObject& o) {
    const QJsonValue v = o.value(QStringLiteral("success"));
    if (!v.isBool())
        unreadable("\"success\" is not a truth value");
    return v.toBool();
}

// A missing or null member reads as an empty text, while a number, truth value, array or object
// throws.
QString textOf(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isString())
        unreadable("a text member holds something else");
    return v.toString();
}

// These members are only checked, not kept: both may be missing or null, but a wrong type rejects
// the whole reply.
void checkEnvelope(const QJsonObject& o) {
    const QJsonValue exec = o.value(QStringLiteral("execTime"));
    if (!exec.isUndefined() && !exec.isNull() && !exec.isDouble())
        unreadable("\"execTime\" is not a number");
    const QJsonValue code = o.value(QStringLiteral("errCode"));
    // The cast drops the fraction, so 3 equals its round trip and passes, while 3.5 comes back as
    // 3 and is refused.
    if (!code.isUndefined() && !code.isNull() &&
        (!code.isDouble() || code.toDouble() != double(qint64(code.toDouble()))))
        unreadable("\"errCode\" is not a whole number");
}

} // namespace

BrokerageInfo parseBrokerageInfo(const QJsonObject& reply) {
    BrokerageInfo r;
    r.success = successOf(reply);
    r.info = textOf(reply, QStringLiteral("info"));
    r.msg = textOf(reply, QStringLiteral("msg"));
    checkEnvelope(reply);
    return r;
}

ContactDetails contactDetailsFrom(const QString& info) {
    // split keeps empty pieces, so "1||w|a" still has four, with an empty email. Pieces after the
    // fourth are ignored.
    const QStringList pieces = info.split(QLatin1Char('|'));
    if (pieces.size() < 4)
        unreadable("the contact line has fewer than four pieces");
    return {pieces[0], pieces[1], pieces[2], pieces[3]};
}

// A successful reply without an info text throws, because splitting an empty line gives a single
// piece.
ContactUsResponse parseContactUsResponse(const QJsonObject& reply) {
    ContactUsResponse r;
    r.success = successOf(reply);
    r.msg = textOf(reply, QStringLiteral("msg"));
    checkEnvelope(reply);
    // A refusal carries no contact line; its message is what the user sees.
    if (r.success)
        r.contact = contactDetailsFrom(textOf(reply, QStringLiteral("info")));
    return r;
}

namespace {
// The member pointer chooses which optional is filled. Copying success and msg to the outer reply
// lets the loader judge it without knowing the kind.
template <class T>
BrokerageInfoReply replyHolding(std::optional<T> BrokerageInfoReply::*slot, const T& read) {
    BrokerageInfoReply r;
    r.*slot = read;
    r.success = read.success;
    r.msg = read.msg;
    return r;
}
} // namespace

BrokerageInfoReply brokerageInfoReplyOf(const BrokerageInfo& about) {
    return replyHolding(&BrokerageInfoReply::about, about);
}

BrokerageInfoReply brokerageInfoReplyOf(const ContactUsResponse& contact) {
    return replyHolding(&BrokerageInfoReply::contact, contact);
}

BrokerageInfoReply readBrokerageInfoReply(BrokerageInfoLoader::Kind kind,
                                          const QJsonObject& reply) {
    if (kind == BrokerageInfoLoader::Kind::aboutUs)
        return brokerageInfoReplyOf(parseBrokerageInfo(reply));
    return brokerageInfoReplyOf(parseContactUsResponse(reply));
}

QString brokerageInfoPath(BrokerageInfoLoader::Kind kind) {
    return QLatin1String(kind == BrokerageInfoLoader::Kind::aboutUs ? kAboutUsPath
                                                                    : kContactUsPath);
}

BrokerageInfoLoader::BrokerageInfoLoader(Kind kind, Fetch fetch, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_fetch(std::move(fetch)) {}

QCoro::Task<> BrokerageInfoLoader::load() {
    QPointer<BrokerageInfoLoader> self(this);
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    const QString path = brokerageInfoPath(m_kind);
    // The copy lives in the coroutine, so the callable outlasts the wait even if the loader is
    // destroyed. The results below are locals for the same reason: members are written only after
    // the self test.
    Fetch fetch = m_fetch;
    std::optional<QString> error;
    std::optional<BrokerageInfo> about;
    std::optional<ContactUsResponse> contact;
    try {
        auto task = fetch(path);
        const BrokerageInfoReply read = co_await std::move(task);
        if (read.success) {
            about = read.about;
            contact = read.contact;
        } else {
            error = read.msg.isEmpty() ? QStringLiteral("Failed to load") : read.msg;
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // A destroyed or closed loader keeps its state as it is and emits nothing, whether the reply
    // was good or failed.
    if (!self || self->m_closed)
        co_return;
    self->m_loading = false;
    self->m_error = error;
    // Only data that arrived is written, so a failed retry sets the error but leaves an earlier
    // loaded text in place.
    if (about)
        self->m_about = about;
    if (contact)
        self->m_contact = contact;
    Q_EMIT self->changed();
}

} // namespace app::accounts
