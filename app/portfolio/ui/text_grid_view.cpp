/*
 * Shows rows of text cells in a table, wrapped in a frame with an error line, a placeholder and a
 * footer. Rows pass from the frame to the model, which answers the view's requests for text, font,
 * alignment and colour. Column widths go both ways between the view and the TextGridWidths object,
 * with a flag that stops the view from writing back the widths it is applying. Tone colours come
 * from the view's theme and are pushed into the model at construction and on a palette change.
 * After setRows(), call showState(), because it picks the visible page from the model's row count.
 */
#include "app/portfolio/ui/text_grid_view.h"

#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace app::portfolio::ui {

TextGridModel::TextGridModel(QList<TextGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns)) {}

void TextGridModel::setRows(QList<TextGridRow> rows) {
    // A whole new reply each time: nothing of the old rows carries over.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TextGridModel::setToneColours(QHash<int, QColor> colours) {
    m_tones = std::move(colours);
    // With no rows the last index would be row -1, which is invalid. Naming only the foreground
    // role tells views that text and sizes are unchanged.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::ForegroundRole});
}

// The table is flat: a valid parent is a cell, and cells have no children.
int TextGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const TextGridRow& row = m_rows.at(index.row());
    // A row may be shorter than the column list: 3 cells under 5 columns leave the last two blank
    // and plain. Cells beyond the last column are not shown.
    const TextGridCell cell = index.column() < row.size() ? row.at(index.column()) : TextGridCell{};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cell.text;
    case Qt::TextAlignmentRole:
        return int((m_columns.at(index.column()).rightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    case Qt::FontRole:
        // Only the weight is set on this font; the item delegate fills in the rest from the view's
        // own font.
        if (cell.bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        // A plain tone, or one without a colour in the map, returns nothing, and the view then
        // uses its normal text colour.
        if (cell.tone != CellTone::plain && m_tones.contains(int(cell.tone)))
            return m_tones.value(int(cell.tone));
        return {};
    default:
        return {};
    }
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title.toUpper();
    if (role == Qt::TextAlignmentRole)
        return int((m_columns.at(section).rightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    return {};
}

// With null widths the model has no columns and drags are not stored. The columns are read once,
// here, so later changes to the widths object affect sizes only.
TextGridView::TextGridView(TextGridWidths* widths, QWidget* parent)
    : QTableView(parent)
    , m_widths(widths)
    , m_model(new TextGridModel(widths ? widths->columns() : QList<TextGridColumn>(), this)) {
    setModel(m_model);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Columns can be up to 500 wide, so scrolling by whole columns would jump.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView* header = horizontalHeader();
    header->setFixedHeight(kHeaderHeight);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(int(TextGridWidths::kMinWidth));
    header->setMaximumSectionSize(int(TextGridWidths::kMaxWidth));
    // A stretched last column would take its size from the window, and the resize signal would
    // store that as if it had been dragged.
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setTextElideMode(Qt::ElideRight);
    QFont bold = header->font();
    bold.setBold(true);
    bold.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    header->setFont(bold);
    // The signal fires for resizes made by code as well as by dragging, so m_applying keeps the
    // former out of the stored widths.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!m_applying && m_widths)
            m_widths->setWidth(column, size);
    });
    if (widths)
        connect(widths, &TextGridWidths::changed, this, &TextGridView::applyWidths);
    applyWidths();
    applyTones();
}

void TextGridView::applyWidths() {
    if (!m_widths)
        return;
    // Without the flag each resize would be stored straight away. As the cast cuts any fraction, a
    // width of 120.7 would then be overwritten with 120.
    m_applying = true;
    for (int i = 0; i < m_model->columnCount(); ++i)
        horizontalHeader()->resizeSection(i, int(m_widths->width(i)));
    m_applying = false;
}

// Replaces the whole map with colours read from the theme at this moment, so it must run again
// whenever the palette changes. Plain has no entry and keeps the default text colour.
void TextGridView::applyTones() {
    const ui_kit::ui::ThemeColors c = ui_kit::ui::ThemeColors::of(this);
    m_model->setToneColours({{int(CellTone::gain), c.rising()},
                             {int(CellTone::loss), c.falling()},
                             {int(CellTone::warning), c.transitional()}});
}

void TextGridView::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        applyTones();
}

TextGridFrame::TextGridFrame(TextGridWidths* widths, const QString& name, QWidget* parent)
    : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setObjectName(QStringLiteral("listError"));
    m_error->setAccessibleName(tr("Error"));
    m_error->setWordWrap(true);
    m_error->setContentsMargins(0, 8, 0, 0);
    m_error->hide();
    box->addWidget(m_error);
    box->addSpacing(24);

    m_body = new QStackedWidget(this);
    m_grid = new TextGridView(widths, m_body);
    m_grid->setAccessibleName(name);
    m_empty = new QLabel(m_body);
    m_empty->setAlignment(Qt::AlignCenter);
    // The stack stretches its page to full size, so the spinner sits in a box whose layout keeps
    // it centred.
    auto* spinnerBox = new QWidget(m_body);
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    m_spinner = new ui_kit::ui::Spinner(28, 3, spinnerBox);
    m_spinner->setAccessibleName(tr("Loading"));
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    // The order of these three calls sets the page numbers showState() uses: 0 grid, 1 text, 2
    // spinner.
    m_body->addWidget(m_grid);
    m_body->addWidget(m_empty);
    m_body->addWidget(spinnerBox);
    box->addWidget(m_body, 1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(4, 16, 4, 16);
    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("listFooter"));
    m_footer->setTextFormat(Qt::RichText);
    footer->addWidget(m_footer);
    footer->addStretch(1);
    m_footSpinner = new ui_kit::ui::Spinner(14, 2, this);
    m_footSpinner->setAccessibleName(tr("Loading"));
    m_footSpinner->hide();
    footer->addWidget(m_footSpinner);
    box->addLayout(footer);
}

// Leaves the visible page as it is, even when the rows go from none to some.
void TextGridFrame::setRows(QList<TextGridRow> rows) {
    m_grid->gridModel()->setRows(std::move(rows));
}

void TextGridFrame::setError(const QString& text) {
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
    // The colour is read on each call, so a message set after a theme change gets the new shade.
    QPalette p = m_error->palette();
    p.setColor(QPalette::WindowText, ui_kit::ui::ThemeColors::of(this).falling());
    m_error->setPalette(p);
}

void TextGridFrame::showState(bool busy, const QString& emptyText) {
    m_empty->setText(emptyText);
    m_empty->setAccessibleName(emptyText);
    // Rows win over busy: a reload with rows present keeps the grid and runs only the footer
    // spinner. Without rows, busy gives page 2 and idle gives page 1.
    m_body->setCurrentIndex(m_grid->gridModel()->rowCount() > 0 ? 0 : busy ? 2 : 1);
    m_footSpinner->setVisible(busy);
}

} // namespace app::portfolio::ui
