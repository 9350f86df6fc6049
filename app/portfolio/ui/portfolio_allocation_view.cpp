/*
 * Draws an allocation as a ring with outside labels and a legend, and lists the same rows in a
 * grid below. `PortfolioAllocationView::sync` is the one path from the controller to the screen:
 * it sets the tabs and title, hands the rows to the ring and refills the grid. The view does not
 * connect to the controller's signals, so `sync` has to be called after a change there. The
 * controller is held by reference and must outlive the view.
 */
#include "app/portfolio/ui/portfolio_allocation_view.h"

#include "app/core/format/number_format.h"
#include "app/portfolio/portfolio_page_controller.h"
#include "app/ui_kit/paint_math/painter_geometry.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/painters.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace app::portfolio::ui {

namespace kit = app::ui_kit::ui;
namespace pm = app::ui_kit::paint_math;

namespace {
constexpr double kRingSide = 190;
constexpr double kLabelRoom = 70; // beside the ring, for the outside labels
constexpr double kTitleHeight = 26;
constexpr double kLegendRow = 20;
constexpr int kLegendColumns = 3;

// A percentage that cannot be parsed counts as 0, so its row gets no segment but keeps its place
// in the legend and grid.
double percentValue(const AssetAllocationRow& row) {
    return core::parseDecimalLenient(row.percentage).value_or(0);
}
} // namespace

QString allocationSegmentLabel(const AssetAllocationRow& row) {
    return row.symbol + row.percentage + QLatin1Char('%');
}

const QStringList& allocationGridColumns() {
    static const QStringList columns{QStringLiteral("Symbol"),     QStringLiteral("Market"),
                                     QStringLiteral("Investment"), QStringLiteral("MarketValue"),
                                     QStringLiteral("GainLoss"),   QStringLiteral("Percentage")};
    return columns;
}

// The order must match `allocationGridColumns`, since `sync` places the cells by position.
QStringList allocationGridRow(const AssetAllocationRow& row) {
    return {row.symbol,
            row.market.toUpper(),
            core::formatAmount(row.investmentValue),
            core::formatAmount(row.marketValue),
            core::formatAmount(row.gainLoss),
            core::formatAmount(row.percentage)};
}

