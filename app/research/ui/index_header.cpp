/*
 * Builds the strip that shows one index: a selector with its menu, the current value and change,
 * the high and low with their distances, and two volumes. Signals from the chart state and the
 * market feed lead into one refresh, which looks up the row of the selected index and pushes its
 * figures into the cells. The cells offer a whole and a compact width, and the header's resize
 * step picks one for all four, so the width sums must match the spacings laid out in the
 * constructors.
 */
#include "app/research/ui/index_header.h"

#include "app/core/format/number_format.h"
#include "app/market/market_feed_state.h"
#include "app/research/index_chart_state.h"
#include "app/research/ui/index_chart_panel.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>

namespace app::research::ui {

using ui_kit::ui::ThemeColors;

namespace {

void styleLabel(QLabel* label, const QColor& c, int weight) {
    QPalette p = label->palette();
    // Both roles: over a Base-coloured bar a label draws in Text rather than WindowText.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    label->setPalette(p);
    QFont f = label->font();
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
}

QColor signColour(const QWidget* w, double change) {
    const ThemeColors t = ThemeColors::of(w);
    if (change > 0)
        return t.rising();
    if (change < 0)
        return t.falling();
    return t.muted;
}

// The free room after a cell: the design's 36, down to 12 when the header is short of room.
constexpr int kCellGap = 36;
constexpr int kTightGap = 12;
constexpr int kChangeGap = 8;

// Two decimals without a negative zero: -0.004 prints as "-0.00" and is turned into "0.00", while
// -0.006 gives "-0.01".
QString fixed2(double v) {
    const QString t = QString::number(v, 'f', 2);
    return t == QLatin1String("-0.00") ? QStringLiteral("0.00") : t;
}

} // namespace

QString indexRangeChangeText(double change, double percent) {
    const QString sign = change > 0 ? QStringLiteral("+") : QString();
    return sign + fixed2(change) + QStringLiteral(" (") + sign + fixed2(percent) +
           QStringLiteral("%)");
}

IndexHeaderRangeCell::IndexHeaderRangeCell(const QString& label, QWidget* parent)
    : QWidget(parent) {
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_label = new QLabel(label + QLatin1Char(' '), this);
    m_value = new QLabel(this);
    m_change = new QLabel(this);
    box->addWidget(m_label);
    box->addWidget(m_value);
    box->addSpacing(kChangeGap);
    box->addWidget(m_change);
    box->addStretch(1);
    setFigures(0, 0, 0);
}

// Asks for the explicit hide flag rather than visibility on screen, so the answer does not depend
// on the window being shown.
bool IndexHeaderRangeCell::showsChange() const {
    return !m_change->isHidden();
}

int IndexHeaderRangeCell::figuresWidth() const {
    return m_label->sizeHint().width() + m_value->sizeHint().width();
}

// For a label of 40, a value of 60 and a change of 90 this is 100 + 8 + 90 + 36 = 234. The
// change's size hint counts even while that label is hidden, so the sum is the same in either
// mode.
int IndexHeaderRangeCell::wholeWidth() const {
    return figuresWidth() + kChangeGap + m_change->sizeHint().width() + kCellGap;
}

// The header calls this on each resize, so only a real switch goes on to ask the layout to measure
// again. In compact mode the 8 spacer stays in the row, within the 12 that the size hint allows
// after the value.
void IndexHeaderRangeCell::setCompact(bool compact) {
    if (compact == m_compact)
        return;
    m_compact = compact;
    m_change->setVisible(!compact);
    updateGeometry();
}

QSize IndexHeaderRangeCell::sizeHint() const {
    return QSize(m_compact ? figuresWidth() + kTightGap : wholeWidth(),
                 m_value->sizeHint().height());
}

// Equal to the compact hint in both modes, so a layout can narrow a cell that still shows its
// change; the header then switches it in its resize step.
QSize IndexHeaderRangeCell::minimumSizeHint() const {
    return QSize(figuresWidth() + kTightGap, m_value->sizeHint().height());
}

void IndexHeaderRangeCell::setFigures(double value, double change, double percent) {
    m_value->setText(core::formatAmountValue(value));
    m_change->setText(indexRangeChangeText(change, percent));
    updateGeometry();
    // restyle reads this number, so it is stored first; keeping it raw lets a later palette change
    // pick the colour again without parsing the text.
    m_changeValue = change;
    restyle();
}

void IndexHeaderRangeCell::restyle() {
    const ThemeColors theme = ThemeColors::of(this);
    styleLabel(m_label, theme.muted, QFont::Normal);
    styleLabel(m_value, theme.text, QFont::DemiBold);
    m_changeColour = signColour(this, m_changeValue);
    styleLabel(m_change, m_changeColour, QFont::Normal);
}

// Restyling sets palettes on the child labels, not on this widget, so it does not bring the same
// event back here.
void IndexHeaderRangeCell::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        restyle(); // the theme's shades
}

