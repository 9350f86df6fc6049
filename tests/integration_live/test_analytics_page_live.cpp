// The analytics page against the sandbox over https: the address comes from the back office, and
// the sandbox's page loads in the embedded browser. The browser trusts the sandbox's certificate
// by its public key (the browser's own test switch, set below), so the page's refusal of
// certificate errors stays in force; a page of an unlisted host would still be refused.

#include "app/accounts/ui/kyc_pages.h"
#include "app/research/ui/analytics_web_pages.h"
#include "app/ui_kit/ui/controls/web_engine_loader.h"
#include "live_window.h"
#include "support/build_paths.h"
#include "support/loopback_tls_server.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QtTest>
#include <unistd.h>

namespace {

// The sandbox is given this key right after the certificate; a TLS server needs the two to belong
// together.
QString testKeyFile() {
    return testing::sourceDir() + QStringLiteral("/tests/core_net/test_server_key.pem");
}

QString writeTlsConfig(const QString& dir, quint16 port) {
    const QString path = dir + QStringLiteral("/velmora.json");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    const QString origin = QStringLiteral("https://127.0.0.1:%1").arg(port);
    f.write(QJsonDocument(QJsonObject{{"apiOrigin", origin},
                                      {"apiPublicPrefix", "/api/v1/public"},
                                      {"apiPrivatePrefix", "/api/v1/private"},
                                      {"fixedHeaderName", "x-client-channel"},
                                      {"deviceIdentityKey", "velmora-sandbox-device-key"},
                                      {"internetProbe", QStringLiteral("127.0.0.1:%1").arg(port)},
                                      {"trustedCaFile", testing::testCertificateFile()},
                                      {"webPageOrigins", QJsonArray{origin}},
                                      {"developerTools", false}})
                .toJson());
    // The file object closes as the function returns, which flushes the text before the caller
    // reads the path.
    return path;
}

} // namespace

// Each test starts its own sandbox on a fresh data directory, so no sign-in or page state passes
// from one to the other. The first goes through the REST client and a deployment file; the second
// needs only the page's address and a stored login.
class TestAnalyticsPageLive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void analyticsPageOfTheSandboxLoads() {
        QTemporaryDir dir;
        auto sandbox = std::make_unique<sandboxtest::SandboxProcess>(
            QStringList{"--tls", testing::testCertificateFile(), testKeyFile()});
        sandbox->setTls(QSslCertificate::fromPath(testing::testCertificateFile()).value(0));
        QVERIFY(QDir().mkpath(dir.filePath("data")));
        QVERIFY2(sandbox->start(dir.filePath("data")), qPrintable(sandbox->error()));
        // Drops a value inherited from the shell, so that the developer's own setting is gone
        // before the window is made.
        qunsetenv("VELMORA_CONFIG");
        // The configuration can be written only now, because the port is asked of the running
        // sandbox.
        livetest::LiveWindow w(writeTlsConfig(dir.path(), sandbox->httpPort()),
                               dir.filePath("prefs.json"));
        // Signed in through the window's own client, which trusts the sandbox's certificate.
        auto& http = w.app.http();
        const app::session::LoginRequest login{w.app.config().publicPath("/auth"), "CUST01",
                                               "Velmora#2026", "live-test-player",
                                               sandboxtest::deviceIdFor("CUST01")};
        const QJsonObject signedIn = QCoro::waitFor(
            app::core::apiPostText(http, login.bodyText(), http.fixedRequestHeaders(), login.path));
        QVERIFY2(signedIn.value("success").toBool(), qPrintable(signedIn.value("msg").toString()));

