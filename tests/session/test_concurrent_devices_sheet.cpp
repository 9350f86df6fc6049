/*
 * Takes the sign-in flavour of AccountSecurityController through a device logout, first with the
 * controller alone and then through the bottom sheet that shows it. Both tests store a record
 * before load(), which takes its device list from there. The fixture's scripted answers and
 * replies stand in for the user and the server, so they have to be set before the removal starts.
 */
#include "app/session/account_security_controller.h"
#include "app/session/pages/ui/device_pages.h"
#include "app/session/user_entity.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"
#include "session_fakes.h"
#include "session_fixtures.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

using namespace app::session;
using Flavour = AccountSecurityController::Flavour;

namespace {
// Signed in now: _dev2 and _dev3, the limit reached.
void storeRecord(SessionFixture& f) {
    UserEntity e = parseLoginResponse(fullSignInReply());
    // Appended last, so _dev3 is row 1 and _dev2 from the reply is row 0.
    e.conLogin.append({"D", "_dev3", "Desk", "04-Jan-26"});
    // Set here so that the cleared flag checked after the logout is a real change.
    e.maxConLogin = true;
    f.store.saveUserEntity(e);
    f.store.saveStoredUserId("AHMED");
    f.navigator.current = "/Login";
}
} // namespace

class TestConcurrentDevicesSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void logoutToasts_data();
    void logoutToasts();
    void continueStoresAndCloses();
};

// Two devices are listed at the start, so "left" is 1 when the server accepts and stays 2 on a
// refusal or an unreadable reply.
void TestConcurrentDevicesSheet::logoutToasts_data() {
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("toast");
    // The tone travels as an int, which QCOMPARE can print without knowing the enum.
    QTest::addColumn<int>("tone");
    QTest::addColumn<int>("left");
    QTest::newRow("ended") << okReply("Logged out") << "Logged out" << int(ToastTone::Positive)
                           << 1;
    QTest::newRow("refused") << refusedReply("Not allowed") << "Concurrent Device : Not allowed"
                             << int(ToastTone::Negative) << 2;
    // A reply without its number fields is unreadable: the sheet's own failure text.
    QTest::newRow("unreadable") << QJsonObject{{"success", true}, {"msg", "x"}}
                                << "Device Concurrent reply: \"execTime\""
                                << int(ToastTone::Negative) << 2;
}

void TestConcurrentDevicesSheet::logoutToasts() {
    QFETCH(QJsonObject, reply);
    QFETCH(QString, toast);
    QFETCH(int, tone);
    QFETCH(int, left);
    SessionFixture f;
    storeRecord(f);
    // One answer for the one confirmation dialog that a removal opens.
    f.notifier.answers = {true};
    f.api.reply("/priv/auth/concurrent", reply);
    AccountSecurityController c(f.services(), Flavour::SignInSheet);
    c.load();
    QCOMPARE(c.shownDevices().size(), 2);
    QCoro::waitFor(c.removeDevice(0));
    // Compared by prefix, because the unreadable row gives just the beginning of the failure text.
    QVERIFY2(f.notifier.toasts.last().text.startsWith(toast),
             qPrintable(f.notifier.toasts.last().text));
    QCOMPARE(int(f.notifier.toasts.last().tone), tone);
    QCOMPARE(c.shownDevices().size(), left);
    QVERIFY(!c.busy());
    // Each shown overlay must be hidden again on the failure paths too.
    QCOMPARE(f.notifier.overlayShown, f.notifier.overlayHidden);
}

// Continue before a logout only asks for one; after it the record is stored with the shorter
// list and the sheet closes, with no page change.
void TestConcurrentDevicesSheet::continueStoresAndCloses() {
    SessionFixture f;
    storeRecord(f);
    AccountSecurityController c(f.services(), Flavour::SignInSheet);
    c.load();
    // Declared after the controller and the fixture, so it is destroyed before them.
    QWidget window;
    window.resize(480, 800);
    window.show();
    // A QPointer becomes null if the sheet is deleted, and the sheet must still exist when
    // isClosing() is read after the last click.
    QPointer<app::ui_kit::ui::BottomSheet> sheet =
        ui::openConcurrentDevicesSheet(&window, c, f.clock);
    QVERIFY(sheet);
    auto* page = sheet->findChild<ui::ConcurrentDevicesPage*>();
    QVERIFY(page);
    QCOMPARE(page->rows().size(), 2);
    for (QPushButton* b : sheet->findChildren<QPushButton*>())
        QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->text()));
    // Moves the fake clock 1 ms past the opening time, so the picture shows the sheet fully open.
    f.clock.advance(app::ui_kit::ui::BottomSheet::kOpenMs + 1);
    const QString out = QDir(QStringLiteral(VELMORA_TEST_GRAB_DIR)).filePath("sign_in");
    QDir().mkpath(out);
    QVERIFY(window.grab().save(out + "/concurrent_devices_sheet.png"));

    page->continueButton()->click();
    QCOMPARE(f.notifier.texts().last(),
             QStringLiteral("Please remove your concurrent device & continue"));
    QVERIFY(!sheet->isClosing());

    f.notifier.answers = {true};
    f.api.reply("/priv/auth/concurrent", okReply("Logged out"));
    // A click gives no task to wait on, so the next line polls the list while events run.
    page->rows().at(1)->actionButton()->click();
    QTRY_COMPARE(c.shownDevices().size(), 1);
    QCOMPARE(page->rows().size(), 1);
    page->continueButton()->click();
    QVERIFY(sheet->isClosing());
    const auto stored = f.store.readUserEntity();
    QVERIFY(stored);
    QCOMPARE(stored->conLogin.size(), 1);
    // Row 1 was _dev3, so _dev2 is the session that remains.
    QCOMPARE(stored->conLogin.first().uniqueId, QStringLiteral("_dev2"));
    QVERIFY(!stored->maxConLogin);
    QVERIFY(f.navigator.history.isEmpty());
}

// The sheet and its window are widgets and need the full application object.
QTEST_MAIN(TestConcurrentDevicesSheet)
#include "test_concurrent_devices_sheet.moc"
