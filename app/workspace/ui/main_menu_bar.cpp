/*
 * Builds the main menu's titles with their drop-downs, and the profile button with its own, from
 * lists of menu rows. A title's click either runs its command or pops up a menu; a row picked
 * there by mouse or Enter goes through chooseAction, which runs the row's command itself instead
 * of triggering the QAction. The bar keeps its buttons and menus in two lists matched by index,
 * and a menu does the same with its rows and actions. A session change rebuilds the whole bar,
 * while a frame flag change only refreshes the ticks.
 */
#include "app/workspace/ui/main_menu_bar.h"

#include "app/core/theme/ui/app_theme_style.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/workspace/desktop_workspace_controller.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>

namespace app::workspace::ui {

namespace {

// An account circle: a ring with a head and shoulders inside, in one colour.
QIcon accountCircleIcon(const QColor& colour, int size) {
    // The pixmap has twice the pixels at a device ratio of 2, so drawing still uses logical units.
    // At size 28 it is 56 x 56 pixels, s is about 1.17 and the ring's radius about 11.7, which
    // leaves room for the pen inside the 28 units.
    QPixmap pix(size * 2, size * 2);
    pix.setDevicePixelRatio(2);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 24.0;
    p.setPen(QPen(colour, 1.8 * s));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12 * s, 12 * s), 10 * s, 10 * s);
    p.drawEllipse(QPointF(12 * s, 9.5 * s), 3.5 * s, 3.5 * s);
    QPainterPath shoulders;
    shoulders.moveTo(5.5 * s, 19 * s);
    shoulders.cubicTo(7 * s, 15 * s, 17 * s, 15 * s, 18.5 * s, 19 * s);
    p.drawPath(shoulders);
    return QIcon(pix);
}

// A menu title; while its drop-down is open it is underlined in the accent. Drawn here rather than
// by a style sheet: a style sheet set on the button and later removed leaves it with the
// application's default palette (near-black text) instead of the theme's.
class MenuTitleButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    void setOpen(bool open) {
        if (open == m_open)
            return;
        m_open = open;
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QToolButton::paintEvent(e);
        if (!m_open)
            return;
        QPainter p(this);
        // Painted after the base class so that the two-pixel line lies over the button's own
        // background.
        p.fillRect(QRect(0, height() - 2, width(), 2), palette().color(QPalette::Highlight));
    }

private:
    bool m_open = false;
};

// Titles are shown as written: an "&" is not a mnemonic.
QString shownTitle(const QString& title) {
    QString t = title;
    // Qt draws a doubled ampersand as a single one: "A&B" is passed on as "A&&B" and shows as
    // "A&B".
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

MenuRowsMenu::MenuRowsMenu(QList<MenuRow> rows, QWidget* parent)
    : QMenu(parent)
    , m_rows(std::move(rows)) {
    // A drop-down is a window of its own: it takes the theme's palette from the bar.
    setAttribute(Qt::WA_WindowPropagation);
    for (const MenuRow& row : m_rows) {
        if (row.kind == MenuRow::Kind::divider) {
            addSeparator();
            // The null entry keeps m_actions in step with m_rows; without it every row after a
            // divider would run its neighbour's command.
            m_actions.append(nullptr);
            continue;
        }
        // The shortcut label is drawn at the row's right end; the key itself is handled by the
        // terminal's shortcut host, not by the action.
        QString text = row.label;
        if (!row.shortcutLabel.isEmpty())
            text += QLatin1Char('\t') + row.shortcutLabel;
        QAction* a = addAction(text);
        // A row that has no command is greyed out even when it is marked enabled, so chooseAction
        // does not reach an empty function.
        a->setEnabled(row.enabled && row.command);
        a->setCheckable(row.kind == MenuRow::Kind::check);
        m_actions.append(a);
    }
    refreshChecks();
    connect(this, &QMenu::aboutToShow, this, [this] {
        // A drop-down is a window of its own: it takes the theme from the bar it opens from,
        // with the theme's row selection under the row the pointer is on.
        if (parentWidget())
            setPalette(app::core::ui::withRowSelection(parentWidget()->palette()));
        refreshChecks();
    });
}

// The first row with this label wins; dividers are passed over, and an unknown label gives null.
QAction* MenuRowsMenu::actionFor(const QString& label) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_actions[i] && m_rows[i].label == label)
            return m_actions[i];
    return nullptr;
}

