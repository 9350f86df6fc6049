/*
 * Implements the name sheet, the group management page and the page for ordering favourites, all
 * working on one watch controller. The name sheet only emits the entered name, and the function
 * that opens it decides between creating and renaming. The management page redraws its rows when
 * the controller reports a change, while the ordering page edits its own working rows and hands
 * their keys over on save. Both pages replace row widgets in a rebuild, so a change started from
 * inside a row is put off until that row's event has been handled.
 */
#include "app/page_set/ui/watch_group_pages.h"

#include "app/ui_kit/ui/controls/symbol_logo.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
const QString kManageGroupsId = QStringLiteral("WatchListPageManageGroups");
const QColor kCrossRed(0xF4, 0x43, 0x36);
const QColor kCheckGreen(0x1e, 0x9e, 0x50);

// One name serves as both accessible name and tooltip, as the glyph alone says little. An invalid
// colour, such as a default QColor, leaves the button in the theme's own style.
QToolButton* iconButton(const QString& glyph, const QString& name, const QColor& colour,
                        QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(glyph);
    b->setAccessibleName(name);
    b->setToolTip(name);
    b->setAutoRaise(true);
    if (colour.isValid())
        b->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(colour.name()));
    return b;
}
} // namespace

GroupNameSheetBody::GroupNameSheetBody(const QString& initial, QWidget* parent)
    : QWidget(parent)
    , m_accepted(initial) {
    setAccessibleName(QStringLiteral("Group Name"));
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Group Name"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_field = new QLineEdit(initial, this);
    m_field->setPlaceholderText(QStringLiteral("Enter group name"));
    m_field->setAccessibleName(QStringLiteral("Enter group name"));
    // Every edit passes the name rules; a refused one leaves the text as it was.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The rules see the last accepted text beside the new one, so a refused edit can fall back
        // to it. textEdited reports user input alone, so the setText() below does not call this
        // lambda again.
        const QString accepted = PageSetWatchController::acceptGroupNameEdit(m_accepted, text);
        m_accepted = accepted;
        if (accepted != text)
            m_field->setText(accepted);
    });
    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setAccessibleName(QStringLiteral("Group name error"));
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(kCrossRed.name()));
    m_error->hide();
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setAccessibleName(QStringLiteral("Save"));
    // The body does not act on the name itself; whoever opened the sheet listens and answers,
    // through showError() if need be.
    connect(m_save, &QPushButton::clicked, this, [this] { Q_EMIT saveRequested(m_field->text()); });
    // Enter goes through the button's click, so both ways of saving share one path.
    connect(m_field, &QLineEdit::returnPressed, m_save, &QPushButton::click);
    column->addWidget(title);
    column->addWidget(m_field);
    column->addWidget(m_error);
    column->addWidget(m_save);
}

