// The desktop self-update: what makes it start a download, the SHA-256 check of a digest that
// comes with the record, and the code signature that stands between a downloaded installer and
// its start. Packages come from an https server on loopback whose certificate the client trusts
// through the deployment's extra CA; the operating system's part is a fake.

#include "app/workspace/desktop_update.h"
#include "app/workspace/update_download.h"

#include "support/loopback_tls_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QtTest>
#include <qcoro/qcorotask.h>

using app::workspace::DesktopUpdateDeps;
using app::workspace::DesktopUpdateService;

namespace {

// Gives the digest as 64 lowercase hex digits, the form in which the tests put it into the record.
QString sha256(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// The operating system's part: whether installers run here, what the signature check finds and
// what the zip holds.
class FakePlatform final : public app::workspace::UpdatePlatform {
public:
    // False by default, so a test that leaves it alone sees the downloaded package itself passed
    // to launch().
    bool installs = false;
    app::workspace::InstallerSignature signature;
    bool zipHoldsInstaller = true;
    // Both lists keep the order of the calls. A file enters checked before the verdict is known,
    // so refused installers show up there too.
    QStringList launched, checked;
    bool runsInstaller() const override { return installs; }
    QCoro::Task<std::optional<QString>>
    extractUpdatePackage(QString zip, QString folder,
                         std::function<void(const QString&)> log) override {
        // An empty result stands for a zip without an installer, and no file is written in that
        // case.
        if (!zipHoldsInstaller) {
            log("no exe inside the update zip");
            co_return std::nullopt;
        }
        QDir().mkpath(folder);
        const QString exe = QDir(folder).filePath("setup.exe");
        // Nothing is unpacked: the "installer" is a byte copy of the zip under another name, which
        // is enough because the signature verdict comes from the field above.
        QFile::copy(zip, exe);
        co_return exe;
    }
    QCoro::Task<app::workspace::InstallerSignature> verifySignature(QString file) override {
        checked << file;
        co_return signature;
    }
    bool launch(const QString& file) override {
        launched << file;
        return true;
    }
};

// Holds what the service under test depends on and records what it does. The plain settings
// (overHttps, installed, build, publisher) are copied when service() is called, so a test sets
// them before that. The record, the log and the counters are reached through this, so the record
// may still change later. For the same reason the fixture must outlive the service and stay at one
// address.
struct UpdateFixture {
    testing::LoopbackTlsServer server;
    QNetworkAccessManager network;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QJsonObject record;
    bool overHttps = true;
    QString installed = "1.0.15";
    QString build;
    int versionRequests = 0;
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    // A reference into the fake, which works because platform is declared, and so initialised,
    // earlier. Assigning another platform would leave this bound to the old object's list.
    QStringList& verified = platform->launched;
    QString publisher = "Velmora Securities Ltd";
    int exits = 0;
    QStringList log;

    UpdateFixture() {
        server.contentType = "application/zip";
        // Adds the test certificate to the default ones. Without it the TLS handshake with the
        // loopback server would fail and no package would arrive.
        ssl.addCaCertificates(QSslCertificate::fromPath(testing::testCertificateFile()));
    }
    std::unique_ptr<DesktopUpdateService> service() {
        DesktopUpdateDeps d;
        d.fetchVersion = [this]() -> QCoro::Task<QJsonObject> {
            // Counting here lets a test tell a run that asked for the version from one that
            // returned early.
            ++versionRequests;
            QJsonObject r = record;
            co_return r;
        };
        d.versionOverHttps = overHttps;
        d.installedVersion = installed;
        d.buildNumber = build;
        d.download = [this](QUrl url, QString file, std::function<void(qint64, qint64)> progress) {
            return app::workspace::downloadUpdatePackage(network, ssl, url, file,
                                                         std::move(progress));
        };
        // The loopback server plays the firm's host, so an address with another host name falls
        // outside this list.
        d.firmHosts = {"127.0.0.1"};
        d.expectedPublisher = publisher;
        d.platform = platform;
        // Counts instead of quitting, since a real exit would end the test program.
        d.exitApp = [this] { ++exits; };
        d.log = [this](const QString& line) { log << line; };
        return std::make_unique<DesktopUpdateService>(std::move(d));
    }
    // A record offering `version` at `url` with `digest`.
    void offer(const QString& version, const QString& url, const QString& digest) {
        // The package address travels as updated_version inside data, next to the digest. An empty
        // digest still leaves its key in the record.
        record = {{"success", true},
                  {"version", version},
                  {"msg", ""},
                  {"data", QJsonObject{{"updated_version", url}, {"sha256", digest}}}};
    }
};

void run(DesktopUpdateService& s) {
    // Spins an event loop until the task has finished, so network events are handled meanwhile and
    // the caller can check the end state at once.
    QCoro::waitFor(s.runDesktopUpdate());
}

} // namespace

// The tests that need a service build their own fixture, so request counts, logs and launched
// files start empty in each of them.
class TestDesktopUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isNewerVersion_data();
    void isNewerVersion();
    void verifiedPackageIsHandedOn();
    void tamperedPackageIsRefusedAndRemoved();
    void nothingIsFetched_data();
    void nothingIsFetched();
    void runsOncePerInstanceUntilRetried();
    void installerDecision_data();
    void installerDecision();
    void cardTexts();
};

