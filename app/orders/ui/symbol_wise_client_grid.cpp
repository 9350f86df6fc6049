/*
 * Shows the controller's clients in a table and switches a stack between that table, a loading
 * skeleton and a message. The controller's stateChanged signal and the model's reset both lead to
 * refreshState, which picks the page. Column widths dragged by the user go to the controller and
 * are read back as it kept them, with a flag that stops widths set by code from being stored as
 * the user's own. Committing a volume with Enter moves the selection down and opens the next
 * editor on a later turn of the event loop, so volumes can be typed in one run.
 */
#include "app/orders/ui/symbol_wise_client_grid.h"

#include "app/orders/symbol_wise_bulk_order_controller.h"
#include "app/orders/symbol_wise_grid_model.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/animated_marks.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace app::orders::ui {

namespace kit = app::ui_kit::ui;

namespace {

// Pixels added to a measured text so that it does not fill its cell from edge to edge.
constexpr int kFitPadding = 16;

// Bold and sign colours from the model's roles; the volume editor takes digits only, all of
// them selected so that typing replaces the volume.
class SymbolWiseCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base call comes first because it fills the option's font and palette from the model; the
    // bold face and the colour then go on top. A sign of 0, which a missing role value also reads
    // as, leaves the text colour alone.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(SymbolWiseGridModel::BoldRole).toBool())
            option->font.setBold(true);
        const int sign = index.data(SymbolWiseGridModel::SignRole).toInt();
        if (sign != 0) {
            const kit::ThemeColors t = kit::ThemeColors::fromPalette(option->palette);
            option->palette.setColor(QPalette::Text, sign > 0 ? t.rising() : t.falling());
        }
        option->textElideMode = Qt::ElideRight;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The pattern must match the whole text, so a sign, a point or a space is refused, while
        // an empty field is accepted. The editor owns the validator, and both go away together.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
        edit->setAccessibleName(QStringLiteral("Volume"));
        return edit;
    }

    // The cast holds because createEditor makes nothing but a QLineEdit. Writing back is left to
    // the base class, which hands the editor's text to the model.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* edit = static_cast<QLineEdit*>(editor);
        edit->setText(index.data(Qt::EditRole).toString());
        edit->selectAll();
    }
};

} // namespace

SymbolWiseClientGrid::SymbolWiseClientGrid(SymbolWiseBulkOrderController& controller,
                                           QWidget* parent)
    : QWidget(parent)
    , m_c(&controller) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    col->addWidget(m_stack);
    m_message = new app::ui_kit::ui::ErrorLine(this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setObjectName(QStringLiteral("symbolWiseGridMessage"));
    m_message->setAccessibleName(tr("Client grid status"));
    m_stack->addWidget(m_message);
    m_skeleton = new kit::SkeletonTable(this);
    m_skeleton->setAccessibleName(tr("Loading clients"));
    m_stack->addWidget(m_skeleton);

    m_model = new SymbolWiseGridModel(controller, this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("symbolWiseGrid"));
    m_table->setAccessibleName(tr("Clients of the symbol"));
    m_table->setModel(m_model);
    auto* delegate = new SymbolWiseCellDelegate(m_table);
    m_table->setItemDelegate(delegate);
    // Enter commits the volume and goes on to the next client's.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // The delegate gives this hint for Enter; Escape, Tab and a loss of focus close
                // the editor with other hints and do not move on. The zero timer lets the view
                // finish closing this editor before the next one is opened.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    QTimer::singleShot(0, this, [this] { moveSelection(1); });
            });
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setSortingEnabled(false);
    m_table->setWordWrap(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(int(SymbolWiseBulkOrderController::kMinColumnWidth));
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    // A label wider than the column a user narrowed it to ends in "…" rather than being cut.
    header->setTextElideMode(Qt::ElideRight);
    QFont hf = header->font();
    hf.setBold(true);
    header->setFont(hf);
    m_table->installEventFilter(this);
    m_stack->addWidget(m_table);

    // This signal also comes when code sets a width, hence the flag. An unknown section yields a
    // default column with an empty key, which the key check below turns away, and the tick
    // column's width is not stored.
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (m_applyingWidths || !m_c)
            return;
        const QString key = m_model->columns().value(section).key;
        if (key.isEmpty() || key == SymbolWiseGridModel::kTickKey)
            return;
        // The width is stored first and then read back. If a drag to 500 is kept as 300, the
        // section goes back to 300, and the flag stops that second resize from being stored in
        // turn.
        m_c->setBulkColumnWidth(key, size);
        // The controller limits the width: a drag past a limit snaps back to it.
        const int kept = int(m_c->bulkColumnWidth(key, size));
        if (kept != size) {
            m_applyingWidths = true;
            m_table->horizontalHeader()->resizeSection(section, kept);
            m_applyingWidths = false;
        }
    });
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this,
            &SymbolWiseClientGrid::autoFitBulkColumn);
    // The header's tick ticks or clears every client.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (m_c && m_model->columns().value(section).key == SymbolWiseGridModel::kTickKey)
            m_c->toggleAllClientTicks();
    });
    // The value passed to the model is empty: the click says which client's tick was hit, not
    // which state it should take.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        m_table->setFocus(Qt::MouseFocusReason);
        if (m_model->columns().value(index.column()).key == SymbolWiseGridModel::kTickKey)
            m_model->setData(index, {}, Qt::CheckStateRole);
    });
    // Connected after setModel, so the view has already dealt with the reset when the widths are
    // applied to its new columns.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        refreshState();
    });
    connect(&controller, &SymbolWiseBulkOrderController::stateChanged, this,
            &SymbolWiseClientGrid::refreshState);
    // The controller may already hold loaded rows when the grid is built, so the first display
    // does not wait for a signal.
    applyWidths();
    refreshState();
}