// The action must not be null, since null would match a divider's placeholder; both callers check
// that first. Unknown and disabled actions do nothing.
void MenuRowsMenu::chooseAction(QAction* action) {
    const int i = m_actions.indexOf(action);
    if (i < 0 || !action->isEnabled())
        return;
    const MenuRow row = m_rows[i];
    // A row that keeps the menu open runs at once, and the ticks are then read again because its
    // command may have changed them.
    if (!row.closesMenu()) {
        row.choose();
        refreshChecks();
        return;
    }
    close();
    // The lambda holds its own copy of the row, and the parent widget is the timer's context: if
    // the parent is destroyed before the event loop gets to the call, the command is dropped.
    if (m_deferred) {
        // After the drop-down is gone, so dialogs and panels open over a clean frame.
        QTimer::singleShot(0, parentWidget(), [row] { row.choose(); });
    } else {
        row.choose();
    }
}

void MenuRowsMenu::refreshChecks() {
    for (int i = 0; i < m_rows.size(); ++i) {
        QAction* a = m_actions[i];
        if (!a || m_rows[i].kind != MenuRow::Kind::check)
            continue;
        // The tick comes from the row's own query, as Qt does not toggle an action that is never
        // triggered here. A check row without a query counts as off.
        const bool on = m_rows[i].checked && m_rows[i].checked();
        a->setChecked(on);
        QFont f = font();
        f.setWeight(on ? QFont::DemiBold : QFont::Normal);
        a->setFont(f);
    }
}

// Takes the release before QMenu can trigger the action and close the menu, which is what lets
// some rows stay open. A release on a disabled row is swallowed too; one on a divider or outside
// the rows goes on to QMenu.
void MenuRowsMenu::mouseReleaseEvent(QMouseEvent* event) {
    QAction* a = actionAt(event->position().toPoint());
    if (a && m_actions.contains(a)) {
        chooseAction(a);
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

// Both Enter keys follow the same path as the mouse; the other keys, such as the arrows and
// Escape, are left to QMenu.
void MenuRowsMenu::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && activeAction() &&
        m_actions.contains(activeAction())) {
        chooseAction(activeAction());
        return;
    }
    QMenu::keyPressEvent(event);
}

