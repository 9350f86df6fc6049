/*
 * Builds the watch list page: a stack whose first page holds the index slider, the tabs and a body
 * that is either the favourites or the market list, and whose second page, when there is one, is a
 * group page. Clicks and typing go to the watch controller, which keeps the selection, filter and
 * rows. Its `updated` signal brings back ids, and onUpdated() turns them into widget refreshes
 * read from the controller again. While widgets are being set from that state, m_syncing stops the
 * tab bars from reporting the change as a user's choice. The views must exist before the signals
 * are connected and the first sync runs.
 */
#include "app/page_set/ui/watch_list_page.h"

#include "app/connections/page_set_connections.h"
#include "app/core/net/logo_image_cache.h"
#include "app/page_set/home_page_controller.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/page_set_watch_controller.h"
#include "app/page_set/page_set_watch_lists.h"
#include "app/page_set/ui/index_slider_views.h"
#include "app/page_set/ui/watch_group_pages.h"
#include "app/page_set/ui/watch_motion.h"
#include "app/page_set/ui/watch_sort_controls.h"
#include "app/ui_kit/ui/common/success_dialog.h"
#include "app/watch/reference_data.h"
#include "engine/api/clock.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace {

using Row = PageSetWatchController::Row;
// WatchRowList rows are read through this role as one string key, market and code joined by "_".
// The items of the search panel store a two-entry list {market, code} under the same role, so read
// each list in its own form.
constexpr int kKeyRole = WatchRowList::kKeyRole;

// The success dialog of "Add To Favourite" closes after this long.
constexpr int kAddedDialogMs = 3100;

// Null while the home has no reference data, so callers must test it. The pointer owns nothing:
// the callers fetch it again for each use and do not store it.
const watch::SymbolMaster* masterOf(PageSetHome& home) {
    auto data = home.referenceData();
    return data ? &data->master() : nullptr;
}

} // namespace

// favouritesView() and marketView() create the widgets that the later connections and the closing
// sync calls use without a null check, so they have to run first.
WatchListPage::WatchListPage(PageSetHome& home, QWidget* parent)
    : QWidget(parent)
    , m_home(home)
    , m_watch(home.watchList()) {
    setAccessibleName(QStringLiteral("Watchlist"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The lists, and over them the group pages while one is open.
    m_pages = new QStackedWidget(this);
    m_pages->setAccessibleName(QStringLiteral("Watch list pages"));
    outer->addWidget(m_pages);
    auto* lists = new QWidget(m_pages);
    lists->setAccessibleName(QStringLiteral("Watch lists"));
    m_pages->addWidget(lists);
    auto* column = new QVBoxLayout(lists);
    // The home page's index slider leads the page, at the Watchlist tab's own page.
    m_slider =
        buildCompactIndexSlider(m_home.homePage(), &HomePageController::sliderPageWatchlist, lists);
    column->addWidget(m_slider);
    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(QStringLiteral("Watch list tabs"));
    m_tabs->setExpanding(false);
    for (const QString& name : PageSetWatchController::tabNames())
        m_tabs->addTab(name);
    // Set before the connection below, so restoring the stored tab does not reach the controller
    // as a new selection.
    m_tabs->setCurrentIndex(m_watch.selectedTab());
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_syncing)
            m_watch.selectWatchPageTab(index);
    });
    column->addWidget(m_tabs);
    m_body = new QStackedWidget(this);
    m_body->setAccessibleName(QStringLiteral("Watch list body"));
    m_body->addWidget(favouritesView());
    m_body->addWidget(marketView());
    column->addWidget(m_body, 1);
    // Connected after both views are built: onUpdated() touches the lists, the filter, the sort
    // button and the index box directly.
    connect(&m_watch, &PageSetWatchController::updated, this, &WatchListPage::onUpdated);
    connect(&m_watch, &PageSetWatchController::favouriteRevealed, m_favourites,
            &WatchRowList::scrollToRow);
    // The previous dialog is closed before the next one opens, because m_dialog remembers just one
    // and the older one could no longer be closed on request.
    connect(&m_home, &PageSetHome::successDialogRequested, this, [this](const QString& text) {
        if (m_dialog)
            m_dialog->close();
        m_dialog = ui_kit::ui::SuccessDialog::open(this, text);
    });
    connect(&m_home, &PageSetHome::successDialogCloseRequested, this, [this] {
        if (m_dialog)
            m_dialog->close();
    });
    // The reference data may not be there yet when the constructor calls rebuildSectors(), which
    // then returns without filling anything; this update gives it another chance.
    connect(&m_home, &PageSetHome::updated, this, [this](const QStringList& ids) {
        if (ids.contains(QStringLiteral("AllPageSuggestionField")))
            rebuildSectors();
    });
    // Index names arrive one by one from the feed and may repeat. findText() returns -1 for a name
    // not yet listed, so a repeated name adds no second entry.
    connect(&m_home.connections().router(), &connections::PageSetFeedRouter::indexSlider, this,
            [this](const QString& code) {
                if (m_index->findText(code) < 0)
                    m_index->addItem(code);
            });
    syncBody();
    rebuildGroupStrip();
    rebuildFavourites();
    rebuildSectors();
}

