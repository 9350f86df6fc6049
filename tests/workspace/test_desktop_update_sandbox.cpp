// The desktop self-update against the sandbox over https, offering a newer version in the firm's
// reply format (the package's address, no digest): the package is downloaded from the firm's
// host, and on this platform, where no installer runs, its folder is opened for the user.

#include "app/workspace/desktop_update.h"
#include "app/workspace/update_download.h"
#include "app/workspace/update_platform.h"
#include "sandbox/sandbox_harness.h"
#include "support/build_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QtTest>

using app::workspace::DesktopUpdateDeps;
using app::workspace::DesktopUpdateService;

// Runs the service with the platform object that makeUpdatePlatform returns and a separate server
// process. Only the step that would open a folder on the desktop is replaced.
class TestDesktopUpdateSandbox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void offeredPackageIsDownloadedAndItsFolderOpened() {
        const QString certs = testing::sourceDir() + "/tests/core_net/";
        QFile certFile(certs + "test_server_cert.pem");
        QVERIFY(certFile.open(QIODevice::ReadOnly));
        const QSslCertificate ca = QSslCertificate::fromData(certFile.readAll()).value(0);
        // Declared before the sandbox, so it is destroyed after it and the process keeps its
        // folder while it runs.
        QTemporaryDir dir;
        sandboxtest::SandboxProcess sandbox({"--tls", certs + "test_server_cert.pem",
                                             certs + "test_server_key.pem", "--offer-update",
                                             "1.0.16"});
        // The request helper needs the certificate before start(), as the sandbox speaks TLS from
        // the beginning.
        sandbox.setTls(ca);
        QVERIFY2(sandbox.start(dir.path()), qPrintable(sandbox.error()));

        QNetworkAccessManager network;
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // The package download uses its own network manager, so the certificate has to be trusted
        // here as well as in the sandbox helper.
        ssl.addCaCertificates({ca});
        QList<QUrl> opened;
        QStringList log;
        DesktopUpdateDeps d;
        d.fetchVersion = [&sandbox]() -> QCoro::Task<QJsonObject> {
            // The request is made directly and its body returned, so this coroutine has no
            // suspension point of its own.
            co_return sandbox.request("GET", "/api/v1/public/common/app-version").body;
        };
        d.versionOverHttps = true;
        d.installedVersion = "1.0.15";
        // Gives 1.0.15+40 as the installed version, still older than 1.0.16 because the third part
        // decides before the build does.
        d.buildNumber = "40";
        d.firmHosts = {"127.0.0.1"};
        d.expectedPublisher = "Velmora Securities Ltd";
        d.download = [&](QUrl url, QString file, std::function<void(qint64, qint64)> progress) {
            return app::workspace::downloadUpdatePackage(network, ssl, url, file,
                                                         std::move(progress));
        };
        // Records the folder and reports success, so no file manager appears during the test.
        d.platform = app::workspace::makeUpdatePlatform([&opened](const QUrl& folder) {
            opened << folder;
            return true;
        });
        d.log = [&log](const QString& line) { log << line; };
        DesktopUpdateService service(std::move(d));
        QCoro::waitFor(service.runDesktopUpdate());

        QCOMPARE(service.state(), DesktopUpdateService::State::idle);
        QCOMPARE(opened.size(), 1);
        const QDir folder(opened.first().toLocalFile());
        // Comparing absolute paths keeps differences in spelling, such as a trailing slash, from
        // failing the check.
        QCOMPARE(folder.absolutePath(), QDir(service.packageFolder()).absolutePath());
        QFile package(folder.filePath("orvex-update-1.0.16.zip"));
        QVERIFY(package.open(QIODevice::ReadOnly));
        // These four bytes open an ordinary zip archive, so an error page saved under the
        // package's name would not pass.
        QVERIFY(package.readAll().startsWith("PK\x03\x04"));
        // The expected text stops at the colon before the port, which can differ between runs.
        QVERIFY2(log.value(0).startsWith("update available: installed 1.0.15+40 → server 1.0.16, "
                                         "url https://127.0.0.1:"),
                 qPrintable(log.join('\n')));
        QVERIFY(log.value(1).startsWith("downloaded "));
        QCOMPARE(log.value(2), "package folder opened: " + package.fileName());
        QCOMPARE(log.size(), 3); // no digest came, none was checked
        // The reported byte count must equal the file on disk, so the whole download was written.
        QCOMPARE(service.receivedBytes(), package.size());
    }
};

QTEST_GUILESS_MAIN(TestDesktopUpdateSandbox)
#include "test_desktop_update_sandbox.moc"
