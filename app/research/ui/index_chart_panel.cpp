#include "app/research/ui/index_chart_panel.h"
#include "app/ui_kit/ui/common/window_scale.h"

#include "app/core/format/number_format.h"
#include "app/market/ui/index_statistics_strip.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "engine/api/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::research::ui {

namespace cm = ui_kit::chart_math;

namespace {

const QStringList& statLabels() {
    static const QStringList labels{QStringLiteral("HIGH"), QStringLiteral("LOW"),
                                    QStringLiteral("EXCHANGE VOL"), QStringLiteral("TOTAL VOL")};
    return labels;
}

QColor gainColour(const QWidget* w) {
    return ui_kit::ui::ThemeColors::of(w).rising();
}

QColor lossColour(const QWidget* w) {
    return ui_kit::ui::ThemeColors::of(w).falling();
}

QColor signColour(const QWidget* w, double change) {
    if (change > 0)
        return gainColour(w);
    if (change < 0)
        return lossColour(w);
    return ui_kit::ui::ThemeColors::of(w).muted;
}

QString colourStyle(const QColor& c, int weight) {
    return QStringLiteral("color: %1; font-weight: %2;").arg(c.name()).arg(weight);
}

} // namespace

QString indexChangeText(double change, double percent) {
    const QString sign = change >= 0 ? QStringLiteral("+") : QString();
    return sign + QString::number(change, 'f', 2) + QStringLiteral(" (") + sign +
           QString::number(percent, 'f', 2) + QStringLiteral("%)");
}

QString compactVolumeText(double value) {
    // The same short form as the window's index strip.
    return market::compactVolumeText(value);
}

