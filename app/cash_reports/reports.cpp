#include "app/cash_reports/reports.h"

#include "app/cash_reports/ledger.h"
#include "app/core/json/ordered_json_writer.h"
#include "app/core/net/repository_error.h"
#include "app/portfolio/reply_fields.h"

#include <QJsonDocument>
#include <QLocale>

namespace app::cash_reports {

namespace reply = app::portfolio::reply;
using app::portfolio::ReplyFormatError;

const QList<ReportKindInfo>& reportKinds() {
    static const QList<ReportKindInfo> kinds{
        {ReportKind::accountLedger, "Account Ledger", "get-ledger-report", false, false, true},
        {ReportKind::transactionStatement, "Transaction Statement", "get-transaction-report", false,
         false, true},
        {ReportKind::depositAndWithdrawal, "Deposit & Withdrawal", "get-vouchers-report", false,
         false, true},
        {ReportKind::cgtReport, "CGT Report", "get-cgt-report", true, false, false},
        {ReportKind::cgtCertificate, "CGT Certificate", "get-cgt-certificate", false, true, false},
        {ReportKind::inventoryValueReport, "Inventory Value Report", "get-inventory-report", false,
         false, false},
        {ReportKind::networthReport, "Networth Report", "get-networth-report", false, false, false},
        {ReportKind::commissionSlab, "Commission Slab", "get-commission-report", false, false,
         false},
        {ReportKind::clientProfile, "Client Profile", "get-client-profile-report", false, false,
         false},
    };
    return kinds;
}

const ReportKindInfo& reportKindInfo(ReportKind kind) {
    return reportKinds().at(int(kind));
}

QString reportRequestName(const QString& label) {
    for (const auto& k : reportKinds()) {
        if (k.label == label)
            return k.serverName;
    }
    return QStringLiteral("get-client-profile-report");
}

QString reportRequestBody(const ReportRequest& r) {
    core::OrderedJsonWriter w;
    w.object()
        .members({{QStringLiteral("path"), r.reportName},
                  {QStringLiteral("method"), r.method},
                  {QStringLiteral("clientCode"), r.clientCode}})
        .key(QStringLiteral("payload"))
        .object()
        .members(r.payload)
        .end()
        .end();
    return w.text();
}

QString toApiDate(const QString& text) {
    const auto d = tryParseDateStrict(text, QStringLiteral("dd/MM/yyyy"));
    return d ? apiDateText(*d) : text;
}

QString toMonthYearCode(const QString& text) {
    const auto d =
        tryParseDateStrict(QStringLiteral("01/") + text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d ? QLocale::c().toString(*d, QStringLiteral("MMyy")) : text;
}

std::optional<QString> reportSymbolError(const QString& typed,
                                         const portfolio::SymbolDirectory* symbols) {
    const QString s = typed.trimmed().toUpper();
    if (s.isEmpty())
        return std::nullopt;
    if (s.contains(QLatin1Char('%')) || s.contains(QLatin1Char('_')) ||
        !(symbols && symbols->isKnownSymbol(s)))
        return QStringLiteral("Please enter a valid symbol");
    return std::nullopt;
}

ReportPayload buildReportPayload(const ReportForm& f, const portfolio::SymbolDirectory* symbols) {
    const QString label = f.kindLabel;
    const auto range = [&] {
        return ReportPayload{{QStringLiteral("FromDate"), toApiDate(f.from)},
                             {QStringLiteral("ToDate"), toApiDate(f.to)},
                             {QStringLiteral("Mode"), QStringLiteral("Z")}};
    };
    if (label == QLatin1String("Transaction Statement")) {
        if (const auto error = reportSymbolError(f.symbol, symbols))
            throw ReplyFormatError(*error);
        ReportPayload p = range();
        QString symbol = f.symbol.trimmed().toUpper();
        if (f.includeFutureSymbol)
            symbol += QLatin1Char('%');
        p.append({QStringLiteral("Symbol"), symbol});
        return p;
    }
    if (label == QLatin1String("Account Ledger") || label == QLatin1String("Deposit & Withdrawal"))
        return range();
    if (label == QLatin1String("CGT Report")) {
        if (f.period == QLatin1String("Monthly"))
            return {{QStringLiteral("MonthYear"), toMonthYearCode(f.from)},
                    {QStringLiteral("Mode"), QStringLiteral("M")}};
        return {{QStringLiteral("FiscalYear"), f.from},
                {QStringLiteral("Mode"), QStringLiteral("F")}};
    }
    if (label == QLatin1String("CGT Certificate"))
        return {{QStringLiteral("FiscalYear"), f.from},
                {QStringLiteral("Mode"), QStringLiteral("F")}};
    return {};
}

PreparedReport prepareReportRequest(const ReportForm& form, const QString& accountText,
                                    const accounts::AccountCodeSource* accounts,
                                    const portfolio::SymbolDirectory* symbols,
                                    const QString& endpointPath) {
    const QString account = accounts::normalizedAccount(accountText);
    if (accounts::checkAccount(accounts, account) != accounts::AccountCheck::ok)
        return {std::nullopt, kReportAccountNotValid};
    try {
        ReportRequest r;
        r.path = endpointPath;
        r.reportName = reportRequestName(form.kindLabel);
        r.clientCode = account;
        r.payload = buildReportPayload(form, symbols);
        return {r, QString()};
    } catch (const ReplyFormatError& e) {
        return {std::nullopt, e.text()};
    }
}

ReportAttachment newReportAttachment(const QJsonObject& o) {
    return {reply::requiredText(o, QStringLiteral("file-name")),
            reply::requiredText(o, QStringLiteral("file-content"))};
}

ReportResult parseReportResult(const QJsonObject& d) {
    ReportResult r;
    r.success = reply::requiredBool(d, QStringLiteral("success"));
    reply::requiredBool(d, QStringLiteral("is-client"));
    reply::requiredText(d, QStringLiteral("response-code"));
    r.responseText = reply::requiredText(d, QStringLiteral("response-text"));
    if (r.success) {
        for (const QJsonObject& a :
             reply::objectsOf(reply::requiredArray(d, QStringLiteral("attachments")),
                              QStringLiteral("attachments")))
            r.attachments.append(newReportAttachment(a));
    }
    return r;
}

ReportResponse parseReportResponse(const QJsonObject& r) {
    ReportResponse out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    if (out.success)
        out.data = parseReportResult(reply::requiredObject(r, QStringLiteral("data")));
    out.msg = reply::envelopeMsg(r);
    return out;
}

ReportOutcome reportOutcome(const ReportResponse& r) {
    if (!r.success)
        return {std::nullopt, QStringLiteral("Reports ") + r.msg};
    if (!r.data.success)
        return {std::nullopt, r.data.responseText};
    if (r.data.attachments.isEmpty())
        return {std::nullopt, QStringLiteral("No report file received")};
    return {r.data.attachments.first(), QString()};
}

QCoro::Task<ReportResponse> ReportsRepositoryImpl::requestReport(ReportRequest r) {
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        {QStringLiteral("Post"), QStringLiteral("ReportsRepositoryImpl"),
         QStringLiteral("Reports")},
        core::apiPostText(*c, reportRequestBody(r).toUtf8(), c->fixedRequestHeaders(), r.path));
    const QJsonObject result = co_await std::move(guarded);
    co_return parseReportResponse(result);
}

} // namespace app::cash_reports
