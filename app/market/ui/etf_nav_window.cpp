/*
 * Shows the controller's net asset values as a table with an error line, a total and a busy sign.
 * Opening the window asks the controller to load; its changed signal then leads to refresh, which
 * rewrites every part from the controller's current state. The window keeps no copy of the rows.
 */
#include "app/market/ui/etf_nav_window.h"

#include "app/market/ui/market_window_parts.h"
#include "app/portfolio/position_rows.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app::market {

EtfNavWindow::EtfNavWindow(NetAssetValueController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(&controller)
    , m_error(new app::ui_kit::ui::ErrorLine(this))
    , m_body(nullptr)
    , m_table(marketTable({"ETF Code", "Volume", "Rate", "NAV", "Diff"}, {3, 3, 2, 2, 2},
                          {false, true, true, true, true}, QStringLiteral("ETF NAV"), this))
    , m_total(new QLabel(this))
    , m_footerBusy(marketBusyIndicator(QStringLiteral("Loading"), this)) {
    setAccessibleName(QStringLiteral("Net Assets Value"));
    m_error->setAccessibleName(QStringLiteral("Error"));
    m_total->setAccessibleName(QStringLiteral("Total Records"));
    QPalette errorInk = m_error->palette();
    errorInk.setColor(QPalette::WindowText, marketErrorColour());
    m_error->setPalette(errorInk);
    m_table->verticalHeader()->setDefaultSectionSize(36);

    // Built in the body, not the initialiser list, since it wraps the finished table.
    m_body = marketListBody(m_table, QStringLiteral("Loading net asset values"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 0);
    layout->addWidget(m_error);
    layout->addWidget(m_body, 1);
    layout->addLayout(marketListFooter(m_total, m_footerBusy));
    connect(&controller, &MarketListState::changed, this, [this] { refresh(); });
    // The ink of the diff cells and the accent in the total's markup are fixed when written, so a
    // new palette needs a full refresh.
    ui_kit::ui::onPaletteChanges(this, [this](QWidget*) { refresh(); });
}

void EtfNavWindow::opened() {
    if (m_controller)
        m_controller->load();
}

void EtfNavWindow::refresh() {
    if (!m_controller)
        return;
    const NetAssetValueController& c = *m_controller;
    const ui_kit::ui::ThemeColors t = ui_kit::ui::ThemeColors::of(this);
    m_error->setText(c.errorText());
    m_error->setVisible(!c.errorText().isEmpty());
    const QList<NetAssetValueRow>& rows = c.result().rows;
    // Drops surplus rows from a longer earlier list; the loop then rewrites every cell of those
    // left.
    m_table->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const NetAssetValueRow& row = rows[r];
        const double diff = etfNavDiff(row);
        // A positive diff takes the rising colour and a negative one the falling colour; exactly 0
        // passes an invalid QColor, so neither applies.
        const QColor ink = diff > 0 ? t.rising() : diff < 0 ? t.falling() : QColor();
        setMarketCell(m_table, r, 0, row.etfCode, {}, true);
        setMarketCell(m_table, r, 1, portfolio::formatPositionQuantity(row.volume));
        setMarketCell(m_table, r, 2, portfolio::formatPositionAmount(row.rate));
        setMarketCell(m_table, r, 3, portfolio::formatPositionAmount(row.nav));
        setMarketCell(m_table, r, 4, etfNavDiffText(diff), ink);
    }
    // Rows win over the busy page: a reload with rows present keeps the table on show, and only
    // the footer tells of the loading. bodyState reads these same page numbers.
    m_body->setCurrentIndex(!rows.isEmpty() ? 0 : c.isBusy() ? 1 : 2);
    m_total->setText(QStringLiteral("Total Records: <b><span style=\"color:%1\">%2</span></b>")
                         .arg(t.accent.name())
                         .arg(rows.size()));
    m_footerBusy->setVisible(c.isBusy());
}

QString EtfNavWindow::errorLine() const {
    // Asks whether the line would show if this window did, so the text is also returned while the
    // window itself is hidden.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

QString EtfNavWindow::totalText() const {
    // The label's wording without its markup, counted from the controller; 0 when there is none.
    return QStringLiteral("Total Records: ") +
           QString::number(m_controller ? m_controller->result().rows.size() : 0);
}

QString EtfNavWindow::bodyState() const {
    switch (m_body->currentIndex()) {
    case 0:
        return QStringLiteral("rows");
    case 1:
        return QStringLiteral("busy");
    default:
        return QStringLiteral("No data");
    }
}

} // namespace app::market