IndexChartPanel::IndexChartPanel(IndexChartState& chart, market::MarketFeedState& market,
                                 engine::Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_chart(&chart)
    , m_market(&market)
    , m_clock(clock) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(10);

    // The strip: picker, value and change, day statistics.
    auto* strip = new QHBoxLayout;
    strip->setSpacing(0);
    m_selector = new IndexSelectorButton(IndexSelectorButton::Style::panel, this);
    m_selector->setObjectName(QStringLiteral("indexSelector"));
    m_menu = new QMenu(m_selector);
    m_menu->setMinimumWidth(440);
    m_menu->setMaximumHeight(720);
    m_selector->setIndexMenu(m_menu);
    strip->addWidget(m_selector);
    strip->addSpacing(18);
    m_quote = new QWidget(this);
    auto* quote = new QHBoxLayout(m_quote);
    quote->setContentsMargins(0, 0, 26, 0);
    quote->setSpacing(0);
    m_value = new QLabel(m_quote);
    quote->addWidget(m_value);
    m_arrow = new QLabel(m_quote);
    m_arrow->setObjectName(QStringLiteral("indexTrendArrow"));
    // Its gaps go with it when a very narrow panel leaves it out.
    m_arrow->setContentsMargins(20, 0, 8, 0);
    quote->addWidget(m_arrow);
    m_change = new QLabel(m_quote);
    quote->addWidget(m_change);
    strip->addWidget(m_quote);
    for (const QString& label : statLabels()) {
        // One widget per cell, so that a cell the panel has no room for is left out whole.
        auto* box = new QWidget(this);
        auto* cell = new QVBoxLayout(box);
        cell->setContentsMargins(0, 0, 44, 0);
        cell->setSpacing(2);
        auto* name = new QLabel(label, box);
        auto* value = new QLabel(box);
        cell->addWidget(name);
        cell->addWidget(value);
        strip->addWidget(box);
        m_statCells << box;
        m_statNames << name;
        m_statValues << value;
    }
    strip->addStretch(1);
    column->addLayout(strip);

    // The toolbar: chart type buttons, a divider, the interval chips in a list that scrolls
    // sideways when the panel is too narrow to show them all.
    auto* toolbar = new QFrame(this);
    toolbar->setObjectName(QStringLiteral("indexChartToolbar"));
    toolbar->setFrameShape(QFrame::StyledPanel);
    toolbar->setMaximumHeight(90);
    auto* tools = new QHBoxLayout(toolbar);
    const QStringList types{QStringLiteral("Candles"), QStringLiteral("Line")};
    for (int t = 0; t < types.size(); ++t) {
        auto* b = new QPushButton(types[t], toolbar);
        b->setAccessibleName(types[t]);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, t] { chooseType(t); });
        tools->addWidget(b);
        m_typeButtons << b;
    }
    m_dividerGap = new QWidget(toolbar);
    auto* gap = new QHBoxLayout(m_dividerGap);
    gap->setContentsMargins(32, 0, 32, 0);
    auto* divider = new QFrame(m_dividerGap);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(40);
    gap->addWidget(divider);
    tools->addWidget(m_dividerGap);
    m_chipList = new QScrollArea(toolbar);
    m_chipList->setObjectName(QStringLiteral("intervalChipList"));
    m_chipList->setAccessibleName(QStringLiteral("Intervals"));
    m_chipList->setFrameShape(QFrame::NoFrame);
    m_chipList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipList->setWidgetResizable(true);
    // It gives way before the type buttons do: what it cannot show, it scrolls to.
    m_chipList->setMinimumWidth(24);
    m_chipList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The toolbar's own surface shows through the list.
    m_chipList->setAutoFillBackground(false);
    m_chipList->viewport()->setAutoFillBackground(false);
    auto* chipsBox = new QWidget(m_chipList);
    auto* chips = new QHBoxLayout(chipsBox);
    chips->setContentsMargins(0, 0, 0, 0);
    const QStringList& intervals = chartIntervalLabels();
    for (int i = 0; i < intervals.size(); ++i) {
        auto* chip = new QPushButton(intervals[i], chipsBox);
        chip->setAccessibleName(intervals[i]);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, i] { chooseInterval(i); });
        chips->addWidget(chip);
        m_chips << chip;
    }
    chips->addStretch(1);
    m_chipList->setWidget(chipsBox);
    chipsBox->setAutoFillBackground(false); // the list would paint it otherwise
    // Dragged with the mouse or a finger, as well as with the wheel and the trackpad.
    QScroller::grabGesture(m_chipList->viewport(), QScroller::LeftMouseButtonGesture);
    tools->addWidget(m_chipList, 1);
    column->addWidget(toolbar);

    m_area = new ZoomableChartArea(this);
    // The chart's own long-press crosshair gives way to the trackball that follows the pointer.
    m_area->setForwardPresses(false);
    // A short tile keeps its header and tools whole and gives the chart what is left.
    m_area->setMinimumHeight(48);
    column->addWidget(m_area, 1);

    connect(&chart, &IndexChartState::barsChanged, this, [this] {
        rebuildStrip();
        rebuildChart();
    });
    connect(&market, &market::MarketFeedState::indexRowsChanged, this, [this] {
        rebuildStrip();
        // The trend colour follows the selected row's change; the bars are converted again only
        // when they change (barsChanged), not on every tick of every index.
        if (applyChartKind())
            showBars();
    });
    rebuildStrip();
    rebuildToolbar();
    rebuildChart();
}

void IndexChartPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fitHeader();
}

