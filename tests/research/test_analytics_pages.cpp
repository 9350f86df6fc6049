// The charting and analytics pages' addresses: the reply reader, the queries and the address
// shown for each kind of route argument, and what a load does with the reply.

#include "app/research/analytics_pages.h"

#include <QJsonDocument>
#include <QtTest>

using app::research::AnalyticsPageController;

class TestAnalyticsPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reader_data();
    void reader();
    void routeArguments_data();
    void routeArguments();
    void load_data();
    void load();
};

void TestAnalyticsPages::reader_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("url");
    QTest::newRow("full") << QByteArray(R"({"success":true,"url":"https://a/x?p=1","execTime":2})")
                          << true << "https://a/x?p=1";
    QTest::newRow("url absent") << QByteArray(R"({"success":true,"execTime":2})") << true << "";
    QTest::newRow("no execTime") << QByteArray(R"({"success":true,"url":"u"})") << false << "";
    QTest::newRow("null execTime")
        << QByteArray(R"({"success":true,"execTime":null})") << false << "";
    QTest::newRow("errorCode fraction")
        << QByteArray(R"({"success":true,"execTime":1,"errorCode":1.5})") << false << "";
    QTest::newRow("url not a text")
        << QByteArray(R"({"success":true,"execTime":1,"url":3})") << false << "";
}

void TestAnalyticsPages::reader() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, readable);
    QFETCH(QString, url);
    const QJsonObject o = QJsonDocument::fromJson(reply).object();
    if (!readable) {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, app::research::parseAnalyticsInfoResponse(o));
        return;
    }
    QCOMPARE(app::research::parseAnalyticsInfoResponse(o).url, url);
}

void TestAnalyticsPages::routeArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("menu entry") << QStringList{} << ""
                                << "Analytics"
                                << "https://a/p?x=1";
    QTest::newRow("a symbol") << QStringList{"OGDC"} << ""
                              << "Analytics"
                              << "https://a/p?x=1&symbol=OGDC";
    QTest::newRow("screener") << QStringList{"", "?page=screener&theme=dark", "Screener"}
                              << "?page=screener&theme=dark"
                              << "Screener"
                              << "https://a/p?x=1";
}

void TestAnalyticsPages::routeArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, query);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QCOMPARE(app::research::analyticsQuery(arguments), query);
    QCOMPARE(app::research::analyticsPageTitle(arguments), title);
    QCOMPARE(app::research::analyticsShownUrl("https://a/p?x=1", arguments), shown);
    QCOMPARE(app::research::tradingViewQuery("KSE100", true),
             QString("?item=KSE100&page=trading-view-iframe&theme=dark"));
}

void TestAnalyticsPages::load_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("url");
    QTest::newRow("offline asks nothing") << false << QByteArray() << QStringList{} << "";
    QTest::newRow("loaded") << true
                            << QByteArray(R"({"success":true,"url":"https://a/p","execTime":1})")
                            << QStringList{} << "https://a/p";
    QTest::newRow("refused") << true
                             << QByteArray(R"({"success":false,"msg":"No access","execTime":1})")
                             << QStringList{"Analytics No access"} << "";
    QTest::newRow("unreadable") << true << QByteArray(R"({"success":true})")
                                << QStringList{"Analytics analytics info: \"execTime\" is missing "
                                               "or not a number"}
                                << "";
}

void TestAnalyticsPages::load() {
    QFETCH(bool, online);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, toasts);
    QFETCH(QString, url);
    QStringList asked, shown, logged;
    AnalyticsPageController::Ports ports;
    ports.get = [&](QString path) -> QCoro::Task<QJsonObject> {
        asked << path;
        QJsonObject r = QJsonDocument::fromJson(reply).object();
        co_return r;
    };
    ports.isNetworkAvailable = [online] { return online; };
    ports.showPlainToast = [&](const QString& t) { shown << t; };
    ports.log = [&](const QString& t) { logged << t; };
    AnalyticsPageController c("Analytics", "?page=screener", ports);
    QCoro::waitFor(c.load());
    QCOMPARE(asked,
             online ? QStringList{"/third-party/analytics-info?page=screener"} : QStringList{});
    QCOMPARE(shown, toasts);
    QCOMPARE(c.info().url, url);
}

QTEST_GUILESS_MAIN(TestAnalyticsPages)
#include "test_analytics_pages.moc"
