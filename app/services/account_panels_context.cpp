#include "app/services/account_panels_context.h"

#include "app/connections/live_connections.h"
#include "app/connections/socket_messages.h"
#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/portfolio/portfolio_repositories.h"
#include "app/services/position_feed_hookup.h"
#include "app/services/use_case_services.h"
#include "app/session/client_list_service.h"
#include "app/session/session_context.h"
#include "app/ui_kit/columns/column_prefs.h"
#include "app/watch/reference_data.h"

namespace app::services {

using namespace app::accounts;

namespace {

// The other feed lists whose keys the position panel must leave subscribed.
const char* const kOtherOwners[] = {"wl", "top30", "buy", "ssell", "depth", "chart"};

QString symbolOfKey(const QString& key) {
    const qsizetype cut = key.indexOf(QLatin1Char('_'));
    return (cut < 0 ? key : key.mid(cut + 1)).trimmed().toUpper();
}

} // namespace

LiveFeedSender::LiveFeedSender(connections::LiveConnections& live, OtherSymbols watchSymbols)
    : m_live(&live)
    , m_watchSymbols(std::move(watchSymbols)) {}

bool LiveFeedSender::sendFeed(const QString& text) {
    return m_live && m_live->manager().sendOnFeedServer(text);
}

void LiveFeedSender::subscribeList(const QString& listId, const QStringList& keys) {
    if (m_live)
        m_live->subscriptions().subscribe(listId, keys);
}

void LiveFeedSender::releaseList(const QString& listId, const QStringList& unused) {
    Q_UNUSED(unused);
    if (m_live)
        m_live->subscriptions().release(listId,
                                        m_watchSymbols ? m_watchSymbols() : QSet<QString>());
}

QSet<QString> LiveFeedSender::symbolsUsedByOtherLists(const QString& listId) const {
    QSet<QString> out = m_watchSymbols ? m_watchSymbols() : QSet<QString>();
    if (!m_live)
        return out;
    for (const char* owner : kOtherOwners) {
        if (listId == QLatin1String(owner))
            continue;
        for (const QString& key : m_live->subscriptions().keysOf(QLatin1String(owner)))
            out.insert(symbolOfKey(key));
    }
    return out;
}

AccountPanelsContext::AccountPanelsContext(core::AppInstance& app,
                                           connections::LiveConnections& live,
                                           LiveFeedSender::OtherSymbols watchSymbols)
    : m_app(app)
    , m_live(&live)
    , m_reference(watch::sessionReferenceData(app))
    , m_symbols(&m_reference->master()) {
    const core::AppConfig& config = app.config();
    const core::DevLog log = app.log();
    core::SharedHttpClient& http = app.http();
    const QString authPath = config.publicPath(QStringLiteral("/auth"));
    const auto copyCookies = [&http, authPath](const QString& path) {
        http.copyCookiesToPath(authPath, path);
    };
    const auto online = [&app] {
        core::ConnectivityService* c = app.connectivity();
        return !c || c->networkAvailableNow();
    };

    if (auto session = app.registry().tryFind<session::SessionContext>())
        m_clientList = std::make_unique<session::ClientListService>(session->services());
    m_accountSource = std::make_unique<ClientListAccountSource>(m_clientList.get());
    // Widths and orders are the user's own, in the window's one column store.
    m_layouts = &ui_kit::columns::columnPrefsOf(app);

    m_feed = std::make_unique<LiveFeedSender>(live, std::move(watchSymbols));

    AccountDirectoryDeps dd;
    // The controllers over their use cases, looked up in their constructors' order.
    dd.service = std::make_shared<services::AccountListUseCaseService>(app);
    dd.log = log;
    dd.path = config.privatePath(QStringLiteral("/client/list-detail"));
    dd.networkAvailable = online;
    dd.copyCookiesTo = copyCookies;
    dd.layout = m_layouts;
    m_directory = std::make_shared<AccountDirectoryController>(dd);

    portfolio::AccountPositionDeps pd;
    const watch::SymbolMaster* master = &m_reference->master();
    auto summary = services::windowUseCase<services::AccountSummaryUseCase>(app);
    auto report = services::windowUseCase<services::AccountPositionReportUseCase>(app);
    pd.service = std::make_shared<services::PortfolioUseCaseService>(
        std::move(summary), std::move(report),
        services::windowUseCase<services::AssetsDetailsUseCase>(app),
        [master](const QString& market, const QString& symbol) {
            return master->isLoaded() ? master->findSymbolByMarket(market, symbol).shariaStatus
                                      : QString();
        });
    pd.accounts = m_accountSource.get();
    pd.feed = m_feed.get();
    pd.symbols = &m_symbols;
    pd.clock = &app.clock();
    pd.log = log;
    pd.paths = {config.privatePath(QStringLiteral("/client/position")),
                config.privatePath(QStringLiteral("/reports/portfolio-open-position")),
                config.privatePath(QStringLiteral("/reports/portfolio-collateral")),
                config.privatePath(QStringLiteral("/reports/asset-detail-perc"))};
    pd.networkAvailable = online;
    pd.copyCookiesTo = copyCookies;
    pd.directory = m_directory.get();
    m_positions = std::make_shared<portfolio::DAccountPosition>(pd);

    portfolio::PortfolioDetailsDeps details;
    details.service = std::make_shared<services::PortfolioItemDetailsUseCaseService>(app);
    details.symbols = &m_symbols;
    details.log = log;
    details.tradeItemPath = config.privatePath(QStringLiteral("/reports/trade-item"));
    details.exposurePath = config.privatePath(QStringLiteral("/client/exposure-detail"));
    details.networkAvailable = online;
    details.copyCookiesTo = copyCookies;
    m_details = std::make_shared<portfolio::DPortfolioDetails>(details);

    m_hookup = std::make_unique<PositionFeedHookup>(live.router(), m_positions.get());
    // No re-subscription here: the window's subscription registry sends the "portfolio" list
    // again once a new feed socket is open, and only then.
}

AccountPanelsContext::~AccountPanelsContext() {
    onClose();
}

const watch::SymbolMaster& AccountPanelsContext::master() const {
    return m_reference->master();
}

void AccountPanelsContext::start() {
    if (m_started)
        return;
    m_started = true;
    loadAll();
}

QCoro::Task<> AccountPanelsContext::loadAll() {
    QPointer<AccountPanelsContext> self(this);
    if (m_clientList)
        co_await m_clientList->loadClientListAndDefaultAccount();
    if (!self || m_closed)
        co_return;
    co_await m_directory->loadAccountDirectory();
}

void AccountPanelsContext::onClose() {
    if (m_closed)
        return;
    m_closed = true;
    m_hookup.reset();
}

std::shared_ptr<AccountPanelsContext>
accountPanelsContextOf(core::AppInstance& app, connections::LiveConnections& live,
                       LiveFeedSender::OtherSymbols watchSymbols) {
    core::ServiceRegistry& registry = app.registry();
    if (!registry.isRegistered<AccountPanelsContext>())
        registry.lazyPut<AccountPanelsContext>([&app, &live, watchSymbols] {
            return std::make_shared<AccountPanelsContext>(app, live, watchSymbols);
        });
    auto context = registry.find<AccountPanelsContext>();
    // The controllers the other screens look up: the same objects, closed with the same route.
    registry.put<portfolio::DAccountPosition>(context->positionsPtr());
    registry.put<AccountDirectoryController>(context->directoryPtr());
    registry.put<portfolio::DPortfolioDetails>(context->itemDetailsPtr());
    return context;
}

} // namespace app::services
