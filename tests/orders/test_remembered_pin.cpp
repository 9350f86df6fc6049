/*
 * Runs RememberedPin and PinFieldBinding against an in-memory credential store, and
 * KeyringPinStore against a keyring whose coroutines wait on a signal. The shared PIN lives in
 * RememberedPin, keyed by the user id its callback returns, and a binding copies changes of it
 * into a form. The store can answer inside the call, hold its answers until told to release them,
 * or refuse writes. The tests use this to place user changes, typing, newer writes and destruction
 * between a request and its answer.
 */
#include "app/orders/keyring_pin_store.h"
#include "app/orders/remembered_pin.h"
#include "app/session/credential_store.h"
#include "fake_credential_store.h"

#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::orders;

// The platform keyring as the PIN store sees it: every job stays open until the gate opens.
class KeyringGate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void open();
};

namespace {
class GatedKeyring : public app::session::CredentialStore {
public:
    // One emission resumes the jobs waiting at that moment; a job started later waits for the next
    // one. The last test relies on this to separate the two steps of a removal.
    KeyringGate gate;
    QHash<QString, QString> entries;
    // The strings are taken by value because the coroutine uses them after it has been suspended,
    // when a caller's temporaries would be gone.
    QCoro::Task<bool> remember(QString entry, QString secret) override {
        co_await qCoro(&gate, &KeyringGate::open);
        entries.insert(entry, secret);
        co_return true;
    }
    QCoro::Task<std::optional<QString>> read(QString entry) override {
        co_await qCoro(&gate, &KeyringGate::open);
        // The explicit check keeps a missing entry (nullopt) distinct from an entry that holds an
        // empty text.
        if (!entries.contains(entry))
            co_return std::nullopt;
        co_return entries.value(entry);
    }
    QCoro::Task<> forget(QString entry) override {
        co_await qCoro(&gate, &KeyringGate::open);
        entries.remove(entry);
    }
};

// What a call answered; NoAnswer while it has not.
enum Heard { NoAnswer, Yes, No };
// The returned callback writes through a reference, so the Heard variable has to live until the
// answer comes or is dropped.
RememberedPin::Answer into(Heard& h) {
    return [&h](bool ok) { h = ok ? Yes : No; };
}
// Usable only where the store answers before the call returns: h is local and is read at once.
// Tests that hold answers pass their own Heard instead.
Heard remember(RememberedPin& pin, const QString& p) {
    Heard h = NoAnswer;
    pin.rememberPinForCurrentUser(p, nullptr, into(h));
    return h;
}
Heard rememberOrForget(RememberedPin& pin, const QString& p, bool on) {
    Heard h = NoAnswer;
    pin.rememberOrForgetPin(p, on, nullptr, into(h));
    return h;
}
Heard forget(RememberedPin& pin) {
    Heard h = NoAnswer;
    pin.forgetPinForCurrentUser(nullptr, into(h));
    return h;
}

// The field functions capture this, so a form has to outlive its binding. The tests declare the
// form first for that reason.
struct FakeForm {
    QString pin;
    bool remember = false;
    bool silent = false;
    PinFieldBinding::Field field() {
        // The order is fixed by Field: read the text, set the text, set the remember tick, set the
        // flag that the store is not answering.
        return {[this] { return pin; }, [this](const QString& t) { pin = t; },
                [this](bool on) { remember = on; }, [this](bool on) { silent = on; }};
    }
};
} // namespace

class TestRememberedPin : public QObject {
    Q_OBJECT
private slots:
    void entriesArePerUser();
    void rememberTrimsAndEmptyForgets();
    void refreshReadsOnlyWhenTheUserChanges();
    void bindingFollowsTheSharedValue();
    void bindingLeavesATypedPinAlone();
    void failedWriteIsReportedAndChangesNothing();
    void neverAnsweringStoreIsReportedAndNothingWaits();
    void lateAnswerIsUsedOnlyIfStillWanted_data();
    void lateAnswerIsUsedOnlyIfStillWanted();
    void answerAfterTheAskerIsGoneIsDropped();
    void keyringStoreReturnsBeforeTheKeyringAnswers();
};

