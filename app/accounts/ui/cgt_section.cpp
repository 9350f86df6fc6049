/*
 * Shows one insights reply as a chart beside a table, by month or by year. setReply() converts the
 * two tables of the reply into rows and chart points, kept in arrays where index 0 is monthly and
 * 1 is yearly; the grids and the pages of the stack use the same index. fillGrid() writes the
 * cells of one grid in its current order, and rebuild() then brings titles, chart, chips, icons
 * and colours in line with the state. rebuild() has to follow fillGrid(), because new cells carry
 * only a tone and get their colour there.
 */
#include "app/accounts/ui/cgt_section.h"

#include "app/accounts/account_insights.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace app::accounts::ui {

namespace kit = app::ui_kit::ui;

namespace {

// Stretch factors: the chart card gets three fifths of the shared width and the grid card two
// fifths, as far as their minimum sizes permit.
constexpr int kChartFlex = 3;
constexpr int kGridFlex = 2;
constexpr int kCardGap = 12;

// A card: its title above its content.
QWidget* titledCard(QLabel* title, QWidget* content, QWidget* parent) {
    auto* card = new QWidget(parent);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(0, 0, 0, 0);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    // The layout moves the title and the content under the card as their new parent, whatever
    // parent they were created with.
    col->addWidget(title);
    col->addWidget(content, 1);
    return card;
}

QTableWidget* breakdownGrid(const QString& name, QWidget* parent) {
    QTableWidget* t = insightsGrid(cgtGridColumns(), name, parent);
    // The header item exists because insightsGrid() has already set the labels; cgtGridColumns()
    // must therefore name at least one column.
    t->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only "Year" sorts: the click is taken here, not by the view's own sorting.
    t->horizontalHeader()->setSectionsClickable(true);
    return t;
}

// The sort mark at the start of the "Year" header: two small triangles, the one of the current
// direction in the header's text colour, the other (both while unsorted) faint.
QIcon yearSortIcon(CgtSection::YearOrder order, const QColor& ink) {
    constexpr int kSide = 12;
    QPixmap pm(kSide, kSide);
    // A new pixmap has undefined contents, so it is cleared before the triangles are drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor faint = kit::withAlpha(ink, 0.35);
    const QPolygonF up{QPointF(2, 5), QPointF(10, 5), QPointF(6, 1)};
    const QPolygonF down{QPointF(2, 7), QPointF(10, 7), QPointF(6, 11)};
    // With asSent neither comparison matches, which leaves both triangles faint.
    p.setBrush(order == CgtSection::YearOrder::ascending ? ink : faint);
    p.drawPolygon(up);
    p.setBrush(order == CgtSection::YearOrder::descending ? ink : faint);
    p.drawPolygon(down);
    return QIcon(pm);
}

} // namespace

QTableWidget* insightsGrid(const QStringList& titles, const QString& name, QWidget* parent) {
    // Starts without rows, with one column per title; whoever fills the grid sets the row count.
    auto* t = new QTableWidget(0, int(titles.size()), parent);
    t->setAccessibleName(name);
    t->setHorizontalHeaderLabels(titles);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return t;
}

