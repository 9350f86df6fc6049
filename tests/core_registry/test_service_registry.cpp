/*
 * Pins down the lifetime rules of ServiceRegistry: when an object is built, which route owns it,
 * when it is closed and what a failed lookup reports. The central case replays short text scripts
 * against a new registry and compares the journal that the probes, the close callbacks and the
 * script itself write to. Rules that need object identity, nested factories or the event loop have
 * cases of their own. The last two cases move up a level, to the rows that registerDesktopServices
 * turns into registrations and to the shape of the desktop table with its 121 rows.
 */
#include "app/core/registry/service_registry.h"
#include "app/core/registry/service_rows.h"
#include "app/terminal/desktop_services.h"

#include <QSet>
#include <QTest>

#include <memory>

using namespace app::core;
using app::terminal::desktopServiceRows;
using app::terminal::registerDesktopServices;

namespace {

// What the probes did, in order.
struct Journal {
    QStringList log;
    // Counts constructed probes, hooked and plain together, so B2 means that the plain object was
    // the second one made in that case.
    int serial = 0;
};

// A controller-like type with start and close hooks.
struct RegistryProbeHooked {
    RegistryProbeHooked(Journal* j, int factory)
        : journal(j)
        , factoryId(factory)
        , id(++j->serial) {}
    // Makes the type polymorphic, which the dynamic_cast in the subclass case depends on.
    virtual ~RegistryProbeHooked() = default;
    void onStart() { journal->log << QStringLiteral("start A%1").arg(id); }
    void onClose() { journal->log << QStringLiteral("close A%1").arg(id); }
    Journal* journal;
    // Tells which registration produced the object: A2/f1 is the second object built, made by
    // factory 1.
    int factoryId;
    int id;
};

struct RegistryProbeDerived : RegistryProbeHooked {
    using RegistryProbeHooked::RegistryProbeHooked;
};

// A plain type without hooks; its close is observed through the registration's callback.
struct RegistryProbePlain {
    RegistryProbePlain(Journal* j, int factory)
        : factoryId(factory)
        , id(++j->serial) {}
    int factoryId;
    int id;
};

// Runs a small script against a registry and records what can be observed. Ops:
//   lazy T f [@tag] [re]   register T lazily with factory f (re = re-create)
//   put T f [@tag] [perm]  register a ready T made by factory f; logs what put returned
//   find T [@tag]          logs "A<id>/f<factory>" or "error: <text>"
//   registered T [@tag]    logs "yes" / "no"
//   built T [@tag]         logs "built" / "bare"
//   own N                  instances built from now on belong to navigation entry N
//   close N                navigation entry N left the stack
//   count                  logs the number of effective registrations
//   end                    destroys the registry
class Script {
public:
    // Returns a copy of the journal as it stands after the last op. What closes when the Script
    // itself is destroyed is not in that copy, so a case that checks teardown has to use "end".
    QStringList run(const QStringList& ops) {
        for (const QString& op : ops)
            step(op.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        return journal.log;
    }

private:
    // Plain probes have no onClose hook, so they get a callback that logs "close B". Hooked probes
    // get an empty callback, since their own hook already logs the close.
    template <class T> ServiceRegistry::CloseCallback closeCallback() {
        if constexpr (std::is_same_v<T, RegistryProbePlain>)
            return [j = &journal] { j->log << QStringLiteral("close B"); };
        return {};
    }
    template <class T> void lazy(int factory, const QString& tag, bool recreate) {
        Journal* j = &journal;
        // The factory keeps the journal pointer and its number by value, because it runs at a
        // later find, when this call is over.
        registry->lazyPut<T>([j, factory] { return std::make_shared<T>(j, factory); }, tag,
                             recreate, closeCallback<T>());
    }
    template <class T> void put(int factory, const QString& tag, bool permanent) {
        // The object is constructed before the registry decides, so a refused one still uses up an
        // id. The returned pointer is logged because put gives back the object already registered:
        // "put A 2" after "put A 1" logs A1/f1 again.
        auto result = registry->put<T>(std::make_shared<T>(&journal, factory), tag, permanent,
                                       closeCallback<T>());
        log<T>(*result);
    }
    template <class T> void log(const T& object) {
        const QString letter =
            std::is_same_v<T, RegistryProbePlain> ? QStringLiteral("B") : QStringLiteral("A");
        journal.log << QStringLiteral("%1%2/f%3").arg(letter).arg(object.id).arg(object.factoryId);
    }
    template <class T> void find(const QString& tag) {
        try {
            log<T>(*registry->find<T>(tag));
        } catch (const ServiceNotFound& e) {
            journal.log << QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
    }

    void step(const QStringList& words) {
        // value() gives an empty string past the end of the list, so short ops such as "count"
        // need no length check.
        const QString op = words.value(0);
        const bool plain = words.value(1) == QLatin1String("B");
        QString tag;
        for (const QString& w : words) {
            if (w.startsWith(QLatin1Char('@')))
                tag = w.mid(1);
        }
        // The third word is the factory number for lazy and put. For other ops it is missing or a
        // tag and converts to 0, which they do not use.
        const int number = words.value(2).toInt();
        if (op == QLatin1String("lazy")) {
            const bool re = words.contains(QStringLiteral("re"));
            plain ? lazy<RegistryProbePlain>(number, tag, re)
                  : lazy<RegistryProbeHooked>(number, tag, re);
        } else if (op == QLatin1String("put")) {
            const bool perm = words.contains(QStringLiteral("perm"));
            plain ? put<RegistryProbePlain>(number, tag, perm)
                  : put<RegistryProbeHooked>(number, tag, perm);
        } else if (op == QLatin1String("find")) {
            plain ? find<RegistryProbePlain>(tag) : find<RegistryProbeHooked>(tag);
        } else if (op == QLatin1String("registered")) {
            const bool yes = plain ? registry->isRegistered<RegistryProbePlain>(tag)
                                   : registry->isRegistered<RegistryProbeHooked>(tag);
            journal.log << (yes ? QStringLiteral("yes") : QStringLiteral("no"));
        } else if (op == QLatin1String("built")) {
            const bool yes = plain ? registry->isBuilt<RegistryProbePlain>(tag)
                                   : registry->isBuilt<RegistryProbeHooked>(tag);
            journal.log << (yes ? QStringLiteral("built") : QStringLiteral("bare"));
        } else if (op == QLatin1String("own")) {
            const int id = words.value(1).toInt();
            registry->setCurrentOwner(
                RouteOwner{static_cast<std::uint64_t>(id), QStringLiteral("/R%1").arg(id)});
        } else if (op == QLatin1String("close")) {
            registry->closeRoute(words.value(1).toULongLong());
        } else if (op == QLatin1String("count")) {
            journal.log << QStringLiteral("count %1").arg(registry->registrationCount());
        } else if (op == QLatin1String("end")) {
            registry.reset();
        } else {
            // QFAIL returns from step() only, so the remaining ops still run, but the case is
            // already marked as failed.
            QFAIL(qPrintable(QStringLiteral("unknown op ") + op));
        }
    }

    // Declared before the registry so that it is destroyed after it: closing the remaining objects
    // still writes to the journal.
    Journal journal;
    std::unique_ptr<ServiceRegistry> registry = std::make_unique<ServiceRegistry>();
};

// The type name is spelled with its namespace, so renaming the probe or moving it changes this
// text.
const QString kMissingA =
    QStringLiteral("error: ServiceRegistry: (anonymous namespace)::RegistryProbeHooked is not "
                   "registered");

} // namespace

class TestServiceRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rules_data() {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("expected");

