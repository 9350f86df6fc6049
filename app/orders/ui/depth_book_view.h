#pragma once

#include "app/orders/depth_panel_feed.h"

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace app::ui_kit::ui {
class ShareMotion;
}

namespace app::orders::ui {

// The order book of one depth panel, painted: the header row, the buy and sell levels side by
// side with their prices meeting in the middle and a bar per level, the pressure bar and the
// totals strip. The by-order panel marks the user's working orders ("Your order").
class DepthBookView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 30;
    static constexpr int kRowHeight = 40;
    static constexpr int kPressureHeight = 8;
    static constexpr int kTotalsHeight = 30;

    struct Sources {
        // The user's working orders' exchange ids (by-order panel only).
        std::function<QSet<QString>()> ownIds;
        // The market state text the pressure bar reads.
        std::function<QString()> marketState;
    };

    DepthBookView(DepthPanelFeed& feed, DepthPanelFeed::Slot slot, Sources sources,
                  QWidget* parent = nullptr);

    bool byPrice() const { return DepthPanelFeed::isByPriceSlot(m_slot); }
    // The header's font at a view width: the widget's own, made smaller (not below
    // kMinHeaderPixels) until every heading fits its cell whole.
    static constexpr int kMinHeaderPixels = 8;
    static QFont headerFontFor(const QFont& base, double width);
    // What the last rebuild shows.
    const DepthViewModel& shown() const { return m_model; }
    double pressureShare() const { return m_pressure; }
    // The level bars (buy levels, then sell levels) move to a new book over 500 ms, the
    // pressure bar over 350 ms on the ease-in-out curve.
    static constexpr int kLevelBarMs = 500;
    static constexpr int kPressureBarMs = 350;
    const ui_kit::ui::ShareMotion& levelBars() const { return *m_levelBars; }
    const ui_kit::ui::ShareMotion& pressureBar() const { return *m_pressureBar; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(240, 120); }
    // The heights of the header, of one level row and of the totals strip at the view's present
    // size. Rows are kRowHeight where there is room and shrink to kMinRowHeight; in a view too
    // short even for that (a 1280 x 720 desk) the header and totals give way to
    // kCompactBandHeight and the rows to kCompactRowHeight, so that the totals stay in view.
    static constexpr double kMinRowHeight = 18;
    static constexpr double kCompactRowHeight = 15;
    static constexpr double kCompactBandHeight = 20;
    struct Metrics {
        double header = kHeaderHeight;
        double row = kRowHeight;
        double totals = kTotalsHeight;
    };
    Metrics metrics() const;
    double rowHeight() const { return metrics().row; }
    // The hint at a point: "Your order" over the marker of one of the user's orders.
    QString toolTipAt(const QPoint& pos) const;

public Q_SLOTS:
    // Reads the book and the own orders again.
    void rebuild();

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    // The header font for the current width and font, measured once per change of either
    // rather than on every repaint of the book.
    const QFont& headerFont();

    QPointer<DepthPanelFeed> m_feed;
    DepthPanelFeed::Slot m_slot;
    Sources m_sources;
    DepthViewModel m_model;
    double m_pressure = 0.5;
    ui_kit::ui::ShareMotion* m_levelBars;
    ui_kit::ui::ShareMotion* m_pressureBar;
    QFont m_headerFont;
    QFont m_headerFontBase;
    double m_headerFontWidth = -1;
};

class DepthSymbolTabs;

// Panel "3" or "4": the "Search Symbol" box, the recent-symbol tabs and the book view.
class DepthPanelBody : public QWidget {
    Q_OBJECT
public:
    DepthPanelBody(DepthPanelFeed& feed, DepthPanelFeed::Slot slot, DepthBookView::Sources sources,
                   QWidget* parent = nullptr);
    QLineEdit* searchField() const { return m_search; }
    DepthSymbolTabs* tabs() const { return m_tabs; }
    DepthBookView* view() const { return m_view; }
    // Right after the current event the box takes the focus; its text is then selected, so the
    // next symbol typed replaces it.
    void focusSearchBox();

private:
    QLineEdit* m_search;
    DepthSymbolTabs* m_tabs;
    DepthBookView* m_view;
};

} // namespace app::orders::ui
