/*
 * Signs in through the desktop and the phone controller with faked network, server, notifier,
 * navigator and credential store, and checks where the user lands and what is kept. A sign-in
 * passes the input checks, sends one request, stores an accepted reply and then picks the next
 * page from the device flags and the user's answer. The user id lives in the preferences and the
 * password in the credential store, and the tests fill both directly to stand for an earlier
 * sign-in. The rest covers the start of the page: prefill, version comparison, stored session and
 * fingerprint.
 */
#include "app/session/desktop_sign_in_controller.h"
#include "app/session/sign_in_controller.h"
#include "session/session_fakes.h"
#include "session/session_fixtures.h"

#include <QJsonArray>
#include <QtTest>
#include <qcoro/qcorotask.h>

using namespace app::session;

namespace {

// Starts from the full reply and changes just what routing looks at. The concurrent sessions of
// the full reply stay in, so the phone's sheet has a device to list.
QJsonObject signInReply(bool bound, bool maxCon, bool emptyBindList) {
    QJsonObject r = fullSignInReply();
    r["deviceBinded"] = bound;
    r["maxConLogin"] = maxCon;
    // The table is taken out altogether rather than emptied; the parser reads a missing table as
    // no bound devices.
    if (emptyBindList)
        r.remove("bindList");
    return r;
}

// Biometrics that always pass, to reach the steps behind the prompt.
class PassingBiometrics : public BiometricAuthenticator {
public:
    bool canCheckBiometrics() const override { return true; }
    QCoro::Task<bool> authenticate(QString) override { co_return true; }
};

// A device that checks fingerprints, whose user dismisses the prompt.
class DismissedBiometrics : public BiometricAuthenticator {
public:
    bool canCheckBiometrics() const override { return true; }
    QCoro::Task<bool> authenticate(QString) override {
        // Counts how often the user was asked, which tells a start that did not try from one that
        // tried and was dismissed.
        ++prompts;
        co_return false;
    }
    int prompts = 0;
};

// A machine where AHMED signed in with "Remember me".
void rememberAhmed(SessionFixture& f) {
    // The "is_Remember" flag stays unset, which reads as on, so a start fills in both values.
    f.prefs.setString("user_id", "AHMED");
    f.credentials.entries.insert("user_pass", "Secret#1");
}

} // namespace

