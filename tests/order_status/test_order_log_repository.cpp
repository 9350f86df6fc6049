// The four day logs over the window's client against a loopback back office: a reply that
// breaks the format reaches the page's loader as the parser named it, so the loader's prefix
// stands once in front of it.
#include "app/core/app_instance.h"
#include "app/order_status/logs/order_log_repository.h"
#include "core_net/scripted_http_server.h"
#include "engine/api/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace app::order_status;

// The data rows run one after another through one server, and each row sets m_body before it
// fetches. The config file is written once, in initTestCase, and loaded anew by each row's own
// AppInstance.
class TestOrderLogRepository : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void brokenReplyKeepsTheParsersText_data();
    void brokenReplyKeepsTheParsersText();

private:
    QTemporaryDir m_dir;
    QByteArray m_body;
    // The handler reads m_body when a request arrives, not when the server is built, so a later
    // assignment changes the reply. Status 200 leaves the body as the only thing wrong with it.
    // m_body is declared first and so outlives the server that reads it.
    ScriptedHttpServer m_server{[this](const RecordedRequest&) -> std::optional<QByteArray> {
        return ScriptedHttpServer::response(200, m_body);
    }};
};

void TestOrderLogRepository::initTestCase() {
    QVERIFY(m_dir.isValid());
    // The server member already exists here, so its origin can go into the file.
    QFile config(m_dir.filePath("velmora.json"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QJsonDocument(QJsonObject{{"apiOrigin", m_server.origin()},
                                           {"apiPublicPrefix", "/api/v1/public"},
                                           {"apiPrivatePrefix", "/api/v1/private"},
                                           {"fixedHeaderName", "x-client-channel"},
                                           {"deviceIdentityKey", "test-device-key"},
                                           {"internetProbe", "127.0.0.1:1"},
                                           {"trustedCaFile", ""},
                                           {"developerTools", false},
                                           {"webPageOrigins", QJsonArray{m_server.origin()}},
                                           {"kycUpdateUrl", QString(m_server.origin() + "/kyc")},
                                           {"storeLookupOrigin", m_server.origin()}})
                     .toJson());
    // Closing writes the buffered bytes to disk, where loadConfig will look for them.
    config.close();
}

void TestOrderLogRepository::brokenReplyKeepsTheParsersText_data() {
    QTest::addColumn<QString>("log");
    QTest::addColumn<QByteArray>("body");
    // The envelope is well formed here and only the row breaks the format: data holds the number 5
    // under order_price.
    const QByteArray wrongRows = R"({"success":true,"execTime":0,"errCode":0,"msg":"",
        "header":["order_price"],"data":[[5]]})";
    const QByteArray wrongSuccess = R"({"success":"yes","execTime":0,"errCode":0,"msg":""})";
    for (const char* log : {"outstanding", "trade", "activity", "consolidated"}) {
        QTest::addRow("%s, a row of the wrong kind", log) << QString::fromLatin1(log) << wrongRows;
        QTest::addRow("%s, success not a truth value", log)
            << QString::fromLatin1(log) << wrongSuccess;
    }
}

void TestOrderLogRepository::brokenReplyKeepsTheParsersText() {
    QFETCH(QString, log);
    QFETCH(QByteArray, body);
    m_body = body;
    engine::FakeClock clock;
    app::core::AppInstance app(nullptr, clock);
    app.loadConfig(m_dir.filePath("velmora.json"));
    QVERIFY2(app.configError().isEmpty(), qPrintable(app.configError()));
    OrderLogsRepositoryImpl repo(app);
    // The same bytes go straight to the parser, which gives the expected text without writing it
    // out in the test.
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    QString got;
    QString parsed;
    if (log == u"outstanding") {
        got = QCoro::waitFor(repo.fetchOutstandingLogs(outstandingLogsQuery("ALL", "", "", "")))
                  .error;
        parsed = parseOutstandingLogsResponse(reply).error;
    } else if (log == u"trade") {
        got = QCoro::waitFor(repo.fetchTradeLogs(tradeLogsQuery("ALL", "", "", ""))).error;
        parsed = parseTradeLogsResponse(reply).error;
    } else if (log == u"activity") {
        got = QCoro::waitFor(repo.fetchActivityLogs(activityLogsQuery("ALL", "", "", ""))).error;
        parsed = parseActivityLogsResponse(reply).error;
    } else {
        got =
            QCoro::waitFor(repo.fetchConsolidatedTradeLogs(consolidatedTradeLogsQuery("", "", "")))
                .error;
        parsed = parseConsolidatedTradeLogsResponse(reply).error;
    }
    // If the parser took the body, both errors could be empty and the comparison below would pass
    // without testing anything.
    QVERIFY2(!parsed.isEmpty(), "the body must break the format");
    // An error made before any request went out would not show how a reply is handled.
    QCOMPARE(m_server.requests().isEmpty(), false);
    // The comparison is exact, so a prefix added by the repository fails here.
    QCOMPARE(got, parsed);
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output must be included after it or the
// program does not link.
QTEST_GUILESS_MAIN(TestOrderLogRepository)
#include "test_order_log_repository.moc"