void TestDesktopUpdate::isNewerVersion_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("newer");
    QTest::newRow("patch ahead") << "1.0.16"
                                 << "1.0.15" << true;
    // The part after the plus sign is compared as well, and two equal versions do not count as
    // newer.
    QTest::newRow("build takes part") << "1.0.15+10"
                                      << "1.0.15+10" << false;
    QTest::newRow("later build") << "1.0.15+11"
                                 << "1.0.15+10" << true;
    QTest::newRow("missing part is 0") << "1.0.15.0"
                                       << "1.0.15" << false;
    // As text "1.10" sorts before "1.2"; as numbers 10 is greater than 2.
    QTest::newRow("parts compare as numbers") << "1.10"
                                              << "1.2" << true;
    // The x counts as 0, which makes this 1.0.9 against 1.0.8: the last part decides.
    QTest::newRow("not a number counts 0") << "1.x.9"
                                           << "1.0.8" << true;
    // Filled up, 1.0 reads as 1.0.0, and its third part 0 is below 15.
    QTest::newRow("older") << "1.0"
                           << "1.0.15" << false;
}

void TestDesktopUpdate::isNewerVersion() {
    QFETCH(QString, server);
    QFETCH(QString, installed);
    QFETCH(bool, newer);
    QCOMPARE(app::workspace::isNewerVersion(server, installed), newer);
}

void TestDesktopUpdate::verifiedPackageIsHandedOn() {
    UpdateFixture f;
    f.server.body = QByteArray(4096, 'v');
    QVERIFY(f.server.start());
    // The digest is taken from the very bytes the server sends, so the check has to pass.
    f.offer("1.0.16", f.server.url("/downloads/pkg.zip").toString(), sha256(f.server.body));
    auto s = f.service();
    run(*s);
    QCOMPARE(f.server.requests, 1);
    QCOMPARE(f.verified.size(), 1);
    const QString file = f.verified.first();
    // The name is built from the offered version, not from the pkg.zip in the address.
    QCOMPARE(QFileInfo(file).fileName(), QString("orvex-update-1.0.16.zip"));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), f.server.body);
    // The package sits in a folder of this user's only.
    QCOMPARE(QFileInfo(QFileInfo(file).absolutePath()).permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QCOMPARE(s->receivedBytes(), qint64(4096));
    // Nothing here ends the program: the veil leaves and the terminal stays in use.
    QCOMPARE(s->state(), DesktopUpdateService::State::idle);
    // The program's end takes the folder and the package with it.
    s->removePackageFolderAtExit();
    QVERIFY(!QFileInfo::exists(QFileInfo(file).absolutePath()));
}

