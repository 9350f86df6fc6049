#pragma once

// Scripted back-office services of the cash and report tests: each records its requests and
// gives the reply set beforehand, or waits for a gate to open first.

#include "app/cash_reports/ledger.h"
#include "app/cash_reports/reports.h"
#include "reply_gate.h"

#include <qcoro/qcorosignal.h>

namespace cashtest {

class FakeLedger : public app::cash_reports::LedgerService {
public:
    QList<app::cash_reports::LedgerRequest> requests;
    app::cash_reports::LedgerResponse reply{true, {}, {}};
    ReplyGate* gate = nullptr; // when set, each reply waits until the gate opens
    QCoro::Task<app::cash_reports::LedgerResponse>
    requestTransactionDetails(app::cash_reports::LedgerRequest r) override {
        requests.append(r);
        if (gate)
            co_await qCoro(gate, &ReplyGate::opened);
        const app::cash_reports::LedgerResponse copy = reply;
        co_return copy;
    }
};

class FakeReports : public app::cash_reports::ReportsService {
public:
    QList<app::cash_reports::ReportRequest> requests;
    app::cash_reports::ReportResponse reply;
    ReplyGate* gate = nullptr;
    QCoro::Task<app::cash_reports::ReportResponse>
    requestReport(app::cash_reports::ReportRequest r) override {
        requests.append(r);
        if (gate)
            co_await qCoro(gate, &ReplyGate::opened);
        const app::cash_reports::ReportResponse copy = reply;
        co_return copy;
    }
};

// The master list knows "ABC" and "OGDC".
class Symbols : public app::portfolio::SymbolDirectory {
public:
    bool isFutureSymbol(const QString&) const override { return false; }
    QString shariaStatus(const QString&, const QString&) const override { return {}; }
    bool isKnownSymbol(const QString& s) const override { return s == "ABC" || s == "OGDC"; }
    QStringList symbolCodes() const override { return {"ABC", "OGDC", "ABCD-MAR"}; }
};

inline app::cash_reports::ReportResponse
fileReply(QList<app::cash_reports::ReportAttachment> files) {
    app::cash_reports::ReportResponse r;
    r.success = true;
    r.data.success = true;
    r.data.attachments = std::move(files);
    return r;
}

inline app::cash_reports::LedgerEntry entry(const QString& debit, const QString& credit,
                                            const QString& balance) {
    app::cash_reports::LedgerEntry e;
    e.voucherNo = QStringLiteral("V1");
    e.debit = debit;
    e.credit = credit;
    e.balance = balance;
    return e;
}

} // namespace cashtest
