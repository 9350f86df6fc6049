#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace app::ui_kit {

// Which source an image path names. Paths that come with server data are loaded only when they
// are http(s) URLs; a local file only when it lies in a folder the program itself writes.
enum class ImageSource {
    none,
    networkVector,
    networkRaster,
    packagedRaster,
    packagedVector,
    localFile,
    placeholder
};

ImageSource imageSourceFor(const QString& path, const QStringList& trustedLocalRoots = {});

// Raster decode size: the size (100 x 50 when none) by device pixel ratio, one side only (the
// width when the box is at least as tall as wide, else the height).
struct DecodeSize {
    std::optional<int> width;
    std::optional<int> height;
};
DecodeSize imageDecodeSize(std::optional<QSize> size, double devicePixelRatio);

} // namespace app::ui_kit