CgtSection::CgtSection(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("cgtSection"));
    setAccessibleName(QStringLiteral("CGT"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_placeholder = new QLabel(QStringLiteral("No records — enter an account and press Get"), this);
    m_placeholder->setAccessibleName(m_placeholder->text());
    m_placeholder->setAlignment(Qt::AlignCenter);
    box->addWidget(m_placeholder, 1);

    m_body = new QWidget(this);
    auto* col = new QVBoxLayout(m_body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    m_monthChip = new QPushButton(QStringLiteral("Monthly"), m_body);
    m_yearChip = new QPushButton(QStringLiteral("Yearly"), m_body);
    for (QPushButton* chip : {m_monthChip, m_yearChip}) {
        chip->setAccessibleName(chip->text());
        // A click toggles a checkable button by itself, so pressing the chip that is already on
        // would switch it off. The click handlers end in rebuild(), which sets both chips from
        // m_yearly again.
        chip->setCheckable(true);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    col->addLayout(chips);
    // clicked is emitted for user clicks and not by setChecked(), so the update in rebuild() does
    // not call back into these handlers.
    connect(m_monthChip, &QPushButton::clicked, this, [this] { setShowYearly(false); });
    connect(m_yearChip, &QPushButton::clicked, this, [this] { setShowYearly(true); });

    auto* cards = new QHBoxLayout;
    cards->setSpacing(kCardGap);
    m_chartTitle = new QLabel(m_body);
    m_chart = new CgtBarChart(m_body);
    m_chart->setAccessibleName(QStringLiteral("CGT chart"));
    m_gridTitle = new QLabel(m_body);
    m_gridStack = new QStackedWidget(m_body);
    m_grids[0] = breakdownGrid(QStringLiteral("Monthly Breakdown"), m_gridStack);
    m_grids[1] = breakdownGrid(QStringLiteral("Yearly Breakdown"), m_gridStack);
    // The order of adding decides the page number, and rebuild() selects the page with the same 0
    // and 1 used for m_grids.
    m_gridStack->addWidget(m_grids[0]);
    m_gridStack->addWidget(m_grids[1]);
    for (int m = 0; m < 2; ++m)
        connect(m_grids[m]->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, m](int section) {
                    // Clicks on the other headers are ignored. Each grid passes its own mode, so
                    // the two keep separate orders.
                    if (section == 0)
                        toggleYearOrder(m == 0 ? CgtMode::monthly : CgtMode::yearly);
                });
    cards->addWidget(titledCard(m_chartTitle, m_chart, m_body), kChartFlex);
    cards->addWidget(titledCard(m_gridTitle, m_gridStack, m_body), kGridFlex);
    col->addLayout(cards, 1);
    box->addWidget(m_body, 1);
    // Sets the first state, the placeholder alone, as there are no rows yet. It touches all the
    // widgets created above and so must come last.
    rebuild();
}

void CgtSection::setReply(const InsightsReply& reply) {
    for (int m = 0; m < 2; ++m) {
        const CgtMode mode = m == 0 ? CgtMode::monthly : CgtMode::yearly;
        // value() yields a default table when the reply has none for this index, so no check is
        // needed before the conversion.
        const InsightsTable table = reply.tables.value(m);
        m_rows[m] = cgtGridRows(mode, table);
        m_points[m] = cgtChartPoints(mode, table);
        // A new report shows its rows as they came.
        m_yearOrder[m] = YearOrder::asSent;
        // The order has to be reset first, since fillGrid() reads it. m_yearly is left alone,
        // which keeps the chosen mode.
        fillGrid(m);
    }
    rebuild();
}

// The first click goes from asSent to ascending, and later clicks alternate. Only setReply() leads
// back to asSent.
void CgtSection::toggleYearOrder(CgtMode mode) {
    const int m = mode == CgtMode::yearly ? 1 : 0;
    m_yearOrder[m] =
        m_yearOrder[m] == YearOrder::ascending ? YearOrder::descending : YearOrder::ascending;
    fillGrid(m);
    rebuild();
}

void CgtSection::fillGrid(int m) {
    // Sorting works on a copy, so m_rows keeps the order of the report for the next fill.
    QList<CgtGridRow> rows = m_rows[m];
    if (m_yearOrder[m] != YearOrder::asSent) {
        const bool up = m_yearOrder[m] == YearOrder::ascending;
        // Stable, so that periods that read alike keep the report's order.
        std::stable_sort(rows.begin(), rows.end(), [up](const CgtGridRow& a, const CgtGridRow& b) {
            // Descending swaps the operands instead of negating the result, so equal periods still
            // compare as not less and stay stable. Rows a, b, c with periods 2, 1, 2 become b, a,
            // c going up and a, c, b going down.
            return up ? a.period < b.period : b.period < a.period;
        });
    }
    QTableWidget* grid = m_grids[m];
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const CgtGridRow& row = rows.at(r);
        for (int col = 0; col < row.cells.size(); ++col) {
            // The grid takes ownership of the item and deletes the one that was in the cell
            // before.
            auto* item = new QTableWidgetItem(row.cells.at(col));
            item->setTextAlignment(Qt::AlignCenter);
            // The tone travels with the cell as an integer, so that rebuild() can colour it
            // without knowing how the rows were sorted.
            item->setData(Qt::UserRole, int(row.tones.value(col)));
            grid->setItem(r, col, item);
        }
    }
}

// There is no early return for an unchanged value: a click on the active chip needs the rebuild to
// check it again.
void CgtSection::setShowYearly(bool yearly) {
    m_yearly = yearly;
    rebuild();
}

void CgtSection::rebuild() {
    // One table with rows is enough to show the body, even if the selected mode has none.
    const bool empty = m_rows[0].isEmpty() && m_rows[1].isEmpty();
    m_placeholder->setVisible(empty);
    m_body->setVisible(!empty);
    const int m = m_yearly ? 1 : 0;
    m_chartTitle->setText(m_yearly ? QStringLiteral("CGT Yearly Details")
                                   : QStringLiteral("CGT Monthly Details"));
    m_gridTitle->setText(m_yearly ? QStringLiteral("Yearly Breakdown")
                                  : QStringLiteral("Monthly Breakdown"));
    // This also hides the trackball and the tooltip, so sorting or switching clears them.
    m_chart->setPoints(m_points[m]);
    m_gridStack->setCurrentIndex(m);
    m_monthChip->setChecked(!m_yearly);
    m_yearChip->setChecked(m_yearly);
    // Tones follow the theme shown now.
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    for (QPushButton* chip : {m_monthChip, m_yearChip}) {
        const bool on = chip->isChecked();
        chip->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                           " border-radius: 8px; padding: 6px 14px; font-weight: 600; }")
                .arg((on ? c.accent : c.surface).name(), (on ? QColor(Qt::white) : c.text).name(),
                     (on ? c.accent : c.border).name()));
    }
    for (int g = 0; g < 2; ++g)
        m_grids[g]->horizontalHeaderItem(0)->setIcon(yearSortIcon(m_yearOrder[g], c.text));
    // Both grids are coloured, including the hidden one, so that it is ready when its chip is
    // pressed.
    for (QTableWidget* grid : m_grids)
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int col = 0; col < grid->columnCount(); ++col)
                if (QTableWidgetItem* item = grid->item(r, col)) {
                    // A tone outside the three tested below leaves the item's default colour.
                    const auto tone = CgtTone(item->data(Qt::UserRole).toInt());
                    if (tone == CgtTone::positive)
                        item->setForeground(c.rising());
                    else if (tone == CgtTone::zero)
                        item->setForeground(c.neutral());
                    else if (tone == CgtTone::negative)
                        item->setForeground(c.falling());
                }
}

} // namespace app::accounts::ui
