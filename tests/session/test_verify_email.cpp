/*
 * Runs the two verification controllers against a fixture whose api, clock, navigator, network and
 * store are fakes. A test stores a signed-in user, lets start() send the bind request, then moves
 * the fake clock by hand, so the countdown and the polling run without real waiting. Results are
 * read from recorded calls, navigator history and the stored user. Replies must be in place before
 * the step that asks for them.
 */
#include "app/session/verify_email_controller.h"
#include "session/session_fakes.h"
#include "session/session_fixtures.h"

#include <QtTest>

using namespace app::session;

namespace {

// Puts in the store what a sign-in would leave. The stored id has to be the one the tests later
// give to start() and to deviceUniqueIdFor(), and the store has to be filled before the controller
// starts.
void storeUnbound(SessionFixture& f) {
    UserEntity e = parseLoginResponse(fullSignInReply());
    e.maxConLogin = false;
    f.store.saveUserEntity(e);
    f.store.saveStoredUserId("AHMED");
    f.navigator.current = "/DVerifyEmail";
}

// The two flags are separate: success true with status false is a valid answer that says the
// device is not bound yet.
QJsonObject statusReply(bool success, bool status) {
    return {{"success", success}, {"status", status}, {"msg", ""}, {"execTime", 0.1}};
}

} // namespace

class TestVerifyEmail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countdownAndResend() {
        SessionFixture f;
        storeUnbound(f);
        VerifyEmailController c(f.services(), VerifyEmailController::Flavour::Desktop);
        c.load();
        QCoro::waitFor(c.start("AHMED"));
        QCOMPARE(c.countdown(), 60);
        QCOMPARE(c.countdownText(), QStringLiteral("0:60"));
        QCOMPARE(f.api.countCalls("/pub/auth/device-bind-email"), 1);
        const ApiCall send = f.api.calls.first();
        // The whole object is compared, so an extra field in the body fails the test as much as a
        // missing one.
        QCOMPARE(QJsonDocument::fromJson(send.body).object(),
                 (QJsonObject{{"userId", "AHMED"},
                              {"deviceUniqueId", f.deviceIds.deviceUniqueIdFor("AHMED")}}));

        // 60 - 51 leaves 9 seconds, a single digit, which shows that the seconds are padded to two
        // places.
        f.clock.advance(51000);
        QCOMPARE(c.countdown(), 9);
        QCOMPARE(c.countdownText(), QStringLiteral("0:09"));
        QCoro::waitFor(c.resend()); // still counting: ignored
        QCOMPARE(f.api.countCalls("/pub/auth/device-bind-email"), 1);

