#pragma once

#include <QString>

namespace app::ui_kit {

// Where the packaged assets ("assets/images/...", "assets/vectors/...", "assets/lottie/...")
// live on disk: the data folder's "app_assets" beside the program.
class AssetLocator {
public:
    explicit AssetLocator(QString root);
    // The folder holding "assets/": $VELMORA_BIN_DIR/data/app_assets when set, else the
    // program's folder's data/app_assets.
    static AssetLocator forInstalledProgram();

    QString root() const { return m_root; }
    // The file of a packaged asset path; empty for a path that leaves the asset folder.
    QString resolve(const QString& assetPath) const;

private:
    QString m_root;
};

} // namespace app::ui_kit
