#pragma once

#include <QString>
#include <QStringList>

namespace engine {

// What the runner tells the engine about the application: where its files are and what the
// entry function receives. Paths are relative to the project folder, which sits beside the program.
struct EngineProject {
    QString projectFolder = QStringLiteral("data");
    QString assetFolder = QStringLiteral("data/app_assets");
    QString icuDataFile = QStringLiteral("data/icudtl.dat");
    QString applicationLibrary = QStringLiteral("data/app.so");
    QByteArray entryPoint;           // empty: the default entry "appMain"
    QStringList entryPointArguments; // UTF-8 arguments without the program name
    int engineOption = 0;            // passed on unchanged; the runner sets it to 2

    // Resolves one of the relative paths above against `baseDir` (the program's folder).
    static QString resolve(const QString& baseDir, const QString& relative);
};

} // namespace engine
