/*
 * Maps route names to page builders and falls back to a placeholder, so that building a page never
 * returns null.
 */
#include "app/core/root/ui/page_factories.h"

#include "app/core/root/ui/placeholder_page.h"

namespace app::core::ui {

void PageFactories::add(const QString& route, Factory factory) {
    m_factories.insert(route, std::move(factory));
}

QWidget* PageFactories::build(const QString& route) const {
    const auto it = m_factories.constFind(route);
    // Calling an empty std::function would throw, so it counts as no builder; a builder that
    // returns null also ends at the placeholder.
    if (it != m_factories.constEnd() && *it) {
        if (QWidget* page = (*it)())
            return page;
    }
    return new PlaceholderPage(route);
}

} // namespace app::core::ui
