// The embedded browser's page: a certificate that does not verify is refused (tested against an
// https server on loopback with a self-signed certificate), pages load only from configured https
// hosts, the password fill-in rule, and a web engine that starts only with the first web view.

#include "app/accounts/kyc_update.h"
#include "app/ui_kit/links/web_origin_policy.h"
#include "app/ui_kit/ui/controls/web_engine_loader.h"
#include "app/ui_kit/ui/controls/web_page_view.h"
#include "platform/plugins/web_view/web_engine_environment.h"
#include "support/build_paths.h"
#include "support/loopback_tls_server.h"

#include <QApplication>
#include <QFile>
#include <QNetworkCookie>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtTest>
#include <unistd.h>

using app::ui_kit::WebOriginPolicy;
using app::ui_kit::ui::WebPageView;

namespace {

WebPageView::Options optionsFor(const QStringList& hosts) {
    WebPageView::Options o;
    o.title = QStringLiteral("Update KYC");
    o.policy = WebOriginPolicy(hosts);
    return o;
}

} // namespace

class TestWebPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillInRule_data();
    void fillInRule();
    void scriptLiterals();
    void kycSignInOnce();
    void firstViewSetsUpSharingAndLoads();
    void webEngineStartsWithTheFirstView();
    void downloadCookiesFollowTheAddress();
    void invalidCertificateIsRefused();
    void pageOfAnotherHostIsNotLoaded();
    void engineWidgetsAreNamed();
};

void TestWebPage::fillInRule_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("certificateValid");
    QTest::addColumn<bool>("fill");
    QTest::newRow("https firm host, valid certificate")
        << "https://kyc.firm.example/a" << true << true;
    QTest::newRow("subdomain of a firm host") << "https://x.kyc.firm.example/" << true << true;
    QTest::newRow("invalid certificate") << "https://kyc.firm.example/a" << false << false;
    QTest::newRow("plain http") << "http://kyc.firm.example/a" << true << false;
    QTest::newRow("another host") << "https://kyc.firm.example.evil.test/" << true << false;
    QTest::newRow("host that only ends alike") << "https://badkyc.firm.example/" << true << false;
}

void TestWebPage::fillInRule() {
    QFETCH(QString, url);
    QFETCH(bool, certificateValid);
    QFETCH(bool, fill);
    const WebOriginPolicy policy({"https://kyc.firm.example"});
    QCOMPARE(policy.mayFillPassword(QUrl(url), certificateValid), fill);
}

void TestWebPage::scriptLiterals() {
    QCOMPARE(app::ui_kit::javaScriptStringLiteral("it's a \\ path\nnext</script>"),
             QString("'it\\'s a \\\\ path\\nnext\\x3C/script>'"));
    // Double quotes and other control characters cannot end or break it either.
    QCOMPARE(app::ui_kit::javaScriptStringLiteral(QString("a\"b") + QChar(0x01) + QChar(0x2028)),
             QString("'a\\\"b\\u0001\\u2028'"));
}

void TestWebPage::kycSignInOnce() {
    app::accounts::UpdateKycController c(QUrl("https://kyc.firm.example/"));
    c.setStoredLogin("CUST01", "pa'ss\\word");
    QCOMPARE(c.scriptForLoad(false), QString());
    const QString script = c.scriptForLoad(true);
    QVERIFY(script.contains("loginFromWebView('CUST01', 'pa\\'ss\\\\word')"));
    // A call that failed leaves it pending; one that went through ends it.
    QCOMPARE(c.scriptForLoad(true), script);
    c.markLoginDone();
    QCOMPARE(c.scriptForLoad(true), QString());
}

void TestWebPage::webEngineStartsWithTheFirstView() {
    QTemporaryDir dir;
    platform::WebEngineEnvironment env;
    QStringList made;
    env.setProfileMaker([&made](const QString& storage, const QString& cache) -> QObject* {
        made << storage << cache;
        return new QWebEngineProfile(QStringLiteral("velmora"));
    });
    QVERIFY(env.createEnvironment(dir.filePath("WebView2")));
    QVERIFY(env.hasEnvironment());
    QVERIFY(!env.isStarted());
    QVERIFY(made.isEmpty());
    QVERIFY(qobject_cast<QWebEngineProfile*>(env.profile()));
    QVERIFY(env.isStarted());
    QCOMPARE(made, (QStringList{dir.filePath("WebView2/storage"), dir.filePath("WebView2/cache")}));
    QCOMPARE(env.profile(), env.profile()); // made once
}

