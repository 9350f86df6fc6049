#pragma once

#include "app/core/root/navigator.h"

#include <QHash>
#include <QPointer>
#include <QStackedWidget>

#include <cstdint>

namespace app::core::ui {

class PageFactories;

// How long a page that slides in from the side takes to arrive.
inline constexpr int kSlideInMs = 300;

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
    // True while a pushed page of a sliding route is still on its way in.
    bool isSliding() const { return m_slide != nullptr; }

private:
    void addPage(const NavigationEntry& entry);
    void removePage(std::uint64_t entryId);
    void showEntry(std::uint64_t entryId);
    // Moves `page` in from the right edge over a still picture of `previous`.
    void slideIn(QWidget* page, QWidget* previous);
    void endSlide();

    Navigator& m_navigator;
    const PageFactories& m_factories;
    QHash<std::uint64_t, QWidget*> m_pages;
    QWidget* m_empty = nullptr;
    // The entry pushed last, until it is shown: only a push slides, never a return to a page.
    std::uint64_t m_pushed = 0;
    QPointer<QObject> m_slide;
    QWidget* m_under = nullptr;
};

} // namespace app::core::ui
