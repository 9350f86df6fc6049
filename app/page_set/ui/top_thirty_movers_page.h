#pragma once

#include <QWidget>
#include <functional>

class QListWidget;
class QTabBar;
class QToolButton;

namespace app::page_set {
class HomePageController;
}

namespace app::page_set::ui {

// "/TopThirtyMovers": the thirty top symbols of each movers tab. The tabs and lists are the Home
// tab's, so both screens show the same selection.
class TopThirtyMoversPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TopThirtyMoversPage)
public:
    static constexpr int kPlaceholderRows = 30;

    TopThirtyMoversPage(HomePageController& home, std::function<void()> back,
                        QWidget* parent = nullptr);

    QTabBar* tabs() const { return m_tabs; }
    QListWidget* list() const { return m_list; }
    QToolButton* backToTop() const { return m_backToTop; }

private:
    void syncList();

    HomePageController& m_home;
    QTabBar* m_tabs;
    QListWidget* m_list;
    QToolButton* m_backToTop;
};

} // namespace app::page_set::ui
