#include "app/watch/ui/column_chooser_popup.h"
#include "app/ui_kit/ui/common/window_scale.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace app::watch {

namespace {

constexpr int kActionRole = Qt::UserRole + 1;
constexpr int kCheckSize = 14;

// The check mark of a shown column, drawn in the accent.
QIcon checkIcon(const QColor& colour) {
    QPixmap pm(kCheckSize, kCheckSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2, 7.5), QPointF(5.5, 11), QPointF(12, 3.5)}));
    return QIcon(pm);
}

// The entry under the pointer in the accent at 18 %, read from the list's palette as it is now.
class HoverTintDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (option.state & QStyle::State_MouseOver)
            p->fillRect(option.rect,
                        ui_kit::ui::withAlpha(option.palette.color(QPalette::Link), 0.18));
        QStyledItemDelegate::paint(p, option, index);
    }
};

QListWidget* entryList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setAccessibleName(name);
    list->setFrameShape(QFrame::NoFrame);
    list->setTextElideMode(Qt::ElideRight);
    list->setWordWrap(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setIconSize(QSize(kCheckSize, kCheckSize));
    list->setUniformItemSizes(true);
    return list;
}

} // namespace

ColumnChooserPopup::ColumnChooserPopup(QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_columns(entryList(QStringLiteral("Column list"), this))
    , m_divider(new QFrame(this))
    , m_commands(entryList(QStringLiteral("Column commands"), this)) {
    setAccessibleName(QStringLiteral("Columns"));
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    // Both lists take the height of their rows, which already follow the window.
    app::ui_kit::ui::keepWindowPixels(m_columns);
    app::ui_kit::ui::keepWindowPixels(m_commands);
    column->addWidget(m_columns);
    m_divider->setFrameShape(QFrame::HLine);
    m_divider->setAccessibleName(QStringLiteral("Divider"));
    m_divider->hide();
    column->addWidget(m_divider);
    m_commands->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_commands);
    // The entry under the pointer is tinted from the palette. No style sheet: one on a list keeps
    // the window's palette from reaching it, and the chooser then opened as a light list on the
    // dark themes.
    for (QListWidget* list : {m_columns, m_commands}) {
        list->setMouseTracking(true);
        list->viewport()->setAttribute(Qt::WA_Hover);
        list->setItemDelegate(new HoverTintDelegate(list));
        connect(list, &QListWidget::itemClicked, this, &ColumnChooserPopup::activate);
        list->installEventFilter(this);
    }
}

QListWidgetItem* ColumnChooserPopup::addEntry(QListWidget* list, QAction* action) {
    auto* item = new QListWidgetItem(action->text(), list);
    item->setData(kActionRole, QVariant::fromValue(static_cast<QObject*>(action)));
    item->setData(Qt::AccessibleTextRole, action->text());
    return item;
}

QAction* ColumnChooserPopup::addColumnEntry(const QString& title, bool checked) {
    auto* action = new QAction(title, this);
    action->setCheckable(true);
    action->setChecked(checked);
    addAction(action);
    QListWidgetItem* item = addEntry(m_columns, action);
    const QIcon mark =
        checkIcon(ui_kit::ui::ThemeColors::of(parentWidget() ? parentWidget() : this).accent);
    const auto sync = [item, mark](bool on) { item->setIcon(on ? mark : QIcon()); };
    sync(checked);
    connect(action, &QAction::toggled, this, sync);
    return action;
}

void ColumnChooserPopup::addDivider() {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    m_divider->show();
}

QAction* ColumnChooserPopup::addCommand(const QString& title) {
    auto* action = new QAction(title, this);
    addAction(action);
    addEntry(m_commands, action);
    return action;
}

void ColumnChooserPopup::activate(QListWidgetItem* item) {
    auto* action =
        item ? qobject_cast<QAction*>(item->data(kActionRole).value<QObject*>()) : nullptr;
    if (!action)
        return;
    // The popup closes first (a closing popup that deletes itself goes only later).
    close();
    action->trigger();
}

void ColumnChooserPopup::fitToEntries() {
    // The column list takes its rows' height up to the cap and scrolls beyond it; the two
    // commands are always shown whole.
    const auto rowsHeight = [](QListWidget* list) {
        const int row = list->count() > 0 ? list->sizeHintForRow(0) : 0;
        return row * list->count() + 2 * list->frameWidth();
    };
    m_columns->setFixedHeight(std::min(kListHeight, rowsHeight(m_columns)));
    m_commands->setFixedHeight(rowsHeight(m_commands));
    adjustSize();
}

void ColumnChooserPopup::showEvent(QShowEvent* e) {
    fitToEntries();
    QFrame::showEvent(e);
    m_columns->setFocus();
    if (!m_columns->currentItem() && m_columns->count() > 0)
        m_columns->setCurrentRow(0);
}

bool ColumnChooserPopup::eventFilter(QObject* watched, QEvent* event) {
    // The lists would take the keys themselves: Enter and Space run the entry, and the arrows
    // cross between the columns and the commands.
    if (event->type() != QEvent::KeyPress || (watched != m_columns && watched != m_commands))
        return QFrame::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    QListWidget* list = static_cast<QListWidget*>(watched);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate(list->currentItem());
        return true;
    case Qt::Key_Down:
        // Down from the last column goes on to the commands.
        if (list == m_columns && m_columns->currentRow() == m_columns->count() - 1 &&
            m_commands->count() > 0) {
            m_commands->setFocus();
            m_commands->setCurrentRow(0);
            return true;
        }
        break;
    case Qt::Key_Up:
        if (list == m_commands && m_commands->currentRow() <= 0 && m_columns->count() > 0) {
            m_columns->setFocus();
            m_columns->setCurrentRow(m_columns->count() - 1);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace app::watch
