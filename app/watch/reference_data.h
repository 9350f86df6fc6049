#pragma once

#include "app/watch/cap_lock.h"
#include "app/watch/reference_data_loader.h"
#include "app/watch/symbol_master.h"
#include "app/watch/watch_api.h"

#include <QObject>
#include <memory>

namespace app::core {
class AppInstance;
class ServiceRegistry;
} // namespace app::core

namespace app::watch {

// The reference tables of one signed-in session: the market types, the symbol master list and
// the day's cap and lock prices. The home start loads them once; the market watch, the order
// tickets, the account panels and every later screen read these same tables. A reload replaces
// a table whole, so every reader sees the new one, and symbolListLoaded tells them.
class ReferenceData : public QObject, public WatchNotifier {
    Q_OBJECT
public:
    ReferenceData(ReferenceLoads loads, WatchEndpoints endpoints, WatchLogFn log = {},
                  QObject* parent = nullptr);
    ~ReferenceData() override;

    const SymbolMaster& master() const { return m_master; }
    const CapLockTable& capLock() const { return m_capLock; }
    // The message server's "bh": the symbol's COT status changed (see SymbolMaster).
    bool setCotStatus(const QString& symbolCode, const QString& cotStatus) {
        return m_master.setCotStatus(symbolCode, cotStatus);
    }
    // The loads; each failure is logged and shown through toast().
    ReferenceDataLoader& loader() { return m_loader; }

    void showToast(const QString& text) override { Q_EMIT toast(text); }

Q_SIGNALS:
    void toast(const QString& text);
    // A new master list replaced the old one.
    void symbolListLoaded();

private:
    SymbolMaster m_master;
    CapLockTable m_capLock;
    ReferenceDataLoader m_loader;
};

// The session's tables, made and registered at the first call and owned by the route current
// then (the signed-in terminal), so that they end at sign-out and the next user loads afresh.
std::shared_ptr<ReferenceData> sessionReferenceData(core::AppInstance& app);
// The session's tables when they exist, without making them (readers that outlive a session).
std::shared_ptr<ReferenceData> currentReferenceData(core::ServiceRegistry& registry);

} // namespace app::watch
