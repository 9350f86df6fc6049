/*
 * Checks the email text rule and the two password reset forms, the desktop one and the page one.
 * Each test sets the fake reply or failure first, fills in the Login ID and email, starts the
 * request and reads the toasts. The desktop form empties its inputs after each outcome of a sent
 * request. The page test shares one controller across its steps, so their order matters.
 */
#include "app/session/desktop_sign_in_controller.h"
#include "app/session/forgot_password.h"
#include "session/session_fakes.h"

#include <QtTest>

using namespace app::session;

class TestForgotPassword : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The row names count the letters after the last dot: "pk" and "info" pass with two and four,
    // "c" and "comes" fail with one and five. An empty text passes because a missing email is
    // reported by the request itself.
    void emailCheck_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty passes") << "" << true;
        QTest::newRow("two") << "ali.khan@mail.pk" << true;
        QTest::newRow("four") << "ali-k@mail.info" << true;
        QTest::newRow("sub") << "a_b@x.y.com" << true;
        QTest::newRow("one") << "ali@mail.c" << false;
        QTest::newRow("five") << "ali@mail.comes" << false;
        QTest::newRow("no at") << "ali.mail.com" << false;
        QTest::newRow("blank inside") << "ali @mail.com" << false;
    }
    void emailCheck() {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(isValidEmailText(email), valid);
        // An empty check text means that there is no error to show.
        QCOMPARE(emailCheckText(email),
                 valid ? QString() : QStringLiteral("Invalid email address."));
    }

    void desktopOutcomes_data() {
        QTest::addColumn<int>("outcome"); // 0 accepted, 1 refused, 2 call failed
        QTest::addColumn<QString>("toast");
        QTest::newRow("accepted") << 0 << "Reset link sent";
        QTest::newRow("refused") << 1 << "Forgot API Message: Unknown user";
        // The toast names no cause, so "Connection refused" must not appear in it.
        QTest::newRow("failed") << 2 << "Forgot API Field";
    }
    void desktopOutcomes() {
        QFETCH(int, outcome);
        QFETCH(QString, toast);
        SessionFixture f;
        if (outcome == 0)
            f.api.reply("/pub/auth/forgot-password", okReply("Reset link sent"));
        else if (outcome == 1)
            f.api.reply("/pub/auth/forgot-password", refusedReply("Unknown user"));
        else
            f.api.failWith = QStringLiteral("Connection refused");
        DesktopSignInController c(f.services());
        c.setForgotUserIdText("ahmed");
        c.setEmailText("ahmed@mail.pk");
        QCoro::waitFor(c.requestPasswordReset());
        QCOMPARE(f.notifier.texts(), QStringList{toast});
        QCOMPARE(f.api.calls.size(), 1);
        // Sent as typed: the Login ID keeps its case.
        QCOMPARE(QJsonDocument::fromJson(f.api.calls[0].body).object(),
                 (QJsonObject{{"userId", "ahmed"}, {"email", "ahmed@mail.pk"}}));
        // The inputs are emptied after a refusal and a failed call as well, not just after
        // success.
        QVERIFY(c.forgotUserIdText().isEmpty() && c.emailText().isEmpty());
        QCOMPARE(f.notifier.overlayShown, 1);
        QVERIFY(f.notifier.overlayHidden >= 1);
    }

    void desktopChecksStopEarly() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        c.setForgotUserIdText("ahmed");
        QCoro::waitFor(c.requestPasswordReset());
        QCOMPARE(f.notifier.texts(), QStringList{"Login ID & email is required"});
        // The Login ID set above must survive the stopped request, or this step would show the
        // "required" toast again.
        c.setEmailText("ahmed@mail.c");
        QCoro::waitFor(c.requestPasswordReset());
        // A malformed email is reported beside its field and not as a toast.
        QCOMPARE(c.emailError(), QStringLiteral("Invalid email address."));
        f.network.available = false;
        c.setEmailText("ahmed@mail.pk");
        QCoro::waitFor(c.requestPasswordReset());
        QVERIFY(f.api.calls.isEmpty());
        // The single toast is the one from the first step.
        QCOMPARE(f.notifier.toasts.size(), 1); // offline: nothing visible
    }

    // The failure toast is "Forgot " plus the message of the last accepted reply, which the
    // controller keeps. The steps therefore run as failure, success, refusal, failure.
    void pageSetOutcomes() {
        SessionFixture f;
        ForgotPasswordPageController c(f.services());
        // A failure before any accepted reply names an empty message.
        f.api.failWith = QStringLiteral("Connection refused");
        c.userIdText = "ahmed";
        c.emailText = "ahmed@mail.pk";
        QCoro::waitFor(c.requestPasswordResetPage());
        QCOMPARE(f.notifier.texts().last(), QStringLiteral("Forgot "));
        // Lifts the failure, so the reply set next can be delivered.
        f.api.failWith.reset();

        f.api.reply("/pub/auth/forgot-password", okReply("Reset link sent"));
        c.userIdText = "ahmed";
        c.emailText = "ahmed@mail.pk";
        QCoro::waitFor(c.requestPasswordResetPage());
        QCOMPARE(f.notifier.texts().last(), QStringLiteral("Reset link sent"));
        QCOMPARE(f.notifier.toasts.last().durationMs, 3000);
        QVERIFY(c.userIdText.isEmpty() && c.emailText.isEmpty());

        f.api.replies.clear();
        f.api.reply("/pub/auth/forgot-password", refusedReply("Unknown user"));
        c.userIdText = "ahmed";
        c.emailText = "ahmed@mail.pk";
        QCoro::waitFor(c.requestPasswordResetPage());
        QCOMPARE(f.notifier.texts().last(), QStringLiteral("Forgot Unknown user"));

        f.api.failWith = QStringLiteral("Connection refused");
        c.userIdText = "ahmed";
        c.emailText = "ahmed@mail.pk";
        QCoro::waitFor(c.requestPasswordResetPage());
        // Still the text of the accepted reply: the refusal in between showed "Unknown user" but
        // did not replace the kept message.
        QCOMPARE(f.notifier.texts().last(), QStringLiteral("Forgot Reset link sent"));

        // One empty input is enough for the "required" text.
        c.userIdText = "";
        QCoro::waitFor(c.requestPasswordResetPage());
        QCOMPARE(f.notifier.texts().last(), QStringLiteral("Login ID & email is required"));
    }
};

// The tests use controllers without widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestForgotPassword)
#include "test_forgot_password.moc"