// The program sets up no shared OpenGL context at start: the first web view does, and its page
// still loads. (Here the engine's library is linked into the test and has set up sharing as the
// application object was made; in the program the module that links it loads later.)
void TestWebPage::firstViewSetsUpSharingAndLoads() {
    QVERIFY(!app::ui_kit::ui::webViewsPrepared());
    testing::LoopbackTlsServer server;
    server.body = "<html>page</html>";
    QVERIFY(server.start());
    WebPageView page(optionsFor({"127.0.0.1"}));
    page.resize(800, 600);
    page.show();
    QVERIFY(!app::ui_kit::ui::webViewsPrepared());
    QSignalSpy finished(&page, &WebPageView::loadFinished);
    page.setAddress(server.url("/kyc"));
    QVERIFY(app::ui_kit::ui::webViewsPrepared());
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    // The loopback server's certificate is refused, so the load ends, unsuccessful, with the
    // handshake tried: the engine ran.
    QVERIFY(finished.wait(60000));
    QVERIFY(server.connections > 0);
}

void TestWebPage::downloadCookiesFollowTheAddress() {
    QNetworkCookie session("s", "1");
    session.setDomain(".firm.example");
    session.setPath("/");
    session.setSecure(true);
    QNetworkCookie reports("r", "2");
    reports.setDomain("reports.firm.example");
    reports.setPath("/files");
    QNetworkCookie other("o", "3");
    other.setDomain("other.example");
    const QList<QNetworkCookie> cookies{session, reports, other};
    QCOMPARE(app::ui_kit::cookieTextFor(cookies, QUrl("https://reports.firm.example/files/a.pdf")),
             QString("s=1; r=2"));
    // A secure cookie never goes in the clear; a path cookie stays on its path.
    QCOMPARE(app::ui_kit::cookieTextFor(cookies, QUrl("http://reports.firm.example/other")),
             QString());
    QCOMPARE(app::ui_kit::cookieTextFor(cookies, QUrl("https://badfirm.example/")), QString());
}

void TestWebPage::invalidCertificateIsRefused() {
    testing::LoopbackTlsServer server;
    server.body = "<html>secret</html>";
    QVERIFY(server.start());
    WebPageView page(optionsFor({"127.0.0.1"}));
    page.resize(800, 600);
    page.show();
    QVERIFY(page.isWaiting());
    QSignalSpy finished(&page, &WebPageView::loadFinished);
    page.setAddress(server.url("/kyc"));
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().at(0).toBool(), false);
    // The handshake was tried; nothing was asked over it.
    QVERIFY(server.connections > 0);
    QCOMPARE(server.requests, 0);
    QVERIFY(page.page()->refusedCertificateHosts().contains("127.0.0.1"));
    QVERIFY(!page.page()->mayFillPassword(server.url("/kyc")));
}

// A widget the engine adds to a view later carries the page's name; one with its own keeps it.
void TestWebPage::engineWidgetsAreNamed() {
    QWidget view;
    app::ui_kit::ui::nameEngineWidgets(&view, QStringLiteral("Deposit page"));
    auto* render = new QWidget(&view);
    auto* named = new QWidget;
    named->setAccessibleName(QStringLiteral("own"));
    named->setParent(&view);
    QCoreApplication::processEvents();
    QCOMPARE(render->accessibleName(), QStringLiteral("Deposit page"));
    QCOMPARE(named->accessibleName(), QStringLiteral("own"));
}

void TestWebPage::pageOfAnotherHostIsNotLoaded() {
    testing::LoopbackTlsServer server;
    server.body = "<html>secret</html>";
    QVERIFY(server.start());
    WebPageView page(optionsFor({"kyc.firm.example"}));
    page.show();
    QSignalSpy finished(&page, &WebPageView::loadFinished);
    page.setAddress(server.url("/kyc"));
    finished.wait(15000);
    QCOMPARE(server.requests, 0);
    QVERIFY(page.page()->refusedCertificateHosts().isEmpty());
}

int main(int argc, char** argv) {
    // No shared contexts before the application exists, as in the program; no sandbox as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    app::ui_kit::ui::setWebEngineModulePath(testing::binPath(QStringLiteral("data/web.so")));
    TestWebPage t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_web_page.moc"
