#include "app/core/registry/service_registry.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>

#include <algorithm>

#if __has_include(<cxxabi.h>)
#include <cstdlib>
#include <cxxabi.h>
#define VELMORA_HAVE_CXXABI 1
#endif

namespace app::core {

namespace {

std::string demangle(const char* mangled) {
#ifdef VELMORA_HAVE_CXXABI
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status == 0 && readable) {
        std::string name(readable);
        std::free(readable);
        return name;
    }
    std::free(readable);
#endif
    return mangled;
}

} // namespace

std::string demangledTypeName(const std::type_info& type) {
    return demangle(type.name());
}

QString ServiceKey::describe() const {
    QString text = QString::fromStdString(demangle(type.name()));
    if (!tag.isEmpty())
        text += QStringLiteral(" (tag \"%1\")").arg(tag);
    return text;
}

std::size_t ServiceKeyHash::operator()(const ServiceKey& key) const noexcept {
    return key.type.hash_code() ^ (static_cast<std::size_t>(qHash(key.tag)) << 1);
}

QString registrationModeName(RegistrationMode mode) {
    switch (mode) {
    case RegistrationMode::Lazy:
        return QStringLiteral("lazy");
    case RegistrationMode::Recreate:
        return QStringLiteral("re-create");
    case RegistrationMode::Permanent:
        return QStringLiteral("permanent");
    case RegistrationMode::Instance:
        return QStringLiteral("instance");
    }
    return {};
}

ServiceRegistry::~ServiceRegistry() {
    // Newest first, so that a controller is closed before the use cases it holds.
    std::vector<std::pair<std::uint64_t, ServiceKey>> built;
    for (const auto& [key, entry] : m_entries) {
        if (entry.instance)
            built.emplace_back(entry.builtSeq, key);
    }
    std::sort(built.begin(), built.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [seq, key] : built) {
        const auto it = m_entries.find(key);
        if (it != m_entries.end() && it->second.instance)
            closeInstance(it->second, true);
    }
    m_entries.clear();
    // Closed objects still waiting for the next loop turn go now, before their environment.
    std::vector<std::shared_ptr<void>> drop;
    drop.swap(m_released);
    drop.clear();
    m_released.clear();
}

void ServiceRegistry::record(const ServiceKey& key, Entry entry) {
    const RegistrationMode mode = entry.mode;
    m_entries.emplace(key, std::move(entry));
    ++m_registrationCount;
    if (m_listener)
        m_listener(RegistrationEvent{key, mode});
}

std::shared_ptr<void> ServiceRegistry::resolve(const ServiceKey& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        throw ServiceNotFound(QStringLiteral("ServiceRegistry: %1 is not registered")
                                  .arg(key.describe())
                                  .toStdString());
    }
    if (it->second.instance)
        return it->second.instance;
    if (it->second.building) {
        // A factory that looks up its own type would recurse forever.
        throw ServiceNotFound(QStringLiteral("ServiceRegistry: %1 depends on itself")
                                  .arg(key.describe())
                                  .toStdString());
    }

    it->second.building = true;
    std::shared_ptr<void> made;
    try {
        made = it->second.factory();
    } catch (...) {
        // The factory may have registered further entries; the map's nodes stay put, but the
        // entry itself may have been removed by a hook, so look it up again.
        const auto again = m_entries.find(key);
        if (again != m_entries.end())
            again->second.building = false;
        throw;
    }
    it = m_entries.find(key);
    if (it != m_entries.end())
        it->second.building = false;
    if (!made) {
        // Handing out a null object would only move the failure to the caller's first use.
        throw ServiceNotFound(QStringLiteral("ServiceRegistry: the factory of %1 gave no object")
                                  .arg(key.describe())
                                  .toStdString());
    }
    if (it == m_entries.end())
        return made; // removed while it was being built: hand out the object, keep nothing
    Entry& entry = it->second;
    entry.instance = made;
    entry.owner = m_currentOwner;
    entry.builtSeq = ++m_buildSeq;
    if (entry.hooks.start)
        entry.hooks.start(made.get());
    return made;
}

void ServiceRegistry::closeInstance(Entry& entry, bool releaseNow) {
    // Keep the object alive while its hooks run, then drop the registry's reference.
    std::shared_ptr<void> instance = std::move(entry.instance);
    entry.instance.reset();
    entry.owner = RouteOwner{};
    if (!instance)
        return;
    if (entry.hooks.close)
        entry.hooks.close(instance.get());
    if (entry.hooks.extraClose)
        entry.hooks.extraClose();
    if (releaseNow || !QCoreApplication::instance())
        return;
    m_released.push_back(std::move(instance));
    if (m_releaseQueued)
        return;
    m_releaseQueued = true;
    QMetaObject::invokeMethod(
        m_releaser.get(),
        [this] {
            m_releaseQueued = false;
            std::vector<std::shared_ptr<void>> drop;
            drop.swap(m_released);
            drop.clear(); // may close further routes' objects, which queue again
        },
        Qt::QueuedConnection);
}

bool ServiceRegistry::removeKey(const ServiceKey& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return false;
    // Hooks may touch the registry; work on a detached entry.
    Entry entry = std::move(it->second);
    m_entries.erase(it);
    closeInstance(entry);
    return true;
}

void ServiceRegistry::closeRoute(std::uint64_t entryId) {
    if (entryId == 0)
        return;
    std::vector<std::pair<std::uint64_t, ServiceKey>> owned;
    for (const auto& [key, entry] : m_entries) {
        if (entry.instance && entry.owner.entryId == entryId &&
            entry.mode != RegistrationMode::Permanent)
            owned.emplace_back(entry.builtSeq, key);
    }
    std::sort(owned.begin(), owned.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [seq, key] : owned) {
        auto it = m_entries.find(key);
        if (it == m_entries.end() || !it->second.instance || it->second.builtSeq != seq)
            continue;
        if (it->second.mode == RegistrationMode::Recreate) {
            closeInstance(it->second);
        } else {
            removeKey(key);
        }
    }
}

int ServiceRegistry::builtCount() const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [](const auto& kv) { return kv.second.instance; }));
}

} // namespace app::core
