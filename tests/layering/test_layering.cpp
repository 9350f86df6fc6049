/*
 * Runs the include check and the namespace check in two ways: over the real source tree, where
 * each must find nothing, and over a throwaway copy of a small fixture tree with one text appended
 * per row. The rows carry the file, the text to plant and the expected faults. plantedFaults
 * fetches the first two, builds the tree and calls the check handed to it as a function pointer;
 * the test slot then compares the outcome. Include rows match by fragment, namespace rows by the
 * whole text. Each row gets its own temporary directory, so a planted fault reaches neither
 * another row nor the fixture.
 */
#include "include_layers.h"
#include "namespace_folders.h"
#include "support/build_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using layering::layeringFaults;
using layering::namespaceFaults;

namespace {

// A copy of the small clean tree beside this test, which a case then spoils with one line.
bool copyTree(const QString& from, const QString& to) {
    // An unset fixture path would copy nothing and report the planted faults as missing.
    if (from.isEmpty() || !QDir(from).exists())
        return false;
    // Lists files and no folders, so the folders are made below and an empty one is not copied.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        // mkpath also succeeds for a folder that already exists, but QFile::copy refuses to
        // overwrite, so the target must not hold these files yet.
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

// A small tree of app/ folders that keeps every rule, for the checks to plant faults in.
QString fixtureTree() {
    return testing::pathFromEnvironment(
        "VELMORA_LAYERING_FIXTURE", testing::sourcePath(QStringLiteral("tests/layering/fixture")));
}

// The fixture tree in `dir`, with `line` appended to `file` unless no file is named.
bool plantTree(const QTemporaryDir& dir, const QString& file, const QString& line) {
    // The copy has to come before the append: appending first would create the target file, and
    // the copy would then fail on it.
    return dir.isValid() && copyTree(fixtureTree(), dir.path()) &&
           (file.isEmpty() || appendLine(dir.filePath(file), line));
}

// What `check` finds in the fixture tree with the current row's "line" appended to its "file".
QStringList plantedFaults(QStringList (*check)(const QString& root)) {
    // Fetched by column name from the current row, so both data slots must declare "file" and
    // "line" as QString.
    QFETCH(QString, file);
    QFETCH(QString, line);
    QTemporaryDir dir;
    if (!plantTree(dir, file, line)) {
        // QFAIL contains a bare return and does not fit a function with a result. qFail only
        // records the failure, so the empty list returned next cannot let a row that expects no
        // fault pass.
        QTest::qFail("the fixture tree could not be made", __FILE__, __LINE__);
        return {};
    }
    return check(dir.path());
}

// A check over the whole source tree finds nothing.
void verifyTreeIsClean(QStringList (*check)(const QString& root)) {
    const QString root = testing::sourceDir();
    // A wrong root could give an empty file list, hence no faults and a pass that proves nothing;
    // a file known to exist rules that out.
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/app/CMakeLists.txt")));
    const QStringList faults = check(root);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

} // namespace

class TestLayering : public QObject {
    Q_OBJECT
private slots:
    void appIncludesGoDown();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row made
    // there.
    void fixtureFaults_data();
    void fixtureFaults();
    void appNamespacesFollowFolders();
    void fixtureNamespaceFaults_data();
    void fixtureNamespaceFaults();
};

void TestLayering::appIncludesGoDown() {
    verifyTreeIsClean(layeringFaults);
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
    // Blanks between the hash sign and the word must not hide the include either.
    QTest::newRow("angle brackets count too")
        << "app/core/clock_text.h"
        << R"(#  include <app/terminal/app_main.h>)" << QStringList{"core includes terminal"};
    QTest::newRow("feature includes workspace")
        << "app/watch/watch_row.h"
        << R"(#include "app/workspace/panel_frame.h")" << QStringList{"watch includes workspace"};
    QTest::newRow("workspace includes the composition root")
        << "app/workspace/panel_frame.h"
        << R"(#include "app/terminal/app_main.h")" << QStringList{"workspace includes terminal"};
    // The two rooms may not include each other, unlike the feature folders, and the text says
    // "beside it" where other faults say "above it".
    QTest::newRow("a screen-set room includes the other")
        << "app/page_set/home_page.h"
        << R"(#include "app/desktop/panel_bodies.h")"
        << QStringList{"app/page_set/home_page.h:1: page_set includes desktop "
                       "(app/desktop/panel_bodies.h), a room beside it"};
    QTest::newRow("a screen-set room includes the composition root")
        << "app/desktop/panel_bodies.h"
        << R"(#include "app/terminal/app_main.h")" << QStringList{"desktop includes terminal"};
    QTest::newRow("a feature includes a screen-set room")
        << "app/watch/watch_row.h"
        << R"(#include "app/page_set/home_page.h")" << QStringList{"watch includes page_set"};
    QTest::newRow("the shared services include the workspace")
        << "app/services/use_cases.h"
        << R"(#include "app/workspace/panel_frame.h")"
        << QStringList{"services includes workspace"};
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
    // Here the unknown folder is just named by an include from core, yet the fault is the same as
    // for a file lying in it.
    QTest::newRow("include of a folder outside the table")
        << "app/core/clock_text.h"
        << R"(#include "app/scratch/note.h")"
        << QStringList{"app/scratch: folder outside the layer list"};
    QTest::newRow("commented out include is no include")
        << "app/core/clock_text.h"
        << R"(// #include "app/watch/watch_row.h")" << QStringList();
}

void TestLayering::fixtureFaults() {
    QFETCH(QStringList, expected);
    const QStringList faults = plantedFaults(layeringFaults);
    // Compared first because a mismatch leaves the function, which keeps faults.at(i) below in
    // range; it also catches faults beyond the expected ones.
    QCOMPARE(faults.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(faults.at(i).contains(expected.at(i)), qPrintable(faults.at(i)));
}

void TestLayering::appNamespacesFollowFolders() {
    verifyTreeIsClean(namespaceFaults);
}

void TestLayering::fixtureNamespaceFaults_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line");         // several lines, planted as one
    QTest::addColumn<QStringList>("expected"); // whole fault texts, in order; empty: clean

    QTest::newRow("clean tree") << QString() << QString() << QStringList();
    // The unnamed namespace keeps the name of the one around it, so width() counts as
    // app::orders::ui, whose folder part is orders.
    QTest::newRow("own namespace and its inner ones")
        << "app/orders/order_form.h"
        << "namespace app::orders::ui {\nnamespace {\nint width() { return 3; }\n}\n"
           "class OrderForm {};\n} // namespace app::orders::ui"
        << QStringList();
    QTest::newRow("forward declarations of another folder's classes")
        << "app/orders/order_form.h"
        << "namespace app::watch {\nclass WatchRow;\nstruct WatchKey;\nenum class Side : int;\n"
           "template <class T> class Grid;\nnamespace ui {\nclass WatchGrid;\n}\n}"
        << QStringList();
    QTest::newRow("a class defined in another folder's namespace")
        << "app/orders/order_form.h"
        << "namespace app::watch {\nclass WatchRow;\nclass Depth {\n};\n}"
        << QStringList{"app/orders/order_form.h:3: orders defines in app::watch"};
    QTest::newRow("a function declared there")
        << "app/workspace/panel_frame.h"
        << "namespace app::core::ui {\nvoid showFrame();\n} // namespace app::core::ui"
        << QStringList{"app/workspace/panel_frame.h:3: workspace defines in app::core::ui"};
    QTest::newRow("inside an inner namespace of another folder")
        << "app/terminal/app_main.cpp"
        << "namespace app::watch {\nclass WatchRow;\nnamespace ui {\nint rows = 0;\n}\n}"
        << QStringList{"app/terminal/app_main.cpp:8: terminal defines in app::watch::ui"};
    QTest::newRow("commented and quoted text is no definition")
        << "app/orders/order_form.h"
        << "namespace app::watch {\nclass WatchRow; // int rows;\n/* void f() {} */\n}\n"
           "namespace app::orders {\nconst char* k = \"namespace app::watch { int n; }\";\n}"
        << QStringList();
}

void TestLayering::fixtureNamespaceFaults() {
    QFETCH(QStringList, expected);
    QCOMPARE(plantedFaults(namespaceFaults), expected);
}

QTEST_GUILESS_MAIN(TestLayering)
#include "test_layering.moc"
