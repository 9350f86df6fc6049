#include "app/core/net/api_request.h"
#include "app/core/net/device_identity.h"
#include "app/core/net/repository_error.h"
#include "app/core/net/silent_relogin.h"
#include "coro_test_util.h"
#include "engine/api/preference_store.h"
#include "scripted_http_server.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

using namespace app::core;

namespace {

const QString kPassword = QStringLiteral("S3cret!pw");
const QString kPin = QStringLiteral("4321");
const QString kToken = QStringLiteral("sock-token-777");

class FakeCredentials final : public CredentialReader {
public:
    std::optional<RememberedCredentials> stored;
    int reads = 0;
    QCoro::Task<std::optional<RememberedCredentials>> readRememberedCredentials() override {
        ++reads;
        co_return stored;
    }
};

// Holds each sign-in until the test releases it, so that a re-login can be caught running.
class FakeSignIn final : public QObject, public SignInPort {
    Q_OBJECT
public:
    QList<ReloginRequest> requests;
    QJsonObject reply;
    bool fail = false;
    QCoro::Task<QJsonObject> signIn(ReloginRequest request) override {
        requests.append(request);
        co_await qCoro(this, &FakeSignIn::release);
        if (fail)
            throw RepositoryError(QStringLiteral("Login The server took too long to respond."));
        QJsonObject copy = reply; // QCoro moves from what co_return names
        co_return copy;
    }
Q_SIGNALS:
    void release();
};

class FakeHome final : public ReloginHome {
public:
    QList<QJsonObject> kept;
    int dialogs = 0;
    int restarts = 0;
    void keepSessionRecord(const QJsonObject& e) override { kept.append(e); }
    void openDeviceConcurrentDialog() override { ++dialogs; }
    void restartSocketConnections() override { ++restarts; }
};

AppConfig configFor(const QString& origin) {
    AppConfig c;
    c.apiOrigin = origin;
    c.apiPublicPrefix = QStringLiteral("/pub");
    c.apiPrivatePrefix = QStringLiteral("/priv");
    c.fixedHeaderName = QStringLiteral("x-test-channel");
    c.deviceIdentityKey = QStringLiteral("velmora-sandbox-device-key");
    return c;
}

struct Fixture {
    QStringList lines;
    DevLog log{[this](const DevLogEntry& e) { lines << e.text; }};
    FakeCredentials credentials;
    FakeSignIn signIn;
    engine::PreferenceStore prefs;
    FakeHome home;
    SilentRelogin relogin{
        credentials,
        signIn,
        prefs,
        log,
        {QStringLiteral("/pub/auth"), QStringLiteral("velmora-sandbox-device-key")}};
};

} // namespace

class TestRelogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forbiddenGetsShareOneRelogin();
    void reloginOutcomes_data();
    void reloginOutcomes();
    void nothingStoredSendsNothing();
    void repositoryConvention();
    void deviceUniqueId();
    void logsCarryNoSecrets();
};

void TestRelogin::forbiddenGetsShareOneRelogin() {
    ScriptedHttpServer server([](const RecordedRequest&) {
        return ScriptedHttpServer::response(200, R"({"success":false,"msg":"x","errCode":403})");
    });
    Fixture f;
    f.credentials.stored = RememberedCredentials{QStringLiteral("user1"), kPassword};
    f.signIn.reply = QJsonObject{{"success", true}, {"username", "USER1"}, {"maxConLogin", false}};
    SharedHttpClient client(configFor(server.origin()), f.log, [] { return QString(); });
    // Desktop: no page-set home, the reply comes back unchanged and nothing starts.
    bool pageSet = false;
    connectForbiddenToRelogin(client, f.relogin, [&]() -> ReloginHomeRef {
        return pageSet ? ReloginHomeRef{&f.home, {}} : ReloginHomeRef{};
    });
    QCOMPARE(QCoro::waitFor(apiGet(client, client.fixedRequestHeaders(), QStringLiteral("/priv/x")))
                 .value("errCode")
                 .toInt(),
             403);
    QCOMPARE(f.relogin.startedRuns(), 0);
    pageSet = true;

    for (int i = 0; i < 3; ++i) {
        const QJsonObject r = QCoro::waitFor(
            apiGet(client, client.fixedRequestHeaders(), QStringLiteral("/priv/client/list")));
        QCOMPARE(r, failureResultMap(QString(), 0));
    }
    QVERIFY(f.relogin.isRunning());
    QCOMPARE(f.relogin.startedRuns(), 1);
    QCOMPARE(f.signIn.requests.size(), 1);

    QSignalSpy done(&f.relogin, &SilentRelogin::finished);
    Q_EMIT f.signIn.release();
    QVERIFY(done.size() == 1 || done.wait());
    QCOMPARE(done.size(), 1);
    QVERIFY(!f.relogin.isRunning());
    QCOMPARE(f.home.kept.size(), 1);
    QCOMPARE(f.home.restarts, 1);

    const ReloginRequest& sent = f.signIn.requests.first();
    QCOMPARE(sent.path, QStringLiteral("/pub/auth"));
    QCOMPARE(sent.userId, QStringLiteral("USER1"));
    QCOMPARE(sent.password, kPassword);
    QCOMPARE(sent.playerId, QStringLiteral("xyz"));
    QCOMPARE(sent.deviceUniqueId, QStringLiteral("_7zfKO49TxATNrOzD9p0v3o8T9qIJhxCqTq9boVVXpQ8="));

    // Once it has ended, the next 403 starts a new one.
    QCoro::waitFor(apiGet(client, client.fixedRequestHeaders(), QStringLiteral("/priv/x")));
    QCOMPARE(f.relogin.startedRuns(), 2);
    Q_EMIT f.signIn.release();
}

