#include "support/build_paths.h"

#include <QDir>
#include <QtGlobal>

#if !defined(VELMORA_TEST_SOURCE_DIR) || !defined(VELMORA_TEST_BIN_DIR) ||                         \
    !defined(VELMORA_TEST_BUILD_DIR)
#error "velmora_compile_build_paths (cmake/VelmoraTargets.cmake) compiles the build's folders in"
#endif

namespace testing {

QString pathFromEnvironment(const char* name, const QString& fallback) {
    const QString set = qEnvironmentVariable(name);
    return set.isEmpty() ? fallback : set;
}

QString sourceDir() {
    return pathFromEnvironment("VELMORA_SOURCE_DIR", QStringLiteral(VELMORA_TEST_SOURCE_DIR));
}

QString binDir() {
    return pathFromEnvironment("VELMORA_BIN_DIR", QStringLiteral(VELMORA_TEST_BIN_DIR));
}

QString buildDir() {
    return pathFromEnvironment("VELMORA_BUILD_DIR", QStringLiteral(VELMORA_TEST_BUILD_DIR));
}

QString sourcePath(const QString& relative) {
    return QDir(sourceDir()).filePath(relative);
}

QString binPath(const QString& relative) {
    return QDir(binDir()).filePath(relative);
}

QString buildPath(const QString& relative) {
    return QDir(buildDir()).filePath(relative);
}

namespace {

// Runs before main. The program under test finds its packaged assets through $VELMORA_BIN_DIR
// (a test program lives in tests/bin, not beside data/), so a test started by hand points it at
// this build. A widget test started with no display and no platform chosen would stop at "could
// not connect to display"; it takes the offscreen platform, as CTest gives it.
void prepareTestProcess() {
    if (qEnvironmentVariableIsEmpty("VELMORA_BIN_DIR"))
        qputenv("VELMORA_BIN_DIR", QByteArrayLiteral(VELMORA_TEST_BIN_DIR));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(prepareTestProcess)

} // namespace testing
