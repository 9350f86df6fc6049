/*
 * Lays out one group of positions with its filter chips, grid and card, and lets the user hide it,
 * switch its mode and drag its sizes. Clicks and drags change only the controller; its updated
 * signal leads to sync(), which reads the state back into the widgets and ends in applyLayout().
 * That method also runs on a resize and when the grid's model is reset or gains or loses rows,
 * because the width decides the arrangement and the row count the automatic height. Without a
 * controller the widgets are built but both methods return at once.
 */
#include "app/portfolio/ui/position_section.h"
#include "app/ui_kit/ui/common/window_scale.h"

#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/position_rows.h"
#include "app/portfolio/ui/future_leverage_cards.h"
#include "app/portfolio/ui/position_grid_view.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace app::portfolio::ui {

namespace {

// A strip that is dragged to resize something: reports the movement along its axis on every
// drag step, the start of a drag and double clicks. Draws a short bar in the border colour.
class DragStrip : public QWidget {
public:
    // The axis is the direction of the drag, not of the bar: Qt::Vertical makes a strip 10 high
    // that reports changes of y and draws a bar 56 wide and 2 high.
    DragStrip(Qt::Orientation axis, QWidget* parent)
        : QWidget(parent)
        , m_axis(axis) {
        if (axis == Qt::Vertical) {
            setFixedHeight(10);
            setCursor(Qt::SizeVerCursor);
        } else {
            setFixedWidth(10);
            setCursor(Qt::SizeHorCursor);
        }
    }
    // The callbacks may stay empty, as each is tested before its call; the split handle sets only
    // onMove.
    std::function<void()> onStart;
    std::function<void(int)> onMove;
    std::function<void()> onDoubleClick;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui_kit::ui::ThemeColors::of(this).border);
        const QSizeF bar = m_axis == Qt::Vertical ? QSizeF(56, 2) : QSizeF(2, 56);
        QRectF r(QPointF(0, 0), bar);
        r.moveCenter(QRectF(rect()).center());
        p.drawRoundedRect(r, 2, 2);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Global coordinates are needed because the strip itself moves while its drag resizes the
        // widgets around it; local ones would shift along with it.
        m_last = e->globalPosition().toPoint();
        if (onStart)
            onStart();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton))
            return;
        const QPoint now = e->globalPosition().toPoint();
        const int delta = m_axis == Qt::Vertical ? now.y() - m_last.y() : now.x() - m_last.x();
        // Each step counts from the last one: y going 400, 407, 405 reports 7 and then -2, so a
        // receiver can simply add the values up.
        m_last = now;
        if (delta != 0 && onMove)
            onMove(delta);
    }
    // Qt delivers the first click's press, and so onStart, before this event. The base handler is
    // not called, since it would run mousePressEvent() and with it onStart once more.
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (onDoubleClick)
            onDoubleClick();
    }

private:
    Qt::Orientation m_axis;
    QPoint m_last;
};

// Header, the rows and the horizontal scroll bar: the whole grid without a vertical scroll.
int autoGridHeight(const QTableView* grid) {
    const int rows = grid->model() ? grid->model()->rowCount() : 0;
    const QHeaderView* header = grid->horizontalHeader();
    // A height set with setFixedHeight() shows in minimumHeight() but not in the header's size
    // hint, so the larger of the two counts. A header of 68 and 3 rows of 60 make 248, to which
    // the scroll bar and both frame edges are added.
    return std::max(header->sizeHint().height(), header->minimumHeight()) +
           rows * grid->verticalHeader()->defaultSectionSize() +
           grid->horizontalScrollBar()->sizeHint().height() + 2 * grid->frameWidth();
}

} // namespace