        // "bare" next to "yes" shows two separate states: the entry exists, but there is no object
        // until the first find. The second find returns the same A1 and does not start it again.
        QTest::newRow("lazy builds once, at first lookup, and starts it")
            << QStringList{"lazy A 1", "built A", "registered A", "find A", "find A", "built A"}
            << QStringList{"bare", "yes", "start A1", "A1/f1", "A1/f1", "built"};
        QTest::newRow("second lazy registration ignored")
            << QStringList{"lazy A 1", "lazy A 2", "find A", "count"}
            << QStringList{"start A1", "A1/f1", "count 1"};
        QTest::newRow("second registration ignored after the instance exists")
            << QStringList{"lazy A 1", "find A", "lazy A 2", "find A", "count"}
            << QStringList{"start A1", "A1/f1", "A1/f1", "count 1"};
        // Ids follow the order of building, not of registration: the tagged entry is looked up
        // first, so factory 2 makes A1 and factory 1 makes A2.
        QTest::newRow("a tag is an independent entry")
            << QStringList{"lazy A 1", "lazy A 2 @logsPage", "find A @logsPage", "find A", "count"}
            << QStringList{"start A1", "A1/f2", "start A2", "A2/f1", "count 2"};
        QTest::newRow("ready instance is started at once; a second one is dropped")
            << QStringList{"put A 1", "put A 2", "count"}
            << QStringList{"start A1", "A1/f1", "A1/f1", "count 1"};
        QTest::newRow("route removal closes and drops a plain entry")
            << QStringList{"own 1", "lazy A 1", "find A", "close 1", "registered A", "find A"}
            << QStringList{"start A1", "A1/f1", "close A1", "no", kMissingA};
        // Closing drops the object but keeps the factory, hence "yes" and "bare". The next find
        // builds A2 from the same factory 1, and the start hook runs again.
        QTest::newRow("re-create entry is rebuilt fresh and started again")
            << QStringList{"own 1",        "lazy A 1 re", "find A", "close 1",
                           "registered A", "built A",     "own 2",  "find A"}
            << QStringList{"start A1", "A1/f1", "close A1", "yes", "bare", "start A2", "A2/f1"};
        // The count includes a registration that has since been removed: the first one and its
        // replacement make 2, although only one entry is live.
        QTest::newRow("after removal a new registration takes effect")
            << QStringList{"own 1", "lazy A 1", "find A", "close 1", "lazy A 2", "find A", "count"}
            << QStringList{"start A1", "A1/f1", "close A1", "start A2", "A2/f2", "count 2"};
        QTest::newRow("permanent instance survives its route")
            << QStringList{"own 1", "put A 1 perm", "close 1", "find A", "lazy A 2", "find A"}
            << QStringList{"start A1", "A1/f1", "A1/f1", "A1/f1"};
        QTest::newRow("non-permanent ready instance goes with its route")
            << QStringList{"own 1", "put A 1", "close 1", "registered A"}
            << QStringList{"start A1", "A1/f1", "close A1", "no"};
        // Route 1 registers, but route 2 is current at the first lookup. Closing 1 therefore
        // leaves A1 alone, and closing 2 closes it and removes the entry.
        QTest::newRow("the owner is the route current at first lookup")
            << QStringList{"own 1",   "lazy A 1", "own 2",   "find A",
                           "close 1", "find A",   "close 2", "registered A"}
            << QStringList{"start A1", "A1/f1", "A1/f1", "close A1", "no"};
        // Without an object there is nothing for route 1 to own, so closing it leaves the entry in
        // place.
        QTest::newRow("a factory never looked up stays registered")
            << QStringList{"own 1", "lazy A 1", "close 1", "registered A", "built A"}
            << QStringList{"yes", "bare"};
        // B2 was built after A1 and closes first. With this order an object can still use an older
        // one it depends on while it closes.
        QTest::newRow("instances of a route close newest first; plain types use the callback")
            << QStringList{"own 1",  "lazy A 1", "lazy B 2",    "find A",
                           "find B", "close 1",  "registered B"}
            << QStringList{"start A1", "A1/f1", "B2/f2", "close B", "close A1", "no"};
        // No op sets an owner here, so "close 1" matches nothing. Ending the registry closes even
        // the permanent B2, again newest first.
        QTest::newRow("objects without a route live until the registry ends")
            << QStringList{"lazy A 1", "find A", "close 1", "put B 3 perm", "find A", "end"}
            << QStringList{"start A1", "A1/f1", "B2/f3", "A1/f1", "close B", "close A1"};
        QTest::newRow("lookup failure names the type")
            << QStringList{"find A", "registered A"} << QStringList{kMissingA, "no"};
        QTest::newRow("lookup failure names the tag")
            << QStringList{"lazy B 1", "find B @logsPage"}
            << QStringList{"error: ServiceRegistry: (anonymous namespace)::RegistryProbePlain "
                           "(tag \"logsPage\") is not registered"};
    }
    void rules() {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, expected);
        Script script;
        QCOMPARE(script.run(ops), expected);
    }

