/*
 * Sorts an image path into a source kind and works out the size to decode a raster at. The kinds
 * are tested in a fixed order and the first match wins, so web addresses are settled before
 * packaged assets, and those before local files.
 */
#include "app/ui_kit/display_rules/image_source.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace app::ui_kit {

ImageSource imageSourceFor(const QString& path, const QStringList& trustedLocalRoots) {
    if (path.isEmpty()) {
        return ImageSource::none;
    }
    if (path.startsWith(QLatin1String("https://")) || path.startsWith(QLatin1String("http://"))) {
        // The extension test is case-sensitive: ".SVG" is fetched as a raster image.
        return path.endsWith(QLatin1String(".svg")) ? ImageSource::networkVector
                                                    : ImageSource::networkRaster;
    }
    if (path.startsWith(QLatin1String("http"))) {
        return ImageSource::placeholder; // "httpx:..." and the like
    }
    // Tested before the ".svg" ending, so "assets/images/a.svg" counts as packagedRaster, not
    // packagedVector.
    if (path.contains(QLatin1String("assets/images/"))) {
        return ImageSource::packagedRaster;
    }
    if (path.endsWith(QLatin1String(".svg"))) {
        return path.contains(QLatin1String("assets/")) ? ImageSource::packagedVector
                                                       : ImageSource::placeholder;
    }
    // Cleaning resolves "..", so with the root "/data/img" the path "/data/img/../a.png" becomes
    // "/data/a.png" and gives the placeholder. The added "/" keeps "/data/img2/a.png" from
    // matching as well.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& root : trustedLocalRoots) {
        const QString r = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        if (!r.isEmpty() && clean.startsWith(r + QLatin1Char('/'))) {
            return ImageSource::localFile;
        }
    }
    return ImageSource::placeholder;
}

DecodeSize imageDecodeSize(std::optional<QSize> size, double dpr) {
    const QSize s = size.value_or(QSize(100, 50));
    DecodeSize d;
    // A 100 x 50 box at ratio 1.5 sets only the height, to 75; a square box sets only the width.
    if (s.height() >= s.width()) {
        d.width = int(std::lround(s.width() * dpr));
    } else {
        d.height = int(std::lround(s.height() * dpr));
    }
    return d;
}

} // namespace app::ui_kit
