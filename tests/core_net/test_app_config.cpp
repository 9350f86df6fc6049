/*
 * Writes small JSON files into temporary folders and checks what AppConfig::load() makes of them:
 * the values read, the order in which files override each other, and the error for a broken
 * setting. kValid is the complete file that the tests shorten, damage or override. Other tests
 * cover the web socket origin, the endpoint path tables and the config file in the source tree.
 * Two tests set environment variables, which belong to the whole process and would otherwise reach
 * the tests after them.
 */
#include "app/core/config/api_endpoints.h"
#include "app/core/config/app_config.h"
#include "support/build_paths.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace app::core;

namespace {

// One line each: moc cannot read raw strings that span lines.
const QByteArray kValid = "{"
                          R"("apiOrigin": "https://api.example.test:8443/",)"
                          R"("apiPublicPrefix": "/api/v1/public",)"
                          R"("apiPrivatePrefix": "/api/v1/private",)"
                          R"("fixedHeaderName": "x-client-channel",)"
                          R"("deviceIdentityKey": "key-1",)"
                          R"("internetProbe": "127.0.0.1:53",)"
                          R"("trustedCaFile": "ca.pem",)"
                          R"("developerTools": true})";

// Returns the path so that a call can stand inside the arguments of load() or qputenv(). An
// existing file of that name is overwritten; a missing folder is not created.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

} // namespace

// Each test that writes files makes its own QTemporaryDir, which is deleted when the test ends, so
// no file carries over to the next one.
class TestAppConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheDefaultFile();
    void shippedFileKeepsThePagesOnTheSandbox();
    void overrideReplacesKeys();
    void invalidFilesGiveAnError_data();
    void invalidFilesGiveAnError();
    void environmentNamesTheOverride();
    void usersOwnFileOverridesTheShippedOne();
    void webSocketOrigin_data();
    void webSocketOrigin();
    void endpointPaths();
};

// The file this repository installs opens its web pages, the KYC update page and the store lookup
// at the local back office, which serves them all from its own origin.
void TestAppConfig::shippedFileKeepsThePagesOnTheSandbox() {
    const AppConfigLoad r =
        AppConfig::load(testing::sourceDir() + "/assets/config/velmora.json", QString());
    // A failing QVERIFY2 returns from the function, so r.config is dereferenced only after a load
    // that succeeded.
    QVERIFY2(r.ok(), qPrintable(r.error));
    const AppConfig& c = *r.config;
    QCOMPARE(QUrl(c.apiOrigin).host(), QStringLiteral("127.0.0.1"));
    // The whole list is compared, so a second origin added to the file would fail here.
    QCOMPARE(c.webPageOrigins, QStringList{c.apiOrigin});
    QCOMPARE(c.kycUpdateUrl, c.apiOrigin + QStringLiteral("/pages/kyc"));
    QCOMPARE(c.storeLookupOrigin, c.apiOrigin);
    // The installed file is readable by anyone on the machine: it carries no socket-log key, so
    // the Settings page's hidden entry stays closed unless a deployment's own settings give one.
    QVERIFY2(c.socketLogAccessKey.isEmpty(), qPrintable(c.socketLogAccessKey));
}

void TestAppConfig::readsTheDefaultFile() {
    QTemporaryDir dir;
    const AppConfigLoad r = AppConfig::load(write(dir, "velmora.json", kValid), QString());
    QVERIFY2(r.ok(), qPrintable(r.error));
    const AppConfig& c = *r.config;
    // The file has a slash after the port. It is dropped on loading, so that a path with its own
    // leading slash can follow, as in the urlFor() check below.
    QCOMPARE(c.apiOrigin, QStringLiteral("https://api.example.test:8443"));
    QCOMPARE(c.fixedHeaderName, QStringLiteral("x-client-channel"));
    QCOMPARE(c.deviceIdentityKey, QStringLiteral("key-1"));
    QCOMPARE(c.internetProbeHost, QStringLiteral("127.0.0.1"));
    QCOMPARE(c.internetProbePort, quint16(53));
    // A relative name is resolved against the folder of the config file, not against the working
    // directory.
    QCOMPARE(c.trustedCaFile, QDir(dir.path()).filePath("ca.pem"));
    QVERIFY(c.developerTools);
    QCOMPARE(c.urlFor(c.publicPath("/auth")).toString(),
             QStringLiteral("https://api.example.test:8443/api/v1/public/auth"));

    // developerTools and trustedCaFile are optional.
    QByteArray minimal = kValid;
    // The order matters. trustedCaFile goes first, together with the comma after it;
    // developerTools then goes with the comma before it, which by now is the one after
    // internetProbe. The other way round, the comma after "ca.pem" would be gone and the
    // trustedCaFile pattern would match nothing.
    minimal.replace(R"("trustedCaFile": "ca.pem",)", "").replace(R"(,"developerTools": true)", "");
    const AppConfigLoad m = AppConfig::load(write(dir, "min.json", minimal), QString());
    QVERIFY2(m.ok(), qPrintable(m.error));
    QVERIFY(!m.config->developerTools);
    QVERIFY(m.config->trustedCaFile.isEmpty());
}