void TestRememberedPin::entriesArePerUser() {
    FakeCredentialStore store;
    // Captured by reference below, so assigning to it switches the user under a living
    // RememberedPin.
    QString user = "AB123";
    RememberedPin pin(store, [&] { return user; });
    QCOMPARE(remember(pin, "4817"), Yes);
    QCOMPARE(store.entries.value("is_Account_Pin_AB123"), QStringLiteral("4817"));
    user = "ZZ9";
    // The new id is noticed on refresh; ZZ9 has no entry, so the shared PIN becomes empty instead
    // of keeping the PIN of AB123.
    pin.refreshRememberedPin();
    QCOMPARE(pin.sharedRememberedPin(), QString());
    QCOMPARE(rememberOrForget(pin, "1111", true), Yes);
    QCOMPARE(store.entries.size(), 2);
    // With the tick off the text is not stored: the call removes the entry of the current user and
    // leaves the other user's entry in place.
    QCOMPARE(rememberOrForget(pin, "ignored", false), Yes);
    QVERIFY(!store.entries.contains("is_Account_Pin_ZZ9"));
    QVERIFY(store.entries.contains("is_Account_Pin_AB123"));

    // No stored user id: the entry name has an empty id and still works.
    user.clear();
    QCOMPARE(remember(pin, "2222"), Yes);
    QVERIFY(store.entries.contains("is_Account_Pin_"));
}

