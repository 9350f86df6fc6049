#include "app/watch/ui/market_watch_grid_view.h"

#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/watch/ui/column_chooser_popup.h"
#include "app/watch/watch_popup_placement.h"
#include "app/watch/watch_row_reveal.h"

#include "app/ui_kit/ui/common/row_selection.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace app::watch {

namespace {
// The columns of a notice's range, a bit each.
quint32 columnsOf(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    quint32 columns = 0;
    for (int c = topLeft.column(); c <= bottomRight.column(); ++c)
        columns |= 1u << c;
    return columns;
}
} // namespace

MarketWatchGridView::MarketWatchGridView(WatchController& controller, WatchColumnSettings& columns,
                                         WatchAppearance& appearance, QWidget* parent)
    : QTableView(parent)
    , m_controller(controller)
    , m_gridModel(controller.model())
    , m_main(true)
    , m_columns(columns)
    , m_appearance(appearance)
    , m_delegate(new WatchCellDelegate(appearance, this)) {
    setUp();
}

MarketWatchGridView::MarketWatchGridView(WatchController& controller, WatchGridModel& capModel,
                                         WatchColumnSettings& columns, WatchAppearance& appearance,
                                         QWidget* parent)
    : QTableView(parent)
    , m_controller(controller)
    , m_gridModel(capModel)
    , m_main(false)
    , m_columns(columns)
    , m_appearance(appearance)
    , m_delegate(new WatchCellDelegate(appearance, this)) {
    setUp();
}

void MarketWatchGridView::setUp() {
    setModel(&m_gridModel);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                if (now.row() != before.row())
                    followSelectedRow(now.row());
            });
    // The headers show titles, which change through headerDataChanged; a cell notice only makes
    // a header with sections sized to their contents measure again, and these are sized by hand
    // (Interactive, Fixed). Unheard, each of the hundreds of notices a batch sends reaches the
    // grid alone instead of three views.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
        disconnect(&m_gridModel, &QAbstractItemModel::dataChanged, header, nullptr);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    app::ui_kit::ui::keepRowSelectionThemed(this);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // No sorted column at first: enabling sorting would otherwise sort by the first column.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumWidth(12);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);

    if (m_main) {
        connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this]() { saveColumns(); });
        connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                [this]() { saveColumns(); });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this]() {
            reportViewport();
            m_controller.markWatchGridInteraction();
        });
    }
    // Row drag on the Favourite tab: the header move is undone and the model moves the row, so
    // that the list order and the grid order stay one.
    connect(verticalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int oldVisual, int newVisual) {
                if (m_movingRow)
                    return;
                m_movingRow = true;
                verticalHeader()->moveSection(newVisual, oldVisual);
                m_movingRow = false;
                const int dest = newVisual > oldVisual ? newVisual + 1 : newVisual;
                m_gridModel.moveRows({}, oldVisual, 1, {}, dest);
            });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // A tap on a Symbol cell edits it where the list may be edited (the Favourite tab) and
        // does nothing elsewhere.
        if (index.column() == watchColumnOf(QuoteField::symbolCode)) {
            if (index.flags().testFlag(Qt::ItemIsEditable) && state() != EditingState) {
                setCurrentIndex(index);
                edit(index);
            }
            return;
        }
        const QString key = index.data(WatchGridModel::RowKeyRole).toString();
        const qsizetype sep = key.indexOf(u'_');
        if (sep > 0 && key != WatchGridModel::kBlankRowKey)
            Q_EMIT symbolActivated(key.left(sep), key.mid(sep + 1));
    });
    if (m_main) {
        horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
                [this](const QPoint& pos) {
                    showColumnChooserPopup(horizontalHeader()->mapToGlobal(pos));
                });
    }
    // A scroll area reports its menu position in viewport coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex at = indexAt(pos);
        if (!at.isValid())
            return;
        const QString key = at.data(WatchGridModel::RowKeyRole).toString();
        if (key.isEmpty() || key == WatchGridModel::kBlankRowKey)
            return; // a row without a symbol opens no menu
        Q_EMIT rowMenuRequested(viewport()->mapToGlobal(pos), key, selectedRowKeys());
    });
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
            &MarketWatchGridView::autoFitColumn);
    connect(&m_appearance, &WatchAppearance::changed, this, &MarketWatchGridView::applyAppearance);
    if (m_main) {
        connect(&m_columns, &WatchColumnSettings::layoutChanged, this,
                &MarketWatchGridView::applyColumnLayout);
        connect(&m_controller, &WatchController::tabChanged, this, &MarketWatchGridView::syncToTab);
        connect(&m_gridModel, &QAbstractItemModel::modelReset, this,
                &MarketWatchGridView::reportViewport);
    }
    applyAppearance();
    applyColumnLayout();
    syncToTab();
}

