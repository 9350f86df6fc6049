/*
 * Builds the details page: a title bar, a tab bar and one scrollable column per tab. The
 * controller owns the data and the selected tab; a click goes to it, and its `updated` signal
 * comes back to `sync` with the ids of the views to renew. Columns are not patched but emptied by
 * `clearColumn` and filled again, so no pointer to a widget inside them may be kept across an
 * update. The controller is held by reference and must outlive the page.
 */
#include "app/portfolio/ui/portfolio_details_page.h"

#include "app/core/format/number_format.h"
#include "app/portfolio/inventory_and_open_controller.h"
#include "app/ui_kit/ui/controls/list_helpers.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace app::portfolio::ui {

namespace kit = app::ui_kit::ui;

namespace {

// Empties a column for refilling. `takeAt` passes ownership of the layout item, which is deleted
// here, while its widget is destroyed later by the event loop. Spacings and stretches have no
// widget. A nested layout's widgets would not be detached, so columns should hold only widgets and
// spacers.
void clearColumn(QVBoxLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        // Off the tree at once, so that the rebuilt view is all its children hold.
        if (QWidget* w = item->widget()) {
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

// The default colour is invalid and leaves the label with its inherited text colour.
QLabel* textLine(const QString& text, QWidget* parent, const QColor& colour = {}) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setAccessibleName(text);
    if (colour.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
    }
    return l;
}

QTableWidget* grid(const QStringList& columns, const QList<QStringList>& rows, const QString& name,
                   QWidget* parent) {
    auto* t = new QTableWidget(int(rows.size()), int(columns.size()), parent);
    t->setAccessibleName(name);
    t->setHorizontalHeaderLabels(columns);
    t->verticalHeader()->hide();
    t->setAlternatingRowColors(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int r = 0; r < rows.size(); ++r) {
        t->setRowHeight(r, 40);
        for (int c = 0; c < columns.size(); ++c) {
            // `value` yields an empty cell where a row is shorter than the column list; cells
            // beyond the columns are ignored.
            auto* cell = new QTableWidgetItem(rows.at(r).value(c));
            cell->setTextAlignment(Qt::AlignCenter);
            t->setItem(r, c, cell);
        }
    }
    t->setFixedHeight(detailsGridHeight(int(rows.size())));
    return t;
}

// A card under the grid with one centred cell per column: "Total" (or nothing), the quantity
// sum, the weighted average price and the amount.
QWidget* totalsCard(const QString& label, const DetailsTotals& t, QWidget* parent) {
    // Without an average price the card shows a dash, so the cell still stands and the others keep
    // their places.
    const QString average =
        t.averagePrice ? core::formatAmountValue(*t.averagePrice) : QStringLiteral("-");
    // The cell count has to match the grid above: with "Total" there are four, under Date,
    // Quantity, Price and Amount; without a label there are three, under Volume, Price and Amount.
    QStringList cells;
    if (!label.isEmpty())
        cells << label;
    cells << core::formatQuantityValue(t.quantity) << average << core::formatAmountValue(t.amount);
    // One equal share of the width per cell: the kit's child list box.
    QList<QWidget*> cellWidgets;
    for (const QString& text : cells) {
        QLabel* cell = textLine(text, nullptr);
        cell->setObjectName(QStringLiteral("detailsTotalsCell"));
        cellWidgets << cell;
    }
    QWidget* row = kit::makeChildListBox(cellWidgets);
    kit::AppCardContainer::Style style;
    style.paddingH = 0; // the cells stand under the grid's equal columns
    style.shadowOpacity = 0.1;
    style.shadowBlur = 3;
    auto* card = new kit::AppCardContainer(row, style, parent);
    card->setObjectName(QStringLiteral("detailsTotals"));
    card->setAccessibleName(QStringLiteral("Totals"));
    return card;
}

// The kit's "No Data Found" over its picture.
QWidget* emptyState(QWidget* parent) {
    auto* v = new app::ui_kit::ui::EmptyDataView(app::ui_kit::ui::ImageContext{}, parent);
    v->setObjectName(QStringLiteral("detailsEmpty"));
    return v;
}

// Date, quantity, price and amount rows with their totals.
void addLotGrid(QVBoxLayout* column, const QString& symbol, const QString& subtitle,
                const QList<std::array<QString, 4>>& lots, QWidget* parent) {
    if (lots.isEmpty()) {
        column->addWidget(emptyState(parent));
        return;
    }
    column->addWidget(textLine(symbol, parent));
    column->addWidget(textLine(subtitle, parent));
    QList<QStringList> rows;
    QList<QPair<QString, QString>> sums;
    // The fields are bound by position, so callers must fill each array as date, quantity, price,
    // amount.
    for (const auto& [date, quantity, price, amount] : lots) {
        rows << QStringList{date, detailsNumberText(quantity, false),
                            detailsNumberText(price, true), detailsNumberText(amount, false)};
        // The totals are worked out from the raw strings, not from the formatted text shown in the
        // cells.
        sums << qMakePair(quantity, price);
    }
    column->addWidget(grid({QStringLiteral("Date"), QStringLiteral("Quantity"),
                            QStringLiteral("Price"), QStringLiteral("Amount")},
                           rows, subtitle, parent));
    column->addSpacing(10);
    column->addWidget(totalsCard(QStringLiteral("Total"), detailsTotals(sums), parent));
}

// Needs at least one order, as the first one supplies the heading and the grid's name;
// `rebuildOrderViews` skips empty sides.
void addOrderGroup(QVBoxLayout* column, const QList<ExposureDetailRow>& orders,
                   const QColor& colour, QWidget* parent) {
    column->addWidget(textLine(orders.first().natureCode, parent, colour));
    QList<QStringList> rows;
    QList<QPair<QString, QString>> sums;
    for (const ExposureDetailRow& o : orders) {
        // The amount is not read from the row but computed: volume 10 at price 2.5 gives 25. If
        // either text cannot be parsed it counts as 0, and so does the amount.
        const double amount = core::parseDecimalLenient(o.volume).value_or(0) *
                              core::parseDecimalLenient(o.price).value_or(0);
        rows << QStringList{detailsNumberText(o.volume, false), detailsNumberText(o.price, true),
                            core::formatAmountValue(amount)};
        sums << qMakePair(o.volume, o.price);
    }
    column->addWidget(
        grid({QStringLiteral("Volume"), QStringLiteral("Price"), QStringLiteral("Amount")}, rows,
             orders.first().natureCode, parent));
    column->addSpacing(10);
    column->addWidget(totalsCard(QString(), detailsTotals(sums), parent));
}

} // namespace

PortfolioDetailsPage::PortfolioDetailsPage(InventoryAndOpenController& controller, bool lightTheme,
                                           std::function<void()> back, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_light(lightTheme) {
    setObjectName(QStringLiteral("portfolioDetailsPage"));
    setAccessibleName(QStringLiteral("Details"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new kit::TitledPageBar(QStringLiteral("Details"), std::move(back), this));
    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(QStringLiteral("Details tabs"));
    m_tabs->setExpanding(false);
    for (const QString& label : InventoryAndOpenController::tabLabels())
        m_tabs->addTab(label);
    // Selected before the connection is made, so the start-up tab is not sent back to the
    // controller.
    m_tabs->setCurrentIndex(m_c.tabIndex());
    connect(m_tabs, &QTabBar::currentChanged, this,
            [this](int index) { m_c.selectPortfolioDetailsTab(index); });
    outer->addWidget(m_tabs);
    outer->addSpacing(10);
    m_views = new QStackedWidget(this);
    m_views->setAccessibleName(QStringLiteral("Details views"));
    // Columns are stored in label order, so an index into `m_columns` is also a tab index. The
    // rebuild methods use 0 for the inventory, 1 for the open lots and 2 and 3 for the orders, and
    // so need at least four labels.
    for (const QString& label : InventoryAndOpenController::tabLabels()) {
        auto* scroll = new QScrollArea(m_views);
        scroll->setAccessibleName(label);
        scroll->setWidgetResizable(true);
        auto* body = new QWidget(scroll);
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(10, 10, 10, 10);
        scroll->setWidget(body);
        m_views->addWidget(scroll);
        m_columns << column;
    }
    outer->addWidget(m_views, 1);
    connect(&m_c, &InventoryAndOpenController::updated, this, &PortfolioDetailsPage::sync);
    // Nothing has been signalled yet, so both ids are passed by hand to fill all the columns once.
    sync({InventoryAndOpenController::kButtonsView, InventoryAndOpenController::kOrdersView});
}

// The tab selection follows the controller on every update, but the content only for the ids
// given: `kButtonsView` rebuilds trade and order views, `kOrdersView` the order views alone. When
// the tab bar has to move, its signal calls `selectPortfolioDetailsTab` with the controller's own
// index.
void PortfolioDetailsPage::sync(const QStringList& ids) {
    if (m_tabs->currentIndex() != m_c.tabIndex())
        m_tabs->setCurrentIndex(m_c.tabIndex());
    m_views->setCurrentIndex(m_c.tabIndex());
    if (ids.contains(InventoryAndOpenController::kButtonsView))
        rebuildTradeViews();
    if (ids.contains(InventoryAndOpenController::kButtonsView) ||
        ids.contains(InventoryAndOpenController::kOrdersView))
        rebuildOrderViews();
}

void PortfolioDetailsPage::rebuildTradeViews() {
    const TradeItemReport& r = m_c.tradeItemReport();
    QWidget* inventoryBody = m_columns.at(0)->parentWidget();
    clearColumn(m_columns.at(0));
    QList<std::array<QString, 4>> lots;
    // The lot's cost price and investment value go into the price and amount places that
    // `addLotGrid` expects.
    for (const InventoryLotRow& l : r.inventoryLots)
        lots << std::array<QString, 4>{l.date, l.quantity, l.costPrice, l.investmentValue};
    addLotGrid(m_columns.at(0), m_c.item(), QStringLiteral("Inventory"), lots, inventoryBody);
    m_columns.at(0)->addStretch(1);

    QVBoxLayout* open = m_columns.at(1);
    QWidget* openBody = open->parentWidget();
    clearColumn(open);
    // A future item lists its trades with totals, like the inventory; other items get the
    // transposed lot table below, or the empty state.
    if (m_c.isFutureItem()) {
        QList<std::array<QString, 4>> trades;
        for (const TradeItemRow& t : r.tradeRows)
            trades << std::array<QString, 4>{t.date, t.quantity, t.price, t.value};
        addLotGrid(open, m_c.item(), r.market, trades, openBody);
    } else if (r.openLots.isEmpty()) {
        open->addWidget(emptyState(openBody));
    } else {
        // One column per lot: each row is a name of the report's header.
        open->addWidget(textLine(m_c.item(), openBody));
        open->addWidget(textLine(r.market, openBody));
        open->addSpacing(5);
        QStringList columns{QStringLiteral("Market")};
        for (const OpenLotRow& lot : r.openLots)
            columns << lot.market;
        QList<QStringList> rows;
        // Turns the report on its side: each header name becomes a row, and each data record adds
        // one cell to it. Names are offset by one because the record's first value is skipped, so
        // name 0 reads value 1. The records must be in the order of `openLots`, which supplies the
        // column titles. Two names and three lots make 2 rows by 4 columns.
        for (int h = 0; h < r.header.size(); ++h) {
            QStringList row{r.header.at(h)};
            for (const QStringList& raw : r.data)
                row << openLotCellText(raw.value(h + 1));
            rows << row;
        }
        QTableWidget* t = grid(columns, rows, QStringLiteral("Open lots"), openBody);
        // Replaces the height set by `grid` with 40 for the header and for each name: 5 names give
        // 240.
        t->setFixedHeight((int(r.header.size()) + 1) * 40);
        // `grid` has created an item for every cell, and the "Market" column is always there, so
        // `item(h, 0)` is not null.
        for (int h = 0; h < rows.size(); ++h)
            t->item(h, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        open->addWidget(t);
    }
    open->addStretch(1);
}

void PortfolioDetailsPage::rebuildOrderViews() {
    const QList<ExposureDetailRow>& rows = m_c.exposureDetail().rows;
    // Each side has a darker shade for the light theme and a brighter one otherwise; a QColor made
    // from a plain RGB number is opaque.
    const QColor buy = m_light ? QColor(0x067A52) : QColor(0x26A474);
    const QColor sell = m_light ? QColor(0xBE2233) : QColor(0xDD5F60);
    // Executed and pending share the record: only the view of the shown tab holds it.
    for (int tab = 2; tab < 4; ++tab) {
        QVBoxLayout* column = m_columns.at(tab);
        QWidget* body = column->parentWidget();
        clearColumn(column);
        // The tab not shown is emptied as well, so orders loaded for one tab never appear under
        // the other. A change of tab alone does not fill the new one: the controller also has to
        // report `kOrdersView` or `kButtonsView`.
        if (tab != m_c.tabIndex() || rows.isEmpty()) {
            column->addWidget(emptyState(body));
            column->addStretch(1);
            continue;
        }
        column->addWidget(textLine(m_c.item(), body));
        const auto buys = ordersOfSide(rows, true);
        const auto sells = ordersOfSide(rows, false);
        if (!buys.isEmpty())
            addOrderGroup(column, buys, buy, body);
        column->addSpacing(30);
        if (!sells.isEmpty())
            addOrderGroup(column, sells, sell, body);
        // The stretch takes up the spare height and keeps the content at the top of the scroll
        // area.
        column->addStretch(1);
    }
}

} // namespace app::portfolio::ui
