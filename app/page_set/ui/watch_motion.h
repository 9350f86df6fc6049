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
#include <functional>

namespace app::core {
class LogoImageCache;
}
namespace app::ui_kit::ui {
class SymbolLogoSource;
}

namespace app::page_set::ui {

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
    static constexpr int kBoxTextsRole = Qt::UserRole + 2;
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
    // Rows draw their symbols' logos from the window's cache; without one, the letters.
    void setLogoCache(core::LogoImageCache* cache);
    QImage logoImage(const QString& url) const;

private:
    struct BoxState {
        QColor colour{Qt::transparent}; // where the blend goes
        QColor from{Qt::transparent};
        qint64 changedAt = 0;
        qint64 until = 0;
    };
    QColor drawnColour(const BoxState& state) const;
    void setBoxColour(BoxState& state, const QColor& colour);
    void flashBoxes(const Row& now, const Row& before);
    void applyLook(QListWidgetItem* item, int at) const;
    void restyleKey(const QString& key);
    void animateScale(const QString& key, double to);

    engine::Clock& m_clock;
    QVector<Row> m_rows;
    QHash<QString, QString> m_shownPrice;
    bool m_quoteBoxes = false;
    QHash<QString, Row> m_shownQuote;
    QHash<QString, std::array<BoxState, kBoxCount>> m_boxes;
    ClockTween m_boxBlend;
    QHash<QString, qint64> m_flashUntil;
    QString m_highlighted;
    QHash<QString, double> m_scales;
    QHash<QString, ClockTween*> m_scaleTweens;
    ClockTween m_scroll;
    ui_kit::ui::SymbolLogoSource* m_logos = nullptr;
};

} // namespace app::page_set::ui
