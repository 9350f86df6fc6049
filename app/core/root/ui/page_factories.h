#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace app::core::ui {

// The page builders of a window's routes, keyed by route name. Each screen's subsystem adds the
// builder of its page; a route without one shows a placeholder page naming the route.
class PageFactories {
public:
    using Factory = std::function<QWidget*()>;

    // Replaces any builder already set for `route`.
    void add(const QString& route, Factory factory);
    bool has(const QString& route) const { return m_factories.contains(route); }
    // A new page for `route` (the caller owns it): the registered builder's, or a placeholder.
    QWidget* build(const QString& route) const;

private:
    QHash<QString, Factory> m_factories;
};

} // namespace app::core::ui
