/*
 * Checks the app version logic from the bottom up: comparing version texts, parsing the server's
 * reply, storing the record with its date and time, and the check made when the sign-in page
 * starts. The last test joins the pieces through DesktopSignInController, with the fake API giving
 * the reply, the fake clock the time, and the preferences and toasts showing the outcome.
 */
#include "app/session/app_version.h"
#include "app/session/desktop_sign_in_controller.h"
#include "app/session/session_error.h"
#include "session/session_fakes.h"

#include <QJsonDocument>
#include <QtTest>

using namespace app::session;

class TestAppVersion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Parts are compared as numbers from the left, and a missing part counts as 0.
    void olderByNumericParts_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("older");
        QTest::newRow("next patch") << "1.0.15"
                                    << "1.0.16" << true;
        QTest::newRow("missing part is 0") << "1.0.15"
                                           << "1.0.15.0" << false;
        // "1.0" is read as 1.0.0, and 15 is above 0, so the installed version is not older.
        QTest::newRow("shorter server") << "1.0.15"
                                        << "1.0" << false;
        // As text "1.10" would sort before "1.2"; as numbers 10 is above 2, so 1.2 is older.
        QTest::newRow("numbers not text") << "1.2"
                                          << "1.10" << true;
        // The second part decides, 3 against 2, so the larger last part of the server version no
        // longer matters.
        QTest::newRow("newer installed") << "1.3.0"
                                         << "1.2.10" << false;
        QTest::newRow("equal") << "2.0"
                               << "2.0" << false;
    }
    void olderByNumericParts() {
        QFETCH(QString, installed);
        QFETCH(QString, server);
        QFETCH(bool, older);
        QCOMPARE(isVersionOlder(installed, server), older);
    }

    void nonNumericPartFails() {
        // "16+3" is not a number, so a build suffix is refused instead of being cut off. An empty
        // version fails in the same way.
        QVERIFY_THROWS_EXCEPTION(SessionError, isVersionOlder("1.0.15", "1.0.16+3"));
        QVERIFY_THROWS_EXCEPTION(SessionError, isVersionOlder("", "1.0"));
    }

    void replyParsing() {
        const auto parse = [](const char* json) {
            return parseAppVersionResponse(QJsonDocument::fromJson(json).object());
        };
        // A null message becomes an empty text. The link inside "data" wins over the outer one,
        // and the spaces around it are trimmed.
        AppVersionResponse r = parse(
            "{\"success\":true,\"version\":\"1.0.16\",\"msg\":null,\"data\":{\"updated_version\":"
            "\" https://x/u \"},\"link\":\"https://x/l\",\"execTime\":0.1,\"errCode\":0}");
        QVERIFY(r.success);
        QCOMPARE(r.version, QStringLiteral("1.0.16"));
        QCOMPARE(r.msg, QString());
        QCOMPARE(r.updateLink, QStringLiteral("https://x/u"));
        // A numeric version is accepted and turned into text, 2 into "2". The inner link is blank
        // once trimmed, so the outer link is used.
        r = parse("{\"success\":false,\"version\":2,\"msg\":\"down\",\"data\":{\"updated_version\":"
                  "\"  \"},\"link\":\" https://x/l \"}");
        QVERIFY(!r.success);
        QCOMPARE(r.version, QStringLiteral("2"));
        QCOMPARE(r.msg, QStringLiteral("down"));
        QCOMPARE(r.updateLink, QStringLiteral("https://x/l"));
        // "success" has to be a real boolean: neither the text "yes" nor a missing field passes.
        QVERIFY_THROWS_EXCEPTION(SessionError, parse("{\"success\":\"yes\"}"));
        QVERIFY_THROWS_EXCEPTION(SessionError, parse("{\"version\":\"1\"}"));
    }

    void storedRecord() {
        engine::PreferenceStore prefs;
        // Nothing stored is not an error; it reads as a record with empty fields.
        AppVersionRecord empty = readCachedAppVersion(prefs);
        QVERIFY(empty.version.isEmpty() && empty.date.isEmpty() && empty.time.isEmpty());
        // One-digit month, day, hour, minute and second show that the stored texts are padded with
        // zeros.
        const QDateTime at(QDate(2026, 3, 7), QTime(9, 5, 4));
        storeAppVersionRecord(prefs, appVersionRecordAt("1.0.16", at));
        const AppVersionRecord back = readCachedAppVersion(prefs);
        QCOMPARE(back.version, QStringLiteral("1.0.16"));
        QCOMPARE(back.date, QStringLiteral("2026-03-07"));
        QCOMPARE(back.time, QStringLiteral("09:05:04"));
        // A stored record without its time is an error, unlike no record at all.
        prefs.setString(appVersionKey, "{\"version\":\"1\",\"date\":\"2026-01-01\"}");
        QVERIFY_THROWS_EXCEPTION(SessionError, readCachedAppVersion(prefs));
    }

    // The sign-in page's start: the version text, then the check with its three outcomes.
    void signInStartChecksTheVersion_data() {
        // Each row gives the server's answer, the version expected in storage and the expected
        // toast. Only an accepted reply is stored; offline, nothing is stored and nothing is
        // shown.
        QTest::addColumn<QString>("reply"); // "" offline, "fail" client failure
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("toast");
        QTest::newRow("current") << "{\"success\":true,\"version\":\"1.0.16\",\"msg\":\"ok\"}"
                                 << "1.0.16"
                                 << "";
        QTest::newRow("refused") << "{\"success\":false,\"msg\":\"Maintenance\"}"
                                 << ""
                                 << "Version : Maintenance";
        QTest::newRow("bad reply") << "{\"msg\":\"?\"}"
                                   << ""
                                   << "Version error reply: \"success\" is not a truth value";
        QTest::newRow("client failure") << "fail"
                                        << ""
                                        << "Version error AppVersion No route";
        QTest::newRow("offline") << ""
                                 << ""
                                 << "";
    }
    void signInStartChecksTheVersion() {
        QFETCH(QString, reply);
        QFETCH(QString, stored);
        QFETCH(QString, toast);
        SessionFixture f;
        // Set before the controller starts, because the stored record takes its time from this
        // clock.
        f.clock.setNow(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4)));
        const QString path = "/pub/common/app-version";
        if (reply.isEmpty())
            f.network.available = false;
        else if (reply == "fail")
            f.api.failWith = QStringLiteral("No route");
        else
            f.api.reply(path, QJsonDocument::fromJson(reply.toUtf8()).object());
        DesktopSignInController c(f.services());
        QCoro::waitFor(c.start(installedAppVersion()));
        QCOMPARE(c.versionText(), installedAppVersion());
        QVERIFY(!c.versionText().isEmpty());
        // Offline the check must not send a request; otherwise exactly one goes out, even when it
        // fails.
        QCOMPARE(f.api.countCalls(path), reply.isEmpty() ? 0 : 1);
        QCOMPARE(readCachedAppVersion(f.prefs).version, stored);
        if (!stored.isEmpty())
            QCOMPARE(readCachedAppVersion(f.prefs).time, QStringLiteral("09:05:04"));
        // Joined into one text, so an extra toast fails the comparison and an empty expectation
        // means that none was shown.
        QCOMPARE(f.notifier.texts().join('|'), toast);
    }
};

QTEST_GUILESS_MAIN(TestAppVersion)
#include "test_app_version.moc"
