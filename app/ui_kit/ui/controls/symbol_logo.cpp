/*
 * Draws round symbol logos, in a widget of their own or at the start of list rows, from a window's
 * cache of downloaded image bytes. An address goes to SymbolLogoSource::imageFor, which answers
 * from the shared decoded images, decodes bytes that are ready, or starts a fetch and returns a
 * null image. When the cache reports the fetch finished, the source emits changed, and the view
 * asks again and repaints. Until then paintSymbolLogo, common to both views, draws letters.
 * Emptying the cache drops the decoded images and sends both views back to letters.
 */
#include "app/ui_kit/ui/controls/symbol_logo.h"

#include "app/core/net/logo_image_cache.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace app::ui_kit::ui {

namespace {

// The logos of one window decoded once: every view and widget over the cache draws from here, so
// a header rebuilt for each quote does not decode its logo again. Emptied with the cache.
class DecodedLogos final : public QObject {
public:
    static constexpr auto kName = "decodedLogos";
    // The cache is the parent, so the decoded images live exactly as long as the bytes they came
    // from.
    explicit DecodedLogos(core::LogoImageCache* cache)
        : QObject(cache) {
        setObjectName(QLatin1String(kName));
        // Slots run in the order they were connected, and a source usually connects before this
        // object exists. A handler of forgotten that called imageFor at once could therefore still
        // get an old image; it should only drop its copy or schedule a repaint.
        connect(cache, &core::LogoImageCache::cleared, this, [this] { images.clear(); });
    }
    QHash<QString, QImage> images;
};

// Finds the store among the cache's own children or makes it on first use. The class has no
// Q_OBJECT, so the search goes by object name, and the static_cast holds only while no other child
// of the cache carries that name. The reference is valid as long as the cache lives.
QHash<QString, QImage>& decodedLogosOf(core::LogoImageCache* cache) {
    QObject* found =
        cache->findChild<QObject*>(QLatin1String(DecodedLogos::kName), Qt::FindDirectChildrenOnly);
    auto* decoded = found ? static_cast<DecodedLogos*>(found) : new DecodedLogos(cache);
    return decoded->images;
}

} // namespace

SymbolLogoSource::SymbolLogoSource(core::LogoImageCache* cache, QObject* parent)
    : QObject(parent) {
    setCache(cache);
}

void SymbolLogoSource::setCache(core::LogoImageCache* cache) {
    // Without this the old cache would go on reporting to this source, and setting the same cache
    // twice would deliver each signal twice.
    if (m_cache)
        disconnect(m_cache, nullptr, this, nullptr);
    m_cache = cache;
    if (!cache)
        return;
    // A fetch that ended without usable bytes is not passed on, so the letters stay and no view
    // repaints for nothing.
    connect(cache, &core::LogoImageCache::finished, this, [this](const QString& url) {
        if (m_cache && m_cache->state(url) == core::LogoImageCache::State::ready)
            Q_EMIT changed(url);
    });
    // A sign-out empties the cache: what was shown for the last user goes with it.
    connect(cache, &core::LogoImageCache::cleared, this, [this] { Q_EMIT forgotten(); });
}

// Called from paint code, so a list asks only for the logos of rows it really draws. A failed
// address is not requested again from here.
QImage SymbolLogoSource::imageFor(const QString& url) {
    if (!m_cache || url.isEmpty())
        return {};
    QHash<QString, QImage>& images = decodedLogosOf(m_cache);
    const auto decoded = images.constFind(url);
    if (decoded != images.constEnd())
        return *decoded;
    switch (m_cache->state(url)) {
    case core::LogoImageCache::State::unknown:
        m_cache->request(url);
        return {};
    case core::LogoImageCache::State::fetching:
    case core::LogoImageCache::State::failed:
        return {};
    case core::LogoImageCache::State::ready:
        break;
    }
    // An undecodable file is kept as a null image, so it is not decoded again at each paint.
    const QImage image = QImage::fromData(m_cache->bytes(url));
    images.insert(url, image);
    return image;
}

// Cuts at the first dot of the file name: ".../brk.b.png" gives "brk", then "BR". An empty
// address, or one ending in a slash, gives no letters, and the disc stays blank.
QString symbolLogoLetters(const QString& url) {
    const QString file = url.section(u'/', -1);
    return file.section(u'.', 0, 0).left(2).toUpper();
}