        app::core::AppInstance* app = &w.app;
        app::research::AnalyticsPageController::Ports ports;
        // The path is taken by value because the coroutine suspends at the request, when a
        // reference to the caller's string might no longer be valid. The captured pointer relies
        // on the window outliving the controller's requests.
        ports.get = [app](QString path) -> QCoro::Task<QJsonObject> {
            auto& http = app->http();
            const QString full = app->config().privatePath(path);
            // A cookie is sent only to paths within its scope. The sign-in's cookies belong to the
            // public address, so they are copied to the private path before the request that needs
            // them.
            http.copyCookiesToPath(app->config().publicPath("/auth"), QUrl(full).path());
            const auto headers = http.fixedRequestHeaders();
            auto task = app::core::apiGet(http, headers, full);
            QJsonObject reply = co_await std::move(task);
            co_return reply;
        };
        ports.isNetworkAvailable = [] { return true; };
        QStringList toasts;
        // Toasts are collected rather than shown; the comparison with an empty list below then
        // prints the message if the load complained.
        ports.showPlainToast = [&toasts](const QString& t) { toasts << t; };
        ports.log = [](const QString&) {};
        auto c = std::make_shared<app::research::AnalyticsPageController>(
            "Analytics", app::research::analyticsQuery({"OGDC"}), ports);
        app::ui_kit::ui::WebPageView::Options options;
        // The permitted origins come from the written configuration, so the page is checked
        // against the same list that the deployment file carries.
        options.policy = app::ui_kit::WebOriginPolicy(w.app.config().webPageOrigins);
        std::unique_ptr<app::ui_kit::ui::WebPageView> page(
            app::research::ui::makeAnalyticsPage(c, {"OGDC"}, options));
        page->resize(1000, 700);
        page->show();
        // The spy exists before the load starts, so that the browser's signal can't come
        // unrecorded.
        QSignalSpy finished(page.get(), &app::ui_kit::ui::WebPageView::loadFinished);
        QCoro::waitFor(c->load());
        QCOMPARE(toasts, QStringList{});
        QVERIFY(!page->isWaiting());
        // The controller's load and the browser's are separate: the first has ended above, the
        // second is awaited here. The signal carries success first and the address shown second.
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.first().at(0).toBool(), true);
        const QUrl shown = finished.first().at(1).toUrl();
        QCOMPARE(shown.path(), QString("/pages/analytics"));
        QVERIFY(shown.query().endsWith("&symbol=OGDC"));
        // The title is polled, since it may reach the page object later than the end of the load.
        QTRY_COMPARE_WITH_TIMEOUT(page->page()->title(), QString("Sandbox Analytics"), 20000);
        QVERIFY(page->page()->refusedCertificateHosts().isEmpty());
        // The picture is taken only when the variable names a directory; an ordinary run skips the
        // extra delay.
        if (const QString demo = qEnvironmentVariable("VELMORA_DEMO_DIR"); !demo.isEmpty()) {
            QTest::qWait(1500); // let the page paint before the picture
            page->window()->grab().save(demo + "/analytics_page.png");
        }
    }

    // The KYC page of the sandbox receives the remembered sign-in once, at its first load, as
    // the two texts of loginFromWebView, quotes and backslashes unchanged.
    void kycPageSignsInOnce() {
        QTemporaryDir dir;
        sandboxtest::SandboxProcess sandbox(
            QStringList{"--tls", testing::testCertificateFile(), testKeyFile()});
        sandbox.setTls(QSslCertificate::fromPath(testing::testCertificateFile()).value(0));
        QVERIFY(QDir().mkpath(dir.filePath("data")));
        QVERIFY2(sandbox.start(dir.filePath("data")), qPrintable(sandbox.error()));
        const QString origin = QStringLiteral("https://127.0.0.1:%1").arg(sandbox.httpPort());
        auto c = std::make_shared<app::accounts::UpdateKycController>(QUrl(origin + "/pages/kyc"));
        // The password holds an apostrophe and, once C++ has read the literal, a single backslash:
        // two characters that would be altered or break the script if they were pasted into it
        // unescaped.
        c->setStoredLogin("CUST01", "it's \\ mine");
        app::ui_kit::ui::WebPageView::Options options;
        options.policy = app::ui_kit::WebOriginPolicy({origin});
        std::unique_ptr<app::ui_kit::ui::WebPageView> page(
            app::accounts::ui::makeUpdateKycPage(c, options));
        page->show();
        // The page is questioned only after the controller has handed over the login; an earlier
        // look could find it not yet signed in.
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoginPending(), 60000);
        // The browser answers a script asynchronously, so this helper runs the event loop until
        // the callback has stored the text. After ten seconds it gives a text that no comparison
        // expects, and the check fails with a readable reason.
        const auto run = [&page](const QString& script) {
            QString text;
            bool done = false;
            page->page()->runJavaScript(script, [&](const QVariant& v) {
                text = v.toString();
                done = true;
            });
            if (!QTest::qWaitFor([&done] { return done; }, 10000))
                return QStringLiteral("(no answer)");
            return text;
        };
        QCOMPARE(run("document.getElementById('who').textContent"), QString("signed in as CUST01"));
        // One call, with both texts as they are stored.
        QCOMPARE(run("JSON.stringify(window.kycCalls)"),
                 QString("[[\"CUST01\",\"it's \\\\ mine\"]]"));
        // A later load of the site makes no second call.
        QSignalSpy finished(page.get(), &app::ui_kit::ui::WebPageView::loadFinished);
        page->page()->reload();
        QVERIFY(finished.wait(30000));
        // The reload starts a new document, which forgets the earlier call. A second hand-over
        // would have turned this text back into "signed in as CUST01".
        QCOMPARE(run("document.getElementById('who').textContent"), QString("not signed in"));
    }
};

// Written out instead of using QTEST_MAIN, because the environment and the attribute must be set
// before the application object exists.
int main(int argc, char** argv) {
    // The browser takes the sandbox's certificate as trusted by its public key's digest.
    const QSslCertificate cert = QSslCertificate::fromPath(testing::testCertificateFile()).value(0);
    // Chromium's switch expects the Base64 form of the SHA-256 digest of the DER-encoded public
    // key. Only certificates with this key are excepted; errors of others still count.
    const QByteArray spki =
        QCryptographicHash::hash(cert.publicKey().toDer(), QCryptographicHash::Sha256).toBase64();
    QByteArray flags = "--ignore-certificate-errors-spki-list=" + spki;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    // Qt WebEngine needs shared OpenGL contexts, and Qt honours this attribute only if it is set
    // before the application is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Chromium refuses to start as root with its process sandbox on, as happens in many
    // containers; other users keep it.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication a(argc, argv);
    // The module's path is set before the tests run, since they create the first web pages.
    app::ui_kit::ui::setWebEngineModulePath(testing::binPath(QStringLiteral("data/web.so")));
    TestAnalyticsPageLive t;
    // The number of failed tests becomes the exit code, so 0 means that both passed.
    return QTest::qExec(&t, argc, argv);
}
#include "test_analytics_page_live.moc"
