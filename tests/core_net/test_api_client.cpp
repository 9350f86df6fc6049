/*
 * Runs apiGet, apiPost, apiPut and apiDelete against loopback servers and compares both the result
 * map the caller gets and the requests the server recorded. clientFor() builds a client from
 * configFor(), callWith() picks the helper by method name, and QCoro::waitFor() spins the event
 * loop that client and server share. The time-out tests move an engine::FakeClock forward, so 30
 * seconds pass at once. Four table tests use no network and call the message and parse functions
 * directly.
 */
#include "app/core/net/api_request.h"
#include "app/core/net/http_failure.h"
#include "app/core/net/user_preference_response.h"
#include "engine/api/clock.h"
#include "engine/api/services.h"
#include "scripted_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>
#include <memory>
#include <qcoro/qcorotask.h>

using namespace app::core;

namespace {

// The calls below pass full paths: /pub/plain reaches the server as /pub/plain, so the client puts
// neither prefix in front by itself.
AppConfig configFor(const QString& origin) {
    AppConfig c;
    c.apiOrigin = origin;
    c.apiPublicPrefix = QStringLiteral("/pub");
    c.apiPrivatePrefix = QStringLiteral("/priv");
    c.fixedHeaderName = QStringLiteral("x-test-channel");
    c.deviceIdentityKey = QStringLiteral("k");
    c.internetProbeHost = QStringLiteral("127.0.0.1");
    c.internetProbePort = 9;
    return c;
}

// The clock goes in as a bare pointer, so the tests declare it before the client, which is then
// destroyed first. The log sink drops its entries.
std::unique_ptr<SharedHttpClient> clientFor(const QString& origin, engine::Clock* clock = nullptr,
                                            std::function<QString()> name = {}) {
    // Calling an empty std::function throws std::bad_function_call, so a missing name source is
    // replaced by a fixed name.
    if (!name)
        name = [] { return QStringLiteral("TEST-PC"); };
    return std::make_unique<SharedHttpClient>(configFor(origin), DevLog([](const DevLogEntry&) {}),
                                              name, clock);
}

// Text that does not hold a JSON object gives an empty QJsonObject and no error, so a typing
// mistake in a literal shows up only as a failed comparison.
QJsonObject parse(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

// apiPost takes the body before the headers, the other three take it last; hiding that here lets a
// test loop over kMethods. A name that is not GET, POST or PUT falls through to DELETE.
QCoro::Task<QJsonObject> callWith(const QString& method, SharedHttpClient& c, const QString& path,
                                  std::optional<QJsonObject> body = std::nullopt) {
    const HeaderMap h = c.fixedRequestHeaders();
    if (method == QLatin1String("GET"))
        return apiGet(c, h, path, body);
    if (method == QLatin1String("POST"))
        return apiPost(c, body, h, path);
    if (method == QLatin1String("PUT"))
        return apiPut(c, h, path, body);
    return apiDelete(c, h, path, body);
}

// replyMapping() compares the recorded methods with this list index by index, so its order is also
// the order of the calls.
const QStringList kMethods{QStringLiteral("GET"), QStringLiteral("POST"), QStringLiteral("PUT"),
                           QStringLiteral("DELETE")};

} // namespace

// A slot whose name ends in _data fills the table for the slot without that ending, which then
// runs once per row. QFETCH finds a column by name and type, so both must agree with addColumn.
class TestApiClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replyMapping_data();
    void replyMapping();
    void statusTexts_data();
    void statusTexts();
    void serverNumbersAsText_data();
    void serverNumbersAsText();
    void clientFailureTexts_data();
    void clientFailureTexts();
    void hostLookupAndRefusedConnection_data();
    void hostLookupAndRefusedConnection();
    void connectTimeout();
    void receiveTimeout();
    void fixedHeaderAndUserAgentOnTheWire();
    void bodiesAndQueryEncoding();
    void cookiesCopiedBetweenPaths();
    void forbiddenInPageSetAndDesktop();
    void tlsWithTrustedCa();
    void userPreferenceResponse_data();
    void userPreferenceResponse();
};

