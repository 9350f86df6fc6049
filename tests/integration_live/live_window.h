#pragma once

// One desktop window's application instance against a sandbox the test started: the real REST
// client, sign-in with the terminal's exact body, and the window's live connections.

#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"
#include "app/session/live_socket_control.h"
#include "app/session/login_request.h"
#include "app/session/user_entity.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/workspace_services.h"
#include "engine/api/clock.h"
#include "sandbox/sandbox_harness.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace livetest {

inline constexpr int kWaitMs = 15000;

// The deployment settings of the sandbox on `port` (plain http on loopback).
inline QString writeConfig(const QString& dir, quint16 port) {
    const QString path = dir + QStringLiteral("/velmora.json");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    const QJsonObject config{{"apiOrigin", QStringLiteral("http://127.0.0.1:%1").arg(port)},
                             {"apiPublicPrefix", "/api/v1/public"},
                             {"apiPrivatePrefix", "/api/v1/private"},
                             {"fixedHeaderName", "x-client-channel"},
                             {"deviceIdentityKey", "velmora-sandbox-device-key"},
                             {"internetProbe", QStringLiteral("127.0.0.1:%1").arg(port)},
                             {"trustedCaFile", ""},
                             {"developerTools", false}};
    f.write(QJsonDocument(config).toJson());
    return path;
}

// Starts `sandbox` with `arguments` and its data under `dir`, and writes the deployment settings
// that point the terminal at it (the environment's own configuration is ignored). Gives their
// path, or an empty text with `error` saying why.
inline QString startSandbox(const QTemporaryDir& dir,
                            std::unique_ptr<sandboxtest::SandboxProcess>& sandbox,
                            const QStringList& arguments, QString* error) {
    qunsetenv("VELMORA_CONFIG");
    sandbox = std::make_unique<sandboxtest::SandboxProcess>(arguments);
    const QString data = dir.filePath(QStringLiteral("data"));
    if (!QDir().mkpath(data)) {
        *error = QStringLiteral("cannot make ") + data;
        return {};
    }
    if (!sandbox->start(data)) {
        *error = sandbox->error();
        return {};
    }
    const QString config = writeConfig(dir.path(), sandbox->httpPort());
    if (config.isEmpty())
        *error = QStringLiteral("cannot write the deployment settings");
    return config;
}

// The regular symbol with the lowest upper lock, and its two locks: a buy at the lower one rests
// in a still book until it is cancelled; a market order is priced at the upper one.
struct CheapSymbol {
    QString symbol, lower, upper;
};
inline CheapSymbol cheapestRegularSymbol(sandboxtest::SandboxProcess& sandbox) {
    CheapSymbol c;
    double cheapest = 1e18;
    for (const QJsonObject& b :
         sandboxtest::rowsOf(sandbox.request("GET", "/api/v1/public/exchange/cap-lock-rs").body))
        if (b.value("market_code").toString() == "01" &&
            b.value("uval").toString().toDouble() < cheapest) {
            cheapest = b.value("uval").toString().toDouble();
            c.symbol = b.value("symbol_code").toString();
            c.lower = b.value("lval").toString();
            c.upper = b.value("uval").toString();
        }
    return c;
}

struct LiveWindow {
    engine::SystemClock clock;
    app::core::AppInstance app{nullptr, clock};
    std::unique_ptr<app::connections::LiveConnections> connections;
    std::unique_ptr<app::session::LiveSocketControl> control;
    QString userId;
    // Servers that answered "authStatus" with success true, in order of the answers.
    QList<app::connections::ServerKind> authenticated;

    LiveWindow(const QString& configFile, const QString& prefsFile) {
        app.setFlavor(app::core::FlavorTypes::orvex);
        app.openPreferenceStore(prefsFile);
        app.loadConfig(configFile);
        connections = std::make_unique<app::connections::LiveConnections>(app);
        control = std::make_unique<app::session::LiveSocketControl>(*connections);
        connections->manager().dispatcher().on(
            QStringLiteral("authStatus"), [this](const app::connections::FeedMessage& m) {
                if (m.data.toObject().value(QStringLiteral("success")).toBool())
                    authenticated.append(m.server);
            });
    }

    // Posts the sign-in body exactly as the terminal builds it (key order fixed), through the
    // window's own network access, so the session cookie lands in the window's cookie store.
    std::optional<app::session::UserEntity> signIn(const QString& user, const QString& password) {
        userId = user;
        app::session::LoginRequest req{app.config().publicPath(QStringLiteral("/auth")), user,
                                       password, QStringLiteral("live-test-player"),
                                       sandboxtest::deviceIdFor(user)};
        QNetworkRequest r(app.config().urlFor(req.path));
        for (const auto& h : app.http().fixedRequestHeaders())
            r.setRawHeader(h.first, h.second);
        r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        std::unique_ptr<QNetworkReply> reply(app.http().networkAccess()->post(r, req.bodyText()));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, kWaitMs))
            return std::nullopt;
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
        if (!body.value(QStringLiteral("success")).toBool())
            return std::nullopt;
        return app::session::parseLoginResponse(body);
    }

    bool allConnected() {
        using app::connections::ServerKind;
        using app::connections::SocketState;
        auto& m = connections->manager();
        return m.stateOf(ServerKind::Feed) == SocketState::Connected &&
               m.stateOf(ServerKind::Message) == SocketState::Connected &&
               m.stateOf(ServerKind::Chart) == SocketState::Connected;
    }

    // Sign-in then the three sockets, through the session-side control, as far as all three
    // servers have accepted the socket token.
    bool signInAndConnect(const QString& user, const QString& password) {
        const auto entity = signIn(user, password);
        if (!entity)
            return false;
        const qsizetype before = authenticated.size();
        if (!QCoro::waitFor(control->connectAfterSignIn(*entity)))
            return false;
        return QTest::qWaitFor([&] { return allConnected() && authenticated.size() >= before + 3; },
                               kWaitMs);
    }

    // Sign-out as the session side does it: the server session ends, then every socket closes.
    bool signOut() {
        auto& http = app.http();
        const QString path = app.config().privatePath(QStringLiteral("/auth/logout"));
        http.copyCookiesToPath(app.config().publicPath(QStringLiteral("/auth")), path);
        std::optional<QJsonObject> body =
            QJsonObject{{"deviceUniqueId", sandboxtest::deviceIdFor(userId)}};
        const QJsonObject reply =
            QCoro::waitFor(app::core::apiPost(http, body, http.fixedRequestHeaders(), path));
        control->closeAllSockets();
        control->removeDesktopManager(control->desktopManagerId());
        return reply.value(QStringLiteral("success")).toBool();
    }
};

// The terminal page's workspace controller, over the window's preferences and `clock`, where
// the order panels find it.
inline std::shared_ptr<app::workspace::DesktopWorkspaceController>
terminalWorkspace(app::core::AppInstance& app, engine::Clock& clock) {
    app::core::ServiceRegistry& reg = app.registry();
    auto services = std::make_shared<app::workspace::WorkspaceServices>();
    services->env.prefs = &app.preferences();
    services->env.clock = &clock;
    reg.put<app::workspace::WorkspaceServices>(services, {}, true);
    reg.lazyPut<app::workspace::DesktopWorkspaceController>(
        [&reg] { return app::workspace::makeDesktopWorkspaceController(reg); });
    return reg.find<app::workspace::DesktopWorkspaceController>();
}

} // namespace livetest
