/*
 * Checks the data that passes between the server, the stored session and the sign-in request. A
 * sign-in reply is parsed into a UserEntity, the entity is written as JSON text in a fixed key
 * order, and reading that text back must give an equal entity. Replies are read with some
 * tolerance for null or absent tables, the stored form strictly; what cannot be read throws
 * SessionError. The table conversion, the login body and the device id are checked on their own,
 * with small inputs.
 */
#include "app/session/device_id.h"
#include "app/session/login_request.h"
#include "app/session/session_error.h"
#include "app/session/tabular_rows.h"
#include "app/session/user_entity.h"

#include "session/session_fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace app::session;

namespace {

// Text that does not parse gives an empty object here, without an error, so a slip in a literal
// shows up as a reply with no fields.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(text).object();
}

} // namespace

class TestSessionRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullReplyParses() {
        const UserEntity e = parseLoginResponse(fullSignInReply());
        QVERIFY(e.success);
        QCOMPARE(e.username, QStringLiteral("AHMED"));
        QCOMPARE(e.userType, 2);
        QCOMPARE(e.promptId, 7);
        QCOMPARE(e.pingSec, 30);
        QVERIFY(!e.deviceBinded);
        QVERIFY(e.maxConLogin);
        QCOMPARE(e.csVersion, QStringLiteral("LA"));
        QCOMPARE(e.listenerPorts.size(), 3);
        QCOMPARE(e.listenerPorts[0], (ListenerPort{9001, "pm"}));
        QCOMPARE(e.listenerPorts[2], (ListenerPort{9003, "ch"}));
        QCOMPARE(e.bindList.size(), 2);
        QCOMPARE(e.bindList[1], (BoundDevice{"M", "_dev2", "Phone", "02-Jan-26"}));
        // Columns are found by name, not position.
        QCOMPARE(e.conLogin.size(), 1);
        QCOMPARE(e.conLogin[0], (BoundDevice{"M", "_dev2", "Phone", "03-Jan-26"}));
        QCOMPARE(e.execTime, 0.25);
        QCOMPARE(e.msg, QStringLiteral("ok"));
    }

    void storedFormRoundTripsInOrder() {
        const UserEntity e = parseLoginResponse(fullSignInReply());
        const QByteArray text = userEntityToJsonText(e);
        // The order is part of the check: a QJsonObject keeps its keys sorted by name, which would
        // not put "success" first.
        QVERIFY(text.startsWith(R"({"success":true,"username":"AHMED","userType":2,)"));
        QVERIFY(text.contains(
            R"("listenerPorts":[{"listenerPortsKey":9001,"listenerPortsValue":"pm"})"));
        QVERIFY(text.contains(
            R"("bindList":[{"type":"D","uniqueId":"_dev1","info":"Laptop","dateTime":"01-Jan-26"})"));
        QVERIFY(text.endsWith(R"("execTime":0.25,"msg":"ok","errCode":0})"));
        QCOMPARE(parseUserEntityText(QString::fromUtf8(text)), e);
    }

    void defaultsAndEdges() {
        // Null tables, a text in place of a table and a null name are all accepted and read as
        // empty. The header lacks most device columns, which does no harm while there are no rows;
        // with a row, the same header is refused in badRepliesFail.
        const UserEntity e = parseLoginResponse(json(
            R"({"success": true, "execTime": 1, "bindList": {"header": ["DEVICE_TYPE"], "data": null},
                     "listenerPorts": null, "conLogin": "none", "username": null})"));
        // The parser fills in "LX" when the reply names no version; an entity that was merely
        // constructed has none.
        QCOMPARE(e.csVersion, QStringLiteral("LX"));
        QVERIFY(e.bindList.isEmpty());
        QVERIFY(e.conLogin.isEmpty());
        QVERIFY(e.listenerPorts.isEmpty());
        QCOMPARE(e.username, QString());
        QCOMPARE(UserEntity().csVersion, QString());
        // A reply without "msg" stores an empty text and reads back unchanged.
        const QByteArray text = userEntityToJsonText(e);
        QVERIFY(text.contains(R"("msg":"")"));
        // The whole number 1 is written as 1.0, so the field keeps its fractional form in the
        // stored text.
        QVERIFY(text.contains(R"("execTime":1.0)"));
        QCOMPARE(parseUserEntityText(QString::fromUtf8(text)), e);
    }

    // Apart from the rows about "success" and "execTime" themselves, each reply carries both
    // fields correctly, so the refusal comes from the one field that the row spoils.
    void badRepliesFail_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no success") << QByteArray(R"({"execTime": 0})");
        QTest::newRow("success text") << QByteArray(R"({"success": "true", "execTime": 0})");
        QTest::newRow("no execTime") << QByteArray(R"({"success": true})");
        QTest::newRow("userType text")
            << QByteArray(R"({"success": true, "execTime": 0, "userType": "2"})");
        QTest::newRow("userType fraction")
            << QByteArray(R"({"success": true, "execTime": 0, "userType": 2.5})");
        QTest::newRow("port shape")
            << QByteArray(R"({"success": true, "execTime": 0, "listenerPorts": [[1]]})");
        QTest::newRow("device cell missing") << QByteArray(
            R"({"success": true, "execTime": 0, "bindList": {"header": ["DEVICE_TYPE"], "data": [["D"]]}})");
        QTest::newRow("row shorter than header") << QByteArray(
            R"({"success": true, "execTime": 0, "conLogin": {"header": ["A", "B"], "data": [["x"]]}})");
    }
    void badRepliesFail() {
        QFETCH(QByteArray, reply);
        QVERIFY_THROWS_EXCEPTION(SessionError,
                                 parseLoginResponse(QJsonDocument::fromJson(reply).object()));
    }

    // The same missing "msg" that a server reply may have is refused here, because the writer
    // always puts the field in, if only as an empty text.
    void storedFormIsStrict() {
        QJsonObject stored = userEntityToJson(parseLoginResponse(fullSignInReply()));
        stored.remove(QStringLiteral("msg"));
        QVERIFY_THROWS_EXCEPTION(SessionError, parseUserEntity(stored));
        QVERIFY_THROWS_EXCEPTION(SessionError, parseUserEntityText(QStringLiteral("[1,2]")));
    }

    void rowsToNewDataRules() {
        // With two columns of the same name the later cell wins: "a" and "b" under X, X leave
        // {"X": "b"}.
        const auto dup = rowsToNewData(QJsonArray{QJsonArray{"a", "b"}}, QJsonArray{"X", "X"});
        QCOMPARE(dup.value("newData").toArray(), (QJsonArray{QJsonObject{{"X", "b"}}}));
        // A cell beyond the last header is dropped, so "a", "b" under X leave {"X": "a"}. The
        // opposite case, a row shorter than its header, throws.
        const auto extra = rowsToNewData(QJsonArray{QJsonArray{"a", "b"}}, QJsonArray{"X"});
        QCOMPARE(extra.value("newData").toArray(), (QJsonArray{QJsonObject{{"X", "a"}}}));
        QCOMPARE(rowsToNewData({}, QJsonArray{"X"}).value("newData").toArray(), QJsonArray());
        QVERIFY_THROWS_EXCEPTION(SessionError,
                                 rowsToNewData(QJsonArray{QJsonArray{1}}, QJsonArray{1}));
    }

    void loginBodyKeepsKeyOrder() {
        // The quote in the password must come out escaped, or the hand-ordered text would not be
        // valid JSON. The path, the first value, is not part of the body.
        LoginRequest r{"/p/auth", "AHMED", "pa\"ss", "DeviceTokenEmpty", "_id"};
        QCOMPARE(
            r.bodyText(),
            QByteArray(
                "{\"userId\":\"AHMED\",\"password\":\"pa\\\"ss\",\"playerId\":\"DeviceTokenEmpty\","
                R"("deviceUniqueId":"_id","appVersion":"1.0"})"));
        // Parsed again, the ordered text has to hold the same fields as body(), so the two forms
        // cannot drift apart.
        QCOMPARE(QJsonDocument::fromJson(r.bodyText()).object(), r.body());
    }

    void deviceIdIsStableUrlSafe() {
        HmacDeviceIdSource a("key-1"), b("key-1"), other("key-2");
        const QString id = a.deviceUniqueIdFor("AHMED");
        // 45 characters fit a leading "_" and 44 of Base64: a SHA-256 result has 32 bytes, which
        // encode to 44 characters with the padding.
        QCOMPARE(id.size(), 45);
        QVERIFY(id.startsWith('_'));
        QVERIFY(!id.contains('+') && !id.contains('/'));
        // The id depends on the key and the user, not on the object, so two sources with the same
        // key agree and a different key gives a different id.
        QCOMPARE(b.deviceUniqueIdFor("AHMED"), id);
        QVERIFY(other.deviceUniqueIdFor("AHMED") != id);
        QCOMPARE(HmacDeviceIdSource::fromSettings(QJsonObject{{"deviceIdentityKey", "key-1"}})
                     .deviceUniqueIdFor("AHMED"),
                 id);
        // RFC 4231 test case 2, re-encoded URL-safe.
        QCOMPARE(app::core::hmacSha256Encoded("what do ya want for nothing?", "Jefe"),
                 QStringLiteral("W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM="));
    }
};

QTEST_GUILESS_MAIN(TestSessionRecord)
#include "test_session_record.moc"