// Rows with unchanged set expect the server's object as it came, and replyMapping() does not look
// at their msg and errCode. The other rows expect a map made by the client, where errCode is the
// status for 504 and 599, but 0 for a 200 whose body is no JSON object.
void TestApiClient::replyMapping_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("unchanged");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<int>("errCode");

    const QByteArray own =
        R"({"success":false,"msg":"Session expired","execTime":1.5,"errCode":401})";
    QTest::newRow("401 json reaches the caller unchanged")
        << 401 << QByteArray("application/json") << own << true << QString() << 0;
    QTest::newRow("500 json unchanged")
        << 500 << QByteArray("application/json")
        << QByteArray(R"({"success":false,"msg":"boom","errCode":500,"data":[1]})") << true
        << QString() << 0;
    QTest::newRow("503 json unchanged")
        << 503 << QByteArray("application/json") << QByteArray(R"({"success":false,"msg":"later"})")
        << true << QString() << 0;
    QTest::newRow("200 object unchanged")
        << 200 << QByteArray("application/json")
        << QByteArray(R"({"success":true,"data":{"a":"b"}})") << true << QString() << 0;
    const QByteArray html = "<html><body><h1>504 Gateway Time-out</h1></body></html>";
    // From here on the body is not passed through: for 504 the client only takes a text from it,
    // in this row the HTML itself.
    QTest::newRow("504 html gives the html")
        << 504 << QByteArray("text/html") << html << false << QString::fromUtf8(html) << 504;
    QTest::newRow("504 empty") << 504 << QByteArray() << QByteArray() << false
                               << QStringLiteral("An unexpected server error occurred (504).")
                               << 504;
    // Both keys hold a text, and message wins over msg.
    QTest::newRow("504 json message first")
        << 504 << QByteArray("application/json") << QByteArray(R"({"msg":"m","message":"first"})")
        << false << QStringLiteral("first") << 504;
    // A null does not count as a text, so the search goes on from message to error.
    QTest::newRow("504 json null message skipped")
        << 504 << QByteArray("application/json") << QByteArray(R"({"message":null,"error":"e"})")
        << false << QStringLiteral("e") << 504;
    QTest::newRow("504 json without own text")
        << 504 << QByteArray("application/json") << QByteArray(R"({"other":1})") << false
        << QStringLiteral("An unexpected server error occurred (504).") << 504;
    // An object under errors is not skipped for want of a text; it is written out as compact JSON.
    QTest::newRow("599 errors object as text")
        << 599 << QByteArray("application/json") << QByteArray(R"({"errors":{"a":1}})") << false
        << QStringLiteral(R"({"a":1})") << 599;
    // Valid JSON is not enough with status 200. Callers get a map, so a list, an empty body and
    // plain text all end in the same failure.
    QTest::newRow("200 json list")
        << 200 << QByteArray("application/json") << QByteArray("[1,2,3]") << false
        << QStringLiteral("Server is not responding. Please try again later.") << 0;
    QTest::newRow("200 empty body")
        << 200 << QByteArray() << QByteArray() << false
        << QStringLiteral("Server is not responding. Please try again later.") << 0;
    QTest::newRow("200 plain text")
        << 200 << QByteArray("text/plain") << QByteArray("ok") << false
        << QStringLiteral("Server is not responding. Please try again later.") << 0;
}

void TestApiClient::replyMapping() {
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(bool, unchanged);
    QFETCH(QString, msg);
    QFETCH(int, errCode);

    // The lambda holds the row's variables by reference; they are declared before the server and
    // so outlive it.
    ScriptedHttpServer server([&](const RecordedRequest&) {
        return ScriptedHttpServer::response(status, body, contentType);
    });
    auto client = clientFor(server.origin());
    for (const QString& method : kMethods) {
        const QJsonObject r = QCoro::waitFor(
            callWith(method, *client, QStringLiteral("/pub/x"), QJsonObject{{"a", 1}}));
        if (unchanged) {
            QCOMPARE(r, parse(body));
        } else {
            // The whole map is compared, so a failure made by the client has exactly these four
            // keys, with execTime at 0.0.
            const QJsonObject expected{
                {"success", false}, {"msg", msg}, {"execTime", 0.0}, {"errCode", errCode}};
            QCOMPARE(r, expected);
            QCOMPARE(r.keys().size(), 4);
        }
    }
    // One request per method: a retry inside the client would push the count above 4.
    QCOMPARE(server.requests().size(), kMethods.size());
    for (int i = 0; i < kMethods.size(); ++i)
        QCOMPARE(QString::fromLatin1(server.requests()[i].method), kMethods[i]);
}

