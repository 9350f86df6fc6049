#pragma once

#include "app/connections/symbol_quote.h"
#include "engine/api/clock.h"

#include <QColor>
#include <QEasingCurve>
#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QObject>
#include <QVector>
#include <array>
#include <deque>
#include <functional>

namespace app::core {
class LogoImageCache;
}
namespace app::ui_kit::ui {
class SymbolLogoSource;
}

namespace app::page_set::ui {

class FavouriteCardDelegate;

// A figure eased from one value to another over a time on the given clock, stepped about 60
// times a second; the last step lands exactly on the end value. Tests move a fake clock.
class ClockTween final : public QObject {
public:
    explicit ClockTween(engine::Clock& clock, QObject* parent = nullptr);
    ~ClockTween() override;
    void start(double from, double to, int durationMs, const QEasingCurve& curve,
               std::function<void(double)> apply);
    void stop();
    bool running() const { return m_timer != 0; }
    static constexpr int kStepMs = 16;

private:
    void step();

    engine::Clock& m_clock;
    engine::Clock::TimerId m_timer = 0;
    qint64 m_startMs = 0;
    double m_from = 0;
    double m_to = 0;
    int m_durationMs = 0;
    QEasingCurve m_curve;
    std::function<void(double)> m_apply;
};

// The symbol rows of a Watchlist list with their motion: a row whose last price changed shows
// it in amber for a second, the highlighted row shrinks to 85 % (and grows back when no longer
// highlighted) over 1.2 s, and a row can be scrolled into view over 300 ms.
class WatchRowList final : public QListWidget {
    Q_OBJECT
public:
    using Row = connections::SymbolQuote;
    static constexpr int kKeyRole = Qt::UserRole + 1;
    static constexpr int kFlashMs = 1000;
    static constexpr int kHighlightMs = 1200;
    static constexpr int kScrollMs = 300;
    static constexpr double kHighlightScale = 0.85;
    static inline const QColor kFlashColour{0xD3, 0xAC, 0x4A};

    explicit WatchRowList(engine::Clock& clock, QWidget* parent = nullptr);

    // Shows the rows; a row whose price differs from what it showed before flashes.
    void showRows(const QVector<Row>& rows);
    // The rows are made anew: the next showRows starts without flashes or remembered prices.
    void forgetPrices();
    bool flashing(const QString& key) const;

    void setHighlighted(const QString& key);
    double rowScale(const QString& key) const { return m_scales.value(key, 1.0); }

    // Eases the list so that the row at the position stands at the top (as far as it can).
    void scrollToRow(int position);

    // The favourites list shows each row's best bid and ask in four boxes, each flashing on its
    // own when a tick changes it: green or red at 30 % as it rose or fell, for a second; a tick
    // that leaves a box unchanged clears it at once.
    enum class QuoteBox { bidVolume = 0, bidPrice, askVolume, askPrice };
    static constexpr int kBoxCount = 4;
    void setQuoteBoxes(bool on);
    bool quoteBoxes() const { return m_quoteBoxes; }
    static constexpr int kBoxBlendMs = 500;
    // The colour the box flashes in; transparent while it does not flash.
    QColor boxFlash(const QString& key, QuoteBox box) const;
    // The background drawn now: a change of the flash colour blends over half a second.
    QColor boxColour(const QString& key, QuoteBox box) const;

    // The row shown at a position; null past the end.
    const Row* rowAt(int position) const;
    // A favourite card's last price box: amber while the price flashes, else the change's sign.
    QColor lastPriceColour(const QString& key) const;
    QColor lastPriceColourAt(int position) const;
    // The key of the row shown at a position; empty past the end.
    QString keyAt(int position) const { return m_keys.value(position); }
    // The short cards are drawn from an image of each while they show what they showed (on by
    // default); off, each paint paints them anew. The count of images kept and of cards drawn
    // from one, for tests and benches.
    void setCardImages(bool on);
    bool cardImages() const { return m_cardImages; }
    int cardImageCount() const;
    qint64 cardImageHits() const;
    // Rows draw their symbols' logos from the window's cache; without one, the letters.
    void setLogoCache(core::LogoImageCache* cache);
    QImage logoImage(const QString& url) const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    struct BoxState {
        QColor colour{Qt::transparent}; // where the blend goes
        QColor from{Qt::transparent};
        qint64 changedAt = 0;
        qint64 until = 0;
    };
    // A flash that ends at a time: the row's price (box < 0) or one of its boxes. Every flash
    // lasts the same second, so the queue is in the order the flashes end.
    struct FlashEnd {
        qint64 at;
        QString key;
        int box;
    };
    // The look an item was given last, so that a tick sets an item's colour and font only when
    // they change.
    struct Look {
        QRgb colour = 0;
        bool coloured = false;
        double scale = 1.0;
    };
    QColor drawnColour(const BoxState& state) const;
    void setBoxColour(BoxState& state, const QColor& colour);
    void flashBoxes(const QString& key, const Row& now, const Row& before);
    void applyLook(int at);
    void restyleKey(const QString& key);
    void animateScale(const QString& key, double to);
    // The one clock of every running flash and blend: it wakes at the next flash's end, or a
    // step later while a box blends, and repaints only the shown rows that moved.
    void armMotion();
    void stepMotion();
    void repaintBlendingRows(qint64 now);

    engine::Clock& m_clock;
    QVector<Row> m_rows;
    QVector<QString> m_keys;  // each shown row's key, made once per row and position
    QVector<Look> m_looks;    // each item's colour and font as last set
    QHash<QString, int> m_at; // a key's position in the shown rows
    bool m_quoteBoxes = false;
    QHash<QString, std::array<BoxState, kBoxCount>> m_boxes;
    QHash<QString, qint64> m_flashUntil;
    std::deque<FlashEnd> m_flashEnds;
    engine::Clock::TimerId m_motionTimer = 0;
    qint64 m_motionDue = 0;
    qint64 m_blendsUntil = 0; // the end of the latest box blend
    qint64 m_blendsDrawn = 0; // when the moving boxes were last repainted
    bool m_forgot = true;     // the next showRows looks at every row
    QFont m_lookFont;         // the list's font the items' fonts were made from
    QString m_highlighted;
    QHash<QString, double> m_scales;
    QHash<QString, ClockTween*> m_scaleTweens;
    ClockTween m_scroll;
    ui_kit::ui::SymbolLogoSource* m_logos = nullptr;
    FavouriteCardDelegate* m_delegate = nullptr;
    bool m_cardImages = true;
};

} // namespace app::page_set::ui
