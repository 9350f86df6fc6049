/*
 * Drives the desktop and mobile sign-outs against the fakes held by SessionFixture and reads the
 * results back from those fakes: requests, toasts, routes, sockets and stored credentials. Most
 * cases seed a session with signedIn, build a session controller over f.services() and a set of
 * SignOutHooks, and wait for the logout coroutine. The session-loss cases reach the same logout
 * another way, through a tick of the session watch, a server state change or a direct loss report.
 * Delays and ticks run on the fixture's clock, so a timed effect shows up only after the test
 * advances it.
 */
#include "app/connections/server_status_watch.h"
#include "app/connections/socket_connection_manager.h"
#include "app/core/app_instance.h"
#include "app/core/log/dev_log.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/mobile_home.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/desktop_sign_in_controller.h"
#include "app/session/mobile_session_controller.h"
#include "app/session/session_context.h"
#include "engine/api/clock.h"
#include "session/session_fakes.h"
#include "session/session_fixtures.h"

#include <QtTest>

using namespace app::session;
using app::connections::ServerKind;
using app::connections::SocketState;

namespace {

// Seeds the fakes directly, without running a sign-in. Remember me is not written here, so a case
// that needs a definite value has to save it itself. The route matters as much as the data: a loss
// report is ignored away from /DBase.
void signedIn(SessionFixture& f) {
    f.store.saveUserEntity(parseLoginResponse(fullSignInReply()));
    f.store.saveStoredUserId("AHMED");
    f.credentials.entries.insert("user_pass", "Secret#1");
    f.navigator.current = "/DBase";
    // Non-zero stands for a registered desktop manager; serverDropEndsSessionOnce uses 0 for one
    // that is not there yet. desktopSignOut expects this same 7 in the removal list.
    f.sockets.desktopId = 7;
}

} // namespace

