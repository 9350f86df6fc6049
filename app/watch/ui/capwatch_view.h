#pragma once

#include "app/watch/ui/market_watch_grid_view.h"

#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QWidget>

namespace app::watch {

// The Capwatch tab: "Upper Capped: N" over the grid of the symbols at their upper cap, a
// 10-pixel divider that moves the split (between 15 % and 85 %, each part at least 120 high),
// and "Lower Locked: N" over the grid of those at their lower lock. The upper header carries
// the refresh control, which reads "Loading…" while the list loads.
class CapWatchView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDividerHeight = 10;
    static constexpr int kMinSection = 120;
    static constexpr double kMinSplit = 0.15;
    static constexpr double kMaxSplit = 0.85;

    CapWatchView(WatchController& controller, WatchColumnSettings& columns,
                 WatchAppearance& appearance, QWidget* parent = nullptr);

    MarketWatchGridView& upperGrid() { return *m_upper; }
    MarketWatchGridView& lowerGrid() { return *m_lower; }
    QString upperTitle() const { return m_upperTitle->text(); }
    QString lowerTitle() const { return m_lowerTitle->text(); }
    double split() const { return m_split; }
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    QWidget* progressRing() const { return m_ring; }
    // The upper section's height for a view of `height` (the whole view less the divider).
    static int upperHeightFor(int height, double split);

Q_SIGNALS:
    void refreshRequested();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void updateTitles();
    void applySplit();
    QWidget* section(QLabel*& title, MarketWatchGridView* grid, QWidget* refresh);

    WatchController& m_controller;
    MarketWatchGridView* m_upper = nullptr;
    MarketWatchGridView* m_lower = nullptr;
    QLabel* m_upperTitle = nullptr;
    QLabel* m_lowerTitle = nullptr;
    QToolButton* m_refresh = nullptr;
    QWidget* m_ring = nullptr; // the progress ring shown instead of the button while loading
    QSplitter* m_splitter = nullptr;
    double m_split = 0.5;
    bool m_loading = false;
    bool m_applying = false;
};

} // namespace app::watch
