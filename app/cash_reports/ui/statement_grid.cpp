/*
 * Draws a statement table as two separate views over one model, a custom header strip and a row
 * table whose own header is hidden, and pairs it with an empty or loading page. Because the views
 * are separate, column widths and horizontal position have to be copied between them: drags on the
 * header set the table's widths, and the table's scroll bar sets the header's offset. applyWidths
 * sizes both views from saved widths or scaled defaults, and runs again after a model reset or a
 * change of window scale. StatementBody chooses between the grid and the other page.
 */
#include "app/cash_reports/ui/statement_grid.h"
#include "app/ui_kit/ui/common/window_scale.h"

#include "app/cash_reports/statement_table_model.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace app::cash_reports::ui {

namespace {

constexpr int kRowHeight = 36;
constexpr int kCellPadding = 8;
constexpr int kScrollBarThickness = 10;

class StatementHeader : public QHeaderView {
public:
    StatementHeader(bool upperCase, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
        , m_upper(upperCase) {}

protected:
    void paintSection(QPainter* p, const QRect& rect, int section) const override {
        if (!rect.isValid())
            return;
        const auto colours = ui_kit::ui::ThemeColors::of(this);
        p->save();
        // The accent is only a 10% tint, so the surface colour goes under it to make the strip
        // opaque.
        p->fillRect(rect, colours.surface);
        p->fillRect(rect, ui_kit::ui::withAlpha(colours.accent, 0.10));
        QString title = model()->headerData(section, Qt::Horizontal).toString();
        if (m_upper)
            title = title.toUpper();
        QFont f = font();
        f.setBold(true);
        p->setFont(f);
        p->setPen(colours.heading);
        const auto align = Qt::Alignment(
            model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        const QRect text = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
        // Titles may wrap, so eliding allows twice the text width, about two lines: a 120 px
        // section leaves 104 px for text and elides at 208 px.
        p->drawText(text, int(align) | Qt::TextWordWrap,
                    QFontMetrics(f).elidedText(title, Qt::ElideRight, text.width() * 2));
        // The resize handle at the right edge.
        p->setPen(colours.gridLine());
        p->drawLine(rect.topRight() + QPoint(0, 8), rect.bottomRight() - QPoint(0, 8));
        p->restore();
    }

private:
    bool m_upper;
};

// Paints the whole cell without calling the base class, so selection, ink, text and the row line
// are all drawn here, and extras the base would draw, such as an icon or a focus frame, do not
// appear.
class StatementCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto colours = ui_kit::ui::ThemeColors::of(option.widget);
        const auto tone = CellTone(index.data(StatementTableModel::ToneRole).toInt());
        QColor ink = colours.text;
        QFont f = option.font;
        switch (tone) {
        case CellTone::credit:
            ink = colours.rising();
            break;
        case CellTone::debit:
            ink = colours.falling();
            break;
        case CellTone::strong:
            f.setWeight(QFont::DemiBold);
            break;
        case CellTone::normal:
            break;
        }
        p->save();
        if (option.state & QStyle::State_Selected)
            p->fillRect(option.rect, ui_kit::ui::withAlpha(colours.accent, 0.12));
        p->setFont(f);
        p->setPen(ink);
        const QRect text = option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
        const int align = index.data(Qt::TextAlignmentRole).toInt();
        p->drawText(
            text, align,
            QFontMetrics(f).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        QPen line(colours.border);
        line.setWidthF(0.5);
        p->setPen(line);
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }
};

} // namespace

// Works one way, from the row table's bar to the header. The header is the connection's context
// object, so the link ends when either of the two is destroyed.
void linkStatementHeaderScroll(QScrollBar* body, QHeaderView* header) {
    QObject::connect(body, &QScrollBar::valueChanged, header, [header](int value) {
        // Not laid out yet: there is no offset to follow with.
        if (!header->isVisible() || !header->model())
            return;
        if (header->offset() != value)
            header->setOffset(value);
    });
}

StatementGrid::StatementGrid(StatementTableModel* model, int headerHeight, bool upperCaseTitles,
                             ResizeColumn onResize, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_header(new StatementHeader(upperCaseTitles, this))
    , m_table(new QTableView(this)) {
    m_header->setObjectName(QStringLiteral("statementHeader"));
    m_header->setAccessibleName(tr("Column titles"));
    m_header->setModel(model);
    m_header->setSectionsClickable(false);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setMinimumSectionSize(60);
    m_header->setMaximumSectionSize(500);
    m_header->setFixedHeight(headerHeight);
    m_header->setStretchLastSection(false);
    m_header->viewport()->installEventFilter(this);

    m_table->setObjectName(QStringLiteral("statementRows"));
    m_table->setAccessibleName(tr("Statement rows"));
    // Both setModel calls come before the modelReset connection below. Qt runs slots in connection
    // order, so the views have rebuilt their sections by the time applyWidths sizes them.
    m_table->setModel(model);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setShowGrid(false);
    // Per-pixel scrolling makes the bar's value a pixel offset, which is what the header's
    // setOffset takes; scrolling per item would make it a column number.
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->horizontalScrollBar()->setFixedHeight(kScrollBarThickness);
    m_table->verticalScrollBar()->setFixedWidth(kScrollBarThickness);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setItemDelegate(new StatementCellDelegate(m_table));
    m_table->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_header);
    layout->addWidget(m_table, 1);

    linkStatementHeaderScroll(m_table->horizontalScrollBar(), m_header);
    // Copies a user's drag to the table and reports it by column title, the same key applyWidths
    // looks up. m_applying silences this while applyWidths resizes sections, so defaults are not
    // reported as a user's choice, and the range check protects at(section).
    connect(m_header, &QHeaderView::sectionResized, this,
            [this, onResize](int section, int, int size) {
                if (m_applying || section < 0 || section >= m_model->columns().size())
                    return;
                m_table->setColumnWidth(section, size);
                if (onResize)
                    onResize(m_model->columns().at(section).title, size);
            });
    // A new reply rebuilds the sections; they keep their widths.
    connect(model, &QAbstractItemModel::modelReset, this,
            [this] { applyWidths(m_saved, m_scale); });
}

void StatementGrid::applyWidths(const QHash<QString, double>& saved) {
    applyWidths(saved, m_scale);
}

void StatementGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followWindowScale();
}

