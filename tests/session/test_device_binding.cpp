/*
 * Follows the device pages from the stored record to the next page: load, remove a device by its
 * row, continue, then read back the store and the navigation. AccountSecurityController runs in
 * several flavours, and BoundDevicesController covers the page-set list of bound devices. The
 * tests script dialog answers, replies and network state in the fixture before each removal. A
 * last test checks what the start steps, including those of the email pages, take from the store.
 */
#include "app/session/account_security_controller.h"
#include "app/session/verify_email_controller.h"
#include "session/session_fakes.h"
#include "session/session_fixtures.h"

#include <QtTest>

using namespace app::session;

namespace {

// Bound: _dev1, _dev2. Signed in now: _dev2, _dev3. Limit reached.
void storeRecord(SessionFixture& f) {
    UserEntity e = parseLoginResponse(fullSignInReply());
    // _dev1 is now bound without a session, _dev2 is bound and signed in, and _dev3 is signed in
    // without being bound. The tests pick their rows by these three cases.
    e.conLogin.append({"D", "_dev3", "Desk", "04-Jan-26"});
    f.store.saveUserEntity(e);
    f.store.saveStoredUserId("AHMED");
    f.navigator.current = "/DDeviceBindingConcurrent";
}

// A missing field or a body that is not JSON gives an empty string, so a wrong request fails the
// comparison and does not crash.
QString sentId(const ApiCall& call) {
    return QJsonDocument::fromJson(call.body).object().value("deviceUniqueId").toString();
}

// Keeps the list order, so comparisons check the order of the rows as well as their content.
QStringList ids(const QList<BoundDevice>& list) {
    QStringList out;
    for (const auto& d : list)
        out.append(d.uniqueId);
    return out;
}

} // namespace