void TestRelogin::reloginOutcomes_data() {
    QTest::addColumn<bool>("maxConLogin");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<int>("restarts");
    QTest::addColumn<bool>("stored");
    QTest::newRow("sockets restart") << false << false << true << 0 << 1 << true;
    QTest::newRow("concurrent devices dialog") << true << false << true << 1 << 0 << true;
    QTest::newRow("sign-in fails: nothing stored") << false << true << true << 0 << 0 << false;
    QTest::newRow("sign-in refused: nothing stored") << false << false << false << 0 << 0 << false;
    QTest::newRow("refused with the device flag") << true << false << false << 0 << 0 << false;
}

void TestRelogin::reloginOutcomes() {
    QFETCH(bool, maxConLogin);
    QFETCH(bool, fail);
    QFETCH(bool, accepted);
    QFETCH(int, dialogs);
    QFETCH(int, restarts);
    QFETCH(bool, stored);
    Fixture f;
    f.credentials.stored = RememberedCredentials{QStringLiteral("u"), kPassword};
    f.signIn.reply = QJsonObject{{"success", accepted}, {"maxConLogin", maxConLogin}};
    if (!accepted)
        f.signIn.reply.insert("msg", "Invalid user ID or password");
    f.signIn.fail = fail;
    auto task = f.relogin.reloginWithStoredCredentials(f.home);
    // A second call while the first runs joins it.
    auto joined = f.relogin.reloginWithStoredCredentials(f.home);
    QVERIFY(!joined.isReady());
    Q_EMIT f.signIn.release();
    QCoro::waitFor(task);
    QCoro::waitFor(joined);
    QCOMPARE(f.signIn.requests.size(), 1);
    QCOMPARE(f.home.dialogs, dialogs);
    QCOMPARE(f.home.restarts, restarts);
    QCOMPARE(f.home.kept.size(), stored ? 1 : 0);
    QCOMPARE(f.prefs.contains(QStringLiteral("user_entity")), stored);
    if (stored)
        QCOMPARE(QJsonDocument::fromJson(f.prefs.getString("user_entity")->toUtf8()).object(),
                 f.signIn.reply);
    QVERIFY(!f.relogin.isRunning());
}

void TestRelogin::nothingStoredSendsNothing() {
    Fixture f;
    const QList<std::optional<RememberedCredentials>> cases{
        std::nullopt, RememberedCredentials{QStringLiteral("u"), QString()},
        RememberedCredentials{QString(), kPassword}};
    for (const auto& creds : cases) {
        f.credentials.stored = creds;
        QCoro::waitFor(f.relogin.reloginWithStoredCredentials(f.home));
    }
    QCOMPARE(f.credentials.reads, 3);
    QCOMPARE(f.signIn.requests.size(), 0);
    QVERIFY(f.home.kept.isEmpty());
    QVERIFY(!f.prefs.contains(QStringLiteral("user_entity")));
}

void TestRelogin::repositoryConvention() {
    QStringList lines;
    DevLog log([&lines](const DevLogEntry& e) { lines << e.text; });
    HttpClientFailure failure;
    failure.kind = HttpFailureKind::badResponse;
    failure.status = 504;
    failure.body = QByteArrayLiteral("<html>gateway</html>");
    failure.method = "GET";
    failure.path = QStringLiteral("/pub/common/app-version");

    auto failing = [](HttpClientFailure f) -> QCoro::Task<QJsonObject> {
        throw HttpClientException(f);
        co_return QJsonObject();
    };
    try {
        waitRethrow(guardRepositoryCall(
            log,
            {QStringLiteral("get"), QStringLiteral("AppVersionImpl"), QStringLiteral("AppVersion")},
            failing(failure)));
        QFAIL("no error thrown");
    } catch (const RepositoryError& e) {
        QCOMPARE(e.text(), QStringLiteral("AppVersion <html>gateway</html>"));
    }
    QCOMPARE(lines,
             QStringList{QStringLiteral(
                 "error get AppVersionImpl GET /pub/common/app-version status 504 badResponse")});

    // No verb: "error <name> ...".
    HttpClientFailure timeout;
    timeout.kind = HttpFailureKind::receiveTimeout;
    timeout.method = "POST";
    timeout.path = QStringLiteral("/pub/auth/device-bind-email");
    QCOMPARE(
        repositoryLogLine({QString(), QStringLiteral("VerifyEmailImpl"), QString()}, timeout),
        QStringLiteral("error VerifyEmailImpl POST /pub/auth/device-bind-email receiveTimeout"));

    // Other errors go on unchanged.
    auto other = []() -> QCoro::Task<QJsonObject> {
        throw std::logic_error("parse");
        co_return QJsonObject();
    };
    QVERIFY_THROWS_EXCEPTION(std::logic_error, waitRethrow(guardRepositoryCall(log, {}, other())));
    // A plain result passes through.
    auto ok = []() -> QCoro::Task<QJsonObject> { co_return QJsonObject{{"success", true}}; };
    QCOMPARE(waitRethrow(guardRepositoryCall(log, {}, ok())), QJsonObject({{"success", true}}));
}