QString IndexHeaderRangeCell::labelText() const {
    return m_label->text();
}
QString IndexHeaderRangeCell::valueText() const {
    return m_value->text();
}
QString IndexHeaderRangeCell::changeText() const {
    return m_change->text();
}

IndexHeaderVolumeCell::IndexHeaderVolumeCell(const QString& label, QWidget* parent)
    : QWidget(parent) {
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_label = new QLabel(label + QLatin1Char(' '), this);
    m_value = new QLabel(this);
    box->addWidget(m_label);
    box->addWidget(m_value);
    box->addStretch(1);
    restyle();
}

int IndexHeaderVolumeCell::wholeWidth() const {
    return m_label->sizeHint().width() + m_value->sizeHint().width() + kCellGap;
}

void IndexHeaderVolumeCell::setCompact(bool compact) {
    if (compact == m_compact)
        return;
    m_compact = compact;
    updateGeometry();
}

// Compact only trims the free gap from 36 to 12, giving back 24 per cell; both texts stay.
QSize IndexHeaderVolumeCell::sizeHint() const {
    return QSize(m_compact ? minimumSizeHint().width() : wholeWidth(),
                 m_value->sizeHint().height());
}

QSize IndexHeaderVolumeCell::minimumSizeHint() const {
    return QSize(m_label->sizeHint().width() + m_value->sizeHint().width() + kTightGap,
                 m_value->sizeHint().height());
}

void IndexHeaderVolumeCell::restyle() {
    styleLabel(m_label, ThemeColors::of(this).muted, QFont::Normal);
    styleLabel(m_value, ThemeColors::of(this).text, QFont::DemiBold);
}

void IndexHeaderVolumeCell::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        restyle();
}

void IndexHeaderVolumeCell::setValueText(const QString& text) {
    m_value->setText(text);
    updateGeometry();
}
QString IndexHeaderVolumeCell::labelText() const {
    return m_label->text();
}
QString IndexHeaderVolumeCell::valueText() const {
    return m_value->text();
}

