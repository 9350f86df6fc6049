/*
 * Drives DefaultAccountController and checks what it leaves behind: the toast shown, the stored
 * preference, the input text and the refresh signals. The fixture signs a user in, if asked, and
 * wires the controller to a session store, a recording notifier and a list of codes; a test then
 * plants a stored value or an input around start() and calls save or remove. The failed-write test
 * builds the same parts by hand, since it needs a preference store whose persist() refuses. The
 * order-preference test leaves accounts aside and has two page controllers share one store.
 */
#include "app/accounts/default_account_controller.h"
#include "app/core/root/preferences_page_controller.h"
#include "app/session/session_store.h"
#include "session/session_fakes.h"

#include <QtTest>

using namespace app::accounts;

namespace {

// A signed-in user "ahmed" with the codes the account list gave.
struct DefaultAccountFixture {
    // Declared before the controller, which is given pointers to its store and notifier: members
    // are built in this order and destroyed in reverse, so the pointers stay valid for the
    // controller's whole life.
    SessionFixture session;
    QStringList codes{"C10001", "C10002"};
    // The callback captures the fixture's own address and reads codes at each call, not a copy
    // taken here.
    DefaultAccountController controller{
        {&session.store, &session.notifier, [this] { return codes; }, {}}};
    QStringList refreshes;

    explicit DefaultAccountFixture(bool signedIn = true) {
        if (signedIn) {
            app::session::UserEntity user;
            user.success = true;
            user.username = QStringLiteral("ahmed");
            session.store.saveUserEntity(user);
        }
        // Connected before a test can call start(), so the refresh that start() asks for is
        // recorded too.
        QObject::connect(&controller, &DefaultAccountController::updateRequested,
                         [this](const QString& id) { refreshes << id; });
    }
    // Reads the raw preference key, not the session store, so the tests also pin the key's form:
    // the prefix followed by the user name.
    std::optional<QString> stored() const {
        return session.prefs.getString(QStringLiteral("default_Account_ahmed"));
    }
    QString lastToast() const {
        return session.notifier.toasts.isEmpty() ? QString() : session.notifier.toasts.last().text;
    }
};

// A preference file that cannot be written.
class UnwritablePrefs : public engine::PreferenceStore {
protected:
    bool persist(const QJsonObject&, QString* error) override {
        *error = QStringLiteral("disk full");
        return false;
    }
};

} // namespace

