#pragma once

#include "app/workspace/main_menu.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace app::workspace::ui {

// A drop-down that stays open when a check row is chosen (its mark follows the flag at once);
// any other enabled row runs and closes it.
class MenuRowsMenu : public QMenu {
    Q_OBJECT
public:
    MenuRowsMenu(QList<MenuRow> rows, QWidget* parent = nullptr);

    const QList<MenuRow>& rows() const { return m_rows; }
    // The action of a row by its label, or null.
    QAction* actionFor(const QString& label) const;
    // Chooses a row as a click would (what the tests and the keyboard use).
    void chooseAction(QAction* action);
    // Check marks and emphasis from the flags now.
    void refreshChecks();
    // Rows other than check rows run after the menu has gone (profile menu).
    void setDeferred(bool deferred) { m_deferred = deferred; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<MenuRow> m_rows;
    QList<QAction*> m_actions; // parallel to m_rows (null for dividers)
    bool m_deferred = false;
};

// The terminal's classic menu bar in the top bar: View, Trade, Watches, Query, Account, Logs,
// Funds, Research & Analytics (by the user level), Reports, Themes, Help.
class MainMenuBar : public QWidget {
    Q_OBJECT
public:
    MainMenuBar(const WorkspaceCommands& commands, QWidget* parent = nullptr);

    QStringList titles() const;
    // The drop-down of a title, or null (Themes has none).
    MenuRowsMenu* menuOf(const QString& title) const;
    QToolButton* titleButton(const QString& title) const;
    // The title whose menu is open ("" when none).
    QString openTitle() const { return m_openTitle; }

private:
    void rebuild();
    void refreshTitles();

    const WorkspaceCommands& m_commands;
    QHBoxLayout* m_row = nullptr;
    QList<QToolButton*> m_buttons;
    QList<QPointer<MenuRowsMenu>> m_menus;
    QString m_openTitle;
};

// The account button at the foot of the page tool bar with its drop-down (tooltip "Profile").
class ProfileMenuButton : public QWidget {
    Q_OBJECT
public:
    ProfileMenuButton(const WorkspaceCommands& commands, QWidget* parent = nullptr);
    QToolButton* button() const { return m_button; }
    MenuRowsMenu* menu() const { return m_menu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* m_button;
    MenuRowsMenu* m_menu;
    std::function<void()> m_repaint;
};

} // namespace app::workspace::ui
