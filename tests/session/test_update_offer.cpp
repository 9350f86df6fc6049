// "Update App ?": when it is offered, what the sign-in's check does with the reply, and a dialog
// that cannot be put away.

#include "app/session/app_version.h"
#include "app/session/session_error.h"
#include "app/session/sign_in_controller.h"
#include "app/session/store_listing.h"
#include "app/session/ui/update_app_dialog.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "session_fakes.h"
#include "support/loopback_tls_server.h"

#include <QNetworkAccessManager>

#include <QAbstractButton>
#include <QtTest>

namespace {
// A fingerprint reader whose prompt the user dismisses: the sign-in was tried.
class DismissedBiometrics : public app::session::BiometricAuthenticator {
public:
    bool canCheckBiometrics() const override { return true; }
    // Completes at once with false. The "Biometric authentication cancelled" toast that follows is
    // how a test sees that the prompt was reached.
    QCoro::Task<bool> authenticate(QString) override { co_return false; }
};
} // namespace

// The _data slots supply the rows for the case of the same name. Offers are recorded as
// "server|installed" strings, so one list comparison checks whether an offer was made, how often
// and with which versions.
class TestUpdateOffer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void offerDecision_data();
    void offerDecision();
    void checkOnStart_data();
    void checkOnStart();
    void pageSetSignInAwaitsTheCheck_data();
    void pageSetSignInAwaitsTheCheck();
    void dialogCannotBeDismissed();
    void storeListing_data();
    void storeListing();
};

void TestUpdateOffer::offerDecision_data() {
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("shown");
    QTest::newRow("newer on the server") << "1.0.15"
                                         << "1.0.16" << true;
    // The absent fourth part of "1.0.15" is read as 0 and equals the server's 0, so nothing is
    // newer.
    QTest::newRow("same, a missing part is 0") << "1.0.15"
                                               << "1.0.15.0" << false;
    // "1.0" reads as 1.0.0, and 0 is below 15 in the third part.
    QTest::newRow("server older") << "1.0.15"
                                  << "1.0" << false;
    // 10 is greater than 2, so the server is newer. Compared as text, "1.10" would sort before
    // "1.2" and the offer would be lost.
    QTest::newRow("parts compare as numbers") << "1.2"
                                              << "1.10" << true;
}

void TestUpdateOffer::offerDecision() {
    QFETCH(QString, installed);
    QFETCH(QString, server);
    QFETCH(bool, shown);
    QStringList offered;
    // The server's version goes first. Both arguments are plain strings, so swapping them would
    // still compile and would turn the decision around.
    app::session::offerAppUpdate(
        server, installed, [&](const QString& s, const QString& i) { offered << s + "|" + i; });
    QCOMPARE(offered, shown ? QStringList{server + "|" + installed} : QStringList{});
}

void TestUpdateOffer::checkOnStart_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("stored");
    QTest::newRow("newer") << QByteArray(R"({"success":true,"version":"1.0.16"})")
                           << QStringList{"1.0.16|1.0.15"} << QStringList{} << "1.0.16";
    QTest::newRow("same") << QByteArray(R"({"success":true,"version":"1.0.15"})") << QStringList{}
                          << QStringList{} << "1.0.15";
    // The server's own msg ends up in the toast behind a fixed prefix, and a refusal makes no
    // offer.
    QTest::newRow("refused") << QByteArray(R"({"success":false,"msg":"down for upkeep"})")
                             << QStringList{} << QStringList{"AppVersion Error: down for upkeep"}
                             << "";
    // The version is cached as received although it cannot be compared: the row expects "1.0.16+3"
    // in the store along with the failure toast and no offer.
    QTest::newRow("a build suffix is not a number")
        << QByteArray(R"({"success":true,"version":"1.0.16+3"})") << QStringList{}
        << QStringList{"AppVersion failed: version \"1.0.16+3\" is not made of numbers"}
        << "1.0.16+3";
}

void TestUpdateOffer::checkOnStart() {
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, toasts);
    QFETCH(QString, stored);
    SessionFixture f;
    f.api.reply("/pub/common/app-version", QJsonDocument::fromJson(reply).object());
    QStringList shown;
    // The check reports its own failures as toasts, so the wait ends normally in the refused and
    // unreadable rows too.
    QCoro::waitFor(app::session::checkAppVersionOnStart(
        f.services(), "1.0.15", [&](const QString& s, const QString& i) { shown << s + "|" + i; }));
    QCOMPARE(shown, offered);
    QCOMPARE(f.notifier.texts(), toasts);
    // Read back from the same preferences the services were built on, which shows what a later
    // start would find.
    QCOMPARE(app::session::readCachedAppVersion(f.prefs).version, stored);
}

