// The desktop Change Password and Change Pin rules: the checks in their order, the request body,
// the refusals and the remembered secrets, and that no secret reaches a log line.

#include "app/session/credential_change.h"
#include "session_fakes.h"

#include <QScopeGuard>
#include <QtTest>

using app::session::CredentialChangeDeps;
using app::session::DesktopCredentialChange;

namespace {

// Joins a DesktopCredentialChange to the session fakes and records what its two callbacks receive.
// The dependencies point into s and the lambdas capture this, so a Fixture must stay where it was
// built: a copy would still write to the first one. The fakes and lists are declared before change
// and therefore outlive it.
struct Fixture {
    SessionFixture s;
    QStringList savedPasswords;
    QStringList replacedPins;
    std::shared_ptr<DesktopCredentialChange> change;
    Fixture() {
        CredentialChangeDeps d;
        d.api = &s.api;
        d.paths = {"/pub", "/priv"};
        d.network = &s.network;
        d.notifier = &s.notifier;
        // A coroutine that finishes at once and reports success. It takes the text by value, so
        // the coroutine frame owns its own copy.
        d.saveStoredPassword = [this](QString p) -> QCoro::Task<bool> {
            savedPasswords << p;
            co_return true;
        };
        d.replaceRememberedPin = [this](const QString& pin) { replacedPins << pin; };
        // The dependencies are moved away here, so both callbacks have to be set before this line.
        change = std::make_shared<DesktopCredentialChange>(std::move(d));
    }
};

// Malformed JSON gives an empty object and no error, so a typing slip in a data row would act like
// a reply without fields.
QJsonObject replyOf(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestCredentialChange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bodiesKeepTheirKeyOrder();
    void passwordChange_data();
    void passwordChange();
    void pinChange_data();
    void pinChange();
    void secondPressWhileBusyIsIgnored();
    void noSecretReachesTheLog();
    void pageSetRules_data();
    void pageSetRules();
};

// Compared as bytes, since a parsed QJsonObject sorts its keys (conPass, newPass, oldPass) and
// would hide a changed order. The quote inside the old password also shows that the texts are
// escaped.
void TestCredentialChange::bodiesKeepTheirKeyOrder() {
    QCOMPARE(app::session::changePasswordBody("o\"ld", "n", "c"),
             QByteArray("{\"oldPass\":\"o\\\"ld\",\"newPass\":\"n\",\"conPass\":\"c\"}"));
    QCOMPARE(app::session::changePinBody("p", "1111", "2222", "2222"),
             QByteArray(R"({"pass":"p","oldPin":"1111","newPin":"2222","conPin":"2222"})"));
}

// "sent" and "done" are separate because a refused request does reach the server and still changes
// nothing: sent is true, done is false.
void TestCredentialChange::passwordChange_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("done");

    const QByteArray ok = R"({"success":true,"msg":"Changed on server","errorCode":0})";
    // Three blanks trim to nothing and also differ from "new", so this row shows that the empty
    // check comes before the match check.
    QTest::newRow("a blank input is empty")
        << QStringList{"old", "   ", "new"} << true << ok << "Field is required" << false << false;
    QTest::newRow("confirmation differs") << QStringList{"old", "new1", "new2"} << true << ok
                                          << "Passwords do not match" << false << false;
    // The inputs pass both checks, which leaves the missing network as the one reason to stop.
    QTest::newRow("offline only after the match check")
        << QStringList{"old", "new", "new"} << false << ok << "No internet connection" << false
        << false;
    QTest::newRow("server refuses")
        << QStringList{"old", "new", "new"} << true
        << QByteArray(R"({"success":false,"msg":"Current password is incorrect"})")
        << "Current password is incorrect" << true << false;
    // The blanks around " old " must be gone from the request body, which is compared with "old".
    QTest::newRow("server accepts")
        << QStringList{" old ", "new", "new"} << true << ok << "Changed on server" << true << true;
    // An empty msg is still a text, so the reply is accepted and the built-in success text takes
    // its place.
    QTest::newRow("accepted with an empty msg")
        << QStringList{"old", "new", "new"} << true << QByteArray(R"({"success":true,"msg":""})")
        << "Password changed successfully" << true << true;
    // A missing msg makes the reply unreadable even with success true, so the new password is not
    // saved. The PIN change accepts the same reply.
    QTest::newRow("a reply without msg is a failure")
        << QStringList{"old", "new", "new"} << true << QByteArray(R"({"success":true})")
        << "Change Password \"msg\" is not a text" << true << false;
}