    // One registered type can be served by a subclass, and every lookup gets that object.
    void subclassServesTheRegisteredType() {
        Journal journal;
        ServiceRegistry registry;
        registry.lazyPut<RegistryProbeHooked>(
            [&] { return std::make_shared<RegistryProbeDerived>(&journal, 1); });
        auto first = registry.find<RegistryProbeHooked>();
        QVERIFY(dynamic_cast<RegistryProbeDerived*>(first.get()));
        QCOMPARE(registry.find<RegistryProbeHooked>().get(), first.get());
        // The object is stored under the type named in lazyPut; its real class does not become a
        // key.
        QVERIFY(!registry.isRegistered<RegistryProbeDerived>());
    }

    // A factory that looks up another type builds it first; that dependency is reused and, being
    // older, is closed after the object that holds it.
    void dependenciesBuiltInConstructorOrderAndReused() {
        Journal journal;
        ServiceRegistry registry;
        registry.setCurrentOwner(RouteOwner{7, QStringLiteral("/DBase")});
        registry.lazyPut<RegistryProbePlain>(
            [&] { return std::make_shared<RegistryProbePlain>(&journal, 1); }, {}, false,
            [&] { journal.log << QStringLiteral("close B"); });
        registry.lazyPut<RegistryProbeHooked>([&] {
            auto dep = registry.find<RegistryProbePlain>();
            journal.log << QStringLiteral("dep B%1").arg(dep->id);
            return std::make_shared<RegistryProbeHooked>(&journal, 2);
        });
        // This lookup builds B1, so the factory run by the next line finds it live and logs "dep
        // B1" before making A2. Closing route 7 then goes from newest to oldest: A2, then B.
        const auto dep = registry.find<RegistryProbePlain>();
        registry.find<RegistryProbeHooked>();
        QCOMPARE(registry.ownerOf<RegistryProbeHooked>()->routeName, QStringLiteral("/DBase"));
        registry.closeRoute(7);
        QCOMPARE(journal.log, (QStringList{"dep B1", "start A2", "close A2", "close B"}));
        QCOMPARE(dep->id, 1); // a holder keeps its object alive after the registry dropped it
    }

