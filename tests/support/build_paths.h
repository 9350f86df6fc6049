#pragma once

// The folders of the build a test program came from, compiled into it, so that a test runs the
// same from any folder and without CTest's environment. Each one can still be pointed elsewhere
// through the environment variable named beside it (a CI job that moves the trees, say).

#include <QString>

namespace testing {

// The source tree: fixtures, assets and sample files ($VELMORA_SOURCE_DIR).
QString sourceDir();
// The build's program folder, holding velmora, velmora-sandbox and data/ ($VELMORA_BIN_DIR).
QString binDir();
// The top of the build tree: test modules, the gallery of grabs ($VELMORA_BUILD_DIR).
QString buildDir();

// A file or folder below each of them, e.g. sourcePath("tests/core_net/test_server_cert.pem").
QString sourcePath(const QString& relative);
QString binPath(const QString& relative);
QString buildPath(const QString& relative);

// A path a test may be given through the environment variable `name`, else `fallback`.
QString pathFromEnvironment(const char* name, const QString& fallback);

} // namespace testing
