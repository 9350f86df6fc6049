/*
 * Shows one index of the feed as a card with its figures, a chart and the buttons for the chart's
 * mode. The card keeps only its position in the feed's rows; the sync functions read the
 * controller afresh and push the values into the widgets. The constructor builds the widgets and
 * then runs each sync once. It connects to no signal of the feed, so the matching sync has to be
 * called again when figures, bars or mode change. Only the card on the slider's current page is
 * given bars.
 */
#include "app/page_set/ui/home_index_card.h"

#include "app/core/format/number_format.h"
#include "app/page_set/home_index_texts.h"
#include "app/page_set/home_page_controller.h"
#include "app/ui_kit/chart_math/chart_geometry.h"
#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/charts/candle_chart_control.h"
#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/animated_number_text.h"
#include "app/ui_kit/ui/controls/strip_controls.h"
#include "app/ui_kit/ui/paint/painters.h"

#include "engine/api/clock.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;
namespace chart_math = app::ui_kit::chart_math;

namespace {

// Three outcomes: up, down and no change, the last with a neutral colour of its own.
QColor changeColour(double value, const kit::ThemeColors& c) {
    const int d = changeDirection(value);
    return d > 0 ? c.rising() : d < 0 ? c.falling() : c.neutral();
}

QString compact(double v) {
    // The 'f' format writes plain digits, where the default one would turn 1234567 into
    // 1.23457e+06 before it is shortened.
    return core::formatCompactNumber(QString::number(v, 'f', 0));
}

// Only the figure's label is returned, since the heading does not change afterwards. Equal stretch
// gives the columns of a row the same share of its width.
QLabel* figureColumn(const QString& name, const QString& heading, QHBoxLayout* row,
                     QWidget* parent) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* title = new QLabel(heading, parent);
    title->setAlignment(Qt::AlignCenter);
    auto* figure = new QLabel(parent);
    figure->setAccessibleName(name);
    figure->setAlignment(Qt::AlignCenter);
    QFont bold = figure->font();
    bold.setBold(true);
    figure->setFont(bold);
    column->addWidget(title);
    column->addWidget(figure);
    row->addLayout(column, 1);
    return figure;
}

} // namespace

// The index chart: in line mode the kit's line chart of the closes, green or red by the day's
// change; in a candle mode the kit's candle chart box of the bars.
class HomeIndexChart final : public QStackedWidget {
public:
    explicit HomeIndexChart(QWidget* parent)
        : QStackedWidget(parent) {
        setAccessibleName(QStringLiteral("Index chart"));
        engine::Clock& clock = engine::SystemClock::instance();
        m_line = new kit::LineAreaPriceChart(clock, kLineGreen, kLineGreen, {}, this);
        m_line->setAccessibleName(QStringLiteral("Line chart"));
        m_candles = new kit::CandleChartControl(clock, std::nullopt, {}, this);
        addWidget(m_line);
        addWidget(m_candles);
        // Both forms stand in the candle box's height, so a change of mode moves nothing below.
        setFixedHeight(m_candles->height());
        // The height is read once, here; a later change of the candle box's height is not
        // followed.
        m_line->setFixedHeight(m_candles->height());
    }
    // Only the form that is shown gets the new rows; the other keeps its earlier ones until a call
    // in its mode replaces them. `rising` matters in line mode alone.
    void setBars(const QList<research::CandleChartEntity>& bars, bool candles, bool rising) {
        std::vector<chart_math::Candle> rows;
        rows.reserve(std::size_t(bars.size()));
        for (const research::CandleChartEntity& b : bars)
            rows.push_back(chart_math::candleFromTexts(b.dateTime, b.open, b.close, b.high, b.low));
        // Counted before the rows are moved into a chart, after which the vector can no longer be
        // relied on.
        m_count = int(rows.size());
        if (candles) {
            m_candles->setBars(std::move(rows));
            setCurrentWidget(m_candles);
            return;
        }
        const kit::ThemeColors c = kit::ThemeColors::of(this);
        m_line->setLineColours(rising ? kLineGreen : kLineRed, rising ? c.rising() : c.falling());
        m_line->setRows(std::move(rows));
        setCurrentWidget(m_line);
    }
    int barCount() const { return m_count; }
    bool showsCandles() const { return currentWidget() == m_candles; }
    kit::CandleChartControl* candles() const { return m_candles; }
    kit::PriceChart* line() const { return m_line; }

private:
    // The 400 shades of the green and the red palettes.
    static inline const QColor kLineGreen = QColor(0xFF66BB6A);
    static inline const QColor kLineRed = QColor(0xFFEF5350);
    kit::PriceChart* m_line;
    kit::CandleChartControl* m_candles;
    // Bars given in the last setBars() call, whichever form took them.
    int m_count = 0;
};

