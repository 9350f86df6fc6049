// The charting and analytics pages' addresses: the reply reader, the queries and the address
// shown for each kind of route argument, and what a load does with the reply.

#include "app/research/analytics_download.h"
#include "app/research/analytics_pages.h"

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using app::research::AnalyticsPageController;

// QtTest runs a test slot once for each row that the slot of the same name ending in _data adds,
// so the two names of a pair must change together. QFETCH looks a column up by its name and type,
// which ties the fetches in a test to the addColumn calls of its partner.
class TestAnalyticsPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reader_data();
    void reader();
    void routeArguments_data();
    void routeArguments();
    void load_data();
    void load();
    void download_data();
    void download();
};

void TestAnalyticsPages::reader_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("url");
    QTest::newRow("full") << QByteArray(R"({"success":true,"url":"https://a/x?p=1","execTime":2})")
                          << true << "https://a/x?p=1";
    // A reply without "url" is still readable and gives an empty text, while the last row refuses
    // a url that is a number: the field may be missing but not have another type.
    QTest::newRow("url absent") << QByteArray(R"({"success":true,"execTime":2})") << true << "";
    // "execTime" is required, and null counts the same as leaving it out.
    QTest::newRow("no execTime") << QByteArray(R"({"success":true,"url":"u"})") << false << "";
    QTest::newRow("null execTime")
        << QByteArray(R"({"success":true,"execTime":null})") << false << "";
    // "errorCode" may be absent, as in the rows above, but 1.5 is refused because it is not a
    // whole number.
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
    // The row has to end here, since the comparison below would parse the refused reply again and
    // let the exception escape the test.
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
    // Arguments go by position: symbol, query, title. An empty list gives no query, the title
    // "Analytics" and the address unchanged.
    QTest::newRow("menu entry") << QStringList{} << ""
                                << "Analytics"
                                << "https://a/p?x=1";
    QTest::newRow("a symbol") << QStringList{"OGDC"} << ""
                              << "Analytics"
                              << "https://a/p?x=1&symbol=OGDC";
    // The empty first entry keeps the query and title in their places and adds no "&symbol=" to
    // the address. The query does not show up in the shown address either.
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
    // Uses no column, so each row repeats the same check.
    QCOMPARE(app::research::tradingViewQuery("KSE100", true),
             QString("?item=KSE100&page=trading-view-iframe&theme=dark"));
}

void TestAnalyticsPages::load_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("url");
    // Without a network the load stops before the request, so neither a path nor a toast is
    // recorded and the url stays empty.
    QTest::newRow("offline asks nothing") << false << QByteArray() << QStringList{} << "";
    QTest::newRow("loaded") << true
                            << QByteArray(R"({"success":true,"url":"https://a/p","execTime":1})")
                            << QStringList{} << "https://a/p";
    // The toast joins the controller's title and the reply's "msg" with a space.
    QTest::newRow("refused") << true
                             << QByteArray(R"({"success":false,"msg":"No access","execTime":1})")
                             << QStringList{"Analytics No access"} << "";
    // The reader's exception does not leave load(): its text becomes the toast, after the title.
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
    // Records the path and answers with the row's bytes. The lambda holds the test's locals by
    // reference, which works because waitFor() runs the coroutine to its end while they are still
    // in scope.
    ports.get = [&](QString path) -> QCoro::Task<QJsonObject> {
        asked << path;
        QJsonObject r = QJsonDocument::fromJson(reply).object();
        co_return r;
    };
    ports.isNetworkAvailable = [online] { return online; };
    ports.showPlainToast = [&](const QString& t) { shown << t; };
    ports.log = [&](const QString& t) { logged << t; };
    // The query is appended to the endpoint's path as it stands, so it brings its own "?".
    AnalyticsPageController c("Analytics", "?page=screener", ports);
    QCoro::waitFor(c.load());
    QCOMPARE(asked,
             online ? QStringList{"/third-party/analytics-info?page=screener"} : QStringList{});
    QCOMPARE(shown, toasts);
    QCOMPARE(c.info().url, url);
}

void TestAnalyticsPages::download_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("written"); // file name, "" for none
    const QByteArray pdf = "%PDF" + QByteArray(50000, 'x');
    // 6 + 594 = 600 bytes. A small body with an html marker is taken for a login page, so the
    // toast asks to try again and no file is written. The name loses its "?v=2".
    QTest::newRow("a small html page")
        << ("<html>" + QByteArray(594, ' ')) << "report.pdf?v=2"
        << QStringList{"Downloading report.pdf...", "Authentication required. Please try again."}
        << "";
    QTest::newRow("small without markers")
        << QByteArray(600, 'a') << "report.pdf"
        << QStringList{"Downloading report.pdf...", "File too small - may be an error page"} << "";
    // 6 + 994 = 1000 bytes, the boundary: the login message no longer applies, but the size still
    // counts as too small.
    QTest::newRow("exactly 1000 bytes of html")
        << ("<html>" + QByteArray(994, ' ')) << "r.pdf"
        << QStringList{"Downloading r.pdf...", "File too small - may be an error page"} << "";
    QTest::newRow("a pdf") << pdf << "report.pdf?v=2"
                           << QStringList{"Downloading report.pdf...",
                                          "Download completed: report.pdf"}
                           << "report.pdf";
    // 2000 bytes pass the size check but lack the "%PDF" start. The toast reports corruption, yet
    // the file stays on disk, under the fallback name used when none is suggested.
    QTest::newRow("not a pdf, no name")
        << QByteArray(2000, 'z') << ""
        << QStringList{"Downloading downloaded_file...", "Downloaded file is corrupted"}
        << "downloaded_file";
}

void TestAnalyticsPages::download() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, suggested);
    QFETCH(QStringList, toasts);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QStringList shown;
    app::research::AnalyticsDownloadPorts::Headers sent;
    app::research::AnalyticsDownloadPorts ports;
    ports.get = [&](QUrl, app::research::AnalyticsDownloadPorts::Headers h)
        -> QCoro::Task<app::research::AnalyticsDownloadPorts::Reply> {
        sent = h;
        app::research::AnalyticsDownloadPorts::Reply r{true, 200, bytes};
        co_return r;
    };
    // The test creates only the temporary directory, so a row that expects a file also proves that
    // the download makes the missing subfolders. Each row gets a fresh directory and sees no file
    // of another row.
    const QString folder = dir.filePath("Downloads/Velmora");
    ports.downloadFolder = [folder]() -> std::optional<QString> { return folder; };
    ports.showPlainToast = [&](const QString& t) { shown << t; };
    QCoro::waitFor(app::research::analyticsWebViewDownload(
        ports, QUrl("https://a.example/r"), suggested, "s=1; t=2", "https://a.example/p"));
    QCOMPARE(shown, toasts);
    // Cookie and Referer are checked by position, so a header inserted before them breaks these
    // lines. value() gives a default pair when the list is too short, which fails the comparison
    // instead of reading past the end.
    QCOMPARE(sent.value(2), qMakePair(QByteArray("Cookie"), QByteArray("s=1; t=2")));
    QCOMPARE(sent.value(3), qMakePair(QByteArray("Referer"), QByteArray("https://a.example/p")));
    // Listing a folder that does not exist gives an empty list, so the rows without a file hold
    // whether or not the folder was made.
    QCOMPARE(QDir(folder).entryList(QDir::Files),
             written.isEmpty() ? QStringList{} : QStringList{written});
}

QTEST_GUILESS_MAIN(TestAnalyticsPages)
#include "test_analytics_pages.moc"