void TestDesktopUpdate::tamperedPackageIsRefusedAndRemoved() {
    UpdateFixture f;
    f.server.body = QByteArray(4096, 't');
    QVERIFY(f.server.start());
    // This digest belongs to other bytes than the 4096 the server sends, so the mismatch shows
    // only once the package has arrived.
    f.offer("1.0.16", f.server.url("/downloads/pkg.zip").toString(),
            sha256("the package that was published"));
    auto s = f.service();
    run(*s);
    QCOMPARE(f.server.requests, 1);
    QVERIFY(f.verified.isEmpty());
    QCOMPARE(s->state(), DesktopUpdateService::State::failed);
    QCOMPARE(s->errorText(), QString("The update could not be applied."));
    // The folder itself may remain, but no file may be left in it.
    QVERIFY(QDir(s->packageFolder()).entryList(QDir::Files).isEmpty());
    QVERIFY(f.log.last().startsWith("FAILED: the package digest "));
    QCOMPARE(s->bannerHeading(), QString("Update not installed"));
    QCOMPARE(s->bannerText(), QString("The update could not be applied.  You can keep using the "
                                      "app; it will try again next time it starts."));
}

// Each row breaks one condition for a download and keeps the others intact, so the start of the
// log line shows which path was taken. The installed version is the fixture's 1.0.15, joined by
// the build number where a row sets one.
void TestDesktopUpdate::nothingIsFetched_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("recordOverHttps");
    QTest::addColumn<bool>("withDigest");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("logStart");
    // Installed 1.0.15 with build 10 becomes 1.0.15+10, the same as the server's version. Without
    // the build number the offer would look newer.
    QTest::newRow("up to date with its build") << "1.0.15+10"
                                               << "https" << true << true << "10"
                                               << "up to date: installed 1.0.15+10";
    QTest::newRow("package address in the clear") << "1.0.16"
                                                  << "http" << true << true << ""
                                                  << "newer version 1.0.16 skipped";
    QTest::newRow("version record in the clear") << "1.0.16"
                                                 << "https" << false << true << ""
                                                 << "newer version 1.0.16 skipped";
    // "elsewhere" is a marker for the test body, not a scheme: it swaps the host and leaves https
    // in place.
    QTest::newRow("package from another host") << "1.0.16"
                                               << "elsewhere" << true << true << ""
                                               << "newer version 1.0.16 skipped";
    QTest::newRow("no address") << "1.0.16"
                                << "" << true << true << ""
                                << "newer version 1.0.16 reported but the response carries no "
                                   "download URL";
}

void TestDesktopUpdate::nothingIsFetched() {
    QFETCH(QString, version);
    QFETCH(QString, scheme);
    QFETCH(bool, recordOverHttps);
    QFETCH(bool, withDigest);
    QFETCH(QString, build);
    QFETCH(QString, logStart);
    UpdateFixture f;
    f.server.body = "package";
    QVERIFY(f.server.start());
    QString url = f.server.url("/downloads/pkg.zip").toString();
    // QString::replace edits the string in place. An empty scheme drops the address entirely,
    // while "http" turns the https address into a clear one.
    if (scheme == "elsewhere")
        url.replace("127.0.0.1", "downloads.example.com");
    else
        url = scheme.isEmpty() ? QString() : url.replace("https", scheme);
    f.offer(version, url, withDigest ? sha256(f.server.body) : QString());
    f.overHttps = recordOverHttps;
    f.build = build;
    auto s = f.service();
    run(*s);
    // The server is up and would answer, so a count of 0 means the service itself decided not to
    // fetch.
    QCOMPARE(f.server.requests, 0);
    QVERIFY(f.verified.isEmpty());
    // A skipped offer ends in idle, not in failed, so it does not count as a failed update.
    QCOMPARE(s->state(), DesktopUpdateService::State::idle);
    // value(0) yields an empty string when nothing was logged, so the check fails with a message
    // instead of reading past the list.
    QVERIFY2(f.log.value(0).startsWith(logStart), qPrintable(f.log.value(0)));
}

