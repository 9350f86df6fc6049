// A window whose preference file cannot be written tells the user once through its notifier,
// however many changes fail after the first, and again after a write got through in between.
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/session/preference_write_notice.h"
#include "app/session/session_context.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"
#include "session/session_fakes.h"

#include <QtTest>

namespace {

// A store whose file write fails while `full` is set, as on a full disk.
class DiskDouble final : public engine::PreferenceStore {
public:
    bool full = false;
    int attempts = 0;

protected:
    bool persist(const QJsonObject&, QString* error) override {
        ++attempts;
        if (full && error)
            *error = QStringLiteral("No space left on device");
        return !full;
    }
};

} // namespace

class TestPreferenceWriteNotice : public QObject {
    Q_OBJECT
private slots:
    void toldOncePerStretchOfFailures() {
        DiskDouble store;
        FakeNotifier notifier;
        app::session::PreferenceWriteNotice notice(store, notifier);
        store.full = true;
        for (int i = 0; i < 4; ++i) {
            store.setInt(QStringLiteral("n"), i);
            QVERIFY(!store.flush());
        }
        QCOMPARE(store.attempts, 4);
        QCOMPARE(notifier.toasts.size(), 1);
        QCOMPARE(notifier.toasts.first().text, app::session::PreferenceWriteNotice::messageFor(
                                                   QStringLiteral("No space left on device")));
        QCOMPARE(notifier.toasts.first().tone, app::session::ToastTone::Negative);
        store.full = false;
        store.setInt(QStringLiteral("n"), 9);
        QVERIFY(store.flush());
        QCOMPARE(notifier.toasts.size(), 1);
        store.full = true;
        store.setInt(QStringLiteral("n"), 10);
        QVERIFY(!store.flush());
        QCOMPARE(notifier.toasts.size(), 2);
    }

    // The window's session services tell its notifier when its own preference file fails.
    void windowSessionTellsItsNotifier() {
        QTemporaryDir dir;
        engine::FakeClock clock;
        app::core::AppInstance app{nullptr, clock};
        const QString folder = dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(folder));
        app.openPreferenceStore(folder + QStringLiteral("/prefs.json"));
        app::connections::liveConnectionsOf(app);
        auto notifier = std::make_shared<FakeNotifier>();
        app::session::installSessionContext(app, notifier,
                                            std::make_unique<InMemoryCredentialStore>());
        // The folder becomes a file: no save can land.
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        for (int i = 0; i < 3; ++i) {
            app.preferences().setInt(QStringLiteral("n"), i);
            QVERIFY(!app.preferences().flush());
        }
        QCOMPARE(notifier->toasts.size(), 1);
        QVERIFY(
            notifier->toasts.first().text.startsWith(QStringLiteral("Your settings could not")));
    }
};

QTEST_GUILESS_MAIN(TestPreferenceWriteNotice)
#include "test_preference_write_notice.moc"
