/*
 * Drives ProfileController through stubbed ports and checks what a profile load requests, reports
 * and keeps. The fixture answers the fetch with a prepared reply or an exception, and writes
 * overlay, toast and log calls into one list so that their order can be compared. The table-driven
 * test first loads one profile successfully, then runs a second load per row and looks at which of
 * the two replies is held. The other test follows the default account from the session's user name
 * through the preferences into the account field.
 */
#include "app/page_set/profile_controller.h"

#include <QtTest>
#include <stdexcept>

using app::accounts::ClientInfoResponse;
using app::page_set::ProfileController;

namespace {
struct Fixture {
    QStringList said; // overlay, toasts and log lines in order
    QList<app::core::ApiRequestParams> calls;
    ClientInfoResponse next;
    bool throws = false;
    bool online = true;
    std::optional<app::session::UserEntity> stored;
    QHash<QString, QString> prefs;
    // Must stay the last member: ports() captures this, and the lambdas use the members above,
    // which therefore outlive the controller.
    ProfileController c{ports()};

    ProfileController::Ports ports() {
        ProfileController::Ports p;
        p.fetch = [this](app::core::ApiRequestParams r) -> QCoro::Task<ClientInfoResponse> {
            // Recorded before the throw, so a failing fetch still counts as one request.
            calls.append(r);
            if (throws)
                throw std::runtime_error("Profile timeout");
            co_return next;
        };
        p.path = "/priv/client/info";
        p.isNetworkAvailable = [this] { return online; };
        p.ownAccountCodes = [] { return QStringList{"ABC123", "C200"}; };
        p.readSession = [this] { return stored; };
        // An absent key gives nullopt, which keeps it distinct from a stored empty text.
        p.readPreference = [this](const QString& name) -> std::optional<QString> {
            if (!prefs.contains(name))
                return std::nullopt;
            return prefs.value(name);
        };
        p.showOverlay = [this] { said << "show"; };
        p.hideOverlay = [this] { said << "hide"; };
        p.toast = [this](const QString& t) { said << "toast " + t; };
        p.log = [this](const QString& t) { said << "log " + t; };
        return p;
    }
};
} // namespace

class TestProfileController : public QObject {
    Q_OBJECT
private slots:
    void loads_data();
    void loads();
    void prefillFromStoredDefault();
};

void TestProfileController::loads_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("outcome");  // 0 ok, 1 refused, 2 throws
    QTest::addColumn<QString>("sent"); // "" no request
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("own account") << "ABC123" << true << 0 << "ABC123" << QStringList{"show", "hide"}
                                 << true;
    // The ownership check ignores the outer blanks, yet the request carries the field as typed,
    // blanks included.
    QTest::newRow("blanks around pass, sent untrimmed")
        << " ABC123 " << true << 0 << " ABC123 " << QStringList{"show", "hide"} << true;
    // Refused before any request: the overlay is hidden without having been shown, and no toast
    // explains it. Offline, further down, leaves even the hide out.
    QTest::newRow("lower case is not own")
        << "abc123" << true << 0 << "" << QStringList{"hide"} << false;
    QTest::newRow("another's account") << "Z999" << true << 0 << "" << QStringList{"hide"} << false;
    QTest::newRow("empty field") << "" << true << 0 << "" << QStringList{"hide"} << false;
    QTest::newRow("offline") << "ABC123" << false << 0 << "" << QStringList{} << false;
    QTest::newRow("refused") << "C200" << true << 1 << "C200"
                             << QStringList{"show", "hide", "toast Profile No such client"}
                             << false;
    // The overlay is hidden before the error is logged and shown. The exception's text appears in
    // both, while a refused reply is not logged.
    QTest::newRow("failed") << "C200" << true << 2 << "C200"
                            << QStringList{"show", "hide", "log ProfileController Profile timeout",
                                           "toast Profile Profile timeout"}
                            << false;
}

void TestProfileController::loads() {
    QFETCH(QString, field);
    QFETCH(bool, online);
    QFETCH(int, outcome);
    QFETCH(QString, sent);
    QFETCH(QStringList, said);
    QFETCH(bool, replaced);
    Fixture f;
    // A profile shown before: a failed load must keep it.
    f.next.success = true;
    f.next.info.clientName = "Before";
    f.c.accountField = "ABC123";
    QCoro::waitFor(f.c.loadClientProfile());
    QCOMPARE(f.c.reply().info.clientName, QString("Before"));
    // The first load left its own "show", "hide" and request behind; the expectations cover the
    // second load alone.
    f.said.clear();
    f.calls.clear();

    f.online = online;
    f.next = {};
    f.next.success = outcome == 0;
    f.next.msg = "No such client";
    // Set for the refused outcome as well, so finding "Before" afterwards proves that the data of
    // a refused reply is not taken over.
    f.next.info.clientName = "After";
    f.throws = outcome == 2;
    f.c.accountField = field;
    QSignalSpy updated(&f.c, &ProfileController::updated);
    QCoro::waitFor(f.c.loadClientProfile());
    QCOMPARE(f.said, said);
    if (sent.isEmpty()) {
        QVERIFY(f.calls.isEmpty());
    } else {
        QCOMPARE(f.calls.size(), 1);
        QCOMPARE(f.calls.first().path, QString("/priv/client/info"));
        QCOMPARE(f.calls.first().body->value("clientCode").toString(), sent.toUpper());
    }
    QCOMPARE(f.c.reply().info.clientName, QString(replaced ? "After" : "Before"));
    // The view is notified when the profile was replaced; a refused, failed or blocked load emits
    // nothing.
    QCOMPARE(updated.size(), replaced ? 1 : 0);
    if (replaced)
        QCOMPARE(updated.first().first().toString(), QString("ProfilePage"));
}

void TestProfileController::prefillFromStoredDefault() {
    Fixture f;
    f.c.prefillProfileAccount(); // nothing stored
    QVERIFY(f.c.accountField.isEmpty());
    app::session::UserEntity e;
    e.success = true;
    e.username = "CUST01";
    f.stored = e;
    // The key ends in the session's user name, so it has to match the username set above.
    f.prefs["default_Account_CUST01"] = "C200";
    f.next.success = true;
    f.c.startProfileController();
    QCOMPARE(f.c.accountField, QString("C200"));
    QCOMPARE(f.c.defaultAccount(), std::optional<QString>("C200"));
    // The start call gives the test nothing to wait on, so this runs the event loop until the load
    // it triggers has made its request.
    QTRY_COMPARE(f.calls.size(), 1);
    // A record whose sign-in failed keeps the field as it was.
    Fixture g;
    // Uses a fresh fixture, as the first one already has its field filled.
    e.success = false;
    g.stored = e;
    g.prefs["default_Account_CUST01"] = "C200";
    g.c.prefillProfileAccount();
    QVERIFY(g.c.accountField.isEmpty());
    // The default account is still found for this record; it is the prefill that heeds the success
    // flag.
    QCOMPARE(g.c.defaultAccount(), std::optional<QString>("C200"));
}

// No widgets are involved, so a QCoreApplication is enough to run the event loop.
QTEST_GUILESS_MAIN(TestProfileController)
#include "test_profile_controller.moc"
