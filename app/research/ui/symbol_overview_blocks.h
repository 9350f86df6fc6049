#pragma once

#include <QWidget>

class QLabel;

namespace engine {
class Clock;
}
namespace app::connections {
struct SymbolQuote;
}
namespace app::ui_kit::ui {
class SeriesColumnChart;
}

namespace app::research {
struct DividendPerShareEntity;
struct StockQuote;
} // namespace app::research

namespace app::research::ui {

// The share of the pressure bar that is shown: 0.5 while the regular market is closed, halted by
// the exchange ("OHO") or suspended, otherwise the bid share held to 0..1.
double shownPressure(const QString& marketPhase, double bidShare);
// The bid share of a depth book's totals; 0.5 when neither side has volume.
double bidShareOf(double totalBidVolume, double totalAskVolume);

// The best bid (blue) and the best offer (red) of the page's live quote, between a green strip at
// the left edge and a red one at the right.
class BestBidOfferCard final : public QWidget {
    Q_OBJECT
public:
    explicit BestBidOfferCard(QWidget* parent = nullptr);
    void showQuote(const connections::SymbolQuote& quote);

    QLabel* bidPrice() const { return m_bidPrice; }
    QLabel* bidVolume() const { return m_bidVolume; }
    QLabel* askPrice() const { return m_askPrice; }
    QLabel* askVolume() const { return m_askVolume; }

private:
    QLabel* m_bidPrice;
    QLabel* m_bidVolume;
    QLabel* m_askPrice;
    QLabel* m_askVolume;
};

// The five returns of the symbol's price ("7 Days" .. "1 Year") between two dividers; nothing
// before the stock record has arrived.
class ReturnsStrip final : public QWidget {
    Q_OBJECT
public:
    explicit ReturnsStrip(QWidget* parent = nullptr);
    void showStock(const StockQuote& stock);
};

// "Equity Profile": shares, free float and its share, market capitalisation and the 52-week range.
class EquityProfileCard final : public QWidget {
    Q_OBJECT
public:
    explicit EquityProfileCard(QWidget* parent = nullptr);
    void showStock(const StockQuote& stock);
};

// A titled card with one column per year of a series, its value written above it: "Annual
// Profit" (green columns, red for a loss) or the dividend per share ("Dividend", every column
// green, or the title "No Dividend" alone when no year paid).
class ColumnChartCard final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { annualProfit, dividend };
    static constexpr int kChartHeight = 200;
    static constexpr double kMaxColumnWidth = 40;
    explicit ColumnChartCard(Kind kind, QWidget* parent = nullptr);
    void setClock(engine::Clock& clock);
    void showSeries(const QList<DividendPerShareEntity>& points);

    QString title() const;
    bool chartShown() const;
    int columnCount() const;
    double columnValue(int i) const;
    QColor columnColour(int i) const;
    // The value text written above the column.
    QString columnLabel(int i) const;
    ui_kit::ui::SeriesColumnChart* chart() const { return m_chart; }

private:
    Kind m_kind;
    QLabel* m_title;
    ui_kit::ui::SeriesColumnChart* m_chart;
};

// The free float as a share of all shares, two decimals and "%" without grouping.
QString freeFloatPercentText(const QString& freeFloat, const QString& shares);

} // namespace app::research::ui
