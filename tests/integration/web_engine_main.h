#pragma once

// The start the program gives the web engine, for the test programs whose windows open web views:
// shared GL contexts before the application exists, no sandbox for root, and the build's own web
// module (the program finds it beside itself, a test program does not).

#include "app/ui_kit/ui/controls/web_engine_loader.h"
#include "support/build_paths.h"

#include <QApplication>
#include <QTest>
#include <unistd.h>

namespace integrationtest {

template <class Test> int runWithWebEngine(int argc, char** argv) {
    if (geteuid() == 0) {
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--no-sandbox"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray(flags + " --no-sandbox").trimmed());
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app::ui_kit::ui::setWebEngineModulePath(testing::binPath(QStringLiteral("data/web.so")));
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace integrationtest
