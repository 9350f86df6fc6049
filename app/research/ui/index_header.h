#pragma once

#include "app/research/ui/index_chart_parts.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;

namespace app::market {
class MarketFeedState;
}

namespace app::research {
class IndexChartState;
}

namespace app::research::ui {

// "+12.50 (+1.25%)", "0.00 (0.00%)", "-3.00 (-0.30%)": the sign "+" only above 0.
QString indexRangeChangeText(double change, double percent);

// "HIGH 120.00  +20.00 (+16.67%)": the label and a blank in the muted colour, the value at
// weight 600, 8, then the distance in the sign colour; 36 free to its right.
class IndexHeaderRangeCell : public QWidget {
    Q_OBJECT
public:
    explicit IndexHeaderRangeCell(const QString& label, QWidget* parent = nullptr);
    void setFigures(double value, double change, double percent);
    QString labelText() const;
    QString valueText() const;
    QString changeText() const;
    QColor changeColour() const { return m_changeColour; }
    // Whether the distance is shown. A compact cell leaves it out and keeps a smaller gap: the
    // header makes its cells compact when it has less room than their whole texts need.
    bool showsChange() const;
    void setCompact(bool compact);
    int wholeWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    void restyle();
    int figuresWidth() const;
    bool m_compact = false;
    double m_changeValue = 0;
    QLabel* m_label;
    QLabel* m_value;
    QLabel* m_change;
    QColor m_changeColour;
};

// "EXCHANGE VOL 1.5M": the label and a blank in the muted colour, the value at weight 600; 36
// free to its right.
class IndexHeaderVolumeCell : public QWidget {
    Q_OBJECT
public:
    explicit IndexHeaderVolumeCell(const QString& label, QWidget* parent = nullptr);
    void setValueText(const QString& text);
    QString labelText() const;
    QString valueText() const;
    void setCompact(bool compact);
    int wholeWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    void restyle();
    bool m_compact = false;
    QLabel* m_label;
    QLabel* m_value;
};

// The index header: its own index selector (choosing sets the header's index only; no bars are
// asked for), the value and change of that index, HIGH and LOW with their distances from the
// previous close, and the two volumes.
class IndexHeader : public QWidget {
    Q_OBJECT
public:
    IndexHeader(IndexChartState& chart, market::MarketFeedState& market, QWidget* parent = nullptr);
    IndexSelectorButton* selector() const { return m_selector; }
    QMenu* menu() const { return m_menu; }
    QString valueText() const;
    QString changeText() const;
    IndexHeaderRangeCell* high() const { return m_high; }
    IndexHeaderRangeCell* low() const { return m_low; }
    IndexHeaderVolumeCell* exchangeVolume() const { return m_exchange; }
    IndexHeaderVolumeCell* totalVolume() const { return m_total; }

    // The whole texts' width, whether or not the cells are compact now, so that going compact
    // never changes what the strip gives the header.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void refresh();
    int quoteWidth() const;

    QPointer<IndexChartState> m_chart;
    QPointer<market::MarketFeedState> m_market;
    IndexSelectorButton* m_selector;
    QMenu* m_menu;
    QLabel* m_value;
    QLabel* m_change;
    IndexHeaderRangeCell* m_high;
    IndexHeaderRangeCell* m_low;
    IndexHeaderVolumeCell* m_exchange;
    IndexHeaderVolumeCell* m_total;
};

} // namespace app::research::ui
