#include "app/page_set/page_set_home.h"
#include "app/page_set/page_set_cot_status.h"
#include "app/page_set/page_set_start.h"

#include "app/connections/page_set_connections.h"
#include "app/connections/socket_connection_manager.h"
#include "app/connections/socket_messages.h"
#include "app/connections/subscription_registry.h"
#include "app/core/app_instance.h"
#include "app/core/config/app_config.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/mobile_home.h"
#include "app/core/theme/theme_controller.h"
#include "app/order_status/exchange_codes.h"
#include "app/order_status/page_set_order_notices.h"
#include "app/page_set/cap_watch_page_controller.h"
#include "app/page_set/logs_page_controller.h"
#include "app/page_set/page_feed_closes.h"
#include "app/page_set/page_set_logs.h"
#include "app/page_set/page_set_probe.h"
#include "app/page_set/page_set_relogin.h"
#include "app/page_set/page_set_watch_controller.h"
#include "app/portfolio/portfolio_page_controller.h"
#include "app/services/session_use_cases.h"
#include "app/services/use_case_services.h"
#include "app/session/account_security_controller.h"
#include "app/session/app_version.h"
#include "app/session/client_list_service.h"
#include "app/session/live_socket_control.h"
#include "app/session/mobile_session_controller.h"
#include "app/session/session_context.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/watch/live_watch_adapters.h"
#include "app/watch/reference_data.h"
#include "app/watch/short_symbol_stream_controller.h"
#include "app/watch/watch_list_store.h"
#include "app/watch/watch_loads.h"

#include <QPointer>
#include <qcoro/qcorosignal.h>

#include <chrono>