// An empty text hides the line again.
void GroupNameSheetBody::showError(const QString& text) {
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

// No position means a new group; a position means renaming the group there. The field then starts
// with that group's name, or empty if the position is out of range, because value() returns a
// default group.
kit::BottomSheet* openGroupNameSheet(QWidget* window, PageSetWatchController& watch,
                                     std::optional<int> renamePosition) {
    const QString initial = renamePosition ? watch.groups().value(*renamePosition).name : QString();
    auto* body = new GroupNameSheetBody(initial);
    auto* sheet = kit::showAppBottomSheet(window, body, {QColor(), 30}, watch.clock());
    // The watch call in the handler can set off other listeners before the sheet is dismissed, so
    // the sheet is checked once more at that point.
    QPointer<kit::BottomSheet> held(sheet);
    QObject::connect(body, &GroupNameSheetBody::saveRequested, sheet,
                     [held, body, &watch, renamePosition](const QString& name) {
                         if (!renamePosition) {
                             // An empty or too short name closes the sheet without a group.
                             watch.createWatchListGroup(name);
                         } else {
                             // In a rename an empty name is ignored and the sheet stays open
                             // without a message, whereas a name the validator refuses shows its
                             // reason.
                             if (name.isEmpty())
                                 return;
                             if (const auto error =
                                     PageSetWatchController::groupNameValidator(name)) {
                                 body->showError(*error);
                                 return;
                             }
                             watch.renameWatchListGroup(*renamePosition, name);
                         }
                         if (held)
                             held->dismiss();
                     });
    body->field()->setFocus();
    return sheet;
}

// The page keeps a reference to the controller, which must outlive it, and builds the fixed frame
// once; rebuild() replaces just the group rows.
ManageGroupsPage::ManageGroupsPage(PageSetWatchController& watch, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_watch(watch)
    , m_actions(std::move(actions)) {
    setAccessibleName(QStringLiteral("Manage Groups"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(
        new kit::TitledPageBar(QStringLiteral("Manage Groups"), m_actions.back, this));
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(QStringLiteral("Groups"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    inner->setAccessibleName(QStringLiteral("Group rows"));
    auto* innerColumn = new QVBoxLayout(inner);
    // The rows have a layout of their own above the button, so rows added in a rebuild stay above
    // "+ New Group".
    m_list = new QVBoxLayout;
    innerColumn->addLayout(m_list);
    m_newGroup = new QPushButton(QStringLiteral("+ New Group"), inner);
    m_newGroup->setAccessibleName(QStringLiteral("+ New Group"));
    m_newGroup->setFlat(true);
    connect(m_newGroup, &QPushButton::clicked, this, [this] {
        if (m_actions.newGroup)
            m_actions.newGroup();
    });
    innerColumn->addWidget(m_newGroup, 0, Qt::AlignLeft);
    innerColumn->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    // The controller's updates carry view ids, and those that do not name this page are ignored.
    connect(&m_watch, &PageSetWatchController::updated, this, [this](const QStringList& ids) {
        if (ids.contains(kManageGroupsId))
            rebuild();
    });
    rebuild();
}

// Deletes the old boxes at once, not later. A box takes its label, both buttons and their
// connections with it, so this must not run inside a click of one of those buttons.
void ManageGroupsPage::rebuild() {
    for (const GroupRow& r : m_rows)
        delete r.box;
    m_rows.clear();
    const watch::WatchListGroups& groups = m_watch.groups();
    for (int i = 0; i < groups.size(); ++i) {
        // The box gets the scroll area's inner widget as its parent, the same one that holds the
        // button below the rows.
        auto* box = new QWidget(m_newGroup->parentWidget());
        box->setAccessibleName(groups.at(i).name);
        auto* line = new QHBoxLayout(box);
        auto* name = new QLabel(groups.at(i).name, box);
        auto* rename = iconButton(QStringLiteral("\u270E"),
                                  QStringLiteral("Rename ") + groups.at(i).name, {}, box);
        auto* remove = iconButton(QStringLiteral("\u2715"),
                                  QStringLiteral("Delete ") + groups.at(i).name, kCrossRed, box);
        // i is the group's position at the time of this rebuild; the next rebuild makes new
        // buttons with new positions.
        connect(rename, &QToolButton::clicked, this, [this, i] {
            if (m_actions.rename)
                m_actions.rename(i);
        });
        // Deleting rebuilds these rows: the click's own button goes after the click.
        connect(remove, &QToolButton::clicked, this, [this, i] {
            // A zero timer runs once control is back in the event loop. With the page as its
            // context, it is dropped if the page is destroyed first.
            QTimer::singleShot(0, this, [this, i] { m_watch.deleteWatchListGroup(i); });
        });
        line->addWidget(name, 1);
        line->addWidget(rename);
        line->addWidget(remove);
        m_list->addWidget(box);
        m_rows.append({box, name, rename, remove});
    }
}

namespace {
constexpr int kRowLogoSize = 30;
} // namespace

// Moves and removals change m_rows, and the controller learns the new order in save(). Leaving by
// the bar's back button calls the close function without handing over the keys.
DragAndSavePage::DragAndSavePage(PageSetWatchController& watch, std::function<void()> close,
                                 core::LogoImageCache* logos, QWidget* parent)
    : QWidget(parent)
    , m_watch(watch)
    , m_close(std::move(close))
    , m_rows(watch.favouriteRows()) {
    m_logos = logos;
    setAccessibleName(QStringLiteral("Drag And Save"));
    auto* column = new QVBoxLayout(this);
    m_save = iconButton(QStringLiteral("\u2714"), QStringLiteral("Save order"), kCheckGreen, this);
    connect(m_save, &QToolButton::clicked, this, &DragAndSavePage::save);
    kit::TitledPageBar::Options options;
    options.actions = QList<QWidget*>{m_save};
    column->addWidget(
        new kit::TitledPageBar(QStringLiteral("Drag And Save"), m_close, options, this));
    m_list = new QListWidget(this);
    m_list->setAccessibleName(QStringLiteral("Symbols to order"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    column->addWidget(m_list, 1);
    rebuild();
}

// Draws the list anew from m_rows. The "row" number on each face has to equal its place in m_rows,
// so every change of the rows must be followed by this call.
void DragAndSavePage::rebuild() {
    m_list->clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row& r = m_rows.at(i);
        auto* item = new QListWidgetItem(m_list);
        item->setData(kKeyRole, r.key());
        // The item has no text of its own, since a widget covers it, so the code is given for
        // screen readers.
        item->setData(Qt::AccessibleTextRole, r.symbolCode);
        auto* face = new QWidget;
        face->setAccessibleName(r.symbolCode);
        face->setProperty("row", i);
        face->setCursor(Qt::OpenHandCursor);
        // A row is taken where it is pressed and put where the button is let go.
        face->installEventFilter(this);
        auto* line = new QHBoxLayout(face);
        line->setContentsMargins(6, 2, 6, 2);
        // The label shows rich text, so code and name are escaped; a name with "&" or "<" would
        // otherwise be read as markup.
        auto* text =
            new QLabel(QStringLiteral("<b>%1</b><br><small>%2</small>")
                           .arg(r.symbolCode.toHtmlEscaped(), r.symbolName.toHtmlEscaped()),
                       face);
        auto* cross = iconButton(QStringLiteral("\u2715"), QStringLiteral("Remove ") + r.symbolCode,
                                 kCrossRed, face);
        // The key is kept, not the position, and looked up in m_rows when the cross is clicked.
        // Should two rows share a key, the first of them goes.
        const QString key = r.key();
        connect(cross, &QToolButton::clicked, this, [this, key] {
            for (int at = 0; at < m_rows.size(); ++at)
                if (m_rows.at(at).key() == key) {
                    // Removing a row rebuilds the list and with it this very button, so the
                    // removal waits until the click is over.
                    QTimer::singleShot(0, this, [this, at] { removeRow(at); });
                    return;
                }
        });
        auto* handle = new QLabel(QStringLiteral("\u2261"), face);
        handle->setAccessibleName(QStringLiteral("Drag handle"));
        // The texts take no clicks of their own: a press anywhere but the cross takes the row.
        for (QLabel* l : {text, handle})
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* logo = new ui_kit::ui::SymbolLogo(m_logos, r.symbolImg, kRowLogoSize, face);
        logo->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(logo);
        line->addWidget(text, 1);
        line->addWidget(cross);
        line->addWidget(handle);
        // The list does not size an item by its widget. The hint is taken after the layout is
        // filled, so it covers the logo and both text lines.
        item->setSizeHint(face->sizeHint());
        m_list->setItemWidget(item, face);
    }
}

// Recognises a row's face by its "row" property and turns a press and a release into one move. Qt
// sends the release to the widget that was pressed, even when the pointer is over another row, so
// the target is worked out from the global position.
bool DragAndSavePage::eventFilter(QObject* watched, QEvent* event) {
    const QVariant row = watched->property("row");
    if (!row.isValid())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_pressedRow = row.toInt();
            m_pressedAt = e->globalPosition().toPoint();
        }
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressedRow >= 0) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Reads and clears the pressed row in one step, so the release ends the gesture even if no
        // move follows.
        const int from = std::exchange(m_pressedRow, -1);
        const QPoint global = e->globalPosition().toPoint();
        // A shorter distance than the platform's drag threshold counts as a plain click and leaves
        // the order alone.
        if ((global - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        const QPoint at = m_list->viewport()->mapFromGlobal(global);
        const QModelIndex over = m_list->indexAt(at);
        // The target is a gap between rows, from 0 to the row count. Over no row it is the first
        // gap if the pointer is above the viewport, otherwise the last.
        int to = at.y() < 0 ? 0 : int(m_rows.size());
        // Over a row, the half decides: below the middle of row 3 gives gap 4, at the middle or
        // above gives gap 3.
        if (over.isValid())
            to = at.y() > m_list->visualRect(over).center().y() ? over.row() + 1 : over.row();
        // The rows are drawn again: the released row's own widget goes after this event.
        QTimer::singleShot(0, this, [this, from, to] { moveRow(from, to); });
    }
    return QWidget::eventFilter(watched, event);
}

// The cross is the one tool button put into a face, so the first one found is the right one.
// Without such a row the result is null.
QToolButton* DragAndSavePage::removeButton(int row) const {
    QWidget* face = m_list->itemWidget(m_list->item(row));
    return face ? face->findChild<QToolButton*>() : nullptr;
}

// The keys stand in the order now on screen, which is the order save() hands over.
QStringList DragAndSavePage::workingKeys() const {
    QStringList keys;
    for (const Row& r : m_rows)
        keys << r.key();
    return keys;
}

// to is a gap counted before the row is taken out, so a move downwards has to subtract one. With A
// B C D, moving 0 to gap 2 inserts at 1 and gives B A C D; moving 3 to gap 1 inserts at 1 and
// gives A D B C. The gaps just before and after the row leave the order as it was.
void DragAndSavePage::moveRow(int from, int to) {
    if (from < 0 || from >= m_rows.size() || to < 0 || to > m_rows.size())
        return;
    const Row moved = m_rows.takeAt(from);
    m_rows.insert(from < to ? to - 1 : to, moved);
    rebuild();
}

// The range is checked because removals arrive late through a timer, and the list may have become
// shorter since the click.
void DragAndSavePage::removeRow(int row) {
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows.removeAt(row);
    rebuild();
}

void DragAndSavePage::save() {
    // Closing may end this page: keep what the save needs first.
    const QStringList keys = workingKeys();
    // A local reference to the controller is taken because m_watch is read through the page, which
    // may be gone after the close below.
    PageSetWatchController& watch = m_watch;
    if (m_close)
        m_close();
    // From the close onwards only the two locals may be used, no members.
    watch.saveDragAndSaveOrder(keys);
}

} // namespace app::page_set::ui
