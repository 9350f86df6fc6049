#pragma once

#include "app/core/net/silent_relogin.h"
#include "app/core/root/home_start.h"
#include "app/order_status/page_set_order_notices.h"
#include "app/page_set/account_page_controller.h"
#include "app/page_set/base_page_controller.h"
#include "app/page_set/home_page_controller.h"
#include "app/session/user_entity.h"
#include "app/watch/watch_api.h"

#include <QCoroTask>
#include <QObject>
#include <memory>

namespace app::core {
class AppInstance;
class MobileHomeController;
} // namespace app::core
namespace app::connections {
class PageSetConnections;
}
namespace app::portfolio {
class PortfolioPageController;
}
namespace app::session {
class AccountSecurityController;
class ClientListService;
class MobileSessionController;
class SessionContext;
} // namespace app::session

namespace app::watch {
class ReferenceData;
class WatchQuoteLookup;
class RestWatchApi;
class ShortSymbolStreamController;
class WatchListStore;
} // namespace app::watch

namespace app::page_set {

class CapWatchPageController;
class LogsPageController;
class PageSetProbe;
class PageSetConnectivity;
class PageSetWatchController;

// The watch list's tabs, in order; each one asks the feed for its own rows.
QStringList watchTabNames();
// What the watch list sends when tab `index` shows ("" when the tab has nothing to ask yet).
QString watchViewRequest(int index, const QString& selectedIndexCode);

// The signed-in page set: the "/Base" frame's controller, its sockets, the account list and
// the sign-out, for one user. Registered for "/Base" when it is first looked up, so it ends
// (and its sockets close) when "/Base" leaves the stack.
class PageSetHome : public QObject, public watch::WatchNotifier, public core::ReloginHome {
    Q_OBJECT
public:
    // Runs while the tab of the Logs page changes: the page set has no logs lists yet.
    PageSetHome(core::AppInstance& app, std::shared_ptr<session::SessionContext> session,
                QObject* parent = nullptr);
    ~PageSetHome() override;

    // Reads the session record, starts the sockets and asks for the account list.
    QCoro::Task<> start();
    void onClose();

    BasePageController& base() { return *m_base; }
    AccountPageController& accountPage() { return *m_accountPage; }
    HomePageController& homePage() { return *m_homePage; }
    LogsPageController& logsPage() { return *m_logs; }
    core::AppInstance& app() { return m_app; }
    std::shared_ptr<session::SessionContext> session() const { return m_session; }
    connections::PageSetConnections& connections() { return *m_connections; }
    session::ClientListService& clientList() { return *m_clientList; }
    const session::UserEntity& record() const { return m_record; }

    // A new portfolio page controller started on `tab` with the account the user was looking at.
    std::shared_ptr<portfolio::PortfolioPageController> startPortfolioPage(int tab);
    // The feed keys of the list the open portfolio page shows (none without one).
    QStringList portfolioFeedKeys() const;

    // A page opened over the home that shows live rows: when it closes, everything is
    // unsubscribed and the home's shown tab asks for its rows again.
    // The close sends the four unsubscribe-all texts, then the Home tab asks for its top movers
    // or the Watchlist tab for its view.
    void tieLivePage(QObject* page);
    // The home's shown tab asks for its live rows again (Home: the top movers, Watchlist: its
    // view), after a page over it gave its own back.
    void resumeShownTab();

    // Opens a route unless it is the current one.
    void openRoute(const QString& route, const QVariant& arguments = {});
    int unreadAlerts() const { return m_notices->unread(); }
    order_status::PageSetOrderNotices& notices() { return *m_notices; }
    void clearUnreadAlerts();
    // A short notice over the pages (the watch list's "Added Successfully").
    void showNotice(const QString& text);
    // The watch lists' failed loads and saves.
    void showToast(const QString& text) override;