PositionSection::PositionSection(DAccountPosition* controller, bool holdings,
                                 PositionGridView* grid, QWidget* card, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_holdings(holdings)
    , m_chips(new QButtonGroup(this))
    , m_grid(grid)
    , m_card(card) {
    setObjectName(holdings ? QStringLiteral("holdingsSection")
                           : QStringLiteral("openPositionsSection"));
    // The grid's height is the one dragged on screen or that of its rows, both window pixels;
    // the split's sizes are set on each layout, so they are brought to the window here.
    app::ui_kit::ui::keepWindowPixels(m_grid);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 16, 0, 0);
    box->setSpacing(6);

    auto* header = new QHBoxLayout;
    // title() depends on m_holdings, which the initialiser list has already set.
    m_title = new QLabel(title(), this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    header->addWidget(m_title);
    header->addSpacing(12);
    m_visibility = new QToolButton(this);
    m_visibility->setAutoRaise(true);
    header->addWidget(m_visibility);
    header->addStretch(1);
    m_table = new QPushButton(tr("Table"), this);
    m_chart = new QPushButton(tr("Chart"), this);
    // A button group is exclusive by default, so checking one mode unchecks the other.
    auto* modes = new QButtonGroup(this);
    for (QPushButton* b : {m_table, m_chart}) {
        b->setCheckable(true);
        modes->addButton(b);
        header->addWidget(b);
    }
    box->addLayout(header);

    m_chipRow = new QWidget(this);
    auto* chipBox = new QHBoxLayout(m_chipRow);
    chipBox->setContentsMargins(0, 0, 0, 0);
    chipBox->setSpacing(8);
    // Several chips can be on at once. The id given to addButton() is the chip's index, which
    // idClicked hands to the controller and chip() looks up.
    m_chips->setExclusive(false);
    for (int i = 0; i < positionChipLabels().size(); ++i) {
        auto* chip = new QPushButton(m_chipRow);
        chip->setCheckable(true);
        m_chips->addButton(chip, i);
        chipBox->addWidget(chip);
    }
    chipBox->addStretch(1);
    box->addWidget(m_chipRow);

    // The grid with its height handle under it, then the split handle and the chart: side by
    // side on a wide panel, one under the other on a narrow one.
    m_body = new QWidget(this);
    m_bodyBox = new QBoxLayout(QBoxLayout::LeftToRight, m_body);
    m_bodyBox->setContentsMargins(0, 2, 0, 0);
    m_bodyBox->setSpacing(0);
    m_gridColumn = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_gridColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Reparenting makes this section's widgets the owners of the grid and, further down, of the
    // card: both are deleted with the section.
    grid->setParent(m_gridColumn);
    column->addWidget(grid);
    auto* height = new DragStrip(Qt::Vertical, m_gridColumn);
    height->setToolTip(QStringLiteral("Drag to set grid height · double-click for auto"));
    m_heightHandle = height;
    column->addWidget(height);
    column->addStretch(1);
    auto* split = new DragStrip(Qt::Horizontal, m_body);
    m_splitHandle = split;
    app::ui_kit::ui::keepWindowPixels(m_splitHandle);
    app::ui_kit::ui::keepWindowPixels(m_gridColumn);
    card->setParent(m_body);
    // With the Ignored policy the size hints of the two have no say in their widths, so the
    // stretch factors set in applyLayout() can decide how the row is shared.
    for (QWidget* w : {m_gridColumn, card}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        w->setSizePolicy(policy);
    }
    card->setMinimumWidth(220);
    m_bodyBox->addWidget(m_gridColumn);
    m_bodyBox->addWidget(split);
    m_bodyBox->addWidget(card, 1);
    box->addWidget(m_body, 1);

    // A stored height of 0 or less means automatic, so a drag first needs a figure to count from.
    // A height that is already stored is left alone.
    height->onStart = [this] {
        if (m_controller && m_controller->gridHeight(m_holdings) <= 0)
            m_controller->setGridHeight(m_holdings, std::max(140, m_grid->height() - 34 - 25));
    };
    // The stored height never drops below 140 here: 150 moved by -20 would be 130 and is kept as
    // 140.
    height->onMove = [this](int dy) {
        if (m_controller && m_controller->gridHeight(m_holdings) > 0)
            m_controller->setGridHeight(m_holdings,
                                        std::max(140.0, m_controller->gridHeight(m_holdings) + dy));
    };
    // Zero brings back the height of the rows, and so also undoes the figure that onStart stored
    // at the first press of the double click.
    height->onDoubleClick = [this] {
        if (m_controller)
            m_controller->setGridHeight(m_holdings, 0);
    };
    split->onMove = [this](int dx) {
        // The strip's own 10 pixels do not count: in a body 1010 wide, a move of 50 adds 50 / 1000
        // = 0.05 to the split. The test below prevents a division by zero or a negative width in a
        // body that has no room yet.
        const double usable = m_body->width() - 10;
        if (m_controller && usable > 0)
            m_controller->setGridSplit(m_holdings,
                                       m_controller->gridSplit(m_holdings) + dx / usable);
    };
    // The automatic height depends on the number of rows, so a change of it needs a new layout.
    // The grid must have its model by now, as one set later would not be connected.
    if (QAbstractItemModel* model = grid->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, &PositionSection::applyLayout);
        connect(model, &QAbstractItemModel::rowsInserted, this, &PositionSection::applyLayout);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &PositionSection::applyLayout);
    }

    connect(m_visibility, &QToolButton::clicked, this, [this] {
        if (m_controller)
            m_controller->setSectionVisible(m_holdings, !m_controller->sectionVisible(m_holdings));
    });
    connect(m_table, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->setChartMode(m_holdings, false);
    });
    connect(m_chart, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->setChartMode(m_holdings, true);
    });
    // The click has already flipped the button's own check mark; sync() sets it again from the
    // controller, whose state decides.
    connect(m_chips, &QButtonGroup::idClicked, this, [this](int id) {
        if (!m_controller)
            return;
        if (m_holdings)
            m_controller->toggleHoldingChip(id);
        else
            m_controller->toggleOpenPositionChip(id);
    });
    // Updates with other ids are passed over, so a new id that affects this section has to be
    // added to the list.
    if (controller)
        connect(controller, &DAccountPosition::updated, this, [this](const QString& id) {
            if (id == QLatin1String("sections") || id == QLatin1String("chips") ||
                id == QLatin1String("holdings") || id == QLatin1String("openPositions"))
                sync();
        });
    // The chips and the Hide/Show button have no text until this first call.
    sync();
}

