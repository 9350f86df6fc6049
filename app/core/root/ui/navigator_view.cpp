#include "app/core/root/ui/navigator_view.h"

#include "app/core/root/ui/page_factories.h"

#include <QLabel>

#include <algorithm>

namespace app::core::ui {

NavigatorView::NavigatorView(Navigator& navigator, const PageFactories& pages, QWidget* parent)
    : QStackedWidget(parent)
    , m_navigator(navigator)
    , m_factories(pages) {
    setObjectName(QStringLiteral("navigatorView"));
    auto* empty = new QLabel(QString::fromLatin1(emptyText), this);
    empty->setObjectName(QStringLiteral("emptyPage"));
    empty->setAlignment(Qt::AlignCenter);
    m_empty = empty;
    addWidget(m_empty);
    for (const NavigationEntry& entry : navigator.stack())
        addPage(entry);
    if (!navigator.isEmpty())
        showEntry(navigator.stack().back().id);
    connect(&navigator, &Navigator::entryAdded, this, &NavigatorView::addPage);
    connect(&navigator, &Navigator::entryRemoved, this, &NavigatorView::removePage);
    connect(&navigator, &Navigator::currentChanged, this,
            [this](std::uint64_t id, const QString&) { showEntry(id); });
}

void NavigatorView::addPage(const NavigationEntry& entry) {
    QWidget* page = m_factories.build(entry.name);
    // Building a page can navigate (a controller that moves on at once from its start hook). When
    // that removed this very entry, the page has nothing to show.
    const auto& stack = m_navigator.stack();
    const bool stillOnStack = std::any_of(
        stack.begin(), stack.end(), [&](const NavigationEntry& e) { return e.id == entry.id; });
    if (!stillOnStack) {
        page->deleteLater();
        return;
    }
    page->setProperty("routeName", entry.name);
    m_pages.insert(entry.id, page);
    addWidget(page);
}

void NavigatorView::removePage(std::uint64_t entryId) {
    QWidget* page = m_pages.take(entryId);
    if (!page)
        return;
    removeWidget(page);
    page->hide();
    // Deleted later, not here: the removal is often asked for by a button of this very page,
    // whose handler is still running. Pages hold their controllers through the shared pointers
    // the registry hands out, so a page that goes a moment after its controllers were closed
    // never touches freed memory; hidden and out of the stack, it no longer paints.
    page->deleteLater();
}

void NavigatorView::showEntry(std::uint64_t entryId) {
    if (QWidget* page = m_pages.value(entryId))
        setCurrentWidget(page);
    else if (m_navigator.isEmpty())
        setCurrentWidget(m_empty);
}

} // namespace app::core::ui