void TestDesktopUpdate::runsOncePerInstanceUntilRetried() {
    UpdateFixture f;
    f.server.body = "tampered";
    QVERIFY(f.server.start());
    f.offer("1.0.16", f.server.url("/downloads/pkg.zip").toString(), sha256("published"));
    auto s = f.service();
    run(*s);
    run(*s);
    // Two runs, one request: the second call returns without asking for the version, even though
    // the first one failed.
    QCOMPARE(f.versionRequests, 1);
    QCOMPARE(s->state(), DesktopUpdateService::State::failed);
    // Now the body matches the digest already in the record, so the same offer can succeed on the
    // retry.
    f.server.body = "published";
    QCoro::waitFor(s->retryDesktopUpdate());
    // The retry starts from the version request again instead of reusing the earlier answer.
    QCOMPARE(f.versionRequests, 2);
    QCOMPARE(f.verified.size(), 1);
    // Retry does nothing unless the update failed.
    QCoro::waitFor(s->retryDesktopUpdate());
    QCOMPARE(f.versionRequests, 2);
}

// Where installers run: started only with a valid signature of the firm's publisher, and a
// digest, when one comes, that matches; the program then ends through the exit sequence. A
// refused installer is removed and the card says the update failed.
void TestDesktopUpdate::installerDecision_data() {
    QTest::addColumn<QString>("signer"); // "" unsigned
    QTest::addColumn<bool>("signatureValid");
    QTest::addColumn<QString>("digest");  // "right", "none", "wrong"
    QTest::addColumn<QString>("package"); // ".exe", ".zip", "empty.zip"
    QTest::addColumn<QString>("expectedPublisher");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("error");
    const QString firm = "Velmora Securities Ltd";
    const QString refused = "The update could not be applied.";
    const QString none = "The downloaded package contains no installer.";
    QTest::newRow("signed, digest right") << firm << true << "right"
                                          << ".exe" << firm << true << "";
    QTest::newRow("signed, no digest") << firm << true << "none"
                                       << ".exe" << firm << true << "";
    QTest::newRow("signed, digest wrong") << firm << true << "wrong"
                                          << ".exe" << firm << false << refused;
    QTest::newRow("unsigned, no digest") << "" << false << "none"
                                         << ".exe" << firm << false << refused;
    QTest::newRow("unsigned, digest right") << "" << false << "right"
                                            << ".exe" << firm << false << refused;
    QTest::newRow("wrong publisher, no digest") << "Someone Else" << true << "none"
                                                << ".exe" << firm << false << refused;
    QTest::newRow("wrong publisher, digest right") << "Someone Else" << true << "right"
                                                   << ".exe" << firm << false << refused;
    // The right name alone is not enough: the signature must also be valid.
    QTest::newRow("signature broken, right name") << firm << false << "right"
                                                  << ".exe" << firm << false << refused;
    // With no expected publisher there is nothing to compare the signer with, so even a validly
    // signed installer is refused.
    QTest::newRow("no publisher set") << firm << true << "none"
                                      << ".exe"
                                      << "" << false << refused;
    QTest::newRow("zip, signed installer inside") << firm << true << "none"
                                                  << ".zip" << firm << true << "";
    // The error differs from the other refusals because the run stops at unpacking, before there
    // is a signature to look at.
    QTest::newRow("zip without installer") << firm << true << "none"
                                           << "empty.zip" << firm << false << none;
}