void StatementGrid::followWindowScale() {
    // The window's factors are known once the grid sits in it.
    const double factor = app::ui_kit::ui::windowScale(this).width;
    // An unchanged factor leaves the widths alone, so repeated show events do no extra work.
    if (factor != m_scale)
        applyWidths(m_saved, factor);
}

// A saved width is used as it is, while a default is multiplied by the scale: at 1.25 a default of
// 100 becomes 125, but a saved 120 stays 120. Saved titles that match no column are ignored.
void StatementGrid::applyWidths(const QHash<QString, double>& saved, double widthScale) {
    m_saved = saved;
    m_scale = widthScale;
    m_applying = true;
    const auto& columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        const auto it = saved.constFind(columns.at(i).title);
        const int w =
            it != saved.cend() ? qRound(*it) : qRound(columns.at(i).defaultWidth * widthScale);
        m_header->resizeSection(i, w);
        m_table->setColumnWidth(i, w);
    }
    m_applying = false;
    // Sets the offset directly, because the scroll link skips changes while the header is hidden.
    m_header->setOffset(m_table->horizontalScrollBar()->value());
}

void StatementBody::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The grid may stay hidden behind the empty text; its widths follow the window all the same.
    if (m_grid)
        m_grid->followWindowScale();
}

int StatementGrid::columnWidth(int column) const {
    return m_table->columnWidth(column);
}

bool StatementGrid::eventFilter(QObject* watched, QEvent* event) {
    // The header only follows the rows: it cannot be scrolled by itself.
    if (watched == m_header->viewport() && event->type() == QEvent::Wheel)
        return true;
    return QWidget::eventFilter(watched, event);
}

StatementBody::StatementBody(StatementGrid* grid, const QString& emptyText, QWidget* parent)
    : QWidget(parent)
    , m_grid(grid)
    , m_stack(new QStackedWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    auto* page = new QWidget(m_stack);
    auto* column = new QVBoxLayout(page);
    auto* empty = new QLabel(emptyText, page);
    empty->setObjectName(QStringLiteral("emptyText"));
    empty->setAlignment(Qt::AlignCenter);
    m_empty = empty;
    m_spinner = new ui_kit::ui::Spinner(28, 2.5, page);
    m_spinner->setAccessibleName(tr("Loading"));
    column->addStretch();
    column->addWidget(m_empty, 0, Qt::AlignCenter);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    column->addStretch();
    // The order fixes the indexes render uses: grid 0, message page 1. addWidget also reparents
    // the grid into the stack.
    m_stack->addWidget(grid);
    m_stack->addWidget(page);
}

// busy shows only when there are no rows: rows already present stay on screen during a load with
// no spinner, while an empty body shows either the text or the spinner, never both.
void StatementBody::render(bool hasRows, bool busy) {
    m_stack->setCurrentIndex(hasRows ? 0 : 1);
    m_empty->setVisible(!busy);
    m_spinner->setVisible(busy);
}

} // namespace app::cash_reports::ui
