/*
 * Runs the sandbox server as a child process, reads the loopback ports it prints, and offers
 * blocking helpers for HTTP calls, WebSocket frames and order texts. A test starts SandboxProcess,
 * signs in for a cookie, exchanges the cookie for a socket token, and sends that token through a
 * FrameClient. The HTTP helpers go through request(), which needs the manager that start()
 * creates. Waits are bounded by kWaitMs, and failures come back as false, an empty value or status
 * 0, so the calling test has to check them.
 */
#include "sandbox_harness.h"
#include "support/build_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QNetworkReply>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace sandboxtest {

namespace {

// Each call names its session explicitly; a shared jar would mix the sessions of several users.
class NoCookieJar : public QNetworkCookieJar {
public:
    // An empty list leaves the Cookie header set by request() as the one cookie source, so one
    // manager can serve several users in turn.
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

} // namespace

QString sandboxBinary() {
    return testing::binPath(QStringLiteral("velmora-sandbox"));
}

// The keyed hash gives the same user the same device id on each run. A SHA-256 digest is 32 bytes,
// so the result is the underscore and 44 base64 characters. The id depends on letter case, which
// is why signIn() upper-cases the user first.
QString deviceIdFor(const QString& userId) {
    const QByteArray mac = QMessageAuthenticationCode::hash(
        userId.toUtf8(), QByteArrayLiteral("velmora-sandbox-device-key"),
        QCryptographicHash::Sha256);
    return QLatin1Char('_') + QString::fromLatin1(mac.toBase64(QByteArray::Base64UrlEncoding));
}

SandboxProcess::SandboxProcess(QStringList extraArgs)
    : extraArgs_(std::move(extraArgs)) {}

// stop() runs while process_ still exists, so the child gets a polite end before the QProcess
// destructor would kill it.
SandboxProcess::~SandboxProcess() {
    stop();
}

// Can be called again after stop(), with the same folder to find the stored data again. The ports
// are read anew each time, so sockets and URLs made from the earlier ports have to be made again.
bool SandboxProcess::start(const QString& dataDir) {
    logFile_ = QDir(dataDir).filePath(QStringLiteral("requests.jsonl"));
    QStringList args{QStringLiteral("--port"), QStringLiteral("0"),
                     QStringLiteral("--data"), dataDir,
                     QStringLiteral("--log"),  logFile_};
    args << extraArgs_;
    // Standard output stays captured because the ports line is read from it; the child's error
    // output goes straight to that of the test.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // A test stopped by its time limit takes its sandbox with it, instead of leaving it running.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    process_.start(sandboxBinary(), args);
    if (!process_.waitForStarted(kWaitMs)) {
        error_ = QStringLiteral("cannot start ") + sandboxBinary();
        return false;
    }
    QByteArray line;
    // The line may arrive in pieces, so reading goes on until a newline is seen. The limit applies
    // to each wait, not to the whole loop.
    while (!line.contains('\n')) {
        if (!process_.waitForReadyRead(kWaitMs)) {
            error_ = QStringLiteral("no ports line: ") +
                     QString::fromUtf8(process_.readAllStandardError());
            return false;
        }
        line += process_.readAllStandardOutput();
    }
    // Text after the first newline is ignored. A port missing from the object reads as 0, so a
    // line without "chart" makes start() return false.
    const QJsonObject ports = QJsonDocument::fromJson(line.left(line.indexOf('\n'))).object();
    http_ = quint16(ports.value(QLatin1String("http")).toInt());
    feed_ = quint16(ports.value(QLatin1String("feed")).toInt());
    message_ = quint16(ports.value(QLatin1String("message")).toInt());
    chart_ = quint16(ports.value(QLatin1String("chart")).toInt());
    nam_ = std::make_unique<QNetworkAccessManager>();
    // The manager takes ownership of the jar.
    nam_->setCookieJar(new NoCookieJar);
    return http_ && feed_ && message_ && chart_;
}

void SandboxProcess::stop() {
    // Makes a second call harmless, as when the destructor follows an explicit stop().
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(kWaitMs)) {
        process_.kill();
        process_.waitForFinished(kWaitMs);
    }
}