void paintSymbolLogo(QPainter& p, const QRectF& disc, const QImage& image, const QString& letters,
                     const ThemeColors& colours) {
    // The delegate passes in the view's own painter, so pen, font and clip must be put back for
    // the rows that follow.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    drawSoftShadow(p, disc, disc.width() / 2, QColor(0, 0, 0, 38), QPointF(0, 1), 2, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(disc);
    if (!image.isNull()) {
        QPainterPath clip;
        clip.addEllipse(disc);
        // Intersecting keeps the clip the view has already set; replacing it could let a logo
        // spill out of a partly exposed area.
        p.setClipPath(clip, Qt::IntersectClip);
        p.drawImage(disc, image);
    } else if (!letters.isEmpty()) {
        QFont font = p.font();
        font.setBold(true);
        // A disc 40 high takes 14 px letters (14.4 rounded); one of 14 would get 5 and is held at
        // 6.
        font.setPixelSize(qMax(6, qRound(disc.height() * 0.36)));
        p.setFont(font);
        p.setPen(colours.accent);
        p.drawText(disc, Qt::AlignCenter, letters);
    }
    p.restore();
}

SymbolLogo::SymbolLogo(core::LogoImageCache* cache, const QString& url, int size, QWidget* parent)
    : QWidget(parent)
    , m_source(cache) {
    setFixedSize(size + 2 * kShadowMargin, size + 2 * kShadowMargin);
    // The source reports every address that arrives in the cache, so other symbols' logos are
    // filtered out here.
    connect(&m_source, &SymbolLogoSource::changed, this, [this](const QString& changed) {
        if (changed == m_url) {
            m_image = m_source.imageFor(m_url);
            update();
        }
    });
    // Letters again, without a new fetch: the screens of a signed-out user are on their way out.
    connect(&m_source, &SymbolLogoSource::forgotten, this, [this] {
        m_image = QImage();
        update();
    });
    setUrl(url);
}

void SymbolLogo::setCache(core::LogoImageCache* cache) {
    // The address is set again so that the new cache is asked for it; the image held so far came
    // from the old one.
    m_source.setCache(cache);
    setUrl(m_url);
}

void SymbolLogo::setUrl(const QString& url) {
    m_url = url;
    setAccessibleName(symbolLogoLetters(url).isEmpty()
                          ? QStringLiteral("Symbol logo")
                          : url.section(u'/', -1).section(u'.', 0, 0) + QStringLiteral(" logo"));
    m_image = m_source.imageFor(url);
    update();
}

void SymbolLogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The disc sits one pixel above the middle because its shadow falls downward. For size 32 the
    // widget is 36 square and the disc covers 2 to 34 across and 1 to 33 down, leaving 3 px below.
    const QRectF disc = QRectF(rect()).adjusted(kShadowMargin, kShadowMargin - 1, -kShadowMargin,
                                                -kShadowMargin - 1);
    paintSymbolLogo(p, disc, m_image, symbolLogoLetters(m_url), ThemeColors::of(this));
}

SymbolLogoItemDelegate::SymbolLogoItemDelegate(core::LogoImageCache* cache, int size,
                                               QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_source(new SymbolLogoSource(cache, this))
    , m_size(size) {
    QWidget* viewport = view->viewport();
    // The signal names an address, not a row, and several rows may share it, so the whole viewport
    // repaints. With the viewport as context, the connection ends when it is destroyed.
    connect(m_source, &SymbolLogoSource::changed, viewport, [viewport] { viewport->update(); });
    connect(m_source, &SymbolLogoSource::forgotten, viewport, [viewport] { viewport->update(); });
}

void SymbolLogoItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QString url = index.data(kUrlRole).toString();
    if (url.isEmpty()) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    QStyleOptionViewItem text = option;
    // With a 24 px logo the disc covers 4 to 28 from the row's left edge and the text area starts
    // at 32. sizeHint adds the same 32 to the width, so the two must change together.
    const int room = m_size + 4 * SymbolLogo::kShadowMargin;
    text.rect.setLeft(option.rect.left() + room);
    QStyledItemDelegate::paint(p, text, index);
    const QRectF disc(option.rect.left() + 2 * SymbolLogo::kShadowMargin,
                      option.rect.center().y() - m_size / 2.0, m_size, m_size);
    paintSymbolLogo(*p, disc, m_source->imageFor(url), symbolLogoLetters(url),
                    ThemeColors::fromPalette(option.palette));
}

QSize SymbolLogoItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QSize base = QStyledItemDelegate::sizeHint(option, index);
    if (index.data(kUrlRole).toString().isEmpty())
        return base;
    return QSize(base.width() + m_size + 4 * SymbolLogo::kShadowMargin,
                 qMax(base.height(), m_size + 2 * SymbolLogo::kShadowMargin));
}

} // namespace app::ui_kit::ui
