#pragma once

#include "app/core/root/route_table.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace app::core {

class ServiceRegistry;

// One page on the navigation stack. Ids are unique for the life of the navigator, so a route
// opened twice gives two entries with their own service instances.
struct NavigationEntry {
    std::uint64_t id = 0;
    QString name;
    QVariant arguments;
};

// The root navigator of a window: a stack of named routes. Entering a route makes it the owner of
// new service instances and runs its binding before the page is built; a route that leaves the
// stack closes the instances it owns. The widget side (NavigatorView) follows the signals.
class Navigator : public QObject {
    Q_OBJECT
public:
    // Told once when an entry leaves the stack: the value given to pop(), or nothing when the
    // entry was removed without a result (replaced, cleared, navigator destroyed).
    using ClosedCallback = std::function<void(std::optional<QVariant>)>;

    Navigator(const RouteTable& routes, ServiceRegistry& registry, QObject* parent = nullptr);
    // Removes every entry; their owned services are closed and waiting callers get nothing.
    ~Navigator() override;

    // Pushes `name`. False (nothing changes) when no such route exists.
    bool toNamed(const QString& name, const QVariant& arguments = {}, ClosedCallback onClosed = {});
    // Replaces the top entry with `name`.
    bool offNamed(const QString& name, const QVariant& arguments = {});
    // Clears the stack and opens `name` alone.
    bool offAllNamed(const QString& name, const QVariant& arguments = {});
    // Removes the top entry with `result`. The last entry stays: a window always shows a page.
    bool pop(const QVariant& result = {});

    bool isEmpty() const { return m_stack.empty(); }
    int depth() const { return static_cast<int>(m_stack.size()); }
    const std::vector<NavigationEntry>& stack() const { return m_stack; }
    // The name of the top route, or "" when the stack is empty.
    QString currentRouteName() const;
    QVariant currentArguments() const;
    const RouteTable& routes() const { return m_routes; }

Q_SIGNALS:
    // An entry was put on the stack; its binding has already run. The view builds its page.
    void entryAdded(const app::core::NavigationEntry& entry);
    // An entry left the stack; the view drops its page before the entry's services close.
    void entryRemoved(std::uint64_t entryId);
    // The top entry changed (or the stack became empty: id 0).
    void currentChanged(std::uint64_t entryId, const QString& routeName);

private:
    void push(const RouteEntry& route, const QVariant& arguments, ClosedCallback onClosed);
    void removeTop(std::optional<QVariant> result);
    void announceCurrent();

    const RouteTable& m_routes;
    ServiceRegistry& m_registry;
    std::vector<NavigationEntry> m_stack;
    std::vector<ClosedCallback> m_callbacks; // parallel to m_stack
    std::uint64_t m_nextId = 1;
};

// Opens `name` unless it is already the current route. Gives the result that the opened route is
// popped with, or nothing: when the route is already current, when there is no navigator, when
// the route does not exist, or when the entry is removed without a result. A caller that uses its
// own object after the await must guard it (QPointer): the window may be gone by then.
QCoro::Task<std::optional<QVariant>> navigateToNamedRoute(QPointer<Navigator> navigator,
                                                          QString name, QVariant arguments = {});

// The text a page's route was opened with, for a controller that starts from one: empty when the
// route carries no arguments. Anything but a text is the opener's mistake and throws
// std::invalid_argument rather than being read as an empty text.
QString takeRouteArgumentText(const QVariant& arguments);

} // namespace app::core

Q_DECLARE_METATYPE(app::core::NavigationEntry)
