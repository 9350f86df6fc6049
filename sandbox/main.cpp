// velmora-sandbox: a simulated brokerage back office on loopback for the tests and the demo.
#include "sandbox/command_line.h"
#include "sandbox/sandbox_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>

namespace {

void stopOnSignal(int) {
    QCoreApplication::quit();
}

QString defaultSeedFile() {
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sandbox_seed.json"));
    return QFileInfo::exists(beside) ? beside : QStringLiteral(VELMORA_SANDBOX_SEED_FILE);
}

} // namespace

int main(int argc, char* argv[]) {
    // The PDF reports need fonts, hence a GUI application; it never opens a window, so it always
    // runs on the offscreen platform (a terminal's xcb setting must not make it need a display).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-sandbox"));
    const sandbox::CommandLineResult cl = sandbox::parseCommandLine(QCoreApplication::arguments());
    if (cl.helpRequested) {
        std::fputs(qPrintable(sandbox::commandLineHelp()), stdout);
        return 0;
    }
    if (!cl.error.isEmpty()) {
        std::fprintf(stderr, "velmora-sandbox: %s\n%s", qPrintable(cl.error),
                     qPrintable(sandbox::commandLineHelp()));
        return 2;
    }
    sandbox::SandboxApp sandboxApp(cl.options);
    QString error;
    if (!sandboxApp.start(defaultSeedFile(), error)) {
        std::fprintf(stderr, "velmora-sandbox: %s\n", qPrintable(error));
        return 1;
    }
    std::signal(SIGTERM, stopOnSignal);
    std::signal(SIGINT, stopOnSignal);
    const QByteArray line = sandboxApp.portsLine();
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return app.exec();
}
