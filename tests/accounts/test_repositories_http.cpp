// Every repository of positions, research, cash and the directory against a loopback server:
// the request each sends and the record it reads back.
#include "app/accounts/client_directory.h"
#include "app/cash_reports/ledger.h"
#include "app/cash_reports/reports.h"
#include "app/core/net/shared_http_client.h"
#include "app/portfolio/portfolio_repositories.h"
#include "app/research/company_data.h"
#include "core_net/scripted_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QtTest>

using namespace app;

namespace {

// The origin comes from the running server, so the client must be built after it. Request paths in
// the tests already carry "/priv" and are expected on the wire unchanged.
core::AppConfig configFor(const QString& origin) {
    core::AppConfig c;
    c.apiOrigin = origin;
    c.apiPublicPrefix = "/pub";
    c.apiPrivatePrefix = "/priv";
    c.fixedHeaderName = "x-test-channel";
    c.deviceIdentityKey = "k";
    c.internetProbeHost = "127.0.0.1";
    c.internetProbePort = 9;
    return c;
}

// The status is 200 even for a refusal; the "success" field in the body tells the two apart.
QByteArray json(const QJsonObject& o) {
    return ScriptedHttpServer::response(200, QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Takes what follows the first '?': "/a?x=1" gives "x=1". Without a '?' indexOf returns -1, so the
// whole target is parsed as the query.
QUrlQuery queryOf(const RecordedRequest& r) {
    return QUrlQuery(QString::fromUtf8(r.target.mid(r.target.indexOf('?') + 1)));
}

} // namespace

class TestRepositoriesHttp : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedHttpServer> server;
    // Declared after the server, so the client is destroyed first.
    std::unique_ptr<core::SharedHttpClient> http;
    // Read when a request arrives, not when the server is built, so a test sets it before each
    // call. init() does not clear it.
    QJsonObject next;

private slots:
    // QtTest runs this before each test slot, so the requests a slot looks at come from its own
    // server.
    void init() {
        server = std::make_unique<ScriptedHttpServer>(
            [this](const RecordedRequest&) -> std::optional<QByteArray> { return json(next); });
        http = std::make_unique<core::SharedHttpClient>(
            configFor(server->origin()), core::DevLog([](const core::DevLogEntry&) {}),
            [] { return QString(); });
    }

    void positions() {
        portfolio::PortfolioServiceImpl service({http.get()}, core::DevLog());
        next = {{"success", true},
                {"data", QJsonObject{{"clientName", "Ayesha"}, {"cdcAmt", "100"}}}};
        // The padded lower-case " c100 " must reach the server as C100, and the body's fields
        // travel in the query because the request is a GET.
        const auto summary = QCoro::waitFor(service.fetchAccountSummary(
            {"/priv/client/position", portfolio::portfolioRequestBody(" c100 ")}));
        QCOMPARE(summary.data.clientName, QString("Ayesha"));
        QCOMPARE(server->requests().last().method, QByteArray("GET"));
        QCOMPARE(queryOf(server->requests().last()).queryItemValue("clientCode"), QString("C100"));

        next = {{"success", true},
                {"header", QJsonArray{"Symbol", "PreviousQuantity", "InvestmentValue"}},
                {"data", QJsonArray{QJsonArray{"ABC", "100", "5000"}}}};
        // Cells belong to the header names by position. The expected average cost is 5000 / 100 =
        // 50, a value that no cell holds.
        const auto report = QCoro::waitFor(service.getAccountPositionReport(
            {"/priv/reports/portfolio-collateral", portfolio::portfolioRequestBody("C100")}));
        QCOMPARE(report.positions.size(), 1);
        QCOMPARE(report.positions[0].avgCostStart, 50.0);

        next = {{"success", false}, {"msg", "denied"}};
        const auto assets = QCoro::waitFor(service.fetchAssetAllocation(
            {"/priv/reports/asset-detail-perc",
             QJsonObject{{"clientCode", "C100"}, {"mktType", "FUT"}}}));
        QVERIFY(!assets.success);
        QCOMPARE(assets.msg, QString("denied"));
        QCOMPARE(queryOf(server->requests().last()).queryItemValue("mktType"), QString("FUT"));
    }

    void research() {
        research::CompanyDataRepositoryImpl repo({http.get()}, core::DevLog());
        next = {{"success", true}, {"data", QJsonObject{{"symbol", "ABC"}, {"description", "d"}}}};
        // The request names no interval, yet the query must end with interval=1d; the slash in
        // "market/company" goes out as %2F.
        const auto r =
            QCoro::waitFor(repo.get({"/priv/third-party/capital-stake", "market/company", "ABC"}));
        QCOMPARE(r.companyProfile.description, QString("d"));
        // The parameters in their fixed order, not sorted.
        QCOMPARE(server->requests().last().target,
                 QByteArray("/priv/third-party/capital-stake?path=market%2Fcompany&symbol=ABC"
                            "&interval=1d"));
    }

    void ledgerReportsAndDirectory() {
        cash_reports::TransactionDetailsRequestRepository ledger({http.get()}, core::DevLog());
        next = {{"success", true}};
        // The empty end date is still sent, as "toDate=", and the comma in "2,4" as %2C. A reply
        // without data still counts as a success.
        const auto l = QCoro::waitFor(ledger.requestTransactionDetails(
            {"/priv/client/ledger-nature-rs", "C100", "05-Mar-24", "", "2,4"}));
        QVERIFY(l.success);
        QCOMPARE(server->requests().last().target,
                 QByteArray("/priv/client/ledger-nature-rs?clientCode=C100&fromDate=05-Mar-24"
                            "&toDate=&nature=2%2C4"));

        cash_reports::ReportsRepositoryImpl reports({http.get()}, core::DevLog());
        // "success" stands at both levels of this reply, in the envelope and again inside "data",
        // where the attachments lie.
        next = {{"success", true},
                {"data", QJsonObject{{"success", true},
                                     {"is-client", true},
                                     {"response-code", "00"},
                                     {"response-text", "OK"},
                                     {"attachments",
                                      QJsonArray{QJsonObject{{"file-name", "r.pdf"},
                                                             {"file-content", "JVBERg=="}}}}}}};
        // "GET" here is a value carried inside the body, not the HTTP verb: the request itself
        // must go out as a POST.
        cash_reports::ReportRequest req{
            "/priv/third-party/eapi", "get-networth-report", "GET", "C100", {}};
        const auto rr = QCoro::waitFor(reports.requestReport(req));
        QCOMPARE(cash_reports::reportOutcome(rr).file->fileName, QString("r.pdf"));
        QCOMPARE(server->requests().last().method, QByteArray("POST"));
        // Compared byte by byte, so the key order counts: path, method, clientCode, payload. A
        // QJsonObject would write its keys sorted, with clientCode first. The empty payload is
        // sent as {}.
        QCOMPARE(server->requests().last().body,
                 QByteArray(R"({"path":"get-networth-report","method":"GET","clientCode":"C100",)"
                            R"("payload":{}})"));

        accounts::AccountListRepositoryImpl directory({http.get()}, core::DevLog());
        next = {{"success", true},
                {"header", QJsonArray{"Client_Code", "Client_Name"}},
                {"data", QJsonArray{QJsonArray{"C100", "Ayesha"}}}};
        // With std::nullopt as the second value, the target must be the bare path, without a '?'.
        const auto d = QCoro::waitFor(
            directory.requestAccountList({"/priv/client/list-detail", std::nullopt}));
        QCOMPARE(d.rows.size(), 1);
        QCOMPARE(server->requests().last().target, QByteArray("/priv/client/list-detail"));
    }

    void unreachableServerIsARefusalNotACrash() {
        server.reset(); // nothing listens any more
        portfolio::PortfolioServiceImpl service({http.get()}, core::DevLog());
        // The client still holds the old origin. The call must return a record instead of
        // throwing, and its message has to be made on the client's side, since no server answers.
        const auto r = QCoro::waitFor(service.fetchAccountSummary(
            {"/priv/client/position", portfolio::portfolioRequestBody("C100")}));
        QVERIFY(!r.success);
        QVERIFY(!r.msg.isEmpty());
    }
};

// A core application is enough here: it gives the sockets and QCoro::waitFor their event loop
// without needing a display.
QTEST_GUILESS_MAIN(TestRepositoriesHttp)
#include "test_repositories_http.moc"