void MarketWatchGridView::applyAppearance() {
    const double scale = m_appearance.fontScale();
    const double ratio = devicePixelRatioF();
    QFont f = QApplication::font(this);
    const double base = f.pointSizeF() > 0 ? f.pointSizeF() : 9.0;
    if (!m_appearance.fontFamily().isEmpty())
        f.setFamilies({m_appearance.fontFamily(), QStringLiteral("Inter")});
    f.setPointSizeF(qMax(6.0, base * scale));
    setFont(f);
    verticalHeader()->setDefaultSectionSize(int(snapToPhysicalPixels(kRowHeight * scale, ratio)));
    horizontalHeader()->setFixedHeight(int(snapToPhysicalPixels(kHeaderHeight * scale, ratio)));
    setShowGrid(false); // the delegate draws the lines of the chosen border mode

    // The user's role colours go into the palette; without them the theme's palette stands.
    using S = DWatchColorSlot;
    auto slot = [this](S s) { return m_appearance.slotColor(s); };
    QPalette pal = QApplication::palette(this);
    // Without a highlight of the user's own, the theme's row selection (kept by the follower
    // installed with the view); with one, its text in black or white, whichever reads on it.
    setProperty("customSelection", bool(slot(S::highlight)));
    if (slot(S::highlight)) {
        const QColor mark = QColor::fromRgba(*slot(S::highlight));
        pal.setColor(QPalette::Highlight, mark);
        pal.setColor(QPalette::HighlightedText,
                     watchLuminance(mark) > 0.45 ? QColor(Qt::black) : QColor(Qt::white));
    }
    if (slot(S::background))
        pal.setColor(QPalette::Base, QColor::fromRgba(*slot(S::background)));
    else if (m_appearance.glassMode()) {
        // No colour of the user's: the panel's glass surface shows through the rows.
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::AlternateBase, Qt::transparent);
    }
    setPalette(pal);
    // The grid paints its background itself, cell by cell (see paintEvent); where it is opaque
    // nothing under the cells needs painting first.
    viewport()->setAutoFillBackground(false);
    syncViewportOpacity();
    QPalette headerPal = pal;
    if (slot(S::header)) {
        headerPal.setColor(QPalette::Button, QColor::fromRgba(*slot(S::header)));
        headerPal.setColor(QPalette::Window, QColor::fromRgba(*slot(S::header)));
    }
    const auto headerBack = slot(S::header) ? slot(S::header) : slot(S::background);
    if (headerBack) {
        const QColor c = QColor::fromRgba(*headerBack);
        headerPal.setColor(QPalette::ButtonText,
                           watchLuminance(c) > 0.45 ? QColor(Qt::black) : QColor(Qt::white));
    }
    horizontalHeader()->setPalette(headerPal);
    m_delegate->refresh(pal, font());
    viewport()->update();
}

void MarketWatchGridView::applyColumnLayout() {
    m_applyingLayout = true;
    QHeaderView* h = horizontalHeader();
    const WatchColumnLayout capLayout =
        m_main ? WatchColumnLayout() : WatchColumnLayout::defaults();
    const WatchColumnLayout& layout = m_main ? m_columns.layout() : capLayout;
    for (int visual = 0; visual < layout.order.size(); ++visual) {
        const int logical = watchColumnOf(layout.order[visual]);
        const int from = h->visualIndex(logical);
        if (from != visual)
            h->moveSection(from, visual);
    }
    for (int c = 0; c < kWatchColumnCount; ++c) {
        const QuoteField f = marketWatchColumns()[c].field;
        h->resizeSection(c, layout.widthOf(f));
        h->setSectionHidden(c, layout.hidden.contains(f));
    }
    m_applyingLayout = false;
}

void MarketWatchGridView::syncToTab() {
    const bool favourite = m_main && m_controller.selectedTab() == WatchController::Favourite;
    verticalHeader()->setSectionsMovable(favourite);
    verticalHeader()->setVisible(favourite);
}