    void selfLookupFailsInsteadOfRecursing() {
        ServiceRegistry registry;
        // The factory asks for the very type being built. Running it again from there would never
        // end, so the lookup has to fail and leave no object behind.
        registry.lazyPut<RegistryProbePlain>([&]() -> std::shared_ptr<RegistryProbePlain> {
            registry.find<RegistryProbePlain>();
            return nullptr;
        });
        QVERIFY_THROWS_EXCEPTION(ServiceNotFound, registry.find<RegistryProbePlain>());
        QVERIFY(!registry.isBuilt<RegistryProbePlain>());
    }

    // A closed object outlives the call that closed it until the event loop turns.
    void closedObjectIsReleasedOnTheNextTurn() {
        Journal journal;
        ServiceRegistry registry;
        registry.setCurrentOwner(RouteOwner{3, QStringLiteral("/Settings")});
        registry.lazyPut<RegistryProbeHooked>(
            [&] { return std::make_shared<RegistryProbeHooked>(&journal, 1); });
        // Held weakly so that the test does not extend the object's life: once the temporary
        // result is gone, only the registry keeps the object alive.
        std::weak_ptr<RegistryProbeHooked> weak = registry.find<RegistryProbeHooked>();
        registry.closeRoute(3);
        QCOMPARE(journal.log.last(), QStringLiteral("close A1"));
        QVERIFY(!weak.expired());
        // The release waits as a posted event, and this delivers it without a running event loop.
        // Code called from the object that is being closed can thus return before the object is
        // destroyed.
        QCoreApplication::sendPostedEvents();
        QVERIFY(weak.expired());
    }