// Called once, by the constructor; its widget becomes page 0 of m_body, the number syncBody()
// relies on for tab 0.
QWidget* WatchListPage::favouritesView() {
    auto* view = new QWidget(this);
    view->setAccessibleName(QStringLiteral("Favourites"));
    auto* column = new QVBoxLayout(view);
    auto* strip = new QHBoxLayout;
    m_groups = new QTabBar(view);
    m_groups->setAccessibleName(QStringLiteral("Favourite groups"));
    m_groups->setExpanding(false);
    m_groups->setUsesScrollButtons(true);
    // QTabBar also emits this with -1 when its last tab is removed, and on the intermediate
    // changes while rebuildGroupStrip() refills it. Neither is a choice of group.
    connect(m_groups, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_syncing && index >= 0)
            m_watch.selectWatchListGroup(index);
    });
    m_groupMenu = new QToolButton(view);
    m_groupMenu->setText(QStringLiteral("Edit"));
    m_groupMenu->setAccessibleName(QStringLiteral("Edit groups"));
    connect(m_groupMenu, &QToolButton::clicked, this, &WatchListPage::showGroupMenu);
    strip->addWidget(m_groups, 1);
    strip->addWidget(m_groupMenu);
    column->addLayout(strip);

    m_search = new QLineEdit(view);
    m_search->setPlaceholderText(QStringLiteral("Search Symbol"));
    m_search->setAccessibleName(QStringLiteral("Search Symbol"));
    // eventFilter() and the text handler below use m_panel, which is created further down, so
    // nothing may focus the field or put text in it before this method has finished.
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, [this] { rebuildPanel(); });
    // currentRow() is -1 when no match is current; qMax turns that into row 0, so Enter takes the
    // first match.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_panel->isVisible() && m_panel->count() > 0)
            pickFromPanel(qMax(0, m_panel->currentRow()));
    });
    auto* searchLine = new QHBoxLayout;
    searchLine->addWidget(m_search, 1);
    m_dragAndSave = new QToolButton(view);
    m_dragAndSave->setText(QStringLiteral("\u2195"));
    m_dragAndSave->setAccessibleName(QStringLiteral("Drag And Save"));
    m_dragAndSave->setToolTip(QStringLiteral("Drag And Save"));
    connect(m_dragAndSave, &QToolButton::clicked, this, &WatchListPage::openDragAndSavePage);
    searchLine->addWidget(m_dragAndSave);
    column->addLayout(searchLine);
    m_panel = new QListWidget(view);
    m_panel->setAccessibleName(QStringLiteral("Matching symbols"));
    m_panel->setFixedHeight(300);
    // A click on a match must not take the focus from the field (that would close the panel
    // first); the arrow keys in the field move through the matches.
    m_panel->setFocusPolicy(Qt::NoFocus);
    m_panel->hide();
    connect(m_panel, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { pickFromPanel(m_panel->row(item)); });
    connect(m_panel, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pickFromPanel(m_panel->row(item)); });
    column->addWidget(m_panel);

    m_favourites = new WatchRowList(m_watch.clock(), view);
    m_favourites->setAccessibleName(QStringLiteral("Favourite symbols"));
    m_favourites->setQuoteBoxes(true);
    m_favourites->setLogoCache(&core::logoImageCacheOf(m_home.app()));
    m_favourites->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_favourites, &QListWidget::customContextMenuRequested, this,
            &WatchListPage::showFavouriteMenu);
    // The swipe that removes a row is the Delete key here (and the menu's "Delete").
    auto* remove =
        new QShortcut(QKeySequence::Delete, m_favourites, nullptr, nullptr, Qt::WidgetShortcut);
    // With Qt::WidgetShortcut the key works just while the list itself has focus, so Delete in the
    // search field still edits text. Going through runFavouriteAction() applies the same check of
    // permitted actions as the menu.
    connect(remove, &QShortcut::activated, this, [this] {
        if (QListWidgetItem* item = m_favourites->currentItem())
            runFavouriteAction(item->data(kKeyRole).toString(), QStringLiteral("Delete"));
    });
    connect(m_favourites, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        m_home.openRoute(QStringLiteral("/BuySell"), item->data(kKeyRole).toString());
    });
    column->addWidget(m_favourites, 1);
    return view;
}