void TestApiClient::statusTexts_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    const QList<QPair<int, const char*>> rows{
        {400, "The request could not be processed."},
        {401, "Authentication failed. Please sign in again."},
        {403, "You do not have permission to perform this action."},
        {404, "The requested resource could not be found."},
        {405, "This action is not allowed."},
        {408, "The request timed out. Please try again."},
        {409, "A conflict occurred while processing the request."},
        {422, "The submitted data is invalid."},
        {429, "Too many requests were made. Please try again later."},
        {500, "An internal server error occurred."},
        {502, "The server is temporarily unavailable."},
        {503, "The service is currently unavailable. Please try again later."},
        {418, "An unexpected server error occurred (418)."},
        {-1, "An unexpected server error occurred."},
    };
    for (const auto& [status, text] : rows)
        QTest::newRow(QByteArray::number(status).constData()) << status << QString::fromUtf8(text);
}

void TestApiClient::statusTexts() {
    QFETCH(int, status);
    QFETCH(QString, text);
    // The row with -1 means that there is no status at all. The text then ends without a number,
    // whereas 418 gives "(418)".
    const std::optional<int> s = status < 0 ? std::nullopt : std::optional<int>(status);
    // A missing body and an empty one must both fall back to the text for the status.
    QCOMPARE(statusErrorMessage(s, std::nullopt), text);
    QCOMPARE(statusErrorMessage(s, QByteArray()), text);
    // The server's own words win whatever the status.
    QCOMPARE(statusErrorMessage(s, QByteArray(R"({"msg":"own"})")), QStringLiteral("own"));
}

void TestApiClient::serverNumbersAsText_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << QByteArray(R"({"msg":12})") << "12";
    QTest::newRow("fraction") << QByteArray(R"({"msg":12.5})") << "12.5";
    // There is no object and no key to search here: the bare number is itself the message.
    QTest::newRow("scalar body") << QByteArray("-7") << "-7";
    // This is -2^63, the smallest signed 64-bit value, so it still prints digit by digit. The next
    // row, 2^63, is one above the largest and prints as a double: 16 significant digits, then
    // zeros.
    QTest::newRow("lowest 64-bit")
        << QByteArray(R"({"msg":-9223372036854775808})") << "-9223372036854775808";
    // Past the 64-bit range a whole number is no integer to cast to.
    QTest::newRow("2^63") << QByteArray(R"({"msg":9223372036854775808})") << "9223372036854776000";
    // A double this large keeps its exponent form, so the message does not turn into 301 digits.
    QTest::newRow("huge") << QByteArray(R"({"msg":1e300})") << "1e+300";
    QTest::newRow("huge negative") << QByteArray(R"({"error":-1e300})") << "-1e+300";
}

void TestApiClient::serverNumbersAsText() {
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QCOMPARE(statusErrorMessage(400, body), text);
}

