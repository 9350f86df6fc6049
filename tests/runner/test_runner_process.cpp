/*
 * Copies the built program, its two engine libraries and one application module into a temporary
 * folder, starts the program there as a separate process, and judges it by exit code and standard
 * output. A test lays out its own folder, checks that the returned program path is not empty, then
 * runs it with the offscreen platform under a 30 second limit. The module may be raw bytes, a
 * copied file or absent, so the same two helpers serve the failing starts and the full probe run.
 */
#include "support/build_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the real program from a folder laid out as it ships (program, engine libraries, data/app.so)
// with a chosen application module.
class TestRunnerProcess : public QObject {
    Q_OBJECT

    QString layOut(const QTemporaryDir& dir, const QByteArray* module,
                   const QString& moduleFile = {}) {
        // The result is an empty path when one of the three files cannot be copied, so callers
        // check it before run().
        const QString bin = testing::binDir();
        for (const QString& f : {QStringLiteral("velmora"), QStringLiteral("libvelmora_engine.so"),
                                 QStringLiteral("libvelmora_engine_api.so")}) {
            if (!QFile::copy(QDir(bin).filePath(f), dir.filePath(f)))
                return {};
        }
        QFile::setPermissions(dir.filePath("velmora"),
                              QFile::permissions(QDir(bin).filePath("velmora")));
        QDir(dir.path()).mkpath("data");
        // A non-null module wins over moduleFile, even when its bytes are empty. With neither,
        // data/ stays empty, which is the "missing" row.
        if (module) {
            QFile f(dir.filePath("data/app.so"));
            f.open(QIODevice::WriteOnly);
            // The file closes as f leaves this scope, so the bytes are written out before the
            // program starts.
            f.write(*module);
        } else if (!moduleFile.isEmpty()) {
            QFile::copy(moduleFile, dir.filePath("data/app.so"));
        }
        return dir.filePath("velmora");
    }

    int run(const QString& program, QByteArray* output = nullptr) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(program, {});
        // Negative results cannot be mistaken for a real exit code: -1 is a run stopped at the
        // limit, -2 a crash. After a time-out the output is left untouched.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (output)
            *output = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

private Q_SLOTS:
    void brokenModuleExitsWithOne_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << false << QByteArray();
        QTest::newRow("not a library") << true << QByteArray("this is not a shared object");
    }
    void brokenModuleExitsWithOne() {
        QFETCH(bool, present);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString program = layOut(dir, present ? &content : nullptr);
        QVERIFY(!program.isEmpty());
        QCOMPARE(run(program), 1);
    }

    void windowsAndPluginsEndToEnd() {
        QTemporaryDir dir;
        const QString module = testing::pathFromEnvironment(
            "VELMORA_PROBE_MODULE",
            testing::buildPath(QStringLiteral("tests/modules/probe_app.so")));
        const QString program = layOut(dir, nullptr, module);
        QVERIFY(!program.isEmpty());
        QByteArray out;
        QCOMPARE(run(program, &out), 0);
        const QString text = QString::fromUtf8(out);
        // Both windows must register these thirteen plugins in this order; the newline in the
        // checks rules out an extra one at the end.
        const QString order =
            "connectivity,multi_window,vendor_sdk_auth,vendor_sdk_core,window_translucency,"
            "web_view,local_auth,permissions,screen_retriever,share,pdf_viewer,url_launcher,"
            "window_manager";
        QVERIFY2(text.contains("ORDER main: " + order + "\n"), qPrintable(text));
        QVERIFY2(text.contains("ORDER secondary: " + order + "\n"), qPrintable(text));
        // Hidden until the first frame, shown after it.
        QVERIFY(text.contains("VISIBLE before frame=0\n"));
        QVERIFY(text.contains("VISIBLE after frame=1\n"));
        QVERIFY(text.contains(R"(SECONDARY args=multi_window|1|{"name":"probe"})"));
        QVERIFY(text.contains("CALL secondaryStarted from 1 arg=1\n"));
    }
};

QTEST_GUILESS_MAIN(TestRunnerProcess)
#include "test_runner_process.moc"
