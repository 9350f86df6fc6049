#include "app/session/account_security_controller.h"
#include "app/session/desktop_sign_in_controller.h"
#include "app/session/ui/account_security_page.h"
#include "app/session/ui/desktop_sign_in_page.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/session/ui/verify_email_pages.h"
#include "app/session/verify_email_controller.h"
#include "session/session_fakes.h"
#include "session/session_fixtures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace app::session;
using namespace app::session::ui;

class TestSignInPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rememberedPasswordStaysHidden() {
        SessionFixture f;
        f.prefs.setString("user_id", "AHMED");
        f.credentials.entries.insert("user_pass", "Secret#1");
        DesktopSignInController c(f.services());
        DesktopSignInPage page(c);
        QCoro::waitFor(c.start("1.0.15"));
        QLineEdit* password = page.passwordField()->input();
        QCOMPARE(page.userIdField()->input()->text(), QStringLiteral("AHMED"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QVERIFY(!page.passwordField()->eyeButton()->isEnabled());
        page.passwordField()->eyeButton()->click();
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        // Typing starts a new password; only that one can be revealed.
        password->setFocus();
        password->end(false);
        QTest::keyClick(password, Qt::Key_Z);
        QCOMPARE(password->text(), QStringLiteral("z"));
        QCOMPARE(c.passwordText(), QStringLiteral("z"));
        QVERIFY(page.passwordField()->eyeButton()->isEnabled());
        page.passwordField()->eyeButton()->click();
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        page.passwordField()->eyeButton()->click();
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }

    void enterMovesOnThenSignsIn() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        DesktopSignInPage page(c);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::keyClicks(page.userIdField()->input(), "ahmed");
        QTest::keyClick(page.userIdField()->input(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), page.passwordField()->input());
        QTest::keyClicks(page.passwordField()->input(), "Secret#1");
        QTest::keyClick(page.passwordField()->input(), Qt::Key_Return);
        QCOMPARE(f.api.countCalls("/pub/auth"), 1);
        QVERIFY(!page.grab().isNull());
    }

    void rememberOnlyByTheBox() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        DesktopSignInPage page(c);
        page.show();
        QVERIFY(c.remember());
        QTest::mouseClick(page.rememberLabel(), Qt::LeftButton);
        QVERIFY(c.remember());
        page.rememberBox()->click();
        QVERIFY(!c.remember());
        QVERIFY(!page.rememberBox()->isChecked());
    }

    void forgotCardTurnsAndFocuses() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        DesktopSignInPage page(c);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.shownSide(), 0);
        QTest::mouseClick(page.forgotLink(), Qt::LeftButton);
        QCOMPARE(page.shownSide(), 1);
        f.clock.advance(700);
        QCOMPARE(QApplication::focusWidget(), page.forgotUserIdField()->input());

        QTest::keyClicks(page.emailField()->input(), "a@b.c");
        QCOMPARE(page.emailField()->errorText(), QStringLiteral("Invalid email address."));
        QTest::keyClicks(page.forgotUserIdField()->input(), "ahmed");
        page.sendButton()->click();
        QVERIFY(f.api.calls.isEmpty());

        QTest::mouseClick(page.backLink(), Qt::LeftButton);
        QCOMPARE(page.shownSide(), 0);
        f.clock.advance(700);
        QCOMPARE(QApplication::focusWidget(), page.userIdField()->input());
    }

    void verifyEmailScreens() {
        SessionFixture f;
        f.store.saveStoredUserId("AHMED");
        VerifyEmailController c(f.services(), VerifyEmailController::Flavour::Desktop);
        VerifyEmailPage page(c);
        page.show();
        QCoro::waitFor(c.start("AHMED"));
        QCOMPARE(page.countdownLabel()->text(), QStringLiteral("0:60"));
        f.clock.advance(55000);
        QCOMPARE(page.countdownLabel()->text(), QStringLiteral("0:05"));
        QTest::mouseClick(page.resendLink(), Qt::LeftButton); // ignored while counting
        QCOMPARE(f.api.countCalls("/pub/auth/device-bind-email"), 1);
        f.clock.advance(5000);
        QVERIFY(!page.countdownLabel()->isVisible());
        QTest::mouseClick(page.resendLink(), Qt::LeftButton);
        QCOMPARE(f.api.countCalls("/pub/auth/device-bind-email"), 2);
        QCOMPARE(page.countdownLabel()->text(), QStringLiteral("0:60"));

        VerifiedController verified(f.services(), true);
        VerifiedPage done(verified);
        done.continueButton()->click();
        QCOMPARE(f.navigator.current, QStringLiteral("/DBase"));
    }

    void deviceKinds_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("image");
        QTest::newRow("0") << "0"
                           << "Android Device"
                           << "assets/images/android_device_img.png";
        QTest::newRow("a") << "a"
                           << "Android Device"
                           << "assets/images/android_device_img.png";
        QTest::newRow("i") << "i"
                           << "Ios Device"
                           << "assets/images/ios_device_img.png";
        QTest::newRow("2") << "2"
                           << "Desktop Device"
                           << "assets/images/desktop_device_img.png";
        QTest::newRow("upper A") << "A"
                                 << "Web Device"
                                 << "assets/images/web_device_img.png";
        QTest::newRow("empty") << ""
                               << "Web Device"
                               << "assets/images/web_device_img.png";
    }
    void deviceKinds() {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(QString, image);
        QCOMPARE(deviceKindLabel(type), label);
        QCOMPARE(deviceKindImage(type), image);
    }

    // Binding mode: one row per bound device, "Logged in" only where the device also holds a
    // session; a removal drops the row and the count.
    void accountSecurityScreen() {
        SessionFixture f;
        f.store.saveUserEntity(parseLoginResponse(fullSignInReply()));
        AccountSecurityController c(f.services(), AccountSecurityController::Flavour::Desktop);
        c.load(false);
        AccountSecurityPage page(c);
        QCOMPARE(page.subtitle()->text(), QStringLiteral("Binding Device"));
        QCOMPARE(page.countPill()->text(), QStringLiteral("2 Binded"));
        QCOMPARE(page.rowActions().size(), 2);
        QCOMPARE(page.rowActions().first()->text(), QStringLiteral("Remove"));
        QStringList pills;
        for (auto* pill : page.findChildren<StatusPill*>())
            if (pill != page.countPill())
                pills << pill->text();
        QCOMPARE(pills, (QStringList{"Logout", "Logged in"}));

        f.notifier.answers = {true};
        page.rowActions().at(1)->click();
        QTRY_COMPARE(page.countPill()->text(), QStringLiteral("1 Binded"));
        QCOMPARE(page.rowActions().size(), 1);
        QCOMPARE(f.api.calls.last().path, QStringLiteral("/priv/auth/device"));
        QVERIFY(f.api.calls.last().body.contains("_dev2"));
        page.continueButton()->click();
        QCOMPARE(f.navigator.current, QStringLiteral("/DVerifyEmail"));
    }

    void statusPillAndBadge() {
        VerifiedBadge badge;
        QCOMPARE(badge.text(), QStringLiteral("Verified"));
        badge.resize(badge.sizeHint());
        QVERIFY(!badge.grab().isNull());
    }
};

QTEST_MAIN(TestSignInPage)
#include "test_sign_in_page.moc"