// The failure kind is stored as a plain int, and clientFailureTexts() casts it back to
// HttpFailureKind.
void TestApiClient::clientFailureTexts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("socket");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    using K = HttpFailureKind;
    QTest::newRow("connect timeout") << int(K::connectionTimeout) << false << QString()
                                     << "The connection to the server timed out. Please try again.";
    QTest::newRow("send timeout") << int(K::sendTimeout) << false << QString()
                                  << "The request could not be sent in time. Please try again.";
    QTest::newRow("receive timeout") << int(K::receiveTimeout) << false << QString()
                                     << "The server took too long to respond. Please try again.";
    QTest::newRow("certificate") << int(K::badCertificate) << false << QString()
                                 << "The server certificate is invalid.";
    QTest::newRow("cancelled") << int(K::cancelled) << false << QString()
                               << "The request was cancelled.";
    // The socket flag beats the message: "refused" is not shown to the user.
    QTest::newRow("connection socket")
        << int(K::connectionError) << true << QStringLiteral("refused")
        << "Unable to connect to the server. Please check your internet connection.";
    // The socket flag is off here; the words "Failed host lookup" inside the message are enough to
    // choose the same text as in the row above.
    QTest::newRow("connection host lookup text")
        << int(K::connectionError) << false << QStringLiteral("x Failed host lookup y")
        << "Unable to connect to the server. Please check your internet connection.";
    QTest::newRow("connection own message")
        << int(K::connectionError) << false << QStringLiteral("own words") << "own words";
    QTest::newRow("connection no message")
        << int(K::connectionError) << false << QString() << "A connection error occurred.";
    // The flag counts for this kind too, but it leads to a different sentence than under
    // connectionError.
    QTest::newRow("unknown socket")
        << int(K::unknown) << true << QString()
        << "Unable to reach the server. Please check your internet connection and try again.";
    QTest::newRow("unknown own message")
        << int(K::unknown) << false << QStringLiteral("odd") << "odd";
    QTest::newRow("unknown no message")
        << int(K::unknown) << false << QString() << "An unexpected error occurred.";
}

void TestApiClient::clientFailureTexts() {
    QFETCH(int, kind);
    QFETCH(bool, socket);
    QFETCH(QString, message);
    QFETCH(QString, text);
    HttpClientFailure f;
    f.kind = HttpFailureKind(kind);
    f.platformSocketError = socket;
    f.message = message;
    QCOMPARE(httpClientErrorMessage(f).message, text);
    // These failures come without an HTTP status, so errCode stays 0 for every kind in the table.
    QCOMPARE(failureResultMap(f).value("errCode").toInt(), 0);
}

void TestApiClient::hostLookupAndRefusedConnection_data() {
    QTest::addColumn<QString>("origin");
    // The .invalid top-level domain is reserved so that names under it do not resolve.
    QTest::newRow("host lookup") << QStringLiteral("http://nonexistent.invalid");
    // A port that was just listening and is closed now refuses at once.
    quint16 port = 0;
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        // The port has to be read while s still listens; leaving the block destroys s and closes
        // the port.
        port = s.serverPort();
    }
    QTest::newRow("refused") << QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void TestApiClient::hostLookupAndRefusedConnection() {
    QFETCH(QString, origin);
    auto client = clientFor(origin);
    for (const QString& method : kMethods) {
        const QJsonObject r = QCoro::waitFor(callWith(method, *client, QStringLiteral("/pub/x")));
        // Both rows end in the same map, so a caller cannot tell a failed lookup from a refused
        // connection.
        QCOMPARE(r,
                 failureResultMap(QStringLiteral(
                     "Unable to connect to the server. Please check your internet connection.")));
    }
}

void TestApiClient::connectTimeout() {
    // A TLS peer that never answers the handshake: the request is never written.
    ScriptedHttpServer server;
    server.setSilent(true);
    engine::FakeClock clock;
    auto client = clientFor(server.origin("https"), &clock);
    auto task = apiGet(*client, client->fixedRequestHeaders(), QStringLiteral("/pub/x"));
    // The call has already started, but the server accepts from the event loop, which first spins
    // inside wait(). A spy made after the call therefore misses nothing.
    QSignalSpy accepted(&server, &ScriptedHttpServer::accepted);
    QVERIFY(accepted.wait());
    // The limit is 30000 ms: at 29999 the call must still be pending, and 1 ms more must end it.
    // processEvents() gives a time-out that fired too early the chance to finish the task before
    // isReady() is asked.
    clock.advance(29999);
    QCoreApplication::processEvents();
    QVERIFY(!task.isReady());
    clock.advance(1);
    const QJsonObject r = QCoro::waitFor(task);
    QCOMPARE(r, failureResultMap(
                    QStringLiteral("The connection to the server timed out. Please try again.")));
}