IndexHeader::IndexHeader(IndexChartState& chart, market::MarketFeedState& market, QWidget* parent)
    : QWidget(parent)
    , m_chart(&chart)
    , m_market(&market) {
    setObjectName(QStringLiteral("indexHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_selector = new IndexSelectorButton(IndexSelectorButton::Style::header, this);
    m_menu = new QMenu(m_selector);
    m_menu->setMinimumWidth(440);
    m_menu->setMaximumHeight(720);
    m_selector->setIndexMenu(m_menu);
    row->addWidget(m_selector);
    row->addSpacing(14);
    m_value = new QLabel(this);
    styleLabel(m_value, ThemeColors::of(this).text, QFont::Bold);
    row->addWidget(m_value);
    row->addSpacing(6);
    m_change = new QLabel(this);
    row->addWidget(m_change);
    row->addSpacing(18);
    m_high = new IndexHeaderRangeCell(QStringLiteral("HIGH"), this);
    m_low = new IndexHeaderRangeCell(QStringLiteral("LOW"), this);
    m_exchange = new IndexHeaderVolumeCell(QStringLiteral("EXCHANGE VOL"), this);
    m_total = new IndexHeaderVolumeCell(QStringLiteral("TOTAL VOL"), this);
    row->addWidget(m_high);
    row->addWidget(m_low);
    row->addWidget(m_exchange);
    row->addWidget(m_total);
    row->addStretch(1);
    connect(&chart, &IndexChartState::headerIndexChanged, this, &IndexHeader::refresh);
    connect(&market, &market::MarketFeedState::indexRowsChanged, this, &IndexHeader::refresh);
    refresh();
}

// The 14, 6 and 18 repeat the spacings of the constructor; change them together or the compact
// threshold is off.
int IndexHeader::quoteWidth() const {
    return m_selector->sizeHint().width() + 14 + m_value->sizeHint().width() + 6 +
           m_change->sizeHint().width() + 18;
}

// Uses wholeWidth rather than the cells' own hints, which shrink in compact mode: the resize step
// compares against this sum, and a shrinking sum would flip the cells back and forth.
QSize IndexHeader::sizeHint() const {
    const int cells = m_high->wholeWidth() + m_low->wholeWidth() + m_exchange->wholeWidth() +
                      m_total->wholeWidth();
    return QSize(quoteWidth() + cells, QWidget::sizeHint().height());
}

QSize IndexHeader::minimumSizeHint() const {
    const int cells = m_high->minimumSizeHint().width() + m_low->minimumSizeHint().width() +
                      m_exchange->minimumSizeHint().width() + m_total->minimumSizeHint().width();
    return QSize(quoteWidth() + cells, QWidget::minimumSizeHint().height());
}

// With a whole width of 1000, a header 999 wide turns the cells compact and one of 1000 shows them
// whole.
void IndexHeader::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Short of room every cell goes compact together, and the free room goes after the cells.
    const bool compact = width() < sizeHint().width();
    m_high->setCompact(compact);
    m_low->setCompact(compact);
    m_exchange->setCompact(compact);
    m_total->setCompact(compact);
}

void IndexHeader::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        refresh();
}

QString IndexHeader::valueText() const {
    return m_value->text();
}
QString IndexHeader::changeText() const {
    return m_change->text();
}

// Sets every figure from the current state, so it serves either signal, a palette change and the
// constructor alike. The guarded pointers turn null when their object is destroyed, and then the
// last figures stay.
void IndexHeader::refresh() {
    if (!m_chart || !m_market)
        return;
    const QString code = m_chart->selectedHeaderIndex();
    m_selector->setText(code.isEmpty() ? QStringLiteral("Index") : code);
    m_selector->updateGeometry();
    const market::IndexSliderRow row = m_market->indexStore().rowOf(code);
    styleLabel(m_value, ThemeColors::of(this).text, QFont::Bold);
    m_value->setText(core::formatAmountValue(row.current));
    m_change->setText(indexRangeChangeText(row.change, row.changePercent));
    styleLabel(m_change, signColour(this, row.change), QFont::DemiBold);
    m_high->setFigures(row.high, row.highDistance, row.highDistancePercent);
    m_low->setFigures(row.low, row.lowDistance, row.lowDistancePercent);
    // Without a row code both volumes are left blank, while the price figures are still formatted
    // from whatever the row holds.
    m_exchange->setValueText(row.code.isEmpty() ? QString() : compactVolumeText(row.volume));
    m_total->setValueText(row.code.isEmpty() ? QString() : compactVolumeText(row.value));
    // The header's choice is its own: no bars are asked for.
    fillIndexMenu(m_menu, this, m_market->indexRows(), code, 72, [this](const QString& chosen) {
        // The choice comes later than this call, so the chart is checked again at that moment.
        if (m_chart)
            m_chart->setSelectedHeaderIndex(chosen);
    });
}

} // namespace app::research::ui
