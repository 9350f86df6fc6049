/*
 * Shows one index and the market breadth in a single row, fed by two separate signals of the feed
 * state. Index changes go through refreshIndex(), which also keeps the selector menu up to date;
 * breadth changes go through refreshBreadth(). A choice in the menu is held in this widget and
 * takes the place of the feed's default index. The breadth colours are set apart from the counts,
 * on palette changes. The two text functions at the top have no state, and other windows can use
 * them too.
 */
#include "app/market/ui/index_statistics_strip.h"

#include "app/core/format/number_format.h"
#include "app/market/market_feed_state.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <cmath>

namespace app::market {

namespace {

QString amountText(double v) {
    return core::formatAmountValue(v);
}

QLabel* label(QWidget* parent, const QString& name, int weight = QFont::Normal) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    return l;
}

// The row has no spacing, so the trailing space is the gap between the caption and its value. The
// colour is a palette role and not a fixed colour, so it follows the theme by itself.
QLabel* caption(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text + QLatin1Char(' '), parent);
    l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

void paint(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

QWidget* dot(QWidget* parent, const QString& name) {
    auto* d = new QLabel(parent);
    d->setObjectName(QStringLiteral("dot_") + name);
    d->setAccessibleName(name);
    // The size belongs with the radius in shade(): 7 is half of 14, which makes the square a disc.
    d->setFixedSize(14, 14);
    return d;
}

void shade(QWidget* dot, const QColor& c) {
    const QString sheet = QStringLiteral("background: %1; border-radius: 7px;").arg(c.name());
    // Setting a style sheet restyles the label, so an unchanged one is not set again.
    if (dot->styleSheet() != sheet)
        dot->setStyleSheet(sheet);
}

} // namespace

// The plus sign is decided by the change and put before both numbers; a minus comes from each
// number itself. A change of -0.004 with -0.001 percent rounds to "-0.00" twice and is shown as
// "0.00 (0.00%)".
QString signedChangeText(double change, double percent) {
    const QString sign = change > 0 ? QStringLiteral("+") : QString();
    // A rounded -0.00 is shown without its sign.
    const auto fixed = [](double v) {
        QString t = QString::number(v, 'f', 2);
        return t == QLatin1String("-0.00") ? QStringLiteral("0.00") : t;
    };
    return sign + fixed(change) + QStringLiteral(" (") + sign + fixed(percent) +
           QStringLiteral("%)");
}

// Works on the magnitude and puts the minus back at the end, so -1500 gives "-1.5K". 1,234,567 is
// divided twice to 1.234567 and becomes "1.2M".
QString compactVolumeText(double value) {
    static const char* units[] = {"", "K", "M", "B", "T"};
    double v = std::abs(value);
    int unit = 0;
    // The limit of four keeps the unit inside the table; beyond it the number grows instead, so
    // 5e15 gives "5000T".
    while (v >= 1000 && unit < 4) {
        v /= 1000;
        ++unit;
    }
    // Two significant digits below ten units, whole units above (the locale's short style).
    QString digits;
    if (unit == 0)
        digits = QString::number(std::round(v), 'f', 0);
    else if (v < 10) {
        // 9,960 is 9.96 thousand, printed as "10.0" and cut to "10K".
        digits = QString::number(v, 'f', 1);
        if (digits.endsWith(QLatin1String(".0")))
            digits.chop(2);
    } else {
        digits = QString::number(std::round(v), 'f', 0);
        // Rounding can reach the next unit: 999,600 is 999.6 thousand, which rounds to 1000 and is
        // shown as "1M" and not "1000K".
        if (digits == QLatin1String("1000") && unit < 4) {
            digits = QStringLiteral("1");
            ++unit;
        }
    }
    return (value < 0 ? QStringLiteral("-") : QString()) + digits + QLatin1String(units[unit]);
}

IndexStatisticsStrip::IndexStatisticsStrip(MarketFeedState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state) {
    setObjectName(QStringLiteral("indexStatisticsStrip"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(0);

    // The index part (selector, value, change, cells) sits in a box of its own, so a richer
    // index header can take its place while the breadth part stays.
    auto* part = new QWidget(this);
    part->setObjectName(QStringLiteral("stripIndexPart"));
    m_indexPart = part;
    auto* partRow = new QHBoxLayout(part);
    partRow->setContentsMargins(0, 0, 0, 0);
    partRow->setSpacing(0);
    row->addWidget(part);
    m_selector = new QToolButton(part);
    m_selector->setObjectName(QStringLiteral("indexSelector"));
    m_selector->setToolTip(QStringLiteral("Select index"));
    m_selector->setPopupMode(QToolButton::InstantPopup);
    m_selector->setAutoRaise(true);
    m_selector->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(m_selector);
    // A menu is a window, which does not take over its parent's palette and font unless this is
    // set.
    menu->setAttribute(Qt::WA_WindowPropagation);
    menu->setMinimumWidth(440);
    menu->setMaximumHeight(720);
    m_selector->setMenu(menu);
    // The palette is taken afresh at each opening, so a theme switched in the meantime shows in
    // the menu.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { menu->setPalette(palette()); });
    partRow->addWidget(m_selector);
    partRow->addSpacing(14);
    m_value = label(part, QStringLiteral("indexValue"), QFont::Bold);
    partRow->addWidget(m_value);
    partRow->addSpacing(6);
    m_change = label(part, QStringLiteral("indexChange"));
    partRow->addWidget(m_change);
    partRow->addSpacing(18);

    // Adds a caption and its value to the index part and returns the labels through the
    // references. The order of the calls is the order on screen. A null distance leaves out the
    // signed change, as for the two volumes.
    const auto cell = [&](const QString& name, QLabel*& value, QLabel** distance) {
        partRow->addWidget(caption(part, name));
        value = label(part, QStringLiteral("cell_") + name, QFont::DemiBold);
        partRow->addWidget(value);
        if (distance) {
            partRow->addSpacing(8);
            *distance = label(part, QStringLiteral("distance_") + name);
            partRow->addWidget(*distance);
        }
        partRow->addSpacing(36);
    };
    cell(QStringLiteral("HIGH"), m_high, &m_highDistance);
    cell(QStringLiteral("LOW"), m_low, &m_lowDistance);
    cell(QStringLiteral("EXCHANGE VOL"), m_exchangeVol, nullptr);
    cell(QStringLiteral("TOTAL VOL"), m_totalVol, nullptr);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedSize(1, 14);
    row->addWidget(divider);
    row->addSpacing(16);

    const auto breadthEntry = [&](const QString& name, QWidget*& dotOut, QLabel*& count) {
        dotOut = dot(this, name);
        row->addWidget(dotOut);
        row->addSpacing(12);
        row->addWidget(caption(this, name));
        count = label(this, QStringLiteral("breadth_") + name, QFont::Bold);
        row->addWidget(count);
        // 32 free after each entry, of which all but 12 give way in a narrow window.
        row->addSpacing(12);
        row->addSpacerItem(new QSpacerItem(20, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    };
    // The dot numbers must keep this order, since shadeBreadth() pairs them with its colours and
    // counts by position.
    breadthEntry(QStringLiteral("Advanced"), m_dots[0], m_advanced);
    breadthEntry(QStringLiteral("Declined"), m_dots[1], m_declined);
    breadthEntry(QStringLiteral("Unchanged"), m_dots[2], m_unchanged);
    row->addStretch(1);
    // The breadth shades are the theme's: a theme switch repaints them, as it does the index.
    app::ui_kit::ui::onPaletteChanges(this, [this](QWidget*) { shadeBreadth(); });

    connect(&state, &MarketFeedState::indexRowsChanged, this, [this] { refreshIndex(); });
    connect(&state, &MarketFeedState::breadthChanged, this, [this] { refreshBreadth(); });
    // Both parts are filled from what the feed already holds, before its next signal.
    refreshIndex();
    refreshBreadth();
}

// A choice still counts after the feed is gone. With neither, the code is empty and the selector
// reads "Index".
QString IndexStatisticsStrip::indexCode() const {
    if (!m_chosen.isEmpty())
        return m_chosen;
    return m_state ? m_state->stripIndexCode() : QString();
}

// An empty code drops the choice, and the strip follows the feed's default again.
void IndexStatisticsStrip::selectIndex(const QString& code) {
    m_chosen = code;
    refreshIndex();
}

// Zero takes the plain text colour, neither rising nor falling.
QColor IndexStatisticsStrip::toneOf(double v) const {
    const app::ui_kit::ui::ThemeColors colors = app::ui_kit::ui::ThemeColors::of(this);
    if (v > 0)
        return colors.rising();
    if (v < 0)
        return colors.falling();
    return colors.text;
}

// The menu is built anew when the number of rows changes, so price updates that keep the number
// leave it alone. m_menuRows starts at -1, which no row count equals, so the first run with a feed
// builds it.
void IndexStatisticsStrip::rebuildSelectorMenu() {
    if (!m_state || m_state->indexRows().size() == m_menuRows)
        return;
    QMenu* menu = m_selector->menu();
    menu->clear();
    for (const IndexSliderRow& r : m_state->indexRows()) {
        // Copied, because the action outlives the loop and its reference to the row.
        const QString code = r.code;
        menu->addAction(code, this, [this, code] { selectIndex(code); });
    }
    m_menuRows = int(m_state->indexRows().size());
}

void IndexStatisticsStrip::refreshIndex() {
    rebuildSelectorMenu();
    const QString code = indexCode();
    // Without a feed a default row is shown, so the labels are still written.
    const IndexSliderRow r = m_state ? m_state->indexStore().rowOf(code) : IndexSliderRow{};
    m_selector->setText((code.isEmpty() ? QStringLiteral("Index") : code) +
                        QStringLiteral(" \u25BE"));
    m_value->setText(amountText(r.current));
    m_change->setText(signedChangeText(r.change, r.changePercent));
    // Kept for changeColor(), which returns the ink without reading it back from the label.
    m_changeColor = toneOf(r.change);
    paint(m_change, m_changeColor);
    m_high->setText(amountText(r.high));
    m_highDistance->setText(signedChangeText(r.highDistance, r.highDistancePercent));
    paint(m_highDistance, toneOf(r.highDistance));
    m_low->setText(amountText(r.low));
    m_lowDistance->setText(signedChangeText(r.lowDistance, r.lowDistancePercent));
    paint(m_lowDistance, toneOf(r.lowDistance));
    m_exchangeVol->setText(compactVolumeText(double(r.volume)));
    m_totalVol->setText(compactVolumeText(r.value));
}

void IndexStatisticsStrip::shadeBreadth() {
    const app::ui_kit::ui::ThemeColors colors = app::ui_kit::ui::ThemeColors::of(this);
    // The three arrays run in the same order: advanced, declined, unchanged.
    const QColor shades[] = {colors.rising(), colors.falling(), colors.neutral()};
    QLabel* counts[] = {m_advanced, m_declined, m_unchanged};
    for (int i = 0; i < 3; ++i) {
        shade(m_dots[i], shades[i]);
        if (counts[i]->palette().color(QPalette::WindowText) != shades[i])
            paint(counts[i], shades[i]);
    }
}

// Writes the numbers alone; the colours do not depend on them and are left to shadeBreadth().
void IndexStatisticsStrip::refreshBreadth() {
    const MarketBreadth b = m_state ? m_state->breadth() : MarketBreadth{};
    m_advanced->setText(QString::number(b.advanced));
    m_declined->setText(QString::number(b.declined));
    m_unchanged->setText(QString::number(b.unchanged));
}

// A null header or the one already in place changes nothing. A former header is deleted later,
// from the event loop, and m_header points to the new one at once.
void IndexStatisticsStrip::setIndexHeader(QWidget* header) {
    if (!header || header == m_header)
        return;
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (m_header)
        m_header->deleteLater();
    m_header = header;
    header->setParent(this);
    // The strip's own index part stays in the row, merely hidden, so its place can still be found
    // when a further header comes.
    row->insertWidget(row->indexOf(m_indexPart), header);
    m_indexPart->hide();
    // setParent() hides a widget, so the header has to be shown explicitly.
    header->show();
}

// This and the following methods read the labels back. The index labels go on following the feed
// even while another header hides them.
QString IndexStatisticsStrip::selectorText() const {
    return m_selector->text();
}
QString IndexStatisticsStrip::valueText() const {
    return m_value->text();
}
QString IndexStatisticsStrip::changeText() const {
    return m_change->text();
}
// Joins the level and its signed distance with a space, as they stand side by side in the strip.
QString IndexStatisticsStrip::highText() const {
    return m_high->text() + QLatin1Char(' ') + m_highDistance->text();
}
QString IndexStatisticsStrip::lowText() const {
    return m_low->text() + QLatin1Char(' ') + m_lowDistance->text();
}
QString IndexStatisticsStrip::exchangeVolumeText() const {
    return m_exchangeVol->text();
}
QString IndexStatisticsStrip::totalVolumeText() const {
    return m_totalVol->text();
}
QString IndexStatisticsStrip::advancedText() const {
    return m_advanced->text();
}
QString IndexStatisticsStrip::declinedText() const {
    return m_declined->text();
}
QString IndexStatisticsStrip::unchangedText() const {
    return m_unchanged->text();
}

} // namespace app::market
