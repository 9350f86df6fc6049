/*
 * Builds the market-watch panel and joins it to the window. The constructor makes the live watch,
 * the views over its controller and the signal links between them; the factory at the end adds the
 * selection hub and the order and analytics callbacks, but leaves the call to start() to others.
 * Tab and style changes both end in showCurrentView(), which picks the visible page. A row menu
 * hands its entry's value to onMenuChoice(), which changes the lists through the controller or
 * calls one of those callbacks. The registry and the hub refer to objects the panel owns, so the
 * destructor undoes these links before anything is destroyed.
 */
#include "app/desktop/ui/market_watch_panel_body.h"

#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/registry/service_source.h"
#include "app/desktop/watch_depth_link.h"
#include "app/market/market_feed_state.h"
#include "app/session/module_gating.h"
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/watch/ui/watch_theme_follower.h"
#include "app/watch/watch_selection.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/menu_links.h"

#include <QActionGroup>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace app::desktop::ui {

using namespace app::watch;

namespace {

// Lightness runs from 0 to 255, so the split is at the middle: 128 still counts as dark, 129 as
// light.
bool isLight(const QPalette& pal) {
    return pal.color(QPalette::Window).lightness() > 128;
}

// A reply may come after the panel has gone: its notices then go nowhere.
class PanelToasts final : public ui_kit::ToastPresenter {
public:
    explicit PanelToasts(MarketWatchPanelBody& body)
        : m_body(&body) {}
    void showToast(const ui_kit::ToastRequest& request) override {
        if (m_body)
            m_body->showToast(ui_kit::toastMessageText(request.message));
    }
    // The notice line is hidden by its own timer, so a request to close it leaves it up until that
    // runs out.
    void closeToast() override {}
    bool isToastShowing() const override { return m_body && !m_body->toastText().isEmpty(); }

private:
    // Becomes null by itself when the widget is destroyed, which is what lets a shared presenter
    // outlive the panel.
    QPointer<MarketWatchPanelBody> m_body;
};

} // namespace

// Each action keeps its own copy of the callback and of its value, so `items` need not outlive the
// call. `onChoice` is called without a test, so it must not be empty. The menu is neither shown
// nor set to delete itself here; that is left to the caller.
QMenu* buildWatchPopupMenu(const QList<WatchMenuItem>& items, QWidget* parent,
                           std::function<void(const QString&)> onChoice) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("watchRowMenu"));
    menu->setAccessibleName(QStringLiteral("Row actions"));
    // Without a parent there is no palette to judge by, and the colours for a light background are
    // used.
    const bool light = parent ? isLight(parent->palette()) : true;
    for (const WatchMenuItem& item : items) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        // The star marks entries whose value starts with "fav:": such an entry labelled "Growth"
        // reads "☆  Growth". A header keeps its bare label whatever its value.
        QAction* a = menu->addAction(item.tone == WatchMenuItem::Tone::Header
                                         ? item.label
                                         : (item.value.startsWith(QLatin1String("fav:"))
                                                ? QStringLiteral("☆  ") + item.label
                                                : item.label));
        a->setData(item.value);
        a->setEnabled(item.enabled);
        if (item.tone == WatchMenuItem::Tone::Buy || item.tone == WatchMenuItem::Tone::Danger) {
            // The side colours: buying green, removing red, shown as the entry's mark.
            const bool buy = item.tone == WatchMenuItem::Tone::Buy;
            a->setProperty("watchTone", buy ? QStringLiteral("buy") : QStringLiteral("danger"));
            const QColor colour =
                buy ? (light ? QColor(0x06, 0x7A, 0x52) : QColor(0x26, 0xA4, 0x74))
                    : (light ? QColor(0xBE, 0x22, 0x33) : QColor(0xDD, 0x5F, 0x60));
            // An 8-pixel dot in a 12-pixel square leaves a clear margin of 2 pixels on each side.
            QPixmap mark(12, 12);
            mark.fill(Qt::transparent);
            QPainter p(&mark);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(QRectF(2, 2, 8, 8));
            // Painting is ended before the pixmap goes into the icon, so that the copy is taken
            // from a finished drawing.
            p.end();
            a->setIcon(QIcon(mark));
            QFont f = a->font();
            f.setBold(buy);
            a->setFont(f);
        }
        // With the menu as context, the connection ends when the menu is deleted.
        QObject::connect(a, &QAction::triggered, menu,
                         [onChoice, value = item.value]() { onChoice(value); });
    }
    return menu;
}