void MarketWatchGridView::saveColumns() {
    if (m_applyingLayout || !m_main)
        return;
    QHeaderView* h = horizontalHeader();
    QList<QuoteField> order;
    QHash<QuoteField, int> widths;
    for (int visual = 0; visual < kWatchColumnCount; ++visual) {
        const int logical = h->logicalIndex(visual);
        order.append(marketWatchColumns()[logical].field);
        if (!h->isSectionHidden(logical))
            widths.insert(marketWatchColumns()[logical].field, h->sectionSize(logical));
    }
    m_columns.columnsChanged(order, widths);
}

std::optional<QVariantMap> MarketWatchGridView::currentRowCells() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return m_gridModel.rowCells(current.row());
}

QStringList MarketWatchGridView::selectedRowKeys() const {
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    QStringList keys;
    for (int r : rows) {
        const QString key = m_gridModel.rowKey(r);
        if (!key.isEmpty() && key != WatchGridModel::kBlankRowKey)
            keys.append(key);
    }
    return keys;
}

bool MarketWatchGridView::revealRow(const QString& key) {
    const int row = m_gridModel.rowOfKey(key);
    if (row < 0)
        return false;
    engine::Clock& clock = m_controller.clock();
    // A new reveal takes over the scroll; the row of the one before is left as it was.
    if (m_revealStep)
        clock.cancel(m_revealStep);
    m_revealStep = 0;
    m_revealKey = key;
    m_revealFrom = verticalScrollBar()->value();
    // Every row has the same height, so a row's offset is its index times that height.
    m_revealTo = revealScrollTarget(row, verticalHeader()->defaultSectionSize(),
                                    verticalScrollBar()->maximum());
    m_revealStartMs = clock.monotonicMs();
    m_revealStep = clock.singleShot(kRevealFrameMs, this, [this] { stepReveal(); });
    return true;
}

void MarketWatchGridView::followSelectedRow(int row) {
    engine::Clock& clock = m_controller.clock();
    if (m_followStep)
        clock.cancel(m_followStep);
    m_followStep = 0;
    if (row < 0)
        return;
    // After the frame that shows the selection; a hidden grid has no scroll to move.
    m_followStep = clock.singleShot(0, this, [this, row] {
        m_followStep = 0;
        if (!isVisible() || m_revealStep)
            return;
        m_followFrom = verticalScrollBar()->value();
        m_followTo = revealScrollTarget(row, verticalHeader()->defaultSectionSize(),
                                        verticalScrollBar()->maximum());
        if (m_followTo == m_followFrom)
            return;
        m_followStartMs = m_controller.clock().monotonicMs();
        m_followStep =
            m_controller.clock().singleShot(kRevealFrameMs, this, [this] { stepFollow(); });
    });
}

void MarketWatchGridView::stepFollow() {
    engine::Clock& clock = m_controller.clock();
    m_followStep = 0;
    const qint64 elapsed = clock.monotonicMs() - m_followStartMs;
    const double done = followScrollProgress(int(qMin<qint64>(elapsed, kFollowScrollMs)));
    verticalScrollBar()->setValue(m_followFrom +
                                  int(std::lround((m_followTo - m_followFrom) * done)));
    if (elapsed < kFollowScrollMs)
        m_followStep = clock.singleShot(kRevealFrameMs, this, [this] { stepFollow(); });
}

void MarketWatchGridView::stepReveal() {
    engine::Clock& clock = m_controller.clock();
    m_revealStep = 0;
    const qint64 elapsed = clock.monotonicMs() - m_revealStartMs;
    const double done = revealScrollProgress(int(qMin<qint64>(elapsed, kRevealScrollMs)));
    verticalScrollBar()->setValue(m_revealFrom +
                                  int(std::lround((m_revealTo - m_revealFrom) * done)));
    if (elapsed >= kRevealScrollMs) {
        finishReveal();
        return;
    }
    m_revealStep = clock.singleShot(kRevealFrameMs, this, [this] { stepReveal(); });
}

