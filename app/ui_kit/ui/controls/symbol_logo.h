#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

class QPainter;

namespace app::core {
class LogoImageCache;
}

namespace app::ui_kit::ui {

struct ThemeColors;

// The logos one view draws, over the window's logo cache (decoded once per window): asking for a
// logo the cache does not hold starts its one fetch; `changed` tells the view when it arrived. A
// null cache (a test, a screen without a window) draws the letters only.
class SymbolLogoSource final : public QObject {
    Q_OBJECT
public:
    explicit SymbolLogoSource(core::LogoImageCache* cache, QObject* parent = nullptr);
    void setCache(core::LogoImageCache* cache);
    // The decoded image, or a null image while there is none (not yet, or never).
    QImage imageFor(const QString& url);

Q_SIGNALS:
    void changed(const QString& url);
    // The cache was emptied (sign-out): every decoded logo is dropped.
    void forgotten();

private:
    QPointer<core::LogoImageCache> m_cache;
};

// The letters a logo shows until its image comes: the first two of the symbol the address names
// (".../OGDC.png" gives "OG").
QString symbolLogoLetters(const QString& url);

// A logo in `disc`: a white disc with a soft shadow holding the image clipped round, or the
// letters in the accent colour while there is no image.
void paintSymbolLogo(QPainter& p, const QRectF& disc, const QImage& image, const QString& letters,
                     const ThemeColors& colours);

// The logo of a symbol, `size` design pixels across.
class SymbolLogo final : public QWidget {
    Q_OBJECT
public:
    SymbolLogo(core::LogoImageCache* cache, const QString& url, int size,
               QWidget* parent = nullptr);
    // Another symbol's logo in the same place (a header that follows the chosen symbol).
    void setUrl(const QString& url);
    void setCache(core::LogoImageCache* cache);
    QString url() const { return m_url; }
    bool showsImage() const { return !m_image.isNull(); }
    // Room for the shadow around the disc.
    static constexpr int kShadowMargin = 2;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    SymbolLogoSource m_source;
    QString m_url;
    QImage m_image;
};

// The rows of a plain list led by their symbol's logo: the address in `kUrlRole` of an item
// gives its logo at the row's start, the item's own text follows it.
class SymbolLogoItemDelegate final : public QStyledItemDelegate {
public:
    static constexpr int kUrlRole = Qt::UserRole + 40;
    SymbolLogoItemDelegate(core::LogoImageCache* cache, int size, QAbstractItemView* view);
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    SymbolLogoSource* m_source;
    int m_size;
};

} // namespace app::ui_kit::ui