// One view serves tabs 1, 2 and 3. syncBody() shows the index box on tab 2 and the sector box on
// tab 3, and rebuildMarketList() fills the list for whichever is selected.
QWidget* WatchListPage::marketView() {
    auto* view = new QWidget(this);
    view->setAccessibleName(QStringLiteral("Market list"));
    auto* column = new QVBoxLayout(view);
    auto* choices = new QHBoxLayout;
    m_index = new QComboBox(view);
    m_index->setAccessibleName(QStringLiteral("Index"));
    m_index->addItem(m_watch.selectedIndex());
    // textActivated comes from a user's choice and not from setCurrentText(), so syncIndexChoice()
    // can update the box without calling the controller back.
    connect(m_index, &QComboBox::textActivated, &m_watch,
            &PageSetWatchController::selectWatchPageIndex);
    m_sector = new QComboBox(view);
    m_sector->setAccessibleName(QStringLiteral("Sector"));
    m_sector->setPlaceholderText(QStringLiteral("Please Select"));
    connect(m_sector, &QComboBox::textActivated, &m_watch,
            &PageSetWatchController::selectWatchPageSector);
    choices->addWidget(m_index);
    choices->addWidget(m_sector);
    column->addLayout(choices);

    auto* header = new QHBoxLayout;
    m_filter = new QLineEdit(view);
    m_filter->setPlaceholderText(QStringLiteral("Search in this list"));
    m_filter->setAccessibleName(QStringLiteral("Search in this list"));
    m_filter->setClearButtonEnabled(true);
    // textEdited is not emitted by setText(), so writing the controller's filter into the field
    // does not send it back as typing.
    connect(m_filter, &QLineEdit::textEdited, &m_watch,
            &PageSetWatchController::setWatchPageFilter);
    m_sort = new SortHeaderButton(view);
    m_sort->setPosition(m_watch.sortIndex());
    connect(m_sort, &QAbstractButton::clicked, this,
            [this] { showSortTypeSheet(window(), m_watch); });
    m_refresh = new QPushButton(QStringLiteral("Refresh"), view);
    m_refresh->setAccessibleName(QStringLiteral("Refresh"));
    // The tab is read at the moment of the click, since this one button is shared by the market
    // tabs.
    connect(m_refresh, &QPushButton::clicked, this,
            [this] { m_watch.refreshMarketTab(m_watch.selectedTab()); });
    header->addWidget(m_filter, 1);
    header->addWidget(m_sort, 1);
    header->addWidget(m_refresh);
    column->addLayout(header);

    m_market = new WatchRowList(m_watch.clock(), view);
    m_market->setAccessibleName(QStringLiteral("Market symbols"));
    m_market->setLogoCache(&core::logoImageCacheOf(m_home.app()));
    connect(m_market, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        m_home.openRoute(QStringLiteral("/BuySell"), item->data(kKeyRole).toString());
    });
    // The long press of a market row is its context menu.
    m_market->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_market, &QListWidget::customContextMenuRequested, this,
            &WatchListPage::showMarketMenu);
    column->addWidget(m_market, 1);
    return view;
}

