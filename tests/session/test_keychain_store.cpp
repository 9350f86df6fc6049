#include "app/session/keychain_credential_store.h"

#include <QtTest>
#include <qcoro/qcorotask.h>

using namespace app::session;

namespace {

// What the run expects: CTest says it for each of its two runs; a run started by hand expects a
// keyring exactly when it has a session bus to find one on.
QByteArray expectedKeyring() {
    const QByteArray said = qgetenv("VELMORA_KEYRING");
    if (!said.isEmpty())
        return said;
    return qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ? "none" : "available";
}

} // namespace

// Runs twice: inside a D-Bus session with an unlocked keyring (VELMORA_KEYRING=available), and
// with no session bus at all (VELMORA_KEYRING=none), where nothing may be remembered anywhere.
class TestKeychainStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rememberReadForget() {
        const QByteArray mode = expectedKeyring();
        QVERIFY2(mode == "available" || mode == "none", "VELMORA_KEYRING must say what to expect");
        KeychainCredentialStore store(QStringLiteral("velmora-test"));
        const QString entry = QStringLiteral("user_pass");
        const QString secret = QStringLiteral("Secret#1");
        const bool remembered = QCoro::waitFor(store.remember(entry, secret));
        if (mode == "none") {
            QVERIFY(!remembered);
            QCOMPARE(QCoro::waitFor(store.read(entry)), std::nullopt);
            return;
        }
        QVERIFY(remembered);
        QCOMPARE(QCoro::waitFor(store.read(entry)), std::optional<QString>(secret));
        QCoro::waitFor(store.forget(entry));
        QCOMPARE(QCoro::waitFor(store.read(entry)), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestKeychainStore)
#include "test_keychain_store.moc"