void TestRememberedPin::rememberTrimsAndEmptyForgets() {
    FakeCredentialStore store;
    RememberedPin pin(store, [] { return QStringLiteral("U1"); });
    QSignalSpy changed(&pin, &RememberedPin::sharedPinChanged);
    QCOMPARE(remember(pin, "  4817 "), Yes);
    QCOMPARE(store.entries.value("is_Account_Pin_U1"), QStringLiteral("4817"));
    QCOMPARE(pin.sharedRememberedPin(), QStringLiteral("4817"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(changed.first().isEmpty()); // the signal never carries the PIN
    // Three blanks trim to an empty PIN, which removes the entry instead of storing an empty one,
    // and still answers Yes.
    QCOMPARE(remember(pin, "   "), Yes);
    QVERIFY(store.entries.isEmpty());
    QCOMPARE(pin.sharedRememberedPin(), QString());
}

void TestRememberedPin::refreshReadsOnlyWhenTheUserChanges() {
    FakeCredentialStore store;
    store.entries.insert("is_Account_Pin_U1", "4817");
    QString user = "U1";
    RememberedPin pin(store, [&] { return user; });
    pin.refreshRememberedPin();
    QCOMPARE(pin.sharedRememberedPin(), QStringLiteral("4817"));
    // The count is taken after the first load, so an extra read by the second refresh would show.
    const int reads = store.reads;
    // Another window wrote to the store: this instance follows only on a user change.
    store.entries.insert("is_Account_Pin_U1", "9999");
    pin.refreshRememberedPin();
    QCOMPARE(store.reads, reads);
    QCOMPARE(pin.sharedRememberedPin(), QStringLiteral("4817"));
    // A new id forces a read, and as U2 has no entry the old PIN must go.
    user = "U2";
    pin.refreshRememberedPin();
    QCOMPARE(pin.sharedRememberedPin(), QString());
}

void TestRememberedPin::bindingFollowsTheSharedValue() {
    FakeCredentialStore store;
    store.entries.insert("is_Account_Pin_U1", "4817");
    RememberedPin pin(store, [] { return QStringLiteral("U1"); });
    FakeForm form;
    {
        // No refresh was called before this: creating the binding is enough to load the PIN and
        // fill the form.
        PinFieldBinding binding(pin, form.field());
        QCOMPARE(form.pin, QStringLiteral("4817"));
        QVERIFY(form.remember);
        QCOMPARE(remember(pin, "5555"), Yes);
        QCOMPARE(form.pin, QStringLiteral("5555"));
        QCOMPARE(forget(pin), Yes);
        QCOMPARE(form.pin, QString()); // it showed the bound PIN: cleared
        QVERIFY(!form.remember);
    }
    // A cancelled binding no longer touches the form.
    form.pin = "1234";
    // The binding ended with the block above, so the shared value changes while the form keeps
    // 1234.
    QCOMPARE(remember(pin, "7777"), Yes);
    QCOMPARE(form.pin, QStringLiteral("1234"));
}

void TestRememberedPin::bindingLeavesATypedPinAlone() {
    FakeCredentialStore store;
    store.entries.insert("is_Account_Pin_U1", "4817");
    RememberedPin pin(store, [] { return QStringLiteral("U1"); });
    FakeForm form;
    PinFieldBinding binding(pin, form.field());
    // The text now differs from the shared 4817, so forgetting clears the tick but must not wipe
    // what was typed.
    form.pin = "2468"; // typed by the user
    QCOMPARE(forget(pin), Yes);
    QCOMPARE(form.pin, QStringLiteral("2468"));
    QVERIFY(!form.remember);
}

void TestRememberedPin::failedWriteIsReportedAndChangesNothing() {
    FakeCredentialStore store;
    store.failWrites = true;
    RememberedPin pin(store, [] { return QStringLiteral("U1"); });
    // The shared PIN changes only on a successful write; otherwise forms would show a PIN that was
    // never saved.
    QCOMPARE(remember(pin, "4817"), No);
    QVERIFY(store.entries.isEmpty());
    QCOMPARE(pin.sharedRememberedPin(), QString());
}

void TestRememberedPin::neverAnsweringStoreIsReportedAndNothingWaits() {
    FakeCredentialStore store;
    store.entries.insert("is_Account_Pin_U1", "4817");
    store.holdAnswers = true;
    RememberedPin pin(store, [] { return QStringLiteral("U1"); });
    // A short limit lets the test reach the timeout quickly while the store stays silent.
    pin.setAnswerLimit(30);
    FakeForm form;
    PinFieldBinding binding(pin, form.field());
    // The binding returned at once with the read still out.
    QVERIFY(pin.isLoading());
    QCOMPARE(store.heldCount(), 1);
    QCOMPARE(form.pin, QString());
    form.pin = "2468"; // the user types meanwhile
    Heard h = NoAnswer;
    // The read is still held here, so this write has to be reported as failed by the limit and not
    // by the store.
    pin.rememberPinForCurrentUser("2468", nullptr, into(h));
    QCOMPARE(h, NoAnswer);
    // QTRY_COMPARE runs the event loop while it waits, which lets the limit expire.
    QTRY_COMPARE(h, No);
    QVERIFY(pin.storeUnavailable());
    QVERIFY(form.silent);
    QVERIFY(!pin.isLoading());
    QCOMPARE(form.pin, QStringLiteral("2468"));
    QCOMPARE(pin.sharedRememberedPin(), QString());
    // The held write never took effect, so the old entry is still in the store.
    QCOMPARE(store.entries.value("is_Account_Pin_U1"), QStringLiteral("4817"));
}

// Each row gives whether the limit passes first, what happens while the read is held, and then the
// expected shared PIN and form text.
void TestRememberedPin::lateAnswerIsUsedOnlyIfStillWanted_data() {
    QTest::addColumn<bool>("pastTheLimit");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("shared");
    QTest::addColumn<QString>("field");
    QTest::newRow("slow, still wanted") << false << ""
                                        << "4817"
                                        << "4817";
    QTest::newRow("past the limit, still wanted") << true << ""
                                                  << "4817"
                                                  << "4817";
    // The held answer belongs to U1 and must not be shown to U2, who has no entry.
    QTest::newRow("user changed") << true << "user"
                                  << ""
                                  << "";
    // The two results differ: the late 4817 becomes the shared value, but the form keeps the typed
    // 2468.
    QTest::newRow("typed meanwhile") << false << "typed"
                                     << "4817"
                                     << "2468";
    // The read is answered before the write, and the older 4817 must not win over 5555.
    QTest::newRow("newer write") << false << "write"
                                 << "5555"
                                 << "5555";
}

void TestRememberedPin::lateAnswerIsUsedOnlyIfStillWanted() {
    QFETCH(bool, pastTheLimit);
    QFETCH(QString, meanwhile);
    QFETCH(QString, shared);
    QFETCH(QString, field);
    FakeCredentialStore store;
    store.entries.insert("is_Account_Pin_U1", "4817");
    store.holdAnswers = true;
    QString user = "U1";
    RememberedPin pin(store, [&] { return user; });
    // 20 is soon exceeded; 60000 is far beyond the run time, so those rows test a slow answer
    // without a timeout.
    pin.setAnswerLimit(pastTheLimit ? 20 : 60000);
    FakeForm form;
    PinFieldBinding binding(pin, form.field());
    if (pastTheLimit)
        QTRY_VERIFY(pin.storeUnavailable());
    Heard wrote = NoAnswer;
    if (meanwhile == u"user") {
        user = "U2";
        pin.refreshRememberedPin();
    } else if (meanwhile == u"typed") {
        form.pin = "2468";
    } else if (meanwhile == u"write") {
        pin.rememberPinForCurrentUser("5555", nullptr, into(wrote));
    }
    // The first read answers now; the rest answer in their order.
    store.answerHeld();
    QCOMPARE(pin.sharedRememberedPin(), shared);
    QCOMPARE(form.pin, field);
    // A late answer also proves that the store is back, so the unavailable state and the form's
    // flag are cleared.
    QVERIFY(!pin.storeUnavailable());
    QVERIFY(!form.silent);
    if (meanwhile == u"write")
        QCOMPARE(wrote, Yes);
}

void TestRememberedPin::answerAfterTheAskerIsGoneIsDropped() {
    FakeCredentialStore store;
    store.entries.insert("is_Account_Pin_U1", "4817");
    store.holdAnswers = true;
    auto pin = std::make_unique<RememberedPin>(store, [] { return QStringLiteral("U1"); });
    auto asker = std::make_unique<QObject>();
    int heard = 0;
    // The second argument is the object on whose behalf the answer is wanted; once it is
    // destroyed, the callback must not run.
    pin->readRememberedPin("U1", asker.get(), [&](const std::optional<QString>&) { ++heard; });
    pin->rememberPinForCurrentUser("1234", nullptr, [&](bool) { ++heard; });
    asker.reset(); // the screen closed
    store.answerHeld();
    QCOMPARE(heard, 1); // only the call whose asker lives
    store.holdAnswers = true;
    pin->readRememberedPin("U1", nullptr, [&](const std::optional<QString>&) { ++heard; });
    // This read had no asker to guard it, so the end of RememberedPin itself has to drop the
    // answer.
    pin.reset(); // the whole window closed
    store.answerHeld();
    QCOMPARE(heard, 1);
}

// The keyring adapter starts the job and returns; the answer comes when the job ends (it used to
// wait for it in a nested event loop, and a keyring that never answered held the caller).
void TestRememberedPin::keyringStoreReturnsBeforeTheKeyringAnswers() {
    auto keyring = std::make_unique<GatedKeyring>();
    // The store takes ownership of the keyring; this plain pointer stays valid only while the
    // store lives.
    GatedKeyring* k = keyring.get();
    k->entries.insert("is_Account_Pin_U1", "4817");
    KeyringPinStore store(std::move(keyring));
    int answers = 0;
    std::optional<QString> read;
    bool wrote = false;
    bool removed = false;
    store.read("is_Account_Pin_U1", [&](std::optional<QString> v) {
        ++answers;
        read = v;
    });
    store.write("is_Account_Pin_U3", "5555", [&](bool ok) {
        ++answers;
        wrote = ok;
    });
    store.remove("is_Account_Pin_U2", [&](bool ok) {
        ++answers;
        removed = ok;
    });
    QCOMPARE(answers, 0); // every call returned with its job open
    Q_EMIT k->gate.open();
    // The read and the write each need one job and end with the first opening; the removal does
    // not.
    QTRY_COMPARE(answers, 2);
    QCOMPARE(read, std::optional<QString>("4817"));
    QVERIFY(wrote);
    QCOMPARE(k->entries.value("is_Account_Pin_U3"), QStringLiteral("5555"));
    // The removal forgets, then reads back to tell: one more job.
    QTest::qWait(20);
    // Still 2 after the event loop has run: the removal now waits at the gate with its read-back.
    QCOMPARE(answers, 2);
    Q_EMIT k->gate.open();
    QTRY_COMPARE(answers, 3);
    // U2 never had an entry. The read-back finds nothing, and that counts as a successful removal.
    QVERIFY(removed);
}

QTEST_GUILESS_MAIN(TestRememberedPin)
#include "test_remembered_pin.moc"