// Sends one request and spins a local event loop until the reply finishes or kWaitMs passes. When
// no response headers arrive, status stays 0. The caller's other sockets keep receiving frames
// meanwhile, since they live on the same thread.
HttpResult SandboxProcess::request(const QByteArray& method, const QString& path,
                                   const QByteArray& body, const QByteArray& cookie,
                                   bool withChannelHeader) {
    const QString scheme = tls() ? QStringLiteral("https") : QStringLiteral("http");
    QNetworkRequest req(
        QUrl(scheme + QStringLiteral("://127.0.0.1:") + QString::number(http_) + path));
    if (tls()) {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificate(caCert_);
        req.setSslConfiguration(conf);
    }
    if (withChannelHeader)
        req.setRawHeader("x-client-channel", "2");
    if (!cookie.isEmpty())
        req.setRawHeader("Cookie", cookie);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = nam_->sendCustomRequest(req, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's receiver, so a shot still pending when the reply comes first is
    // dropped together with the loop.
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    HttpResult r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.raw = reply->readAll();
    // A body that is not a JSON object, such as an HTML page, leaves body empty; raw still holds
    // it.
    r.body = QJsonDocument::fromJson(r.raw).object();
    for (const auto& h : reply->rawHeaderPairs())
        if (h.first.compare("set-cookie", Qt::CaseInsensitive) == 0)
            r.setCookies << h.second;
    reply->deleteLater();
    return r;
}

QByteArray SandboxProcess::signIn(const QString& userId, const QString& password,
                                  HttpResult* result) {
    // Key order as the terminal writes it.
    const QByteArray body =
        QByteArrayLiteral("{\"userId\":\"") + userId.toUpper().toUtf8() +
        QByteArrayLiteral("\",\"password\":\"") + password.toUtf8() +
        QByteArrayLiteral("\",\"playerId\":\"DeviceTokenEmpty\",\"deviceUniqueId\":\"") +
        deviceIdFor(userId.toUpper()).toUtf8() + QByteArrayLiteral("\",\"appVersion\":\"1.0\"}");
    const HttpResult r = request("POST", QStringLiteral("/api/v1/public/auth"), body);
    if (result)
        *result = r;
    // A missing "success" reads as false, so an unreadable reply counts as a failed sign-in. The
    // full reply has already been handed out through result.
    if (!r.body.value(QLatin1String("success")).toBool() || r.setCookies.isEmpty())
        return {};
    // Keeps the name and value and drops the attributes: "sid=abc; Path=/; HttpOnly" becomes
    // "sid=abc".
    return r.setCookies.first().split(';').first();
}

QString SandboxProcess::socketToken(const QByteArray& cookie) {
    return request("GET", QStringLiteral("/api/v1/private/auth/socket-token"), {}, cookie)
        .body.value(QLatin1String("data"))
        .toString();
}

// The handler is connected before open(), so the first frame is kept too. Text that is not a JSON
// object is stored as an empty object, which keeps count() equal to the number of text frames
// received.
FrameClient::FrameClient(const QSslCertificate& ca) {
    if (!ca.isNull()) {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificate(ca);
        socket_.setSslConfiguration(conf);
    }
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
        frames_.append(QJsonDocument::fromJson(text.toUtf8()).object());
    });
}

bool FrameClient::open(const QString& url, const QByteArray& cookie) {
    QNetworkRequest req{QUrl(url)};
    if (!cookie.isEmpty())
        req.setRawHeader("Cookie", cookie);
    // The spy must exist before open(), or a quick connection could be missed.
    QSignalSpy connected(&socket_, &QWebSocket::connected);
    socket_.open(req);
    return connected.wait(kWaitMs);
}

void FrameClient::send(const QString& text) {
    socket_.sendTextMessage(text);
}

// Looks first at frames already received, beginning at from itself, then waits for new ones.
// Frames are never removed, so a caller that wants the next match passes the found index plus one:
// after a match at 4 it passes 5. A time-out gives an empty object and leaves index alone.
QJsonObject FrameClient::waitFor(const QString& kind,
                                 const std::function<bool(const QJsonObject&)>& pred, int from,
                                 int* index) {
    QElapsedTimer waited;
    waited.start();
    int scanned = from;
    while (waited.elapsed() < kWaitMs) {
        // scanned outlives each pass, so a frame is tested once and the predicate is not run on it
        // again.
        for (; scanned < frames_.size(); ++scanned) {
            const QJsonObject& f = frames_.at(scanned);
            if (f.value(QLatin1String("t")).toString() == kind && (!pred || pred(f))) {
                if (index)
                    *index = scanned;
                return f;
            }
        }
        // Runs the event loop, without which the socket could not deliver new frames.
        QTest::qWait(5);
    }
    return {};
}

