#pragma once

#include "app/market/market_breadth.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace app::market {

class MarketFeedState;

// "+12.50 (+1.25%)", "-12.50 (-1.25%)", "0.00 (0.00%)": a "+" only above 0.
QString signedChangeText(double change, double percent);
// The short compact form of a volume or value: 950, 1.5K, 1.5M, 12M, 3.4B.
QString compactVolumeText(double value);

// The desktop indices strip: the selected index with its value, change, high, low and volumes,
// then the market breadth (advanced, declined, unchanged), following the feed as it arrives.
class IndexStatisticsStrip : public QWidget {
    Q_OBJECT
public:
    explicit IndexStatisticsStrip(MarketFeedState& state, QWidget* parent = nullptr);

    // The index shown: the one chosen in the selector, else the feed's default ("KSE100").
    QString indexCode() const;
    void selectIndex(const QString& code);
    QToolButton* selector() const { return m_selector; }
    // Puts `header` (taken over) where the strip's own index part was, which is hidden from then
    // on; the breadth part stays. The terminal gives it the window's index header.
    void setIndexHeader(QWidget* header);
    QWidget* indexHeader() const { return m_header; }
    QWidget* indexPart() const { return m_indexPart; }

    // What is shown, for tests and accessibility.
    QString selectorText() const;
    QString valueText() const;
    QString changeText() const;
    QColor changeColor() const { return m_changeColor; }
    QString highText() const;
    QString lowText() const;
    QString exchangeVolumeText() const;
    QString totalVolumeText() const;
    QString advancedText() const;
    QString declinedText() const;
    QString unchangedText() const;

private:
    void refreshIndex();
    void refreshBreadth();
    void rebuildSelectorMenu();
    QColor toneOf(double v) const;
    void shadeBreadth();

    QPointer<MarketFeedState> m_state;
    QString m_chosen;
    QWidget* m_indexPart = nullptr;
    QPointer<QWidget> m_header;
    QToolButton* m_selector = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_change = nullptr;
    QLabel* m_high = nullptr;
    QLabel* m_highDistance = nullptr;
    QLabel* m_low = nullptr;
    QLabel* m_lowDistance = nullptr;
    QLabel* m_exchangeVol = nullptr;
    QLabel* m_totalVol = nullptr;
    QWidget* m_dots[3] = {};
    QLabel* m_advanced = nullptr;
    QLabel* m_declined = nullptr;
    QLabel* m_unchanged = nullptr;
    QColor m_changeColor;
    int m_menuRows = -1;
};

} // namespace app::market