void TestRelogin::deviceUniqueId() {
    QCOMPARE(
        deviceUniqueIdFor(QStringLiteral("USER1"), QStringLiteral("velmora-sandbox-device-key")),
        QStringLiteral("_7zfKO49TxATNrOzD9p0v3o8T9qIJhxCqTq9boVVXpQ8="));
    // UTF-8 bytes of both texts; URL-safe alphabet with padding, 45 characters.
    const QString id = deviceUniqueIdFor(QStringLiteral("ÜSER"), QStringLiteral("kéy"));
    QCOMPARE(id, QStringLiteral("_M7xm5c5hKBGb0UJEGNKaJPZTNLc6QqdkXttQ9CFwtTA="));
    QCOMPARE(id.size(), 45);
}

void TestRelogin::logsCarryNoSecrets() {
    // Sign-in, PIN change and a socket-token read fail at the server; a re-login fails too.
    // Everything those roads log is captured and searched for the secrets they carried.
    ScriptedHttpServer server([](const RecordedRequest& r) {
        return ScriptedHttpServer::response(504, r.body, "application/json");
    });
    Fixture f;
    SharedHttpClient client(configFor(server.origin()), f.log, [] { return QString(); });
    const HeaderMap h = client.fixedRequestHeaders();
    const QJsonObject signIn{{"userId", "U1"}, {"password", kPassword}};
    const QJsonObject pin{{"oldPin", kPin}, {"newPin", kPin}};
    const RepositoryTag login{QStringLiteral("Post"), QStringLiteral("LoginImpl"),
                              QStringLiteral("Login")};

    auto viaRepository = [&](QCoro::Task<QJsonObject> call, RepositoryTag tag) {
        auto raising = [](QCoro::Task<QJsonObject> c, QByteArray method,
                          QString path) -> QCoro::Task<QJsonObject> {
            const QJsonObject r = co_await std::move(c);
            if (!r.value("success").toBool()) {
                HttpClientFailure fl;
                fl.kind = HttpFailureKind::badResponse;
                fl.status = r.value("errCode").toInt();
                fl.body = QJsonDocument(r).toJson();
                fl.method = method;
                fl.path = path;
                throw HttpClientException(fl);
            }
            co_return r;
        };
        try {
            waitRethrow(
                guardRepositoryCall(f.log, tag, raising(std::move(call), "POST", "/pub/auth")));
        } catch (const RepositoryError& e) {
            // The thrown text is for the user's toast, not the log; it may quote the server.
            Q_UNUSED(e);
        }
    };
    viaRepository(apiPost(client, signIn, h, QStringLiteral("/pub/auth")), login);
    viaRepository(apiPut(client, h, QStringLiteral("/priv/auth/pin"), pin),
                  {QStringLiteral("post"), QStringLiteral("ChangePinRepositoryImpl"),
                   QStringLiteral("ChangePinRepositoryImpl")});
    QCoro::waitFor(apiGet(client, h, QStringLiteral("/priv/auth/socket-token"),
                          QJsonObject{{"token", kToken}}));

    f.credentials.stored = RememberedCredentials{QStringLiteral("u1"), kPassword};
    f.signIn.fail = true;
    auto task = f.relogin.reloginWithStoredCredentials(f.home);
    Q_EMIT f.signIn.release();
    QCoro::waitFor(task);

    logMessage(f.log, QJsonObject{{"userId", "U1"},
                                  {"password", kPassword},
                                  {"nested", QJsonObject{{"pinCode", kPin}, {"token", kToken}}}});

    QVERIFY(f.lines.size() >= 4);
    for (const QString& line : f.lines) {
        QVERIFY2(!line.contains(kPassword), qPrintable(line));
        QVERIFY2(!line.contains(kPin), qPrintable(line));
        QVERIFY2(!line.contains(kToken), qPrintable(line));
    }
    QVERIFY(f.lines.contains(
        QStringLiteral("error Post LoginImpl POST /pub/auth status 504 badResponse")));
}

QTEST_GUILESS_MAIN(TestRelogin)
#include "test_relogin.moc"
