// The sandbox's REST API over real loopback HTTP(S): sign-in, sessions, device binding,
// credentials, reference data, preferences, persistence and the request log.
#include "sandbox_harness.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace sandboxtest;

namespace {
// Shared by the seed accounts signed in here. passwordAndPinChange spells the same text out inside
// its JSON and requestLogMasksSecrets searches the log for it, so a change here must be made in
// the JSON too.
const QString kPassword = QStringLiteral("Velmora#2026");
const QString kPub = QStringLiteral("/api/v1/public");
const QString kPriv = QStringLiteral("/api/v1/private");
} // namespace

// One sandbox process serves most of the tests, and Qt Test runs the slots in the order they are
// declared, so what a test changes stays changed for those after it: NEWDEV01 stays bound, MULTI01
// loses its second session, USERL1 keeps its new password. Tests that need other start options or
// a restart run their own SandboxProcess on their own directory.
class TestSandboxRest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other slots. A failure here makes Qt Test skip them, so none of them
    // runs against a sandbox that did not start.
    void initTestCase() {
        QVERIFY2(dir_.isValid(), "temp dir");
        QVERIFY2(sandbox_.start(dir_.path()), qPrintable(sandbox_.error()));
    }

    // Follows one session from sign-in to logout. The id is sent in lower case and comes back as
    // CUST01, so the sandbox matches user ids without regard to case.
    void signInSetsSessionCookie() {
        HttpResult r;
        const QByteArray cookie = sandbox_.signIn(QStringLiteral("cust01"), kPassword, &r);
        QVERIFY(!cookie.isEmpty());
        QCOMPARE(r.status, 200);
        // The semicolon is part of the check: a narrower path such as "Path=/api;" would not
        // match, and the cookie has to reach all paths of the host.
        QVERIFY(r.setCookies.first().contains("Path=/;"));
        QVERIFY(r.setCookies.first().contains("HttpOnly"));
        const QJsonObject b = r.body;
        QCOMPARE(b.value("success").toBool(), true);
        QCOMPARE(b.value("username").toString(), QStringLiteral("CUST01"));
        QVERIFY(b.value("execTime").isDouble());
        // The default is chosen to fail: an absent errCode reads as -1, not as the expected 0. For
        // the same reason, checks that expect false mostly read toBool(true) in this class.
        QCOMPARE(b.value("errCode").toInt(-1), 0);
        QCOMPARE(b.value("csVersion").toString(), QStringLiteral("L3"));
        QCOMPARE(b.value("deviceBinded").toBool(), true);
        QCOMPARE(b.value("chartsSocketServerAddr").toString(), QStringLiteral("ws://127.0.0.1"));
        const QJsonArray ports = b.value("listenerPorts").toArray();
        QCOMPARE(ports.size(), 3);
        // An entry of listenerPorts is a pair, the port first and its code second. Keying by code
        // makes the check independent of the order of the pairs. A code that is absent looks up as
        // 0, which is not the port of a running listener, so the comparisons below fail for it.
        QHash<QString, int> byCode;
        for (const QJsonValue& p : ports)
            byCode.insert(p.toArray().at(1).toString(), p.toArray().at(0).toInt());
        QCOMPARE(byCode.value("pm"), int(sandbox_.messagePort()));
        QCOMPARE(byCode.value("br"), int(sandbox_.feedPort()));
        QCOMPARE(byCode.value("ch"), int(sandbox_.chartPort()));
        // bindList is a table with its column names in "header" and its rows in "data". Checking
        // that column 1 is DEVICE_UNIQUE_ID first is what gives meaning to reading index 1 of the
        // row below.
        const QJsonObject bindList = b.value("bindList").toObject();
        QCOMPARE(bindList.value("header").toArray().at(1).toString(),
                 QStringLiteral("DEVICE_UNIQUE_ID"));
        QCOMPARE(bindList.value("data").toArray().at(0).toArray().at(1).toString(),
                 deviceIdFor("CUST01"));

        const HttpResult list = sandbox_.request("GET", kPriv + "/client/list", {}, cookie);
        QCOMPARE(list.body.value("success").toBool(), true);
        // Arrays compare element by element, so the order of the clients counts as well as their
        // codes.
        QCOMPARE(list.body.value("aClientList").toArray(), QJsonArray({"C10001", "C10002"}));

        const HttpResult out = sandbox_.request(
            "POST", kPriv + "/auth/logout",
            QJsonDocument(QJsonObject{{"deviceUniqueId", deviceIdFor("CUST01")}}).toJson(), cookie);
        QCOMPARE(out.body.value("success").toBool(), true);
        // The old cookie is sent again after logout. The 403 shows that the session ended in the
        // sandbox itself, not just on the client's side.
        QCOMPARE(sandbox_.request("GET", kPriv + "/client/list", {}, cookie)
                     .body.value("errCode")
                     .toInt(),
                 403);
    }

    // Each row is a complete request body, written as raw bytes so that broken JSON and wrongly
    // typed values can be sent as well.
    void signInRefused_data() {
        QTest::addColumn<QByteArray>("body");
        const QString dev = deviceIdFor("CUST01");
        QTest::newRow("wrong password")
            << QString("{\"userId\":\"CUST01\",\"password\":\"nope\",\"playerId\":\"x\","
                       "\"deviceUniqueId\":\"%1\",\"appVersion\":\"1.0\"}")
                   .arg(dev)
                   .toUtf8();
        QTest::newRow("unknown user")
            << QByteArray("{\"userId\":\"NOBODY\",\"password\":\"x\",\"playerId\":\"x\","
                          "\"deviceUniqueId\":\"_x\",\"appVersion\":\"1.0\"}");
        // The password is right and the device id is well formed but belongs to DEALER01, so the
        // device is the one reason left to refuse.
        QTest::newRow("foreign device id")
            << QString("{\"userId\":\"CUST01\",\"password\":\"%1\",\"playerId\":\"x\","
                       "\"deviceUniqueId\":\"%2\",\"appVersion\":\"1.0\"}")
                   .arg(kPassword, deviceIdFor("DEALER01"))
                   .toUtf8();
        QTest::newRow("malformed json") << QByteArray("{\"userId\":");
        // Valid JSON with a number, an array and a null where texts belong. It has to end in an
        // ordinary refusal, like the truncated body above.
        QTest::newRow("wrong types")
            << QByteArray("{\"userId\":12,\"password\":[],\"playerId\":null}");
    }
    // Whatever the cause, a refused sign-in says so in the body, gives a message to show and sets
    // no cookie. The HTTP status is left unchecked.
    void signInRefused() {
        QFETCH(QByteArray, body);
        const HttpResult r = sandbox_.request("POST", kPub + "/auth", body);
        QCOMPARE(r.body.value("success").toBool(true), false);
        QVERIFY(!r.body.value("msg").toString().isEmpty());
        QVERIFY(r.setCookies.isEmpty());
    }

    void privateEndpointNeedsSession_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("cookie");
        QTest::newRow("client list, no cookie")
            << QByteArray("GET") << "/client/list" << QByteArray();
        // This row does send a cookie, but its value was not issued by the sandbox, so having a
        // cookie is not enough to get in.
        QTest::newRow("socket token, forged cookie")
            << QByteArray("GET") << "/auth/socket-token" << QByteArray("VELMORA_SESSION=deadbeef");
        QTest::newRow("preference write")
            << QByteArray("PUT") << "/user/preference" << QByteArray();
        QTest::newRow("outstanding log")
            << QByteArray("GET") << "/log/outstanding-orders" << QByteArray();
    }
    // The body is the same for all rows and is well formed for the preference write, so that row
    // is refused for want of a session and not for its content. The 403 must appear both as HTTP
    // status and as errCode in the body.
    void privateEndpointNeedsSession() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, cookie);
        const HttpResult r =
            sandbox_.request(method, kPriv + path, "{\"user_fav_list\":\"x\"}", cookie);
        QCOMPARE(r.status, 403);
        QCOMPARE(r.body.value("success").toBool(true), false);
        QCOMPARE(r.body.value("errCode").toInt(), 403);
    }

    // The last argument, false, leaves out the channel header that request() otherwise sends. Even
    // a public API path then answers 400, unlike the pages and logos tested below.
    void fixedHeaderRequired() {
        const HttpResult r =
            sandbox_.request("GET", kPub + "/exchange/market-types", {}, {}, false);
        QCOMPARE(r.status, 400);
        QCOMPARE(r.body.value("success").toBool(true), false);
    }

    void referenceData() {
        const HttpResult types = sandbox_.request("GET", kPub + "/exchange/market-types");
        QCOMPARE(types.body.value("header").toArray(), QJsonArray({"market_type", "market_code"}));
        QVERIFY(rowsOf(types.body)
                    .contains(QJsonObject{{"market_type", "01"}, {"market_code", "REG"}}));

        const HttpResult items = sandbox_.request("GET", kPub + "/exchange/item-list");
        // The item list holds several tables in one reply, so rowsOf gets the inner object of
        // each. For market-types the body itself is the table.
        const QList<QJsonObject> symbols = rowsOf(items.body.value("symbolInfo").toObject());
        QVERIFY(symbols.size() >= 140);
        bool future = false;
        // Both conditions must hold for the same row: the future's code listed under some other
        // market would not count.
        for (const QJsonObject& s : symbols)
            future |= s.value("symbol_code").toString() == "OGDC-JAN" &&
                      s.value("market_code").toString() == "03";
        QVERIFY(future);
        QVERIFY(rowsOf(items.body.value("sectorInfo").toObject())
                    .contains(QJsonObject{{"sector_code", "837"},
                                          {"sector_name", "Exchange Traded Funds"}}));
        QVERIFY(!rowsOf(items.body.value("itemInfo").toObject()).isEmpty());

        const HttpResult caps = sandbox_.request("GET", kPub + "/exchange/cap-lock-rs");
        const QList<QJsonObject> bands = rowsOf(caps.body);
        // The price bands must match the symbol list in number, so a symbol added to one reply
        // without the other fails here.
        QCOMPARE(bands.size(), symbols.size());
        // The limits travel as texts. toString() on a JSON number gives an empty string, which
        // would turn into 0 in the comparison below, so the type is checked first.
        QVERIFY(bands.first().value("uval").isString());
        QVERIFY(bands.first().value("uval").toString().toDouble() >
                bands.first().value("lval").toString().toDouble());

        const HttpResult watch =
            sandbox_.request("GET", kPub + "/exchange/feed-by-watch-type?feedType=C");
        QCOMPARE(watch.body.value("success").toBool(), true);
        // The column name is matched letter for letter as it travels in the reply.
        QVERIFY(watch.body.value("header").toArray().contains("total_traded_volme"));
    }

    // The firm's texts, the analytics address on this sandbox, and its pages served as they are.
    void firmTextsAndPages() {
        const HttpResult about = sandbox_.request("GET", kPub + "/brokerage/info?mode=1");
        QVERIFY(about.body.value("info").toString().startsWith("Orvex Securities"));
        const HttpResult contact = sandbox_.request("GET", kPub + "/brokerage/info?mode=2");
        // The contact text is four fields joined by '|', so it must hold exactly three bars.
        QCOMPARE(contact.body.value("info").toString().split('|').size(), 4);
        QCOMPARE(sandbox_.request("GET", kPub + "/brokerage/info?mode=3").status, 400);

        const QByteArray cookie = sandbox_.signIn(QStringLiteral("CUST01"), kPassword);
        const HttpResult info = sandbox_.request(
            "GET", kPriv + "/third-party/analytics-info?page=screener&theme=dark", {}, cookie);
        const QUrl page(info.body.value("url").toString());
        // The address in the reply must carry the port this sandbox process listens on, so that
        // the link leads back to the same process.
        QCOMPARE(page.port(), int(sandbox_.httpPort()));
        QCOMPARE(page.path(), QString("/pages/analytics"));
        // The query is compared as one text: from=app comes first, then page and theme with the
        // values passed in the request.
        QCOMPARE(page.query(), QString("from=app&page=screener&theme=dark"));
        // The browser sends no channel header and no session.
        const HttpResult html = sandbox_.request("GET", page.path(), {}, {}, false);
        QCOMPARE(html.status, 200);
        QVERIFY(html.raw.contains("<title>Sandbox Analytics</title>"));
        QVERIFY(
            sandbox_.request("GET", "/pages/kyc", {}, {}, false).raw.contains("loginFromWebView"));
        // Without --offer-update the installed version is current and no package is offered.
        const HttpResult version = sandbox_.request("GET", kPub + "/common/app-version");
        QCOMPARE(version.body.value("version").toString(), QString("1.0.15"));
        QCOMPARE(version.body.value("data").toString(), QString());
        // ... and the store knows no listing.
        const HttpResult none =
            sandbox_.request("GET", "/lookup?bundleId=com.orvex.velmora", {}, {}, false);
        // The lookup reply is parsed from the raw bytes. offeredUpdatePackage makes the same kind
        // of request with an update on offer and expects one result.
        QCOMPARE(QJsonDocument::fromJson(none.raw).object().value("resultCount").toInt(), 0);
    }

    // Every seed symbol has a PNG logo under its base code, fetched with or without the channel
    // header; a code the seed does not hold is not found.
    void symbolLogos_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("channelHeader");
        QTest::addColumn<int>("status");
        QTest::newRow("listed") << "/assets/logos/OGDC.png" << true << 200;
        QTest::newRow("listed, bare") << "/assets/logos/PPL.png" << false << 200;
        QTest::newRow("unknown") << "/assets/logos/NOSUCH.png" << true << 404;
        QTest::newRow("unknown, bare") << "/assets/logos/NOSUCH.png" << false << 404;
        // OGDC-JAN is a listed symbol, as referenceData checks, yet it has no picture under its
        // full code: logos are filed under the base code, here OGDC.
        QTest::newRow("future code") << "/assets/logos/OGDC-JAN.png" << true << 404;
    }
    void symbolLogos() {
        QFETCH(QString, path);
        QFETCH(bool, channelHeader);
        QFETCH(int, status);
        const HttpResult r = sandbox_.request("GET", path, {}, {}, channelHeader);
        QCOMPARE(r.status, status);
        // One comparison covers both outcomes. With status 200 the bytes must begin with the PNG
        // signature, and with 404 they must not, so an error reply carrying a picture fails too.
        QCOMPARE(r.raw.startsWith("\x89PNG\r\n\x1a\n"), status == 200);
    }

    void preferenceRoundTripAndBadWrite() {
        const QByteArray cookie = sandbox_.signIn("CUST01", kPassword);
        // The preference is a text that itself contains JSON, and its list entry has quotes of its
        // own. The value thus holds both quotes and backslashes, and an escape lost or doubled on
        // the way in or out would show in the final comparison.
        const QString stored =
            "{\"favorites\":[{\"name\":\"Watchlist 1\",\"list\":[\"\\\"REG_OGDC\\\"\"]}]}";
        HttpResult put = sandbox_.request(
            "PUT", kPriv + "/user/preference",
            QJsonDocument(QJsonObject{{"user_fav_list", stored}}).toJson(), cookie);
        QCOMPARE(put.body.value("success").toBool(), true);
        // Two kinds of bad write: this one is valid JSON with an object where a text belongs and
        // is refused in the body, while the next is not JSON at all and gets status 400.
        put = sandbox_.request("PUT", kPriv + "/user/preference",
                               "{\"user_fav_list\":{\"nested\":1}}", cookie);
        QCOMPARE(put.body.value("success").toBool(true), false);
        put = sandbox_.request("PUT", kPriv + "/user/preference", "not json", cookie);
        QCOMPARE(put.status, 400);
        // Read last on purpose: the first value must still be there after both refused writes.
        const HttpResult get = sandbox_.request(
            "GET", kPriv + "/user/preference?propertyName=user_fav_list", {}, cookie);
        QCOMPARE(get.body.value("data").toString(), stored);
    }

    // An unbound device can sign in and gets a working session, but the reply reports it as
    // unbound with an empty bindList. CUST01 with a foreign device id is refused instead, in
    // signInRefused.
    void deviceBindingByEmail() {
        HttpResult r;
        const QByteArray cookie = sandbox_.signIn("NEWDEV01", kPassword, &r);
        QVERIFY(!cookie.isEmpty());
        QCOMPARE(r.body.value("deviceBinded").toBool(true), false);
        QVERIFY(r.body.value("bindList").toObject().value("data").toArray().isEmpty());
        const QString status =
            kPriv + "/auth/binding-status?deviceUniqueId=" + deviceIdFor("NEWDEV01");
        QCOMPARE(sandbox_.request("GET", status, {}, cookie).body.value("status").toBool(true),
                 false);
        // The binding request goes to a public path without a cookie, so the user and the device
        // are named in its body.
        const QByteArray mail =
            QJsonDocument(
                QJsonObject{{"userId", "NEWDEV01"}, {"deviceUniqueId", deviceIdFor("NEWDEV01")}})
                .toJson();
        QCOMPARE(sandbox_.request("POST", kPub + "/auth/device-bind-email", mail)
                     .body.value("success")
                     .toBool(),
                 true);
        // The session opened before the binding sees the new state at once, without signing in
        // again. The sign-in below then reports it too.
        QCOMPARE(sandbox_.request("GET", status, {}, cookie).body.value("status").toBool(), true);
        sandbox_.signIn("NEWDEV01", kPassword, &r);
        QCOMPARE(r.body.value("deviceBinded").toBool(), true);
    }

    // No other test here signs in as MULTI01, so the one other session in the reply comes from the
    // seed data and not from an earlier test.
    void concurrentSessionOnAnotherDevice() {
        HttpResult r;
        QByteArray cookie = sandbox_.signIn("MULTI01", kPassword, &r);
        QVERIFY(!cookie.isEmpty());
        QCOMPARE(r.body.value("maxConLogin").toBool(), true);
        const QJsonArray others = r.body.value("conLogin").toObject().value("data").toArray();
        QCOMPARE(others.size(), 1);
        // As in bindList, index 1 of the row is the device id. It is what the DELETE needs to name
        // the session to end.
        const QString other = others.at(0).toArray().at(1).toString();
        const QByteArray body = QJsonDocument(QJsonObject{{"deviceUniqueId", other}}).toJson();
        QCOMPARE(sandbox_.request("DELETE", kPriv + "/auth/concurrent", body, cookie)
                     .body.value("success")
                     .toBool(),
                 true);
        // The same request again must fail, because that session is already gone.
        QCOMPARE(sandbox_.request("DELETE", kPriv + "/auth/concurrent", body, cookie)
                     .body.value("success")
                     .toBool(true),
                 false);
        // The list is empty now, although this test already signed in once before: its own earlier
        // session is not reported as a concurrent one.
        sandbox_.signIn("MULTI01", kPassword, &r);
        QCOMPARE(r.body.value("maxConLogin").toBool(true), false);
        QVERIFY(r.body.value("conLogin").toObject().value("data").toArray().isEmpty());
    }

    void oversizedBodyRefused() {
        // 2 << 20 is 2 * 1,048,576 = 2,097,152 bytes. The blanks are not valid JSON either, so the
        // 413 shows that the size decides the answer.
        const HttpResult r = sandbox_.request("POST", kPub + "/auth", QByteArray(2 << 20, ' '));
        QCOMPARE(r.status, 413);
        QCOMPARE(r.body.value("success").toBool(true), false);
    }

    // Uses an account no other test signs in with, because its password stays changed for the rest
    // of the run.
    void passwordAndPinChange() {
        const QByteArray cookie = sandbox_.signIn("USERL1", kPassword);
        HttpResult r = sandbox_.request(
            "PUT", kPriv + "/auth/password",
            "{\"oldPass\":\"wrong\",\"newPass\":\"Another#1\",\"conPass\":\"Another#1\"}", cookie);
        QCOMPARE(r.body.value("success").toBool(true), false);
        // This refusal carries errorCode, a different key from the errCode in the sign-in and
        // session replies.
        QVERIFY(r.body.contains("errorCode"));
        r = sandbox_.request(
            "PUT", kPriv + "/auth/password",
            "{\"oldPass\":\"Velmora#2026\",\"newPass\":\"Another#1\",\"conPass\":\"Another#1\"}",
            cookie);
        QCOMPARE(r.body.value("success").toBool(), true);
        // signIn returns an empty cookie when refused, so these two lines show that the old
        // password stopped working and the new one took its place.
        QVERIFY(sandbox_.signIn("USERL1", kPassword).isEmpty());
        QVERIFY(!sandbox_.signIn("USERL1", "Another#1").isEmpty());
        // The new PIN and its confirmation agree and the password is the current one, which leaves
        // the letter in "12a4" as the reason to refuse. The session opened before the password
        // change is still accepted.
        r = sandbox_.request(
            "PUT", kPriv + "/auth/pin",
            "{\"pass\":\"Another#1\",\"oldPin\":\"1111\",\"newPin\":\"12a4\",\"conPin\":\"12a4\"}",
            cookie);
        QCOMPARE(r.body.value("success").toBool(true), false);
        // The same old PIN is given as in the refused attempt, so its success also shows that the
        // refusal left the PIN unchanged.
        r = sandbox_.request(
            "PUT", kPriv + "/auth/pin",
            "{\"pass\":\"Another#1\",\"oldPin\":\"1111\",\"newPin\":\"9876\",\"conPin\":\"9876\"}",
            cookie);
        QCOMPARE(r.body.value("success").toBool(), true);
    }

    // Relies on the tests before it: the sign-ins and the password and PIN changes put the entries
    // in the log that are examined here. Run by itself, it finds no sign-in and fails.
    void requestLogMasksSecrets() {
        QFile log(sandbox_.logFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray all = log.readAll();
        // These two checks come first so that the searches below mean something. An empty log
        // would contain no secrets either.
        QVERIFY(all.contains("\"/api/v1/public/auth\""));
        QVERIFY(all.contains("\"password\":\"***\""));
        QVERIFY(!all.contains(kPassword.toUtf8()));
        QVERIFY(!all.contains("Another#1"));
        QVERIFY(!all.contains("9876"));
    }

    void dataKeptAcrossRestart() {
        QTemporaryDir dir;
        // Declared outside the block because the second process is asked with the cookie of the
        // first. There is no new sign-in, so the session has to survive the restart along with the
        // preference.
        QByteArray cookie;
        {
            SandboxProcess first;
            QVERIFY2(first.start(dir.path()), qPrintable(first.error()));
            cookie = first.signIn("DEALER01", kPassword);
            QCOMPARE(first
                         .request("PUT", kPriv + "/user/preference", "{\"user_fav_list\":\"kept\"}",
                                  cookie)
                         .body.value("success")
                         .toBool(),
                     true);
        }
        // The first process object is destroyed at the end of the block above, before this one
        // starts on the same directory.
        SandboxProcess second;
        QVERIFY2(second.start(dir.path()), qPrintable(second.error()));
        const HttpResult get = second.request(
            "GET", kPriv + "/user/preference?propertyName=user_fav_list", {}, cookie);
        QCOMPARE(get.body.value("success").toBool(), true);
        QCOMPARE(get.body.value("data").toString(), QStringLiteral("kept"));
    }

    // With a newer version offered, the record names the package (and nothing more), and the
    // package is served there.
    void offeredUpdatePackage() {
        QTemporaryDir dir;
        // The offer is an option given at start, so the shared sandbox, which firmTextsAndPages
        // expects to offer nothing, cannot be used.
        SandboxProcess offering({"--offer-update", "1.0.16"});
        QVERIFY2(offering.start(dir.path()), qPrintable(offering.error()));
        const HttpResult version = offering.request("GET", kPub + "/common/app-version");
        QCOMPARE(version.body.value("version").toString(), QString("1.0.16"));
        const QJsonObject data = version.body.value("data").toObject();
        // Despite its key, updated_version holds the address of the package. The version number is
        // in the field "version" checked above.
        const QUrl package(data.value("updated_version").toString());
        QCOMPARE(package.path(), QString("/downloads/velmora-update-1.0.16.zip"));
        const HttpResult bytes = offering.request("GET", package.path(), {}, {}, false);
        QCOMPARE(bytes.status, 200);
        // An archive with at least one file begins with these bytes, the ZIP signature of a file
        // entry, so an error page or an empty archive would fail.
        QVERIFY(bytes.raw.startsWith("PK\x03\x04"));
        // The record is the firm's: the address alone, no digest.
        QCOMPARE(data.keys(), QStringList{"updated_version"});
        // The store's lookup lists the offered package, as "Update Now" opens it.
        const QJsonObject lookup =
            QJsonDocument::fromJson(
                offering.request("GET", "/lookup?bundleId=x", {}, {}, false).raw)
                .object();
        QCOMPARE(lookup.value("resultCount").toInt(), 1);
        QCOMPARE(
            lookup.value("results").toArray().first().toObject().value("trackViewUrl").toString(),
            package.toString());
    }

    // Needs the openssl command on the search path. It makes a key and a self-signed certificate
    // valid for one day in the temporary directory.
    void tlsServesHttpsAndWss() {
        QTemporaryDir dir;
        const QString cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                                  "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                                  "subjectAltName=IP:127.0.0.1"});
        // Also false when the command could not be started or takes longer than 30 seconds.
        QVERIFY(openssl.waitForFinished(30000));
        QCOMPARE(openssl.exitCode(), 0);
        QFile certFile(cert);
        QVERIFY(certFile.open(QIODevice::ReadOnly));
        // A self-signed certificate is its own issuer, so the same certificate serves as the
        // authority the clients trust. If the file held none, value(0) would give a null
        // certificate.
        const QSslCertificate ca = QSslCertificate::fromData(certFile.readAll()).value(0);
        SandboxProcess secure({"--tls", cert, key});
        secure.setTls(ca);
        QVERIFY2(secure.start(dir.path()), qPrintable(secure.error()));
        HttpResult r;
        const QByteArray cookie = secure.signIn("CUST01", kPassword, &r);
        QVERIFY(!cookie.isEmpty());
        QVERIFY(r.setCookies.first().contains("Secure"));
        QCOMPARE(r.body.value("chartsSocketServerAddr").toString(),
                 QStringLiteral("wss://127.0.0.1"));
        FrameClient feed(ca);
        // The feed takes two steps: the socket is opened with the session cookie, then the first
        // message carries a socket token obtained over HTTPS with that same cookie. The reply is
        // waited for by its name, authStatus.
        QVERIFY(feed.open(QString("wss://127.0.0.1:%1").arg(secure.feedPort()), cookie));
        feed.send(QString("{\"a\":\"authStatus\",\"m\":\"u\",\"d\":{\"token\": \"%1\"}}")
                      .arg(secure.socketToken(cookie)));
        QCOMPARE(feed.waitFor("authStatus").value("d").toObject().value("success").toBool(), true);
    }

private:
    // Declared before the process so that it is destroyed after it: members go in reverse order,
    // and the directory must outlast the sandbox that keeps its data there.
    QTemporaryDir dir_;
    SandboxProcess sandbox_;
};

// Runs on a QCoreApplication, so the tests need no display. The moc file is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSandboxRest)
#include "test_sandbox_rest.moc"
