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

namespace {

// The texts a payload is made of, already in their sent forms.
struct PayloadTexts {
    QString label;
    QString fromDate;
    QString toDate;
    bool monthly = false;
    QString monthYear;  // MMyy
    QString periodYear; // the CGT report's fiscal year
    QString fiscalYear; // the certificate's
    QString symbol;
    bool includeFutureSymbol = false;
};

ReportPayload payloadFor(const PayloadTexts& t) {
    const auto range = [&] {
        return ReportPayload{{QStringLiteral("FromDate"), t.fromDate},
                             {QStringLiteral("ToDate"), t.toDate},
                             {QStringLiteral("Mode"), QStringLiteral("Z")}};
    };
    if (t.label == QLatin1String("Transaction Statement")) {
        ReportPayload p = range();
        // Typed symbols are sent in one form on both screen sets: trimmed, upper case.
        QString symbol = t.symbol.trimmed().toUpper();
        if (t.includeFutureSymbol)
            symbol += QLatin1Char('%');
        p.append({QStringLiteral("Symbol"), symbol});
        return p;
    }
    if (t.label == QLatin1String("Account Ledger") ||
        t.label == QLatin1String("Deposit & Withdrawal"))
        return range();
    if (t.label == QLatin1String("CGT Report")) {
        if (t.monthly)
            return {{QStringLiteral("MonthYear"), t.monthYear},
                    {QStringLiteral("Mode"), QStringLiteral("M")}};
        return {{QStringLiteral("FiscalYear"), t.periodYear},
                {QStringLiteral("Mode"), QStringLiteral("F")}};
    }
    if (t.label == QLatin1String("CGT Certificate"))
        return {{QStringLiteral("FiscalYear"), t.fiscalYear},
                {QStringLiteral("Mode"), QStringLiteral("F")}};
    return {};
}

} // namespace

ReportPayload buildReportPayload(const ReportForm& f, const portfolio::SymbolDirectory* symbols) {
    if (f.kindLabel == QLatin1String("Transaction Statement")) {
        if (const auto error = reportSymbolError(f.symbol, symbols))
            throw ReplyFormatError(*error);
    }
    // The desktop keeps the month and the years in its From field.
    return payloadFor({f.kindLabel, toApiDate(f.from), toApiDate(f.to),
                       f.period == QLatin1String("Monthly"), toMonthYearCode(f.from), f.from,
                       f.from, f.symbol, f.includeFutureSymbol});
}

ReportPayload buildReportsPagePayload(const ReportsPageState& page) {
    // The page's dates come from its pickers, already dd-MMM-yy; its month reads "MM-yyyy":
    // the month's two digits and the year's last two make MMyy.
    return payloadFor({page.kindLabel, page.from, page.to, page.period == QLatin1String("Monthly"),
                       page.periodText.left(2) + page.periodText.mid(5), page.periodText,
                       page.yearText, page.symbol, page.includeFutureSymbol});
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
