/*
 * Checks the JSON-backed preference store against real files in temporary folders: typed values,
 * the range of integer reads, delayed and atomic writes, and the handling of broken or leftover
 * files. Setters change the values in memory and announce them at once; the file follows when the
 * event loop turns or when flush is called. Several cases therefore write the file by hand before
 * open, or open a second store on the same path, so that what they read has come from disk.
 */
#include "engine/api/preference_store.h"
#include "platform/services/json_preference_store.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <memory>
#include <optional>

class TestPreferenceStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedRoundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath("nested/prefs.json");
        {
            // This store is gone before the file is opened again, so the values below can only
            // come from disk. The nested folder does not exist yet and must be made by the store.
            std::unique_ptr<platform::JsonPreferenceStore> s(
                platform::JsonPreferenceStore::open(path));
            s->setString("user_id", "ABC");
            s->setInt("count", 42);
            s->setDouble("ratio", 0.25);
            s->setBool("flag", true);
            s->setString("gone", "x");
            s->remove("gone");
            QVERIFY(s->flush());
        }
        std::unique_ptr<platform::JsonPreferenceStore> s(platform::JsonPreferenceStore::open(path));
        QCOMPARE(s->getString("user_id"), std::optional<QString>("ABC"));
        QCOMPARE(s->getInt("count"), std::optional<qint64>(42));
        QCOMPARE(s->getDouble("ratio"), std::optional<double>(0.25));
        QCOMPARE(s->getBool("flag"), std::optional<bool>(true));
        QVERIFY(!s->contains("gone"));
        // Types are kept: a number is not a text, a fraction is not an integer.
        QVERIFY(!s->getString("count").has_value());
        QVERIFY(!s->getInt("ratio").has_value());
        QVERIFY(!s->getBool("user_id").has_value());
    }

    // Numbers a hand-edited file may hold: an integer read gives only what fits an integer.
    void integerReadsStayInRange_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<std::optional<qint64>>("read");
        QTest::newRow("2^53") << QByteArray("9007199254740992")
                              << std::optional<qint64>(9007199254740992LL);
        // -2^63 is exact both as a double and as a qint64, so the lowest value must still be read.
        QTest::newRow("lowest") << QByteArray("-9223372036854775808")
                                << std::optional<qint64>(std::numeric_limits<qint64>::min());
        // One more than the largest qint64. That largest value rounds up to 2^63 as a double, so a
        // range check made with <= against it would wrongly let this number through.
        QTest::newRow("2^63") << QByteArray("9223372036854775808") << std::optional<qint64>();
        QTest::newRow("1e42") << QByteArray("1e42") << std::optional<qint64>();
        QTest::newRow("-1e42") << QByteArray("-1e42") << std::optional<qint64>();
    }
    void integerReadsStayInRange() {
        QFETCH(QByteArray, number);
        QFETCH(std::optional<qint64>, read);
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"n\": " + number + "}");
        f.close();
        std::unique_ptr<platform::JsonPreferenceStore> s(platform::JsonPreferenceStore::open(path));
        // An out-of-range number must read as no value, which differs from an optional holding 0.
        QCOMPARE(s->getInt("n"), read);
    }

    void writesAreBatchedAndAtomic() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        std::unique_ptr<platform::JsonPreferenceStore> s(platform::JsonPreferenceStore::open(path));
        QSignalSpy changed(s.get(), &engine::PreferenceStore::changed);
        for (int i = 0; i < 50; ++i)
            s->setInt("k" + QString::number(i), i);
        QCOMPARE(changed.count(), 50);
        QVERIFY(!QFile::exists(path)); // nothing written until the event loop turns
        // QTRY_VERIFY runs the event loop while it waits, which lets the delayed write happen
        // without a flush.
        QTRY_VERIFY(QFile::exists(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(f.readAll()).object().size(), 50);
        // Only the file itself is left in the folder: no half-written temporary beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"prefs.json"});
    }

    // A write killed before its rename leaves QSaveFile's temporary beside the file; opening
    // removes it and keeps the committed state, and leaves every other file alone.
    void leftoversOfAKilledWriteAreRemoved() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        // QSaveFile names its temporary after the target plus a dot and six characters. Only
        // prefs.json.Ab12Cd fits that: bak has three characters, Ab12Cde has seven, and
        // other.json.Xy34Zq belongs to another target.
        for (const auto& [name, content] :
             {std::pair{"prefs.json", QByteArray("{\"a\":\"old\"}")},
              std::pair{"prefs.json.Ab12Cd", QByteArray("{\"a\":\"ne")},
              std::pair{"prefs.json.bak", QByteArray("kept")},
              std::pair{"prefs.json.Ab12Cde", QByteArray("kept")},
              std::pair{"other.json.Xy34Zq", QByteArray("kept")}}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        std::unique_ptr<platform::JsonPreferenceStore> s(platform::JsonPreferenceStore::open(path));
        QCOMPARE(s->getString("a"), std::optional<QString>("old"));
        QDir folder(dir.path());
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name),
                 (QStringList{"other.json.Xy34Zq", "prefs.json", "prefs.json.Ab12Cde",
                              "prefs.json.bak"}));
    }

    void unreadableFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not json") << QByteArray("{oops");
        // Valid JSON, but its top level is not an object, so there are no keys to read.
        QTest::newRow("a list") << QByteArray("[1,2]");
    }
    void unreadableFilesAreRefused() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, platform::JsonPreferenceStore::open(path));
        // The broken file is left as it was for the user to inspect.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }

    void failedWriteIsReported() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        std::unique_ptr<platform::JsonPreferenceStore> s(platform::JsonPreferenceStore::open(path));
        QSignalSpy failed(s.get(), &engine::PreferenceStore::writeFailed);
        QVERIFY(QDir().mkpath(path + ".d"));
        // Replace the target's folder by a file so that the save cannot succeed.
        QVERIFY(QDir(dir.path()).removeRecursively());
        // A plain file now holds the folder's path, so neither the folder nor a temporary file
        // inside it can be created.
        QFile blocker(dir.path());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        s->setString("a", "b");
        QVERIFY(!s->flush());
        // The event loop has not run since setString, so the one report comes from flush itself.
        QCOMPARE(failed.count(), 1);
        // The path is a file now, so it is removed as one.
        QFile::remove(dir.path());
    }
};

// The store needs an event loop for its delayed write but no widgets, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "test_preference_store.moc"
