#include "app/core/root/ui/navigator_view.h"

#include "app/core/root/ui/page_factories.h"

#include <QEasingCurve>
#include <QLabel>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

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
    m_pushed = entry.id;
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
    QWidget* page = m_pages.value(entryId);
    const bool pushed = entryId == m_pushed;
    m_pushed = 0;
    if (!page) {
        if (m_navigator.isEmpty())
            setCurrentWidget(m_empty);
        return;
    }
    QWidget* previous = currentWidget();
    endSlide();
    setCurrentWidget(page);
    const RouteEntry* route = m_navigator.routes().find(page->property("routeName").toString());
    if (pushed && route && route->transition == RouteTransition::SlideHorizontal && previous &&
        previous != page && isVisible() && width() > 0)
        slideIn(page, previous);
}

void NavigatorView::slideIn(QWidget* page, QWidget* previous) {
    // The page below has already been hidden by the stack; a still of it stays behind the new
    // page until that one covers the view.
    if (!m_under) {
        m_under = new QLabel(this);
        m_under->setObjectName(QStringLiteral("slideUnder"));
        m_under->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* under = static_cast<QLabel*>(m_under);
    under->setPixmap(previous->grab(QRect(QPoint(0, 0), size())));
    under->setGeometry(rect());
    under->show();
    under->raise();
    page->raise();
    page->move(width(), 0);
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(kSlideInMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QPointer<QWidget> target(page);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, target](const QVariant& v) {
        if (target)
            target->move(int(std::lround((1.0 - v.toDouble()) * width())), 0);
    });
    connect(animation, &QVariantAnimation::finished, this, &NavigatorView::endSlide);
    m_slide = animation;
    animation->start();
}

void NavigatorView::endSlide() {
    if (m_slide) {
        QObject* slide = m_slide.data();
        m_slide = nullptr;
        // A slide cut short by the next page stops here, so that it moves no page any more.
        slide->disconnect(this);
        if (auto* running = qobject_cast<QAbstractAnimation*>(slide))
            running->stop();
        slide->deleteLater();
        if (QWidget* page = currentWidget())
            page->move(0, 0);
    }
    if (m_under)
        m_under->hide();
}

} // namespace app::core::ui
