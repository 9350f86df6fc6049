#pragma once

#include <QPointer>
#include <QWidget>

class QTableWidget;
class QLabel;

namespace engine {
class Clock;
}
namespace app::research::ui {
class ZoomableChartArea;
}
namespace app::ui_kit::ui {
class PillButton;
}

namespace app::orders {
class DDetailedBuySellController;
}

namespace app::orders::ui {

// The Detailed Buy / Sell panel's chart: "Candle" / "Line" and the five intervals above the
// bars of the panel's symbol, with wheel zoom and drag pan. A choice asks for the bars again.
class DetailedChartView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChartHeight = 240;
    DetailedChartView(DDetailedBuySellController& controller, engine::Clock& clock,
                      QWidget* parent = nullptr);

    // The bars draw in over this whenever a new list arrives (not on a tick).
    static constexpr int kIntroMs = 1500;

    // The ticket's quote: a last price above 0 puts the marker at the last bar, coloured by
    // the net change.
    void showLastPrice(const QString& lastPrice, const QString& netChange);

    research::ui::ZoomableChartArea* area() const { return m_area; }
    QList<ui_kit::ui::PillButton*> choiceButtons() const { return m_buttons; }
    // The bars drawn now.
    int shownBars() const { return m_shown; }

private:
    void rebuildChart();
    void showBars();
    void refreshButtons();
    void applyMarker();

    QPointer<DDetailedBuySellController> m_c;
    engine::Clock& m_clock;
    research::ui::ZoomableChartArea* m_area = nullptr;
    QLabel* m_empty = nullptr;
    QList<ui_kit::ui::PillButton*> m_buttons;
    int m_shownType = -1;
    int m_shown = 0;
    QString m_lastPrice, m_netChange;
};

// "Key Statistics": one row per year of the symbol's trading (Year, High, Low, Closing,
// Avg Vol), rebuilt whenever the company data changes; hidden while there are no rows.
class KeyStatisticsTable : public QWidget {
    Q_OBJECT
public:
    explicit KeyStatisticsTable(DDetailedBuySellController& controller, QWidget* parent = nullptr);
    QTableWidget* table() const { return m_table; }

    // The cell texts of one yearly row as shown: amounts with two decimals, the average volume
    // floored to whole shares; an empty text stays empty.
    static QStringList rowTexts(const QString& year, const QString& high, const QString& low,
                                const QString& closing, const QString& averageVolume);

private:
    void rebuild();

    QPointer<DDetailedBuySellController> m_c;
    QTableWidget* m_table = nullptr;
};

} // namespace app::orders::ui