class TestDeviceBinding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void continueNeedsRemoval() {
        for (bool concurrent : {true, false}) {
            // A new fixture for each mode, so the notice list holds just the text of that mode.
            SessionFixture f;
            storeRecord(f);
            AccountSecurityController c(f.services(), AccountSecurityController::Flavour::Desktop);
            c.load(concurrent);
            c.continueToNext();
            QCOMPARE(f.notifier.texts(),
                     QStringList{concurrent ? "Please remove your concurrent device & continue"
                                            : "Please remove your binded device & continue"});
            QVERIFY(f.navigator.history.isEmpty());
        }
    }

    // _dev2 is in both lists. Unbinding it must also drop its session from the record, which
    // brings the sessions from two to one and clears the limit flag. This takes a single request,
    // the one to the device path.
    void unbindAlsoEndsItsSessions() {
        SessionFixture f;
        storeRecord(f);
        f.notifier.answers = {true};
        f.api.reply("/priv/auth/device", okReply("Device unbound"));
        AccountSecurityController c(f.services(), AccountSecurityController::Flavour::Desktop);
        c.load(false);
        QCOMPARE(ids(c.shownDevices()), (QStringList{"_dev1", "_dev2"}));
        QCoro::waitFor(c.removeDevice(1));
        // The fake notes a dialog as title, question and buttons, joined by bars.
        QCOMPARE(f.notifier.dialogs,
                 QStringList{"Unbind Device|Do you want to unbind this device|Yes/No"});
        QCOMPARE(f.api.calls.size(), 1);
        QCOMPARE(f.api.calls[0].method, QStringLiteral("DELETE"));
        QCOMPARE(f.api.calls[0].path, QStringLiteral("/priv/auth/device"));
        QCOMPARE(sentId(f.api.calls[0]), QStringLiteral("_dev2"));
        QCOMPARE(f.api.cookieCopies.last(),
                 qMakePair(QString("/pub/auth"), QString("/priv/auth/device")));
        QCOMPARE(ids(c.shownDevices()), QStringList{"_dev1"});
        QCOMPARE(ids(c.record().conLogin), QStringList{"_dev3"});
        QVERIFY(!c.record().maxConLogin);
        QVERIFY(c.canContinue() && !c.busy());
        QCOMPARE(f.notifier.texts(), QStringList{"Device unbound"});
        QCOMPARE(f.notifier.overlayShown, f.notifier.overlayHidden);

        // The store is read after Continue, which has to hand over both shortened lists and the
        // cleared flag.
        c.continueToNext();
        const UserEntity stored = *f.store.readUserEntity();
        QCOMPARE(ids(stored.bindList), QStringList{"_dev1"});
        QCOMPARE(ids(stored.conLogin), QStringList{"_dev3"});
        QVERIFY(!stored.maxConLogin);
        // Bound mode goes on to email verification and passes the user ID along as the argument.
        QCOMPARE(f.navigator.history.last(),
                 qMakePair(QString("/DVerifyEmail"), QVariant("AHMED")));
    }

    void unbindWithoutSessionKeepsLimit() {
        SessionFixture f;
        storeRecord(f);
        // One answer for each of the two dialogs.
        f.notifier.answers = {true, true};
        AccountSecurityController c(f.services(), AccountSecurityController::Flavour::Desktop);
        c.load(false);
        QCoro::waitFor(c.removeDevice(0));
        QCoro::waitFor(c.removeDevice(0)); // the next device moved up into row 0
        QCOMPARE(sentId(f.api.calls[0]), QStringLiteral("_dev1"));
        QCOMPARE(sentId(f.api.calls[1]), QStringLiteral("_dev2"));
        QCOMPARE(ids(c.shownDevices()), QStringList());
        // Of the two unbound devices just _dev2 had a session, so _dev3 is what remains.
        QCOMPARE(ids(c.record().conLogin), QStringList{"_dev3"});

        // Removing only a device without a session leaves the limit as it was.
        SessionFixture g;
        storeRecord(g);
        g.notifier.answers = {true};
        AccountSecurityController d(g.services(), AccountSecurityController::Flavour::Desktop);
        d.load(false);
        // Row 0 is _dev1, which has no session: both sessions stay and the limit flag stays set.
        QCoro::waitFor(d.removeDevice(0));
        QVERIFY(d.record().maxConLogin);
        QCOMPARE(d.record().conLogin.size(), 2);
        // A removal is enough to continue, even though the limit flag is still set.
        QVERIFY(d.canContinue());
    }

    void endSessionAndContinueHome() {
        SessionFixture f;
        storeRecord(f);
        f.notifier.answers = {true};
        AccountSecurityController c(f.services(), AccountSecurityController::Flavour::Desktop);
        c.load(std::nullopt); // no argument: concurrent mode
        QVERIFY(c.concurrentMode());
        // Row 1 of the session list is _dev3. In bound mode the same index would mean _dev2.
        QCoro::waitFor(c.removeDevice(1));
        QCOMPARE(f.notifier.dialogs,
                 QStringList{"Logout Device|Do you want to logout this device|Yes/No"});
        QCOMPARE(f.api.calls[0].path, QStringLiteral("/priv/auth/concurrent"));
        QCOMPARE(sentId(f.api.calls[0]), QStringLiteral("_dev3"));
        QCOMPARE(ids(c.shownDevices()), QStringList{"_dev2"});
        QVERIFY(!c.record().maxConLogin);
        c.continueToNext();
        QCOMPARE(ids(f.store.readUserEntity()->conLogin), QStringList{"_dev2"});
        // Concurrent mode leads to the home page, not to email verification.
        QCOMPARE(f.navigator.history.last().first, QStringLiteral("/DBase"));
    }

    // The dialog over the signed-in home: Continue stores the record and closes the dialog
    // without rebuilding the home; "No" on a later confirmation forgets the earlier removal.
    void concurrentDialogContinues_data() {
        QTest::addColumn<QList<bool>>("answers"); // one per removal asked, in order
        QTest::addColumn<bool>("closes");
        // Read just when "closes" is true, so the other rows leave it empty.
        QTest::addColumn<QStringList>("stored");
        // Row 0 is _dev2, so _dev3 is the session left in the store.
        QTest::newRow("removed, continue") << QList<bool>{true} << true << QStringList{"_dev3"};
        // The first answer removes _dev2. The second asks about _dev3, now in row 0, and the "No"
        // makes Continue ask for a removal again.
        QTest::newRow("removed, then No") << QList<bool>{true, false} << false << QStringList{};
        QTest::newRow("nothing removed") << QList<bool>{} << false << QStringList{};
    }
    void concurrentDialogContinues() {
        QFETCH(QList<bool>, answers);
        QFETCH(bool, closes);
        QFETCH(QStringList, stored);
        SessionFixture f;
        storeRecord(f);
        AccountSecurityController c(f.services(),
                                    AccountSecurityController::Flavour::PageSetDialog);
        // The spies are attached before load(), or a signal sent while loading would be missed.
        QSignalSpy closed(&c, &AccountSecurityController::closeRequested);
        QSignalSpy updates(&c, &AccountSecurityController::updateRequested);
        c.load();
        for (bool yes : answers) {
            // Replaces the whole list, so each dialog finds exactly the answer meant for it.
            f.notifier.answers = {yes};
            QCoro::waitFor(c.removeDevice(0));
        }
        // Taken just before Continue, so the later comparison shows that Continue itself changed
        // no page.
        const int navigations = f.navigator.history.size();
        c.continueToNext();
        QCOMPARE(closed.size(), closes ? 1 : 0);
        QCOMPARE(f.navigator.history.size(), navigations);
        QVERIFY(!updates.isEmpty());
        if (closes)
            QCOMPARE(ids(f.store.readUserEntity()->conLogin), stored);
        else
            QCOMPARE(f.notifier.texts().last(),
                     QStringLiteral("Please remove your concurrent device & continue"));
    }

    // All four cases run on one controller, so each also shows that the one before left it ready
    // for another removal.
    void declinedOfflineRefusedAndFailed() {
        SessionFixture f;
        storeRecord(f);
        AccountSecurityController c(f.services(), AccountSecurityController::Flavour::Desktop);
        c.load(true);
        f.notifier.answers = {false};
        QCoro::waitFor(c.removeDevice(0));
        // The user agrees this time, but without a network there is neither a request nor a toast.
        f.network.available = false;
        f.notifier.answers = {true};
        QCoro::waitFor(c.removeDevice(0));
        QVERIFY(f.api.calls.isEmpty());
        QVERIFY(f.notifier.toasts.isEmpty());
        QVERIFY(!c.busy());

        f.network.available = true;
        // Assigned anew, so no answer from the offline step can be left over.
        f.notifier.answers = {true};
        f.api.reply("/priv/auth/concurrent", refusedReply("Not allowed"));
        QCoro::waitFor(c.removeDevice(0));
        QCOMPARE(f.notifier.texts().last(), QStringLiteral("Concurrent Device : Not allowed"));
        QCOMPARE(c.shownDevices().size(), 2);
        // A refused removal does not count as one, so Continue stays blocked.
        QVERIFY(!c.canContinue());

        // Drops the refusal, leaving the next reply as the one set for this path.
        f.api.replies.clear();
        // success is true, but execTime is missing, so the reply cannot be read and the device
        // must stay listed.
        f.api.reply("/priv/auth/concurrent", QJsonObject{{"success", true}, {"msg", "x"}});
        f.notifier.answers = {true};
        QCoro::waitFor(c.removeDevice(0));
        QVERIFY(
            f.notifier.texts().last().startsWith("Concurrent Device error reply: \"execTime\""));
        QCOMPARE(c.shownDevices().size(), 2);
        QVERIFY(!c.busy());
        QCOMPARE(f.notifier.overlayShown, f.notifier.overlayHidden);
    }

    void secondRemovalWhileBusyIsIgnored() {
        SessionFixture f;
        storeRecord(f);
        f.notifier.answers = {true, true};
        // Holds the first request open so that the second removal meets a busy controller.
        f.api.hold = true;
        AccountSecurityController c(f.services(), AccountSecurityController::Flavour::Desktop);
        c.load(true);
        auto first = c.removeDevice(0);
        QVERIFY(c.busy());
        // Must come back without a dialog or a request, since the first removal is still waiting
        // for its reply.
        QCoro::waitFor(c.removeDevice(1));
        QCOMPARE(f.notifier.dialogs.size(), 1);
        QCOMPARE(f.api.calls.size(), 1);
        // The first task is already waiting on the held call, so the signal can be emitted
        // directly before the wait.
        Q_EMIT f.api.release();
        QCoro::waitFor(first);
        QVERIFY(!c.busy());
        // Just row 0 is gone; the ignored removal of row 1 was not kept for later.
        QCOMPARE(ids(c.shownDevices()), QStringList{"_dev3"});
    }

    void pageSetPages() {
        SessionFixture f;
        storeRecord(f);
        f.notifier.answers = {true};
        AccountSecurityController c(f.services(),
                                    AccountSecurityController::Flavour::PageSetConcurrent);
        QSignalSpy updates(&c, &AccountSecurityController::updateRequested);
        c.load(false); // the page-set page stays in concurrent mode
        QVERIFY(c.concurrentMode());
        QCoro::waitFor(c.removeDevice(0));
        // Loading and one removal give two redraw requests in all; the last one names the part of
        // the page to redraw.
        QCOMPARE(updates.size(), 2);
        QCOMPARE(updates.last().first().toString(), QStringLiteral("RemoveConcurrentDevice"));
        c.continueToNext();
        // The page set has its own home route, "/Base", where the Desktop flavour goes to
        // "/DBase".
        QCOMPARE(f.navigator.history.last().first, QStringLiteral("/Base"));

        SessionFixture g;
        storeRecord(g);
        BoundDevicesController b(g.services());
        b.load();
        b.continueToNext();
        QCOMPARE(g.notifier.texts(), QStringList{"Please remove your binded device & continue"});
        g.notifier.answers = {true};
        g.api.reply("/priv/auth/device", refusedReply("Denied"));
        QCoro::waitFor(b.removeDevice(1));
        // The server's text is shown as it is, without the prefix that the concurrent refusal
        // gets.
        QCOMPARE(g.notifier.toasts.last().text, QStringLiteral("Denied"));
        QCOMPARE(g.notifier.toasts.last().tone, ToastTone::Negative);
        // With no reply set, the fake's default answer is accepted. The refusal kept the list, so
        // row 1 is still _dev2.
        g.api.replies.clear();
        g.notifier.answers = {true};
        QCoro::waitFor(b.removeDevice(1));
        QVERIFY(b.deviceRemoved());
        QCOMPARE(g.notifier.toasts.last().tone, ToastTone::Positive);
        // As in the Desktop flavour, unbinding _dev2 also drops its session.
        QCOMPARE(ids(b.record().conLogin), QStringList{"_dev3"});
        b.continueToNext();
        QCOMPARE(g.navigator.history.last(), qMakePair(QString("/VerifyEmail"), QVariant("AHMED")));
        QCOMPARE(ids(g.store.readUserEntity()->bindList), QStringList{"_dev1"});
    }

    // Each start step reads the stored record; the bound-devices page then asks for its list to
    // be redrawn. Without a record every controller stays empty and nothing is redrawn.
    void startStepsReadTheStoredRecord_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("record stored") << true;
        QTest::newRow("nothing stored") << false;
    }
    void startStepsReadTheStoredRecord() {
        QFETCH(bool, stored);
        SessionFixture f;
        if (stored)
            storeRecord(f);
        // Without a stored record the controllers keep a default record, whose name is empty.
        const QString name = stored ? QStringLiteral("AHMED") : QString();
        BoundDevicesController bound(f.services());
        QSignalSpy redraws(&bound, &BoundDevicesController::updateRequested);
        bound.load();
        QCOMPARE(bound.record().username, name);
        QCOMPARE(ids(bound.record().bindList),
                 stored ? QStringList({"_dev1", "_dev2"}) : QStringList());
        // Exactly one redraw with a record and none without, so a second load signal would fail
        // too.
        QCOMPARE(redraws.size(), stored ? 1 : 0);
        if (stored)
            QCOMPARE(redraws.first().first().toString(), QStringLiteral("RemoveBindDevice"));
        VerifyEmailController verify(f.services(), VerifyEmailController::Flavour::PageSet);
        verify.load();
        QCOMPARE(verify.record().username, name);
        VerifiedController verified(f.services(), false);
        verified.load();
        QCOMPARE(verified.record().username, name);
        QCOMPARE(ids(verified.record().conLogin),
                 stored ? QStringList({"_dev2", "_dev3"}) : QStringList());
        // The start steps work from the store alone and send no request.
        QVERIFY(f.api.calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDeviceBinding)
#include "test_device_binding.moc"