void MarketWatchGridView::finishReveal() {
    // The rows may have moved while the grid scrolled: the key finds the row again.
    const QString key = std::exchange(m_revealKey, QString());
    const int row = m_gridModel.rowOfKey(key);
    if (row < 0)
        return;
    const QModelIndex symbol = m_gridModel.index(row, watchColumnOf(QuoteField::symbolCode));
    selectionModel()->setCurrentIndex(symbol, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    QColor tint = app::ui_kit::ui::ThemeColors::of(this).accent;
    tint.setAlphaF(kRevealTintAlpha);
    m_delegate->setRowTint(key, tint);
    viewport()->update();
    // Each flash has its own timer, which clears only its own row.
    m_controller.clock().singleShot(kRevealFlashMs, this, [this, key] {
        m_delegate->setRowTint(key, std::nullopt);
        viewport()->update();
    });
}

std::optional<QColor> MarketWatchGridView::rowTint(const QString& key) const {
    return m_delegate->rowTint(key);
}

void MarketWatchGridView::reportViewport() {
    if (!m_main)
        return;
    m_controller.setViewport({double(verticalHeader()->defaultSectionSize()),
                              double(verticalScrollBar()->value()), double(viewport()->height())});
}

ColumnChooserPopup* MarketWatchGridView::buildColumnMenu() {
    auto* menu = new ColumnChooserPopup(this);
    QHeaderView* h = horizontalHeader();
    for (int visual = 0; visual < kWatchColumnCount; ++visual) {
        const int logical = h->logicalIndex(visual);
        const WatchColumn& column = marketWatchColumns()[logical];
        if (isFixedWatchColumn(column.field))
            continue; // never hidden, so never offered
        QAction* a = menu->addColumnEntry(column.title, !h->isSectionHidden(logical));
        a->setData(int(column.field));
        connect(a, &QAction::toggled, this, [this, field = column.field](bool shown) {
            m_columns.setColumnHidden(field, !shown);
        });
    }
    menu->addDivider();
    connect(menu->addCommand(tr("Show All")), &QAction::triggered, this,
            [this]() { m_columns.showAllColumns(); });
    connect(menu->addCommand(tr("Default")), &QAction::triggered, this,
            [this]() { m_columns.resetToDefault(); });
    return menu;
}

ColumnChooserPopup* MarketWatchGridView::showColumnChooserPopup(const QPoint& globalPos) {
    ColumnChooserPopup* menu = buildColumnMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFixedWidth(kColumnChooserWidth);
    const QRect area = screen()->geometry();
    menu->move(area.topLeft() +
               columnChooserPopupPosition(globalPos - area.topLeft(), area.size()));
    menu->show();
    return menu;
}

int watchAutoFitWidth(const QStringList& cellTexts, bool changeColumn, bool dragHandle,
                      const QString& title, const QFont& cellFont, const QFont& headerFont) {
    // The longest text by its number of characters (the first of equals), as the cell shows it:
    // the change column's pill puts its arrow in front of a value that is not zero.
    QString longest;
    for (QString text : cellTexts) {
        if (changeColumn && !text.isEmpty()) {
            const double v = QString(text).remove(u',').remove(u'%').toDouble();
            if (v > 0)
                text.prepend(QStringLiteral("\u25B2 "));
            else if (v < 0)
                text.prepend(QStringLiteral("\u25BC "));
        }
        if (text.size() > longest.size())
            longest = text;
    }
    int cell = 0;
    if (!longest.isEmpty()) {
        QFont bold = cellFont;
        bold.setBold(true);
        cell = QFontMetrics(bold).horizontalAdvance(longest) + 20 + (dragHandle ? 25 : 0) +
               (changeColumn ? 12 : 0);
    }
    if (changeColumn) {
        // The pill as the cell paints it: its text, 12 of padding, inside the cell's 4 and 6.
        const int pill = QFontMetrics(cellFont).horizontalAdvance(longest) + 12 + 10;
        cell = qMax(cell, pill + 20);
    }
    const int header = QFontMetrics(headerFont).horizontalAdvance(title) + 20 + 18;
    return qMax(cell, header) + 4;
}

void MarketWatchGridView::autoFitColumn(int logical) {
    QStringList texts;
    const int rows = model()->rowCount();
    texts.reserve(rows);
    for (int r = 0; r < rows; ++r)
        texts << model()->index(r, logical).data().toString();
    const QuoteField field = marketWatchColumns()[logical].field;
    const bool dragHandle = field == QuoteField::symbolCode && m_main &&
                            m_controller.selectedTab() == WatchController::Favourite;
    const int width =
        watchAutoFitWidth(texts, field == QuoteField::netChangePercentage, dragHandle,
                          marketWatchColumns()[logical].title, font(), horizontalHeader()->font());
    horizontalHeader()->resizeSection(logical,
                                      int(snapToPhysicalPixels(width, devicePixelRatioF())));
}

void MarketWatchGridView::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && state() != QAbstractItemView::EditingState &&
        m_controller.selectedTab() == WatchController::Favourite && currentIndex().isValid()) {
        const QModelIndex symbol =
            model()->index(currentIndex().row(), watchColumnOf(QuoteField::symbolCode));
        setCurrentIndex(symbol);
        edit(symbol);
        return;
    }
    QTableView::keyPressEvent(e);
}