    // The silent re-login after an expired session: the new record, then either the
    // concurrent-devices question or the sockets started again on the new session.
    void keepSessionRecord(const QJsonObject& userEntity) override;
    void openDeviceConcurrentDialog() override;
    void restartSocketConnections() override;
    // The controller of that dialog, over the record the re-login stored.
    std::shared_ptr<session::AccountSecurityController> concurrentDevices();
    int watchTab() const;
    void selectWatchTab(int index);
    PageSetWatchController& watchList() { return *m_watch; }
    // The newest short quote row of the feed ("mf2"), shared by the pages over "/Base".
    watch::ShortSymbolStreamController& shortSymbolStream() { return *m_shortStream; }
    // Made, and its lists read, when "/CapWatch" first opens.
    CapWatchPageController& capWatch();
    // The session's symbol master list and sectors (loaded at the start).
    std::shared_ptr<watch::ReferenceData> referenceData() const { return m_reference; }
    // The window's REST client as the watch lists and the order form's buying power use it.
    watch::WatchApi& restApi();
    // The portfolio page's controller while "/Portfolio" is open (its account field serves the
    // details page opened from it).
    std::shared_ptr<portfolio::PortfolioPageController> portfolioPage() const {
        return m_portfolio.lock();
    }
    // The Logs tab starts with the user's default account, as the Account tab does.
    QString accountInput;
    void setHideKeyboard(std::function<void()> hide) { m_hideKeyboard = std::move(hide); }
    // Shows "Update App ?" over the page set ("server", "installed"); none shows nothing.
    void setUpdateOffer(std::function<void(const QString&, const QString&)> offer) {
        m_updateOffer = std::move(offer);
    }
    // The 5-second internet probe: runs from the start until a pause, again from a resume.
    PageSetProbe& internetProbe();

Q_SIGNALS:
    void headerChanged();
    void accountsChanged();
    void updated(const QStringList& ids);
    // A message-server answer that is not an order-status report: the order result dialog.
    void orderResult(const QString& message);
    // The re-login found more sessions than allowed: the screen asks which to end, in a dialog
    // that a click outside does not close.
    void concurrentDevicesRequested();
    // The Watchlist tab's success dialog ("Added Successfully", "Already Exist") and its close.
    void successDialogRequested(const QString& text);
    void successDialogCloseRequested();

private:
    void startTabLoads(int tab);
    void connectWatchFeed();
    void fillDefaultAccount();
    AccountPageController::Deps accountPageDeps();
    HomePageController::Ports homePagePorts();
    QCoro::Task<> confirmAndSignOut();
    QCoro::Task<> reconnectOnNewSession();
    // Pause closes the sockets, resume opens them again and re-subscribes the open page; only
    // when the window has life-cycle events to give.
    void listenToLifecycle();
    void installConnectivityEnvironment();
    void resubscribeOpenPage();
    // The start-up loads in their order (the version check at most once per calendar day, the
    // sockets, market types, symbol list, then the price bands and the client list started),
    // then the watch lists.
    core::MobileHomeStart::Steps startUpSteps();
    QCoro::Task<> loadStartUpData();
    QCoro::Task<> connectSocketsAtStart();

    core::AppInstance& m_app;
    std::shared_ptr<session::SessionContext> m_session;
    std::shared_ptr<connections::PageSetConnections> m_connections;
    std::unique_ptr<session::ClientListService> m_clientList;
    std::unique_ptr<order_status::PageSetOrderNotices> m_notices;
    std::unique_ptr<session::MobileSessionController> m_signOut;
    std::unique_ptr<BasePageController> m_base;
    std::unique_ptr<AccountPageController> m_accountPage;
    std::unique_ptr<HomePageController> m_homePage;
    std::shared_ptr<watch::ReferenceData> m_reference;
    // The names, logos and price bands every tick of the page set takes from m_reference.
    std::unique_ptr<watch::WatchQuoteLookup> m_quoteLookup;
    std::unique_ptr<watch::RestWatchApi> m_watchApi;
    std::unique_ptr<watch::WatchListStore> m_watchStore;
    std::unique_ptr<PageSetWatchController> m_watch;
    std::unique_ptr<watch::ShortSymbolStreamController> m_shortStream;
    std::unique_ptr<CapWatchPageController> m_capWatch;
    std::weak_ptr<portfolio::PortfolioPageController> m_portfolio;
    std::unique_ptr<core::MobileHomeController> m_lifecycle;
    std::unique_ptr<core::MobileHomeStart> m_startUp;
    std::unique_ptr<PageSetProbe> m_probe;
    std::unique_ptr<PageSetConnectivity> m_connectivity;
    std::function<void(const QString&, const QString&)> m_updateOffer;
    std::unique_ptr<LogsPageController> m_logs;
    std::function<void()> m_hideKeyboard;
    session::UserEntity m_record;
    int m_chartAuthHandler = 0;
    bool m_closed = false;
};

// The page set's home of the registry, made and registered for the current route ("/Base") at
// the first call.
std::shared_ptr<PageSetHome> pageSetHomeOf(core::AppInstance& app);

} // namespace app::page_set