namespace {

using WatchSource = core::ServiceSource<LiveMarketWatch>;

// The panel's watch is the window's market watch row of the registry. The panel owns it, so that
// closing the panel ends it at once (its rows' feed released with it): the registry's entry only
// refers to it and is withdrawn before it goes.
void publishWatch(core::ServiceRegistry& reg, LiveMarketWatch* watch) {
    // The service and its source are both dropped first, so that a lookup cannot return the watch
    // of an earlier panel.
    reg.remove<LiveMarketWatch>();
    reg.remove<WatchSource>();
    // The empty deleter makes this a borrowed pointer: releasing the last copy does not delete the
    // watch, and holding one does not keep it alive once the panel is gone.
    core::ensureSource<LiveMarketWatch>(
        reg, [watch] { return std::shared_ptr<LiveMarketWatch>(watch, [](LiveMarketWatch*) {}); });
}
// The source must go together with the service: it captured the raw pointer and could hand it out
// again after the watch is destroyed.
void withdrawWatch(core::ServiceRegistry& reg) {
    reg.remove<LiveMarketWatch>();
    reg.remove<WatchSource>();
}

} // namespace

// Members are built in the order the class declares them, not by this list. The column settings
// need the preferences and the appearance, and the card model needs the watch's controller, so
// moving a declaration in the header could pass on an object that does not exist yet.
MarketWatchPanelBody::MarketWatchPanelBody(core::AppInstance& app,
                                           connections::LiveConnections& connections,
                                           QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_watch(std::make_unique<LiveMarketWatch>(app, connections))
    , m_columnPrefs(ui_kit::columns::columnPrefsOf(app))
    , m_appearance(std::make_unique<WatchAppearance>(app.preferences()))
    , m_columns(
          std::make_unique<WatchColumnSettings>(m_columnPrefs, *m_appearance, devicePixelRatioF()))
    , m_cardModel(std::make_unique<WatchCardModel>(m_watch->controller(), app.clock())) {
    setObjectName(QStringLiteral("marketWatchPanelBody"));
    setAccessibleName(QStringLiteral("Market Watch"));
    publishWatch(app.registry(), m_watch.get());
    WatchController& controller = m_watch->controller();
    core::ServiceRegistry* registry = &app.registry();
    // The seeder captures the registry and not the panel, so the app instance has to outlive the
    // watch.
    m_watch->setDepthSeeder(
        [registry](const QStringList& keys) { seedEmptyDepthSlots(*registry, keys); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(6, 6, 6, 0);
    m_tabs = new WatchTabStrip(this);
    toolbar->addWidget(m_tabs);
    toolbar->addStretch(1);
    m_view = new QToolButton(this);
    m_view->setObjectName(QStringLiteral("watchViewButton"));
    m_view->setText(tr("View"));
    m_view->setCursor(Qt::PointingHandCursor);
    m_view->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_view, &QToolButton::clicked, this, [this]() { openViewPanel(); });
    toolbar->addWidget(m_view);
    layout->addLayout(toolbar);

    core::AppInstance* instance = &app;
    m_header = new WatchHeaderSlot(
        controller, m_watch->master(),
        [instance]() {
            // Looked up at each call, because the feed state may not be registered when the panel
            // is made; until it is, the header gets an empty list.
            auto state = instance->registry().tryFind<market::MarketFeedState>();
            return state ? state->indexStore().codes() : QStringList();
        },
        this);
    layout->addWidget(m_header);
    connect(&m_header->symbolPicker(), &AddSymbolToFavouritesField::noMatch, this,
            [this](const QString& notice) { showToast(notice); });

    m_stack = new QStackedWidget(this);
    // The views get no parent here: addWidget() hands them to the stack, which then owns them. The
    // destructor relies on this when it deletes only the stack.
    m_grid = new MarketWatchGridView(controller, *m_columns, *m_appearance);
    m_grid->setAccessibleName(QStringLiteral("Symbols"));
    m_cards = new WatchCardView(controller, *m_cardModel, *m_appearance);
    m_capwatch = new CapWatchView(controller, *m_columns, *m_appearance);
    m_stack->addWidget(m_grid);
    m_stack->addWidget(m_cards);
    m_stack->addWidget(m_capwatch);
    layout->addWidget(m_stack, 1);

    m_toast = new QLabel(this);
    m_toast->setObjectName(QStringLiteral("marketWatchToast"));
    m_toast->setContentsMargins(8, 4, 8, 4);
    // A hidden label takes no room in the layout, so the views fill the space until there is a
    // notice.
    m_toast->hide();
    layout->addWidget(m_toast);

    connect(m_watch.get(), &LiveMarketWatch::toast, this, &MarketWatchPanelBody::showToast);
    // A click on the strip goes to the controller and comes back as tabChanged, which sets the
    // strip and the page. A tab changed through the controller by other code takes the second half
    // of this path, so the strip follows it too.
    connect(m_tabs, &WatchTabStrip::tabSelected, &controller, &WatchController::setSelectedTab);
    connect(&controller, &WatchController::tabChanged, this, [this](int tab) {
        m_tabs->setSelectedIndex(tab);
        showCurrentView();
    });
    connect(m_appearance.get(), &WatchAppearance::changed, this, &MarketWatchPanelBody::applyStyle);
    new WatchThemeFollower(*this, *m_appearance);
    connect(m_watch.get(), &LiveMarketWatch::capWatchLoadingChanged, m_capwatch,
            &CapWatchView::setLoading);
    connect(m_capwatch, &CapWatchView::refreshRequested, this,
            [this]() { m_watch->refreshCapWatch(); });
    connect(m_grid, &MarketWatchGridView::rowMenuRequested, this,
            [this](const QPoint& pos, const QString& key, const QStringList& selected) {
                showGridRowMenu(*m_grid, pos, key, selected);
            });
    for (MarketWatchGridView* cap : {&m_capwatch->upperGrid(), &m_capwatch->lowerGrid()}) {
        // `cap` is captured by value, so each handler keeps its own grid after the loop moves on.
        connect(cap, &MarketWatchGridView::rowMenuRequested, this,
                [this, cap](const QPoint& pos, const QString& key, const QStringList& selected) {
                    showGridRowMenu(*cap, pos, key, selected);
                });
    }
    // The opener is set after construction, so it is tested when the signal arrives, not when it
    // is connected.
    connect(m_cards, &WatchCardView::orderTicketRequested, this,
            [this](const QString& market, const QString& symbol) {
                if (m_openOrder)
                    m_openOrder(market, symbol);
            });
    connect(m_cards, &WatchCardView::cardMenuRequested, this,
            [this](const QPoint& pos, const QString& market, const QString& symbol) {
                showCardRowMenu(pos, market, symbol);
            });
    // The grid finds a row by its joined key, so market "REG" and symbol "ABC" become "REG_ABC",
    // the form showGridRowMenu() takes apart again. The cards take the two parts as they are.
    connect(&controller, &WatchController::revealSymbol, this,
            [this](const QString& market, const QString& symbol) {
                if (m_watch->controller().isModernStyle())
                    m_cards->revealRow(market, symbol);
                else
                    m_grid->revealRow(market + u'_' + symbol);
            });
    // Clicking a symbol shows it in the depth panels (the main grid, both cap grids, the cards).
    for (MarketWatchGridView* g : {m_grid, &m_capwatch->upperGrid(), &m_capwatch->lowerGrid()})
        connect(g, &MarketWatchGridView::symbolActivated, this,
                &MarketWatchPanelBody::showSymbolInDepthPanels);
    connect(m_cards, &WatchCardView::symbolActivated, this,
            &MarketWatchPanelBody::showSymbolInDepthPanels);
    // The search field moves the grid's selection; in the card style it also narrows the list.
    connect(&controller, &WatchController::searchTextChanged, m_cardModel.get(),
            &WatchCardModel::setSearchText);
    // An invalid index leaves the grid without a current row. The test covers a signal that
    // arrives during teardown, when the destructor has already set m_grid to null.
    connect(&controller, &WatchController::searchCleared, this, [this]() {
        if (m_grid)
            m_grid->setCurrentIndex(QModelIndex());
    });
    // The header was given the symbol master and the index codes above, so a change in either
    // makes it refresh its choices.
    connect(&m_watch->reference(), &ReferenceData::symbolListLoaded, m_header,
            &WatchHeaderSlot::refreshChoices);
    if (auto state = app.registry().tryFind<market::MarketFeedState>())
        connect(state.get(), &market::MarketFeedState::indexRowsChanged, m_header,
                &WatchHeaderSlot::refreshChoices);
    // Tab alternates between the tab strip and the part below it.
    setFocusPolicy(Qt::ClickFocus);
    new WatchFocusRouter(controller, *this, *m_tabs, *m_header, this);
    m_confirmRemoveAll = [this](int count, const QString& name) {
        QMessageBox box(QMessageBox::Question, tr("Delete All"), removeAllQuestion(count, name),
                        QMessageBox::NoButton, this);
        // No standard buttons were asked for, so the box has just the two added here. As the only
        // one with the reject role, Cancel also answers the Escape key.
        box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        QPushButton* remove = box.addButton(tr("Delete All"), QMessageBox::AcceptRole);
        remove->setStyleSheet(
            QStringLiteral("color: %1;").arg(isLight(palette()) ? "#BE2233" : "#DD5F60"));
        box.exec();
        // Only a press of the remove button counts as yes; leaving the box in another way gives
        // false.
        return box.clickedButton() == remove;
    };
    // Comes last because it needs the stack and the card model: it passes the stored style to the
    // controller and chooses the first page.
    applyStyle();
}

MarketWatchPanelBody::~MarketWatchPanelBody() {
    // Withdrawn first, so that a lookup made during the rest of the teardown no longer finds this
    // watch.
    withdrawWatch(m_app.registry());
    // The pending callback uses `this` to hide the label, so it must not fire after the panel has
    // gone.
    if (m_toastTimer)
        m_app.clock().cancel(m_toastTimer);
    // The hub is shared and can outlive the panel, while it was given a plain pointer to this
    // controller.
    if (m_hub)
        m_hub->detach(&m_watch->controller());
    // Emptied before the stack goes, so that the controller holds no card-row callback when the
    // cards and their model are destroyed.
    m_watch->controller().setCardRowKeysProvider({});
    // The views refer to the controller, the card model and the settings: they go first.
    delete m_stack;
    // showCurrentView(), the searchCleared handler and the reader given to the hub test these
    // pointers, so null makes them return without touching a deleted view.
    m_stack = nullptr;
    m_grid = nullptr;
    m_cards = nullptr;
    m_capwatch = nullptr;
    // A change made just before the panel went is not left to a timer.
    if (m_columnPrefs.isSavePending())
        m_columnPrefs.saveColumnPrefsNow();
}

QCoro::Task<> MarketWatchPanelBody::start() {
    return m_watch->start();
}

void MarketWatchPanelBody::attachSelection(std::shared_ptr<WatchSelectionHub> hub) {
    m_hub = std::move(hub);
    // A null hub is accepted: the panel then works without sharing its selection, and the
    // destructor has nothing to detach.
    if (!m_hub)
        return;
    QPointer<MarketWatchPanelBody> self(this);
    m_hub->attach(&m_watch->controller(), &m_watch->master(),
                  [self](WatchSelectionHub::Grid grid) -> std::optional<QVariantMap> {
                      // No value means there is no panel to read from. The stack is tested as
                      // well, because it is deleted before the widget itself is gone.
                      if (!self || !self->m_stack)
                          return std::nullopt;
                      switch (grid) {
                      case WatchSelectionHub::Grid::main:
                          return self->m_grid->currentRowCells();
                      case WatchSelectionHub::Grid::upperCapped:
                          return self->m_capwatch->upperGrid().currentRowCells();
                      case WatchSelectionHub::Grid::lowerLocked:
                          return self->m_capwatch->lowerGrid().currentRowCells();
                      }
                      return std::nullopt;
                  });
}

void MarketWatchPanelBody::applyStyle() {
    const bool modern = m_appearance->watchStyle() == DWatchStyle::modern;
    // Read before the new style is set, which would overwrite it. This runs on every appearance
    // change, and the comparison limits the card rebuild to a real switch of style.
    const bool was = m_watch->controller().isModernStyle();
    m_watch->controller().setModernStyle(modern);
    if (modern != was)
        m_cardModel->rebuild();
    showCurrentView();
}

void MarketWatchPanelBody::showCurrentView() {
    if (!m_stack)
        return;
    const WatchController& c = m_watch->controller();
    // Tested before the style because Capwatch has its own grids: with the modern style on, that
    // tab still shows them and not the cards.
    if (c.selectedTab() == WatchController::Capwatch)
        m_stack->setCurrentWidget(m_capwatch);
    else if (c.isModernStyle())
        m_stack->setCurrentWidget(m_cards);
    else
        m_stack->setCurrentWidget(m_grid);
}

WatchViewPanel& MarketWatchPanelBody::openViewPanel() {
    // Made once as a child of this widget and then reused, so the palette and the shown settings
    // are brought up to date at each opening.
    if (!m_viewPanel)
        m_viewPanel = new WatchViewPanel(*m_appearance, this);
    m_viewPanel->setPalette(themeOf(*this));
    m_viewPanel->refresh();
    m_viewPanel->showBelow(*m_view);
    return *m_viewPanel;
}

// Asks the symbol master and not the row, so it also answers for a key that carries no market.
bool MarketWatchPanelBody::isFutureSymbol(const QString& symbol) const {
    return m_watch->master().preferredMarketOfSymbol(symbol) == QLatin1String("FUT");
}

QStringList MarketWatchPanelBody::listNames() const {
    QStringList names;
    for (const WatchListGroup& g : m_watch->store().groups())
        names.append(g.name);
    return names;
}

// Returns null, with nothing shown, when no pair comes out of the selection and the clicked key,
// or when there is no entry to offer.
QMenu* MarketWatchPanelBody::showGridRowMenu(MarketWatchGridView& grid, const QPoint& globalPos,
                                             const QString& clickedKey,
                                             const QStringList& selectedKeys) {
    auto future = [this](const QString& s) { return isFutureSymbol(s); };
    const QList<WatchPair> pairs = selectedWatchPairs(selectedKeys, clickedKey, future);
    if (pairs.isEmpty())
        return nullptr;
    // Split at the first underscore: "REG_ABC" gives market "REG" and symbol "ABC". A key without
    // one is taken whole as the symbol and leaves the market empty, for onMenuChoice() to find.
    const qsizetype sep = clickedKey.indexOf(u'_');
    const QString market = sep < 0 ? QString() : clickedKey.left(sep);
    const QString symbol = (sep < 0 ? clickedKey : clickedKey.mid(sep + 1)).trimmed().toUpper();
    // The Capwatch grids only add to lists; the main grid has the full row menu.
    const QList<WatchMenuItem> items =
        grid.isMainGrid() ? watchGridRowMenuItems(m_watch->controller().selectedTab(), pairs,
                                                  listNames(), analyticsAllowed())
                          : addToWatchListMenuItems(pairs, listNames());
    if (items.isEmpty())
        return nullptr;
    QPointer<MarketWatchPanelBody> self(this);
    // The pairs, market and symbol are copied, so the choice acts on the rows the menu was opened
    // for even if the selection has changed since. A panel that is gone or hidden ignores the
    // choice.
    QMenu* menu = buildWatchPopupMenu(items, this, [self, pairs, market, symbol](const QString& v) {
        if (self && self->isVisible())
            self->onMenuChoice(v, pairs, market, symbol);
    });
    // popup() returns at once and the menu deletes itself after it closes, so a caller must not
    // keep the returned pointer.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
    return menu;
}

QMenu* MarketWatchPanelBody::showCardRowMenu(const QPoint& globalPos, const QString& market,
                                             const QString& symbol) {
    const QString s = symbol.trimmed().toUpper();
    if (s.isEmpty())
        return nullptr;
    // The controller gets the market as the card gave it; the default below is only for the menu's
    // pair.
    m_watch->controller().selectWatchRow(market, s);
    // A card without a market is taken as "REG": an empty market with " abc" gives the pair REG
    // and ABC.
    const WatchPair pair{market.isEmpty() ? QStringLiteral("REG") : market, s};
    const QList<WatchMenuItem> items = watchCardRowMenuItems(m_watch->controller().selectedTab(),
                                                             pair, listNames(), analyticsAllowed());
    QPointer<MarketWatchPanelBody> self(this);
    QMenu* menu = buildWatchPopupMenu(items, this, [self, pair](const QString& v) {
        if (self && self->isVisible())
            self->onMenuChoice(v, {pair}, pair.first, pair.second);
    });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
    return menu;
}

void MarketWatchPanelBody::onMenuChoice(const QString& value, const QList<WatchPair>& pairs,
                                        const QString& market, const QString& symbol) {
    WatchController& c = m_watch->controller();
    // The list entries are tried first. A returned value means the choice was handled, even when
    // its text is empty and there is nothing to show; no value lets the choice go on to the
    // commands below.
    if (const auto toast = c.addSymbolsToWatchListFromMenu(value, pairs)) {
        if (!toast->isEmpty())
            showToast(*toast);
        return;
    }
    // The market of the row as the watch lists it; a row it does not list takes the symbol's.
    QString rowMarket = market.trimmed().toUpper();
    // An empty market cannot match a row, so the search by both parts is skipped. The fallback
    // compares the symbol alone and takes the first match, so for a symbol listed under two
    // markets the earlier row decides.
    int quote = rowMarket.isEmpty() ? -1 : c.findWatchRowIndex(rowMarket, symbol);
    if (quote < 0) {
        for (int i = 0; i < c.quoteRows().size(); ++i) {
            if (c.quoteRows()[i].symbolCode() == symbol) {
                quote = i;
                break;
            }
        }
    }
    if (quote >= 0)
        rowMarket = c.quoteRows()[quote].marketCode();
    if (value == QLatin1String("order")) {
        // Still empty only if the menu gave no market and the watch does not list the symbol. The
        // master then decides: a symbol whose preferred market is "FUT" opens there, any other in
        // "REG".
        if (rowMarket.isEmpty())
            rowMarket = isFutureSymbol(symbol) ? QStringLiteral("FUT") : QStringLiteral("REG");
        if (m_openOrder)
            m_openOrder(rowMarket, symbol);
    } else if (value == QLatin1String("analytics")) {
        if (m_openAnalytics)
            m_openAnalytics(symbol);
    } else if (value == QLatin1String("deleteSelected")) {
        // The notice gives the number the controller reports as removed, which need not equal the
        // number of pairs selected.
        const int n = c.removeWatchPairsFromList(pairs);
        showToast(QStringLiteral("Removed ") + QString::number(n) +
                  QStringLiteral(" from favourites"));
    } else if (value == QLatin1String("deleteAll")) {
        const WatchListGroup* list = m_watch->store().selectedList();
        // A missing list counts as zero, so the return below also keeps `list` from being used
        // when it is null.
        const int count = list ? int(list->keys.size()) : 0;
        if (count == 0)
            return;
        // Copied before the question is asked: the dialog runs its own event loop, in which the
        // list behind the pointer may change or go.
        const QString name = list->name;
        QPointer<MarketWatchPanelBody> self(this);
        const bool yes = m_confirmRemoveAll && m_confirmRemoveAll(count, name);
        // The panel may have been closed while the question was open, so `self` is tested before
        // any member is used. Without a confirm callback the answer is no, and nothing is removed.
        if (!self || !yes)
            return;
        const int m = c.clearSelectedWatchList();
        showToast(QStringLiteral("Removed ") + QString::number(m) + QStringLiteral(" from ") +
                  name);
    } else if (value == QLatin1String("delete")) {
        // Only a row the watch lists is removed, under the market it is listed with, which may
        // differ from the menu's.
        if (quote >= 0)
            c.removeWatchRow(rowMarket, symbol);
    }
}

void MarketWatchPanelBody::showSymbolInDepthPanels(const QString& market, const QString& symbol) {
    // The qualifier picks the free function; the bare name would find this method, which takes no
    // registry.
    desktop::showSymbolInDepthPanels(m_app.registry(), market, symbol);
}

void MarketWatchPanelBody::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Drawn in the muted colour of the theme in force when the panel shows.
    m_view->setIcon(watchListIcon(WatchListIcon::tune, palette().color(QPalette::PlaceholderText)));
    // Paired with hideEvent(), so the controller knows whether its rows are on screen.
    m_watch->controller().setPanelVisible(true);
}

void MarketWatchPanelBody::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    m_watch->controller().setPanelVisible(false);
}