void TestDesktopUpdate::installerDecision() {
    QFETCH(QString, signer);
    QFETCH(bool, signatureValid);
    QFETCH(QString, digest);
    QFETCH(QString, package);
    QFETCH(QString, expectedPublisher);
    QFETCH(bool, started);
    QFETCH(QString, error);
    UpdateFixture f;
    f.platform->installs = true;
    // The three values are the verdict, the signer's name and a detail text.
    f.platform->signature = {signatureValid, signer, signatureValid ? "ok" : "0x800b0100"};
    f.platform->zipHoldsInstaller = package != "empty.zip";
    f.publisher = expectedPublisher;
    f.server.body = QByteArray(2048, 'i');
    QVERIFY(f.server.start());
    // "none" yields a null string, so the record brings no digest and the signature has to decide
    // alone.
    const QString published = digest == "right"   ? sha256(f.server.body)
                              : digest == "wrong" ? sha256("another package")
                                                  : QString();
    // "empty.zip" ends in .zip too, so both zip cases take the unpacking path and differ only in
    // zipHoldsInstaller.
    const QString suffix = package.endsWith(".zip") ? ".zip" : ".exe";
    f.offer("1.0.16", f.server.url("/downloads/setup" + suffix).toString(), published);
    auto s = f.service();
    run(*s);
    // Holds for refused packages as well: every decision in this table falls after the download.
    QCOMPARE(f.server.requests, 1);
    if (started) {
        QCOMPARE(f.verified.size(), 1);
        QCOMPARE(f.platform->checked, f.verified); // the file started is the file checked
        // In the zip case this shows that the unpacked setup.exe was started, not the zip.
        QVERIFY(f.verified.first().endsWith(".exe"));
        QCOMPARE(s->state(), DesktopUpdateService::State::installing);
        // The exit is delayed, so the count is still 0 right after the run, and the next check
        // waits for it to reach 1.
        QCOMPARE(f.exits, 0); // the installer's start settles first
        QTRY_COMPARE(f.exits, 1);
        QVERIFY(f.log.last().startsWith("launching installer "));
        return;
    }
    QVERIFY(f.verified.isEmpty());
    QCOMPARE(s->state(), DesktopUpdateService::State::failed);
    QCOMPARE(s->errorText(), error);
    // Waits 50 ms past the delay a successful start would use, so a late exit would be noticed
    // here.
    QTest::qWait(DesktopUpdateService::kExitAfterLaunchMs + 50);
    QCOMPARE(f.exits, 0);
    // Nothing refused stays behind to be started by hand.
    for (const QString& file : f.platform->checked)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
    // In this case the loop above had no file to look at, because the list of checked files must
    // be empty.
    if (digest == "wrong")
        QVERIFY(f.platform->checked.isEmpty()); // refused before any installer is looked at
}

void TestDesktopUpdate::cardTexts() {
    UpdateFixture f;
    auto s = f.service();
    QCOMPARE(s->bannerHeading(), QString());
    // A total of 0 means the size is unknown, and progress is then -1 rather than a division by
    // zero.
    s->updateProgressListener(3 * 1048576 / 2, 0);
    QCOMPARE(s->progress(), -1.0);
    // 1048576 of 4194304 bytes is one quarter.
    s->updateProgressListener(1048576, 4 * 1048576);
    QCOMPARE(s->progress(), 0.25);
    // 1572864 / 1048576 = 1.5, shown with one decimal.
    QCOMPARE(app::workspace::bytesToMegabytes(1572864), QString("1.5"));
    // The slash and the space become underscores, so a version text cannot add a folder level to
    // the path. The dot stays, and false selects the .exe ending.
    QCOMPARE(app::workspace::updatePackageFileName("1.0/16 beta", false),
             QString("orvex-update-1.0_16_beta.exe"));
    QCOMPARE(app::workspace::updateErrorText(app::workspace::UpdateFailure::badStatus, 404),
             QString("The update server answered 404."));
}

QTEST_GUILESS_MAIN(TestDesktopUpdate)
#include "test_desktop_update.moc"
