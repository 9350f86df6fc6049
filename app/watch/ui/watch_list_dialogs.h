#pragma once

#include "app/ui_kit/ui/desktop/desktop_boxes.h"
#include "app/watch/watch_controller.h"

#include <QPointer>
#include <QToolButton>
#include <functional>

class QLineEdit;
class QMenu;
class QVBoxLayout;

namespace app::ui_kit::ui {
class AppButton;
}

namespace app::watch {

// The palette `widget` shows, to hand to a window it opens (a window of its own does not inherit
// its opener's theme).
QPalette themeOf(const QWidget& widget);

// The small line icons of the watch-list menu (and the View button's sliders), drawn in the
// given colour.
enum class WatchListIcon { dots, plus, list, pencil, bin, tune };
QIcon watchListIcon(WatchListIcon kind, const QColor& colour, int size = 16);

// Asks for a watch list's name ("Add Watchlist", "Rename Watchlist"). "Save" and Enter hand the
// text as typed to the action and close the dialog, but only when it is not blank; a blank text
// keeps the dialog open. "Cancel" closes it without change.
class WatchListNameDialog : public ui_kit::ui::DesktopDialogFrame {
    Q_OBJECT
public:
    using Action = std::function<void(const QString& name)>;
    WatchListNameDialog(const QString& title, const QString& initial, Action action,
                        QWidget* parent = nullptr);
    QLineEdit& field() { return *m_field; }
    ui_kit::ui::AppButton& saveButton() { return *m_save; }
    ui_kit::ui::AppButton& cancelButton() { return *m_cancel; }
    // What "Save" does; false (the dialog stays) for a blank text.
    bool save();

private:
    QLineEdit* m_field;
    ui_kit::ui::AppButton* m_save;
    ui_kit::ui::AppButton* m_cancel;
    Action m_action;
};

// Lists the watch lists in their stored order, each with its number of symbols and its rename
// and delete buttons, rebuilt whenever the lists change; "Add Watchlist" opens the name dialog
// over it. Deleting is disabled while only one list is left.
class ManageWatchListsDialog : public ui_kit::ui::DesktopDialogFrame {
    Q_OBJECT
public:
    static inline const QString kLastListTip = QStringLiteral("At least one watchlist required");
    explicit ManageWatchListsDialog(WatchController& controller, QWidget* parent = nullptr);

    struct Row {
        QString text; // name, "  (", count, ")"
        QToolButton* rename;
        QToolButton* remove;
    };
    QList<Row> rows() const { return m_rows; }
    ui_kit::ui::AppButton& addButton() { return *m_add; }
    // The name dialog opened from here last (add or rename), while it is open.
    WatchListNameDialog* nameDialog() const { return m_nameDialog; }

    void rebuild();
    WatchListNameDialog* openRename(int index);
    WatchListNameDialog* openAdd();
    // Asked before a list is deleted, with its name and its number of keys; true deletes. The
    // dialog asks with a message box unless told otherwise.
    using DeleteConfirm = std::function<bool(const QString& name, int keyCount)>;
    void setDeleteConfirm(DeleteConfirm confirm) { m_confirmDelete = std::move(confirm); }
    // "Delete watchlist "Main" and its 2 scrips?"
    static QString deleteQuestion(const QString& name, int keyCount);

private:
    void confirmDelete(int index);

    WatchController& m_controller;
    DeleteConfirm m_confirmDelete;
    QWidget* m_listHost;
    QVBoxLayout* m_list;
    ui_kit::ui::AppButton* m_add;
    QList<Row> m_rows;
    QPointer<WatchListNameDialog> m_nameDialog;
};

// The dots button after the watch-list chips: a menu with "Add Watchlist" and "Manage
// Watchlists". The dialogs open window-modal over the panel and delete themselves when closed.
class WatchListMenuButton : public QToolButton {
    Q_OBJECT
public:
    explicit WatchListMenuButton(WatchController& controller, QWidget* parent = nullptr);
    QMenu& listMenu() { return *m_menu; }
    WatchListNameDialog* openAddDialog();
    ManageWatchListsDialog* openManageDialog();

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void paintIcons();
    WatchController& m_controller;
    QMenu* m_menu;
    QAction* m_addAction;
    QAction* m_manageAction;
};

} // namespace app::watch