void MarketWatchPanelBody::showToast(const QString& text) {
    m_toast->setText(text);
    m_toast->show();
    // The old timer is cancelled so that each notice gets its full time: with one shown at 0 ms
    // and another at 2000 ms, the line hides at 5000 ms and not at 3000.
    if (m_toastTimer)
        m_app.clock().cancel(m_toastTimer);
    m_toastTimer = m_app.clock().singleShot(kToastMs, this, [this] {
        // Zero means no timer is pending, so neither the next notice nor the destructor cancels
        // one that has already fired.
        m_toastTimer = 0;
        m_toast->hide();
    });
}

std::shared_ptr<ui_kit::ToastPresenter> MarketWatchPanelBody::toastPresenter() {
    // Each call makes a new presenter, but they all write to the panel's single line, where a
    // later notice replaces the earlier one.
    return std::make_shared<PanelToasts>(*this);
}

// The hub that the call returns is not needed here; a panel attaches its own controller when
// createMarketWatchPanelBody() makes it.
void registerMarketWatchSelection(core::AppInstance& app) {
    registerWatchSelectionHub(app.registry());
}

MarketWatchPanelBody* createMarketWatchPanelBody(core::AppInstance& app,
                                                 connections::LiveConnections& connections,
                                                 QWidget* parent) {
    auto* body = new MarketWatchPanelBody(app, connections, parent);
    body->attachSelection(registerWatchSelectionHub(app.registry()));
    core::AppInstance* instance = &app;
    // The services are looked up at each order and not when the panel is made; with no workspace
    // registered the request does nothing.
    body->setOrderOpener([instance](const QString& market, const QString& symbol) {
        core::ServiceRegistry& reg = instance->registry();
        auto workspace = reg.tryFind<workspace::DesktopWorkspaceController>();
        if (!workspace)
            return;
        // Kept in locals because the context holds plain pointers, which have to stay valid until
        // openBuyPanel() returns. Either is null when its service is not registered.
        auto tickets = reg.tryFind<workspace::OrderTickets>();
        auto watch = reg.tryFind<workspace::MarketWatchSelection>();
        workspace::OrderContext context;
        context.tickets = tickets.get();
        context.watch = watch.get();
        workspace::openBuyPanel(*workspace, context, market, symbol);
    });
    // The user level may change after the panel is made: it is read when a menu opens.
    body->setAnalyticsAllowed([instance] {
        // With no workspace there is no user level to read, so the analytics entry counts as not
        // allowed.
        auto workspace = instance->registry().tryFind<workspace::DesktopWorkspaceController>();
        return workspace &&
               session::isModuleOpen(workspace->sessionUserLevel(), session::Module::Analytics);
    });
    body->setAnalyticsOpener(workspace::ui::analyticsSymbolOpener(app, body->toastPresenter()));
    return body;
}

} // namespace app::desktop::ui
