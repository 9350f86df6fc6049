#include "app/orders/remembered_pin.h"
#include "fake_credential_store.h"

#include <QtTest>

using namespace app::orders;

namespace {
struct FakeForm {
    QString pin;
    bool remember = false;
    PinFieldBinding::Field field() {
        return {[this] { return pin; }, [this](const QString& t) { pin = t; },
                [this](bool on) { remember = on; }};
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
};

void TestRememberedPin::entriesArePerUser() {
    FakeCredentialStore store;
    QString user = "AB123";
    RememberedPin pin(store, [&] { return user; });
    QVERIFY(pin.rememberPinForCurrentUser("4817"));
    QCOMPARE(store.entries.value("is_Account_Pin_AB123"), QStringLiteral("4817"));
    user = "ZZ9";
    pin.refreshRememberedPin();
    QCOMPARE(pin.sharedRememberedPin(), QString());
    QVERIFY(pin.rememberOrForgetPin("1111", true));
    QCOMPARE(store.entries.size(), 2);
    QVERIFY(pin.rememberOrForgetPin("ignored", false));
    QVERIFY(!store.entries.contains("is_Account_Pin_ZZ9"));
    QVERIFY(store.entries.contains("is_Account_Pin_AB123"));

    // No stored user id: the entry name has an empty id and still works.
    user.clear();
    QVERIFY(pin.rememberPinForCurrentUser("2222"));
    QVERIFY(store.entries.contains("is_Account_Pin_"));
}

void TestRememberedPin::rememberTrimsAndEmptyForgets() {
    FakeCredentialStore store;
    RememberedPin pin(store, [] { return QStringLiteral("U1"); });
    QSignalSpy changed(&pin, &RememberedPin::sharedPinChanged);
    QVERIFY(pin.rememberPinForCurrentUser("  4817 "));
    QCOMPARE(store.entries.value("is_Account_Pin_U1"), QStringLiteral("4817"));
    QCOMPARE(pin.sharedRememberedPin(), QStringLiteral("4817"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(changed.first().isEmpty()); // the signal never carries the PIN
    QVERIFY(pin.rememberPinForCurrentUser("   "));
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
    const int reads = store.reads;
    // Another window wrote to the store: this instance follows only on a user change.
    store.entries.insert("is_Account_Pin_U1", "9999");
    pin.refreshRememberedPin();
    QCOMPARE(store.reads, reads);
    QCOMPARE(pin.sharedRememberedPin(), QStringLiteral("4817"));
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
        PinFieldBinding binding(pin, form.field());
        QCOMPARE(form.pin, QStringLiteral("4817"));
        QVERIFY(form.remember);
        QVERIFY(pin.rememberPinForCurrentUser("5555"));
        QCOMPARE(form.pin, QStringLiteral("5555"));
        QVERIFY(pin.forgetPinForCurrentUser());
        QCOMPARE(form.pin, QString()); // it showed the bound PIN: cleared
        QVERIFY(!form.remember);
    }
    // A cancelled binding no longer touches the form.
    form.pin = "1234";
    QVERIFY(pin.rememberPinForCurrentUser("7777"));
    QCOMPARE(form.pin, QStringLiteral("1234"));
}

void TestRememberedPin::bindingLeavesATypedPinAlone() {
    FakeCredentialStore store;
    store.entries.insert("is_Account_Pin_U1", "4817");
    RememberedPin pin(store, [] { return QStringLiteral("U1"); });
    FakeForm form;
    PinFieldBinding binding(pin, form.field());
    form.pin = "2468"; // typed by the user
    QVERIFY(pin.forgetPinForCurrentUser());
    QCOMPARE(form.pin, QStringLiteral("2468"));
    QVERIFY(!form.remember);
}

void TestRememberedPin::failedWriteIsReportedAndChangesNothing() {
    FakeCredentialStore store;
    store.failWrites = true;
    RememberedPin pin(store, [] { return QStringLiteral("U1"); });
    QVERIFY(!pin.rememberPinForCurrentUser("4817"));
    QVERIFY(store.entries.isEmpty());
    QCOMPARE(pin.sharedRememberedPin(), QString());
}

QTEST_GUILESS_MAIN(TestRememberedPin)
#include "test_remembered_pin.moc"
