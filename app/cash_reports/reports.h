#pragma once

#include "app/accounts/account_codes.h"
#include "app/core/json/ordered_json_writer.h"
#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/portfolio/portfolio_ports.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::cash_reports {

enum class ReportKind {
    accountLedger,
    transactionStatement,
    depositAndWithdrawal,
    cgtReport,
    cgtCertificate,
    inventoryValueReport,
    networthReport,
    commissionSlab,
    clientProfile,
};

struct ReportKindInfo {
    ReportKind kind;
    QString label;
    QString serverName;
    bool needsPeriod;
    bool needsYear;
    bool needsDateRange;
};
// The nine kinds in chip order.
const QList<ReportKindInfo>& reportKinds();
const ReportKindInfo& reportKindInfo(ReportKind kind);
// The server name by label; a label not listed gives "get-client-profile-report".
QString reportRequestName(const QString& label);

// A report's payload: text members in the order they are sent.
using ReportPayload = core::TextMembers;

struct ReportRequest {
    QString path; // signed-in prefix + "/third-party/eapi"
    QString reportName;
    QString method = QStringLiteral("GET");
    QString clientCode;
    ReportPayload payload;
};
// The body text {"path": report name, "method", "clientCode", "payload"}, keys in that order and
// the payload's in its own.
QString reportRequestBody(const ReportRequest& r);

// The desktop form of the report generator.
struct ReportForm {
    QString kindLabel;
    QString from;   // dd/MM/yyyy; also the month (MM/yyyy) or the year of the CGT kinds
    QString to;     // dd/MM/yyyy
    QString period; // "Monthly" or "Yearly"
    QString symbol; // transaction statement only
    bool includeFutureSymbol = false;
};

// dd/MM/yyyy -> dd-MMM-yy, MM/yyyy -> MMyy; other texts unchanged.
QString toApiDate(const QString& text);
QString toMonthYearCode(const QString& text);

// The symbol of a transaction statement: trimmed, upper case, and listed in the symbol master.
// A "%" the user typed is refused: the future-symbols option is the only source of the trailing
// "%". An empty symbol is allowed (all symbols). Gives the error text, or none.
std::optional<QString> reportSymbolError(const QString& typed,
                                         const portfolio::SymbolDirectory* symbols);
// The payload by kind. Throws ReplyFormatError with the user text when the symbol is refused.
ReportPayload buildReportPayload(const ReportForm& form, const portfolio::SymbolDirectory* symbols);

// The page set's Reports page as its payload reads it: dates already "dd-MMM-yy" from the date
// pickers, the month "MM-yyyy", the year "yyyy".
struct ReportsPageState {
    QString kindLabel;
    QString from;
    QString to;
    QString period; // "Monthly" or "Yearly"
    QString periodText;
    QString yearText;
    QString symbol;
    bool includeFutureSymbol = false;
};
// The payload by kind, with the page's texts as they are shown.
ReportPayload buildReportsPagePayload(const ReportsPageState& page);

// A request ready to send, or the text that refuses it. The account is trimmed and upper-cased
// once, checked against the account list once it has arrived (while it is empty or unloaded the
// server decides) and sent in that same form.
struct PreparedReport {
    std::optional<ReportRequest> request;
    QString errorText;
};
inline const QString kReportAccountNotValid = QStringLiteral("Please Select a valid Account");
PreparedReport prepareReportRequest(const ReportForm& form, const QString& accountText,
                                    const accounts::AccountCodeSource* accounts,
                                    const portfolio::SymbolDirectory* symbols,
                                    const QString& endpointPath);

struct ReportAttachment {
    QString fileName;
    QString fileContent; // base64
};
struct ReportResult {
    bool success = false;
    QList<ReportAttachment> attachments;
    QString responseText;
};
struct ReportResponse {
    bool success = false;
    ReportResult data;
    QString msg;
};
ReportResponse parseReportResponse(const QJsonObject& reply);
ReportResult parseReportResult(const QJsonObject& data);
ReportAttachment newReportAttachment(const QJsonObject& o);

// How a screen reads the reply: the first attachment, or the user text of the failure.
struct ReportOutcome {
    std::optional<ReportAttachment> file;
    QString errorText;
};
ReportOutcome reportOutcome(const ReportResponse& r);

class ReportsService {
public:
    virtual ~ReportsService() = default;
    virtual QCoro::Task<ReportResponse> requestReport(ReportRequest r) = 0;
};

// POST /third-party/eapi; an HTTP client failure is logged and thrown as "Reports ...".
class ReportsRepositoryImpl : public ReportsService {
public:
    ReportsRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<ReportResponse> requestReport(ReportRequest r) override;

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

} // namespace app::cash_reports
