/*
 * Keeps one painted image per key and repaints it only when something it was painted from has
 * changed. A caller first asks imageFormat() whether images can stand in for direct painting, then
 * hands the format it got to draw(). Each draw stamps its entry from a running counter, and
 * dropOldest() picks its victim by that stamp.
 */
#include "app/page_set/ui/card_image_cache.h"

#include <QBackingStore>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace app::page_set::ui {

namespace {

// The solid colour the viewport fills its background with before the cards are painted.
QRgb groundOf(const QWidget* viewport) {
    return viewport->palette().brush(viewport->backgroundRole()).color().rgba();
}

} // namespace

// Every field must be compared here: one left out would let a stale image pass as current. The
// plain values come first, so most differences end the test before the row and font are compared.
bool CardImageCache::Inputs::operator==(const Inputs& other) const {
    return lastPrice == other.lastPrice && logo == other.logo && selected == other.selected &&
           size == other.size && row == other.row && font == other.font && colours == other.colours;
}

QImage::Format CardImageCache::imageFormat(const QPainter& p, const QWidget* viewport) {
    // Under a style sheet the background may not come from the palette brush that the images are
    // filled with.
    if (!viewport || !viewport->autoFillBackground() ||
        viewport->testAttribute(Qt::WA_StyleSheet) ||
        (viewport->parentWidget() && viewport->parentWidget()->testAttribute(Qt::WA_StyleSheet)))
        return QImage::Format_Invalid;
    const QBrush ground = viewport->palette().brush(viewport->backgroundRole());
    if (ground.style() != Qt::SolidPattern || ground.color().alpha() != 255)
        return QImage::Format_Invalid;
    // Drawn at whole pixels, unscaled, plainly: an image placed there gives the same pixels.
    const QTransform t = p.deviceTransform();
    // An offset of 12.0 passes; 12.5 fails, as do scaling and rotation.
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy()) || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver ||
        p.device()->devicePixelRatio() != 1)
        return QImage::Format_Invalid;
    // The image takes the window's own 32-bit pixel format, so that it is painted (its text
    // smoothed) as the window's pixels are.
    const QWidget* window = viewport->window();
    QBackingStore* store = window ? window->backingStore() : nullptr;
    const QPaintDevice* device = store ? store->paintDevice() : nullptr;
    // The device type must be checked before the cast below, which is valid only for a QImage.
    if (!device || device->devType() != QInternal::Image)
        return QImage::Format_Invalid;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied
               ? format
               : QImage::Format_Invalid;
}

// The format must be a valid one from imageFormat(). An entry is repainted when its inputs,
// ground, size or format differ.
void CardImageCache::draw(QPainter& p, const QRect& rect, const QString& key, Inputs inputs,
                          const QWidget* viewport, QImage::Format format,
                          const std::function<void(QPainter&, const QRect&)>& paint) {
    const QRgb ground = groundOf(viewport);
    auto it = m_entries.find(key);
    if (it == m_entries.end() || !(it->inputs == inputs) || it->ground != ground ||
        it->image.size() != rect.size() || it->image.format() != format) {
        ++m_misses;
        if (it == m_entries.end()) {
            // Dropping comes before inserting: with 24 entries at the default limit, a new key
            // leaves 24 again. The iterator is then taken from the insert.
            if (m_entries.size() >= m_limit)
                dropOldest();
            it = m_entries.insert(key, Entry{});
        }
        if (it->image.size() != rect.size() || it->image.format() != format)
            it->image = QImage(rect.size(), format);
        // Opaque, as the window's pixels under the card are.
        it->image.fill(QColor::fromRgba(ground));
        {
            // The painter works from the image's own origin: a card at (0, 340) is painted at (0,
            // 0) and placed by drawImage below. The block ends the painter before the image is
            // drawn from.
            QPainter ip(&it->image);
            paint(ip, QRect(QPoint(0, 0), rect.size()));
        }
        it->inputs = std::move(inputs);
        it->ground = ground;
    } else {
        ++m_hits;
    }
    // Hits are stamped too, so a card still being drawn stays newer than those that are not.
    it->used = ++m_clock;
    p.drawImage(rect.topLeft(), it->image);
}

// Scans all entries for the smallest stamp: of 5, 9 and 7, the entry with 5 goes. An empty table
// is left alone.
void CardImageCache::dropOldest() {
    auto oldest = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->used < oldest->used)
            oldest = it;
    if (oldest != m_entries.end())
        m_entries.erase(oldest);
}

} // namespace app::page_set::ui
