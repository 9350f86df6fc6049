#pragma once

#include "app/watch/cap_lock.h"
#include "app/watch/symbol_master.h"
#include "app/watch/watch_api.h"
#include "app/watch/watch_loads.h"

#include <QObject>
#include <functional>

namespace app::watch {

// Loads the reference tables after a desktop sign-in: the market types first (the other two are
// translated through them), then the symbol master list, then the day's cap and lock prices.
// Every failure is reported here; the previous table stays in place. Each table comes through
// its use case.
// What a symbol-list load says, and what it does around the reply. The desktop's texts by
// default; the page set names its own and covers the reply's reading with its loading overlay.
struct SymbolListTexts {
    QString unreadableLog = QStringLiteral("SymbolList 53");
    QString unreadableToast = QStringLiteral("SymbolList 54");
    QString refusedToast = QStringLiteral("SymbolList 48 ");
    std::function<void()> replyArrived; // before the reply is read
    std::function<void()> failed;       // an unreadable or refused reply
};

class ReferenceDataLoader : public QObject {
    Q_OBJECT
public:
    ReferenceDataLoader(ReferenceLoads loads, WatchNotifier& notifier, WatchEndpoints endpoints,
                        SymbolMaster& master, CapLockTable& capLock, WatchLogFn log = {},
                        QObject* parent = nullptr);

    QCoro::Task<bool> loadMarketTypes();
    QCoro::Task<bool> loadSymbolList(SymbolListTexts texts = {});
    QCoro::Task<bool> loadCapLockRates();
    // The symbols at their cap or lock now ("/exchange/feed-by-watch-type?feedType=C");
    // nullopt when the load failed (logged; the caller keeps its sets).
    QCoro::Task<std::optional<CapWatchSets>> loadCapWatch();
    // All three in order; the cap-lock load runs whatever the symbol list's outcome.
    QCoro::Task<> loadAll();

Q_SIGNALS:
    void symbolListLoaded();

private:
    ReferenceLoads m_loads;
    WatchNotifier& m_notifier;
    WatchEndpoints m_endpoints;
    SymbolMaster& m_master;
    CapLockTable& m_capLock;
    WatchLogFn m_log;
};

} // namespace app::watch
