#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace app::cash_reports {

struct AvailableCash {
    bool success = false;
    QString availableCash;
    QStringList ibans;
    QString msg;
};

struct WithdrawalRequestEntry {
    QString serialNumber;
    QString requestedDate;
    QString amountRequested;
    QString status;
    QString approvedAmount;
    QString clientCode;
};

struct PendingWithdrawals {
    bool success = false;
    QList<WithdrawalRequestEntry> rows;
    QString msg;
};

struct PayRequestResult {
    bool success = false;
    QString msg;
};

struct CancelPayResult {
    bool success = false;
    QString msg;
};

// Readers; a member of the wrong kind refuses the reply.
AvailableCash parseAvailableCash(const QJsonObject& reply);
PendingWithdrawals parsePendingWithdrawals(const QJsonObject& reply);
WithdrawalRequestEntry parseWithdrawalRequestEntry(const QJsonObject& row);
PayRequestResult parsePayRequestResult(const QJsonObject& reply);
CancelPayResult parseCancelPayResult(const QJsonObject& reply);

struct AccountPinRequest {
    QString path;
    QString client;
    QString pin;
};
struct PayRequest {
    QString path;
    QString client;
    QString pin;
    QString amount; // as typed
    QString bankAccNumber;
};
struct CancelPayRequest {
    QString path;
    QString client;
    QString pin;
    QString serialNumber;
};
QJsonObject accountPinParams(const AccountPinRequest& r);
// The body texts, keys in this order: {"client", "pin", "amount", "method", "bankAccNumber"}
// ("method" is always "delivery") and {"client", "pin", "serialNumber"}.
QString payRequestBody(const PayRequest& r);
QString cancelPayRequestBody(const CancelPayRequest& r);

// A text that may have come from a request of these endpoints, fit for a log or a toast: query
// strings are cut and a "pin" key's value is masked; the rest stays as the server wrote it.
QString withoutSecrets(const QString& text);

class WithdrawalService {
public:
    virtual ~WithdrawalService() = default;
    virtual QCoro::Task<AvailableCash> availableCash(AccountPinRequest r) = 0;
    virtual QCoro::Task<PendingWithdrawals> pendingRequests(AccountPinRequest r) = 0;
    virtual QCoro::Task<PayRequestResult> payRequest(PayRequest r) = 0;
    virtual QCoro::Task<CancelPayResult> cancelPayRequest(CancelPayRequest r) = 0;
};

// The four repositories over HTTP. The back office expects the PIN of the two GETs in the query
// string; the client's failure log names the path without its query, so the PIN never reaches a
// log line.
class WithdrawalServiceImpl : public WithdrawalService {
public:
    WithdrawalServiceImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<AvailableCash> availableCash(AccountPinRequest r) override;
    QCoro::Task<PendingWithdrawals> pendingRequests(AccountPinRequest r) override;
    QCoro::Task<PayRequestResult> payRequest(PayRequest r) override;
    QCoro::Task<CancelPayResult> cancelPayRequest(CancelPayRequest r) override;

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

} // namespace app::cash_reports
