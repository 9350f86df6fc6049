/*
 * Puts the live indices beside those of the previous session, below a breadth card and the totals
 * per market. The feed state supplies breadth and live index rows; the controller supplies the
 * previous rows, loaded on opening. refreshIndices() joins both sources into one list of codes and
 * fills both tables from it, so a signal from either source redraws the pair. Breadth has its own
 * path through refreshBreadth(), and a palette change runs both, because the inks are fixed when
 * written.
 */
#include "app/market/ui/indices_summary_window.h"

#include "app/market/market_feed_state.h"
#include "app/market/ui/index_statistics_strip.h"
#include "app/market/ui/market_window_parts.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app::market {

using ui_kit::ui::ThemeColors;

// The three-coloured breadth bar: advanced, unchanged and declined by their shares.
class BreadthBar : public SegmentBar {
public:
    // Three equal parts stand in the bar until the first breadth arrives.
    explicit BreadthBar(QWidget* parent)
        : SegmentBar(16, QStringLiteral("Market breadth bar"), parent) {
        setShares({1, 1, 1});
    }
    // The shares come as advanced, unchanged, declined, which is not the order of the counts below
    // the bar. The colours are passed as functions of the theme and not as fixed values.
    void setShares(std::array<int, 3> shares) {
        m_shares = shares;
        setSegments({{shares[0], [](const ThemeColors& t) { return t.rising(); }},
                     {shares[1], [](const ThemeColors& t) { return t.border; }},
                     {shares[2], [](const ThemeColors& t) { return t.falling(); }}});
    }
    std::array<int, 3> shares() const { return m_shares; }

private:
    // A copy of the last shares, from which barShares() reads back what was set.
    std::array<int, 3> m_shares{1, 1, 1};
};

