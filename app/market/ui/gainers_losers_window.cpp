/*
 * Shows two tables side by side from one controller result, with market chips above and counts
 * below. A chip click goes to the controller alone; the window changes when the controller emits
 * changed, which leads to refresh(). That method rewrites the chips, error line, both tables, body
 * page and counts from the controller's present state, so it can run at any time and in any
 * number. The body has a page for the lists, one for the busy state and one for no data, and each
 * list has a page of its own for "None".
 */
#include "app/market/ui/gainers_losers_window.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include "app/market/ui/market_window_parts.h"
#include "app/portfolio/position_rows.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/form_kit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app::market {

namespace {

using ui_kit::ui::ThemeColors;

// The accessible name is fixed here, so a label whose text is later rewritten with numbers keeps
// the same name.
QLabel* label(const QString& text, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAccessibleName(name);
    return l;
}

} // namespace

// m_chips and m_body start null and are built in the body; both must exist before the first
// refresh(), which uses them without a check.
GainersLosersWindow::GainersLosersWindow(GainerLooserController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(&controller)
    , m_chips(nullptr)
    , m_error(new app::ui_kit::ui::ErrorLine(this))
    , m_body(nullptr)
    , m_gainers(marketTable({"Symbol", "Close", "LTP", "Change"}, {3, 3, 3, 3},
                            {false, true, true, true}, QStringLiteral("Gainers"), this))
    , m_losers(marketTable({"Symbol", "Close", "LTP", "Change"}, {3, 3, 3, 3},
                           {false, true, true, true}, QStringLiteral("Losers"), this))
    , m_gainersStack(new QStackedWidget(this))
    , m_losersStack(new QStackedWidget(this))
    , m_total(label({}, QStringLiteral("Total Records"), this))
    , m_gainersCount(label({}, QStringLiteral("Gainers count"), this))
    , m_losersCount(label({}, QStringLiteral("Losers count"), this))
    , m_footerBusy(marketBusyIndicator(QStringLiteral("Loading"), this)) {
    setAccessibleName(QStringLiteral("Gainer/Looser"));
    m_chips = new ui_kit::ui::ChoiceChipRow(
        gainersLosersMarkets(), controller.marketCode(),
        [this](const QString& code) {
            // The controller is not owned: the QPointer turns null when it is destroyed, and a
            // click then does nothing.
            if (m_controller)
                m_controller->selectGainersLosersMarket(code);
        },
        this);
    // The name comes from the chip's "option" property; a chip without that property would get an
    // empty name.
    for (ui_kit::ui::PillButton* chip : m_chips->chips())
        chip->setAccessibleName(chip->property("option").toString());
    QPalette errorInk = m_error->palette();
    errorInk.setColor(QPalette::WindowText, marketErrorColour());
    m_error->setPalette(errorInk);
    m_error->setAccessibleName(QStringLiteral("Error"));

    // Builds one list: a bold title above a stack whose page 0 is the table and page 1 the word
    // "None". fill() picks the page by these numbers, so the table must be added first. The
    // layouts move the table and the stack from the window into the box.
    const auto panel = [this](const QString& title, QTableWidget* table, QStackedWidget* stack,
                              bool gain) {
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* tab = label(title, title + QStringLiteral(" title"), box);
        QFont f = tab->font();
        f.setBold(true);
        tab->setFont(f);
        ui_kit::ui::onPaletteChanges(tab, [gain](QWidget* w) {
            // The theme is read from the parent, since the title's own palette already carries the
            // ink set here.
            const ThemeColors t = ThemeColors::of(w->parentWidget());
            QPalette p = w->palette();
            const QColor ink = gain ? t.rising() : t.falling();
            // setPalette() raises a palette change on this same label, so setting an unchanged ink
            // again could run this callback without end.
            if (p.color(QPalette::WindowText) != ink) {
                p.setColor(QPalette::WindowText, ink);
                w->setPalette(p);
            }
        });
        table->verticalHeader()->setDefaultSectionSize(34);
        stack->addWidget(table);
        auto* none = label(QStringLiteral("None"), title + QStringLiteral(" none"), box);
        none->setAlignment(Qt::AlignCenter);
        stack->addWidget(none);
        column->addWidget(tab);
        column->addWidget(stack, 1);
        return box;
    };
    auto* lists = new QWidget(this);
    auto* side = new QHBoxLayout(lists);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(12);
    // Equal stretch gives both lists half the width, however many rows they hold.
    side->addWidget(panel(QStringLiteral("Gainers"), m_gainers, m_gainersStack, true), 1);
    side->addWidget(panel(QStringLiteral("Losers"), m_losers, m_losersStack, false), 1);
    m_body = marketListBody(lists, QStringLiteral("Loading gainers and losers"), this);

    auto* footer = new QHBoxLayout;
    footer->addWidget(m_total);
    footer->addSpacing(32);
    footer->addWidget(m_gainersCount);
    footer->addSpacing(32);
    footer->addWidget(m_losersCount);
    footer->addStretch();
    footer->addWidget(m_footerBusy);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 0);
    layout->addWidget(m_chips);
    layout->addWidget(m_error);
    layout->addSpacing(24);
    layout->addWidget(m_body, 1);
    layout->addLayout(footer);
    connect(&controller, &MarketListState::changed, this, [this] { refresh(); });
    // Cell inks and the colours inside the count texts are fixed when written, so a theme switch
    // has to write them anew.
    ui_kit::ui::onPaletteChanges(this, [this](QWidget*) { refresh(); });
    // Shows what the controller already holds, without waiting for its next signal.
    refresh();
}