AllocationRingChart::AllocationRingChart(QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QStringLiteral("Allocation chart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AllocationRingChart::setAllocation(const QString& title,
                                        const QList<AssetAllocationRow>& rows) {
    m_title = title;
    m_rows = rows;
    setAccessibleDescription(segmentLabels().join(QStringLiteral(", ")));
    // The number of legend lines may have changed, and with it the height in `sizeHint`, which the
    // fixed vertical policy makes binding.
    updateGeometry();
    update();
}

QStringList AllocationRingChart::segmentLabels() const {
    QStringList labels;
    for (const AssetAllocationRow& r : m_rows)
        labels.append(allocationSegmentLabel(r));
    return labels;
}

std::vector<double> AllocationRingChart::segmentValues() const {
    std::vector<double> values;
    for (const AssetAllocationRow& r : m_rows)
        values.push_back(percentValue(r));
    return values;
}

QSize AllocationRingChart::sizeHint() const {
    // Rounds up to whole legend lines: 4 rows give (4 + 2) / 3 = 2. The hint is then 330 wide and
    // 26 + 190 + 40 + 40 + 8 = 304 high, where the first 40 is the 20 above and the 20 below the
    // ring in `paintEvent`.
    const int legendRows = int((m_rows.size() + kLegendColumns - 1) / kLegendColumns);
    return QSize(int(kRingSide + 2 * kLabelRoom),
                 int(kTitleHeight + kRingSide + 40 + legendRows * kLegendRow + 8));
}

void AllocationRingChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(c.text);
    p.drawText(QRectF(0, 0, width(), kTitleHeight), Qt::AlignCenter, m_title);

    // The painter takes shares of the whole; the segments keep the rows' proportions.
    const std::vector<double> values = segmentValues();
    double sum = 0;
    for (double v : values)
        sum += std::max(v, 0.0);
    // Negative values count as 0 and the rest are scaled to add up to 1: 50, 30 and -20 give
    // 0.625, 0.375 and 0. When nothing is positive all shares are 0, which avoids a division by
    // zero.
    std::vector<double> shares;
    for (double v : values)
        shares.push_back(sum > 0 ? std::max(v, 0.0) / sum : 0);
    const QPointF origin((width() - kRingSide) / 2, kTitleHeight + 20);
    p.save();
    p.translate(origin);
    kit::paintDonut(p, QSizeF(kRingSide, kRingSide), shares, -1, kit::withAlpha(c.border, 0.3));
    p.restore();

    // Outside labels: a connector from the segment's middle out of the ring, then the label.
    const pm::DonutLayout d = pm::donutLayout(shares, -1, kRingSide, kRingSide);
    const QPointF centre = origin + QPointF(kRingSide / 2, kRingSide / 2);
    // The ellipse runs along the middle of the stroke, so half the stroke width leads to the
    // ring's outer edge.
    const double outer = d.ellipse.width / 2 + d.strokeWidth / 2;
    const auto& palette = pm::donutPalette();
    QFont small = font();
    small.setPixelSize(11);
    p.setFont(small);
    const QFontMetricsF fm(small);
    // Labels of narrow neighbouring segments would overprint: on each side they are placed top
    // to bottom at least a line apart, and the connector bends to where its label went.
    struct Placed {
        qsizetype row;
        QPointF from, bend;
        bool right;
        double y;
        QColor colour;
    };
    std::vector<Placed> placed;
    // Counts separately from `i`, because rows without a positive share are skipped and the arcs
    // are taken to hold only the others, in order. With shares 0.6, 0 and 0.4, row 2 reads arc 1.
    int arc = 0;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (shares[std::size_t(i)] <= 0)
            continue;
        const pm::DonutArc& a = d.arcs[std::size_t(arc++)];
        const double mid = a.start + a.sweep / 2;
        const QPointF dir(std::cos(mid), std::sin(mid));
        // The connector starts 2 px inside the outer edge, so no gap shows, and bends 12 px
        // outside it. The sign of `dir.x()` decides which side the label goes to.
        const QPointF bend = centre + dir * (outer + 12);
        placed.push_back({i, centre + dir * (outer - 2), bend, dir.x() >= 0, bend.y(),
                          QColor::fromRgba(palette[std::size_t(a.colourIndex)])});
    }
    const double line = fm.height();
    for (const bool right : {false, true}) {
        // Holds pointers into `placed`, which must not grow from here on. Sorting the pointers
        // leaves `placed` itself in row order.
        std::vector<Placed*> side;
        for (Placed& pl : placed)
            if (pl.right == right)
                side.push_back(&pl);
        std::sort(side.begin(), side.end(),
                  [](const Placed* x, const Placed* y) { return x->y < y->y; });
        // Labels are only ever pushed down, never up. With a line height of 13, positions 100, 105
        // and 130 become 100, 113 and 130.
        for (std::size_t k = 1; k < side.size(); ++k)
            side[k]->y = std::max(side[k]->y, side[k - 1]->y + line);
    }
    for (const Placed& pl : placed) {
        const QPointF bend(pl.bend.x(), pl.y);
        const QPointF to = bend + QPointF(pl.right ? 10 : -10, 0);
        p.setPen(QPen(pl.colour, 1));
        p.drawPolyline(QList<QPointF>{pl.from, bend, to});
        const QString label = allocationSegmentLabel(m_rows.at(pl.row));
        const double w = fm.horizontalAdvance(label);
        p.setPen(c.text);
        p.drawText(QRectF(pl.right ? to.x() + 2 : to.x() - 2 - w, to.y() - line / 2, w + 1, line),
                   Qt::AlignVCenter | (pl.right ? Qt::AlignLeft : Qt::AlignRight), label);
    }

    // The legend: a swatch and the symbol, three to a row.
    const double top = origin.y() + kRingSide + 20;
    const double cell = width() / double(kLegendColumns);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Fills the legend line by line: at a width of 330 each cell is 110 wide, so row 4 falls
        // in column 1 of the second line, with x = 122 and y = top + 20.
        const double x = cell * double(i % kLegendColumns) + 12;
        const double y = top + kLegendRow * double(i / kLegendColumns);
        // The remainder starts the palette again when there are more rows than colours.
        p.fillRect(QRectF(x, y + 5, 10, 10),
                   QColor::fromRgba(palette[std::size_t(i % qsizetype(palette.size()))]));
        p.setPen(c.text);
        p.drawText(QRectF(x + 16, y, cell - 30, kLegendRow), Qt::AlignVCenter | Qt::AlignLeft,
                   m_rows.at(i).symbol);
    }
}