// The day's change as a rounded bar: a change of 10 % or more fills it.
class HomeChangeBar final : public QWidget {
public:
    explicit HomeChangeBar(QWidget* parent)
        : QWidget(parent) {
        setAccessibleName(QStringLiteral("Change bar"));
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The fill is a share of the width, and the accessible description gives it in percent: 0.25
    // reads "25%".
    void setChange(double changePercent) {
        m_fill = changeBarFill(changePercent);
        // False for zero as well, unlike changeColour(), which tells no change apart.
        m_rising = changePercent > 0;
        setAccessibleDescription(QString::number(m_fill * 100, 'f', 0) + QLatin1Char('%'));
        update();
    }
    double fill() const { return m_fill; }
    bool rising() const { return m_rising; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Looked up at each painting, so a changed theme shows with the next repaint.
        const kit::ThemeColors c = kit::ThemeColors::of(this);
        kit::paintFillBar(p, size(), m_fill, m_rising ? c.rising() : c.falling(),
                          kit::withAlpha(c.border, 0.35));
    }

private:
    double m_fill = 0;
    bool m_rising = false;
};

// The controller is kept by reference and must outlive the card. An index without a row is
// allowed, for example while the feed is empty: the card then shows a default row's figures and no
// code.
HomeIndexCard::HomeIndexCard(HomePageController& home, int index, QWidget* parent)
    : QWidget(parent)
    , m_home(home)
    , m_index(index) {
    setAccessibleName(QStringLiteral("Index card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    m_code = new QLabel(this);
    m_code->setAccessibleName(QStringLiteral("Index code"));
    QFont bold = m_code->font();
    bold.setBold(true);
    m_code->setFont(bold);
    m_counter = new QLabel(this);
    m_counter->setAccessibleName(QStringLiteral("Index page"));
    top->addWidget(m_code);
    top->addStretch(1);
    top->addWidget(m_counter);
    column->addLayout(top);
    // Two decimals, "," between groups of three: the figure runs from the one it showed; a new
    // card shows its first figure at once.
    const auto& rows = m_home.feed().indexRows();
    // Without a row the figure starts from 0 and runs to the real one when syncFigures() finds it.
    const double first = m_index >= 0 && m_index < rows.size() ? rows.at(m_index).current : 0.0;
    m_value = new kit::AnimatedNumberText(first, kValueRunMs,
                                          ui_kit::paint_math::ClockTween::easeInOutCubic(),
                                          kit::NumberTextStyle{2, u',', 3, u'.'}, this);
    m_value->setAccessibleName(QStringLiteral("Index value"));
    QFont big = bold;
    big.setPointSizeF(big.pointSizeF() * 1.8);
    m_value->setFont(big);
    column->addWidget(m_value);
    auto* changeRow = new QHBoxLayout;
    m_change = new QLabel(this);
    m_change->setAccessibleName(QStringLiteral("Index change"));
    m_change->setFont(bold);
    changeRow->addWidget(m_change);
    changeRow->addSpacing(20);
    m_badge = new QLabel(this);
    m_badge->setAccessibleName(QStringLiteral("Index change percent"));
    m_badge->setFont(bold);
    m_badge->setAlignment(Qt::AlignCenter);
    // A fixed width keeps the badge from changing size with the digits of its text.
    m_badge->setFixedWidth(160);
    changeRow->addWidget(m_badge);
    changeRow->addStretch(1);
    column->addLayout(changeRow);

    // A lasting holder for the mode buttons: syncChartButtons() replaces the strip inside it, and
    // the strip's place in the column stays the same.
    m_chartStrip = new QWidget(this);
    m_chartStrip->setAccessibleName(QStringLiteral("Chart mode"));
    auto* strip = new QHBoxLayout(m_chartStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chartStrip);
    m_chart = new HomeIndexChart(this);
    column->addWidget(m_chart);
    m_changeBar = new HomeChangeBar(this);
    column->addWidget(m_changeBar);
    auto* figures = new QHBoxLayout;
    m_low = figureColumn(QStringLiteral("Index low"), QStringLiteral("Low"), figures, this);
    m_volume = figureColumn(QStringLiteral("Index volume"), QStringLiteral("Vol"), figures, this);
    m_high = figureColumn(QStringLiteral("Index high"), QStringLiteral("High"), figures, this);
    column->addLayout(figures);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    auto* exchange = new QHBoxLayout;
    exchange->addWidget(new QLabel(QStringLiteral("Exch Vol"), this));
    exchange->addStretch(1);
    m_exchVolume = new QLabel(this);
    m_exchVolume->setAccessibleName(QStringLiteral("Exchange volume"));
    m_exchVolume->setFont(bold);
    exchange->addWidget(m_exchVolume);
    column->addLayout(exchange);
    // Takes up spare height at the bottom, so the rows above stay together.
    column->addStretch(1);

    // These come last because they write into the widgets made above; the chart and the strip's
    // holder must already exist.
    syncFigures();
    syncChartButtons();
    syncChart();
}

// Replaces the clock of the running figure only; both chart forms stay on the system clock they
// were built with.
void HomeIndexCard::setClock(engine::Clock& clock) {
    m_value->setClock(clock);
}

void HomeIndexCard::syncFigures() {
    const auto& rows = m_home.feed().indexRows();
    const bool has = m_index >= 0 && m_index < rows.size();
    // A missing row becomes a default one, so the figures below need no case of their own; the
    // code and the counter are blanked instead.
    const market::IndexSliderRow row = has ? rows.at(m_index) : market::IndexSliderRow{};
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    m_code->setText(has ? row.code : QString());
    // Counted from one: index 0 of 3 rows reads "1/3".
    m_counter->setText(has ? QStringLiteral("%1/%2").arg(m_index + 1).arg(rows.size()) : QString());
    m_value->setValue(row.current);
    m_change->setText(formatSignedAmount(row.change));
    m_change->setStyleSheet(QStringLiteral("color: %1;").arg(changeColour(row.change, c).name()));
    m_badge->setText(formatPercentBadge(row.changePercent));
    // The badge goes by the percentage and the label before it by the amount, each through
    // changeColour().
    m_badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 6px; "
                                          "padding: 2px 0;")
                               .arg(changeColour(row.changePercent, c).name()));
    m_changeBar->setChange(row.changePercent);
    m_low->setText(core::formatAmountValue(row.low));
    m_volume->setText(compact(double(row.volume)));
    m_high->setText(core::formatAmountValue(row.high));
    // Comes from the feed's breadth and not from the index row, so it is the same on each card and
    // is shown without a row too.
    m_exchVolume->setText(compact(double(m_home.feed().breadth().exchVolume)));
}

void HomeIndexCard::syncChart() {
    const auto& rows = m_home.feed().indexRows();
    const double changePercent =
        m_index >= 0 && m_index < rows.size() ? rows.at(m_index).changePercent : 0.0;
    // The controller hands out one set of bars, and it goes to the card on the slider's page.
    const bool shown = m_index == m_home.sliderPage();
    // Mode 0 is the line chart; the other modes draw candles.
    const bool candles = m_home.chartMode() != 0;
    // A card off the slider's page that already stands empty in the mode has nothing to redraw.
    if (!shown && m_chart->barCount() == 0 && m_chart->showsCandles() == candles)
        return;
    // Off the slider's page an empty list is passed. This clears a card that has just been left,
    // and moves an empty one to the form of the new mode, so it already has the right form when
    // the slider reaches it.
    m_chart->setBars(shown ? m_home.chartBars() : QList<research::CandleChartEntity>{}, candles,
                     changePercent > 0);
}

// Drawn anew for each choice, as the symbol page's strip is: a pill only shows its choice.
void HomeIndexCard::syncChartButtons() {
    if (m_strip) {
        // deleteLater() waits for the event loop, and until then the old strip would show beside
        // the new one.
        m_strip->hide();
        m_strip->deleteLater(); // the tapped pill may still be in its click
    }
    // A tap only tells the controller; the card shows the new choice when this function and
    // syncChart() run again. The strip belongs to the card's holder, so its callbacks do not
    // outlive the card they capture.
    m_strip = new kit::ChartRangeStrip(
        HomePageController::chartLabels(), m_home.chartMode(),
        [this](int i) { m_home.selectHomeChartMode(i); },
        [this] { return m_home.selectedIndexCode(); }, QStringLiteral("KSE100"),
        // The controller opens "/TradingView" for the index it shows, the strip's argument.
        [this](const QString&, const QString&) { m_home.openIndexChart(); }, m_chartStrip);
    const QList<QAbstractButton*> pills = m_strip->pills();
    // Pill i takes label i; value() gives an empty text if there are more pills than labels.
    for (int i = 0; i < pills.size(); ++i)
        pills.at(i)->setAccessibleName(QStringLiteral("Chart ") +
                                       HomePageController::chartLabels().value(i));
    m_strip->fullscreenButton()->setAccessibleName(QStringLiteral("Full screen chart"));
    // The parent alone gives the strip no place. Adding it to the holder's layout does, and also
    // shows it when the holder is already visible.
    m_chartStrip->layout()->addWidget(m_strip);
}

// The bar and the chart are classes of this source file, so callers elsewhere reach their state
// through these accessors.
double HomeIndexCard::changeBarFill() const {
    return m_changeBar->fill();
}

// Zero for a card off the slider's page once syncChart() has run.
int HomeIndexCard::chartBarCount() const {
    return m_chart->barCount();
}

bool HomeIndexCard::chartShowsCandles() const {
    return m_chart->showsCandles();
}

// The chart stack keeps ownership. The pointer is valid in line mode too, where the candle chart
// is hidden and holds the rows it was last given.
kit::CandleChartControl* HomeIndexCard::candleChart() const {
    return m_chart->candles();
}

} // namespace app::page_set::ui