void IndexChartPanel::fitHeader() {
    // Nothing is ever cut: the interval chips scroll inside their list, the divider's gaps
    // narrow when even one chip would find no room, the change shortens and the statistics
    // that find no room are left out whole, from the last.
    const QMargins outer = layout()->contentsMargins();
    const int room = width() - outer.left() - outer.right();
    int types = 0;
    for (QPushButton* b : std::as_const(m_typeButtons))
        types += b->sizeHint().width() + 6;
    const int oneChip = m_chips.isEmpty() ? 0 : m_chips.first()->sizeHint().width();
    const int wideGap = 32;
    const bool roomForGap = types + 2 * wideGap + oneChip + 40 <= room;
    m_dividerGap->layout()->setContentsMargins(roomForGap ? wideGap : 8, 0,
                                               roomForGap ? wideGap : 8, 0);
    app::ui_kit::ui::applyWindowScale(m_dividerGap);
    // The list is exactly as tall as its chips, which already follow the window.
    app::ui_kit::ui::keepWindowPixels(m_chipList);
    m_chipList->setFixedHeight(m_chipList->widget()->sizeHint().height());

    const int picker = m_selector->sizeHint().width() + 18;
    const QFontMetrics changeFont = m_change->fontMetrics();
    const int value = m_value->sizeHint().width();
    int quoteBase = value + m_arrow->sizeHint().width();
    QString change = m_changeWhole;
    if (picker + quoteBase + changeFont.horizontalAdvance(change) > room)
        change = m_changeShort;
    if (picker + quoteBase + changeFont.horizontalAdvance(change) > room)
        change.clear();
    if (m_change->text() != change)
        m_change->setText(change);
    m_change->setVisible(!change.isEmpty());
    const bool arrow = picker + quoteBase <= room;
    m_arrow->setVisible(arrow);
    if (!arrow)
        quoteBase = value;
    int usedStrip = picker + quoteBase + changeFont.horizontalAdvance(change) + 26;
    // Each cell keeps 44 free to its right, but the last one shown needs none: the layout would
    // otherwise squeeze every cell to make room for that margin.
    constexpr int kCellGap = 44;
    bool fits = true;
    QWidget* last = nullptr;
    for (QWidget* cell : std::as_const(m_statCells)) {
        const int content = cell->sizeHint().width() - cell->layout()->contentsMargins().right();
        fits = fits && usedStrip + content <= room;
        cell->setVisible(fits);
        if (fits) {
            usedStrip += content + kCellGap;
            last = cell;
        }
    }
    for (QWidget* cell : std::as_const(m_statCells))
        cell->layout()->setContentsMargins(0, 0, cell == last ? 0 : kCellGap, 0);
    m_quote->layout()->setContentsMargins(0, 0, last ? 26 : 0, 0);
}

QLabel* IndexChartPanel::statValue(const QString& label) const {
    const int i = statLabels().indexOf(label);
    return i < 0 ? nullptr : m_statValues.value(i);
}

void IndexChartPanel::applyThemeStyles(const ui_kit::ui::ThemeColors& theme) {
    // Set outright, and again only when the theme changes: the strip is rebuilt on every tick.
    const QString key = theme.text.name() + theme.muted.name() + theme.accent.name();
    if (key == m_styledFor)
        return;
    m_styledFor = key;
    m_value->setStyleSheet(colourStyle(theme.text, 700));
    for (QLabel* name : std::as_const(m_statNames))
        name->setStyleSheet(colourStyle(theme.muted, 400));
    for (QLabel* value : std::as_const(m_statValues))
        value->setStyleSheet(colourStyle(theme.text, 600));
    const QString chipStyle =
        QStringLiteral("QPushButton { color: %1; padding: 4px 14px; background: transparent;"
                       " border: 1px solid %6; }"
                       "QPushButton:checked { color: %2; border: 1px solid %2;"
                       " background: rgba(%3, %4, %5, 38); }")
            .arg(theme.text.name(), theme.accent.name())
            .arg(theme.accent.red())
            .arg(theme.accent.green())
            .arg(theme.accent.blue())
            .arg(theme.border.name());
    for (QPushButton* b : std::as_const(m_typeButtons))
        b->setStyleSheet(chipStyle);
    for (QPushButton* b : std::as_const(m_chips))
        b->setStyleSheet(chipStyle);
}

void IndexChartPanel::rebuildStrip() {
    if (!m_chart || !m_market)
        return;
    const QString code = m_chart->selectedChartIndex();
    m_selector->setText(code.isEmpty() ? QStringLiteral("Select Index") : code);
    m_selector->updateGeometry();
    const market::IndexSliderRow row = m_market->indexStore().rowOf(code);
    const ui_kit::ui::ThemeColors theme = ui_kit::ui::ThemeColors::of(this);
    applyThemeStyles(theme);
    m_value->setText(core::formatAmountValue(row.current));
    m_changeWhole = indexChangeText(row.change, row.changePercent);
    m_changeShort = indexChangeText(row.change, row.changePercent).section(QLatin1Char(' '), 1);
    m_change->setText(m_changeWhole);
    const QColor sign = signColour(this, row.change);
    const QString changeStyle = colourStyle(sign, 600);
    m_arrowUp = row.change >= 0;
    m_arrow->setPixmap(trendArrowPixmap(m_arrowUp, sign));
    if (m_change->styleSheet() != changeStyle)
        m_change->setStyleSheet(changeStyle);
    m_statValues[0]->setText(core::formatAmountValue(row.high));
    m_statValues[1]->setText(core::formatAmountValue(row.low));
    m_statValues[2]->setText(row.code.isEmpty() ? QString() : compactVolumeText(row.volume));
    m_statValues[3]->setText(row.code.isEmpty() ? QString() : compactVolumeText(row.value));
    rebuildMenu();
    fitHeader();
}

