#pragma once

#include "app/accounts/account_codes.h"
#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/core/net/ordered_query.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace app::cash_reports {

struct LedgerRequest {
    QString path; // signed-in prefix + "/client/ledger-nature-rs"
    QString clientCode;
    QString fromDate; // dd-MMM-yy
    QString toDate;   // dd-MMM-yy, or "" for a preset range
    QString nature;
};
// The query {"clientCode", "fromDate", "toDate", "nature"}, in that order.
core::OrderedQuery ledgerRequestParams(const LedgerRequest& r);

struct LedgerEntry {
    QString voucherNo;
    QString voucherDate;
    QString narration;
    QString chequeNo;
    QString debit = QStringLiteral("0.00");
    QString credit = QStringLiteral("0.00");
    QString balance = QStringLiteral("0.00");
    QString refNo = QStringLiteral("0.00");
    QString clientCode;
};

struct LedgerResponse {
    bool success = false;
    QList<LedgerEntry> rows;
    QString msg;
};

// Readers; a column that is not a text (a number) refuses the whole reply.
LedgerResponse parseLedgerResponse(const QJsonObject& reply);
LedgerEntry readLedgerEntry(const QJsonObject& row);

// The five nature chips in code order (1 "Deposit" .. 5 "A/C Maintenance Charges").
const QStringList& ledgerNatureLabels();
// The selected codes joined by ","; "" for all, none or an empty selection.
QString ledgerNatureParam(const QList<bool>& selected);
// "14 days", "1 month", "3 month", "6 month", "12 month", "24 month", "Custom Range".
const QStringList& ledgerRangePresets();
inline constexpr int kDefaultRangePreset = 3;
// The start of a preset range from `today`, as dd-MMM-yy. Months move back keeping the day
// number; a day the target month lacks rolls into the next month.
QString rangeStartDate(const QString& label, const QDate& today);
QDate monthsBackRolling(const QDate& from, int months);
// dd-MMM-yy with English month names (05-Mar-24).
QString apiDateText(const QDate& d);

// Strict date reading: the whole text, a real calendar date. Throws ReplyFormatError otherwise.
QDate parseDateStrict(const QString& format, const QString& text);
std::optional<QDate> tryParseDateStrict(const QString& text, const QString& format);

// The page-set account check, failing closed: true only when the loaded list holds the code.
bool isOwnClientCode(const accounts::AccountCodeSource* source, const QString& code);

class LedgerService {
public:
    virtual ~LedgerService() = default;
    virtual QCoro::Task<LedgerResponse> requestTransactionDetails(LedgerRequest r) = 0;
};

// GET /client/ledger-nature-rs; an HTTP client failure is logged and thrown as
// "Transaction Details Request Repository Impl ...".
class TransactionDetailsRequestRepository : public LedgerService {
public:
    TransactionDetailsRequestRepository(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<LedgerResponse> getTransactionDetailsRemote(LedgerRequest r);
    QCoro::Task<LedgerResponse> requestTransactionDetails(LedgerRequest r) override {
        return getTransactionDetailsRemote(std::move(r));
    }

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

} // namespace app::cash_reports