void MarketWatchGridView::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    reportViewport();
}

void MarketWatchGridView::syncViewportOpacity() {
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent,
                             viewport()->palette().brush(viewport()->backgroundRole()).isOpaque());
}

bool MarketWatchGridView::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::Wheel && m_main)
        m_controller.markWatchGridInteraction();
    if (e->type() == QEvent::PaletteChange) // whatever set it: what shows under the cells
        syncViewportOpacity();
    return QTableView::viewportEvent(e);
}

void MarketWatchGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                      const QList<int>& roles) {
    // Most live notices are for rows out of sight, which the table would map to an empty
    // rectangle one by one. An open editor and a screen reader still hear of every change.
    if (state() != EditingState && !QAccessible::isActive() && topLeft.model() == &m_gridModel) {
        if (topLeft.row() == bottomRight.row()) {
            const int y = rowViewportPosition(topLeft.row());
            if (y < 0 ? y + rowHeight(topLeft.row()) <= 0 : y >= viewport()->height())
                return;
        }
        if (isVisible()) {
            // A busy feed changes most rows between two notices, which then come as one range
            // over the whole grid: only the changed cells in sight are repainted, not all of it
            // (nor, for a row's notice, the columns between its changed ones).
            viewport()->update(changedCellsInView(topLeft, bottomRight));
            return;
        }
    }
    // A hidden grid with no editor open and nobody reading it needs only the range (the table
    // marks its viewport, which repaints nothing while hidden).
    const bool heard = state() == EditingState || QAccessible::isActive();
    if (heard && topLeft.model() == &m_gridModel && topLeft.row() != bottomRight.row() &&
        m_gridModel.isNoticing()) {
        // One range standing for the changed cells of many rows: an open editor and a screen
        // reader hear of those cells alone, as when each row's came apart. Given the whole
        // range, the table would put the model's text back into the editor being typed in.
        const quint32 inRange = columnsOf(topLeft, bottomRight);
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            forEachColumnRun(m_gridModel.noticedColumns(row) & inRange, [&](int first, int last) {
                QTableView::dataChanged(m_gridModel.index(row, first), m_gridModel.index(row, last),
                                        roles);
            });
        }
        return;
    }
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