void TestUpdateOffer::pageSetSignInAwaitsTheCheck_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("toasts");
    // An older build is offered the update and does not try the fingerprint sign-in.
    QTest::newRow("newer") << "1.0.16" << QStringList{"1.0.16|1.0.15"} << QStringList{};
    // Equal versions make no offer, so the sign-in goes on to the fingerprint prompt, which the
    // reader dismisses.
    QTest::newRow("same") << "1.0.15" << QStringList{}
                          << QStringList{"Biometric authentication cancelled"};
}

// The version check is handed to the sign-in as a function, and the sign-in must wait for its
// outcome before trying the fingerprint. In the "newer" row the empty toast list proves that the
// prompt was never reached.
void TestUpdateOffer::pageSetSignInAwaitsTheCheck() {
    QFETCH(QString, server);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, toasts);
    SessionFixture f;
    f.navigator.current = "/Login";
    // The stored user id and password give the fingerprint sign-in an account to use. Without them
    // the missing prompt in the "newer" row would prove nothing.
    f.prefs.setString("user_id", "AHMED");
    f.credentials.entries.insert("user_pass", "Secret#1");
    f.api.reply("/pub/common/app-version", QJsonObject{{"success", true}, {"version", server}});
    QStringList shown;
    DismissedBiometrics reader;
    auto withReader = f.services();
    // Only this copy of the services gets the dismissing reader. The reader is declared before the
    // controller and so outlives it.
    withReader.biometrics = &reader;
    app::session::SignInController c(withReader);
    // Captured by reference in the function below, so it has to live until waitFor returns.
    const auto services = f.services();
    QCoro::waitFor(c.startSignInController("1.0.15", [&] {
        return app::session::checkAppVersionOnStart(
            services, "1.0.15", [&](const QString& s, const QString& i) { shown << s + "|" + i; });
    }));
    QCOMPARE(shown, offered);
    QCOMPARE(f.notifier.texts(), toasts);
}

void TestUpdateOffer::dialogCannotBeDismissed() {
    QWidget window;
    window.resize(900, 600);
    // A child widget counts as visible only when its window is shown, so the isVisible checks
    // below depend on this.
    window.show();
    int pressed = 0;
    // The dialog is a child of the window, which deletes it at the end of the test.
    auto* dialog = new app::session::ui::UpdateAppDialog(
        "1.0.16", "1.0.15", [&] { ++pressed; }, &window);
    QCOMPARE(dialog->messageText(),
             QString("A new version of the app is available! Version 1.0.16 is now ready, "
                     "you’re currently on version 1.0.15."));
    // "Update Now" is its only button.
    QCOMPARE(dialog->findChildren<QAbstractButton*>().size(), 1);
    // Escape closes a plain QDialog, so this one has to hold against it, and against a click near
    // its corner.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->updateNowButton(), Qt::LeftButton);
    // The count covers the whole test, so it also shows that the earlier key and click did not set
    // off the update.
    QCOMPARE(pressed, 1);
    // Pressing the button runs the callback and leaves the dialog open.
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->updateNowButton()->accessibleName().isEmpty());
}

void TestUpdateOffer::storeListing_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("listing"); // "" for none
    QTest::newRow("found")
        << QByteArray(R"({"resultCount":1,"results":[{"trackViewUrl":"https://store.test/app"}]})")
        << true << "https://store.test/app";
    QTest::newRow("no results") << QByteArray(R"({"resultCount":0,"results":[]})") << true << "";
    // Same reply as the "found" row, so the different outcome comes from the origin's scheme
    // alone.
    QTest::newRow("origin in the clear")
        << QByteArray(R"({"resultCount":1,"results":[{"trackViewUrl":"https://store.test/app"}]})")
        << false << "";
}

// Looks up the listing on a local TLS server that answers with the row's reply and counts the
// requests it gets.
void TestUpdateOffer::storeListing() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, https);
    QFETCH(QString, listing);
    testing::LoopbackTlsServer store;
    store.body = reply;
    store.contentType = "application/json";
    QVERIFY(store.start());
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // The local server presents the test certificate. Without it among the accepted authorities
    // the handshake would fail and the "found" row with it.
    ssl.addCaCertificates(QSslCertificate::fromPath(testing::testCertificateFile()));
    QNetworkAccessManager network;
    QString origin = store.url("").toString();
    // Only the scheme changes; host and port still point at the running server.
    if (!https)
        origin.replace("https://", "http://");
    const auto found = QCoro::waitFor(
        app::session::storeListingUrlLookup(network, ssl, origin, "com.orvex.quintaro"));
    QCOMPARE(found.value_or(QString()), listing);
    // An https origin is asked exactly once, without retries. With an http origin the server must
    // not count a single request.
    QCOMPARE(store.requests, https ? 1 : 0);
}

// The dialog case creates widgets, so this program needs the full application object that
// QTEST_MAIN sets up.
QTEST_MAIN(TestUpdateOffer)
#include "test_update_offer.moc"