        // 51 + 9 seconds use up the full minute. At zero the text is empty, not "0:00", and
        // resending opens up.
        f.clock.advance(9000);
        QCOMPARE(c.countdown(), 0);
        QCOMPARE(c.countdownText(), QString());
        QVERIFY(c.canResend());
        QCoro::waitFor(c.resend());
        QCOMPARE(f.api.countCalls("/pub/auth/device-bind-email"), 2);
        QCOMPARE(c.countdown(), 60);
        // One more second shows that the resend restarted the ticking as well as setting the
        // number back to 60.
        f.clock.advance(1000);
        QCOMPARE(c.countdown(), 59);
    }

    void pollUntilBound() {
        SessionFixture f;
        storeUnbound(f);
        f.api.reply("/priv/auth/binding-status", statusReply(true, false));
        VerifyEmailController c(f.services(), VerifyEmailController::Flavour::Desktop);
        c.load();
        QCoro::waitFor(c.start("AHMED"));
        QVERIFY(c.polling());
        // The cookies of the sign-in path must be copied to the polling path by the time start()
        // is done, ahead of the first poll.
        QCOMPARE(f.api.cookieCopies.last(),
                 qMakePair(QString("/pub/auth"), QString("/priv/auth/binding-status")));
        // Stopping 1 ms short of 10 seconds and then adding it pins the first poll to the full
        // interval; start() itself must not poll.
        f.clock.advance(9999);
        QCOMPARE(f.api.countCalls("/priv/auth/binding-status"), 0);
        f.clock.advance(1);
        QCOMPARE(f.api.countCalls("/priv/auth/binding-status"), 1);
        // The recorded path keeps its query with the id percent-encoded, while countCalls() is
        // given the path without the query.
        const QString expected =
            QStringLiteral("/priv/auth/binding-status?deviceUniqueId=") +
            QString::fromLatin1(QUrl::toPercentEncoding(f.deviceIds.deviceUniqueIdFor("AHMED")));
        QCOMPARE(f.api.calls.last().path, expected);

        // Success with status false keeps polling; offline ticks send nothing.
        f.clock.advance(10000);
        QCOMPARE(f.api.countCalls("/priv/auth/binding-status"), 2);
        f.network.available = false;
        f.clock.advance(10000);
        QCOMPARE(f.api.countCalls("/priv/auth/binding-status"), 2);
        f.network.available = true;
        // A refused or unreadable answer is ignored until the next tick.
        f.api.replies.clear();
        // There is no success field here, so status true alone must not count as bound. The
        // earlier replies are cleared first so that none of them can answer instead.
        f.api.reply("/priv/auth/binding-status", QJsonObject{{"status", true}});
        f.clock.advance(10000);
        QVERIFY(c.polling());
        QVERIFY(f.navigator.history.isEmpty());

        f.api.replies.clear();
        f.api.reply("/priv/auth/binding-status", statusReply(true, true));
        f.clock.advance(10000);
        QCOMPARE(f.navigator.history.last().first, QStringLiteral("/DVerified"));
        // The entity is read back from the store, which shows that the binding was saved and not
        // just held by the controller.
        QVERIFY(f.store.readUserEntity()->deviceBinded);
        QVERIFY(!c.polling());
        // Six more poll intervals pass after the move to the verified page. Requests of every kind
        // are counted, so a leftover timer that sends anything would show.
        const int calls = f.api.calls.size();
        f.clock.advance(60000);
        QCOMPARE(f.api.calls.size(), calls);
    }

    void onePollTimerAndClose() {
        SessionFixture f;
        storeUnbound(f);
        f.api.reply("/priv/auth/binding-status", statusReply(true, false));
        VerifyEmailController c(f.services(), VerifyEmailController::Flavour::Desktop);
        c.load();
        QCoro::waitFor(c.start("AHMED"));
        // A full minute brings the countdown to 0; before that, resend() would be ignored and no
        // second poll would begin.
        f.clock.advance(60000);
        const int before = f.api.countCalls("/priv/auth/binding-status");
        QCoro::waitFor(c.resend()); // a further poll replaces the running one
        f.clock.advance(10000);
        // Two timers running side by side would add 2 calls in these 10 seconds; one timer adds 1.
        QCOMPARE(f.api.countCalls("/priv/auth/binding-status"), before + 1);
        c.close();
        QVERIFY(!c.polling() && !c.timerRunning());
        f.clock.advance(60000);
        QCOMPARE(f.api.countCalls("/priv/auth/binding-status"), before + 1);
        // With nothing pending on the clock, close() has left no timer behind that could call into
        // the controller later.
        QCOMPARE(f.clock.pendingCount(), 0);
    }

    // The flavours differ in their sign-in route and in the case of "Ok" and "OK". The comparison
    // is case-sensitive, so the difference counts.
    void refusedSendReturnsToSignIn_data() {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("route");
        QTest::newRow("desktop") << true << "Error|No such user|Ok"
                                 << "/DLogin";
        QTest::newRow("page set") << false << "Error|No such user|OK"
                                  << "/Login";
    }
    void refusedSendReturnsToSignIn() {
        QFETCH(bool, desktop);
        QFETCH(QString, dialog);
        QFETCH(QString, route);
        SessionFixture f;
        storeUnbound(f);
        f.api.reply("/pub/auth/device-bind-email", refusedReply("No such user"));
        VerifyEmailController c(f.services(), desktop ? VerifyEmailController::Flavour::Desktop
                                                      : VerifyEmailController::Flavour::PageSet);
        QCoro::waitFor(c.start("AHMED"));
        QCOMPARE(f.notifier.dialogs, QStringList{dialog});
        QCOMPARE(f.navigator.history.last().first, route);
        // A refused send must not leave polling on, or a later answer could navigate away from the
        // sign-in page.
        QVERIFY(!c.polling());
    }

    void pageSetTicksRefreshViews() {
        SessionFixture f;
        storeUnbound(f);
        VerifyEmailController c(f.services(), VerifyEmailController::Flavour::PageSet);
        // The spy is attached before start() so that it also hears updates sent while starting;
        // start and the first one-second tick together give 2.
        QSignalSpy updates(&c, &VerifyEmailController::updateRequested);
        QCoro::waitFor(c.start("AHMED"));
        f.clock.advance(1000);
        QCOMPARE(updates.size(), 2);
        QVERIFY(c.timerRunning() && !c.canResend());
        // With the second already spent this makes 61 in total, one tick past the end of the
        // countdown.
        f.clock.advance(60000); // reaches 0, then the timer stops
        QVERIFY(!c.timerRunning());
        QVERIFY(c.canResend());
    }

    void verifiedContinue() {
        // A new fixture for each pass keeps the history and the stored user of one case out of the
        // other.
        for (bool maxCon : {false, true}) {
            SessionFixture f;
            UserEntity e;
            e.success = true;
            e.maxConLogin = maxCon;
            f.store.saveUserEntity(e);
            VerifiedController c(f.services(), true);
            c.load();
            c.continueToNext();
            QCOMPARE(f.navigator.history.last().first,
                     maxCon ? QStringLiteral("/DDeviceBindingConcurrent")
                            : QStringLiteral("/DBase"));
            // Only the concurrent-login route carries an argument that is checked, the value true.
            if (maxCon)
                QCOMPARE(f.navigator.history.last().second, QVariant(true));
        }
    }
};

// The guiless main creates just a QCoreApplication, so the tests need no display. The moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestVerifyEmail)
#include "test_verify_email.moc"
