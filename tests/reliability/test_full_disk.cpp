// Preference, layout, column and watch writes with the data folder on a full file system: the
// previous file stays whole and readable, the user is told once per stretch of failures, and
// writes succeed again once there is room. The sandbox's order book on a full disk refuses new
// orders with a clear message and keeps every order it had stored. tools/full-disk-test.sh mounts a
// small file system of its own and names it in VELMORA_FULL_DISK_DIR; without it the test is
// skipped.
#include "app/session/preference_write_notice.h"
#include "app/ui_kit/columns/column_prefs.h"
#include "app/workspace/workspace_layout.h"
#include "integration/recording_notifier.h"
#include "platform/services/json_preference_store.h"
#include "sandbox/market_simulator.h"
#include "sandbox/order_engine.h"
#include "sandbox/sandbox_harness.h"
#include "sandbox/seed_data.h"
#include "sandbox/storage.h"
#include "support/build_paths.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// Fills the file system holding `path` until a write is refused; false when it never was
// within `limitBytes` (then the folder is not on a small file system).
bool fillUp(const QString& path, qint64 limitBytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    for (qint64 written = 0; written < limitBytes; written += block.size())
        if (f.write(block) != block.size())
            return true;
    return false;
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        m_root = qEnvironmentVariable("VELMORA_FULL_DISK_DIR");
        if (m_root.isEmpty())
            QSKIP("VELMORA_FULL_DISK_DIR names no small file system (tools/full-disk-test.sh)");
    }

    void writeOnFullDiskKeepsPreviousFile_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("preference") << QStringLiteral("desktop_home_layout");
        QTest::newRow("layout") << app::workspace::workspaceLayoutKey(QStringLiteral("CUST01"));
        QTest::newRow("columns") << app::ui_kit::columns::columnWidthsKey(QStringLiteral("CUST01"));
        QTest::newRow("watch") << QStringLiteral("market_watch_hidden_columns");
    }
    void writeOnFullDiskKeepsPreviousFile() {
        QFETCH(QString, key);
        QTemporaryDir dir(m_root + QStringLiteral("/data-XXXXXX"));
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        std::unique_ptr<platform::JsonPreferenceStore> store(
            platform::JsonPreferenceStore::open(path));
        integrationtest::RecordingNotifier notifier;
        app::session::PreferenceWriteNotice notice(*store, notifier);
        store->setString(key, QStringLiteral("before"));
        QVERIFY(store->flush());
        const QByteArray before = contentOf(path);
        QVERIFY(!before.isEmpty());

        const QString filler = dir.filePath(QStringLiteral("filler"));
        QVERIFY2(fillUp(filler, qint64(512) << 20), "the folder's file system never filled");
        QSignalSpy failed(store.get(), &engine::PreferenceStore::writeFailed);
        // Larger than any room a last partial block could leave.
        const QString big(256 * 1024, QLatin1Char('n'));
        for (int i = 0; i < 3; ++i) {
            store->setString(key, big + QString::number(i));
            QVERIFY(!store->flush());
        }
        QCOMPARE(failed.count(), 3);
        QCOMPARE(contentOf(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("filler"), QStringLiteral("prefs.json")}));
        std::unique_ptr<platform::JsonPreferenceStore> reopened(
            platform::JsonPreferenceStore::open(path));
        QCOMPARE(reopened->getString(key), std::optional<QString>(QStringLiteral("before")));
        QCOMPARE(notifier.toasts.size(), 1);
        QVERIFY(notifier.toasts.first().startsWith(QStringLiteral("Your settings could not be")));

        // Room again: the pending change is written, and a later failure is told again.
        QVERIFY(QFile::remove(filler));
        store->setString(key, QStringLiteral("after"));
        QVERIFY(store->flush());
        QCOMPARE(QJsonDocument::fromJson(contentOf(path)).object().value(key).toString(),
                 QStringLiteral("after"));
        QVERIFY(fillUp(filler, qint64(512) << 20));
        store->setString(key, big);
        QVERIFY(!store->flush());
        QCOMPARE(notifier.toasts.size(), 2);
        QVERIFY(QFile::remove(filler));
    }

    void sandboxOnFullDiskRefusesAndKeepsOrders() {
        using namespace sandbox;
        SeedData seed;
        QString error;
        QVERIFY2(loadSeedData(QDir(testing::sourceDir()).filePath("sandbox/seed/sandbox_seed.json"),
                              seed, error),
                 qPrintable(error));
        QTemporaryDir dir(m_root + QStringLiteral("/sandbox-XXXXXX"));
        QVERIFY(dir.isValid());
        const QString filler = dir.filePath(QStringLiteral("filler"));
        QString bid;
        const auto order = [&](const char* qty) {
            return parseOrderRequest(sandboxtest::newOrderText("C10001", qty, "2", bid, "1", "HBL",
                                                               "0", "REG", "1234", "BUY",
                                                               sandboxtest::freshHash())
                                         .toUtf8());
        };
        {
            Storage storage;
            QVERIFY(storage.open(dir.path(), error) && storage.seedIfEmpty(seed, error));
            MarketSimulator market(seed, 7, 0.001, true);
            OrderEngine engine(seed, storage, market);
            bid = QString::number(market.symbols().at(market.indexOf("REG", "HBL")).lower + 0.01,
                                  'f', 2);
            engine.handle("CUST01", order("100"));
            QCOMPARE(storage.workingOrders().size(), 1);
            const double pending = engine.pendingBuyValue("C10001");

            QVERIFY2(fillUp(filler, qint64(512) << 20), "the folder's file system never filled");
            QSignalSpy frames(&engine, &OrderEngine::userFrame);
            // Enough orders that the database's journal needs room it does not get.
            for (int i = 0; i < 50; ++i)
                engine.handle("CUST01", order("200"));
            QVERIFY(!frames.isEmpty());
            const QString last = frames.last().at(1).toString();
            QVERIFY2(last.contains(QLatin1String("could not store the order")), qPrintable(last));
            // What the book reports is what storage holds.
            const qsizetype stored = storage.workingOrders().size();
            QVERIFY(stored < 51);
            QCOMPARE(engine.pendingBuyValue("C10001"),
                     pending + double(stored - 1) * 200 * bid.toDouble());
        }
        QVERIFY(QFile::remove(filler));
        // A restart over the same database finds the first order still working.
        Storage storage;
        QVERIFY(storage.open(dir.path(), error));
        bool found = false;
        for (const Order& o : storage.workingOrders())
            found = found || o.quantity == 100;
        QVERIFY(found);
    }

    // Sign-ins, socket tokens and sign-outs on a full disk: every one either does what it says or
    // is refused with the clear message, never a cookie or token that the back office cannot find
    // on the next request.
    void sandboxOnFullDiskHandsOutNothingItCannotKeep() {
        using namespace sandboxtest;
        QTemporaryDir dir(m_root + QStringLiteral("/rest-XXXXXX"));
        QVERIFY(dir.isValid());
        SandboxProcess sandbox;
        QVERIFY2(sandbox.start(dir.path()), qPrintable(sandbox.error()));
        const QByteArray before =
            sandbox.signIn(QStringLiteral("CUST01"), QStringLiteral("Velmora#2026"));
        QVERIFY(!before.isEmpty());

        const QString filler = dir.filePath(QStringLiteral("filler"));
        QVERIFY2(fillUp(filler, qint64(512) << 20), "the folder's file system never filled");
        const auto works = [&](const QByteArray& cookie) {
            return sandbox.request("GET", QStringLiteral("/api/v1/private/client/list"), {}, cookie)
                .body.value(QLatin1String("success"))
                .toBool();
        };
        int refused = 0;
        for (int i = 0; i < 60 && refused < 3; ++i) {
            HttpResult r;
            const QByteArray cookie =
                sandbox.signIn(QStringLiteral("CUST01"), QStringLiteral("Velmora#2026"), &r);
            if (cookie.isEmpty()) {
                QCOMPARE(r.body.value(QLatin1String("errCode")).toInt(), 503);
                QVERIFY2(r.body.value(QLatin1String("msg"))
                             .toString()
                             .contains(QLatin1String("database cannot be written")),
                         r.raw.constData());
                ++refused;
                continue;
            }
            QVERIFY2(works(cookie), "a cookie was handed out for a session that was not stored");
            const HttpResult token = sandbox.request(
                "GET", QStringLiteral("/api/v1/private/auth/socket-token"), {}, cookie);
            if (token.body.value(QLatin1String("success")).toBool())
                QVERIFY(!token.body.value(QLatin1String("data")).toString().isEmpty());
            else
                QCOMPARE(token.body.value(QLatin1String("errCode")).toInt(), 503);
            const HttpResult out =
                sandbox.request("POST", QStringLiteral("/api/v1/private/auth/logout"),
                                R"({"deviceUniqueId":"x"})", cookie);
            // A sign-out reported as done leaves a cookie that no longer works.
            QCOMPARE(works(cookie), !out.body.value(QLatin1String("success")).toBool());
        }
        QVERIFY2(refused > 0, "the full disk never refused a sign-in");
        QVERIFY(sandbox.isRunning());
        QVERIFY(works(before));
        QVERIFY(QFile::remove(filler));
        QVERIFY(
            !sandbox.signIn(QStringLiteral("CUST01"), QStringLiteral("Velmora#2026")).isEmpty());
    }

private:
    QString m_root;
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "test_full_disk.moc"
