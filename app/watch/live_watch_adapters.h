#pragma once

#include "app/connections/quote_lookup.h"
#include "app/connections/symbol_quote.h"
#include "app/watch/cap_lock.h"
#include "app/watch/quote_tick.h"
#include "app/watch/symbol_master.h"
#include "app/watch/watch_api.h"
#include "app/watch/watch_list_store.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>

namespace app::core {
class AppInstance;
}
namespace app::connections {
class SocketManagerBase;
class DesktopFeedRouter;
} // namespace app::connections

namespace app::watch {

// The one place where the connections' quote row becomes the market watch's: field by field.
QuoteTick toQuoteTick(const connections::SymbolQuote& quote);
QuoteTick toQuoteTick(connections::SymbolQuote&& quote); // moves the texts
QList<QuoteTick> toQuoteTicks(const QVector<connections::SymbolQuote>& quotes);

// The market watch's REST calls over the window's shared client. Private paths get the session
// cookie copied from the sign-in path first (the client keeps it for that path only).
class RestWatchApi : public WatchApi {
public:
    explicit RestWatchApi(core::AppInstance& app);
    QCoro::Task<QJsonObject> get(QString path) override;
    QCoro::Task<QJsonObject> put(QString path, QJsonObject body) override;
    bool isNetworkAvailable() const override;

private:
    void prepareCookies(const QString& path);
    core::AppInstance& m_app;
};

// Feed subscriptions of the market watch over the desktop sockets. The keys subscribed per list
// id are remembered and sent again each time the feed socket is open (after a loss, or when the
// watch subscribed before the socket was up); while it is not open nothing is sent or queued.
class SocketFeedSubscriber : public QObject, public FeedSubscriber {
    Q_OBJECT
public:
    explicit SocketFeedSubscriber(connections::SocketManagerBase& manager,
                                  QObject* parent = nullptr);

    void subscribe(const QStringList& keys, const QString& listId) override;
    void unsubscribe(const QStringList& keys) override;
    void sendFeedMessage(const QString& text) override;
    // Forget every key without sending anything (the sockets are closed).
    void clear() { m_keys.clear(); }
    QStringList keysOf(const QString& listId) const { return m_keys.value(listId); }

private:
    void resend();
    bool isFeedOpen() const;
    QPointer<connections::SocketManagerBase> m_manager;
    QHash<QString, QStringList> m_keys;
    QStringList m_order;
};

// The master-list side of every tick: names, logos, security and sharia status, and the day's
// price band.
class WatchQuoteLookup : public connections::QuoteLookup {
public:
    WatchQuoteLookup(const SymbolMaster& master, const CapLockTable& capLock)
        : m_master(master)
        , m_capLock(capLock) {}
    connections::SymbolMasterInfo symbolInfo(const QString& market,
                                             const QString& symbol) const override;
    connections::PriceBandInfo priceBand(const QString& market,
                                         const QString& symbol) const override;

private:
    const SymbolMaster& m_master;
    const CapLockTable& m_capLock;
};

// The top movers by volume, asked for on the feed when a new user's first watch list is seeded.
class FeedTopMoversSource : public QObject, public TopMoversSource {
    Q_OBJECT
public:
    FeedTopMoversSource(connections::SocketManagerBase& manager,
                        connections::DesktopFeedRouter& router, QObject* parent = nullptr);

    // Keys another list still shows; they stay subscribed when the top movers are released.
    void setKeepKeys(std::function<QSet<QString>()> keep) { m_keep = std::move(keep); }

    QList<QuoteTick> topMoversRows() const override { return m_rows; }
    void requestTopMovers() override;
    void setSeedRequested(bool on) override { m_late = on; }
    void releaseTopMovers() override;

private:
    QPointer<connections::SocketManagerBase> m_manager;
    std::function<QSet<QString>()> m_keep;
    QList<QuoteTick> m_rows;
    bool m_asked = false;
    bool m_late = false;
};

} // namespace app::watch