void TestCredentialChange::passwordChange() {
    QFETCH(QStringList, inputs);
    QFETCH(bool, online);
    QFETCH(QByteArray, reply);
    QFETCH(QString, notice);
    QFETCH(bool, sent);
    QFETCH(bool, done);
    Fixture f;
    // The network state and the reply must be in place before the call, which reads both while it
    // runs.
    f.s.network.available = online;
    f.s.api.reply("/priv/auth/password", replyOf(reply));
    const bool closed = QCoro::waitFor(f.change->updatePassword(inputs[0], inputs[1], inputs[2]));
    QCOMPARE(closed, done);
    // Compares as many characters as the row expects, so a row may give just the start of a longer
    // text. value(0) yields an empty string when there is no notice, which fails the comparison
    // without an index out of range.
    QCOMPARE(f.s.notifier.texts().value(0).left(notice.size()), notice);
    // One notice for each outcome, success included.
    QCOMPARE(f.s.notifier.toasts.size(), 1);
    QCOMPARE(f.s.api.countCalls("/priv/auth/password"), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(f.s.api.calls.last().method, QString("PUT"));
        // The texts go trimmed, and the sign-in cookies are copied to the path first.
        QCOMPARE(f.s.api.calls.last().body,
                 app::session::changePasswordBody(inputs[0].trimmed(), inputs[1].trimmed(),
                                                  inputs[2].trimmed()));
        QCOMPARE(f.s.api.cookieCopies.value(0),
                 qMakePair(QString("/pub/auth"), QString("/priv/auth/password")));
        QCOMPARE(f.s.notifier.overlayShown, 1);
        QCOMPARE(f.s.notifier.overlayHidden, 1);
    }
    // The remembered password is replaced by the trimmed new one after an accepted reply; in the
    // other rows the callback must not run at all.
    QCOMPARE(f.savedPasswords, done ? QStringList{inputs[1].trimmed()} : QStringList{});
    // The busy flag must be down after an early stop as well, or the next press would be ignored.
    QVERIFY(!f.change->isBusy());
}

// "replaced" also gives the expected result: a non-empty list means that updatePin returns true.
void TestCredentialChange::pinChange_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QStringList>("replaced");

    const QByteArray ok = R"({"success":true,"msg":""})";
    // The old PIN "12" is too short as well, so the notice shows that empty inputs are looked for
    // before digits are counted.
    QTest::newRow("password empty first") << QStringList{"", "12", "5678", "5678"} << true << ok
                                          << "Field is required" << false << QStringList{};
    // "567" is both too short and different from "999"; the length notice wins, so the length
    // check runs first.
    QTest::newRow("three digits before the match check")
        << QStringList{"pw", "1234", "567", "999"} << true << ok << "Pin must be 4 digits" << false
        << QStringList{};
    // " 1234 " has six characters but four after trimming, so it passes. The callback receives the
    // trimmed "5678".
    QTest::newRow("blanks are removed before the count")
        << QStringList{"pw", " 1234 ", "5678 ", " 5678"} << true << ok << "Pin changed successfully"
        << true << QStringList{"5678"};
    // All three PINs have four digits, so the match check is the one that stops this row.
    QTest::newRow("new and confirmation differ")
        << QStringList{"pw", "1234", "5678", "5679"} << true << ok << "Pin do not match" << false
        << QStringList{};
    QTest::newRow("offline after every check")
        << QStringList{"pw", "1234", "5678", "5678"} << false << ok << "No internet connection"
        << false << QStringList{};
    QTest::newRow("server refuses")
        << QStringList{"pw", "1234", "5678", "5678"} << true
        << QByteArray(R"({"success":false,"msg":"Current PIN is incorrect"})")
        << "Current PIN is incorrect" << true << QStringList{};
    // Unlike the password change, a missing msg counts as accepted here and the built-in success
    // text is shown.
    QTest::newRow("reply without msg is accepted")
        << QStringList{"pw", "1234", "5678", "5678"} << true << QByteArray(R"({"success":true})")
        << "Pin changed successfully" << true << QStringList{"5678"};
}

