/*
 * Builds the session's reference tables on first use and hands the same shared object to later
 * callers through the service registry.
 */
#include "app/watch/reference_data.h"

#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/watch/watch_loads.h"

namespace app::watch {

// The loader keeps references to both tables and to this object as its notifier, so m_loader must
// stay declared after the tables: they are then built before it and destroyed after it.
ReferenceData::ReferenceData(ReferenceLoads loads, WatchEndpoints endpoints, WatchLogFn log,
                             QObject* parent)
    : QObject(parent)
    , m_loader(std::move(loads), *this, std::move(endpoints), m_master, m_capLock, std::move(log)) {
    connect(&m_loader, &ReferenceDataLoader::symbolListLoaded, this,
            &ReferenceData::symbolListLoaded);
}

ReferenceData::~ReferenceData() = default;

std::shared_ptr<ReferenceData> sessionReferenceData(core::AppInstance& app) {
    core::ServiceRegistry& registry = app.registry();
    // Returning the registered entry keeps one set of tables; a second set would leave earlier
    // readers on tables that no longer get reloads.
    if (auto existing = currentReferenceData(registry))
        return existing;
    const core::AppConfig& config = app.config();
    const core::DevLog log = app.log();
    auto made = std::make_shared<ReferenceData>(
        referenceLoadsOf(app),
        WatchEndpoints{config.apiPublicPrefix, config.apiPrivatePrefix, config.apiOrigin},
        [log](const QString& text) { log.write(core::DevLogChannel::developer, text); });
    return registry.put<ReferenceData>(made);
}

std::shared_ptr<ReferenceData> currentReferenceData(core::ServiceRegistry& registry) {
    // Only a built entry: a lookup must never make the tables for whatever route is on top.
    return registry.isBuilt<ReferenceData>() ? registry.find<ReferenceData>() : nullptr;
}

} // namespace app::watch