QString PositionSection::title() const {
    return m_holdings ? QStringLiteral("Holdings / Collaterals") : QStringLiteral("Open Positions");
}

// Gives null for an index that has no chip.
QAbstractButton* PositionSection::chip(int index) const {
    return m_chips->button(index);
}

void PositionSection::sync() {
    if (!m_controller)
        return;
    const QList<PortfolioOpenPositionEntity>& positions =
        m_holdings ? m_controller->holdings() : m_controller->openPositions();
    setVisible(!positions.isEmpty());
    const bool shown = m_controller->sectionVisible(m_holdings);
    const bool chart = m_controller->chartMode(m_holdings);
    m_visibility->setText(shown ? tr("Hide") : tr("Show"));
    m_visibility->setToolTip((shown ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + title());
    m_table->setVisible(shown);
    m_chart->setVisible(shown);
    // An exclusive group ignores the unchecking of its active button, so on a change of mode it is
    // the setChecked(true) call that clears the other one.
    m_table->setChecked(!chart);
    m_chart->setChecked(chart);
    m_chipRow->setVisible(shown && !chart);
    m_body->setVisible(shown);
    m_gridColumn->setVisible(!chart);
    const PositionChips chips =
        m_holdings ? m_controller->holdingChips() : m_controller->openPositionChips();
    const QStringList& labels = positionChipLabels();
    // Chip 0 counts every position and the others their matches, whichever chips are on: with 5
    // positions, 2 of them matching chip 3, chip 0 shows (5) and chip 3 shows (2). The chip states
    // need an entry for each label.
    for (int i = 0; i < labels.size(); ++i) {
        int count = 0;
        for (const auto& p : positions)
            count += (i == 0 || positionMatchesChip(p, i)) ? 1 : 0;
        QAbstractButton* chip = m_chips->button(i);
        chip->setText(labels.at(i) + QStringLiteral(" (%1)").arg(count));
        chip->setChecked(chips[std::size_t(i)]);
    }
    applyLayout();
}

bool PositionSection::isSideBySide() const {
    // The body is measured, not the section; at exactly 720 the card still goes under the grid.
    return m_body->width() > 720;
}

void PositionSection::applyLayout() {
    if (!m_controller)
        return;
    const double h = m_controller->gridHeight(m_holdings);
    // The height is fixed either way, so the layout cannot stretch or squeeze the grid; a dragged
    // height stays the same whatever the number of rows.
    m_grid->setFixedHeight(h > 0 ? int(h) : autoGridHeight(m_grid));
    const bool chart = m_controller->chartMode(m_holdings);
    // The Future and Leverage pair stands side by side when it has the section to itself.
    if (auto* pair = qobject_cast<FutureLeverageCards*>(m_card))
        pair->setSideBySide(chart);
    const bool beside = isSideBySide();
    m_bodyBox->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_bodyBox->setSpacing(beside ? 0 : 12);
    m_splitHandle->setVisible(beside && !chart);
    // Beside each other the two share the width by the split (the grid at least 280, the chart
    // at least 220); stretch factors rather than fixed widths, so the widths never hold the
    // panel wider than it is.
    const double split = m_controller->gridSplit(m_holdings);
    const bool shared = beside && !chart;
    // A split of 0.75 gives the factors 750 and 250. In the top-to-bottom direction the factors
    // would divide the height instead, so both go back to 0.
    m_bodyBox->setStretchFactor(m_gridColumn, shared ? int(split * 1000) : 0);
    m_bodyBox->setStretchFactor(m_card, shared ? int((1 - split) * 1000) : 0);
    // The minimum has to be cleared again when the width is no longer shared, or the column would
    // keep its claim to it in a narrow panel.
    m_gridColumn->setMinimumWidth(shared ? app::ui_kit::ui::scaledWidth(this, 280) : 0);
    // A dragged height of 300 makes the handle 334 high. When the width is not shared the handle
    // is hidden and its height does not matter.
    if (shared)
        m_splitHandle->setFixedHeight(h > 0 ? int(h) + 34
                                            : app::ui_kit::ui::scaledHeight(this, 160));
    // Comes last, once the direction, spacing and sizes above have been set.
    app::ui_kit::ui::applyWindowScale(m_body);
}

void PositionSection::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    applyLayout();
}

} // namespace app::portfolio::ui