void TestCredentialChange::pinChange() {
    QFETCH(QStringList, inputs);
    QFETCH(bool, online);
    QFETCH(QByteArray, reply);
    QFETCH(QString, notice);
    QFETCH(bool, sent);
    QFETCH(QStringList, replaced);
    Fixture f;
    f.s.network.available = online;
    f.s.api.reply("/priv/auth/pin", replyOf(reply));
    const bool closed =
        QCoro::waitFor(f.change->updatePin(inputs[0], inputs[1], inputs[2], inputs[3]));
    // Comparing the whole list checks the text and also that there is exactly one notice.
    QCOMPARE(f.s.notifier.texts(), QStringList{notice});
    QCOMPARE(f.s.api.countCalls("/priv/auth/pin"), sent ? 1 : 0);
    if (sent)
        QCOMPARE(f.s.api.calls.last().body,
                 app::session::changePinBody(inputs[0].trimmed(), inputs[1].trimmed(),
                                             inputs[2].trimmed(), inputs[3].trimmed()));
    QCOMPARE(f.replacedPins, replaced);
    QCOMPARE(closed, !replaced.isEmpty());
    // The password typed to confirm a PIN change must not be written to the store.
    QVERIFY(f.savedPasswords.isEmpty());
}

// An empty notice list fits both an offline stop and a success, so "done" is what tells the two
// apart.
void TestCredentialChange::pageSetRules_data() {
    QTest::addColumn<bool>("pin");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<bool>("done");
    QTest::newRow("password: offline says nothing")
        << false << QStringList{"old", "new", "new"} << false << QStringList{} << false;
    // One blank is not an empty text under these rules, and both blanks match, so the change goes
    // through. updatePassword would refuse it with "Field is required".
    QTest::newRow("password: a blank input is a typed text")
        << false << QStringList{"old", " ", " "} << true << QStringList{} << true;
    QTest::newRow("password: sent as typed")
        << false << QStringList{" old ", "new ", "new "} << true << QStringList{} << true;
    QTest::newRow("password: empty") << false << QStringList{"old", "", "new"} << true
                                     << QStringList{"Field is required"} << false;
    QTest::newRow("password: confirmation differs")
        << false << QStringList{"old", "new1", "new2"} << true
        << QStringList{"Passwords do not match"} << false;
    QTest::newRow("pin: offline says nothing")
        << true << QStringList{"pw", "1234", "5678", "5678"} << false << QStringList{} << false;
    // "12" and "567" are accepted here, while updatePin asks for four digits.
    QTest::newRow("pin: no length rule")
        << true << QStringList{"pw", "12", "567", "567"} << true << QStringList{} << true;
    QTest::newRow("pin: sent as typed")
        << true << QStringList{" pw", "1234", "5678", "5678"} << true << QStringList{} << true;
    QTest::newRow("pin: empty") << true << QStringList{"pw", "", "5678", "5678"} << true
                                << QStringList{"Field is required"} << false;
    QTest::newRow("pin: new and confirmation differ")
        << true << QStringList{"pw", "1234", "5678", "5679"} << true
        << QStringList{"Pin do not match"} << false;
}