PortfolioAllocationView::PortfolioAllocationView(PortfolioPageController& controller,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    setAccessibleName(QStringLiteral("Asset allocation"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(QStringLiteral("Allocation tabs"));
    for (const QString& label : PortfolioPageController::allocationTabLabels())
        m_tabs->addTab(label);
    // Set before the signal is connected, so taking over the controller's tab is not reported back
    // to it as a user's choice.
    m_tabs->setCurrentIndex(m_c.allocationTab());
    connect(m_tabs, &QTabBar::currentChanged, this,
            [this](int tab) { m_c.onAllocationTabChanged(tab); });
    column->addWidget(m_tabs);
    m_title = new QLabel(this);
    m_title->setAccessibleName(QStringLiteral("Allocation title"));
    m_title->hide(); // the chart draws its title; the label names the block for readers
    m_ring = new AllocationRingChart(this);
    column->addWidget(m_ring);
    m_grid = new QTableWidget(0, int(allocationGridColumns().size()), this);
    m_grid->setAccessibleName(QStringLiteral("Allocation grid"));
    m_grid->setHorizontalHeaderLabels(allocationGridColumns());
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    m_grid->horizontalHeader()->setFixedHeight(kGridRowHeight);
    // Market and Percentage get 140, the other four 200, 1080 in all; a narrower view scrolls
    // sideways.
    for (int i = 0; i < m_grid->columnCount(); ++i)
        m_grid->setColumnWidth(i, i == 1 || i == 5 ? 140 : 200);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_grid);
    column->addStretch(1);
    sync();
}

void PortfolioAllocationView::sync() {
    const bool holdings = m_c.positionsTab() == PortfolioPageController::Holdings;
    m_tabs->setVisible(!holdings);
    if (m_tabs->currentIndex() != m_c.allocationTab()) {
        // The tab bar is following the controller here; without the blocker `currentChanged` would
        // call `onAllocationTabChanged` from within the sync.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(m_c.allocationTab());
    }
    const QString title = PortfolioPageController::allocationTitle(m_c.currentAllocationKind());
    m_title->setText(title);
    const QList<AssetAllocationRow>& rows = m_c.allocation().rows;
    m_ring->setAllocation(title, rows);
    m_ring->setVisible(!rows.isEmpty());
    m_grid->setVisible(!rows.isEmpty());
    // Shrinking the count drops surplus rows with their items. For the rows that stay, `setItem`
    // deletes the old item and takes ownership of the new one.
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = allocationGridRow(rows.at(r));
        for (int col = 0; col < cells.size(); ++col) {
            auto* item = new QTableWidgetItem(cells.at(col));
            item->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(r, col, item);
        }
    }
    // Tall enough for all rows, as the vertical scroll bar is off: 3 rows give 210, of which the
    // header and rows take 160 and the rest is left for the frame and the horizontal scroll bar.
    m_grid->setFixedHeight((int(rows.size()) + 2) * 42);
}

} // namespace app::portfolio::ui
