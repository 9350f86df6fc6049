#pragma once

#include "app/watch/symbol_master.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractItemView;
class QCompleter;
class QStandardItemModel;
class QTabBar;

namespace app::ui_kit::ui {
class AppTextFormField;
class PillButton;
} // namespace app::ui_kit::ui

namespace app::workspace {
class DesktopWorkspaceController;
class WorkspaceCommands;
class WorkspaceUi;
} // namespace app::workspace

namespace app::workspace::ui {

// What the "Search Symbol" box reaches beyond the workspace: the symbol master's offers for a
// typed text and the market watch's reveal. Without it the box offers nothing.
struct ToolbarSymbolSearch {
    // The offered symbols for a typed text, best first; none while the master list is not loaded.
    std::function<QList<watch::SymbolEntity>(const QString& typed)> offers;
    // Brings the symbol's row into view in the market watch and selects it; gives the notice to
    // show when it cannot (empty: revealed).
    std::function<QString(const QString& market, const QString& symbol)> reveal;
};

// The row under the top bar: the "Search Symbol" box, the "Orders" button and one closable tab
// per shown panel of the current page, in the order they were shown. Everything it does to panels
// goes through the workspace controller; the tabs are rebuilt from the controller's panels,
// focused panel and page whenever one of them changes (coalesced to the next turn of the loop,
// so a click on a tab never removes the tab under the press).
class MainWindowToolbar : public QWidget {
    Q_OBJECT
public:
    // Design sizes (1920 x 1080); the window's scale brings them to its size.
    static constexpr int kHeight = 36;
    static constexpr int kSearchWidth = 260;
    static constexpr int kSearchHeight = 28;
    static constexpr int kPopupWidth = 340;
    static constexpr int kPopupMaxHeight = 300;

    MainWindowToolbar(DesktopWorkspaceController& workspace, WorkspaceCommands& commands,
                      WorkspaceUi& ui, QWidget* parent = nullptr);

    void setSymbolSearch(ToolbarSymbolSearch search) { m_search = std::move(search); }

    ui_kit::ui::AppTextFormField* searchBox() const { return m_box; }
    QAbstractItemView* suggestions() const;
    // The symbols the list offers now, as "MARKET_SYMBOL".
    QStringList offeredKeys() const;
    ui_kit::ui::PillButton* ordersButton() const { return m_orders; }
    QTabBar* tabs() const { return m_tabs; }
    // The panel id of each tab, left to right.
    QStringList tabPanelIds() const;

    // What a click on offer `row` (or Enter on it) does: the symbol is revealed and the box
    // emptied.
    void pickOffer(int row);
    // Rebuilds the tabs from the controller now.
    void refreshTabs();

private:
    void scheduleRefresh();
    void onTyped(const QString& text);
    void onEnter();
    void reveal(const QString& market, const QString& symbol);
    bool isClosable(const QString& id) const;

    DesktopWorkspaceController& m_ws;
    WorkspaceCommands& m_commands;
    WorkspaceUi& m_ui;
    ToolbarSymbolSearch m_search;
    ui_kit::ui::AppTextFormField* m_box;
    QCompleter* m_completer;
    QStandardItemModel* m_offers;
    ui_kit::ui::PillButton* m_orders;
    QTabBar* m_tabs;
    QStringList m_tabOrder; // panel ids, left to right
    int m_tabOrderPage = -1;
    bool m_refreshQueued = false;
    bool m_refreshing = false;
};

// The main window's toolbar over the workspace controller: a builder that adds nothing of its
// own to the toolbar, which follows every observable its content reads.
MainWindowToolbar* buildMainWindowToolbar(DesktopWorkspaceController& workspace,
                                          WorkspaceCommands& commands, WorkspaceUi& ui,
                                          QWidget* parent);

} // namespace app::workspace::ui