void TestApiClient::receiveTimeout() {
    ScriptedHttpServer server([](const RecordedRequest&) { return std::optional<QByteArray>(); });
    engine::FakeClock clock;
    auto client = clientFor(server.origin(), &clock);
    QSignalSpy written(client.get(), &SharedHttpClient::requestWritten);
    auto task = apiPost(*client, QJsonObject{{"a", 1}}, client->fixedRequestHeaders(),
                        QStringLiteral("/pub/x"));
    // The clock may move only once the request is written. Before that the client is still in its
    // connect phase, whose time-out gives a different text.
    QVERIFY(written.wait());
    clock.advance(29999);
    QCoreApplication::processEvents();
    QVERIFY(!task.isReady());
    clock.advance(1);
    const QJsonObject r = QCoro::waitFor(task);
    QCOMPARE(r, failureResultMap(
                    QStringLiteral("The server took too long to respond. Please try again.")));

    // With real time and a short receive time-out the same happens without a fake clock.
    auto quick = std::make_unique<SharedHttpClient>(
        configFor(server.origin()), DevLog([](const DevLogEntry&) {}), [] { return QString(); },
        nullptr, HttpTimeouts{200, 200});
    // The server's handler still returns nothing, so this call ends through the 200 ms limit in
    // real time.
    const QJsonObject q =
        QCoro::waitFor(apiGet(*quick, quick->fixedRequestHeaders(), QStringLiteral("/pub/y")));
    QCOMPARE(q.value("msg").toString(),
             QStringLiteral("The server took too long to respond. Please try again."));
}

void TestApiClient::fixedHeaderAndUserAgentOnTheWire() {
    ScriptedHttpServer server;
    QString name = QStringLiteral("DESK-01\r\nx-injected: 1");
    // The lambda reads name by reference, so assigning to it later changes what the client is told
    // the next time it asks.
    auto client = clientFor(server.origin(), nullptr, [&name] { return name; });

    // Only GET sets "user-agent"; a POST before any GET goes without the computer name.
    QCoro::waitFor(
        apiPost(*client, QJsonObject{}, client->fixedRequestHeaders(), QStringLiteral("/pub/a")));
    QCoro::waitFor(apiGet(*client, client->fixedRequestHeaders(), QStringLiteral("/pub/b")));
    // The name changes after the first GET, yet the PUT and the DELETE below still send the old
    // one: they reuse what the last GET stored. The GET to /pub/e is the first to pick up DESK-02.
    name = QStringLiteral("DESK-02");
    QCoro::waitFor(
        apiPut(*client, client->fixedRequestHeaders(), QStringLiteral("/pub/c"), QJsonObject{}));
    QCoro::waitFor(
        apiDelete(*client, client->fixedRequestHeaders(), QStringLiteral("/pub/d"), QJsonObject{}));
    QCoro::waitFor(apiGet(*client, client->fixedRequestHeaders(), QStringLiteral("/pub/e")));

    // Each call was waited for before the next, so the indexes follow the calls: 0 POST, 1 GET, 2
    // PUT, 3 DELETE, 4 GET.
    const auto& reqs = server.requests();
    QCOMPARE(reqs.size(), 5);
    for (const RecordedRequest& r : reqs) {
        QCOMPARE(r.headers.value("x-test-channel"), QByteArray("2"));
        QVERIFY(!r.headers.contains("x-injected"));
    }
    QVERIFY(!reqs[0].headers.value("user-agent").startsWith("DESK"));
    // Line breaks of the name are dropped, so the name cannot add a header of its own.
    QCOMPARE(reqs[1].headers.value("user-agent"), QByteArray("DESK-01x-injected: 1"));
    QCOMPARE(reqs[2].headers.value("user-agent"), QByteArray("DESK-01x-injected: 1"));
    QCOMPARE(reqs[3].headers.value("user-agent"), QByteArray("DESK-01x-injected: 1"));
    QCOMPARE(reqs[4].headers.value("user-agent"), QByteArray("DESK-02"));

    // From the device information: read once and kept.
    struct Source final : engine::DeviceInfoSource {
        // Mutable because deviceInfo() is const and still has to count its calls.
        mutable int reads = 0;
        engine::DeviceInfo deviceInfo() const override {
            ++reads;
            return {QStringLiteral("WIN-BOX"), {}, {}, {}};
        }
    };
    auto source = std::make_shared<Source>();
    auto fromDevice = clientFor(server.origin(), nullptr, computerNameFrom(source));
    QCoro::waitFor(apiGet(*fromDevice, fromDevice->fixedRequestHeaders(), QStringLiteral("/f")));
    QCoro::waitFor(apiGet(*fromDevice, fromDevice->fixedRequestHeaders(), QStringLiteral("/g")));
    QCOMPARE(server.requests().last().headers.value("user-agent"), QByteArray("WIN-BOX"));
    // A GET asks for the name each time, as DESK-02 showed above, so it is computerNameFrom() that
    // keeps the first answer.
    QCOMPARE(source->reads, 1);
}