MainMenuBar::MainMenuBar(const WorkspaceCommands& commands, QWidget* parent)
    : QWidget(parent)
    , m_commands(commands) {
    setObjectName(QStringLiteral("mainMenuBarRow"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(2);
    rebuild();
    DesktopWorkspaceController* ws = &m_commands.workspace();
    // A new session record may bring another user level: the research menu follows it.
    connect(ws, &DesktopWorkspaceController::sessionChanged, this, [this] { rebuild(); });
    connect(ws, &DesktopWorkspaceController::frameFlagsChanged, this, [this] {
        for (const auto& m : m_menus)
            if (m)
                m->refreshChecks();
    });
}

QStringList MainMenuBar::titles() const {
    QStringList out;
    for (QToolButton* b : m_buttons)
        out.append(b->property("menuTitle").toString());
    return out;
}

// Gives null for an unknown title and also for a title that runs a command instead of opening a
// menu.
MenuRowsMenu* MainMenuBar::menuOf(const QString& title) const {
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->property("menuTitle").toString() == title)
            return m_menus[i];
    return nullptr;
}

QToolButton* MainMenuBar::titleButton(const QString& title) const {
    for (QToolButton* b : m_buttons)
        if (b->property("menuTitle").toString() == title)
            return b;
    return nullptr;
}

// Starts from nothing each time. Deleting a button also takes it out of the row layout, so the new
// titles do not queue up behind old ones, and both lists are cleared together to keep their
// indexes matched.
void MainMenuBar::rebuild() {
    for (QToolButton* b : std::as_const(m_buttons))
        delete b;
    for (const auto& m : std::as_const(m_menus))
        delete m.data();
    m_buttons.clear();
    m_menus.clear();
    m_openTitle.clear();
    const QList<MenuEntry> entries =
        mainMenuEntries(m_commands, m_commands.workspace().sessionUserLevel());
    for (const MenuEntry& entry : entries) {
        auto* b = new MenuTitleButton(this);
        b->setObjectName(QStringLiteral("menuTitle_") + entry.title);
        b->setAccessibleName(entry.title);
        b->setText(shownTitle(entry.title));
        b->setAccessibleName(entry.title);
        // Keeps the title as written for lookups, because the button's text has its ampersands
        // doubled.
        b->setProperty("menuTitle", entry.title);
        b->setAutoRaise(true);
        // Clicking a title must not take the keyboard focus from the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        MenuRowsMenu* menu = nullptr;
        if (entry.action) {
            const WorkspaceCommands::Command action = entry.action;
            connect(b, &QToolButton::clicked, this, [action] { action(); });
        } else {
            // Owned by the bar, not the title: the title's style rules must not reach it.
            menu = new MenuRowsMenu(entry.rows, this);
            menu->setObjectName(QStringLiteral("menu_") + entry.title);
            menu->setAccessibleName(entry.title);
            const QString title = entry.title;
            connect(menu, &QMenu::aboutToShow, this, [this, title] {
                m_openTitle = title;
                refreshTitles();
            });
            connect(menu, &QMenu::aboutToHide, this, [this, title] {
                // Clears only its own mark: if a second menu has announced itself before this one
                // hides, m_openTitle already names the second and has to stay.
                if (m_openTitle == title)
                    m_openTitle.clear();
                refreshTitles();
            });
            connect(b, &QToolButton::clicked, this,
                    [b, menu] { menu->popup(b->mapToGlobal(QPoint(0, b->height()))); });
        }
        m_buttons.append(b);
        // Appended even when null, so that index i means the same title in both lists.
        m_menus.append(menu);
        m_row->addWidget(b);
    }
    refreshTitles();
}

void MainMenuBar::refreshTitles() {
    for (QToolButton* b : std::as_const(m_buttons)) {
        const bool open = b->property("menuTitle").toString() == m_openTitle;
        QFont f = b->font();
        f.setWeight(open ? QFont::DemiBold : QFont::Medium);
        b->setFont(f);
        // The cast holds because rebuild puts nothing but MenuTitleButton objects into m_buttons.
        static_cast<MenuTitleButton*>(b)->setOpen(open);
    }
}

// The menu's initialiser uses m_button as its parent, so m_button has to be declared before m_menu
// in the class.
ProfileMenuButton::ProfileMenuButton(const WorkspaceCommands& commands, QWidget* parent)
    : QWidget(parent)
    , m_button(new QToolButton(this))
    , m_menu(new MenuRowsMenu(profileMenuRows(commands), m_button)) {
    setObjectName(QStringLiteral("profileMenu"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_button->setObjectName(QStringLiteral("accountButton"));
    // The icon is a finished pixmap with its colour baked in, so it is drawn anew whenever the
    // hover state, the menu or the palette changes.
    const auto paintButton = [this] {
        const app::ui_kit::ui::ThemeColors colors = app::ui_kit::ui::ThemeColors::of(this);
        const bool strong = m_button->underMouse() || m_menu->isVisible();
        m_button->setIcon(accountCircleIcon(strong ? colors.heading : colors.muted, 28));
    };
    m_button->setIconSize(QSize(28, 28));
    m_button->installEventFilter(this);
    connect(m_menu, &QMenu::aboutToShow, this, paintButton);
    connect(m_menu, &QMenu::aboutToHide, this, paintButton);
    // The event filter is already installed by now; until this is set, eventFilter finds an empty
    // function and skips the repaint.
    m_repaint = paintButton;
    paintButton();
    m_button->setToolTip(QStringLiteral("Profile"));
    m_button->setAccessibleName(QStringLiteral("Profile"));
    m_button->setAutoRaise(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setFixedSize(44, 44);
    m_menu->setObjectName(QStringLiteral("profileMenuDropDown"));
    m_menu->setDeferred(true);
    l->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (m_menu->isVisible()) {
            m_menu->close();
            return;
        }
        // Opens from the button's top right corner, beside it rather than below.
        m_menu->popup(m_button->mapToGlobal(QPoint(m_button->width(), 0)));
    });
}

// Only watches: the event still goes on to the button, which needs it for its own hover look.
bool ProfileMenuButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_button &&
        (event->type() == QEvent::Enter || event->type() == QEvent::Leave ||
         event->type() == QEvent::PaletteChange) &&
        m_repaint)
        m_repaint();
    return QWidget::eventFilter(watched, event);
}

} // namespace app::workspace::ui
