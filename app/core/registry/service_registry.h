#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace app::core {

// The readable name of a C++ type ("app::session::SignInUseCase"), used in lookup failures and
// debug output.
std::string demangledTypeName(const std::type_info& type);

// A registry key: a type plus an optional tag. A type without a tag and the same type under
// "logsPage" are two independent entries.
struct ServiceKey {
    std::type_index type;
    QString tag;

    bool operator==(const ServiceKey& other) const = default;
    // "Type" or "Type (tag \"logsPage\")".
    QString describe() const;
};

struct ServiceKeyHash {
    std::size_t operator()(const ServiceKey& key) const noexcept;
};

// Who owns an instance: the navigation entry that was on top when the instance was first looked
// up. Entry ids are unique per push, so a route opened twice owns two separate sets of instances.
// Id 0 means "no route" (objects built by the root before the first route is open); such objects
// live until the registry ends.
struct RouteOwner {
    std::uint64_t entryId = 0;
    QString routeName;
};

// How an entry was registered.
enum class RegistrationMode {
    Lazy,      // a factory, the entry goes when its route closes the instance
    Recreate,  // a factory that stays registered after its instance is closed
    Permanent, // a ready instance that no route change closes
    Instance,  // a ready instance owned by the current route like any lazy one
};

QString registrationModeName(RegistrationMode mode);

// Thrown by find() when a key has no entry (or its factory looks itself up again). The text names
// the type and the tag.
class ServiceNotFound : public std::runtime_error {
public:
    explicit ServiceNotFound(const std::string& what)
        : std::runtime_error(what) {}
};

// The service registry of one application instance: repositories, use cases and controllers,
// built at first lookup and closed when the route that owns them leaves the navigation stack.
//
// Types may be QObjects or plain classes. A type with a member `void onStart()` has it called
// once, right after it is built and tied to its route (controllers start their first loads
// there); a type with `void onClose()` has it called when its instance is closed. Registrations
// may also pass an extra close callback for types that cannot carry the member.
//
// A closed instance is released on the next turn of the event loop rather than at once, so that
// a controller whose own method led to its route's removal (a sign-out button, say) is not freed
// while that method is still running. Holders of the shared pointers keep objects longer.
//
// Everything runs on the window's event loop; nothing here is locked.
class ServiceRegistry {
public:
    struct RegistrationEvent {
        ServiceKey key;
        RegistrationMode mode;
    };
    using RegistrationListener = std::function<void(const RegistrationEvent&)>;
    using CloseCallback = std::function<void()>;

    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;
    // Closes every remaining instance, permanent ones included, newest first.
    ~ServiceRegistry();

    // Records a factory for T under `tag`; builds nothing. When a live entry exists under the
    // key, the call does nothing and the first registration stands. With `recreate`, closing the
    // instance keeps the factory so that the next lookup builds a fresh one. The factory may
    // return a subclass of T.
    template <class T, class F>
    void lazyPut(F&& factory, const QString& tag = {}, bool recreate = false,
                 CloseCallback onClose = {}) {
        const ServiceKey key = keyOf<T>(tag);
        if (m_entries.contains(key))
            return;
        Entry entry;
        entry.factory = [f = std::forward<F>(factory)]() -> std::shared_ptr<void> {
            std::shared_ptr<T> made = f();
            checkOwnership(made.get());
            return std::static_pointer_cast<void>(made);
        };
        entry.hooks = hooksFor<T>(std::move(onClose));
        entry.mode = recreate ? RegistrationMode::Recreate : RegistrationMode::Lazy;
        record(key, std::move(entry));
    }

    // Registers a ready instance and looks it up at once, so it is started and tied to the
    // current route now. When a live entry exists under the key, the new object is dropped and
    // the first registration's instance is returned. A permanent instance survives every route
    // change.
    template <class T>
    std::shared_ptr<T> put(std::shared_ptr<T> instance, const QString& tag = {},
                           bool permanent = false, CloseCallback onClose = {}) {
        const ServiceKey key = keyOf<T>(tag);
        if (!m_entries.contains(key)) {
            checkOwnership(instance.get());
            Entry entry;
            entry.factory = [instance]() -> std::shared_ptr<void> {
                return std::static_pointer_cast<void>(instance);
            };
            entry.hooks = hooksFor<T>(std::move(onClose));
            entry.mode = permanent ? RegistrationMode::Permanent : RegistrationMode::Instance;
            record(key, std::move(entry));
        }
        return find<T>(tag);
    }

    // The instance of T under `tag`, built and started on first use. Throws ServiceNotFound,
    // naming the type and tag, when no entry exists.
    template <class T> std::shared_ptr<T> find(const QString& tag = {}) {
        return std::static_pointer_cast<T>(resolve(keyOf<T>(tag)));
    }