void TestApiClient::bodiesAndQueryEncoding() {
    ScriptedHttpServer server;
    auto client = clientFor(server.origin());
    const QJsonObject query{{"q", "a+b c&d=e"}, {"n", 5}, {"flag", true}, {"ü", "ß"}};
    // The path already carries a query, so the added parameters must follow after &, not after a
    // second question mark.
    QCoro::waitFor(apiGet(*client, client->fixedRequestHeaders(),
                          QStringLiteral("/pub/exchange/feed-by-watch-type?feedType=C"), query));
    QCoro::waitFor(apiGet(*client, client->fixedRequestHeaders(), QStringLiteral("/pub/plain")));
    const QJsonObject body{{"userId", "U1"}, {"list", QJsonArray{1, 2}}};
    QCoro::waitFor(apiPost(*client, body, client->fixedRequestHeaders(), QStringLiteral("/pub/p")));
    QCoro::waitFor(
        apiDelete(*client, client->fixedRequestHeaders(), QStringLiteral("/priv/d"), body));

    const auto& reqs = server.requests();
    QCOMPARE(reqs.size(), 4);
    const QByteArray target = reqs[0].target;
    QVERIFY2(target.startsWith("/pub/exchange/feed-by-watch-type?feedType=C&"), target);
    // Inside the value, + becomes %2B, the blank %20, & %26 and = %3D. A bare & would cut the
    // value off after "c", and servers commonly read a bare + as a blank. Checking with contains()
    // leaves the order of the parameters open.
    QVERIFY2(target.contains("q=a%2Bb%20c%26d%3De"), target);
    QVERIFY2(target.contains("n=5"), target);
    QVERIFY2(target.contains("flag=true"), target);
    // Key and value both go out as percent-encoded UTF-8: ü is C3 BC and ß is C3 9F.
    QVERIFY2(target.contains("%C3%BC=%C3%9F"), target);
    QVERIFY2(!target.contains('+'), target);
    QCOMPARE(reqs[1].target, QByteArray("/pub/plain"));
    QCOMPARE(reqs[2].method, QByteArray("POST"));
    // Compared as parsed objects, because key order and spacing of the sent text do not matter
    // here.
    QCOMPARE(parse(reqs[2].body), body);
    QVERIFY(reqs[2].headers.value("content-type").startsWith("application/json"));
    QCOMPARE(reqs[3].method, QByteArray("DELETE"));
    QCOMPARE(parse(reqs[3].body), body);

    // A body whose key order the server fixes goes out byte for byte.
    const QByteArray text = R"({"userId":"U1","password":"x","playerId":"xyz"})";
    // QJsonObject sorts its keys, so the same data sent through apiPost would start with password
    // and end with userId. apiPostText takes the finished bytes and keeps their order.
    QCoro::waitFor(
        apiPostText(*client, text, client->fixedRequestHeaders(), QStringLiteral("/pub/auth")));
    QCOMPARE(server.requests().size(), 5);
    QCOMPARE(server.requests()[4].body, text);
    QVERIFY(server.requests()[4].headers.value("content-type").startsWith("application/json"));
}

