#pragma once

#include "app/watch/cap_lock.h"
#include "app/watch/watch_api.h"
#include "app/watch/watch_loads.h"
#include "app/watch/watch_log.h"

#include <QObject>
#include <functional>

namespace app::page_set {

// "/CapWatch": the symbols at their upper cap and at their lower lock today, read once when the
// page first opens.
class CapWatchPageController : public QObject {
    Q_OBJECT
public:
    // `load` is the Capwatch use case; offline (`isOnline` false) nothing is asked.
    CapWatchPageController(watch::WatchLoad load, std::function<bool()> isOnline,
                           watch::WatchEndpoints endpoints,
                           std::function<void(const QString&)> toast, watch::WatchLogFn log,
                           QObject* parent = nullptr);

    QCoro::Task<> loadUpperLowerLists();
    const QList<watch::CapWatchItem>& upperCapped() const { return m_upper; }
    const QList<watch::CapWatchItem>& lowerLocked() const { return m_lower; }
    bool hasLoaded() const { return m_result.success; }

Q_SIGNALS:
    // "CapWatchPageUpperLower".
    void updated(const QStringList& ids);

private:
    watch::WatchLoad m_load;
    std::function<bool()> m_isOnline;
    watch::WatchEndpoints m_endpoints;
    std::function<void(const QString&)> m_toast;
    watch::WatchLogFn m_log;
    watch::CapWatchResponse m_result;
    QList<watch::CapWatchItem> m_upper;
    QList<watch::CapWatchItem> m_lower;
};

} // namespace app::page_set