    // find() that gives nullptr instead of throwing when the type is not registered. A factory
    // failure still propagates.
    template <class T> std::shared_ptr<T> tryFind(const QString& tag = {}) {
        if (!isRegistered<T>(tag))
            return nullptr;
        return find<T>(tag);
    }

    // True when an entry exists under the key, whether or not its instance exists yet.
    template <class T> bool isRegistered(const QString& tag = {}) const {
        return m_entries.contains(keyOf<T>(tag));
    }

    // True when the entry exists and its instance has been built.
    template <class T> bool isBuilt(const QString& tag = {}) const {
        const auto it = m_entries.find(keyOf<T>(tag));
        return it != m_entries.end() && it->second.instance != nullptr;
    }

    // True while the factory of T runs (a constructor that spins an event loop can be asked for
    // its own type again from that loop).
    template <class T> bool isBuilding(const QString& tag = {}) const {
        const auto it = m_entries.find(keyOf<T>(tag));
        return it != m_entries.end() && it->second.building;
    }
    // The route that owns the built instance of T, or nothing when it is not built.
    template <class T> std::optional<RouteOwner> ownerOf(const QString& tag = {}) const {
        const auto it = m_entries.find(keyOf<T>(tag));
        if (it == m_entries.end() || !it->second.instance)
            return std::nullopt;
        return it->second.owner;
    }

    // Closes the instance of T (if built) and removes the entry, re-create or not. Permanent
    // entries are removed too: this is the explicit way to end them.
    template <class T> bool remove(const QString& tag = {}) { return removeKey(keyOf<T>(tag)); }

    // The route that new instances are tied to. The navigator sets it whenever its top changes.
    void setCurrentOwner(const RouteOwner& owner) { m_currentOwner = owner; }
    const RouteOwner& currentOwner() const { return m_currentOwner; }

    // A navigation entry left the stack: every non-permanent instance it owns is closed, newest
    // first. Entries with re-create keep their factory; the others are removed. Entries whose
    // instance was never built are not touched.
    void closeRoute(std::uint64_t entryId);

    // Registrations that took effect (ignored second registrations do not count).
    int registrationCount() const { return m_registrationCount; }
    // Told of every registration that takes effect, in order.
    void setRegistrationListener(RegistrationListener listener) {
        m_listener = std::move(listener);
    }

    int entryCount() const { return static_cast<int>(m_entries.size()); }
    int builtCount() const;

    template <class T> static ServiceKey keyOf(const QString& tag = {}) {
        return ServiceKey{std::type_index(typeid(T)), tag};
    }

private:
    struct Hooks {
        std::function<void(void*)> start;
        std::function<void(void*)> close;
        CloseCallback extraClose;
    };
    struct Entry {
        std::function<std::shared_ptr<void>()> factory;
        Hooks hooks;
        RegistrationMode mode = RegistrationMode::Lazy;
        std::shared_ptr<void> instance;
        RouteOwner owner;
        std::uint64_t builtSeq = 0;
        bool building = false;
    };

    template <class T> static Hooks hooksFor(CloseCallback extraClose) {
        Hooks hooks;
        if constexpr (requires(T & t) { t.onStart(); })
            hooks.start = [](void* p) { static_cast<T*>(p)->onStart(); };
        if constexpr (requires(T & t) { t.onClose(); })
            hooks.close = [](void* p) { static_cast<T*>(p)->onClose(); };
        hooks.extraClose = std::move(extraClose);
        return hooks;
    }

    // A registered QObject is owned by the registry's shared pointer; a QObject parent would
    // delete it a second time.
    template <class T> static void checkOwnership(const T* object) {
        if constexpr (std::is_base_of_v<QObject, T>) {
            if (object && object->parent())
                throw std::logic_error(
                    "ServiceRegistry: " + demangledTypeName(typeid(T)) +
                    " has a QObject parent; registered objects must be owned by the registry");
        }
    }

    void record(const ServiceKey& key, Entry entry);
    std::shared_ptr<void> resolve(const ServiceKey& key);
    bool removeKey(const ServiceKey& key);
    // Runs the close hooks and drops the registry's reference (on the next event-loop turn
    // unless `releaseNow`).
    void closeInstance(Entry& entry, bool releaseNow = false);

    std::unordered_map<ServiceKey, Entry, ServiceKeyHash> m_entries;
    // Objects closed by their route, dropped on the next loop turn; whatever is still waiting when
    // the registry goes is dropped with it, while what it was built over still exists.
    std::vector<std::shared_ptr<void>> m_released;
    std::unique_ptr<QObject> m_releaser = std::make_unique<QObject>();
    bool m_releaseQueued = false;
    RouteOwner m_currentOwner;
    std::uint64_t m_buildSeq = 0;
    int m_registrationCount = 0;
    RegistrationListener m_listener;
};

} // namespace app::core