    // A closed object still waiting for the loop goes with the registry, not after it: what it
    // was built over (a clock, the instance) may be gone by the next turn.
    void waitingObjectGoesWithTheRegistry() {
        Journal journal;
        std::weak_ptr<RegistryProbeHooked> weak;
        {
            // The inner block destroys the registry before any posted event is delivered, so the
            // object can only have been released by the registry's own teardown.
            ServiceRegistry registry;
            registry.setCurrentOwner(RouteOwner{3, QStringLiteral("/Settings")});
            registry.lazyPut<RegistryProbeHooked>(
                [&] { return std::make_shared<RegistryProbeHooked>(&journal, 1); });
            weak = registry.find<RegistryProbeHooked>();
            registry.closeRoute(3);
            QVERIFY(!weak.expired());
        }
        QVERIFY(weak.expired());
        QCoreApplication::sendPostedEvents(); // nothing is left to run
    }

    void qobjectWithParentIsRefused() {
        QObject parent;
        ServiceRegistry registry;
        // A QObject with a parent would have two owners, as the parent deletes its children and
        // the shared pointer deletes its object. The registry therefore throws instead of keeping
        // it.
        registry.lazyPut<QObject>([&] { return std::shared_ptr<QObject>(new QObject(&parent)); });
        QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.find<QObject>());
        QVERIFY(!registry.isBuilt<QObject>());
        // The refused object was released once, by its own shared pointer.
        QVERIFY(parent.children().isEmpty());
    }

    void factoryWithoutObjectFails() {
        ServiceRegistry registry;
        // A null result is reported with the same exception as a missing service, but the
        // registration stays. So isRegistered() alone does not promise that find() succeeds.
        registry.lazyPut<RegistryProbePlain>([] { return std::shared_ptr<RegistryProbePlain>(); });
        QVERIFY_THROWS_EXCEPTION(ServiceNotFound, registry.find<RegistryProbePlain>());
        QVERIFY(registry.isRegistered<RegistryProbePlain>());
        QVERIFY(!registry.isBuilt<RegistryProbePlain>());
    }

    // The wiring mechanism: wired rows register in table order, pending rows register nothing, a
    // repeated row is ignored, and the permanent row builds its object at once while the lazy ones
    // build nothing.
    void wiringRunsRowsInOrder() {
        Journal journal;
        auto makeHooked = [&](ServiceRegistry&) {
            return std::make_shared<RegistryProbeHooked>(&journal, 1);
        };
        auto makePlain = [&](ServiceRegistry&) {
            return std::make_shared<RegistryProbePlain>(&journal, 2);
        };
        // Row 2 has no factory and is pending, row 3 differs from row 1 by its tag and is a
        // separate key, and row 5 repeats the key of row 4. That leaves rows 1, 3 and 4 to take
        // effect.
        const std::vector<ServiceRow> rows{
            wiredRow<RegistryProbeHooked>(1, ServiceKind::Controller, "Hooked", {},
                                          RegistrationMode::Lazy, makeHooked),
            ServiceRow{2, ServiceKind::Repository, "NotBuiltYet", {}, RegistrationMode::Lazy, {}},
            wiredRow<RegistryProbeHooked>(3, ServiceKind::Controller, "Hooked", "logsPage",
                                          RegistrationMode::Recreate, makeHooked),
            wiredRow<RegistryProbePlain>(4, ServiceKind::SocketManager, "Plain", {},
                                         RegistrationMode::Permanent, makePlain),
            wiredRow<RegistryProbePlain>(5, ServiceKind::SocketManager, "Plain", {},
                                         RegistrationMode::Permanent, makePlain),
        };
        ServiceRegistry registry;
        QStringList order;
        // The listener hears only of registrations that take effect, which is why five rows give
        // three entries.
        registry.setRegistrationListener([&](const ServiceRegistry::RegistrationEvent& e) {
            order << e.key.describe() + QLatin1Char(' ') + registrationModeName(e.mode);
        });
        registerDesktopServices(registry, rows);
        QCOMPARE(order,
                 (QStringList{
                     "(anonymous namespace)::RegistryProbeHooked lazy",
                     "(anonymous namespace)::RegistryProbeHooked (tag \"logsPage\") re-create",
                     "(anonymous namespace)::RegistryProbePlain permanent",
                 }));
        QCOMPARE(registry.registrationCount(), 3);
        QCOMPARE(registry.builtCount(), 1);
        QVERIFY(registry.isBuilt<RegistryProbePlain>());

        // Entering again: every live entry ignores its second registration and the permanent
        // object stays the same.
        const auto manager = registry.find<RegistryProbePlain>();
        registerDesktopServices(registry, rows);
        QCOMPARE(registry.registrationCount(), 3);
        QCOMPARE(registry.find<RegistryProbePlain>().get(), manager.get());
        // Unlike put() in the script, which is handed a finished object, a repeated permanent row
        // is refused before its factory runs. Rows 4 and 5 went through two passes, and the serial
        // is still 1.
        QCOMPARE(journal.serial, 1); // no second socket manager was even built
    }

    // The desktop table as the wiring expects it.
    void desktopTableShape() {
        const std::vector<ServiceRow> rows = desktopServiceRows();
        QCOMPARE(int(rows.size()), 121);
        QMap<RegistrationMode, int> modes;
        QMap<ServiceKind, QSet<QString>> kinds;
        int tagged = 0;
        for (int i = 0; i < int(rows.size()); ++i) {
            // Row numbers start at 1 while the index starts at 0, so rows[35] below is row 36.
            QCOMPARE(rows[i].row, i + 1);
            ++modes[rows[i].mode];
            // Collects type and tag in a set, so the repeated repository counts once, and a tagged
            // entry counts apart from an untagged one of the same type.
            kinds[rows[i].kind].insert(rows[i].typeName + QLatin1Char('/') + rows[i].tag);
            if (!rows[i].tag.isEmpty()) {
                QCOMPARE(rows[i].tag, QStringLiteral("logsPage"));
                QCOMPARE(rows[i].mode, RegistrationMode::Recreate);
                ++tagged;
            }
        }
        QCOMPARE(modes[RegistrationMode::Lazy], 78); // 77 plus the repeated profile repository
        // 36 untagged rows plus the 6 tagged ones. Together with the lazy and permanent rows that
        // makes 78 + 42 + 1 = 121.
        QCOMPARE(modes[RegistrationMode::Recreate], 36 + 6);
        QCOMPARE(modes[RegistrationMode::Permanent], 1);
        QCOMPARE(tagged, 6);
        QCOMPARE(kinds[ServiceKind::Repository].size(), 40);
        QCOMPARE(kinds[ServiceKind::UseCase].size(), 46);
        QCOMPARE(kinds[ServiceKind::Controller].size(), 33);
        QCOMPARE(rows[35].typeName, QStringLiteral("DesktopSocketConnectionManager"));
        QCOMPARE(rows[35].mode, RegistrationMode::Permanent);
        QCOMPARE(rows[60].typeName, QStringLiteral("ProfileRepositoryImpl"));
        QCOMPARE(rows[61].typeName, QStringLiteral("ProfileRepositoryImpl"));
        QCOMPARE(rows[0].typeName, QStringLiteral("DesktopHomeController"));
        QCOMPARE(rows[36].typeName, QStringLiteral("SocketTokenRepository"));
        QCOMPARE(rows[76].typeName, QStringLiteral("SocketTokenUseCase"));
        QCOMPARE(rows[120].typeName, QStringLiteral("TransactionDetailsUseCase"));
        // A key appears twice only for the repeated repository.
        QSet<QString> keys;
        int repeats = 0;
        // The comma keeps the lookup before the insert. In the other order each row would find its
        // own key and count as a repeat.
        for (const ServiceRow& row : rows)
            repeats += keys.contains(row.typeName + QLatin1Char('/') + row.tag) ? 1 : 0,
                keys.insert(row.typeName + QLatin1Char('/') + row.tag);
        QCOMPARE(repeats, 1);
    }
};

QTEST_GUILESS_MAIN(TestServiceRegistry)
#include "test_service_registry.moc"