// Sets every column from the controller's stored widths. The flag stays up for the whole loop;
// otherwise each default width would be reported by sectionResized and stored as if the user had
// chosen it.
void SymbolWiseClientGrid::applyWidths() {
    if (!m_c)
        return;
    m_applyingWidths = true;
    const auto cols = m_model->columns();
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].key == SymbolWiseGridModel::kTickKey) {
            // The tick column takes its fixed width each time, so a drag of it lasts only until
            // the widths are next applied.
            m_table->setColumnWidth(i, SymbolWiseGridModel::kTickWidth);
            continue;
        }
        // A column the user has not sized is at least as wide as its label: the bold capitals
        // of "Available Cash" are wider than its default, and a right-aligned label that does
        // not fit lost its first letters.
        const double fallback = std::max(cols[i].defaultWidth, labelWidth(i));
        m_table->setColumnWidth(i, int(m_c->bulkColumnWidth(cols[i].key, fallback)));
    }
    m_applyingWidths = false;
}

bool SymbolWiseClientGrid::showsSkeleton() const {
    return m_stack->currentWidget() == m_skeleton;
}

QString SymbolWiseClientGrid::messageText() const {
    return m_stack->currentWidget() == m_message ? m_message->text() : QString();
}

// Picks the page in order of precedence: a running load shows the skeleton whatever was loaded
// before, then comes the prompt when nothing is loaded, then the notice for a symbol without
// positions. An empty text at the end means that there are rows to show.
void SymbolWiseClientGrid::refreshState() {
    if (!m_c)
        return;
    if (m_c->isLoading()) {
        m_message->clear();
        m_stack->setCurrentWidget(m_skeleton);
        return;
    }
    QString text;
    if (!m_c->isLoaded())
        text = QStringLiteral("Enter a symbol and press Refresh to see every client's position");
    else if (m_c->positionReply().rows.isEmpty())
        text =
            QStringLiteral("No ") +
            (m_c->isTakeUpSelected() ? QStringLiteral("Take Up") : QStringLiteral("Liquidation")) +
            QStringLiteral(" positions in ") + m_c->loadedSymbol();
    m_message->setText(text);
    // The cast gives both branches a common pointer type, which the conditional operator needs.
    m_stack->setCurrentWidget(text.isEmpty() ? static_cast<QWidget*>(m_table) : m_message);
}

// A label that measures 70 pixels in bold capitals gives 70 + 16 + 8 = 94. The column must exist,
// since at() does not allow an index out of range; both callers here see to that.
int SymbolWiseClientGrid::labelWidth(int column) const {
    QFont hf = m_table->horizontalHeader()->font();
    hf.setBold(true);
    return QFontMetrics(hf).horizontalAdvance(m_model->columns().at(column).label.toUpper()) +
           kFitPadding + 8;
}

void SymbolWiseClientGrid::autoFitBulkColumn(int column) {
    if (!m_c)
        return;
    const auto cols = m_model->columns();
    if (column < 0 || column >= cols.size() || cols[column].key == SymbolWiseGridModel::kTickKey)
        return;
    // The text with the most characters stands for the column, and the first one wins a tie; only
    // that one is then measured.
    QString longest;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QString t = m_model->cellText(r, column);
        if (t.size() > longest.size())
            longest = t;
    }
    // Measured in bold because the delegate may draw any cell bold, which takes more room than the
    // table's normal face.
    QFont bold = m_table->font();
    bold.setBold(true);
    int content = 0;
    if (!longest.isEmpty())
        content = QFontMetrics(bold).horizontalAdvance(longest) + kFitPadding;
    // A content width of 136 and a label width of 94 give 140. applyWidths then reads the width
    // back, so the column shows what the controller kept.
    m_c->setBulkColumnWidth(cols[column].key, std::max(content, labelWidth(column)) + 4);
    applyWidths();
}

// The target is held within the rows: with 5 rows, a step down from row 4 stays on row 4. Without
// a current cell the first row is taken, whatever the step.
void SymbolWiseClientGrid::moveSelection(int step) {
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = m_table->currentIndex();
    const int row = current.isValid() ? std::clamp(current.row() + step, 0, rows - 1) : 0;
    const QModelIndex volume =
        m_model->index(row, m_model->columnOf(SymbolWiseGridModel::kVolumeKey));
    m_table->setCurrentIndex(volume);
    m_table->scrollTo(volume);
    // After the frame, when the row still exists, the dealer types the next volume at once.
    QTimer::singleShot(0, m_table, [this, row] {
        if (!isVisible() || row >= m_model->rowCount())
            return;
        const QModelIndex v =
            m_model->index(row, m_model->columnOf(SymbolWiseGridModel::kVolumeKey));
        m_table->edit(v);
    });
}

// Up and Down are consumed here, so the table does not also move the current cell itself; other
// keys pass through.
bool SymbolWiseClientGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            moveSelection(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace app::orders::ui
