#pragma once

#include "app/accounts/account_codes.h"
#include "app/accounts/client_directory.h"
#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/portfolio_item_details.h"
#include "app/portfolio/portfolio_ports.h"
#include "app/services/symbol_master_directory.h"
#include "app/ui_kit/columns/column_layout_store.h"
#include "app/watch/symbol_master.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
}
namespace app::session {
class ClientListService;
}
namespace app::watch {
class ReferenceData;
}
namespace app::services {
class PositionFeedHookup;
}

namespace app::services {

// The "portfolio" list's side of the window's feed socket. Symbols that other screens still show
// are read from their registered subscriptions and from the market watch's rows, so that closing
// the position panel never silences a row the user still sees.
class LiveFeedSender : public portfolio::FeedSender {
public:
    using OtherSymbols = std::function<QSet<QString>()>;
    LiveFeedSender(connections::LiveConnections& live, OtherSymbols watchSymbols = {});
    bool sendFeed(const QString& text) override;
    // The list's keys are kept in the window's subscription registry, so that the other
    // screens' releases leave them subscribed, and the registry re-sends them after a reconnect.
    void subscribeList(const QString& listId, const QStringList& keys) override;
    // The registry's release, keeping the symbols the market watch still shows.
    void releaseList(const QString& listId, const QStringList& unused) override;
    QSet<QString> symbolsUsedByOtherLists(const QString& listId) const override;

private:
    QPointer<connections::LiveConnections> m_live;
    OtherSymbols m_watchSymbols;
};

// Everything the Account Position and Account List panels of one signed-in window stand on: the
// user's account codes, the client directory, the session's symbol master, the position service
// and the live prices. Registered in the window's registry by the signed-in route and closed with
// it, so a second user of the window starts from nothing.
class AccountPanelsContext : public QObject {
    Q_OBJECT
public:
    AccountPanelsContext(core::AppInstance& app, connections::LiveConnections& live,
                         LiveFeedSender::OtherSymbols watchSymbols = {});
    ~AccountPanelsContext() override;

    // The home start's step: loads the account codes, then the directory, once per session.
    void start();
    // Registry hook: ends the feed hookup and forgets every account of the user.
    void onClose();

    // The loads of the start, awaited (tests).
    QCoro::Task<> loadAll();

    portfolio::DAccountPosition& positions() { return *m_positions; }
    accounts::AccountDirectoryController& directory() { return *m_directory; }
    ui_kit::columns::ColumnLayoutStore& layouts() { return *m_layouts; }
    accounts::AccountCodeSource& accountCodes() { return *m_accountSource; }
    // The session's account list service; none outside a signed-in session.
    session::ClientListService* clientList() const { return m_clientList.get(); }
    const watch::SymbolMaster& master() const;
    std::shared_ptr<portfolio::DAccountPosition> positionsPtr() const { return m_positions; }
    std::shared_ptr<accounts::AccountDirectoryController> directoryPtr() const {
        return m_directory;
    }
    // The detail of one holding (the symbol position dialog).
    portfolio::DPortfolioDetails& itemDetails() { return *m_details; }
    std::shared_ptr<portfolio::DPortfolioDetails> itemDetailsPtr() const { return m_details; }

private:
    core::AppInstance& m_app;
    QPointer<connections::LiveConnections> m_live;
    std::unique_ptr<session::ClientListService> m_clientList;
    std::unique_ptr<accounts::AccountCodeSource> m_accountSource;
    ui_kit::columns::ColumnLayoutStore* m_layouts = nullptr;
    std::shared_ptr<watch::ReferenceData> m_reference;
    SymbolMasterDirectory m_symbols;
    std::unique_ptr<LiveFeedSender> m_feed;
    std::shared_ptr<accounts::AccountDirectoryController> m_directory;
    std::shared_ptr<portfolio::DAccountPosition> m_positions;
    std::shared_ptr<portfolio::DPortfolioDetails> m_details;
    std::unique_ptr<PositionFeedHookup> m_hookup;
    bool m_started = false;
    bool m_closed = false;
};

// The window's context, made and registered (owned by the current route) at the first call;
// DAccountPosition and AccountDirectoryController are registered beside it, so the other
// screens find the same controllers.
std::shared_ptr<AccountPanelsContext>
accountPanelsContextOf(core::AppInstance& app, connections::LiveConnections& live,
                       LiveFeedSender::OtherSymbols watchSymbols = {});

} // namespace app::services