void IndexChartPanel::rebuildMenu() {
    // Choosing the index already shown asks for its bars again too.
    fillIndexMenu(m_menu, this, m_market->indexRows(), m_chart->selectedChartIndex(), 76,
                  [this](const QString& code) {
                      if (m_chart && m_market)
                          m_chart->selectChartIndex(code, m_market->indexStore());
                      rebuildStrip();
                  });
}

void IndexChartPanel::rebuildToolbar() {
    const int type = m_chart ? m_chart->chartType() : 0;
    const int interval = m_chart ? m_chart->chartIntervalIndex() : 0;
    for (int t = 0; t < m_typeButtons.size(); ++t)
        m_typeButtons[t]->setChecked(t == type);
    // In line mode no chip is the current one.
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setChecked(type == 0 && i == interval);
}

void IndexChartPanel::chooseType(int type) {
    if (m_chart && m_chart->chartType() != type)
        m_chart->setChartType(type);
    rebuildToolbar();
}

void IndexChartPanel::chooseInterval(int index) {
    if (m_chart && !(m_chart->chartType() == 0 && m_chart->chartIntervalIndex() == index)) {
        // Choosing an interval in line mode goes back to candles.
        if (m_chart->chartType() != 0)
            m_chart->setChartTypeAndInterval(0, index);
        else
            m_chart->setChartIntervalIndex(index);
    }
    rebuildToolbar();
}

void IndexChartPanel::rebuildChart() {
    if (!m_chart)
        return;
    applyChartKind();
    showBars();
}

bool IndexChartPanel::applyChartKind() {
    if (!m_chart)
        return false;
    bool made = false;
    const int type = m_chart->chartType();
    const bool trend = m_chart->indexChangeNonNegative();
    if (type != m_shownType || !m_area->chart()) {
        // A new chart comes with new axes: the zoom starts over.
        ui_kit::ui::PriceChart* chart = nullptr;
        const QColor c = trend ? gainColour(this) : lossColour(this);
        if (type == 1)
            chart = new ui_kit::ui::LineAreaPriceChart(m_clock, c, c);
        else
            chart = new ui_kit::ui::CandlePriceChart(m_clock);
        chart->setLineColours(c, c);
        // Flat: solid price lines in candle mode only, a faint line of the closes under the
        // candles, a plain fading area, and a larger spinner while the bars are on their way.
        ui_kit::ui::PriceChart::Look look;
        look.timeGrid = false;
        look.dashedPriceGrid = false;
        look.closeUnderlay = 0.10;
        look.glowLine = false;
        // 10 left of the plot; on the right the price axis keeps the edge, where the last price
        // tag covers its label.
        look.leftMargin = 10;
        look.spinnerDiameter = 44;
        look.spinnerStroke = 2;
        chart->setLook(look);
        chart->setObjectName(QStringLiteral("indexChart"));
        m_area->setChart(chart);
        m_overlay =
            new IndexChartOverlay(chart, type == 1, trend ? gainColour(this) : lossColour(this));
        m_shownType = type;
        m_shownTrend = trend;
        made = true;
    } else if (trend != m_shownTrend) {
        const QColor c = trend ? gainColour(this) : lossColour(this);
        // The line of the closes takes the trend in both modes.
        m_area->chart()->setLineColours(c, c);
        m_area->chart()->invalidateSeries();
        if (m_overlay)
            m_overlay->setTrend(c);
        m_shownTrend = trend;
    }
    rebuildToolbar();
    return made;
}

void IndexChartPanel::showBars() {
    std::vector<cm::Candle> rows;
    const ChartBarList& bars = m_chart->indexBars();
    rows.reserve(size_t(bars.bars.size()));
    for (const CandleChartEntity& b : bars.bars)
        rows.push_back(cm::candleFromTexts(b.dateTime, b.open, b.close, b.high, b.low));
    m_area->setRows(std::move(rows));
    if (m_overlay)
        m_overlay->update();
}

} // namespace app::research::ui