class TestDefaultAccount : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failedWriteIsToldAndKeepsTheChoice_data();
    void failedWriteIsToldAndKeepsTheChoice();
    // Done with each kind of input: its toast, and what it leaves stored.
    void save_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty input") << true << ""
                                     << "Default Account cannot be empty."
                                     << "";
        // C10001 is one of the codes, so only the missing user can cause this refusal, which
        // shares its text with an empty input.
        QTest::newRow("no signed-in user") << false << "C10001"
                                           << "Default Account cannot be empty."
                                           << "";
        QTest::newRow("one of the codes") << true << "C10002"
                                          << "Default Account saved."
                                          << "C10002";
        // Codes are matched with their letter case: c10002 is refused though C10002 is listed.
        QTest::newRow("another letter case") << true << "c10002"
                                             << "Account not match."
                                             << "";
        QTest::newRow("not the user's code") << true << "C99999"
                                             << "Account not match."
                                             << "";
    }
    void save() {
        QFETCH(bool, signedIn);
        QFETCH(QString, input);
        QFETCH(QString, toast);
        QFETCH(QString, stored);
        DefaultAccountFixture f(signedIn);
        f.controller.start();
        // Set after start(), which may fill the input from the stored default.
        f.controller.accountInput = input;
        f.controller.saveDefaultAccount();
        QCOMPARE(f.lastToast(), toast);
        QCOMPARE(f.session.notifier.toasts.size(), 1);
        // value_or folds a missing key and an empty value together, so a blank expected value
        // accepts either.
        QCOMPARE(f.stored().value_or(QString()), stored);
        QCOMPARE(f.controller.savedDefault().value_or(QString()), stored);
    }

    // The stored default fills the input at start; removing it clears the input and the store.
    void startThenRemove() {
        DefaultAccountFixture f;
        f.session.store.writeDefaultAccount(QStringLiteral("ahmed"), QStringLiteral("C10001"));
        f.controller.start();
        QCOMPARE(f.controller.accountInput, QStringLiteral("C10001"));
        QCOMPARE(f.refreshes, QStringList{"RemoveAccountBtnUI"});
        f.controller.removeDefaultAccount();
        QCOMPARE(f.lastToast(), QStringLiteral("Default Account removed."));
        QVERIFY(f.controller.accountInput.isEmpty());
        QVERIFY(!f.stored());
        QVERIFY(!f.controller.savedDefault());
        QCOMPARE(f.refreshes.size(), 2);
    }

    void removeWithoutUser() {
        DefaultAccountFixture f(false);
        // Planted directly under the user's key, since nobody is signed in; the last check proves
        // that the refused removal leaves it there.
        f.session.prefs.setString(QStringLiteral("default_Account_ahmed"),
                                  QStringLiteral("C10001"));
        f.controller.start();
        f.controller.removeDefaultAccount();
        QCOMPARE(f.lastToast(), QStringLiteral("Default Account cannot be empty."));
        QVERIFY(f.stored());
    }

    // First start: slide-to-confirm on, leverage off; each switch stores and rebuilds its own row.
    void orderPreferences() {
        engine::PreferenceStore prefs;
        app::core::PreferencesPageController c(prefs);
        QVERIFY(c.slideToConfirm());
        QVERIFY(!c.leverage());
        QStringList ids;
        connect(&c, &app::core::PreferencesPageController::updateRequested, this,
                [&](const QString& id) { ids << id; });
        c.setLeverageOption(true);
        QCOMPARE(ids, QStringList{"PreferencesPageShowLeverage"});
        c.setSlideToConfirm(false);
        QCOMPARE(ids.last(), QStringLiteral("PreferencesPageSlideButton"));
        QCOMPARE(prefs.getBool("is_Leverage"), std::optional<bool>(true));
        QCOMPARE(prefs.getBool("is_Slide_Button"), std::optional<bool>(false));
        // A second controller on the same store must read back the opposite of both first-start
        // values, so defaults alone cannot satisfy these checks.
        app::core::PreferencesPageController again(prefs);
        QVERIFY(again.leverage());
        QVERIFY(!again.slideToConfirm());
    }
};

// A save or a removal that cannot be written is told, on screen and in the log, as
// "Default Account " and the error; the input and the saved default keep their values.
void TestDefaultAccount::failedWriteIsToldAndKeepsTheChoice_data() {
    QTest::addColumn<bool>("remove");
    QTest::newRow("save") << false;
    QTest::newRow("remove") << true;
}

void TestDefaultAccount::failedWriteIsToldAndKeepsTheChoice() {
    QFETCH(bool, remove);
    UnwritablePrefs prefs;
    InMemoryCredentialStore credentials;
    FakeNotifier notifier;
    app::session::SessionStore store{prefs, credentials};
    app::session::UserEntity user;
    user.success = true;
    user.username = QStringLiteral("ahmed");
    store.saveUserEntity(user);
    // start() must still find this value although persist() refuses, so reading it back cannot
    // depend on a successful write.
    store.writeDefaultAccount(user.username, QStringLiteral("C10001"));
    DefaultAccountController controller{{&store,
                                         &notifier,
                                         [] {
                                             return QStringList{"C10001", "C10002"};
                                         },
                                         {}}};
    controller.start();
    QCOMPARE(controller.accountInput, QStringLiteral("C10001"));
    // Must come before the action: QtTest matches the exact text and fails the test if the message
    // never arrives.
    QTest::ignoreMessage(QtInfoMsg, "Default Account disk full");
    if (remove) {
        controller.removeDefaultAccount();
    } else {
        // A listed code, so that the save gets past the matching and reaches the write.
        controller.accountInput = QStringLiteral("C10002");
        controller.saveDefaultAccount();
    }
    QCOMPARE(notifier.toasts.size(), 1);
    QCOMPARE(notifier.toasts.last().text, QStringLiteral("Default Account disk full"));
    // The input is not rolled back after a failed save: C10002 stays typed while the saved default
    // stays C10001.
    QCOMPARE(controller.accountInput, QString::fromLatin1(remove ? "C10001" : "C10002"));
    QCOMPARE(controller.savedDefault().value_or(QString()), QStringLiteral("C10001"));
}

QTEST_MAIN(TestDefaultAccount)
#include "test_default_account.moc"
