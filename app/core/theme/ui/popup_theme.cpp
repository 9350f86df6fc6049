#include "app/core/theme/ui/popup_theme.h"

#include "app/core/theme/ui/app_theme_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace app::core::ui {

namespace {

// Set on a window whose palette and font came from here, so a later show may renew them.
constexpr char kDressedProperty[] = "velmoraThemeFromWindow";

bool listsRows(const QWidget* w) {
    // A combo box's drop-down is a private frame around its list.
    return qobject_cast<const QMenu*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           w->inherits("QComboBoxPrivateContainer");
}

// Every role set explicitly. A combo box's drop-down draws its rows as menu items, with the
// list's palette resolved against the menu's default one: a role the list only inherits would
// come out light grey.
QPalette everyRoleSet(const QPalette& from) {
    QPalette out;
    for (int g = 0; g < int(QPalette::NColorGroups); ++g)
        for (int r = 0; r < int(QPalette::NColorRoles); ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            out.setBrush(group, role, from.brush(group, role));
        }
    return out;
}

} // namespace

PopupThemeFollower::PopupThemeFollower(QWidget* root)
    : QObject(root)
    , m_root(root) {
    qApp->installEventFilter(this);
}

PopupThemeFollower::~PopupThemeFollower() {
    qApp->removeEventFilter(this);
}

QWidget* PopupThemeFollower::ownerWindowOf(const QWidget* w) {
    // A suggestion list has no parent: it serves the field it completes (its focus proxy), and
    // it only opens while that field has the focus.
    const QWidget* owner = w->parentWidget();
    if (!owner)
        owner = w->focusProxy();
    if (!owner && (w->windowFlags() & Qt::Popup) == Qt::Popup)
        owner = QApplication::focusWidget();
    if (!owner || owner == w)
        return nullptr;
    // Up through nested popups (a submenu's parent is a menu) to the first real window.
    QWidget* top = owner->window();
    while (top->parentWidget())
        top = top->parentWidget()->window();
    return top;
}

bool PopupThemeFollower::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && m_root && w != m_root->window() &&
            ownerWindowOf(w) == m_root->window())
            dress(w);
    }
    return QObject::eventFilter(watched, event);
}

// A palette a popup's owner chose, rather than one Qt gave it: a combo box hands its drop-down
// the default palette of a menu, explicitly.
static bool chosenByOwner(const QWidget* popup) {
    if (!popup->testAttribute(Qt::WA_SetPalette))
        return false;
    const QColor window = popup->palette().color(QPalette::Window);
    return window != QApplication::palette(popup).color(QPalette::Window) &&
           window != QApplication::palette("QMenu").color(QPalette::Window);
}

void PopupThemeFollower::dress(QWidget* popup) {
    const bool ours = popup->property(kDressedProperty).toBool();
    const QWidget* source = m_root->window();
    bool dressed = false;
    if (ours || !chosenByOwner(popup)) {
        const QPalette theme = source->palette();
        if (listsRows(popup)) {
            const QPalette rows = everyRoleSet(withRowSelection(theme));
            popup->setPalette(rows);
            for (auto* list : popup->findChildren<QAbstractItemView*>())
                list->setPalette(rows);
        } else {
            popup->setPalette(theme);
        }
        dressed = true;
    }
    if (ours || !popup->testAttribute(Qt::WA_SetFont)) {
        popup->setFont(source->font());
        dressed = true;
    }
    if (dressed)
        popup->setProperty(kDressedProperty, true);
}

} // namespace app::core::ui