void TestAppConfig::overrideReplacesKeys() {
    QTemporaryDir dir;
    const QString def = write(dir, "velmora.json", kValid);
    const QString over = write(
        dir, "local.json", R"({"apiOrigin": "http://127.0.0.1:9000", "developerTools": false})");
    const AppConfigLoad r = AppConfig::load(def, over);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.config->apiOrigin, QStringLiteral("http://127.0.0.1:9000"));
    // A false in the override beats the true in the default: the key counts because it is present,
    // whatever its value.
    QVERIFY(!r.config->developerTools);
    // A key the override leaves out keeps the default's value.
    QCOMPARE(r.config->apiPublicPrefix, QStringLiteral("/api/v1/public"));

    // A complete override stands alone when the default file is missing.
    const AppConfigLoad alone = AppConfig::load(dir.filePath("missing.json"), def);
    QVERIFY2(alone.ok(), qPrintable(alone.error));
}

void TestAppConfig::invalidFilesGiveAnError_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("errorPart");
    // Changes one spot in a copy of kValid. If the text to replace is not found, the file stays
    // valid and the row fails at the !r.ok() check, so these texts must match kValid to the
    // letter.
    auto with = [](const char* from, const char* to) {
        QByteArray b = kValid;
        return b.replace(from, to);
    };
    QTest::newRow("not json") << QByteArray("{nope") << "not a JSON object";
    QTest::newRow("json list") << QByteArray("[]") << "not a JSON object";
    QTest::newRow("origin missing")
        << with(R"("apiOrigin": "https://api.example.test:8443/",)", "") << "apiOrigin";
    // kValid shows that a lone slash at the end is accepted; a real path such as /x is not.
    QTest::newRow("origin with path")
        << with("https://api.example.test:8443/", "https://h/x") << "apiOrigin";
    QTest::newRow("origin ftp") << with("https://api.example.test:8443/", "ftp://h") << "apiOrigin";
    QTest::newRow("prefix without slash")
        << with(R"("/api/v1/public")", R"("api")") << "apiPublicPrefix";
    QTest::newRow("header name with blank")
        << with("x-client-channel", "x client") << "fixedHeaderName";
    QTest::newRow("probe without port") << with("127.0.0.1:53", "127.0.0.1") << "internetProbe";
    // 70000 is above 65535, the highest port number.
    QTest::newRow("probe bad port") << with("127.0.0.1:53", "h:70000") << "internetProbe";
    QTest::newRow("tools not bool")
        << with(R"("developerTools": true)", R"("developerTools": "yes")") << "developerTools";
    // The quoted text becomes the bare number 12. A wrong JSON type is reported, not converted.
    QTest::newRow("key not text") << with(R"("key-1")", "12") << "deviceIdentityKey";
}

void TestAppConfig::invalidFilesGiveAnError() {
    QFETCH(QByteArray, content);
    QFETCH(QString, errorPart);
    QTemporaryDir dir;
    const AppConfigLoad r = AppConfig::load(write(dir, "velmora.json", content), QString());
    QVERIFY(!r.ok());
    // The error must name the setting concerned, so that whoever edits the file can find it.
    QVERIFY2(r.error.contains(errorPart), qPrintable(r.error));
}

void TestAppConfig::environmentNamesTheOverride() {
    QTemporaryDir dir;
    const QString def = write(dir, "velmora.json", kValid);
    qputenv("VELMORA_CONFIG", dir.filePath("absent.json").toUtf8());
    // Called with the default path alone, load() looks up the override itself. A file named by the
    // variable has to exist: its absence is an error and not a reason to carry on with the
    // default.
    const AppConfigLoad missing = AppConfig::load(def);
    QVERIFY(!missing.ok());
    QVERIFY2(missing.error.contains("absent.json"), qPrintable(missing.error));
    qputenv("VELMORA_CONFIG", write(dir, "o.json", R"({"deviceIdentityKey": "other"})").toUtf8());
    const AppConfigLoad r = AppConfig::load(def);
    // Cleared before the checks below, because a failing one returns at once and would leave the
    // variable set for later tests.
    qunsetenv("VELMORA_CONFIG");
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.config->deviceIdentityKey, QStringLiteral("other"));
    QVERIFY(!AppConfig::load(dir.filePath("none.json")).ok());
}

