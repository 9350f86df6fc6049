/*
 * Checks the folder lookups of the testing namespace and the environment variables that override
 * them. A table-driven test looks at each folder twice, first with its variable unset and then
 * with it set. The other tests check how the path helpers join, that an empty variable counts as
 * unset, and that the program folder is already named in the environment on entry. Environment
 * variables belong to the whole process, so a test that changes one undoes it through a scope
 * guard before the next test runs.
 */
#include "support/build_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {

enum class Folder { source, bin, build };

// Asks the testing functions again on each call, so one row can compare the answer before and
// after its variable changes.
QString folderOf(Folder which) {
    switch (which) {
    case Folder::source:
        return testing::sourceDir();
    case Folder::bin:
        return testing::binDir();
    case Folder::build:
        return testing::buildDir();
    }
    return {};
}

} // namespace

// Lets a QVariant carry the enum, which a test data column of this type needs. The macro has to
// stand at global scope, so it comes after the unnamed namespace.
Q_DECLARE_METATYPE(Folder)

// The build's folders that every test program carries, and the environment that may move them.
class TestBuildPaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void folders_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<Folder>("folder");
        QTest::addColumn<QString>("inside"); // a file each folder of this build holds
        QTest::newRow("source tree") << QByteArray("VELMORA_SOURCE_DIR") << Folder::source
                                     << QStringLiteral("tests/support/build_paths.h");
        QTest::newRow("program folder")
            << QByteArray("VELMORA_BIN_DIR") << Folder::bin << QStringLiteral("velmora-sandbox");
        QTest::newRow("build tree")
            << QByteArray("VELMORA_BUILD_DIR") << Folder::build << QStringLiteral("CMakeCache.txt");
    }

    // Compiled in, each folder is this build's; the environment variable moves it elsewhere.
    void folders() {
        QFETCH(QByteArray, variable);
        QFETCH(Folder, folder);
        QFETCH(QString, inside);
        const QByteArray given = qgetenv(variable.constData());
        // Without this, the last test would read /elsewhere/tree from VELMORA_BIN_DIR and find no
        // assets there.
        const auto restore = qScopeGuard([&] { qputenv(variable.constData(), given); });

        // Unset first, so that the compiled-in folder answers. Looking for a known file shows that
        // it is the right folder and not just an existing one.
        qunsetenv(variable.constData());
        QVERIFY2(QFileInfo::exists(QDir(folderOf(folder)).filePath(inside)),
                 qPrintable(folderOf(folder) + QStringLiteral(" lacks ") + inside));

        qputenv(variable.constData(), "/elsewhere/tree");
        QCOMPARE(folderOf(folder), QStringLiteral("/elsewhere/tree"));
    }

    void pathsJoinBelowTheirFolder() {
        QCOMPARE(testing::sourcePath(QStringLiteral("assets/config/velmora.json")),
                 testing::sourceDir() + QStringLiteral("/assets/config/velmora.json"));
        QCOMPARE(testing::binPath(QStringLiteral("velmora")),
                 testing::binDir() + QStringLiteral("/velmora"));
        QCOMPARE(testing::buildPath(QStringLiteral("gallery")),
                 testing::buildDir() + QStringLiteral("/gallery"));
    }

    void pathFromEnvironmentPrefersASetVariable() {
        const auto restore = qScopeGuard([] { qunsetenv("VELMORA_TEST_SOME_PATH"); });
        qunsetenv("VELMORA_TEST_SOME_PATH");
        QCOMPARE(testing::pathFromEnvironment("VELMORA_TEST_SOME_PATH", QStringLiteral("/b")),
                 QStringLiteral("/b"));
        // Set but empty is a case of its own: the fallback /b still wins.
        qputenv("VELMORA_TEST_SOME_PATH", "");
        QCOMPARE(testing::pathFromEnvironment("VELMORA_TEST_SOME_PATH", QStringLiteral("/b")),
                 QStringLiteral("/b"));
        qputenv("VELMORA_TEST_SOME_PATH", "/a");
        QCOMPARE(testing::pathFromEnvironment("VELMORA_TEST_SOME_PATH", QStringLiteral("/b")),
                 QStringLiteral("/a"));
    }

    // The program under test finds its packaged assets through $VELMORA_BIN_DIR: set before main
    // to this build's program folder unless the environment said otherwise.
    void programFolderIsSetForTheProgramUnderTest() {
        // Read directly, because testing::binDir() would fall back to the compiled-in folder and
        // hide a variable that was never set.
        const QString set = qEnvironmentVariable("VELMORA_BIN_DIR");
        QVERIFY(!set.isEmpty());
        QVERIFY2(QFileInfo::exists(set + QStringLiteral("/data/app_assets")), qPrintable(set));
    }
};

QTEST_GUILESS_MAIN(TestBuildPaths)
#include "test_build_paths.moc"
