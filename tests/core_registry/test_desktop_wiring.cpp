// The desktop wiring table over a real window instance: the rows that are wired register in
// table order with their modes, the stores and the socket manager start in their initial state,
// and a second entry to the terminal keeps the one socket manager while the stores are rebuilt.
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/registry/use_case.h"
#include "app/order_status/activity_store.h"
#include "app/order_status/order_follow_up.h"
#include "app/order_status/outstanding_store.h"
#include "app/services/use_cases.h"
#include "app/terminal/desktop_services.h"
#include "engine/api/clock.h"

#include <QTest>
#include <qcoro/qcorotask.h>

using namespace app::core;
using app::connections::DesktopSocketConnectionManager;
using app::connections::ServerKind;
using app::connections::SocketState;
using app::order_status::DActivityLogsStore;
using app::order_status::DOutstandingLogsStore;
using app::terminal::desktopServiceRows;
using app::terminal::registerDesktopServices;

namespace {
// A repository of the tests' own: one operation of the usual form, one of two parameters.
struct EchoRepository {
    int calls = 0;
    QCoro::Task<QJsonObject> echo(ApiRequestParams p) {
        ++calls;
        co_return QJsonObject{{QStringLiteral("path"), p.path},
                              {QStringLiteral("body"), p.body.value_or(QJsonObject())}};
    }
    QCoro::Task<int> length(QString text, int extra) {
        ++calls;
        co_return int(text.size()) + extra;
    }
};
using EchoUseCase = UseCase<EchoRepository, &EchoRepository::echo>;
using LengthUseCase = UseCase<EchoRepository, &EchoRepository::length>;

struct Window {
    engine::FakeClock clock;
    AppInstance instance{nullptr, clock};
    ServiceRegistry& registry() { return instance.registry(); }
    // The terminal page's order follow-up, which owns the stores the rows hand out.
    std::shared_ptr<app::order_status::OrderFollowUp> addFollowUp() {
        app::order_status::OrderFollowUp::Ports ports;
        ports.clock = &clock;
        return registry().put<app::order_status::OrderFollowUp>(
            std::make_shared<app::order_status::OrderFollowUp>(std::move(ports)));
    }
};
} // namespace

