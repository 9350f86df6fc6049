/*
 * Resolves paths by text alone: "/opt/x" with "data/app.so" gives "/opt/x/data/app.so", while an
 * absolute path ignores the base.
 */
#include "engine/api/engine_project.h"

#include <QDir>

namespace engine {

QString EngineProject::resolve(const QString& baseDir, const QString& relative) {
    if (QDir::isAbsolutePath(relative))
        return QDir::cleanPath(relative);
    return QDir::cleanPath(QDir(baseDir).filePath(relative));
}

} // namespace engine