void TestApiClient::cookiesCopiedBetweenPaths() {
    ScriptedHttpServer server([](const RecordedRequest& r) {
        // The cookie names no Path, so it belongs to the folder of the request that set it, /pub,
        // and does not go out under /priv until it is copied there.
        if (r.target == "/pub/auth")
            return std::optional<QByteArray>(
                ScriptedHttpServer::response(200, R"({"success":true})", "application/json",
                                             "Set-Cookie: SESSION=abc123; HttpOnly\r\n"));
        return std::optional<QByteArray>(ScriptedHttpServer::response(200, "{}"));
    });
    auto client = clientFor(server.origin());
    const HeaderMap h = client->fixedRequestHeaders();

    // Nothing stored for the source path: nothing is saved, and the call completes.
    client->copyCookiesToPath(QStringLiteral("/pub/auth"), QStringLiteral("/priv/client/list"));
    QCOMPARE(client->cookieStore()->storedCookies().size(), 0);

    // The four calls from here are requests 0 to 3 below. The list path is fetched before and
    // after the copy, and /priv/other then shows that the copy holds for the list path and not for
    // all of /priv.
    QCoro::waitFor(apiPost(*client, QJsonObject{}, h, QStringLiteral("/pub/auth")));
    QCoro::waitFor(apiGet(*client, h, QStringLiteral("/priv/client/list")));
    client->copyCookiesToPath(QStringLiteral("/pub/auth"), QStringLiteral("/priv/client/list"));
    QCoro::waitFor(apiGet(*client, h, QStringLiteral("/priv/client/list")));
    QCoro::waitFor(apiGet(*client, h, QStringLiteral("/priv/other")));

    const auto& reqs = server.requests();
    QCOMPARE(reqs.size(), 4);
    QVERIFY(!reqs[1].headers.contains("cookie"));
    QCOMPARE(reqs[2].headers.value("cookie"), QByteArray("SESSION=abc123"));
    QVERIFY(!reqs[3].headers.contains("cookie"));
}

void TestApiClient::forbiddenInPageSetAndDesktop() {
    // The refusal sits in the body alone: the HTTP status is 200, and errCode says 403.
    const QByteArray forbidden =
        R"({"success":false,"msg":"Forbidden","execTime":0.2,"errCode":403})";
    ScriptedHttpServer server(
        [&](const RecordedRequest&) { return ScriptedHttpServer::response(200, forbidden); });
    auto client = clientFor(server.origin());
    const HeaderMap h = client->fixedRequestHeaders();

    // Desktop: no handler, the reply comes back as the server sent it.
    QCOMPARE(QCoro::waitFor(apiGet(*client, h, QStringLiteral("/priv/x"))), parse(forbidden));

    // Page set: the re-login starts and the caller gets the blank failure at once.
    int started = 0;
    // Returning true tells the client that the handler has taken over, so the server's "Forbidden"
    // text is withheld and msg comes back empty.
    client->setForbiddenHandler([&started] {
        ++started;
        return true;
    });
    QCOMPARE(QCoro::waitFor(apiGet(*client, h, QStringLiteral("/priv/x"))),
             failureResultMap(QString(), 0));
    QCOMPARE(started, 1);
    // Only GET looks at errCode.
    QCOMPARE(QCoro::waitFor(apiPost(*client, QJsonObject{}, h, QStringLiteral("/priv/x"))),
             parse(forbidden));
    QCOMPARE(started, 1);
    // A handler that finds no page-set home leaves the reply unchanged.
    client->setForbiddenHandler([] { return false; });
    QCOMPARE(QCoro::waitFor(apiGet(*client, h, QStringLiteral("/priv/x"))), parse(forbidden));
    // An error outside the HTTP client while the reply is handled still gives a result map.
    client->setForbiddenHandler([]() -> bool { throw std::runtime_error("no home"); });
    // The exception has to be turned into a map inside the call; one that left the task would be
    // lost in QCoro::waitFor().
    QCOMPARE(QCoro::waitFor(apiGet(*client, h, QStringLiteral("/priv/x"))),
             failureResultMap(QStringLiteral(
                 "Connection aborted or host machine refused connection. Please retry.")));
}

