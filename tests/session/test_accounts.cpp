/*
 * Checks which modules a user level closes, and how loading the client list affects the default
 * account, the kept reply and the menu. The load tests first save a user record, then queue a
 * reply in the fake API, run ClientListService to its end and read the results from preferences,
 * signals and toasts. The record matters twice: its username forms the preference key of the
 * default account, and its level decides which modules are filtered.
 */
#include "app/session/client_list_service.h"
#include "session/session_fakes.h"
#include "session/session_fixtures.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace app::session;

// Lets a QVariant carry the module list, which is how QSignalSpy stores it and how the test below
// takes it out again.
Q_DECLARE_METATYPE(QList<app::session::Module>)

namespace {
// An accepted reply with the account codes added, so the parser finds its usual fields as well.
QJsonObject listReply(const QJsonArray& codes) {
    QJsonObject r = okReply();
    r["aClientList"] = codes;
    return r;
}
} // namespace

class TestAccounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The closed modules are compared as an ordered list, so their order in a row matters. A level
    // that is not known, is empty or differs in case closes all three, so the default is the
    // strict one.
    void gatingPerLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("closed");
        const QStringList all{"analytics", "screener", "researchPortal"};
        QTest::newRow("L3") << "L3" << QStringList();
        QTest::newRow("LA") << "LA" << QStringList{"screener", "researchPortal"};
        QTest::newRow("LP5") << "LP5" << all;
        QTest::newRow("L1") << "L1" << all;
        QTest::newRow("L2") << "L2" << all;
        QTest::newRow("LX") << "LX" << all;
        QTest::newRow("unknown") << "L9" << all;
        QTest::newRow("empty") << "" << all;
        QTest::newRow("case matters") << "l3" << all;
    }
    void gatingPerLevel() {
        QFETCH(QString, level);
        QFETCH(QStringList, closed);
        QStringList got;
        for (Module m : modulesDisabledForUserType(level))
            got.append(moduleKindText(m));
        QCOMPARE(got, closed);

        // Three lists that belong together by position: removing a kind must also remove the name
        // and icon at the same index, or the menu would mix them up.
        SideMenuEntries menu{{"Home", "Analytics", "Screener", "Research", "Cash"},
                             {"h", "a", "s", "r", "c"},
                             {"home", "analytics", "screener", "researchPortal", "cash"}};
        removeModulesDisabledForUserType(menu, level);
        // For "LA" two modules are closed, so 5 - 2 leaves 3 entries in each list.
        QCOMPARE(menu.kinds.size(), 5 - closed.size());
        QCOMPARE(menu.entries.size(), menu.kinds.size());
        QCOMPARE(menu.icons.size(), menu.kinds.size());
        for (const auto& k : closed)
            QVERIFY(!menu.kinds.contains(k));
        // Cash comes last, after the removable entries, so an index that slipped during removal
        // would show here.
        QVERIFY(menu.entries.contains("Cash") && menu.icons.contains("c"));
    }

    // With exactly one account the stored default is overwritten, here "OLD1" by "C1001", and both
    // signals are sent once.
    void singleAccountBecomesDefault() {
        SessionFixture f;
        UserEntity user = parseLoginResponse(fullSignInReply());
        f.store.saveUserEntity(user);
        f.store.writeDefaultAccount("AHMED", "OLD1");
        f.api.reply("/priv/client/list", listReply({"C1001"}));
        ClientListService service(f.services());
        QSignalSpy loaded(&service, &ClientListService::accountsLoaded);
        QSignalSpy filtered(&service, &ClientListService::modulesFiltered);
        QCoro::waitFor(service.loadClientListAndDefaultAccount());
        QCOMPARE(f.prefs.getString("default_Account_AHMED"), std::optional<QString>("C1001"));
        QVERIFY(!service.hasSeveralAccounts());
        QVERIFY(service.isOwnClientCode("C1001"));
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(filtered.size(), 1);
        // The sign-in cookies live under the public auth path, so they have to be copied to the
        // private path for the list request to carry them.
        QCOMPARE(f.api.cookieCopies.first(),
                 qMakePair(QString("/pub/auth"), QString("/priv/client/list")));
        QCOMPARE(service.defaultAccountForField(), std::optional<QString>("C1001"));
    }

    // With two accounts the choice belongs to the user, so the stored "OLD1" stays even though it
    // is not in the list.
    void severalAccountsLeaveDefault() {
        SessionFixture f;
        f.store.saveUserEntity(parseLoginResponse(fullSignInReply()));
        f.store.writeDefaultAccount("AHMED", "OLD1");
        f.api.reply("/priv/client/list", listReply({"C1", "C2"}));
        ClientListService service(f.services());
        QCoro::waitFor(service.loadClientListAndDefaultAccount());
        QCOMPARE(f.prefs.getString("default_Account_AHMED"), std::optional<QString>("OLD1"));
        QVERIFY(service.hasSeveralAccounts());
        QCOMPARE(service.lastReply().codes, (QStringList{"C1", "C2"}));
    }

    // Runs four loads on one service, accepted, refused, offline and malformed, so each step also
    // checks what the one before left behind.
    void refusalOfflineAndFailure() {
        SessionFixture f;
        f.store.saveUserEntity(parseLoginResponse(fullSignInReply()));
        ClientListService service(f.services());
        QSignalSpy filtered(&service, &ClientListService::modulesFiltered);
        f.api.reply("/priv/client/list", listReply({"C1"}));
        QCoro::waitFor(service.loadClientListAndDefaultAccount());
        // Needed because the fake keeps its last reply: without clearing, the queue would hold two
        // and the next load would get the accepted one again.
        f.api.replies.clear();
        f.api.reply("/priv/client/list", refusedReply("Session expired"));
        QCoro::waitFor(service.loadClientListAndDefaultAccount());
        QCOMPARE(f.notifier.texts(), QStringList{"ClintList Session expired"});
        QCOMPARE(service.lastReply().codes, QStringList{"C1"}); // the previous reply stays
        // The refused load filtered the modules too, as that depends on the saved user and not on
        // the list.
        QCOMPARE(filtered.size(), 2);
        // The reply record's level "LA" closes the screener and research portal.
        QCOMPARE(filtered.last().first().value<QList<Module>>(),
                 (QList<Module>{Module::Screener, Module::ResearchPortal}));

        f.network.available = false;
        // Offline, the load stops before the request: neither the call count nor the number of
        // filter signals may change.
        const int calls = f.api.calls.size();
        QCoro::waitFor(service.loadClientListAndDefaultAccount());
        QCOMPARE(f.api.calls.size(), calls);
        QCOMPARE(filtered.size(), 2);

        f.network.available = true;
        f.api.replies.clear();
        f.api.reply("/priv/client/list", QJsonObject{{"success", true}}); // no execTime
        QCoro::waitFor(service.loadClientListAndDefaultAccount());
        // A reply that cannot be parsed ends in a toast naming the missing field instead of an
        // exception reaching the caller.
        QVERIFY(f.notifier.texts().last().startsWith("ClientList reply: \"execTime\""));
    }

    // Two ids are refreshed on every route; a page with its own account section adds one more
    // after them.
    void accountSectionsRefreshByRoute() {
        const QStringList always{"LogsPageOrderSideChips", "AccountPageGetAccountNo"};
        QCOMPARE(accountSectionUpdateIds("/Base"), always);
        QCOMPARE(accountSectionUpdateIds("/Profile"),
                 always + QStringList{"ProfilePageGetAccountNo"});
        QCOMPARE(accountSectionUpdateIds("/Portfolio"),
                 always + QStringList{"PortfolioPageAccountSection"});
    }

    void defaultAccountNeedsAcceptedRecord() {
        SessionFixture f;
        ClientListService service(f.services());
        QCOMPARE(service.defaultAccountForField(), std::nullopt); // nothing stored
        // Has a username but was never marked as accepted, so the stored default "C1" must stay
        // hidden although its key matches.
        UserEntity refused;
        refused.username = "AHMED";
        f.store.saveUserEntity(refused);
        f.store.writeDefaultAccount("AHMED", "C1");
        QCOMPARE(service.defaultAccountForField(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestAccounts)
#include "test_accounts.moc"