// A settings file in the user's XDG config folder overrides the shipped one key by key; the
// environment's file, when named, outranks it.
void TestAppConfig::usersOwnFileOverridesTheShippedOne() {
    QTemporaryDir dir;
    const QString def = write(dir, "velmora.json", kValid);
    // qgetenv() gives a null array for an unset variable and an empty one for a variable set to
    // nothing. The guard needs the difference to restore the right state.
    const QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    // Points into the temporary folder, so the settings of whoever runs the test have no
    // influence.
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    qunsetenv("VELMORA_CONFIG");
    // Runs on every way out of the function, including the early return of a failed check.
    const auto restore = qScopeGuard([&] {
        qunsetenv("VELMORA_CONFIG");
        if (oldConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfigHome);
    });
    QCOMPARE(userConfigFile(), dir.filePath("config/velmora/velmora.json"));
    // The user's file does not exist yet. Unlike a missing file named by VELMORA_CONFIG, that is
    // no error, and the shipped values hold.
    QCOMPARE(AppConfig::load(def).config->apiOrigin,
             QStringLiteral("https://api.example.test:8443"));

    // write() creates files but no folders, so the path has to be made first.
    QVERIFY(QDir(dir.path()).mkpath("config/velmora"));
    write(dir, "config/velmora/velmora.json", R"({"apiOrigin": "https://127.0.0.1:9443"})");
    const AppConfigLoad user = AppConfig::load(def);
    QVERIFY2(user.ok(), qPrintable(user.error));
    QCOMPARE(user.config->apiOrigin, QStringLiteral("https://127.0.0.1:9443"));
    // The user's file sets apiOrigin alone; the identity key still comes from the shipped file.
    QCOMPARE(user.config->deviceIdentityKey, QStringLiteral("key-1"));

    // Three files now set apiOrigin, and the one named by the variable wins over the user's, which
    // wins over the shipped one.
    qputenv("VELMORA_CONFIG",
            write(dir, "env.json", R"({"apiOrigin": "https://127.0.0.2"})").toUtf8());
    QCOMPARE(AppConfig::load(def).config->apiOrigin, QStringLiteral("https://127.0.0.2"));
}

void TestAppConfig::webSocketOrigin_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("ws");
    // The scheme turns from https to wss and the port is left out: 8443 does not appear in the
    // result.
    QTest::newRow("https with port") << "https://api.example.test:8443"
                                     << "wss://api.example.test";
    QTest::newRow("http") << "http://127.0.0.1:8080/"
                          << "ws://127.0.0.1";
    // Scheme and host both come out in lower case.
    QTest::newRow("upper-case scheme") << "HTTPS://Host.test"
                                       << "wss://host.test";
    QTest::newRow("path dropped") << "https://h.test/api//"
                                  << "wss://h.test";
    // Text without a proper host still gives a result and no failure: the scheme is swapped, and
    // the port and the slashes after it are dropped.
    QTest::newRow("not a url") << "https:bad:443//"
                               << "wss:bad";
}

void TestAppConfig::webSocketOrigin() {
    QFETCH(QString, origin);
    QFETCH(QString, ws);
    QCOMPARE(webSocketOriginFor(origin), ws);
}

void TestAppConfig::endpointPaths() {
    // The counts are fixed, so adding or removing an endpoint means changing the number here too.
    QCOMPARE(publicEndpointPaths().size(), 14);
    QCOMPARE(privateEndpointPaths().size(), 45);
    // No path may stand in both tables, since path() must settle on one prefix for it.
    for (const QString& p : publicEndpointPaths())
        QVERIFY2(!privateEndpointPaths().contains(p), qPrintable(p));
    AppConfig c;
    c.apiPublicPrefix = QStringLiteral("/pub");
    c.apiPrivatePrefix = QStringLiteral("/priv");
    const ApiEndpoints e(c);
    QCOMPARE(e.path("/auth"), QStringLiteral("/pub/auth"));
    QCOMPARE(e.path("/exchange/feed-by-watch-type?feedType=C"),
             QStringLiteral("/pub/exchange/feed-by-watch-type?feedType=C"));
    // Two exchange paths need the session.
    QCOMPARE(e.path("/exchange/item-fut-expire"), QStringLiteral("/priv/exchange/item-fut-expire"));
    QCOMPARE(e.path("/exchange/trade-detail"), QStringLiteral("/priv/exchange/trade-detail"));
    QCOMPARE(e.path("/auth/logout"), QStringLiteral("/priv/auth/logout"));
    // A path in neither table gives an empty text, not the path without a prefix.
    QVERIFY(e.path("/unknown").isEmpty());
    // The name is percent-encoded: the blank becomes %20 and + becomes %2B, so the plus sign
    // cannot be taken for a blank.
    QCOMPARE(e.userPreferenceFor("watch lists+1"),
             QStringLiteral("/priv/user/preference?propertyName=watch%20lists%2B1"));
}

// The tests show no window, so a QCoreApplication is enough and they run without a display.
QTEST_GUILESS_MAIN(TestAppConfig)
#include "test_app_config.moc"
