// A writer process stores preferences and a workspace layout over and over and is killed with
// SIGKILL at random moments. After every kill the preference file opens, and holds either the
// last generation the writer saw committed or the one it was writing, whole; nothing else is
// left in the folder. VELMORA_KILL_RUNS sets the number of kills (25 unless told).
#include "kill_generation.h"
#include "platform/services/json_preference_store.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <memory>

namespace {

constexpr int kDefaultRuns = 25;
constexpr int kWaitMs = 10000;

QString writerBinary() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pref_writer"));
}

// The last whole line of the writer's output as a generation; `fallback` when none.
qint64 lastCommitted(const QByteArray& output, qint64 fallback) {
    const QList<QByteArray> lines = output.split('\n');
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it == lines.rbegin() && !output.endsWith('\n'))
            continue; // cut off by the kill
        bool ok = false;
        const qint64 n = it->trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return fallback;
}

} // namespace

class TestPreferenceKill : public QObject {
    Q_OBJECT
private slots:
    void everyKillLeavesOldOrNewValue();
};

void TestPreferenceKill::everyKillLeavesOldOrNewValue() {
    const int runs = qEnvironmentVariableIsSet("VELMORA_KILL_RUNS")
                         ? qEnvironmentVariableIntValue("VELMORA_KILL_RUNS")
                         : kDefaultRuns;
    QVERIFY(runs > 0);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Velmora/preferences.json"));
    QRandomGenerator random(quint32(QDateTime::currentMSecsSinceEpoch()));
    qint64 committed = 0;
    int midWrite = 0; // kills that found a write in flight (the file moved on past `committed`)
    for (int run = 0; run < runs; ++run) {
        QProcess writer;
        writer.start(writerBinary(), {file});
        QVERIFY2(writer.waitForStarted(kWaitMs), qPrintable(writer.errorString()));
        // Most kills land after some writes, some while the writer is still starting.
        if (random.bounded(4) != 0)
            QVERIFY(writer.waitForReadyRead(kWaitMs));
        QThread::usleep(random.bounded(30000));
        writer.kill(); // SIGKILL
        QVERIFY(writer.waitForFinished(kWaitMs));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        const qint64 seen = lastCommitted(writer.readAllStandardOutput(), committed);

        std::unique_ptr<platform::JsonPreferenceStore> store;
        try {
            store.reset(platform::JsonPreferenceStore::open(file));
        } catch (const std::exception& e) {
            QFAIL(qPrintable(QStringLiteral("run %1: %2").arg(run).arg(e.what())));
        }
        const qint64 found = killtest::generationIn(*store);
        QVERIFY2(
            found == seen || found == seen + 1,
            qPrintable(
                QStringLiteral("run %1: generation %2 after %3").arg(run).arg(found).arg(seen)));
        const QString mismatch = killtest::mismatchWith(*store, found);
        QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("run %1: ").arg(run) + mismatch));
        if (found != seen)
            ++midWrite;
        committed = found;
        const QStringList left = QDir(dir.filePath(QStringLiteral("Velmora")))
                                     .entryList(QDir::Files | QDir::Hidden | QDir::System);
        QVERIFY2(left.isEmpty() || left == QStringList{QStringLiteral("preferences.json")},
                 qPrintable(QStringLiteral("run %1 left: ").arg(run) + left.join(", ")));
    }
    QVERIFY(committed > 0); // the writer did write
    qInfo("%d kills, last generation %lld, %d during a write", runs,
          static_cast<long long>(committed), midWrite);
}

QTEST_MAIN(TestPreferenceKill)
#include "test_preference_kill.moc"