bool WatchListPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_search) {
        // The matches are rebuilt on every focus, even if the text has not changed, so the panel
        // reflects the reference data available now.
        if (event->type() == QEvent::FocusIn) {
            rebuildPanel();
            m_panel->show();
        } else if (event->type() == QEvent::FocusOut) {
            m_panel->hide();
        } else if (event->type() == QEvent::KeyPress && m_panel->isVisible()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Down || key == Qt::Key_Up) {
                const int step = key == Qt::Key_Down ? 1 : -1;
                // The row is held at both ends without wrapping: with five matches, Down on row 4
                // stays at 4 and Up on row 0 stays at 0.
                m_panel->setCurrentRow(
                    qBound(0, m_panel->currentRow() + step, m_panel->count() - 1));
                // The arrow key is consumed here, so the line edit does not handle it as well.
                // Other keys go on to the field.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WatchListPage::onUpdated(const QStringList& ids) {
    // A window of ticks names each row it changed; the list is written once for all of them.
    bool favouriteTicks = false;
    bool marketTicks = false;
    // The first matching branch takes the id. The filter field is compared in trimmed upper case:
    // if it shows "abc" and the controller holds "ABC", the text is left alone and the cursor does
    // not jump while typing.
    for (const QString& id : ids) {
        if (id == u"SymbolFilterButton" || id == u"WatchListPageBodyPlaceholder")
            syncBody();
        else if (id == u"WatchListPageSortHeader")
            m_sort->setPosition(m_watch.sortIndex());
        else if (id == u"WatchListPageFavouriteSubList")
            rebuildGroupStrip();
        else if (id == u"SymbolStreamFavourite")
            rebuildFavourites(true);
        else if (id.startsWith(u"WatchListPageSymbolStream_"))
            favouriteTicks = true;
        else if (id == u"WatchListPageFilterField" &&
                 m_filter->text().trimmed().toUpper() != m_watch.filterText())
            m_filter->setText(m_watch.filterText());
        else if (id == PageSetWatchController::listViewId(m_watch.selectedTab()))
            rebuildMarketList(true);
        else if (id.startsWith(u"AllPageShortSymbolStream_"))
            marketTicks = true;
        else if (id == u"IndexDropdownButton")
            syncIndexChoice();
    }
    // Ticks are written after the loop, so three row ids in one update cost one pass over the
    // list. They pass false to keep the remembered prices, which the flash of a changed price
    // needs.
    if (favouriteTicks)
        rebuildFavourites(false);
    if (marketTicks)
        rebuildMarketList(false);
}

// setCurrentText() on a box that is not editable can only select an entry it already has, so a
// missing name is added first.
void WatchListPage::syncIndexChoice() {
    const QString name = m_watch.selectedIndex();
    if (m_index->findText(name) < 0)
        m_index->addItem(name);
    m_index->setCurrentText(name);
}

// Brings the tab bar, the body and the market header in line with the controller. On tab 2, for
// example, the body is page 1, the index box shows and the sector box is hidden; on tab 3 the
// filter and sort button stay hidden until a sector is selected.
void WatchListPage::syncBody() {
    m_syncing = true;
    const int tab = m_watch.selectedTab();
    m_tabs->setCurrentIndex(tab);
    m_body->setCurrentIndex(tab == 0 ? 0 : 1);
    m_index->setVisible(tab == 2);
    m_sector->setVisible(tab == 3);
    const bool header = tab != 3 || !m_watch.selectedSector().isEmpty();
    m_filter->setVisible(header);
    m_sort->setVisible(header);
    m_filter->setText(m_watch.filterText());
    m_syncing = false;
    // The market list is not on screen on tab 0, so it is refilled just for the other tabs.
    if (tab != 0)
        rebuildMarketList();
}

// Tabs are added in the order of the controller's groups, because a tab's index is passed to
// selectWatchListGroup() as the group's position. Removing and adding tabs moves the current
// index, so m_syncing must cover the whole refill or the stored selection would be overwritten.
void WatchListPage::rebuildGroupStrip() {
    m_syncing = true;
    while (m_groups->count() > 0)
        m_groups->removeTab(0);
    for (const watch::WatchListGroup& g : m_watch.groups())
        m_groups->addTab(g.name);
    m_groups->setCurrentIndex(m_watch.selectedGroup());
    m_syncing = false;
}

void WatchListPage::rebuildFavourites(bool remade) {
    // A refresh of the whole list makes its rows anew, without the flashes of the old ones;
    // one row's tick flashes a changed price.
    if (remade)
        m_favourites->forgetPrices();
    m_favourites->setHighlighted(m_watch.highlightedKey());
    m_favourites->showRows(m_watch.favouriteRows());
}

void WatchListPage::rebuildMarketList(bool remade) {
    const int tab = m_watch.selectedTab();
    if (remade)
        m_market->forgetPrices();
    // Tab 0 has no market rows: an update that arrives while the favourites are shown empties this
    // list.
    m_market->showRows(tab == 0 ? QVector<Row>{} : m_watch.shownTabRows(tab));
    m_sort->setPosition(m_watch.sortIndex());
    // Repeats the rule of syncBody(), since a sector can be selected while tab 3 is already open
    // and the header then has to appear with the new rows.
    m_filter->setVisible(tab != 3 || !m_watch.selectedSector().isEmpty());
    m_sort->setVisible(m_filter->isVisible());
}

// The panel is emptied before the test for reference data, so without that data it shows no
// matches rather than stale ones.
void WatchListPage::rebuildPanel() {
    m_panel->clear();
    const watch::SymbolMaster* master = masterOf(m_home);
    if (!master)
        return;
    const auto matches =
        watch_lists::typeAheadSymbols(master->symbolList().symbols, m_search->text());
    for (const watch::SymbolEntity& s : matches) {
        auto* item = new QListWidgetItem(s.symbolCode + QStringLiteral("\t\t(") + s.market +
                                             QStringLiteral(")\n") + s.symbolName,
                                         m_panel);
        // Market and code are stored apart, so pickFromPanel() need not take them out of the
        // displayed text or split a joined key.
        item->setData(kKeyRole, QStringList{s.market, s.symbolCode});
    }
    // The first match is made current, so Enter picks it at once and the first Down moves to the
    // second.
    if (m_panel->count() > 0)
        m_panel->setCurrentRow(0);
}

// A row outside the panel gives a null item and nothing is added.
void WatchListPage::pickFromPanel(int row) {
    QListWidgetItem* item = m_panel->item(row);
    const watch::SymbolMaster* master = masterOf(m_home);
    if (!item || !master)
        return;
    // Read out before the field is cleared: clearing text fires textChanged, which runs
    // rebuildPanel() and deletes the items, `item` included.
    const QStringList pair = item->data(kKeyRole).toStringList();
    const watch::SymbolEntity picked = master->findSymbolByMarket(pair.value(0), pair.value(1));
    m_panel->hide();
    m_search->clearFocus();
    m_search->clear();
    m_watch.addFavouriteFromSearch(picked);
}

void WatchListPage::showGroupMenu() {
    QMenu menu(this);
    menu.setAccessibleName(QStringLiteral("Group menu"));
    QFont bold = menu.font();
    bold.setBold(true);
    for (const QString& choice : {QStringLiteral("New Group"), QStringLiteral("Manage Groups")}) {
        QAction* entry =
            menu.addAction(choice == u"New Group" ? QStringLiteral("+  ") + choice
                                                  : QStringLiteral("\u2630  ") + choice);
        // The visible text carries a symbol in front, so the plain choice travels as data for
        // handleGroupMenuChoice() to compare.
        entry->setData(choice);
        entry->setFont(bold);
    }
    // Opens at the button's lower left corner and waits; a menu dismissed without a choice returns
    // null.
    if (QAction* chosen = menu.exec(m_groupMenu->mapToGlobal(QPoint(0, m_groupMenu->height()))))
        handleGroupMenuChoice(chosen->data().toString());
}

// Reached from the menu and also from the "New Group" action of the Manage Groups page, which
// stays open beneath the sheet.
void WatchListPage::handleGroupMenuChoice(const QString& choice) {
    if (choice == u"New Group") {
        openGroupNameSheet(window(), m_watch, std::nullopt);
    } else if (choice == u"Manage Groups") {
        ManageGroupsPage::Actions actions;
        actions.back = [this] { closeOverlay(); };
        actions.rename = [this](int at) { openGroupNameSheet(window(), m_watch, at); };
        actions.newGroup = [this] { handleGroupMenuChoice(QStringLiteral("New Group")); };
        // The page is created without a parent; adding it to the stack in showOverlay() gives it
        // one, and closeOverlay() deletes it later.
        showOverlay(new ManageGroupsPage(m_watch, std::move(actions)));
    }
}

void WatchListPage::openDragAndSavePage() {
    showOverlay(new DragAndSavePage(
        m_watch, [this] { closeOverlay(); }, &core::logoImageCacheOf(m_home.app())));
}

// Index 0 holds the lists, so a group page can only be at index 1; null means none is open.
QWidget* WatchListPage::overlayPage() const {
    return m_pages->count() > 1 ? m_pages->widget(1) : nullptr;
}

void WatchListPage::showOverlay(QWidget* page) {
    // Closing first keeps at most one group page in the stack, which overlayPage() depends on.
    closeOverlay();
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
}

void WatchListPage::closeOverlay() {
    while (m_pages->count() > 1) {
        QWidget* page = m_pages->widget(1);
        // removeWidget() neither deletes the page nor takes away its parent, hence the explicit
        // hide and the deferred deletion that follow.
        m_pages->removeWidget(page);
        page->hide();
        // The close may come from one of the page's own buttons.
        page->deleteLater();
    }
    m_pages->setCurrentIndex(0);
}

QStringList WatchListPage::favouriteRowActions() const {
    return watch_lists::favouriteRowActions(m_home.record().csVersion);
}

QStringList WatchListPage::marketRowActions() const {
    return watch_lists::shortRowActions(m_home.record().csVersion);
}

void WatchListPage::runFavouriteAction(const QString& key, const QString& action) {
    // An action missing from the list for this record's csVersion is ignored, even when it comes
    // from the Delete key rather than the menu.
    if (!favouriteRowActions().contains(action))
        return;
    if (action == u"Analytics")
        m_home.openRoute(QStringLiteral("/Analytics"), QStringList{key.section(u'_', 1)});
    else if (action == u"Move Top")
        m_watch.moveFavouriteToTop(key);
    else if (action == u"Move Bottom")
        m_watch.moveFavouriteToBottom(key);
    else if (action == u"Delete")
        m_watch.deleteFavouriteRow(key);
}

void WatchListPage::runMarketAction(const QString& key, const QString& action) {
    if (!marketRowActions().contains(action))
        return;
    // The symbol code may itself hold "_": the market is what comes before the first one.
    const QString market = key.section(u'_', 0, 0);
    // Without an end index the section runs to the end of the key: "X_AB_C" gives the market "X"
    // and the code "AB_C".
    const QString code = key.section(u'_', 1);
    if (action == u"Analytics") {
        m_home.openRoute(QStringLiteral("/Analytics"), QStringList{code});
        return;
    }
    // Permitted actions other than "Analytics" all end here. The returned text is the dialog's
    // message; an empty one means no dialog is shown.
    const QString text = m_watch.addSymbolToFirstGroup(market, code);
    if (text.isEmpty())
        return;
    if (m_dialog)
        m_dialog->close();
    m_dialog = ui_kit::ui::SuccessDialog::open(this, text);
    // The timer holds its own guarded pointer instead of reading m_dialog. If a second symbol is
    // added 2000 ms after the first, the first timer fires at 3100 ms and leaves the second dialog
    // open until its own timer, at 5100 ms.
    QPointer<ui_kit::ui::SuccessDialog> shown = m_dialog;
    m_watch.clock().singleShot(kAddedDialogMs, this, [shown] {
        if (shown)
            shown->close();
    });
}

void WatchListPage::showFavouriteMenu(const QPoint& at) {
    if (const auto chosen =
            rowMenuChoice(m_favourites, at, favouriteRowActions(), QStringLiteral("Symbol menu")))
        runFavouriteAction(chosen->first, chosen->second);
}

void WatchListPage::showMarketMenu(const QPoint& at) {
    if (const auto chosen =
            rowMenuChoice(m_market, at, marketRowActions(), QStringLiteral("Symbol actions")))
        runMarketAction(chosen->first, chosen->second);
}

// Returns the row's key with the chosen action's text, or nothing when the point hits no row or
// the menu is dismissed.
std::optional<std::pair<QString, QString>> WatchListPage::rowMenuChoice(WatchRowList* list,
                                                                        const QPoint& at,
                                                                        const QStringList& actions,
                                                                        const QString& name) {
    QListWidgetItem* item = list->itemAt(at);
    if (!item)
        return std::nullopt;
    // The key is copied before the menu opens, because updates keep arriving while exec() waits
    // and a refill of the list could delete the item.
    const QString key = item->data(kKeyRole).toString();
    QMenu menu(this);
    menu.setAccessibleName(name);
    for (const QString& action : actions)
        menu.addAction(action);
    // The position of a context menu request on an item view is in viewport coordinates, so the
    // viewport does the mapping, not the list.
    QAction* chosen = menu.exec(list->viewport()->mapToGlobal(at));
    if (!chosen)
        return std::nullopt;
    return std::make_pair(key, chosen->text());
}

void WatchListPage::rebuildSectors() {
    const watch::SymbolMaster* master = masterOf(m_home);
    if (!master)
        return;
    const QStringList labels = master->sectorLabels();
    if (labels.size() == m_sector->count())
        return;
    m_sector->clear();
    m_sector->addItems(labels);
    // indexOf() gives -1 when the selected sector is not among the labels; the box then has no
    // current entry and shows its "Please Select" placeholder.
    m_sector->setCurrentIndex(labels.indexOf(m_watch.selectedSector()));
}

} // namespace app::page_set::ui
