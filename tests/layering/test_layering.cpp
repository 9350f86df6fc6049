#include "include_layers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using layering::layeringFaults;

namespace {

// A copy of the small clean tree beside this test, which a case then spoils with one line.
bool copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

bool appendLine(const QString& path, const QString& line) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::Append | QIODevice::Text) && file.write(line.toUtf8() + '\n') > 0;
}

} // namespace

class TestLayering : public QObject {
    Q_OBJECT
private slots:
    void appIncludesGoDown();
    void fixtureFaults_data();
    void fixtureFaults();
};

void TestLayering::appIncludesGoDown() {
    const QString root = qEnvironmentVariable("VELMORA_SOURCE_DIR");
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/app/CMakeLists.txt")));
    const QStringList faults = layeringFaults(root);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestLayering::fixtureFaults_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected"); // one fragment per fault; empty: clean

    QTest::newRow("clean tree") << QString() << QString() << QStringList();
    QTest::newRow("own folder and lower layers")
        << "app/workspace/panel_frame.cpp"
        << R"(#include "app/watch/watch_row.h")" << QStringList();
    QTest::newRow("core includes a feature")
        << "app/core/clock_text.h"
        << R"(#include "app/watch/watch_row.h")"
        << QStringList{"app/core/clock_text.h:4: core includes watch (app/watch/watch_row.h), a "
                       "layer above it"};
    QTest::newRow("angle brackets count too")
        << "app/core/clock_text.h"
        << R"(#  include <app/terminal/app_main.h>)" << QStringList{"core includes terminal"};
    QTest::newRow("feature includes workspace")
        << "app/watch/watch_row.h"
        << R"(#include "app/workspace/panel_frame.h")" << QStringList{"watch includes workspace"};
    QTest::newRow("workspace includes the composition root")
        << "app/workspace/panel_frame.h"
        << R"(#include "app/terminal/app_main.h")" << QStringList{"workspace includes terminal"};
    QTest::newRow("core includes nothing but engine and platform")
        << "app/core/clock_text.h"
        << R"(#include "app/ui_kit/button.h")" << QStringList{"core includes ui_kit"};
    QTest::newRow("feature cycle")
        << "app/watch/watch_row.h"
        << R"(#include "app/orders/order_form.h")"
        << QStringList{"cycle: orders -> watch -> orders\n"
                       "  app/orders/order_form.cpp:3: orders includes watch\n"
                       "  app/watch/watch_row.h:3: watch includes orders"};
    QTest::newRow("folder outside the table")
        << "app/scratch/note.h"
        << R"(#include "app/scratch/other.h")"
        << QStringList{"app/scratch: folder outside the layer list"};
    QTest::newRow("include of a folder outside the table")
        << "app/core/clock_text.h"
        << R"(#include "app/scratch/note.h")"
        << QStringList{"app/scratch: folder outside the layer list"};
    QTest::newRow("commented out include is no include")
        << "app/core/clock_text.h"
        << R"(// #include "app/watch/watch_row.h")" << QStringList();
}

void TestLayering::fixtureFaults() {
    QFETCH(QString, file);
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(copyTree(qEnvironmentVariable("VELMORA_LAYERING_FIXTURE"), dir.path()));
    if (!file.isEmpty())
        QVERIFY(appendLine(dir.filePath(file), line));

    const QStringList faults = layeringFaults(dir.path());
    QCOMPARE(faults.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(faults.at(i).contains(expected.at(i)), qPrintable(faults.at(i)));
}

QTEST_GUILESS_MAIN(TestLayering)
#include "test_layering.moc"
