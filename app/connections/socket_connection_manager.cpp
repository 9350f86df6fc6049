#include "app/connections/socket_connection_manager.h"

#include "app/connections/feed_decoder.h"
#include "app/connections/socket_messages.h"
#include "app/connections/socket_url.h"

#include <QPointer>
#include <memory>

namespace app::connections {

namespace {
bool isOne(const QJsonValue& v) {
    return (v.isString() && v.toString() == u"1") || (v.isDouble() && v.toDouble() == 1.0);
}
} // namespace

SocketManagerBase::SocketManagerBase(Flavour flavour, const SocketManagerSettings& settings,
                                     engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_flavour(flavour)
    , m_settings(settings)
    , m_clock(clock)
    , m_log(clock)
    , m_socketOrigin(httpToSocketUrl(settings.apiOrigin)) {
    const bool secure = QUrl(settings.apiOrigin).scheme().toLower() == u"https" ||
                        settings.apiOrigin.startsWith(QStringLiteral("https"));
    for (int i = 0; i < kServerCount; ++i) {
        const auto server = ServerKind(i);
        auto* c = new SocketConnection(serverName(server), clock, this);
        c->setRetryDelay(isDesktop() ? desktopRetryDelayMs : pageSetRetryDelayMs);
        c->setLogsUnsentTexts(!isDesktop());
        c->setRequireSecure(secure);
        c->setHandshakeTimeoutMs(settings.handshakeTimeoutMs);

        c->setLog(&m_log);
        c->setCookieProvider([this, server] { return cookieTextFor(server); });
        c->setGreeting([this] { return QStringList{socket_messages::authStatus(m_token)}; });
        c->setRetryGate([this] { return !m_closingAll && (!m_retryGate || m_retryGate()); });
        connect(c, &SocketConnection::stateChanged, this,
                [this, server](SocketState s) { onStateChanged(server, s); });
        connect(c, &SocketConnection::opened, this,
                [this, server](bool again) { onOpened(server, again); });
        connect(c, &SocketConnection::textReceived, this,
                [this, server](const QString& t) { onText(server, t); });
        connect(c, &SocketConnection::lost, this,
                [this, server](const QString& r) { onLost(server, r); });
        connect(c, &SocketConnection::refused, this, [this, server](const QString&) {
            // A refusal raised inside the sequence's own open call is handled by the loop there;
            // advancing here too would restart the sequence from within itself.
            if (m_sequenceStep == int(server) && !m_inSequence)
                advanceSequence();
        });
        m_slots[i] = c;
    }

    if (isDesktop()) {
        m_decoder = std::make_unique<FeedDecoder>();
        connect(m_decoder.get(), &FeedDecoder::decoded, this,
                [this](const QVector<DecodedFrame>& frames) {
                    for (const DecodedFrame& f : frames)
                        m_dispatcher.dispatch(f);
                });
    }

    m_dispatcher.on(QStringLiteral("hf"), [this](const FeedMessage& m) {
        m_links.setFeedLink(isOne(m.data));
        m_log.developer(QStringLiteral("hf:") +
                        QString::fromLatin1(m_links.feedLink() ? "true" : "false"));
    });
    m_dispatcher.on(QStringLiteral("hm"), [this](const FeedMessage& m) {
        m_links.setMessageLink(isOne(m.data));
        m_log.developer(QStringLiteral("hm:") +
                        QString::fromLatin1(m_links.messageLink() ? "true" : "false"));
    });
    if (!isDesktop()) {
        // The page set answers heartbeats on the server that sent them.
        m_dispatcher.on(QStringLiteral("hb"), [this](const FeedMessage& m) {
            send(m.server, socket_messages::heartbeatReply());
        });
    }
}

SocketManagerBase::~SocketManagerBase() {
    m_closingAll = true;
    if (m_decoder)
        m_decoder->stop();
}

void SocketManagerBase::setCookieProvider(std::function<QString()> provider) {
    m_cookies = std::move(provider);
}

void SocketManagerBase::setToken(const QString& token) {
    m_token = token;
    m_log.masker().addSecret(token);
}

void SocketManagerBase::setSession(const SocketSessionInfo& session) {
    m_session = session;
    m_ports = session.ports();
}

void SocketManagerBase::resumeHeldRetries() {
    for (SocketConnection* c : m_slots)
        c->resumeHeldRetry();
}

QUrl SocketManagerBase::urlOf(ServerKind server) const {
    switch (server) {
    case ServerKind::Feed:
        return serverUrl(m_socketOrigin, m_ports.feed);
    case ServerKind::Message:
        return serverUrl(m_socketOrigin, m_ports.message);
    case ServerKind::Chart:
        return serverUrl(chartHostPart(m_session.chartsSocketServerAddr, m_socketOrigin),
                         m_ports.chart);
    }
    return {};
}

QString SocketManagerBase::cookieTextFor(ServerKind server) {
    if (!m_cookies)
        return {};
    // The chart server may live on another host; the session cookies go only to ours.
    if (server == ServerKind::Chart &&
        !isTrustedCookieHost(urlOf(server), m_settings.apiOrigin, m_settings.firmHosts))
        return {};
    const QString text = m_cookies();
    // Remember each cookie value, so that no log line can show it.
    for (const QString& part : text.split(u';')) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq >= 0)
            m_log.masker().addSecret(part.mid(eq + 1).trimmed());
    }
    return text;
}

