/*
 * Shows the model's rows as a table and keeps the header and the model in step. The model holds
 * the column order and widths: a header drag or resize is passed on to it, and applyModelWidths()
 * copies its widths back to the view. m_syncing marks the changes the view makes itself, so that
 * their header signals are not taken for the user's. Activated rows and right clicks leave as
 * signals that carry the row number.
 */
#include "app/portfolio/ui/position_grid_view.h"

#include "app/portfolio/position_grid_model.h"
#include "app/ui_kit/ui/columns/header_drop_cell.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <cmath>

namespace app::portfolio::ui {

namespace {

class PositionCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call comes first because it fills the font and palette for the index; changes
        // made before it could be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(PositionGridModel::ColumnKeyRole).toString() == QLatin1String("symbol"))
            option->font.setBold(true);
        // A cell without a sign gives 0 here and keeps its normal text colour; 3 would be drawn in
        // the rising colour and -3 in the falling one.
        const int sign = index.data(PositionGridModel::SignRole).toInt();
        if (sign != 0) {
            const auto colours = ui_kit::ui::ThemeColors::fromPalette(option->palette);
            option->palette.setColor(QPalette::Text,
                                     sign > 0 ? colours.rising() : colours.falling());
        }
    }
};

} // namespace

PositionGridView::PositionGridView(PositionGridModel* model, QWidget* parent)
    : QTableView(parent)
    , m_grid(model) {
    setModel(model);
    setItemDelegate(new PositionCellDelegate(this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Design heights; the window brings them to its height factor.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setFixedHeight(kHeaderHeight);
    QHeaderView* h = horizontalHeader();
    h->setSectionsMovable(true);
    h->setMinimumSectionSize(int(PositionGridModel::kMinWidth));
    h->setMaximumSectionSize(int(PositionGridModel::kMaxWidth));
    h->setStretchLastSection(false);
    applyModelWidths();

    m_dropCell = new ui_kit::ui::HeaderDropCell(*h);
    // The model owns the order: a dragged header is put back and the model moves the column,
    // so that the saved order and the logical columns stay one and the same.
    connect(h, &QHeaderView::sectionMoved, this, [this, h](int, int from, int to) {
        // Moving the section back below fires sectionMoved again; the flag ends that inner call,
        // which would otherwise move the column once more.
        if (m_syncing)
            return;
        m_syncing = true;
        // A drag from 1 to 4 is undone with moveSection(4, 1). Visual and logical indexes are then
        // equal again, so `from` can serve as the model's column.
        h->moveSection(to, from);
        m_syncing = false;
        // The model puts the column just before the cell it was dropped on.
        m_grid->moveColumn(from, m_dropCell->cellOr(to));
        applyModelWidths();
    });
    connect(h, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_syncing)
            m_grid->setColumnWidth(section, size);
    });
    connect(h, &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        // Widths are measured in bold, as the symbol is drawn. The callback refers to the local
        // metrics, so it may be used only while this handler runs.
        QFont bold = font();
        bold.setBold(true);
        const QFontMetricsF metrics(bold);
        m_grid->autoFitColumn(
            section, [&metrics](const QString& t) { return metrics.horizontalAdvance(t); });
        applyModelWidths();
    });
    connect(model, &QAbstractItemModel::modelReset, this, &PositionGridView::applyModelWidths);
    connect(this, &QTableView::activated, this,
            [this](const QModelIndex& index) { Q_EMIT rowOpened(index.row()); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = indexAt(pos);
        // A right click outside the cells gives an invalid index and sends no signal.
        if (index.isValid())
            Q_EMIT rowMenuRequested(index.row(), viewport()->mapToGlobal(pos));
    });
}

void PositionGridView::applyModelWidths() {
    // setColumnWidth() fires sectionResized; without the flag the whole-pixel width, 120 for a
    // stored 120.7, would be written back to the model. The flag is cleared at the end rather than
    // restored, so do not call this inside another guarded stretch.
    m_syncing = true;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        setColumnWidth(c, int(m_grid->tableColumnWidth(c)));
    m_syncing = false;
}

} // namespace app::portfolio::ui
