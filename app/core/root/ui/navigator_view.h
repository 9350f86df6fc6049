#pragma once

#include "app/core/root/navigator.h"

#include <QHash>
#include <QStackedWidget>

#include <cstdint>

namespace app::core::ui {

class PageFactories;

// Shows the page of the navigator's top entry. Each entry gets its page when it is pushed and
// keeps it while it stays on the stack (so a page below keeps its state); the page leaves the
// view when its entry leaves, before the entry's services are closed, and is deleted later.
class NavigatorView : public QStackedWidget {
    Q_OBJECT
public:
    NavigatorView(Navigator& navigator, const PageFactories& pages, QWidget* parent = nullptr);

    // Shown while the stack is empty (before the first route opens).
    static constexpr const char* emptyText = "App Widget is null";
    QWidget* emptyPage() const { return m_empty; }

    // The page of an entry still on the stack, or nullptr.
    QWidget* pageOf(std::uint64_t entryId) const { return m_pages.value(entryId); }

private:
    void addPage(const NavigationEntry& entry);
    void removePage(std::uint64_t entryId);
    void showEntry(std::uint64_t entryId);

    Navigator& m_navigator;
    const PageFactories& m_factories;
    QHash<std::uint64_t, QWidget*> m_pages;
    QWidget* m_empty = nullptr;
};

} // namespace app::core::ui
