/*
 * Brings the whole back office up in dependency order and takes it down again. start() loads
 * configuration and seed data, opens the log and storage, builds the simulator and order engine on
 * top, then opens three socket servers and one REST server, with or without TLS. The order matters
 * because each part is given references to earlier ones, and the context needs the socket servers'
 * real ports. The first step that fails ends start() with false, and what was built so far stays
 * owned by the object until it is destroyed.
 */
#include "sandbox/sandbox_app.h"

#include "sandbox/api_server.h"
#include "sandbox/chart_server.h"
#include "sandbox/feed_server.h"
#include "sandbox/market_simulator.h"
#include "sandbox/message_server.h"
#include "sandbox/order_engine.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/session_store.h"
#include "sandbox/storage.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>

#include <optional>

namespace sandbox {

namespace {

// out is written only when both files could be read and parsed; on failure error is set and out is
// left as it was.
bool loadTls(const QString& certPath, const QString& keyPath, QSslConfiguration& out,
             QString& error) {
    QFile certFile(certPath), keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the TLS certificate or key");
        return false;
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
    const QByteArray keyPem = keyFile.readAll();
    // The key type is not known beforehand, so the same bytes are tried as RSA and then as
    // elliptic curve; a null key means that parsing failed.
    QSslKey key(keyPem, QSsl::Rsa, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
    if (chain.isEmpty() || key.isNull()) {
        error = QStringLiteral("the TLS certificate or key is not valid PEM");
        return false;
    }
    out = QSslConfiguration::defaultConfiguration();
    out.setLocalCertificateChain(chain);
    out.setPrivateKey(key);
    // Clients are not asked for a certificate of their own.
    out.setPeerVerifyMode(QSslSocket::VerifyNone);
    return true;
}

} // namespace

SandboxApp::SandboxApp(SandboxOptions options, QObject* parent)
    : QObject(parent)
    , options_(std::move(options)) {}

SandboxApp::~SandboxApp() {
    // Servers first: they hold references into the engine, market and storage.
    api_.reset();
    chart_.reset();
    message_.reset();
    feed_.reset();
    // The engine goes before the market, as it was built on a reference to it. Sessions and
    // storage follow when the members are destroyed.
    engine_.reset();
    market_.reset();
}

bool SandboxApp::start(const QString& defaultSeedFile, QString& error) {
    // Without a configuration file, config_ keeps its default values.
    if (!options_.configFile.isEmpty() &&
        !loadDeploymentConfig(options_.configFile, config_, error))
        return false;
    if (!loadSeedData(options_.seedFile.isEmpty() ? defaultSeedFile : options_.seedFile, seed_,
                      error))
        return false;
    // The log is optional: if it is never opened, the servers still get log_ and its calls return
    // at once.
    if (!options_.logFile.isEmpty() && !log_.open(options_.logFile, error))
        return false;
    QString dataDir = options_.dataDir;
    // With no data directory given, the run works in a temporary one, which is removed along with
    // scratch_.
    if (dataDir.isEmpty()) {
        scratch_ = std::make_unique<QTemporaryDir>();
        dataDir = scratch_->path();
    }
    storage_ = std::make_unique<Storage>();
    if (!storage_->open(dataDir, error) || !storage_->seedIfEmpty(seed_, error))
        return false;
    sessions_ = std::make_unique<SessionStore>(*storage_);
    market_ = std::make_unique<MarketSimulator>(seed_, options_.randomSeed, options_.speed,
                                                options_.marketOpen);
    engine_ = std::make_unique<OrderEngine>(seed_, *storage_, *market_);

    // An empty tls stands for plain connections, and the same value later decides the URL schemes
    // and the type of the REST server.
    std::optional<QSslConfiguration> tls;
    if (!options_.tlsCert.isEmpty()) {
        QSslConfiguration conf;
        if (!loadTls(options_.tlsCert, options_.tlsKey, conf, error))
            return false;
        tls = conf;
    }
    feed_ = std::make_unique<FeedServer>(*market_, *sessions_, log_);
    message_ = std::make_unique<MessageServer>(*engine_, *market_, *sessions_, log_);
    chart_ = std::make_unique<ChartServer>(*market_, *sessions_, log_);
    // A given port is the first of three: 9001 puts feed on 9001, message on 9002 and chart on
    // 9003. Zero is not counted up, so each server is asked to listen on 0.
    int socketPort = options_.socketPort;
    for (SocketServer* s :
         {static_cast<SocketServer*>(feed_.get()), static_cast<SocketServer*>(message_.get()),
          static_cast<SocketServer*>(chart_.get())}) {
        if (!s->listen(options_.host, quint16(socketPort), tls, error))
            return false;
        if (socketPort != 0)
            ++socketPort;
    }

    const QString scheme = tls ? QStringLiteral("wss://") : QStringLiteral("ws://");
    // Built only after the socket servers listen, because it takes their actual ports.
    context_ = std::unique_ptr<SandboxContext>(
        new SandboxContext{config_, seed_, *storage_, *sessions_, *market_, *engine_,
                           scheme + options_.host, feed_->port(), message_->port(), chart_->port(),
                           bool(tls), QString(), QString(), QString()});
    api_ = std::make_unique<ApiServer>(config_, *sessions_, log_);
    api_->setSecure(bool(tls));
    registerAuthRoutes(*api_, *context_);
    registerReferenceRoutes(*api_, *context_);
    registerClientRoutes(*api_, *context_);
    registerLogRoutes(*api_, *context_);
    registerPortfolioRoutes(*api_, *context_);
    registerMarketRoutes(*api_, *context_);
    registerCashRoutes(*api_, *context_);
    // These two are filled in before registerWebRoutes() receives the context, and before the REST
    // server accepts anything.
    context_->offerUpdate = options_.offerUpdate.trimmed();
    context_->signedInElsewhere = options_.signedInElsewhere.trimmed().toUpper();
    registerWebRoutes(*api_, *context_);
    registerDepositRoutes(*api_, *context_);
    registerSymbolLogos(*api_, seed_);
    registerNewsPictures(*api_);

    // Both kinds of server get api_ as their parent, which frees them even if listening fails.
    QTcpServer* tcp = nullptr;
    if (tls) {
        auto* ssl = new QSslServer(api_.get());
        ssl->setSslConfiguration(*tls);
        tcp = ssl;
    } else {
        tcp = new QTcpServer(api_.get());
    }
    if (!tcp->listen(QHostAddress(options_.host), quint16(options_.port))) {
        error = QStringLiteral("the REST server cannot listen: ") + tcp->errorString();
        return false;
    }
    api_->bind(tcp);
    // Read back from the server, since a requested port of 0 lets the system choose one.
    // httpOrigin needs the real number, so it is set here, ahead of registerStoreLookup().
    httpPort_ = tcp->serverPort();
    context_->httpOrigin = (tls ? QStringLiteral("https://") : QStringLiteral("http://")) +
                           options_.host + QLatin1Char(':') + QString::number(httpPort_);
    registerStoreLookup(*api_, *context_);
    // Started last, so the simulator is not set running by a start that failed earlier.
    market_->start();
    return true;
}

// Call this only after start() has returned true; before that the server pointers may be null.
QByteArray SandboxApp::portsLine() const {
    return QJsonDocument(QJsonObject{{QStringLiteral("http"), httpPort_},
                                     {QStringLiteral("feed"), feed_->port()},
                                     {QStringLiteral("message"), message_->port()},
                                     {QStringLiteral("chart"), chart_->port()}})
        .toJson(QJsonDocument::Compact);
}

} // namespace sandbox