// Qt Test runs each private slot as a case and calls the matching _data slot first for its rows.
// Every case builds its own fixture or instance, so no state carries over from one case or row to
// the next.
class TestSignOut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void desktopSignOut_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }
    void desktopSignOut() {
        QFETCH(bool, online);
        SessionFixture f;
        signedIn(f);
        f.network.available = online;
        int cachesCleared = 0;
        SignOutHooks hooks;
        // The hook captures the counter by reference, so the counter is declared before the
        // controller and outlives it.
        hooks.clearImageCaches = [&] { ++cachesCleared; };
        DesktopSessionController c(f.services(), hooks);
        QCoro::waitFor(c.logoutDesktop());
        QVERIFY(c.sessionEnded());
        // Being offline drops only the request. The checks after the online block are
        // unconditional because the local part of the sign-out must be the same in both rows.
        QCOMPARE(f.api.countCalls("/priv/auth/logout"), online ? 1 : 0);
        if (online) {
            // Index 0 expects the logout to be the first request made. The offline row records no
            // logout, which is why this read sits behind the condition.
            QCOMPARE(f.api.calls[0].method, QStringLiteral("POST"));
            // Whole objects are compared, so an additional field in the body fails as surely as a
            // missing one. The device id is the one derived for the stored user id.
            QCOMPARE(QJsonDocument::fromJson(f.api.calls[0].body).object(),
                     (QJsonObject{{"deviceUniqueId", f.deviceIds.deviceUniqueIdFor("AHMED")}}));
        }
        // Expected in both rows: the cookie copy does not depend on the logout request being sent.
        QCOMPARE(f.api.cookieCopies.first(),
                 qMakePair(QString("/pub/auth"), QString("/priv/auth/logout")));
        QCOMPARE(f.sockets.closedAll, 1);
        QCOMPARE(cachesCleared, 1);
        QCOMPARE(f.navigator.history.last().first, QStringLiteral("/DLogin"));
        // The manager stays registered for two seconds after its sockets were closed.
        QVERIFY(f.sockets.removedDesktop.isEmpty());
        f.clock.advance(2000);
        QCOMPARE(f.sockets.removedDesktop, QList<quint64>{7});
        // Remember me is on (unset): the password, the record and the user id stay for the next
        // sign-in.
        QCOMPARE(f.credentials.entries.value("user_pass"), QStringLiteral("Secret#1"));
        QVERIFY(f.store.readUserEntityJson());
        QCOMPARE(f.store.readStoredUserId(), std::optional<QString>("AHMED"));
    }

    // The sign-in page shown after a sign-out holds what Remember me kept, and nothing else.
    void signInPageAfterSignOut_data() {
        QTest::addColumn<bool>("remember");
        QTest::newRow("remembered") << true;
        QTest::newRow("not remembered") << false;
    }
    // Runs a real sign-in instead of signedIn, because what is stored depends on the Remember me
    // choice made on the page. Two sign-in controllers and one session controller share the
    // fixture, which is the only link between them.
    void signInPageAfterSignOut() {
        QFETCH(bool, remember);
        SessionFixture f;
        f.api.reply("/pub/auth", fullSignInReply());
        {
            // The inner scope destroys the first page before the sign-out, so the next page can
            // only show what reached the fixture's stores.
            DesktopSignInController first(f.services());
            QCoro::waitFor(first.start("1.0.15"));
            // toggleRemember flips the current value, so it is called only when the page does not
            // already have the wanted one.
            if (first.remember() != remember)
                first.toggleRemember();
            // Typed in lower case, yet the remembered row expects the next page to show "AHMED".
            first.setUserIdText("ahmed");
            first.editPasswordText("Secret#1");
            QCoro::waitFor(first.loginDesktop());
        }
        // Checked before the sign-out as well as at the end: the password is kept or left out at
        // sign-in already, and the sign-out must not change that.
        QCOMPARE(f.credentials.entries.contains("user_pass"), remember);
        f.navigator.current = "/DBase";
        DesktopSessionController session(f.services(), {});
        QCoro::waitFor(session.logoutDesktop());
        QCOMPARE(f.navigator.current, QStringLiteral("/DLogin"));

        DesktopSignInController next(f.services());
        QCoro::waitFor(next.start("1.0.15"));
        QCOMPARE(next.remember(), remember);
        QCOMPARE(next.userIdText(), remember ? QStringLiteral("AHMED") : QString());
        QCOMPARE(next.passwordText(), remember ? QStringLiteral("Secret#1") : QString());
        QCOMPARE(next.passwordIsRemembered(), remember);
        QCOMPARE(f.credentials.entries.contains("user_pass"), remember);
    }

    // Whether to remove the manager is decided when the two seconds end, not when the sign-out
    // runs. With the route back on /DBase the manager stays, whereas desktopSignOut, still on
    // /DLogin at that moment, sees id 7 removed.
    void newHomeKeepsItsManager() {
        SessionFixture f;
        signedIn(f);
        DesktopSessionController c(f.services(), {});
        QCoro::waitFor(c.logoutDesktop());
        f.navigator.current = "/DBase"; // signed in again within two seconds
        f.clock.advance(2000);
        QVERIFY(f.sockets.removedDesktop.isEmpty());
    }

    // A logout reply holding nothing but an unknown key must neither keep the user on the home
    // page nor raise a toast.
    void refusedOrFailingSignOutStillLeaves() {
        SessionFixture f;
        signedIn(f);
        f.api.reply("/priv/auth/logout", QJsonObject{{"unexpected", 1}});
        DesktopSessionController c(f.services(), {});
        QCoro::waitFor(c.logoutDesktop());
        QCOMPARE(f.navigator.current, QStringLiteral("/DLogin"));
        QVERIFY(f.notifier.toasts.isEmpty());
    }

    // The desktop home start installs the window's life-cycle log: a resume writes exactly one
    // line, also when a second start in the same window installs it again.
    void desktopHomeStartLogsTheLifeCycleOnce() {
        engine::FakeClock clock;
        app::core::AppInstance instance{nullptr, clock};
        QStringList lines;
        instance.setLog(app::core::DevLog(
            [&lines](const app::core::DevLogEntry& e) { lines << e.text; }, &clock));
        installSessionContext(instance, std::make_shared<FakeNotifier>());
        auto events = std::make_shared<app::core::AppLifecycleEvents>(Qt::ApplicationActive);
        instance.registry().put<app::core::AppLifecycleEvents>(events, {}, true);
        // The session is looked up through the registry alone, so the context and the life-cycle
        // events are put there first.
        const auto session = desktopSessionFor(instance.registry());
        session->startDesktopHome();
        session->startDesktopHome();
        // The events object starts as Active, so it has to leave that state before a resume is a
        // change at all. Clearing the lines afterwards drops whatever the starts and the suspend
        // logged, and the comparison covers the resume alone.
        events->applyState(Qt::ApplicationSuspended);
        lines.clear();
        events->applyState(Qt::ApplicationActive);
        QCOMPARE(lines, QStringList{"🧹 App Resume → Restoring live tick channels..."});
    }

    void internetLossEndsSessionOnce() {
        SessionFixture f;
        signedIn(f);
        int installs = 0, disposed = 0;
        SignOutHooks hooks;
        // One install returns two disposers. The counters tell the two sides apart: installs must
        // stay 1 over several ticks, and disposed must reach 2 when the session ends.
        hooks.watchServerStatus = [&] {
            ++installs;
            return QList<WatcherHandle>{[&] { ++disposed; }, [&] { ++disposed; }};
        };
        DesktopSessionController c(f.services(), hooks);
        c.startDesktopHome();
        // The watch probes every 5000 ms, so these two advances give two probes, while the
        // watchers are installed only once.
        f.clock.advance(5000);
        f.clock.advance(5000);
        QCOMPARE(f.network.probes, 2);
        QCOMPARE(installs, 1);
        QVERIFY(!c.sessionEnded());

        f.network.internet = false;
        // The third probe finds the internet gone. Nothing is awaited here: the sign-out started
        // by the tick is expected to be through when advance returns.
        f.clock.advance(5000);
        QVERIFY(c.sessionEnded());
        QCOMPARE(disposed, 2);
        QCOMPARE(f.notifier.texts(), QStringList{"Internet connection lost — please login again"});
        QCOMPARE(f.notifier.toasts[0].durationMs, 3000);
        QCOMPARE(f.api.countCalls("/priv/auth/logout"), 1);
        QCOMPARE(f.navigator.current, QStringLiteral("/DLogin"));
        // A second cause (a watcher) and later ticks do nothing.
        f.navigator.current = "/DBase";
        // The route is back on /DBase, so this call is not turned away for being outside the home;
        // it is ignored because the session has already ended.
        c.handleSessionLost("Feed server connection lost — please login again");
        f.clock.advance(20000);
        QCOMPARE(f.notifier.toasts.size(), 1);
        QCOMPARE(f.api.countCalls("/priv/auth/logout"), 1);
        // Still the three probes from before the loss. A running watch would have added four in
        // those 20000 ms and reached seven.
        QCOMPARE(f.network.probes, 3);
        QVERIFY(!c.sessionWatchActive());
    }

    // The hook the terminal installs: a server that was up and goes down ends the session once,
    // with its label; a server that never came up does not, and nor does a removed manager.
    void serverDropEndsSessionOnce_data() {
        QTest::addColumn<int>("server");
        QTest::addColumn<QString>("text");
        QTest::newRow("feed") << int(ServerKind::Feed)
                              << "Feed server connection lost — please login again";
        // ServerKind::Message is the server that the user's text calls the trading server.
        QTest::newRow("trading") << int(ServerKind::Message)
                                 << "Trading server connection lost — please login again";
    }
    void serverDropEndsSessionOnce() {
        QFETCH(int, server);
        QFETCH(QString, text);
        const auto kind = ServerKind(server);
        const auto other = kind == ServerKind::Feed ? ServerKind::Message : ServerKind::Feed;
        SessionFixture f;
        signedIn(f);
        f.sockets.desktopId = 0; // not registered yet: nothing is installed
        app::connections::DesktopSocketConnectionManager manager({"http://127.0.0.1", {}}, f.clock);
        // The hooks are handed to the controller's constructor, so the callback exists before its
        // target does. The pointer is filled in afterwards, and QPointer turns null again if the
        // controller is destroyed.
        QPointer<DesktopSessionController> target;
        SignOutHooks hooks;
        hooks.watchServerStatus = app::connections::serverStatusHook(
            &manager, [&] { return f.sockets.desktopId != 0; },
            [&](const QString& message) {
                if (target)
                    target->handleSessionLost(message);
            });
        DesktopSessionController c(f.services(), hooks);
        target = &c;
        c.startSessionWatch();
        // An install that yields nothing is tried again on the next tick: the first tick sees id 0
        // and installs nothing, the second sees 7 and does.
        f.clock.advance(5000);
        QVERIFY(!c.watchersInstalled());
        f.sockets.desktopId = 7;
        f.clock.advance(5000);
        QVERIFY(c.watchersInstalled());

        // The other server never connected: its failures end nothing.
        Q_EMIT manager.serverStateChanged(other, SocketState::Connecting);
        Q_EMIT manager.serverStateChanged(other, SocketState::Retrying);
        // The server under test gets the same treatment: Retrying without an earlier Connected is
        // not a drop.
        Q_EMIT manager.serverStateChanged(kind, SocketState::Connecting);
        Q_EMIT manager.serverStateChanged(kind, SocketState::Retrying);
        QVERIFY(!c.sessionEnded());

        // Connected is what arms the watcher, so the Retrying after it counts as the loss.
        Q_EMIT manager.serverStateChanged(kind, SocketState::Connected);
        Q_EMIT manager.serverStateChanged(kind, SocketState::Retrying);
        QVERIFY(c.sessionEnded());
        QCOMPARE(f.notifier.texts(), QStringList{text});
        QCOMPARE(f.api.countCalls("/priv/auth/logout"), 1);
        QCOMPARE(f.navigator.current, QStringLiteral("/DLogin"));
        // Disposed: a later drop, even back on the terminal route, does nothing.
        f.navigator.current = "/DBase";
        Q_EMIT manager.serverStateChanged(kind, SocketState::Connected);
        Q_EMIT manager.serverStateChanged(kind, SocketState::Retrying);
        QCOMPARE(f.notifier.toasts.size(), 1);
        QCOMPARE(f.api.countCalls("/priv/auth/logout"), 1);
    }

    // Only the route differs from a session that would end here. On another page a loss report
    // leads to no sign-out, no request and no toast.
    void lossOutsideHomeIsIgnored() {
        SessionFixture f;
        signedIn(f);
        f.navigator.current = "/DDeviceBindingConcurrent";
        DesktopSessionController c(f.services(), {});
        c.handleSessionLost("Trading server connection lost — please login again");
        QVERIFY(!c.sessionEnded());
        QVERIFY(f.api.calls.isEmpty());
        QVERIFY(f.notifier.toasts.isEmpty());
    }

    // The page-set sign-out keeps the password exactly when the desktop's does: Remember me
    // (unset reads as on).
    void mobileSignOut_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("remember"); // -1: never set
        QTest::addColumn<bool>("passwordKept");
        QTest::newRow("online, remember unset") << true << -1 << true;
        QTest::newRow("offline, remember unset") << false << -1 << true;
        QTest::newRow("online, remembered") << true << 1 << true;
        QTest::newRow("online, not remembered") << true << 0 << false;
        QTest::newRow("offline, not remembered") << false << 0 << false;
    }
    void mobileSignOut() {
        QFETCH(bool, online);
        QFETCH(int, remember);
        QFETCH(bool, passwordKept);
        SessionFixture f;
        signedIn(f);
        // For -1 nothing is written, which keeps the unset case apart from a stored true; 1 saves
        // true and 0 saves false.
        if (remember >= 0)
            f.store.saveRememberMe(remember == 1);
        f.navigator.current = "/Base";
        f.sockets.mobile = true;
        f.network.available = online;
        SignOutHooks hooks;
        hooks.mobileHomeRegistered = [] { return true; };
        MobileSessionController c(f.services(), hooks);
        QCoro::waitFor(c.logoutMobile());
        QCOMPARE(f.api.countCalls("/priv/auth/logout"), online ? 1 : 0);
        QCOMPARE(f.sockets.closedMobile, 1);
        // Checked without advancing the clock: the mobile manager goes at once, unlike the desktop
        // one with its two seconds.
        QCOMPARE(f.sockets.removedMobile, 1);
        QVERIFY(c.signedOut());
        QCOMPARE(f.navigator.current, QStringLiteral("/Login"));
        // value() gives an empty QString for a missing key, so a deleted password compares equal
        // to QString().
        QCOMPARE(f.credentials.entries.value("user_pass"),
                 passwordKept ? QStringLiteral("Secret#1") : QString());
        // The user id stays in every row, also where the password is dropped.
        QCOMPARE(f.store.readStoredUserId(), std::optional<QString>("AHMED"));
    }

    // signedIn is not called, so there is no user id to sign out. The user is told and still ends
    // on /Login, and no request of any kind goes out.
    void mobileSignOutWithoutUser() {
        SessionFixture f;
        f.navigator.current = "/Base";
        MobileSessionController c(f.services(), {});
        QCoro::waitFor(c.logoutMobile());
        QCOMPARE(f.notifier.texts(), QStringList{"Logout no signed-in user id"});
        QCOMPARE(f.navigator.current, QStringLiteral("/Login"));
        QVERIFY(f.api.calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSignOut)
#include "test_sign_out.moc"
