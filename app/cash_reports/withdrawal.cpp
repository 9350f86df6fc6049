/*
 * Turns withdrawal requests into HTTP calls and their JSON replies into plain structs. Each
 * service coroutine follows one path: build the parameters or body, wrap the call in the
 * repository guard, await the JSON object and hand it to the matching parser. Lookups are GETs
 * with the client and PIN as parameters, while making or cancelling a request is a POST with a
 * JSON text body. Parsing happens after the guarded call has finished, so an exception from a
 * parser goes straight to whoever awaits the task.
 */
#include "app/cash_reports/withdrawal.h"

#include "app/core/json/ordered_json_writer.h"
#include "app/core/net/repository_error.h"
#include "app/portfolio/reply_fields.h"

#include <QRegularExpression>

namespace app::cash_reports {

namespace reply = app::portfolio::reply;

AvailableCash parseAvailableCash(const QJsonObject& r) {
    AvailableCash a;
    // A reply with success false is still returned as a normal result, here and in the other
    // parsers, so callers must check the flag and not rely on an exception.
    a.success = reply::requiredBool(r, QStringLiteral("success"));
    a.availableCash = reply::text(r, QStringLiteral("availableCash"));
    const QJsonValue iban = r.value(QStringLiteral("iban"));
    // A missing or null iban leaves the list empty; otherwise it must be text. "A,B" gives "A" and
    // "B", and spaces around a comma stay in the parts.
    if (!iban.isUndefined() && !iban.isNull())
        a.ibans = reply::requiredText(r, QStringLiteral("iban")).split(QLatin1Char(','));
    a.msg = reply::envelopeMsg(r);
    return a;
}

WithdrawalRequestEntry parseWithdrawalRequestEntry(const QJsonObject& row) {
    using reply::text;
    for (const char* k : {"description", "pay_method", "Terminal"})
        text(row, QLatin1String(k));
    // The values are matched by position. All six come from the same function, so swapping two
    // would still compile and could show the requested amount as the approved one.
    return {
        text(row, QStringLiteral("serial_no")),        text(row, QStringLiteral("requested_date")),
        text(row, QStringLiteral("amount_requested")), text(row, QStringLiteral("status")),
        text(row, QStringLiteral("approved_amount")),  text(row, QStringLiteral("client_code"))};
}

PendingWithdrawals parsePendingWithdrawals(const QJsonObject& r) {
    PendingWithdrawals p;
    p.success = reply::requiredBool(r, QStringLiteral("success"));
    for (const QJsonObject& row : reply::tabularRows(r))
        p.rows.append(parseWithdrawalRequestEntry(row));
    p.msg = reply::envelopeMsg(r);
    return p;
}

PayRequestResult parsePayRequestResult(const QJsonObject& r) {
    PayRequestResult p;
    p.success = reply::requiredBool(r, QStringLiteral("success"));
    reply::text(r, QStringLiteral("serialNumber"));
    p.msg = reply::envelopeMsg(r);
    return p;
}

CancelPayResult parseCancelPayResult(const QJsonObject& r) {
    CancelPayResult c;
    c.success = reply::requiredBool(r, QStringLiteral("success"));
    c.msg = reply::envelopeMsg(r);
    return c;
}

QJsonObject accountPinParams(const AccountPinRequest& r) {
    // The path is left out because the callers pass it to apiGet separately.
    return QJsonObject{{QStringLiteral("client"), r.client}, {QStringLiteral("pin"), r.pin}};
}

QString payRequestBody(const PayRequest& r) {
    // The pairs are written in the order listed, whereas a QJsonObject would sort its keys and put
    // amount before client. The method is fixed, not taken from the request.
    return core::OrderedJsonWriter::textObject(
        {{QStringLiteral("client"), r.client},
         {QStringLiteral("pin"), r.pin},
         {QStringLiteral("amount"), r.amount},
         {QStringLiteral("method"), QStringLiteral("delivery")},
         {QStringLiteral("bankAccNumber"), r.bankAccNumber}});
}

QString cancelPayRequestBody(const CancelPayRequest& r) {
    // The serial number tells the server which earlier request to cancel.
    return core::OrderedJsonWriter::textObject({{QStringLiteral("client"), r.client},
                                                {QStringLiteral("pin"), r.pin},
                                                {QStringLiteral("serialNumber"), r.serialNumber}});
}

QString withoutSecrets(const QString& text) {
    // Only the places where our own request can stand in an error text are cut: its query
    // string and a "pin" key with its value. Any other figure is the server's and stays as it
    // came, even one that happens to read like the PIN (an amount of 1234).
    static const QRegularExpression query(QStringLiteral("\\?[^\\s\"']*"));
    // Group 1 keeps the key and up to three characters of punctuation, and the value runs to the
    // next space, comma, ampersand, quote or brace. In "pin":"1234" the group ends after the quote
    // that opens the value, which gives "pin":"***".
    static const QRegularExpression pinPair(QStringLiteral("(pin\\W{1,3})[^\\s,&\"'}]+"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    // "/cash?client=7&pin=1234 failed" becomes "/cash?… failed". A plain question mark in a
    // message also gains the ellipsis.
    out.replace(query, QStringLiteral("?…"));
    out.replace(pinPair, QStringLiteral("\\1***"));
    return out;
}

namespace {

core::RepositoryTag tag(const char* name, const char* feature) {
    return {QString(), QLatin1String(name), QLatin1String(feature)};
}

} // namespace

// The request is taken by value so that it lives in the coroutine's frame; a reference could
// dangle once the call suspends.
QCoro::Task<AvailableCash> WithdrawalServiceImpl::availableCash(AccountPinRequest r) {
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log, tag("AvailableCashRepository", "Available Cash Repository Impl"),
        core::apiGet(*c, c->fixedRequestHeaders(), r.path, accountPinParams(r)));
    // A QCoro task can be moved but not copied, hence the std::move.
    const QJsonObject result = co_await std::move(guarded);
    co_return parseAvailableCash(result);
}

QCoro::Task<PendingWithdrawals> WithdrawalServiceImpl::pendingRequests(AccountPinRequest r) {
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        tag("PendingWithDrawalRequestRepository", "Pending Withdrawal Request Repository Impl"),
        core::apiGet(*c, c->fixedRequestHeaders(), r.path, accountPinParams(r)));
    const QJsonObject result = co_await std::move(guarded);
    co_return parsePendingWithdrawals(result);
}

QCoro::Task<PayRequestResult> WithdrawalServiceImpl::payRequest(PayRequest r) {
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log, tag("WithDrawalRequestRepository", "Withdrawal Request Repository Impl"),
        core::apiPostText(*c, payRequestBody(r).toUtf8(), c->fixedRequestHeaders(), r.path));
    const QJsonObject result = co_await std::move(guarded);
    co_return parsePayRequestResult(result);
}

QCoro::Task<CancelPayResult> WithdrawalServiceImpl::cancelPayRequest(CancelPayRequest r) {
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log, tag("CancelPayRequestRepository", "Cancel Pay Request Repository Impl"),
        core::apiPostText(*c, cancelPayRequestBody(r).toUtf8(), c->fixedRequestHeaders(), r.path));
    const QJsonObject result = co_await std::move(guarded);
    co_return parseCancelPayResult(result);
}

} // namespace app::cash_reports
