/*
 * Replaces the Qt message handler with one that collects log lines, runs the session flows in a
 * row and then searches the lines for the password and the PIN. The row is repeated for an
 * accepted sign-in, a refused one and a failing call, with a new fixture for each. Lines from the
 * three rounds gather in one list, which is searched after the old handler is back. Two checks
 * before the search make sure that the flows really did log something.
 */
#include "app/session/account_security_controller.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/desktop_sign_in_controller.h"
#include "app/session/forgot_password.h"
#include "app/session/mobile_session_controller.h"
#include "app/session/sign_in_controller.h"
#include "app/session/verify_email_controller.h"
#include "session/session_fakes.h"
#include "session/session_fixtures.h"

#include <QLoggingCategory>
#include <QtTest>

using namespace app::session;

namespace {

// Both are searched for as plain substrings, so they need to be values that do not turn up by
// chance in a logged text or number.
const QString kPassword = QStringLiteral("Pw-Secret-9137");
const QString kPin = QStringLiteral("4826");

// A Qt message handler is a plain function and cannot capture, so it reaches the test's list
// through this pointer. While the pointer is null, messages are dropped.
QStringList* g_lines = nullptr;

void capture(QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
    if (g_lines)
        g_lines->append(QString::fromUtf8(ctx.category ? ctx.category : "") + ": " + msg);
}

} // namespace

// Runs every session flow, the failing ones too, and reads everything they wrote to the log.
class TestSessionLogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noSecretInAnyLogLine() {
        QStringList lines;
        g_lines = &lines;
        // Debug and info lines are switched on as well, so that a secret written at a level that
        // is normally filtered out is found too.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\n*.info=true"));
        const QtMessageHandler previous = qInstallMessageHandler(capture);

        // 0 is an accepted sign-in, 1 a reply that refuses the password, 2 a call that fails
        // before there is a reply.
        for (int outcome = 0; outcome < 3; ++outcome) {
            SessionFixture f;
            if (outcome == 0) {
                QJsonObject reply = fullSignInReply();
                f.api.reply("/pub/auth", reply);
            } else if (outcome == 1) {
                f.api.reply("/pub/auth", refusedReply("Invalid password"));
            } else {
                f.api.failWith = QStringLiteral("Connection timed out");
            }
            f.notifier.answers = {true};
            DesktopSignInController desktop(f.services());
            desktop.setUserIdText("ahmed");
            desktop.editPasswordText(kPassword);
            QCoro::waitFor(desktop.loginDesktop());
            f.navigator.current = "/Login";
            SignInController page(f.services());
            page.userIdInput = "ahmed";
            page.passwordInput = kPassword;
            QCoro::waitFor(page.loginWithCredentials());
            QCoro::waitFor(page.loginWithBiometrics());
            // The prefill reads the remembered password back.
            DesktopSignInController again(f.services());
            QCoro::waitFor(again.start("1.0.15"));

            desktop.setForgotUserIdText("AHMED");
            desktop.setEmailText("ahmed@example.com");
            QCoro::waitFor(desktop.requestPasswordReset());

            // Rounds 1 and 2 store no session from their sign-in, so the record is put in place by
            // hand; the device and logout flows then have one to work on in each round.
            f.store.saveUserEntity(parseLoginResponse(fullSignInReply()));
            f.notifier.answers = {true};
            AccountSecurityController security(f.services(),
                                               AccountSecurityController::Flavour::Desktop);
            security.load(false);
            QCoro::waitFor(security.removeDevice(0));

            VerifyEmailController verify(f.services(), VerifyEmailController::Flavour::Desktop);
            verify.load();
            QCoro::waitFor(verify.start("AHMED"));
            f.clock.advance(10000);

            f.navigator.current = "/DBase";
            f.sockets.desktopId = 3;
            DesktopSessionController session(f.services(), {});
            QCoro::waitFor(session.logoutDesktop());
            ForgotPasswordPageController forgot(f.services());
            forgot.userIdText = "AHMED";
            forgot.emailText = "ahmed@example.com";
            QCoro::waitFor(forgot.requestPasswordResetPage());
            f.navigator.current = "/Base";
            f.sockets.mobile = true;
            MobileSessionController mobile(f.services(), {});
            QCoro::waitFor(mobile.logoutMobile());
            // The PIN lives in the same credential store and must not leak through it either.
            QCoro::waitFor(f.credentials.remember("is_Account_PinAHMED", kPin));
        }

        // The handler goes back before the checks, so their own output is not captured. The
        // pointer is cleared because the list it points to is local and ends with this function.
        qInstallMessageHandler(previous);
        g_lines = nullptr;
        QVERIFY2(lines.size() > 10, "the flows wrote nothing to the log");
        // This text comes from round 2 and proves that the failure path reached the log. Without
        // it, a silent failure path would pass the search below unnoticed.
        QVERIFY(lines.join('\n').contains("Login catch Login Connection timed out"));
        for (const QString& line : lines) {
            QVERIFY2(!line.contains(kPassword), qPrintable(line));
            QVERIFY2(!line.contains(kPin), qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestSessionLogs)
#include "test_session_logs.moc"