// Nothing is drawn here; the tables follow when the controller emits changed.
void GainersLosersWindow::opened() {
    if (m_controller)
        m_controller->loadGainersLosers();
}

// Replaces the table's content: the row count is fitted first, then the four cells of each row are
// overwritten, so nothing of a former list remains.
void GainersLosersWindow::fill(QTableWidget* table, QStackedWidget* stack,
                               const QList<GainerLooserRow>& rows) {
    const ThemeColors t = ThemeColors::of(this);
    table->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const GainerLooserRow& row = rows[r];
        // The parsed number serves both the text and the ink. A change of 1.256 becomes "1.26" in
        // the rising colour; 0 becomes "0.00" and also counts as rising.
        const double change = plainNumber(row.netChange);
        setMarketCell(table, r, 0, row.symbolCode, {}, true);
        setMarketCell(table, r, 1, portfolio::formatPositionAmount(row.lastDayClosePrice));
        setMarketCell(table, r, 2, portfolio::formatPositionAmount(row.lastTradePrice));
        setMarketCell(table, r, 3, QString::number(change, 'f', 2),
                      change >= 0 ? t.rising() : t.falling(), true);
    }
    // An empty list shows its "None" page, while the other list can still show rows.
    stack->setCurrentIndex(rows.isEmpty() ? 1 : 0);
}

void GainersLosersWindow::refresh() {
    if (!m_controller)
        return;
    const GainerLooserController& c = *m_controller;
    m_chips->setSelected(c.marketCode());
    m_error->setText(c.errorText());
    m_error->setVisible(!c.errorText().isEmpty());
    // Both lists are picked from the same result, so they belong to the same load.
    const QList<GainerLooserRow> gainers = selectGainers(c.result());
    const QList<GainerLooserRow> losers = selectLosers(c.result());
    fill(m_gainers, m_gainersStack, gainers);
    fill(m_losers, m_losersStack, losers);
    // Rows come before the busy state: while a load runs, rows still held stay on view and the
    // footer indicator tells of the load. With 0 gainers and 5 losers the lists page shows, with
    // "None" under Gainers.
    if (!gainers.isEmpty() || !losers.isEmpty())
        m_body->setCurrentIndex(0);
    else
        m_body->setCurrentIndex(c.isBusy() ? 1 : 2);
    const ThemeColors t = ThemeColors::of(this);
    // The count is wrapped in rich text for its colour; footerText() has to strip these tags
    // again.
    const auto count = [](const QString& name, qsizetype n, const QColor& ink) {
        return QStringLiteral("%1: <b><span style=\"color:%2\">%3</span></b>")
            .arg(name, ink.name(), QString::number(n));
    };
    // The total is the row count of the whole result and not the sum of the two lists.
    m_total->setText(count(QStringLiteral("Total Records"), c.result().rows.size(), t.accent));
    m_gainersCount->setText(count(QStringLiteral("Gainers"), gainers.size(), t.rising()));
    m_losersCount->setText(count(QStringLiteral("Losers"), losers.size(), t.falling()));
    m_footerBusy->setVisible(c.isBusy());
}

// isVisibleTo() asks whether the line itself is hidden, so the answer holds even while the window
// is not on screen.
QString GainersLosersWindow::errorLine() const {
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

// Gives the counts as plain text, for example "Total Records: 40 Gainers: 12 Losers: 9".
QString GainersLosersWindow::footerText() const {
    const auto plain = [](const QLabel* l) {
        QString t = l->text();
        t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        return t;
    };
    return plain(m_total) + u' ' + plain(m_gainersCount) + u' ' + plain(m_losersCount);
}

// The numbers are the pages refresh() chooses: 0 for the lists, 1 for busy, and 2 falls to the
// default.
QString GainersLosersWindow::bodyState() const {
    switch (m_body->currentIndex()) {
    case 0:
        return QStringLiteral("lists");
    case 1:
        return QStringLiteral("busy");
    default:
        return QStringLiteral("No data");
    }
}

} // namespace app::market