QRegion MarketWatchGridView::changedCellsInView(const QModelIndex& topLeft,
                                                const QModelIndex& bottomRight) const {
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    const int height = viewport()->height();
    const int width = viewport()->width();
    const int firstRow = std::max(topLeft.row(), std::max(rows->logicalIndexAt(0), 0));
    const int lastShown = rows->logicalIndexAt(height - 1);
    const int lastRow = std::min(bottomRight.row(), lastShown < 0 ? rows->count() - 1 : lastShown);
    const quint32 inRange = columnsOf(topLeft, bottomRight);
    // Banded as a region wants its rectangles: by row from the top, by x in a row, the cells next
    // to each other on screen in one rectangle.
    QList<QRect> rects;
    QList<std::pair<int, int>> spans; // x and width of one row's changed cells in sight
    for (int row = firstRow; row <= lastRow; ++row) {
        quint32 mask = m_gridModel.noticedColumns(row) & inRange;
        if (!mask || rows->isSectionHidden(row))
            continue;
        spans.clear();
        for (; mask; mask &= mask - 1) {
            const int column = std::countr_zero(mask);
            const int x = columnViewportPosition(column);
            const int w = columnWidth(column);
            if (columns->isSectionHidden(column) || w <= 0 || x >= width || x + w <= 0)
                continue;
            spans.append({x, w});
        }
        std::sort(spans.begin(), spans.end());
        const int y = rowViewportPosition(row);
        const int h = rowHeight(row);
        const qsizetype rowStart = rects.size();
        for (const auto& [x, w] : spans) {
            if (rects.size() > rowStart && rects.last().right() + 1 == x)
                rects.last().setRight(x + w - 1);
            else
                rects.append(QRect(x, y, w, h));
        }
    }
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

void MarketWatchGridView::paintEvent(QPaintEvent* e) {
    // The table's own loop builds a full item option and asks the style for a row panel for
    // every cell; a batch of ticks repaints a few hundred cells, so this loop hands the delegate
    // only what it reads. What the delegate does not draw (grid lines, spans, alternate rows,
    // right-to-left, drop indicators) goes to the table's loop.
    // The viewport fills no background of its own: under a flashing cell the fill would be
    // painted over at once, and at a busy feed most painted cells flash. Every other pixel of
    // the region gets the background here, as the viewport's own fill would give it.
    const QBrush background = viewport()->palette().brush(viewport()->backgroundRole());
    if (showGrid() || alternatingRowColors() || isRightToLeft() || dragDropMode() != NoDragDrop ||
        rowSpan(0, 0) != 1 || columnSpan(0, 0) != 1 || itemDelegate() != m_delegate) {
        {
            QPainter fill(viewport());
            for (const QRect& area : e->region())
                fill.fillRect(area, background);
        }
        QTableView::paintEvent(e);
        return;
    }
    QPainter painter(viewport());
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    const int rowEnd = rows->length() - rows->offset();
    const int columnEnd = columns->length() - columns->offset();
    // Past the last row and the last column.
    for (const QRect& area :
         e->region() &
             (QRegion(columnEnd, 0, std::max(0, viewport()->width() - columnEnd),
                      viewport()->height()) +
              QRegion(0, rowEnd, viewport()->width(), std::max(0, viewport()->height() - rowEnd))))
        painter.fillRect(area, background);
    if (rows->count() == 0 || columns->count() == 0)
        return;
    QPalette palette = this->palette();
    palette.setCurrentColorGroup(isEnabled() ? QPalette::Normal : QPalette::Disabled);
    const QItemSelectionModel* selection = selectionModel();
    const bool anySelected = selection && selection->hasSelection();
    // The row panel the style draws under a selected cell, as the table's loop has it drawn.
    const bool selectionPanel =
        anySelected &&
        style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    const bool flashCovers = m_delegate->flashCoversCell();
    // The visible cells.
    const int firstRow = std::max(rows->visualIndexAt(0), 0);
    const int firstColumn = std::max(columns->visualIndexAt(0), 0);
    const int lastRow = rows->visualIndexAt(viewport()->height()) < 0
                            ? rows->count() - 1
                            : rows->visualIndexAt(viewport()->height());
    const int lastColumn = columns->visualIndexAt(viewport()->width()) < 0
                               ? columns->count() - 1
                               : columns->visualIndexAt(viewport()->width());
    // Painting under a clip of many rectangles costs far more per pixel than under one (every
    // fill and glyph is cut span by span): each rectangle of the region is painted under a clip
    // of its own, and a cell under two of them is painted in each, each time only its part.
    const bool clipEach = e->region().rectCount() > 1;
    for (const QRect& area : e->region()) {
        if (area.top() >= rowEnd || area.left() >= columnEnd)
            continue;
        if (clipEach)
            painter.setClipRect(area);
        const int top = std::max(rows->visualIndexAt(area.top()), firstRow);
        const int left = std::max(columns->visualIndexAt(area.left()), firstColumn);
        const int bottom =
            std::min(rows->visualIndexAt(std::min(area.bottom(), rowEnd - 1)), lastRow);
        const int right =
            std::min(columns->visualIndexAt(std::min(area.right(), columnEnd - 1)), lastColumn);
        for (int vr = top; vr <= bottom; ++vr) {
            const int row = rows->logicalIndex(vr);
            if (rows->isSectionHidden(row))
                continue;
            const int y = rowViewportPosition(row);
            const int h = rowHeight(row);
            for (int vc = left; vc <= right; ++vc) {
                const int column = columns->logicalIndex(vc);
                if (columns->isSectionHidden(column))
                    continue;
                const bool selected =
                    anySelected &&
                    selection->isSelected(m_gridModel.index(row, column, rootIndex()));
                const QRect cell(columnViewportPosition(column), y, columnWidth(column), h);
                if (selected || !flashCovers || m_gridModel.cellPaint(row, column).flash == 0)
                    painter.fillRect(cell, background);
                if (selected && selectionPanel)
                    painter.fillRect(cell, palette.brush(QPalette::Highlight));
                m_delegate->paintCell(&painter, cell, m_gridModel, row, column, selected, palette);
            }
        }
    }
}

} // namespace app::watch