class TestSignIn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A bound device gets no question, and the concurrent flag alone decides its page. An unbound
    // one is asked first: "Yes" leads to binding, by way of the e-mail page if no device is bound
    // yet, and "No" continues as if the device were bound.
    void routingMatrix_data() {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("maxCon");
        QTest::addColumn<bool>("emptyBindList");
        QTest::addColumn<int>("answer"); // -1: no question expected, 0: "No", 1: "Yes"
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("argument");

        // The desktop uses one page for two purposes and tells them apart by the argument: true
        // when the concurrent flag leads there, false when a "Yes" to binding does.
        QTest::newRow("D bound+concurrent")
            << true << true << true << false << -1 << "/DDeviceBindingConcurrent" << QVariant(true);
        QTest::newRow("D bound") << true << true << false << false << -1 << "/DBase" << QVariant();
        QTest::newRow("D unbound yes, no devices")
            << true << false << false << true << 1 << "/DVerifyEmail" << QVariant("AHMED");
        QTest::newRow("D unbound yes, devices") << true << false << false << false << 1
                                                << "/DDeviceBindingConcurrent" << QVariant(false);
        QTest::newRow("D unbound no")
            << true << false << false << false << 0 << "/DBase" << QVariant();
        // The bind list is empty here, yet the page is not the e-mail one: after "No" the list
        // plays no part and the concurrent flag decides.
        QTest::newRow("D unbound no, concurrent")
            << true << false << true << true << 0 << "/DDeviceBindingConcurrent" << QVariant(true);
        // "" : the sign-in page stays and lists the concurrent sessions in its sheet.
        QTest::newRow("P bound+concurrent")
            << false << true << true << false << -1 << "" << QVariant();
        QTest::newRow("P bound") << false << true << false << false << -1 << "/Base" << QVariant();
        QTest::newRow("P unbound yes, no devices")
            << false << false << false << true << 1 << "/VerifyEmail" << QVariant("AHMED");
        // The concurrent flag is set as well, but "Yes" takes precedence over it and leads to
        // binding.
        QTest::newRow("P unbound yes, devices")
            << false << false << true << false << 1 << "/DeviceBinding" << QVariant();
        QTest::newRow("P unbound no")
            << false << false << false << false << 0 << "/Base" << QVariant();
        QTest::newRow("P unbound no, concurrent")
            << false << false << true << false << 0 << "" << QVariant();
    }
    void routingMatrix() {
        QFETCH(bool, desktop);
        QFETCH(bool, bound);
        QFETCH(bool, maxCon);
        QFETCH(bool, emptyBindList);
        QFETCH(int, answer);
        QFETCH(QString, route);
        QFETCH(QVariant, argument);
        SessionFixture f;
        f.api.reply("/pub/auth", signInReply(bound, maxCon, emptyBindList));
        // An answer is queued just for the rows that expect a question; the check on the dialogs
        // further down catches a question that was not expected.
        if (answer >= 0)
            f.notifier.answers.append(answer == 1);
        if (desktop) {
            DesktopSignInController c(f.services());
            c.setUserIdText("ahmed");
            c.editPasswordText("Secret#1");
            QCoro::waitFor(c.loginDesktop());
        } else {
            f.navigator.current = "/Login";
            SignInController c(f.services());
            // The spy has to exist before the sign-in, since the signal is sent while the sign-in
            // runs.
            QSignalSpy sheet(&c, &SignInController::concurrentDevicesAsked);
            c.userIdInput = "ahmed";
            c.passwordInput = "Secret#1";
            QCoro::waitFor(c.loginWithCredentials());
            QCOMPARE(sheet.size(), route.isEmpty() ? 1 : 0);
            if (route.isEmpty()) {
                // Without a route the page stays where it is, and the devices it shows are the
                // concurrent sessions of the reply, not the bound ones.
                QVERIFY(f.navigator.history.isEmpty());
                QVERIFY(c.concurrentSession());
                QCOMPARE(c.devices(), c.session()->conLogin);
                QVERIFY(!c.devices().isEmpty());
            }
        }
        if (!route.isEmpty()) {
            // Exactly one page change: a second one would mean that two branches of the routing
            // had run for one sign-in.
            QCOMPARE(f.navigator.history.size(), 1);
            QCOMPARE(f.navigator.history[0].first, route);
            QCOMPARE(f.navigator.history[0].second, argument);
        }
        if (answer >= 0)
            QCOMPARE(f.notifier.dialogs, QStringList{"Device Binding|Do you want to bind?|Yes/No"});
        else
            QVERIFY(f.notifier.dialogs.isEmpty());
        QCOMPARE(f.notifier.overlayShown, 1);
        // Hiding more than once is accepted, since what matters is that the overlay is gone at the
        // end; showing it twice is not.
        QVERIFY(f.notifier.overlayHidden >= 1);
    }

    // Each row spoils one condition and keeps the other two good, so the toast can be put down to
    // that condition.
    void inputChecks_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("toast");
        QTest::newRow("offline") << false << "a"
                                 << "b"
                                 << "No Internet Connection";
        QTest::newRow("no id") << true << ""
                               << "b"
                               << "Field is required";
        QTest::newRow("no password") << true << "a"
                                     << ""
                                     << "Field is required";
    }
    void inputChecks() {
        QFETCH(bool, online);
        QFETCH(QString, userId);
        QFETCH(QString, password);
        QFETCH(QString, toast);
        for (bool desktop : {true, false}) {
            SessionFixture f;
            f.network.available = online;
            if (desktop) {
                DesktopSignInController c(f.services());
                c.setUserIdText(userId);
                c.editPasswordText(password);
                QCoro::waitFor(c.loginDesktop());
            } else {
                SignInController c(f.services());
                c.userIdInput = userId;
                c.passwordInput = password;
                QCoro::waitFor(c.loginWithCredentials());
            }
            QCOMPARE(f.notifier.texts(), QStringList{toast});
            // The checks come before the request: a sign-in they stop must not have reached the
            // server.
            QVERIFY(f.api.calls.isEmpty());
        }
    }

    void acceptedSignInIsStored() {
        SessionFixture f;
        f.api.reply("/pub/auth", signInReply(true, false, false));
        DesktopSignInController c(f.services());
        QVERIFY(c.remember()); // unset reads as on
        c.setUserIdText("ahmed");
        c.editPasswordText("Secret#1");
        QCoro::waitFor(c.loginDesktop());
        QCOMPARE(f.api.calls.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(f.api.calls[0].body).object();
        QCOMPARE(f.api.calls[0].path, QStringLiteral("/pub/auth"));
        // The id was typed as "ahmed" but is sent and stored in capitals. The device id is derived
        // from that capital form too; taking it from the typed text would give the same user a
        // different id.
        QCOMPARE(body["userId"].toString(), QStringLiteral("AHMED"));
        QCOMPARE(body["password"].toString(), QStringLiteral("Secret#1"));
        QCOMPARE(body["playerId"].toString(), QStringLiteral("DeviceTokenEmpty"));
        QCOMPARE(body["deviceUniqueId"].toString(), f.deviceIds.deviceUniqueIdFor("AHMED"));
        QCOMPARE(f.store.readStoredUserId(), std::optional<QString>("AHMED"));
        QCOMPARE(f.store.readUserEntity()->bindList.size(), 2);
        // A new session drops the cached socket token once, so that the sockets do not go on with
        // a token from the session before.
        QCOMPARE(f.sockets.tokenResets, 1);
        QCOMPARE(f.credentials.entries.value("user_pass"), QStringLiteral("Secret#1"));
        QCOMPARE(f.prefs.getBool("is_Remember"), std::optional<bool>(true));
        // The password never lands in the preference file.
        QVERIFY(!QJsonDocument(f.prefs.values()).toJson().contains("Secret#1"));
    }

    void rememberOffForgetsPassword() {
        SessionFixture f;
        // An older password is put in first: the test is about removing it, not merely about
        // leaving the new one out.
        f.credentials.entries.insert("user_pass", "old");
        f.api.reply("/pub/auth", signInReply(true, false, false));
        DesktopSignInController c(f.services());
        // The flag is unset and reads as on, so a single toggle turns it off.
        c.toggleRemember();
        c.setUserIdText("ahmed");
        c.editPasswordText("Secret#1");
        QCoro::waitFor(c.loginDesktop());
        QVERIFY(!f.credentials.entries.contains("user_pass"));
        QCOMPARE(f.prefs.getBool("is_Remember"), std::optional<bool>(false));
    }

    void noKeyringRefusesToRemember() {
        SessionFixture f;
        f.credentials.available = false;
        f.api.reply("/pub/auth", signInReply(true, false, false));
        DesktopSignInController c(f.services());
        c.setUserIdText("ahmed");
        c.editPasswordText("Secret#1");
        QCoro::waitFor(c.loginDesktop());
        QCOMPARE(f.notifier.texts(), QStringList{signInTexts::notRemembered});
        QVERIFY(f.credentials.entries.isEmpty());
        // The refusal costs the user the remembered password, not the sign-in, which still ends on
        // the home page.
        QCOMPARE(f.navigator.current, QStringLiteral("/DBase"));
    }

    // A keyring that never answers: the sign-in goes on without it and says so.
    void silentKeyringNeitherHoldsNorFillsTheSignIn() {
        SessionFixture f;
        rememberAhmed(f);
        f.credentials.neverAnswers = true;
        // The limit ends the wait for an answer. It is set before start(), whose read of the
        // remembered password is the first step to run into it.
        f.store.setAnswerLimit(20);
        f.api.reply("/pub/auth", signInReply(true, false, false));
        DesktopSignInController c(f.services());
        QCoro::waitFor(c.start("1.0.15"));
        QVERIFY(!c.passwordIsRemembered());
        QCOMPARE(f.notifier.texts(), QStringList{signInTexts::keyringSilent});
        c.setUserIdText("ahmed");
        c.editPasswordText("Secret#2");
        QCoro::waitFor(c.loginDesktop());
        QCOMPARE(f.navigator.current, QStringLiteral("/DBase"));
        // The silence is reported once. The sign-in afterwards adds just the notice that the
        // password was not kept, and the store still knows that it got no answer.
        QCOMPARE(f.notifier.texts(),
                 (QStringList{signInTexts::keyringSilent, signInTexts::notRemembered}));
        QVERIFY(f.store.credentialStoreSilent());
    }

    void refusedAndFailedSignIn() {
        SessionFixture f;
        f.api.reply("/pub/auth", refusedReply("Invalid credentials"));
        DesktopSignInController c(f.services());
        c.setUserIdText("ahmed");
        c.editPasswordText("Secret#1");
        QCoro::waitFor(c.loginDesktop());
        QCOMPARE(f.notifier.texts(), QStringList{"Login : Invalid credentials"});
        // A refused reply leaves no session behind, so a later start cannot take it for a
        // signed-in user.
        QVERIFY(!f.store.readUserEntityJson());
        QVERIFY(f.navigator.history.isEmpty());

        SessionFixture g;
        // The reply claims success but fails to parse. The parse error becomes the toast's text,
        // nothing is stored, and the overlay is hidden as often as it was shown.
        g.api.reply("/pub/auth", QJsonObject{{"success", true}}); // no execTime: unreadable
        SignInController p(g.services());
        p.userIdInput = "ahmed";
        p.passwordInput = "Secret#1";
        QCoro::waitFor(p.loginWithCredentials());
        QCOMPARE(g.notifier.texts().size(), 1);
        QVERIFY(g.notifier.texts()[0].startsWith("Login session record: \"execTime\""));
        QVERIFY(!g.store.readUserEntityJson());
        QCOMPARE(g.notifier.overlayShown, g.notifier.overlayHidden);
    }

    void secondEnterWhileSigningInIsIgnored() {
        SessionFixture f;
        // The fake server holds its reply until release() is emitted, which keeps the first
        // sign-in open as long as the test needs.
        f.api.hold = true;
        DesktopSignInController c(f.services());
        c.setUserIdText("ahmed");
        c.editPasswordText("Secret#1");
        // A QCoro task starts running when it is called, so the sign-in has already reached the
        // held request by the time the task is returned, and signingIn() can be checked at once.
        auto first = c.loginDesktop();
        QVERIFY(c.signingIn());
        // The second call has to return by itself: had it sent a request, it would be held like
        // the first and this wait would not end.
        QCoro::waitFor(c.loginDesktop());
        QCOMPARE(f.api.calls.size(), 1);
        Q_EMIT f.api.release();
        QCoro::waitFor(first);
        QVERIFY(!c.signingIn());
    }

    void rememberedPasswordIsNeverRevealed() {
        SessionFixture f;
        rememberAhmed(f);
        DesktopSignInController c(f.services());
        QCoro::waitFor(c.start("1.0.15"));
        QCOMPARE(c.versionText(), QStringLiteral("1.0.15"));
        QCOMPARE(c.userIdText(), QStringLiteral("AHMED"));
        QVERIFY(c.passwordIsRemembered());
        // While the password is the remembered one the toggle has no effect. It works again
        // further down, once the user has typed a password of their own.
        c.togglePasswordObscured();
        QVERIFY(c.passwordObscured());
        // Typing at the end starts a new password from the typed character only.
        QCOMPARE(c.editPasswordText("Secret#1x"), QStringLiteral("x"));
        QVERIFY(!c.passwordIsRemembered());
        c.togglePasswordObscured();
        QVERIFY(!c.passwordObscured());

        SessionFixture off;
        // Both values are stored, but with the flag off the start fills in neither.
        off.prefs.setBool("is_Remember", false);
        off.prefs.setString("user_id", "AHMED");
        off.credentials.entries.insert("user_pass", "Secret#1");
        DesktopSignInController d(off.services());
        QCoro::waitFor(d.start("1.0.15"));
        QVERIFY(d.userIdText().isEmpty());
        QVERIFY(d.passwordText().isEmpty());
    }

    void rememberedPasswordStaysWithItsUser() {
        SessionFixture f;
        rememberAhmed(f);
        DesktopSignInController c(f.services());
        QCoro::waitFor(c.start("1.0.15"));
        QVERIFY(c.passwordIsRemembered());
        // Ids are compared without outer spaces and without regard to case, so " ahmed " still
        // means AHMED and the password stays.
        c.setUserIdText(" ahmed "); // the same user, as typed
        QVERIFY(c.passwordIsRemembered());
        QCOMPARE(c.passwordText(), QStringLiteral("Secret#1"));
        // Created after the earlier edits, so the count covers the change of user alone: clearing
        // the password and setting the id give one signal together.
        QSignalSpy changed(&c, &DesktopSignInController::changed);
        c.setUserIdText("AHMED2"); // another user: the remembered password goes
        QVERIFY(!c.passwordIsRemembered());
        QVERIFY(c.passwordText().isEmpty());
        QCOMPARE(changed.count(), 1);
        c.setUserIdText("AHMED"); // and does not come back
        QVERIFY(c.passwordText().isEmpty());
    }

    void versionsCompareNumerically() {
        // Parts are compared as numbers: 10 is above 9, where a comparison as text would put
        // "1.10.0" below "1.9.9". A missing part counts as 0, and an empty version is below
        // 1.0.15.
        QVERIFY(compareVersions("1.2.10", "1.3.0") < 0);
        QVERIFY(compareVersions("1.10.0", "1.9.9") > 0);
        QCOMPARE(compareVersions("1.2", "1.2.0"), 0);
        QVERIFY(compareVersions("1.0.15", "") > 0);
    }

    // The ready step lists the stored record's concurrent sessions or its bound devices, as the
    // flag says; nothing stored keeps the list empty.
    void readyStepPublishesStoredDevices_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("concurrent");
        QTest::addColumn<QStringList>("devices");
        QTest::newRow("nothing stored") << false << true << QStringList{};
        QTest::newRow("bound devices") << true << false << QStringList{"_dev1", "_dev2"};
        QTest::newRow("concurrent sessions") << true << true << QStringList{"_dev2"};
    }
    void readyStepPublishesStoredDevices() {
        QFETCH(bool, stored);
        QFETCH(bool, concurrent);
        QFETCH(QStringList, devices);
        SessionFixture f;
        if (stored)
            f.store.saveUserEntity(parseLoginResponse(fullSignInReply()));
        SignInController c(f.services());
        // The flag comes first because reading the stored session uses it to choose the list. The
        // full reply has _dev1 and _dev2 bound and _dev2 alone as a concurrent session.
        c.setConcurrentSession(concurrent);
        QSignalSpy changes(&c, &SignInController::changed);
        c.readStoredSession();
        QCOMPARE(c.session().has_value(), stored);
        if (stored)
            QCOMPARE(c.session()->username, QStringLiteral("AHMED"));
        QStringList shown;
        for (const BoundDevice& d : c.devices())
            shown.append(d.uniqueId);
        QCOMPARE(shown, devices);
        // With nothing stored there is nothing new to show, so no signal is sent.
        QCOMPARE(changes.size(), stored ? 1 : 0);
    }

    // A stored record that cannot be read (a hand-edited or cut-off preference file) counts as
    // none: every page that reads it at its start goes on, rather than throwing out of the start.
    void damagedStoredRecordCountsAsNone_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("not JSON") << QStringLiteral("{\"success\": tr");
        QTest::newRow("not an object") << QStringLiteral("[1, 2]");
        // Valid JSON and an object, but without the other fields of the stored form, which is read
        // strictly.
        QTest::newRow("fields missing") << QStringLiteral("{\"success\": true}");
    }
    void damagedStoredRecordCountsAsNone() {
        QFETCH(QString, text);
        SessionFixture f;
        f.prefs.setString(QLatin1String(app::session::keys::userEntity), text);
        // The raw read still returns the damaged text; just the parsed read reports none. Code
        // that needs to know whether there is a usable session has to ask for the parsed one.
        QVERIFY(f.store.readUserEntityJson());
        QVERIFY(!f.store.readUserEntity());
        SignInController c(f.services());
        c.readStoredSession();
        QVERIFY(!c.session());
    }

    // Unasked, the start tries the fingerprint only where it can succeed; it never greets the
    // user with a notice of something they did not do.
    void pageSetStartTriesBiometricsOnlyWhereTheyWork_data() {
        // The first three rows each take away one condition, and the last has them all: a reader,
        // the setting and stored credentials.
        QTest::addColumn<bool>("deviceChecks");
        QTest::addColumn<bool>("fingerprintOn");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("prompts");
        QTest::newRow("no fingerprint reader") << false << true << true << 0;
        QTest::newRow("fingerprint switched off") << true << false << true << 0;
        QTest::newRow("nothing remembered") << true << true << false << 0;
        QTest::newRow("all in place") << true << true << true << 1;
    }
    void pageSetStartTriesBiometricsOnlyWhereTheyWork() {
        QFETCH(bool, deviceChecks);
        QFETCH(bool, fingerprintOn);
        QFETCH(bool, stored);
        QFETCH(int, prompts);
        SessionFixture f;
        f.navigator.current = "/Login";
        f.prefs.setBool("isFingerPrint", fingerprintOn);
        if (stored) {
            f.prefs.setString("user_id", "AHMED");
            f.credentials.entries.insert("user_pass", "Secret#1");
        }
        DismissedBiometrics reader;
        auto services = f.services();
        // In the row without a reader this one is not installed and cannot count, so there the
        // check that no notice appeared carries the weight.
        if (deviceChecks)
            services.biometrics = &reader;
        SignInController c(services);
        // The first value is the running version and the function delivers the required one; 1.3.0
        // is above 1.2.10, so the version does not stop the attempt.
        QCoro::waitFor(c.startSignInController(
            "1.3.0", []() -> QCoro::Task<QString> { co_return QStringLiteral("1.2.10"); }));
        // The id is filled in from the store whether or not a prompt follows, and a dismissed
        // prompt does not clear it.
        QCOMPARE(c.userIdInput, stored ? QStringLiteral("AHMED") : QString());
        QCOMPARE(reader.prompts, prompts);
        // Only a prompt the user dismissed is reported.
        QCOMPARE(f.notifier.texts(),
                 prompts ? QStringList{"Biometric authentication cancelled"} : QStringList{});
        QVERIFY(f.api.calls.isEmpty());
    }

    void pageSetStartAndBiometrics() {
        // No fingerprint reader here: the start opens quietly; the icon, asked, says so.
        SessionFixture f;
        f.navigator.current = "/Login";
        f.prefs.setString("user_id", "AHMED");
        f.credentials.entries.insert("user_pass", "Secret#1");
        SignInController c(f.services());
        QCoro::waitFor(c.startSignInController(
            "1.3.0", []() -> QCoro::Task<QString> { co_return QStringLiteral("1.2.10"); }));
        QCOMPARE(c.userIdInput, QStringLiteral("AHMED"));
        QVERIFY(f.notifier.toasts.isEmpty());
        // The same missing reader that the start passed over in silence is reported now, because
        // here the user asked for the fingerprint.
        QCoro::waitFor(c.loginWithBiometrics());
        QCOMPARE(f.notifier.texts(), QStringList{"Biometric authentication cancelled"});

        // An older build than required does not try.
        SessionFixture old;
        SignInController o(old.services());
        QCoro::waitFor(o.startSignInController(
            "1.2.10", []() -> QCoro::Task<QString> { co_return QStringLiteral("1.3.0"); }));
        QVERIFY(old.notifier.toasts.isEmpty());

        // No stored credentials: the first sign-in must be typed.
        SessionFixture fresh;
        SignInController n(fresh.services());
        QCoro::waitFor(n.loginWithBiometrics());
        QCOMPARE(fresh.notifier.texts(), QStringList{"First Time ID & Password Required"});

        // Remember off: the inputs start empty and the passed prompt stops at the input check.
        SessionFixture r;
        PassingBiometrics pass;
        r.prefs.setBool("is_Remember", false);
        r.prefs.setString("user_id", "AHMED");
        r.credentials.entries.insert("user_pass", "Secret#1");
        auto services = r.services();
        services.biometrics = &pass;
        SignInController rc(services);
        // No function for the required version is given, and the start goes on without that check.
        // The fingerprint setting is unset too and does not hold back the prompt.
        QCoro::waitFor(rc.startSignInController("1.0.0", {}));
        QCOMPARE(r.notifier.texts(), QStringList{"Field is required"});
        QVERIFY(r.api.calls.isEmpty());
    }

    void biometricSignInSendsAndStoresStoredCredentials() {
        SessionFixture f;
        PassingBiometrics pass;
        f.navigator.current = "/Login";
        f.prefs.setString("user_id", "AHMED");
        f.credentials.entries.insert("user_pass", "Secret#1");
        // The start may itself sign in with the fingerprint, since everything is in place; the
        // body checked below is therefore taken from the last request.
        f.api.reply("/pub/auth", signInReply(true, false, false));
        auto services = f.services();
        services.biometrics = &pass;
        SignInController c(services);
        QCoro::waitFor(c.startSignInController("1.0.0", {}));
        // The inputs now differ from the store, so the request shows which pair is used: a
        // fingerprint stands for the stored credentials, not for what is in the fields.
        c.userIdInput = "other"; // edited after the prefill
        c.passwordInput = "typed";
        QCoro::waitFor(c.loginWithBiometrics());
        const QJsonObject body = QJsonDocument::fromJson(f.api.calls.last().body).object();
        QCOMPARE(body["userId"].toString(), QStringLiteral("AHMED"));
        QCOMPARE(body["password"].toString(), QStringLiteral("Secret#1"));
        QCOMPARE(body["playerId"].toString(), QStringLiteral("xyz"));
        QCOMPARE(f.store.readStoredUserId(), std::optional<QString>("AHMED"));
        // The stored pair is written back after the sign-in; "typed" must not have replaced the
        // password.
        QCOMPARE(f.credentials.entries.value("user_pass"), QStringLiteral("Secret#1"));
    }
};

// The guiless main sets up a QCoreApplication, whose event loop waitFor needs. The moc include has
// to follow, because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestSignIn)
#include "test_sign_in.moc"
