/*
 * Keeps a window's stack of named routes and ties the life of each route's services to its stack
 * entry. The open methods look the route up first, then go through push(), which makes the new
 * entry the registry's owner, runs its binding and signals the view. Removal goes through
 * removeTop(), which reverses this and tells the opener the result. navigateToNamedRoute() wraps
 * that callback in an awaiter, so a coroutine can open a page and continue when it closes.
 */
#include "app/core/root/navigator.h"

#include "app/core/registry/service_registry.h"

#include <QDebug>

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <utility>

namespace app::core {

Navigator::Navigator(const RouteTable& routes, ServiceRegistry& registry, QObject* parent)
    : QObject(parent)
    , m_routes(routes)
    , m_registry(registry) {}

Navigator::~Navigator() {
    // Signals are not sent from here: the view may already be gone.
    blockSignals(true);
    // Blocking signals does not stop the callbacks: each opener is still told, with no result, and
    // coroutines waiting on a route resume during this loop. The registry must therefore outlive
    // the navigator.
    while (!m_stack.empty())
        removeTop(std::nullopt);
}

QString Navigator::currentRouteName() const {
    return m_stack.empty() ? QString() : m_stack.back().name;
}

QVariant Navigator::currentArguments() const {
    return m_stack.empty() ? QVariant() : m_stack.back().arguments;
}

QString takeRouteArgumentText(const QVariant& arguments) {
    if (!arguments.isValid() || arguments.isNull())
        return QString();
    // No conversion is tried: the integer 5 throws with "int" in the message instead of becoming
    // "5".
    if (arguments.metaType().id() != QMetaType::QString)
        throw std::invalid_argument(std::string("route argument is not a text: ") +
                                    arguments.metaType().name());
    return arguments.toString();
}

bool Navigator::toNamed(const QString& name, const QVariant& arguments, ClosedCallback onClosed) {
    const RouteEntry* route = m_routes.find(name);
    if (!route) {
        qWarning().noquote() << "Navigator: no route named" << name;
        return false;
    }
    push(*route, arguments, std::move(onClosed));
    return true;
}

bool Navigator::offNamed(const QString& name, const QVariant& arguments) {
    // The lookup comes before any removal, so an unknown name leaves the old page in place.
    const RouteEntry* route = m_routes.find(name);
    if (!route) {
        qWarning().noquote() << "Navigator: no route named" << name;
        return false;
    }
    // The old entry goes first, so that what it owned is closed before the new binding runs: a
    // shared registration of the new route must not land on an entry that is about to go.
    if (!m_stack.empty())
        removeTop(std::nullopt);
    push(*route, arguments, {});
    return true;
}

bool Navigator::offAllNamed(const QString& name, const QVariant& arguments) {
    const RouteEntry* route = m_routes.find(name);
    if (!route) {
        qWarning().noquote() << "Navigator: no route named" << name;
        return false;
    }
    // Entries go from the top down, and their openers get no result. removeTop() does not announce
    // a new current route, so currentChanged comes only from the push below.
    while (!m_stack.empty())
        removeTop(std::nullopt);
    push(*route, arguments, {});
    return true;
}

bool Navigator::pop(const QVariant& result) {
    if (m_stack.size() <= 1)
        return false;
    removeTop(result);
    announceCurrent();
    return true;
}

void Navigator::push(const RouteEntry& route, const QVariant& arguments, ClosedCallback onClosed) {
    // A local copy is used for the signal because a slot that navigates may reallocate or shrink
    // m_stack. Ids start at 1, which leaves 0 to mean an empty stack.
    NavigationEntry entry{m_nextId++, route.name, arguments};
    m_stack.push_back(entry);
    m_callbacks.push_back(std::move(onClosed));
    // What the binding registers, and what the page looks up while it is built, belongs to the
    // new entry.
    m_registry.setCurrentOwner(RouteOwner{entry.id, entry.name});
    if (route.binding)
        route.binding(m_registry);
    Q_EMIT entryAdded(entry);
    announceCurrent();
}

// The stack must not be empty; callers check this. Popping entry 2 above entry 1 makes 1 the
// owner, emits entryRemoved(2), closes the services of 2 and then calls the opener.
void Navigator::removeTop(std::optional<QVariant> result) {
    const NavigationEntry entry = m_stack.back();
    // Entry and callback are taken off both vectors before any outside code runs, so a callback
    // that navigates finds the two in step.
    ClosedCallback onClosed = std::move(m_callbacks.back());
    m_stack.pop_back();
    m_callbacks.pop_back();
    m_registry.setCurrentOwner(
        m_stack.empty() ? RouteOwner{} : RouteOwner{m_stack.back().id, m_stack.back().name});
    Q_EMIT entryRemoved(entry.id);
    m_registry.closeRoute(entry.id);
    if (onClosed)
        onClosed(std::move(result));
}

void Navigator::announceCurrent() {
    if (m_stack.empty()) {
        Q_EMIT currentChanged(0, QString());
        return;
    }
    Q_EMIT currentChanged(m_stack.back().id, m_stack.back().name);
}

namespace {

// Pushes a route when awaited and resumes with the result it is popped with.
class RouteClosedAwaiter {
public:
    RouteClosedAwaiter(Navigator* navigator, QString name, QVariant arguments)
        : m_navigator(navigator)
        , m_name(std::move(name))
        , m_arguments(std::move(arguments)) {}

    bool await_ready() const noexcept { return false; }

    // Returning false resumes the coroutine at once. That happens when the route is unknown, where
    // the result stays empty, or when the page was already closed while toNamed() was running.
    bool await_suspend(std::coroutine_handle<> handle) {
        auto state = m_state;
        const bool pushed =
            m_navigator->toNamed(m_name, m_arguments, [state](std::optional<QVariant> result) {
                state->result = std::move(result);
                state->done = true;
                // The handle is still null if the route closes inside toNamed(); resuming is then
                // left to await_suspend(). Otherwise it is cleared before the resume, so it is
                // used once.
                if (state->handle)
                    std::exchange(state->handle, {}).resume();
            });
        if (!pushed || state->done)
            return false; // nothing to wait for: resume at once
        state->handle = handle;
        return true;
    }

    std::optional<QVariant> await_resume() { return std::move(m_state->result); }

private:
    // Shared by the awaiter and the callback, since the callback sits on the navigator's stack and
    // may outlive the awaiter.
    struct State {
        std::optional<QVariant> result;
        bool done = false;
        std::coroutine_handle<> handle;
    };
    Navigator* m_navigator;
    QString m_name;
    QVariant m_arguments;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace

QCoro::Task<std::optional<QVariant>> navigateToNamedRoute(QPointer<Navigator> navigator,
                                                          QString name, QVariant arguments) {
    if (!navigator)
        co_return std::nullopt;
    if (navigator->currentRouteName() == name)
        co_return std::nullopt;
    // The raw pointer is used only to push, before the wait starts, so the navigator may be
    // destroyed while this is suspended.
    co_return co_await RouteClosedAwaiter(navigator.data(), std::move(name), std::move(arguments));
}

} // namespace app::core