namespace app::page_set {

namespace sm = connections::socket_messages;

namespace {
// #DF8805, the market state line's colour while the market moves between phases.
constexpr quint32 kMarketAlertColour = 0xFFDF8805;

// An open or opening message socket is left as it is.
void connectMessageServerUnlessUp(connections::PageSetConnections& connections) {
    auto& manager = connections.manager();
    if (manager.stateOf(connections::ServerKind::Message) == connections::SocketState::Disconnected)
        manager.connectServer(connections::ServerKind::Message);
}

// The repository lives in the coroutine's frame until the reply is read.
QCoro::Task<portfolio::AccountSummaryResponse>
fetchSummary(std::shared_ptr<portfolio::AccountSummaryRepositoryImpl> repo,
             core::ApiRequestParams p) {
    co_return co_await repo->get(std::move(p));
}

QCoro::Task<> nothingToLoad() {
    co_return;
}

} // namespace

QStringList watchTabNames() {
    return {QStringLiteral("Favourite"), QStringLiteral("Shariah"), QStringLiteral("Index"),
            QStringLiteral("Sector"),    QStringLiteral("Future"),  QStringLiteral("ETF"),
            QStringLiteral("BNB")};
}

QString watchViewRequest(int index, const QString& selectedIndexCode) {
    switch (index) {
    case 0: // the favourite groups' rows come with the groups
    case 3: // a sector is asked for once one is chosen
        return {};
    case 1:
        return sm::pageSetIndexFeed(QStringLiteral("KMIALLSHR"));
    case 2:
        return sm::pageSetIndexFeed(selectedIndexCode);
    case 4:
        return sm::pageSetMarketFeed(QStringLiteral("FUT"));
    case 5:
        return sm::pageSetSectorFeed(QStringLiteral("837"));
    default:
        return sm::pageSetMarketFeed(QStringLiteral("BNB"));
    }
}

PageSetHome::PageSetHome(core::AppInstance& app, std::shared_ptr<session::SessionContext> session,
                         QObject* parent)
    : QObject(parent)
    , m_app(app)
    , m_session(std::move(session))
    , m_connections(std::make_shared<connections::PageSetConnections>(app))
    , m_clientList(std::make_unique<session::ClientListService>(m_session->services())) {
    order_status::PageSetOrderNotices::Ports noticePorts;
    noticePorts.darkTheme = [this] { return !m_app.themeController().isLightTheme(); };
    noticePorts.log = [](const QString& t) { session::logMessage(t); };
    m_notices = std::make_unique<order_status::PageSetOrderNotices>(noticePorts);
    session::SignOutHooks hooks;
    hooks.mobileHomeRegistered = [] { return true; };
    hooks.clearImageCaches = session::windowImageCacheClearer(app);
    services::useLogoutUseCase(app.registry(), hooks);
    m_signOut = std::make_unique<session::MobileSessionController>(m_session->services(), hooks);
    try {
        if (auto stored = m_session->store().readUserEntity())
            m_record = *stored;
    } catch (const std::exception& e) {
        session::logMessage(QStringLiteral("Home session record: ") + session::errorText(e));
    }
    m_clientList->setSessionRecord(m_record);

    BasePageController::Ports ports;
    ports.sendOnFeedServer = [this](const QString& text) {
        return m_connections->sendOnFeedServer(text);
    };
    ports.startTabLoads = [this](int tab) { startTabLoads(tab); };
    // Each switch of the home tabs starts the logs from nothing.
    ports.resetLogLists = [this] {
        if (m_logs)
            m_logs->resetLogLists();
    };
    ports.openRoute = [this](const QString& route, const QVariant& arguments) {
        openRoute(route, arguments);
    };
    ports.confirmLogout = [this] { confirmAndSignOut(); };
    ports.isDarkTheme = [this] { return !m_app.themeController().isLightTheme(); };
    ports.hideKeyboard = [this] {
        if (m_hideKeyboard)
            m_hideKeyboard();
    };
    m_base = std::make_unique<BasePageController>(std::move(ports),
                                                  sideMenuForLevel(m_record.csVersion));
    m_accountPage = std::make_unique<AccountPageController>(accountPageDeps());
    m_homePage = std::make_unique<HomePageController>(homePagePorts());
    connect(m_homePage.get(), &HomePageController::updated, this, &PageSetHome::updated);
    connect(m_base.get(), &BasePageController::updated, this, &PageSetHome::updated);
    connectWatchFeed();

    connections::PageSetFeedRouter& router = m_connections->router();
    router.setRoute([this] {
        core::AppRoot* root = m_app.root();
        return root ? root->navigator().currentRouteName() : QString();
    });
    HomePageController* home = m_homePage.get();
    connect(&router, &connections::PageSetFeedRouter::topMovers, home,
            [home](const QString& kind) { home->onTopMoversKind(kind); });
    connect(&router, &connections::PageSetFeedRouter::shortRows, home,
            &HomePageController::onShortRows);
    connect(&router, &connections::PageSetFeedRouter::indexSlider, home,
            [home](const QString&, const QString& text) { home->onIndexText(text); });
    connect(&router, &connections::PageSetFeedRouter::marketSummary, home,
            &HomePageController::onMarketSummary);
    connect(&router, &connections::PageSetFeedRouter::chartBars, home,
            &HomePageController::onChartBars);
    m_chartAuthHandler = m_connections->manager().dispatcher().on(
        QStringLiteral("authStatus"), [home](const connections::FeedMessage& m) {
            if (m.server == connections::ServerKind::Chart &&
                m.data.toObject().value(QStringLiteral("success")).toBool())
                home->onChartServerAuthenticated();
        });
    // A market-status line is an alert of the Notifications page like an order's, in the
    // amber of the market's transitional phases.
    connect(&router, &connections::PageSetFeedRouter::marketAlert, this,
            [this](const QString& text) { m_notices->addOrderAlert(kMarketAlertColour, text); });
    connect(&router, &connections::PageSetFeedRouter::marketPhaseNotice, this,
            [this](const QString& text) { m_session->notifier().showPlainToast(text); });
    connect(&router, &connections::PageSetFeedRouter::orderReply, this,
            [this](const QString& kind, const QJsonValue& d) {
                if (order_status::isTagValueOrderMessage(d)) {
                    m_notices->handleOrderStatusMobile(d.toString());
                    return;
                }
                const auto message = m_notices->addOrderReplyAlert(kind, d);
                if (message)
                    Q_EMIT orderResult(*message);
            });
    connect(&router, &connections::PageSetFeedRouter::orderStatus, m_notices.get(),
            &order_status::PageSetOrderNotices::handleOrderStatusMobile);
    connect(m_notices.get(), &order_status::PageSetOrderNotices::noticeShown, this,
            [this](const QString& text) { Q_EMIT orderResult(text); });
    connect(m_notices.get(), &order_status::PageSetOrderNotices::alertsChanged, this,
            &PageSetHome::headerChanged);
    m_logs = makePageSetLogs(*this);
    connect(m_notices.get(), &order_status::PageSetOrderNotices::outstandingRemoved, m_logs.get(),
            &LogsPageController::removeOutstandingOrderByExchangeId);
    followCotStatus(
        router, [this] { return m_reference; }, this);
    router.setLog([](const QString& line) { session::logMessage(line); });
    // The back office changed the user's accounts: the list is asked for again.
    connect(&router, &connections::PageSetFeedRouter::accountListChanged, this,
            [this] { m_clientList->loadClientListAndDefaultAccount(); });
    connect(m_clientList.get(), &session::ClientListService::accountsLoaded, this, [this] {
        fillDefaultAccount();
        m_logs->refreshAccountSection();
        Q_EMIT accountsChanged();
    });
    connect(m_connections.get(), &connections::PageSetConnections::toast, this,
            [this](const QString& text) { m_session->notifier().showPlainToast(text); });
}

void PageSetHome::connectWatchFeed() {
    const core::AppConfig& config = m_app.config();
    m_watchApi = std::make_unique<watch::RestWatchApi>(m_app);
    const core::DevLog log = m_app.log();
    // The lists go through the favourites use cases, the route's own: the next user's sign-in
    // reads and writes through fresh ones.
    m_watchStore = std::make_unique<watch::WatchListStore>(
        watch::favouriteLoadsOf(m_app), *this, m_app.clock(),
        watch::WatchEndpoints{config.apiPublicPrefix, config.apiPrivatePrefix, config.apiOrigin},
        nullptr, [log](const QString& text) { log.write(core::DevLogChannel::developer, text); });
    m_watchStore->setShowsReadRefusal(true);
    m_watchStore->setShowsSaveRefusal(true);
    PageSetWatchController::Ports ports;
    ports.sendOnFeedServer = [this](const QString& text) {
        return m_connections->sendOnFeedServer(text);
    };
    ports.master = [this]() -> const watch::SymbolMaster* {
        return m_reference ? &m_reference->master() : nullptr;
    };
    ports.successDialog = [this](const QString& text) { Q_EMIT successDialogRequested(text); };
    ports.closeSuccessDialog = [this] { Q_EMIT successDialogCloseRequested(); };
    ports.watchTabShown = [this] { return m_base->selectedTab() == BasePageController::Watchlist; };
    ports.indexNames = [this] {
        QStringList names;
        if (m_homePage)
            for (const market::IndexSliderRow& row : m_homePage->feed().indexRows())
                names << row.code;
        return names;
    };
    ports.connectMessageServer = [this] { connectMessageServerUnlessUp(*m_connections); };
    ports.apiBaseUrl = config.apiOrigin;
    m_watch =
        std::make_unique<PageSetWatchController>(m_app.clock(), *m_watchStore, std::move(ports));
    connect(m_watch.get(), &PageSetWatchController::updated, this, &PageSetHome::updated);

    connections::PageSetFeedRouter& router = m_connections->router();
    PageSetWatchController* w = m_watch.get();
    connect(&router, &connections::PageSetFeedRouter::favouriteQuotes, w,
            &PageSetWatchController::onFavouriteQuotes);
    connect(&router, &connections::PageSetFeedRouter::watchListTicks, w,
            &PageSetWatchController::onQuotes);
    connect(&router, &connections::PageSetFeedRouter::shortTicksBegin, w,
            &PageSetWatchController::beginShortTicks);
    connect(&router, &connections::PageSetFeedRouter::shortTicksEnd, w,
            &PageSetWatchController::endShortTicks);
    connect(&router, &connections::PageSetFeedRouter::shortRows, w,
            &PageSetWatchController::onShortRows);
    m_shortStream = std::make_unique<watch::ShortSymbolStreamController>(
        [this]() -> const watch::SymbolMaster* {
            return m_reference ? &m_reference->master() : nullptr;
        },
        config.apiOrigin);
    connect(&router, &connections::PageSetFeedRouter::shortTick, m_shortStream.get(),
            &watch::ShortSymbolStreamController::handleShortQuoteTick);
    w->followShortStream(*m_shortStream);
    connect(&router, &connections::PageSetFeedRouter::topMovers, w,
            &PageSetWatchController::onTopMovers);
}

CapWatchPageController& PageSetHome::capWatch() {
    if (!m_capWatch) {
        const core::AppConfig& config = m_app.config();
        const core::DevLog log = m_app.log();
        m_capWatch = std::make_unique<CapWatchPageController>(
            watch::capWatchLoadOf(m_app), [this] { return watch::isWindowOnline(m_app); },
            watch::WatchEndpoints{config.apiPublicPrefix, config.apiPrivatePrefix,
                                  config.apiOrigin},
            [this](const QString& text) { showNotice(text); },
            [log](const QString& text) { log.write(core::DevLogChannel::developer, text); });
        m_capWatch->loadUpperLowerLists();
    }
    return *m_capWatch;
}

void PageSetHome::showNotice(const QString& text) {
    m_session->notifier().showPlainToast(text);
}

void PageSetHome::showToast(const QString& text) {
    m_session->notifier().showPlainToast(text);
}

PageSetHome::~PageSetHome() {
    onClose();
    m_connections->setQuoteLookup(nullptr); // the connections may outlive this home
    m_connections->manager().dispatcher().remove(m_chartAuthHandler);
}

void PageSetHome::keepSessionRecord(const QJsonObject& userEntity) {
    try {
        m_record = session::parseUserEntity(userEntity);
    } catch (const std::exception& e) {
        session::logMessage(QStringLiteral("Re-login session record: ") + session::errorText(e));
        return;
    }
    m_clientList->setSessionRecord(m_record);
}

void PageSetHome::openDeviceConcurrentDialog() {
    Q_EMIT concurrentDevicesRequested();
}

std::shared_ptr<session::AccountSecurityController> PageSetHome::concurrentDevices() {
    auto controller = std::make_shared<session::AccountSecurityController>(
        m_session->services(), session::AccountSecurityController::Flavour::PageSetDialog);
    try {
        controller->load(true);
    } catch (const std::exception& e) {
        session::logMessage(QStringLiteral("Concurrent devices load: ") + session::errorText(e));
    }
    return controller;
}

void PageSetHome::restartSocketConnections() {
    reconnectOnNewSession();
}

QCoro::Task<> PageSetHome::reconnectOnNewSession() {
    if (m_closed)
        co_return;
    QPointer<PageSetHome> self(this);
    // The old token belongs to the expired session: the sockets start over from a fresh one.
    auto connections = m_connections;
    connections->closeAll();
    const bool started =
        co_await connections->connectAfterSignIn(session::socketSessionInfoFrom(m_record));
    if (self && started)
        resumeShownTab();
}

namespace {

// Opens one server and waits until it is open or has failed (or the wait ran out).
QCoro::Task<> connectAndWait(QPointer<connections::SocketConnectionManager> manager,
                             connections::ServerKind server) {
    if (!manager)
        co_return;
    QPointer<connections::SocketConnection> socket = &manager->connection(server);
    manager->connectServer(server);
    constexpr std::chrono::milliseconds kConnectWait{10000};
    while (socket && socket->state() == connections::SocketState::Connecting)
        if (!co_await qCoro(socket.data(), &connections::SocketConnection::stateChanged,
                            kConnectWait))
            co_return;
}

connections::ServerKind serverKindOf(core::SocketServer server) {
    switch (server) {
    case core::SocketServer::Feed:
        return connections::ServerKind::Feed;
    case core::SocketServer::Message:
        return connections::ServerKind::Message;
    case core::SocketServer::Chart:
        return connections::ServerKind::Chart;
    }
    return connections::ServerKind::Feed;
}

// The home's sockets as its reactions use them: open one server and wait for it; close them all.
std::function<QCoro::Task<>(core::SocketServer)>
socketOpener(QPointer<connections::SocketConnectionManager> manager) {
    return [manager](core::SocketServer server) {
        return connectAndWait(manager, serverKindOf(server));
    };
}

std::function<void()> socketCloser(QPointer<connections::SocketConnectionManager> manager) {
    return [manager] {
        if (manager)
            manager->closeAll();
    };
}

core::ServerLink linkOf(connections::SocketState state) {
    switch (state) {
    case connections::SocketState::Connected:
        return core::ServerLink::Connected;
    case connections::SocketState::Connecting:
        return core::ServerLink::Connecting;
    case connections::SocketState::Disconnected:
    case connections::SocketState::Retrying:
        break;
    }
    return core::ServerLink::Disconnected;
}

} // namespace

PageSetProbe& PageSetHome::internetProbe() {
    if (m_probe)
        return *m_probe;
    const core::AppConfig& config = m_app.config();
    PageSetProbe::Ports ports;
    ports.host = config.internetProbeHost;
    ports.port = config.internetProbePort;
    core::AppInstance* app = &m_app;
    ports.onSignInRoute = [app] {
        core::AppRoot* root = app->root();
        return root && isPageSetSignInRoute(root->navigator().currentRouteName());
    };
    // The reaction may outlive the home across its awaits: every step checks it is still here.
    QPointer<PageSetHome> self(this);
    QPointer<connections::SocketConnectionManager> manager = &m_connections->manager();
    core::ProbeReactionSteps& react = ports.react;
    react.linkState = [manager](core::SocketServer server) {
        return manager ? linkOf(manager->stateOf(serverKindOf(server)))
                       : core::ServerLink::Connected;
    };
    react.connect = socketOpener(manager);
    react.resubscribeOpenPage = [self] {
        if (self)
            self->resubscribeOpenPage();
    };
    react.sendOnMessageServer = [manager](const QString& text) {
        if (manager)
            manager->sendOnMessageServer(text);
    };
    react.refreshBasePageHeader = [self] {
        if (self)
            Q_EMIT self->headerChanged();
    };
    react.closeAllSockets = socketCloser(manager);
    m_probe = std::make_unique<PageSetProbe>(m_app.clock(), std::move(ports));
    return *m_probe;
}

void PageSetHome::installConnectivityEnvironment() {
    core::ConnectivityService* service = m_app.connectivity();
    if (!service || m_connectivity)
        return;
    PageSetConnectivity::Ports ports;
    core::AppInstance* app = &m_app;
    ports.currentRoute = [app] {
        core::AppRoot* root = app->root();
        return root ? root->navigator().currentRouteName() : QString();
    };
    ports.toast = [session = m_session](const QString& t) {
        session->notifier().showPlainToast(t);
    };
    ports.connect = socketOpener(&m_connections->manager());
    ports.closeAllSockets = socketCloser(&m_connections->manager());
    m_connectivity = std::make_unique<PageSetConnectivity>(std::move(ports));
    service->setEnvironment(m_connectivity.get());
}

void PageSetHome::listenToLifecycle() {
    auto events = m_app.registry().tryFind<core::AppLifecycleEvents>();
    if (!events || m_lifecycle)
        return;
    core::MobileHomeController::Steps steps;
    PageSetProbe* probe = &internetProbe();
    steps.startInternetProbe = [probe] { probe->start(); };
    steps.stopInternetProbe = [probe] { probe->stop(); };
    steps.isNetworkAvailable = [session = m_session] {
        return session->services().network->isNetworkAvailable();
    };
    steps.closeAllSockets = socketCloser(&m_connections->manager());
    steps.connect = socketOpener(&m_connections->manager());
    steps.resubscribeOpenPage = [this] { resubscribeOpenPage(); };
    // The record is the one the home read when it was made; its ports are the sockets'.
    steps.acceptSession = [this](const QJsonObject&) {
        QList<core::ListenerPortEntry> ports;
        for (const session::ListenerPort& p : m_record.listenerPorts)
            ports.append({p.port, p.serverCode});
        return ports;
    };
    steps.loadStartUpData = [self = QPointer<PageSetHome>(this)] {
        return self && !self->m_closed ? self->loadStartUpData() : nothingToLoad();
    };
    const core::DevLog log = m_app.log();
    steps.developerLog = [log](const QString& line) {
        log.write(core::DevLogChannel::developer, line);
    };
    m_lifecycle = std::make_unique<core::MobileHomeController>(std::move(steps), *events);
    m_lifecycle->installMobileLifecycleListener();
}

void PageSetHome::resubscribeOpenPage() {
    core::AppRoot* root = m_app.root();
    if (!root || m_closed)
        return;
    const std::optional<QStringList> texts =
        resumeFeedTexts(root->navigator().currentRouteName(), root->navigator().currentArguments(),
                        portfolioFeedKeys());
    if (!texts) {
        resumeShownTab();
        return;
    }
    for (const QString& text : *texts)
        m_connections->sendOnFeedServer(text);
}

core::MobileHomeStart::Steps PageSetHome::startUpSteps() {
    const session::SessionServices s = m_session->services();
    engine::PreferenceStore* prefs = &m_app.preferences();
    // After a reply the home may have closed with its window: every step checks it.
    QPointer<PageSetHome> self(this);
    core::MobileHomeStart::Steps steps;
    steps.isNetworkAvailable = [s] { return s.network->isNetworkAvailable(); };
    steps.readCachedAppVersion = [prefs] {
        const session::AppVersionRecord r = session::readCachedAppVersion(*prefs);
        return core::AppVersionRecord{r.version, r.date, r.time};
    };
    steps.storeAppVersionRecord = [self, prefs](const core::AppVersionRecord& r) {
        if (self)
            session::storeAppVersionRecord(*prefs, {r.version, r.date, r.time});
    };
    const QString path = s.paths.pub(QStringLiteral("/common/app-version"));
    steps.getAppVersion = [session = m_session, path] {
        return session->services().api->get(path);
    };
    steps.offerAppUpdate = [self](const QString& server, const QString& installed) {
        if (self && self->m_updateOffer)
            session::offerAppUpdate(server, installed, self->m_updateOffer);
    };
    steps.startSockets = [self] {
        if (self && !self->m_closed)
            self->connectSocketsAtStart();
    };
    std::weak_ptr<watch::ReferenceData> tables = m_reference;
    steps.loadMarketTypes = [tables] { return loadMarketTypesOf(tables); };
    // The reply's reading is covered until the start-up ends (or the list is refused).
    const watch::SymbolListTexts texts = pageSetSymbolListTexts(
        [s] { s.notifier->showLoadingOverlay(); }, [s] { s.notifier->hideLoadingOverlay(); });
    steps.loadSymbolList = [tables, texts] { return loadSymbolListOf(tables, texts); };
    steps.loadCapLockRates = [tables] { return loadCapLockOf(tables); };
    steps.loadClientListAndDefaultAccount = [self] {
        return self && !self->m_closed ? self->m_clientList->loadClientListAndDefaultAccount()
                                       : nothingToLoad();
    };
    auto connections = m_connections;
    steps.sendOnFeedServer = [connections](const QString& text) {
        connections->sendOnFeedServer(text);
    };
    steps.hideOverlay = [s] { s.notifier->hideLoadingOverlay(); };
    steps.log = [](const QString& line) { session::logMessage(line); };
    return steps;
}

QCoro::Task<> PageSetHome::connectSocketsAtStart() {
    QPointer<PageSetHome> self(this);
    auto connections = m_connections;
    const bool started =
        co_await connections->connectAfterSignIn(session::socketSessionInfoFrom(m_record));
    if (!self || m_closed)
        co_return;
    // The Home tab shows first: its movers and chart are asked for once the feed is up.
    if (started && m_base->selectedTab() == BasePageController::Home) {
        m_homePage->requestHomeTopMovers();
        m_homePage->requestHomeChartCandles();
    }
}

QCoro::Task<> PageSetHome::loadStartUpData() {
    QPointer<PageSetHome> self(this);
    if (!m_startUp)
        m_startUp = std::make_unique<core::MobileHomeStart>(startUpSteps(), m_app.clock(),
                                                            session::installedAppVersion());
    // The client list is started, not awaited: a slow one holds back neither the tables nor
    // the watch lists.
    co_await m_startUp->loadStartUpData();
    if (!self || m_closed)
        co_return;
    co_await m_watch->start();
}

QCoro::Task<> PageSetHome::start() {
    QPointer<PageSetHome> self(this);
    m_homePage->scheduleHomeChartCandles();
    installPageSetRelogin(m_app, m_session);
    listenToLifecycle();
    installConnectivityEnvironment();
    if (!m_reference) {
        // The session's tables, shared with every screen that names symbols.
        m_reference = watch::sessionReferenceData(m_app);
        connect(m_reference.get(), &watch::ReferenceData::symbolListLoaded, this,
                [this] { Q_EMIT updated({QStringLiteral("AllPageSuggestionField")}); });
        // The Logs filter offers the exchange's market types after "ALL".
        connect(m_reference.get(), &watch::ReferenceData::symbolListLoaded, m_logs.get(), [this] {
            QStringList types{QStringLiteral("ALL")};
            for (const auto& t : m_reference->master().marketTypes().marketTypes)
                types << t.marketCode;
            m_logs->setMarketTypes(types);
        });
        m_quoteLookup = std::make_unique<watch::WatchQuoteLookup>(m_reference->master(),
                                                                  m_reference->capLock());
        m_connections->setQuoteLookup(m_quoteLookup.get());
    }
    if (m_lifecycle) {
        // The home controller's own start: the probe, the stored record, then the loads.
        co_await m_lifecycle->startMobileHome(m_app.preferences());
        co_return;
    }
    // A window without life-cycle events (a test's) starts the same loads itself.
    internetProbe().start();
    if (self && !m_closed)
        co_await loadStartUpData();
}

AccountPageController::Deps PageSetHome::accountPageDeps() {
    AccountPageController::Deps d;
    core::AppInstance* app = &m_app;
    const QString path = app->config().privatePath(QStringLiteral("/client/position"));
    const QString authPath = app->config().publicPath(QStringLiteral("/auth"));
    d.summaryPath = path;
    d.fetch = [app, authPath](core::ApiRequestParams p) {
        // The session cookie is kept for the sign-in path.
        app->http().copyCookiesToPath(authPath, p.path);
        auto repo = std::make_shared<portfolio::AccountSummaryRepositoryImpl>(
            core::SharedHttpClientHolder{&app->http()}, app->log());
        return fetchSummary(repo, std::move(p));
    };
    d.isOnline = [session = m_session] {
        return session->services().network->isNetworkAvailable();
    };
    d.accountCodes = [this] { return m_clientList->lastReply().codes; };
    d.toast = [session = m_session](const QString& t) { session->notifier().showPlainToast(t); };
    d.log = [](const QString& t) { session::logMessage(t); };
    d.hideKeyboard = [this] {
        if (m_hideKeyboard)
            m_hideKeyboard();
    };
    return d;
}

HomePageController::Ports PageSetHome::homePagePorts() {
    HomePageController::Ports p;
    auto connections = m_connections;
    p.sendOnFeedServer = [connections](const QString& t) {
        return connections->sendOnFeedServer(t);
    };
    p.sendOnChartServer = [connections](const QString& t) {
        return connections->manager().sendOnChartServer(t);
    };
    p.currentRoute = [this] {
        core::AppRoot* root = m_app.root();
        return root ? root->navigator().currentRouteName() : QString();
    };
    p.homeTabSelected = [this] { return m_base->selectedTab() == BasePageController::Home; };
    p.baseTab = [this] { return m_base->selectedTab(); };
    p.isMarketOpened = [connections] {
        return connections->links().marketPhase() == QLatin1String("OPENED");
    };
    p.openRoute = [this](const QString& route, const QVariant& argument) {
        openRoute(route, argument);
    };
    p.connectMessageServer = [connections] { connectMessageServerUnlessUp(*connections); };
    p.clock = &m_app.clock();
    return p;
}

std::shared_ptr<portfolio::PortfolioPageController> PageSetHome::startPortfolioPage(int tab) {
    portfolio::PortfolioPageController::Deps d;
    core::AppInstance* app = &m_app;
    // The desktop's loads over the same repositories, kept for this signed-in route.
    auto summary = services::routeUseCase<services::AccountSummaryUseCase>(*app);
    auto report = services::routeUseCase<services::AccountPositionReportUseCase>(*app);
    d.service = std::make_shared<services::PortfolioUseCaseService>(
        std::move(summary), std::move(report),
        services::routeUseCase<services::AssetsDetailsUseCase>(*app));
    d.summaryPath = app->config().privatePath(QStringLiteral("/client/position"));
    d.openPositionsPath =
        app->config().privatePath(QStringLiteral("/reports/portfolio-open-position"));
    d.collateralPath = app->config().privatePath(QStringLiteral("/reports/portfolio-collateral"));
    d.assetsPath = app->config().privatePath(QStringLiteral("/reports/asset-detail-perc"));
    // The session cookie is kept for the sign-in path; each report path gets a copy first.
    const QString authPath = app->config().publicPath(QStringLiteral("/auth"));
    for (const QString& path : {d.summaryPath, d.openPositionsPath, d.collateralPath, d.assetsPath})
        app->http().copyCookiesToPath(authPath, path);
    d.isOnline = [session = m_session] {
        return session->services().network->isNetworkAvailable();
    };
    d.isOwnAccount = [this](const QString& code) { return m_clientList->isOwnClientCode(code); };
    auto connections = m_connections;
    d.sendOnFeedServer = [connections](const QString& t) { connections->sendOnFeedServer(t); };
    d.toast = [session = m_session](const QString& t) { session->notifier().showPlainToast(t); };
    d.log = [](const QString& t) { session::logMessage(t); };
    d.hideKeyboard = [this] {
        if (m_hideKeyboard)
            m_hideKeyboard();
    };
    auto page = std::make_shared<portfolio::PortfolioPageController>(std::move(d));
    QString account;
    if (m_base->selectedTab() == BasePageController::Account)
        account = m_accountPage->accountInput.trimmed();
    if (account.isEmpty())
        account = m_clientList->defaultAccountForField().value_or(QString());
    page->startPortfolioPage(tab, account);
    m_portfolio = page;
    return page;
}

QStringList PageSetHome::portfolioFeedKeys() const {
    const auto page = m_portfolio.lock();
    return page ? page->shownFeedKeys() : QStringList();
}

void PageSetHome::tieLivePage(QObject* page) {
    auto* scope = new connections::ScreenFeedScope(
        m_connections->subscriptions(), QStringLiteral("pageSetLivePage"),
        connections::ScreenFeedScope::OnClose::UnsubscribeAll, page);
    // The scope ends with the page; the home may go first (sign-out).
    QPointer<PageSetHome> self(this);
    scope->setAfterClose([self] {
        if (self)
            self->resumeShownTab();
    });
    scope->setParent(page);
}

void PageSetHome::resumeShownTab() {
    if (m_closed)
        return;
    if (m_base->selectedTab() == BasePageController::Home)
        m_homePage->requestHomeTopMovers();
    else if (m_base->selectedTab() == BasePageController::Watchlist)
        m_watch->runTabFeed();
}

void PageSetHome::onClose() {
    if (std::exchange(m_closed, true))
        return;
    if (m_probe)
        m_probe->stop();
    if (core::ConnectivityService* service = m_app.connectivity();
        service && m_connectivity && service->hasEnvironment(m_connectivity.get()))
        service->setEnvironment(nullptr);
    m_connections->closeAll();
}

void PageSetHome::openRoute(const QString& route, const QVariant& arguments) {
    if (core::AppRoot* root = m_app.root())
        core::navigateToNamedRoute(&root->navigator(), route, arguments);
}

void PageSetHome::clearUnreadAlerts() {
    m_notices->clearUnread();
}

watch::WatchApi& PageSetHome::restApi() {
    return *m_watchApi;
}

int PageSetHome::watchTab() const {
    return m_watch->selectedTab();
}

void PageSetHome::selectWatchTab(int index) {
    m_watch->selectWatchPageTab(index);
}

void PageSetHome::startTabLoads(int tab) {
    switch (tab) {
    case BasePageController::Home:
        m_homePage->requestHomeTopMovers();
        break;
    case BasePageController::Watchlist:
        m_watch->runTabFeed();
        break;
    case BasePageController::Account:
        fillDefaultAccount();
        m_accountPage->loadAccountPageSummary();
        break;
    case BasePageController::Logs:
        fillDefaultAccount();
        if (m_logs->accountText.isEmpty())
            m_logs->accountText = accountInput;
        m_logs->loadLogsTab(m_logs->currentTab());
        break;
    }
}

void PageSetHome::fillDefaultAccount() {
    if (const auto code = m_clientList->defaultAccountForField()) {
        accountInput = *code;
        m_accountPage->accountInput = *code;
    }
    Q_EMIT updated({QStringLiteral("AccountPageGetAccountNo")});
}

QCoro::Task<> PageSetHome::confirmAndSignOut() {
    QPointer<PageSetHome> self(this);
    auto session = m_session;
    const bool yes = co_await session->notifier().confirm(
        QStringLiteral("Logout"), QStringLiteral("Are you sure you want to logout?"),
        QStringLiteral("Yes"), QStringLiteral("No"));
    if (!self || !yes)
        co_return;
    m_connections->closeAll();
    co_await m_signOut->logoutMobile();
}

std::shared_ptr<PageSetHome> pageSetHomeOf(core::AppInstance& app) {
    core::ServiceRegistry& registry = app.registry();
    if (auto existing = registry.tryFind<PageSetHome>())
        return existing;
    auto session = registry.find<session::SessionContext>();
    core::AppInstance* instance = &app;
    registry.lazyPut<PageSetHome>(
        [instance, session] { return std::make_shared<PageSetHome>(*instance, session); });
    return registry.find<PageSetHome>();
}

} // namespace app::page_set
