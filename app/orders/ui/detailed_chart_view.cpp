/*
 * Draws a symbol's price chart under a row of choice chips, and a table of yearly price figures.
 * The chips only call the controller; its barsChanged signal leads to rebuildChart, which swaps
 * the chart object when the type differs, loads the bars, puts the price marker back and marks the
 * chosen chips. Quotes arrive separately through showLastPrice and are remembered, so a new chart
 * gets the marker too. The yearly table follows the controller's changed signal. Both widgets hold
 * the controller through a QPointer and keep their last contents once it is gone.
 */
#include "app/orders/ui/detailed_chart_view.h"

#include "app/orders/d_detailed_buy_sell_controller.h"
#include "app/orders/detailed_window_rules.h"
#include "app/orders/number_text.h"
#include "app/research/ui/zoomable_chart_area.h"
#include "app/ui_kit/chart_math/chart_geometry.h"
#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/form_kit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app::orders::ui {

namespace kit = app::ui_kit::ui;
namespace cm = app::ui_kit::chart_math;

// The clock is kept as a reference and handed to charts built later, so it must outlive this view.
// The controller may end earlier, which is why the chip handlers test m_c.
DetailedChartView::DetailedChartView(DDetailedBuySellController& controller, engine::Clock& clock,
                                     QWidget* parent)
    : QWidget(parent)
    , m_c(&controller)
    , m_clock(clock) {
    setObjectName(QStringLiteral("detailedChart"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    // The seven choices scroll sideways in a narrow column instead of widening it.
    auto* barScroll = new QScrollArea(this);
    barScroll->setFrameShape(QFrame::NoFrame);
    barScroll->setWidgetResizable(true);
    barScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    barScroll->setFixedHeight(46);
    barScroll->setAccessibleName(QStringLiteral("Chart choices"));
    auto* barBox = new QWidget(barScroll);
    auto* bar = new QHBoxLayout(barBox);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(4);
    auto addChoice = [this, bar, barBox](const QString& label, std::function<void()> tap) {
        auto* b = new kit::PillButton(kit::PillButton::Style::chip, label, barBox);
        b->setAccessibleName(label);
        b->setOnTap(std::move(tap));
        bar->addWidget(b);
        m_buttons << b;
    };
    // The order of these calls matters: refreshButtons reads a chip's meaning from its place in
    // m_buttons, with Candles at 0, Line at 1 and interval i at i + 2.
    addChoice(QStringLiteral("Candles"), [this] {
        if (m_c)
            m_c->setChartType(0);
    });
    addChoice(QStringLiteral("Line"), [this] {
        if (m_c)
            m_c->setChartType(1);
    });
    const QStringList& labels = research::chartIntervalLabels();
    for (int i = 0; i < labels.size(); ++i)
        addChoice(labels.at(i), [this, i] {
            // An interval chosen in line mode goes back to candles.
            if (m_c)
                m_c->selectDetailedChartInterval(i);
        });
    bar->addStretch(1);
    barScroll->setWidget(barBox);
    col->addWidget(barScroll);

    auto* stackBox = new QWidget(this);
    auto* stack = new QStackedLayout(stackBox);
    // StackAll shows both widgets at once with the current one in front. The label is added first
    // and so is current; being transparent for mouse events, it lets wheel and drag reach the
    // chart area beneath.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_area = new research::ui::ZoomableChartArea(stackBox);
    m_empty = new QLabel(QStringLiteral("Loading chart\u2026"), stackBox);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(m_empty);
    stack->addWidget(m_area);
    // A fixed box: the time axis is drawn inside it and never over what stands below.
    stackBox->setFixedHeight(kChartHeight);
    col->addWidget(stackBox);

    connect(&controller, &DDetailedBuySellController::barsChanged, this,
            &DetailedChartView::rebuildChart);
    rebuildChart();
}

// Runs at construction and on barsChanged. The check of m_c here also covers showBars and
// refreshButtons, which use it unchecked and are called from nowhere else.
void DetailedChartView::rebuildChart() {
    if (!m_c)
        return;
    const int type = m_c->chartType();
    // m_shownType starts at -1, so the first pass builds a chart. Later passes with the same type,
    // such as a new interval in candle mode, keep the chart object and give it new rows.
    if (type != m_shownType || !m_area->chart()) {
        kit::PriceChart* chart = nullptr;
        if (type == 1) {
            const QColor c = kit::ThemeColors::of(this).rising();
            chart = new kit::LineAreaPriceChart(m_clock, c, c);
        } else {
            chart = new kit::CandlePriceChart(m_clock);
        }
        chart->setObjectName(QStringLiteral("detailedPriceChart"));
        chart->setIntroMs(kIntroMs);
        m_area->setChart(chart);
        m_shownType = type;
    }
    // These steps need the chart in place: showBars asks its kind, and applyMarker puts the
    // remembered price on a chart that may have just been created without one.
    showBars();
    applyMarker();
    refreshButtons();
}

void DetailedChartView::showLastPrice(const QString& lastPrice, const QString& netChange) {
    m_lastPrice = lastPrice;
    m_netChange = netChange;
    applyMarker();
}

void DetailedChartView::applyMarker() {
    kit::PriceChart* chart = m_area->chart();
    if (!chart)
        return;
    const kit::ThemeColors t = kit::ThemeColors::of(this);
    const std::optional<DetailedPriceMarker> marker = detailedPriceMarker(m_lastPrice, m_netChange);
    chart->setGivenMarker(marker ? std::optional<double>(marker->price) : std::nullopt,
                          !marker || marker->rising ? t.rising() : t.falling());
}

void DetailedChartView::showBars() {
    std::vector<cm::Candle> rows;
    const research::ChartBarList& bars = m_c->bars();
    rows.reserve(size_t(bars.bars.size()));
    // candleFromTexts takes the close before the high and low, unlike the usual open, high, low,
    // close order; as the arguments are all texts, a swap would still compile.
    for (const research::CandleChartEntity& b : bars.bars)
        rows.push_back(cm::candleFromTexts(b.dateTime, b.open, b.close, b.high, b.low));
    // Counted before the rows are moved away below.
    m_shown = int(rows.size());
    if (m_area->chart() && m_area->chart()->kind() == kit::PriceChart::Kind::lineArea) {
        QStringList closes;
        for (const research::CandleChartEntity& b : bars.bars)
            closes << b.close;
        const kit::ThemeColors t = kit::ThemeColors::of(this);
        const QColor c = detailedLineRises(closes) ? t.rising() : t.falling();
        m_area->chart()->setLineColours(c, c);
    }
    m_area->setRows(std::move(rows));
    m_empty->setVisible(m_shown == 0);
    m_area->setVisible(m_shown > 0);
}

void DetailedChartView::refreshButtons() {
    const int type = m_c->chartType();
    for (int i = 0; i < m_buttons.size(); ++i) {
        // The first two chips stand for the chart type, the rest for intervals. With type 0 and
        // interval index 2, chips 0 and 4 are selected; with type 1 just chip 1 is, since an
        // interval is marked in candle mode alone.
        const bool selected = i < 2 ? type == i : (type == 0 && m_c->chartIntervalIndex() == i - 2);
        m_buttons.at(i)->setSelected(selected);
    }
}

namespace {

// Blank text gives an empty cell, and a text the formatter returns no value for is shown as it
// came.
QString amountCell(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    return formatAmountText(text).value_or(text);
}

QString quantityCell(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    return formatQuantityText(text).value_or(text);
}

} // namespace

KeyStatisticsTable::KeyStatisticsTable(DDetailedBuySellController& controller, QWidget* parent)
    : QWidget(parent)
    , m_c(&controller) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* title = new QLabel(tr("Key Statistics"), this);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    col->addWidget(title);
    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName(QStringLiteral("keyStatistics"));
    m_table->setAccessibleName(tr("Key Statistics"));
    m_table->setHorizontalHeaderLabels(
        {tr("Year"), tr("High"), tr("Low"), tr("Closing"), tr("Avg Vol")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->setDefaultSectionSize(24);
    col->addWidget(m_table, 1);
    connect(&controller, &DDetailedBuySellController::changed, this, &KeyStatisticsTable::rebuild);
    rebuild();
}

// The order must match the header labels set in the constructor, because rebuild places the texts
// by index. The year passes through unformatted.
QStringList KeyStatisticsTable::rowTexts(const QString& year, const QString& high,
                                         const QString& low, const QString& closing,
                                         const QString& averageVolume) {
    return {year, amountCell(high), amountCell(low), amountCell(closing),
            quantityCell(averageVolume)};
}

void KeyStatisticsTable::rebuild() {
    if (!m_c)
        return;
    const auto& rows = m_c->company().historical.rows;
    // Shown only for a symbol with yearly rows.
    setVisible(!rows.isEmpty());
    // Surplus rows of a former symbol go here; the rows that stay get new items below, and setItem
    // deletes the item it replaces.
    m_table->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const research::YearlyPriceRange& y = rows.at(r);
        const QStringList cells = rowTexts(y.year, y.high, y.low, y.closing, y.averageVolume);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            m_table->setItem(r, c, item);
        }
    }
    // The columns share the width while it holds every heading and figure whole; below that
    // each keeps what its widest text needs and the table scrolls sideways.
    QHeaderView* head = m_table->horizontalHeader();
    // Stretch mode still respects the minimum section size, and one minimum serves all five
    // columns, so the widest text of the whole table sets it. If that text takes 60 px and the
    // style's header margin is 4, the minimum is 60 + 2 * 4 + 8 = 76 px, and the columns need 380
    // px together.
    const int margin = 2 * m_table->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    int widest = 0;
    for (int c = 0; c < m_table->columnCount(); ++c) {
        widest = std::max(widest, head->fontMetrics().horizontalAdvance(
                                      m_table->horizontalHeaderItem(c)->text()));
        for (int r = 0; r < m_table->rowCount(); ++r)
            if (const QTableWidgetItem* item = m_table->item(r, c))
                widest =
                    std::max(widest, QFontMetrics(item->font()).horizontalAdvance(item->text()));
    }
    head->setMinimumSectionSize(widest + margin);
}

} // namespace app::orders::ui
