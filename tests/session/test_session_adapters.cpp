/*
 * Drives RegistrySocketControl, through which sign-in and sign-out reach the socket managers,
 * against a real service registry and preference store. The registry holds a factory at first and
 * a manager after find(), and the tests step between the two to see when there is an id to report
 * or something to close. A desktop manager's id stands for that one instance, so a late removal by
 * an old id must spare its successor. The token cache is checked through the preference store that
 * both sides share.
 */
#include "app/connections/socket_connection_manager.h"
#include "app/connections/socket_token.h"
#include "app/core/registry/service_registry.h"
#include "app/session/session_adapters.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QtTest>

using namespace app::session;
using app::connections::DesktopSocketConnectionManager;
using app::connections::SocketConnectionManager;

// The socket managers as sign-in and sign-out see them through the registry.
class TestSessionAdapters : public QObject {
    Q_OBJECT

    engine::FakeClock m_clock;
    app::connections::SocketManagerSettings m_settings{QStringLiteral("http://127.0.0.1:1"), {}};

    // The factory captures this and builds from members, so the clock and the settings outlive the
    // registries, which are local to a slot. Registering builds nothing; the first find() runs the
    // factory.
    template <class M> void registerManager(app::core::ServiceRegistry& r) {
        r.lazyPut<M>([this] { return std::make_shared<M>(m_settings, m_clock); });
    }

private Q_SLOTS:
    void desktopManagerIsRemovedOnlyWhileTheSame() {
        app::core::ServiceRegistry registry;
        engine::PreferenceStore prefs;
        RegistrySocketControl sockets(registry, prefs);
        QCOMPARE(sockets.desktopManagerId(), quint64(0));
        sockets.closeAllSockets(); // nothing registered: nothing happens
        registerManager<DesktopSocketConnectionManager>(registry);
        // Registered but never built: there is nothing to close.
        QCOMPARE(sockets.desktopManagerId(), quint64(0));

        // Building the manager gives it a nonzero id; 0 means that no built manager is there.
        registry.find<DesktopSocketConnectionManager>();
        const quint64 first = sockets.desktopManagerId();
        QVERIFY(first != 0);
        sockets.closeAllSockets();
        registry.remove<DesktopSocketConnectionManager>();
        registerManager<DesktopSocketConnectionManager>(registry);
        registry.find<DesktopSocketConnectionManager>();
        // A new home started meanwhile: the late removal of the old manager keeps the new one.
        const quint64 second = sockets.desktopManagerId();
        QVERIFY(second != first);
        sockets.removeDesktopManager(first);
        QVERIFY(registry.isRegistered<DesktopSocketConnectionManager>());
        sockets.removeDesktopManager(second);
        QVERIFY(!registry.isRegistered<DesktopSocketConnectionManager>());
        QCOMPARE(sockets.desktopManagerId(), quint64(0));
    }

    void mobileManagerAndTokenCache() {
        app::core::ServiceRegistry registry;
        engine::PreferenceStore prefs;
        RegistrySocketControl sockets(registry, prefs);
        QVERIFY(!sockets.hasMobileManager());
        registerManager<SocketConnectionManager>(registry);
        registry.find<SocketConnectionManager>();
        QVERIFY(sockets.hasMobileManager());
        sockets.closeAllSocketsMobile();
        sockets.removeMobileManager();
        QVERIFY(!registry.isRegistered<SocketConnectionManager>());

        // A filled cache goes in first: on an empty store the checks after the reset could pass
        // without the reset having done anything.
        app::connections::SocketTokenCache cached{true, QStringLiteral("tok"), "2026-01-05",
                                                  "10:00:00"};
        cached.save(prefs);
        sockets.resetSocketTokenCache();
        const auto reset = app::connections::SocketTokenCache::load(prefs);
        QVERIFY(!reset.success);
        QVERIFY(reset.token.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSessionAdapters)
#include "test_session_adapters.moc"