// The state is checked first because a socket that has already closed will not emit the signal
// again for the new spy.
bool FrameClient::waitForDisconnect() {
    if (socket_.state() == QAbstractSocket::UnconnectedState)
        return true;
    QSignalSpy spy(&socket_, &QWebSocket::disconnected);
    return spy.wait(kWaitMs);
}

// Writes one pair with a space after the colon, as in "38": "500". Numbers go out as texts too.
static QString member(const QString& key, const QString& value) {
    return QLatin1Char('"') + key + QStringLiteral("\": \"") + value + QLatin1Char('"');
}

QString newOrderText(const QString& account, const QString& qty, const QString& type,
                     const QString& price, const QString& side, const QString& symbol,
                     const QString& tif, const QString& market, const QString& pin,
                     const QString& houseSide, const QString& hash, const QString& action,
                     const QString& stopLimit) {
    // The list fixes the order of the members; a QJsonObject would write its keys sorted.
    const QStringList members{member("448", account),
                              member("38", qty),
                              member("40", type),
                              member("44", price),
                              member("54", side),
                              member("55", symbol),
                              member("59", tif),
                              member("99", stopLimit),
                              member("1138", "0"),
                              member("1180", market),
                              member("pin", pin),
                              member("hOrderSide", houseSide),
                              member("utc", QString::number(QDateTime::currentSecsSinceEpoch())),
                              member("orderHash", hash)};
    return QStringLiteral("{\"a\":\"") + action + QStringLiteral("\", \"m\":\"c\", \"d\":{") +
           members.join(QStringLiteral(", ")) + QStringLiteral(" } }");
}

QString cancelText(const QString& account, const QString& exchId, const QString& houseId,
                   const QString& side, const QString& symbol, const QString& market,
                   const QString& pin, const QString& houseSide, const QString& hash) {
    const QStringList members{member("448", account), member("37", exchId),
                              member("41", houseId),  member("54", side),
                              member("55", symbol),   member("1180", market),
                              member("pin", pin),     member("hOrderSide", houseSide)};
    return QStringLiteral("{\"a\":\"order\", \"m\":\"d\", \"d\":{") +
           members.join(QStringLiteral(", ")) + QLatin1Char(',') +
           member("utc", QString::number(QDateTime::currentSecsSinceEpoch())) +
           QStringLiteral(", ") + member("orderHash", hash) + QStringLiteral(" } }");
}

// A random 64-bit number is hashed to 32 upper-case hex digits, so repeated orders with equal
// fields still differ in their hash.
QString freshHash() {
    const QByteArray seed = QByteArray::number(QRandomGenerator::global()->generate64());
    return QString::fromLatin1(
        QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex().toUpper());
}

// Splits "39=2|150=F" into 39 → 2 and 150 → F. Only the first equals sign divides, so a value may
// contain one. Parts without a tag are skipped, and a repeated tag keeps its last value.
QHash<QString, QString> pmFields(const QJsonObject& frame) {
    QHash<QString, QString> out;
    for (const QString& pair : frame.value(QLatin1String("d")).toString().split(QLatin1Char('|'))) {
        const int eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0)
            out.insert(pair.left(eq), pair.mid(eq + 1));
    }
    return out;
}

// Pairs header names with cells: header [A, B] and row [1, 2] become {A: 1, B: 2}. Cells beyond
// the header are dropped and missing ones leave their key out. A refused reply and an empty table
// both give an empty list, so check "success" separately.
QList<QJsonObject> rowsOf(const QJsonObject& reply) {
    QList<QJsonObject> rows;
    const QJsonArray header = reply.value(QLatin1String("header")).toArray();
    for (const QJsonValue& r : reply.value(QLatin1String("data")).toArray()) {
        QJsonObject row;
        const QJsonArray cells = r.toArray();
        for (int i = 0; i < header.size() && i < cells.size(); ++i)
            row.insert(header.at(i).toString(), cells.at(i));
        rows.append(row);
    }
    return rows;
}

// The path travels as an encoded query value, so slashes or dots in it do not alter the URL's own
// path.
HttpResult companyDataRequest(SandboxProcess& sandbox, const QByteArray& cookie,
                              const QString& path, const QString& symbol) {
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("path"), path);
    q.addQueryItem(QStringLiteral("symbol"), symbol);
    q.addQueryItem(QStringLiteral("interval"), QStringLiteral("1d"));
    return sandbox.request("GET",
                           QStringLiteral("/api/v1/private/third-party/capital-stake?") +
                               q.toString(QUrl::FullyEncoded),
                           {}, cookie);
}

} // namespace sandboxtest