void TestApiClient::tlsWithTrustedCa() {
    // A loopback TLS server whose self-signed certificate is trusted only through the setting.
    const QString certFile = QFINDTESTDATA("test_server_cert.pem");
    const QString keyFile = QFINDTESTDATA("test_server_key.pem");
    QFile keyIn(keyFile);
    QVERIFY(keyIn.open(QIODevice::ReadOnly));
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    // fromPath() returns a list, and value(0) gives a null certificate when that list is empty.
    conf.setLocalCertificate(QSslCertificate::fromPath(certFile).value(0));
    conf.setPrivateKey(QSslKey(keyIn.readAll(), QSsl::Rsa));
    // This governs the server's side only: it asks the client for no certificate. The client's
    // check of the server is not affected.
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslServer server;
    server.setSslConfiguration(conf);
    // QSslServer queues a socket after its TLS handshake, so the sockets taken out here are
    // already encrypted.
    connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&server] {
        while (auto* s = qobject_cast<QSslSocket*>(server.nextPendingConnection())) {
            connect(s, &QSslSocket::readyRead, s, [s] {
                // peek() leaves the bytes in the socket, so a request that arrives in pieces is
                // looked at again from its start on the next readyRead.
                if (!s->peek(65536).contains("\r\n\r\n"))
                    return;
                s->readAll();
                s->write(ScriptedHttpServer::response(200, R"({"success":true})"));
                s->disconnectFromHost();
            });
        }
    });
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString origin = QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort());

    // The same server without the setting must be refused; this shows that the success further
    // down comes from trustedCaFile.
    auto untrusted = clientFor(origin);
    QCOMPARE(QCoro::waitFor(
                 apiGet(*untrusted, untrusted->fixedRequestHeaders(), QStringLiteral("/pub/x"))),
             failureResultMap(QStringLiteral("The server certificate is invalid.")));

    AppConfig c = configFor(origin);
    // A self-signed certificate is its own issuer, so the server's certificate file can serve as
    // the CA file as well.
    c.trustedCaFile = certFile;
    SharedHttpClient trusted(c, DevLog([](const DevLogEntry&) {}), [] { return QString(); });
    QCOMPARE(
        QCoro::waitFor(apiGet(trusted, trusted.fixedRequestHeaders(), QStringLiteral("/pub/x"))),
        QJsonObject({{"success", true}}));
}

void TestApiClient::userPreferenceResponse_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("msg");
    QTest::newRow("full")
        << QByteArray(R"({"success":true,"data":"d","msg":"m","execTime":0.1,"errCode":0})") << true
        << "d"
        << "m";
    // Absent data and msg are allowed and become empty texts, while an absent success is an error,
    // as the next row shows.
    QTest::newRow("absent texts") << QByteArray(R"({"success":false})") << true << ""
                                  << "";
    QTest::newRow("success missing") << QByteArray(R"({"msg":"m"})") << false << ""
                                     << "";
    QTest::newRow("data not text") << QByteArray(R"({"success":true,"data":1})") << false << ""
                                   << "";
    // JSON has a single number type, so 1.5 gets past a check for "is a number" and must be
    // refused for not being whole.
    QTest::newRow("errCode fraction")
        << QByteArray(R"({"success":true,"errCode":1.5})") << false << ""
        << "";
    QTest::newRow("execTime text")
        << QByteArray(R"({"success":true,"execTime":"1"})") << false << ""
        << "";
}

void TestApiClient::userPreferenceResponse() {
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QString, data);
    QFETCH(QString, msg);
    // Rows that must throw end here, so their data and msg columns are not compared. The parser is
    // a plain function, not a coroutine, and its exception reaches the macro directly.
    if (!ok) {
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseUserPreferenceResponse(parse(json)));
        return;
    }
    const UserPreferenceResponse r = parseUserPreferenceResponse(parse(json));
    QCOMPARE(r.data, data);
    QCOMPARE(r.msg, msg);
    // The expected value is read from the row's own JSON, so the table needs no column for it.
    QCOMPARE(r.success, parse(json).value("success").toBool());
}

// Creates a QCoreApplication, whose event loop the sockets and signals need, and requires no
// display.
QTEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"
