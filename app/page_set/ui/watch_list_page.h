#pragma once

#include "app/page_set/ui/watch_motion.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace app::page_set {
class PageSetHome;
class PageSetWatchController;
} // namespace app::page_set

namespace app::ui_kit::ui {
class IndexSliderCarousel;
class SuccessDialog;
} // namespace app::ui_kit::ui

namespace app::page_set::ui {

class SortHeaderButton;

// The Watchlist tab of "/Base": the home page's index slider, the seven tab chips, the favourite
// groups with their "Search Symbol" field and rows, and the market tabs with filter, sort and
// refresh. Every view is rebuilt from the controller when it names it.
class WatchListPage final : public QWidget {
    Q_OBJECT
public:
    explicit WatchListPage(PageSetHome& home, QWidget* parent = nullptr);

    ui_kit::ui::IndexSliderCarousel* indexSlider() const { return m_slider; }
    QTabBar* tabs() const { return m_tabs; }
    QTabBar* groupStrip() const { return m_groups; }
    QLineEdit* symbolSearchField() const { return m_search; }
    QListWidget* symbolSearchPanel() const { return m_panel; }
    WatchRowList* favouriteList() const { return m_favourites; }
    WatchRowList* marketList() const { return m_market; }
    QLineEdit* filterField() const { return m_filter; }
    SortHeaderButton* sortButton() const { return m_sort; }
    QComboBox* indexChoice() const { return m_index; }
    QComboBox* sectorChoice() const { return m_sector; }
    QPushButton* refreshButton() const { return m_refresh; }
    QToolButton* dragAndSaveButton() const { return m_dragAndSave; }
    // "New Group" or "Manage Groups", as the group menu gives them.
    void handleGroupMenuChoice(const QString& choice);
    void openDragAndSavePage();
    // The row menus' entries (by the user's level) and what each does to a row's key.
    QStringList favouriteRowActions() const;
    QStringList marketRowActions() const;
    void runFavouriteAction(const QString& key, const QString& action);
    void runMarketAction(const QString& key, const QString& action);
    // The page shown over the lists ("Manage Groups", "Drag And Save"), when one is.
    QWidget* overlayPage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* favouritesView();
    QWidget* marketView();
    void onUpdated(const QStringList& ids);
    void rebuildGroupStrip();
    void rebuildFavourites(bool remade = true);
    void rebuildMarketList(bool remade = true);
    void rebuildPanel();
    void rebuildSectors();
    void pickFromPanel(int row);
    void showGroupMenu();
    void showFavouriteMenu(const QPoint& at);
    void showMarketMenu(const QPoint& at);
    // The row under `at` and the entry chosen from its menu (key, entry); none when dismissed.
    std::optional<std::pair<QString, QString>> rowMenuChoice(WatchRowList* list, const QPoint& at,
                                                             const QStringList& actions,
                                                             const QString& name);
    void syncBody();
    void syncIndexChoice();
    void showOverlay(QWidget* page);
    void closeOverlay();

    PageSetHome& m_home;
    PageSetWatchController& m_watch;
    QStackedWidget* m_pages;
    ui_kit::ui::IndexSliderCarousel* m_slider;
    QTabBar* m_tabs;
    QStackedWidget* m_body;
    QTabBar* m_groups = nullptr;
    QToolButton* m_groupMenu = nullptr;
    QToolButton* m_dragAndSave = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_panel = nullptr;
    WatchRowList* m_favourites = nullptr;
    WatchRowList* m_market = nullptr;
    QLineEdit* m_filter = nullptr;
    SortHeaderButton* m_sort = nullptr;
    QComboBox* m_index = nullptr;
    QComboBox* m_sector = nullptr;
    QPushButton* m_refresh = nullptr;
    QPointer<ui_kit::ui::SuccessDialog> m_dialog;
    bool m_syncing = false;
};

} // namespace app::page_set::ui
