/*
 * Turns a packaged asset path into a file path under a root folder by working on the text alone,
 * so a non-empty result does not mean that the file exists.
 */
#include "app/ui_kit/display_rules/asset_locator.h"

#include <QCoreApplication>
#include <QDir>

namespace app::ui_kit {

AssetLocator::AssetLocator(QString root)
    : m_root(std::move(root)) {}

AssetLocator AssetLocator::forInstalledProgram() {
    const QByteArray bin = qgetenv("VELMORA_BIN_DIR");
    const QString base =
        bin.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(bin);
    return AssetLocator(QDir(base).filePath(QStringLiteral("data/app_assets")));
}

QString AssetLocator::resolve(const QString& assetPath) const {
    const int at = int(assetPath.indexOf(QLatin1String("assets/")));
    if (at < 0) {
        return {};
    }
    // Cleaning runs before the checks so that inner ".." steps are already folded:
    // "assets/a/../../x" becomes "x", lacks the prefix and gives an empty string.
    const QString relative = QDir::cleanPath(assetPath.mid(at));
    // Only files inside the asset folder: "..", absolute paths and the like are refused.
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative) ||
        !relative.startsWith(QLatin1String("assets/"))) {
        return {};
    }
    return QDir(m_root).filePath(relative);
}

} // namespace app::ui_kit