namespace {

// These three lists run in parallel, one entry per column, so a new column needs an entry in each
// and a cell in both loops of refreshIndices().
const QStringList kIndexTitles{"INDEX", "CURRENT", "HIGH", "LOW", "VOLUME", "VALUE"};
const QList<int> kIndexWeights{3, 4, 4, 4, 3, 3};
const QList<bool> kIndexRight{false, false, false, false, true, true};

// The English locale fixes the separators whatever the system's language: 123456.789 becomes
// "123,456.79".
QString level(double v) {
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

QColor changeInk(double d, const ThemeColors& t) {
    // Zero is muted here, while the strip shows it in the plain text colour.
    return d == 0 ? t.muted : d > 0 ? t.rising() : t.falling();
}

// Two lines: the level, then the signed change and percentage.
void setChangeCell(QTableWidget* table, int row, int column, double level_, double d, double e,
                   const ThemeColors& t) {
    // The change alone decides the ink, which covers both lines. The line break needs the taller
    // rows and the word wrap set in the constructor.
    setMarketCell(table, row, column, level(level_) + u'\n' + signedChangeText(d, e),
                  changeInk(d, t));
}

// Turns the table into one row with the text across its columns. The merged cells stay until
// cleared, so a caller has to call clearSpans() before it writes data rows again, or row 0 would
// still show a single wide cell.
void setMessage(QTableWidget* table, const QString& text, const QColor& ink) {
    table->setRowCount(1);
    table->clearSpans();
    table->setSpan(0, 0, 1, table->columnCount());
    setMarketCell(table, 0, 0, text, ink);
}

// Keeps the place of an index that one of the two sources lacks, so the rows of both tables stay
// level.
void setDashRow(QTableWidget* table, int row, const QString& code, const ThemeColors& t) {
    setMarketCell(table, row, 0, code, t.muted, true);
    for (int c = 1; c < table->columnCount(); ++c)
        setMarketCell(table, row, c, QStringLiteral("—"), t.muted);
}

} // namespace

IndicesSummaryWindow::IndicesSummaryWindow(MarketFeedState& feed,
                                           PreviousIndicesController& previous, QWidget* parent)
    : QWidget(parent)
    , m_feed(&feed)
    , m_controller(&previous)
    , m_bar(new BreadthBar(this))
    , m_counts(new QLabel(this))
    , m_markets(marketTable({"MARKET", "TRADES", "VOLUME", "VALUE"}, {3, 3, 3, 3},
                            {false, true, true, true}, QStringLiteral("Market totals"), this))
    , m_current(marketTable(kIndexTitles, kIndexWeights, kIndexRight,
                            QStringLiteral("Current Indices"), this))
    , m_previous(marketTable(QStringList(kIndexTitles).replaceInStrings("CURRENT", "PREVIOUS"),
                             kIndexWeights, kIndexRight, QStringLiteral("Previous Indices"), this))
    , m_previousBusy(marketBusyIndicator(QStringLiteral("Loading previous indices"), this)) {
    setAccessibleName(QStringLiteral("Indices Summary"));
    m_counts->setAccessibleName(QStringLiteral("Active symbol counts"));
    // Two lines of text have to fit in a row of these two tables.
    for (QTableWidget* t : {m_current, m_previous}) {
        t->verticalHeader()->setDefaultSectionSize(48);
        t->setWordWrap(true);
    }

    // Made without a parent: the scroll area takes it over in setWidget(). The tables, the bar and
    // the counts were made as children of the window and move in here with the layouts.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(14, 14, 14, 14);
    column->addWidget(marketSectionHeader(QStringLiteral("Exchange"), content));
    auto* exchange = new QHBoxLayout;
    auto* card = new QWidget(content);
    card->setAccessibleName(QStringLiteral("Active Symbols"));
    auto* cardLayout = new QVBoxLayout(card);
    auto* cardTitle = new QLabel(QStringLiteral("<b>Active Symbols</b>"), card);
    cardTitle->setAccessibleName(QStringLiteral("Active Symbols"));
    cardLayout->addWidget(cardTitle);
    cardLayout->addWidget(m_bar);
    cardLayout->addWidget(m_counts);
    cardLayout->addStretch();
    // The card and the market table share the width 3 to 7.
    exchange->addWidget(card, 3);
    exchange->addSpacing(12);
    exchange->addWidget(m_markets, 7);
    column->addLayout(exchange);
    column->addSpacing(22);
    auto* heads = new QHBoxLayout;
    // The heads use the same stretch and gap as the tables below, so each head stands above its
    // own table.
    heads->addWidget(marketSectionHeader(QStringLiteral("Current Indices"), content), 1);
    heads->addSpacing(12);
    auto* prevHead = new QHBoxLayout;
    prevHead->addWidget(marketSectionHeader(QStringLiteral("Previous Indices"), content), 1);
    prevHead->addWidget(m_previousBusy);
    heads->addLayout(prevHead, 1);
    column->addLayout(heads);
    auto* tables = new QHBoxLayout;
    tables->addWidget(m_current, 1);
    tables->addSpacing(12);
    tables->addWidget(m_previous, 1);
    column->addLayout(tables, 1);
    // The content is resized with the scroll area, and these minimum heights are what makes it
    // scroll in a low window instead of squeezing the tables.
    m_markets->setMinimumHeight(160);
    m_current->setMinimumHeight(300);
    m_previous->setMinimumHeight(300);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->setAccessibleName(QStringLiteral("Indices Summary content"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(&feed, &MarketFeedState::breadthChanged, this, [this] { refreshBreadth(); });
    connect(&feed, &MarketFeedState::indexRowsChanged, this, [this] { refreshIndices(); });
    // The previous rows can add codes to the joined list, so their arrival redraws the current
    // table as well.
    connect(&previous, &MarketListState::changed, this, [this] { refreshIndices(); });
    ui_kit::ui::onPaletteChanges(this, [this](QWidget*) { refresh(); });
}

// Asks for the previous session alone; the live values come with the feed's signals.
void IndicesSummaryWindow::opened() {
    if (m_controller)
        m_controller->load();
}

void IndicesSummaryWindow::refresh() {
    refreshBreadth();
    refreshIndices();
}

std::array<int, 3> IndicesSummaryWindow::barShares() const {
    return m_bar->shares();
}

// Removes the tags and puts nothing in their place, so label and number run together, as in "●
// Advanced12● Declined5".
QString IndicesSummaryWindow::countsText() const {
    QString t = m_counts->text();
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return t;
}

void IndicesSummaryWindow::refreshBreadth() {
    if (!m_feed)
        return;
    const MarketBreadth& b = m_feed->breadth();
    const ThemeColors t = ThemeColors::of(this);
    m_bar->setShares(breadthShares(b));
    // One table row: %1 stands in it twice, so the dot and the number share one ink.
    const auto line = [](const QString& label, qint64 n, const QColor& ink) {
        return QStringLiteral("<tr><td><span style=\"color:%1\">●</span> %2</td>"
                              "<td align=\"right\"><b><span style=\"color:%1\">%3</span></b>"
                              "</td></tr>")
            .arg(ink.name(), label, QString::number(n));
    };
    // The last arg() belongs to the Total row alone and does not touch the joined text, whose
    // width also holds a percent sign.
    m_counts->setText(QStringLiteral("<table width=\"100%\">") +
                      line(QStringLiteral("Advanced"), b.advanced, t.rising()) +
                      line(QStringLiteral("Declined"), b.declined, t.falling()) +
                      line(QStringLiteral("Unchanged"), b.unchanged, t.muted) +
                      QStringLiteral("<tr><td>Total</td><td align=\"right\"><b>%1</b></td></tr>")
                          .arg(b.totalSymbols) +
                      QStringLiteral("</table>"));
    // Undoes the merged row that an earlier "No market data" may have left.
    m_markets->clearSpans();
    if (b.totalVolumeByMkt.isEmpty()) {
        setMessage(m_markets, QStringLiteral("No market data"), t.muted);
        return;
    }
    m_markets->setRowCount(int(b.totalVolumeByMkt.size()));
    for (int r = 0; r < b.totalVolumeByMkt.size(); ++r) {
        const MarketVolumeTotal& m = b.totalVolumeByMkt[r];
        setMarketCell(m_markets, r, 0, m.mkt, {}, true);
        // The totals use the strip's short form: 1,530,000 trades read "1.5M".
        setMarketCell(m_markets, r, 1, compactVolumeText(double(m.trades)));
        setMarketCell(m_markets, r, 2, compactVolumeText(double(m.volume)));
        setMarketCell(m_markets, r, 3, compactVolumeText(double(m.value)));
    }
}

void IndicesSummaryWindow::refreshIndices() {
    if (!m_feed || !m_controller)
        return;
    const ThemeColors t = ThemeColors::of(this);
    const PreviousIndicesController& c = *m_controller;
    // Gives the list of codes and a lookup by code for each source. Both loops below walk the same
    // codes, so row r means the same index in both tables.
    const IndicesSummaryRows rows = indicesSummaryRows(m_feed->indexRows(), c.result().rows);
    m_previousBusy->setVisible(c.isBusy());
    // Both tables may still hold a merged message row from the last run, so the spans go before
    // anything is written.
    m_current->clearSpans();
    m_previous->clearSpans();
    // Neither source has an index yet, so both tables say so and there is nothing to line up.
    if (rows.codes.isEmpty()) {
        setMessage(m_current, QStringLiteral("Loading indices…"), t.muted);
        setMessage(m_previous, QStringLiteral("Loading indices…"), t.muted);
        return;
    }
    m_current->setRowCount(int(rows.codes.size()));
    for (int r = 0; r < rows.codes.size(); ++r) {
        const QString& code = rows.codes[r];
        const auto it = rows.current.constFind(code);
        // The code is known from the previous session but has no live row yet.
        if (it == rows.current.constEnd()) {
            setDashRow(m_current, r, code, t);
            continue;
        }
        const IndexSliderRow& i = *it;
        setMarketCell(m_current, r, 0, code, {}, true);
        setChangeCell(m_current, r, 1, i.current, i.change, i.changePercent, t);
        setChangeCell(m_current, r, 2, i.high, i.highDistance, i.highDistancePercent, t);
        setChangeCell(m_current, r, 3, i.low, i.lowDistance, i.lowDistancePercent, t);
        setMarketCell(m_current, r, 4, compactVolumeText(double(i.volume)));
        setMarketCell(m_current, r, 5, compactVolumeText(i.value));
    }
    // The current table is already filled here, so a missing previous session affects its own
    // table alone. An error is shown before the busy text, and "No previous session data" remains
    // when neither applies.
    if (rows.previous.isEmpty()) {
        if (!c.errorText().isEmpty())
            setMessage(m_previous, c.errorText(), marketErrorColour());
        else if (c.isBusy())
            setMessage(m_previous, QStringLiteral("Loading previous session…"), t.muted);
        else
            setMessage(m_previous, QStringLiteral("No previous session data"), t.muted);
        return;
    }
    m_previous->setRowCount(int(rows.codes.size()));
    for (int r = 0; r < rows.codes.size(); ++r) {
        const QString& code = rows.codes[r];
        const auto it = rows.previous.constFind(code);
        if (it == rows.previous.constEnd()) {
            setDashRow(m_previous, r, code, t);
            continue;
        }
        const PreviousIndexRow& p = *it;
        setMarketCell(m_previous, r, 0, p.indexCode, {}, true);
        // The percentage is worked out from the row, unlike the live one, which arrives as a field
        // of its row.
        setChangeCell(m_previous, r, 1, p.currentIndex, p.netChange, previousIndexPercent(p), t);
        // High and low are written as plain levels, without the second line that the live table
        // has for the distance.
        setMarketCell(m_previous, r, 2, level(p.highIndex));
        setMarketCell(m_previous, r, 3, level(p.lowIndex));
        setMarketCell(m_previous, r, 4, compactVolumeText(p.volumeTraded));
        setMarketCell(m_previous, r, 5, compactVolumeText(p.valueTraded));
    }
}

} // namespace app::market