bool SocketManagerBase::connectServer(ServerKind server) {
    m_closingAll = false;
    const QUrl url = urlOf(server);
    if (url.isEmpty()) {
        m_log.developer(serverName(server) + QStringLiteral(" connection failed: no address"));
        return false;
    }
    return m_slots[int(server)]->open(url);
}

void SocketManagerBase::connectServerThen(ServerKind server,
                                          std::function<void(SocketState)> done) {
    SocketConnection* c = m_slots[int(server)];
    connectServer(server);
    if (c->state() != SocketState::Connecting) {
        done(c->state());
        return;
    }
    auto link = std::make_shared<QMetaObject::Connection>();
    *link = connect(c, &SocketConnection::stateChanged, this,
                    [link, done = std::move(done)](SocketState s) {
                        if (s == SocketState::Connecting)
                            return;
                        QObject::disconnect(*link);
                        done(s);
                    });
}

void SocketManagerBase::connectAll() {
    m_sequenceStep = -1;
    advanceSequence();
}

void SocketManagerBase::advanceSequence() {
    m_inSequence = true;
    while (++m_sequenceStep < kServerCount) {
        const auto server = ServerKind(m_sequenceStep);
        if (connectServer(server) && stateOf(server) == SocketState::Connecting) {
            m_inSequence = false;
            return; // continue when this attempt has ended
        }
    }
    m_inSequence = false;
    m_sequenceStep = -1;
    send(ServerKind::Message, socket_messages::marketStatus());
    Q_EMIT connectSequenceFinished();
}

void SocketManagerBase::closeAll() {
    m_closingAll = true;
    m_sequenceStep = -1;
    for (SocketConnection* c : m_slots)
        c->close();
    m_links.setFeedLink(false);
    m_links.setMessageLink(false);
    m_links.setChartLink(false);
    m_log.developer(QStringLiteral("All sockets closed."));
}

SocketState SocketManagerBase::stateOfServer(const QString& name) const {
    for (int i = 0; i < kServerCount; ++i) {
        if (serverName(ServerKind(i)) == name)
            return stateOf(ServerKind(i));
    }
    return SocketState::Disconnected;
}

bool SocketManagerBase::send(ServerKind server, const QString& text) {
    return m_slots[int(server)]->send(text);
}

int SocketManagerBase::addResubscriber(ServerKind server, std::function<void()> fn) {
    const int id = m_nextResubscriber++;
    m_resubscribers.append(Resubscriber{id, server, std::move(fn)});
    return id;
}

void SocketManagerBase::removeResubscriber(int id) {
    m_resubscribers.removeIf([id](const Resubscriber& r) { return r.id == id; });
}

void SocketManagerBase::onStateChanged(ServerKind server, SocketState s) {
    const bool connected = s == SocketState::Connected;
    if (!isDesktop()) {
        // The page set's chart flag follows its socket as the other two do: the symbol page
        // asks for its bars again when it comes up.
        if (server == ServerKind::Feed)
            m_links.setFeedLink(connected);
        else if (server == ServerKind::Message)
            m_links.setMessageLink(connected);
        else
            m_links.setChartLink(connected);
    } else if (connected) {
        if (server == ServerKind::Message)
            m_links.setMessageLink(true);
        else if (server == ServerKind::Chart)
            m_links.setChartLink(true);
    } else {
        // A lost socket cannot stay shown as connected, whatever the last "hf"/"hm" said.
        if (server == ServerKind::Feed)
            m_links.setFeedLink(false);
        else if (server == ServerKind::Message)
            m_links.setMessageLink(false);
        else
            m_links.setChartLink(false);
    }
    Q_EMIT serverStateChanged(server, s);
    if (m_sequenceStep == int(server) && s != SocketState::Connecting)
        advanceSequence();
}

void SocketManagerBase::onOpened(ServerKind server, bool afterRetry) {
    if (!afterRetry)
        return;
    if (server == ServerKind::Message)
        send(ServerKind::Message, socket_messages::marketStatus());
    const auto subscribers = m_resubscribers;
    for (const Resubscriber& r : subscribers) {
        if (r.server == server)
            r.fn();
    }
}

void SocketManagerBase::onText(ServerKind server, const QString& frame) {
    if (!isDesktop()) {
        if (m_signedOut)
            return;
        m_log.append(QStringLiteral("Received"), serverName(server), frame);
        if (FeedDispatcher::looksLikeMessage(frame))
            m_dispatcher.dispatchText(frame, server);
        return;
    }
    if (FeedDispatcher::looksLikeMessage(frame))
        m_decoder->submit(frame, server);
}

void SocketManagerBase::onLost(ServerKind server, const QString& reason) {
    if (!isDesktop()) {
        m_log.append(QStringLiteral("Error"), serverName(server), reason);
        m_log.append(QStringLiteral("Done"), serverName(server), QStringLiteral("Done"));
    }
    m_log.developer(serverName(server) + QStringLiteral(" connection lost: ") + reason);
}

} // namespace app::connections