class TestDesktopWiring : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every wired row registers once, in table order; the pending rows register nothing.
    void wiredRowsRegisterInTableOrder() {
        Window w;
        app::connections::liveConnectionsOf(w.instance);
        QList<ServiceRegistry::RegistrationEvent> events;
        w.registry().setRegistrationListener(
            [&](const ServiceRegistry::RegistrationEvent& e) { events << e; });
        const std::vector<ServiceRow> rows = desktopServiceRows();
        registerDesktopServices(w.registry(), rows);

        QList<int> wired;
        for (const ServiceRow& r : rows)
            if (r.isWired())
                wired << r.row;
        for (int row : {1, 2, 3, 4, 7, 9, 13, 24, 27, 30, 36, 37, 41, 44, 62, 76, 77, 121})
            QVERIFY2(wired.contains(row), qPrintable(QString::number(row)));
        // Only row 62 repeats a live key (the profile repository of row 61), and is ignored.
        QCOMPARE(events.size(), int(wired.size()) - 1);
        const int profile = int(wired.indexOf(61));
        QCOMPARE(events[profile].key,
                 ServiceRegistry::keyOf<app::accounts::ProfileRepositoryImpl>());
        QCOMPARE(events[profile + 1].key,
                 ServiceRegistry::keyOf<app::accounts::AboutUsRepository>());

        auto indexOf = [&](const ServiceKey& key) {
            for (int i = 0; i < events.size(); ++i)
                if (events[i].key == key)
                    return i;
            return -1;
        };
        const int activity = indexOf(ServiceRegistry::keyOf<DActivityLogsStore>());
        const int outstanding = indexOf(ServiceRegistry::keyOf<DOutstandingLogsStore>());
        const int manager = indexOf(ServiceRegistry::keyOf<DesktopSocketConnectionManager>());
        QCOMPARE(activity, int(wired.indexOf(7)));
        QCOMPARE(outstanding, int(wired.indexOf(9)));
        QCOMPARE(manager, int(wired.indexOf(36)));
        QCOMPARE(events[activity].mode, RegistrationMode::Recreate);
        QCOMPARE(events[outstanding].mode, RegistrationMode::Recreate);
        QCOMPARE(events[manager].mode, RegistrationMode::Permanent);
        // Only the socket manager row builds anything: the stores wait for their first lookup.
        QVERIFY(w.registry().isBuilt<DesktopSocketConnectionManager>());
        QVERIFY(!w.registry().isBuilt<DActivityLogsStore>());
        QVERIFY(!w.registry().isBuilt<DOutstandingLogsStore>());
    }

    void initialStateOfTheWiredControllers() {
        Window w;
        auto& live = app::connections::liveConnectionsOf(w.instance);
        registerDesktopServices(w.registry());
        auto followUp = w.addFollowUp();

        auto activity = w.registry().find<DActivityLogsStore>();
        QCOMPARE(activity.get(), &followUp->activity()); // the fed store, not a second one
        QVERIFY(activity->rows().isEmpty());
        QCOMPARE(activity->version(), 0);
        QVERIFY(!activity->loading());
        QVERIFY(!activity->ready());
        QVERIFY(activity->clientList().isEmpty());

        auto outstanding = w.registry().find<DOutstandingLogsStore>();
        QCOMPARE(outstanding.get(), &followUp->outstanding());
        QVERIFY(outstanding->rows().isEmpty());
        QCOMPARE(outstanding->version(), 0);
        QVERIFY(!outstanding->loading());

        auto manager = w.registry().find<DesktopSocketConnectionManager>();
        QCOMPARE(manager.get(), &live.manager());
        for (ServerKind s : {ServerKind::Feed, ServerKind::Message, ServerKind::Chart})
            QCOMPARE(manager->stateOf(s), SocketState::Disconnected);
    }

    // Sign-out closes the terminal route: the re-create stores come back new, the permanent
    // socket manager stays the same object.
    void reentryKeepsTheManagerAndRebuildsTheStores() {
        Window w;
        app::connections::liveConnectionsOf(w.instance);
        w.registry().setCurrentOwner({7, QStringLiteral("/DBase")});
        registerDesktopServices(w.registry());
        w.addFollowUp();
        auto manager = w.registry().find<DesktopSocketConnectionManager>();
        const DActivityLogsStore* firstStore = w.registry().find<DActivityLogsStore>().get();
        QVERIFY(firstStore);

        w.registry().closeRoute(7);
        QVERIFY(w.registry().isRegistered<DActivityLogsStore>()); // re-create keeps the factory
        QVERIFY(!w.registry().isBuilt<DActivityLogsStore>());
        w.registry().setCurrentOwner({8, QStringLiteral("/DBase")});
        registerDesktopServices(w.registry());
        w.addFollowUp();
        QCOMPARE(w.registry().find<DesktopSocketConnectionManager>().get(), manager.get());
        auto second = w.registry().find<DActivityLogsStore>();
        QVERIFY(second.get() != firstStore); // the first is released on the next loop turn
        QCOMPARE(second->version(), 0);
        QVERIFY(second->rows().isEmpty());
    }

    // A use case passes what it is given to its repository's one operation and gives back what
    // that operation gave, unchanged.
    void useCaseForwardsToItsOperation() {
        ServiceRegistry registry;
        auto repository = std::make_shared<EchoRepository>();
        registry.put<EchoRepository>(repository);
        useCaseRow<EchoUseCase>(1, "EchoUseCase", RegistrationMode::Lazy).registrar(registry);
        useCaseRow<LengthUseCase>(2, "LengthUseCase", RegistrationMode::Lazy).registrar(registry);
        const QJsonObject body{{QStringLiteral("clientCode"), QStringLiteral("C10001")}};
        const QJsonObject reply = QCoro::waitFor(
            (*registry.find<EchoUseCase>())(ApiRequestParams{QStringLiteral("/a"), body}));
        QCOMPARE(reply.value(QStringLiteral("path")).toString(), QStringLiteral("/a"));
        QCOMPARE(reply.value(QStringLiteral("body")).toObject(), body);
        QCOMPARE(QCoro::waitFor((*registry.find<LengthUseCase>())(QStringLiteral("abcd"), 3)), 7);
        QCOMPARE(repository->calls, 2);
        // Each is an entry of its own over the one repository.
        QCOMPARE(registry.find<LengthUseCase>()->repository(), repository);
        QCOMPARE(registry.find<EchoUseCase>()->repository(), repository);
    }

    // The first lookup of a use case builds its repository over the window's client; the other
    // use cases of that repository reuse it.
    void useCasesShareTheirRepository() {
        Window w;
        w.instance.http(); // the window's one client, made on first use
        w.registry().setCurrentOwner({7, QStringLiteral("/DBase")});
        registerDesktopServices(w.registry());
        QVERIFY(!w.registry().isBuilt<app::accounts::ClientAnalysisRepositoryImpl>());
        auto cgt = w.registry().find<app::services::ClientCgtUseCase>();
        QVERIFY(w.registry().isBuilt<app::accounts::ClientAnalysisRepositoryImpl>());
        const auto analysis = w.registry().find<app::accounts::ClientAnalysisRepositoryImpl>();
        QCOMPARE(cgt->repository(), analysis);
        QCOMPARE(w.registry().find<app::services::ClientMarkupUseCase>()->repository(), analysis);
        QCOMPARE(w.registry().find<app::services::TradingHistoryUseCase>()->repository(), analysis);
        QCOMPARE(w.registry().find<app::services::FundsInOutUseCase>()->repository(), analysis);
        QCOMPARE(w.registry().find<app::services::ExposureDetailUseCase>()->repository(),
                 w.registry().find<app::services::PortfolioItemDetailsUseCase>()->repository());
        QCOMPARE(w.registry().find<app::services::AccountPositionReportUseCase>()->repository(),
                 w.registry().find<app::services::AssetsDetailsUseCase>()->repository());
        QCOMPARE(w.registry().find<app::services::SaveFavouritePreferUseCase>()->repository(),
                 w.registry().find<app::services::LoadFavouritePreferUseCase>()->repository());
        // The endpoints of one client class are repositories of their own.
        QVERIFY(static_cast<void*>(
                    w.registry().find<app::services::GainerLooserUseCase>()->repository().get()) !=
                static_cast<void*>(
                    w.registry().find<app::services::NetAssetValueUseCase>()->repository().get()));

        // They are the signed-in route's: gone with it, registered anew on the next entry.
        std::weak_ptr<app::accounts::ClientAnalysisRepositoryImpl> firstAnalysis = analysis;
        cgt.reset();
        w.registry().closeRoute(7);
        QVERIFY(!w.registry().isRegistered<app::services::ClientCgtUseCase>());
        w.registry().setCurrentOwner({8, QStringLiteral("/DBase")});
        registerDesktopServices(w.registry());
        QVERIFY(w.registry().find<app::services::ClientCgtUseCase>()->repository() !=
                firstAnalysis.lock());
    }

    // Without the window's live connections there is no manager to register.
    void noManagerWithoutLiveConnections() {
        Window w;
        registerDesktopServices(w.registry());
        QVERIFY(!w.registry().isRegistered<DesktopSocketConnectionManager>());
        QVERIFY(w.registry().isRegistered<DActivityLogsStore>());
        // Without the terminal's follow-up there is no fed store to hand out, and none is made.
        QVERIFY_THROWS_EXCEPTION(std::exception, w.registry().find<DOutstandingLogsStore>());
        QVERIFY(!w.registry().isBuilt<DOutstandingLogsStore>());
    }
};

QTEST_GUILESS_MAIN(TestDesktopWiring)
#include "test_desktop_wiring.moc"
