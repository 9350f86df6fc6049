#pragma once

#include <QString>
#include <QStringList>

namespace sandbox {

// What the sandbox was asked to do on its command line.
struct SandboxOptions {
    QString host = QStringLiteral("127.0.0.1");
    int port = 0; // HTTP port; 0 picks a free one.
    // Feed, message and chart on this port and the two after it, so that a restarted sandbox is
    // found where the signed-in terminal left it; 0 picks three free ones.
    int socketPort = 0;
    QString dataDir;
    QString seedFile;
    quint32 randomSeed = 42;
    double speed = 1.0;
    bool marketOpen = false;
    QString tlsCert;
    QString tlsKey;
    QString configFile;
    QString logFile;
    QString offerUpdate;       // --offer-update VERSION
    QString signedInElsewhere; // --signed-in-elsewhere USER
};

struct CommandLineResult {
    SandboxOptions options;
    QString error; // empty when the arguments were accepted
    bool helpRequested = false;
};

CommandLineResult parseCommandLine(const QStringList& arguments);
QString commandLineHelp();

} // namespace sandbox