// The page set checks its inputs by its own rules, says nothing while offline and shows its own
// success dialog instead of a toast; a changed PIN still replaces a remembered order PIN.
void TestCredentialChange::pageSetRules() {
    QFETCH(bool, pin);
    QFETCH(QStringList, inputs);
    QFETCH(bool, online);
    QFETCH(QStringList, notices);
    QFETCH(bool, done);
    Fixture f;
    f.s.network.available = online;
    const QString path =
        pin ? QStringLiteral("/priv/auth/pin") : QStringLiteral("/priv/auth/password");
    // The reply carries a msg, yet accepted rows expect no notice, so a server text shown as a
    // toast would fail the test.
    f.s.api.reply(path, replyOf(R"({"success":true,"msg":"Changed on server"})"));
    // The branch not chosen is not evaluated, which matters because password rows have three
    // inputs and inputs[3] would be out of range.
    const bool closed =
        QCoro::waitFor(pin ? f.change->updatePinPageSet(inputs[0], inputs[1], inputs[2], inputs[3])
                           : f.change->updatePasswordPageSet(inputs[0], inputs[1], inputs[2]));
    QCOMPARE(closed, done);
    QCOMPARE(f.s.notifier.texts(), notices);
    // No row here has a refusing server, so a request is sent exactly when the change succeeds.
    QCOMPARE(f.s.api.countCalls(path), done ? 1 : 0);
    if (done) {
        QCOMPARE(f.s.api.calls.last().body,
                 pin ? app::session::changePinBody(inputs[0], inputs[1], inputs[2], inputs[3])
                     : app::session::changePasswordBody(inputs[0], inputs[1], inputs[2]));
    }
    // The new value sits at a different index in each form: inputs[2] after the password and old
    // PIN, inputs[1] after the old password.
    QCOMPARE(f.replacedPins, pin && done ? QStringList{inputs[2]} : QStringList{});
    QCOMPARE(f.savedPasswords, !pin && done ? QStringList{inputs[1]} : QStringList{});
}

void TestCredentialChange::secondPressWhileBusyIsIgnored() {
    Fixture f;
    // Keeps the API call pending, so the first change is still under way when the second press
    // comes.
    f.s.api.hold = true;
    // The task starts running at the call itself, so isBusy() is true on the next line without any
    // event loop turn.
    auto first = f.change->updatePassword("old", "new", "new");
    QVERIFY(f.change->isBusy());
    // The second press has to return false at once; if it waited for the held call, this line
    // would not finish.
    QCOMPARE(QCoro::waitFor(f.change->updatePassword("old", "new", "new")), false);
    QCOMPARE(f.s.api.countCalls("/priv/auth/password"), 1);
    // Queued through a timer so that the release is emitted inside the event loop that waitFor
    // runs on the next line.
    QTimer::singleShot(0, &f.s.api, [&f] { Q_EMIT f.s.api.release(); });
    QVERIFY(QCoro::waitFor(std::move(first)));
    QVERIFY(!f.change->isBusy());
}

void TestCredentialChange::noSecretReachesTheLog() {
    // Static, because a message handler is a plain function pointer: the lambda can capture
    // nothing but may use a static local.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { lines << m; });
    // A failed check leaves the function early, and the guard puts the previous handler back in
    // that case too.
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    Fixture f;
    // Both changes fail in the API call, so the paths that report an error are the ones whose log
    // output is searched.
    f.s.api.failWith = QString("The server took too long to respond.");
    QVERIFY(!QCoro::waitFor(f.change->updatePassword("S3cret-old", "S3cret-new", "S3cret-new")));
    QVERIFY(!QCoro::waitFor(f.change->updatePin("S3cret-pw", "4321", "8765", "8765")));
    // The extra parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(
        f.s.notifier.texts(),
        (QStringList{"Change Password ChangePassword The server took too long to respond.",
                     "Change Pin ChangePinRepositoryImpl The server took too long to respond."}));
    // Without this an empty log would pass the loop below and prove nothing.
    QVERIFY(!lines.isEmpty());
    for (const QString& line : lines)
        for (const char* secret : {"S3cret", "4321", "8765"})
            QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
}

QTEST_GUILESS_MAIN(TestCredentialChange)
#include "test_credential_change.moc"
