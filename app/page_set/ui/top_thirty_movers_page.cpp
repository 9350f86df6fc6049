/*
 * Shows one movers list at a time under a row of tabs, with both the selection and the rows kept
 * in the shared home controller. A tab change goes to the controller first and the list is then
 * filled from it; the controller's update signal refreshes the list and pulls the tab bar along
 * when the selection changed elsewhere.
 */
#include "app/page_set/ui/top_thirty_movers_page.h"

#include "app/page_set/home_page_controller.h"
#include "app/page_set/ui/home_tab.h"
#include "app/ui_kit/ui/controls/scroll_threshold.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

// The controller is held by reference and has to outlive the page.
TopThirtyMoversPage::TopThirtyMoversPage(HomePageController& home, std::function<void()> back,
                                         QWidget* parent)
    : QWidget(parent)
    , m_home(home) {
    setObjectName(QStringLiteral("topThirtyMoversPage"));
    setAccessibleName(QStringLiteral("Top Thirty Movers"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(
        new kit::TitledPageBar(QStringLiteral("Top Thirty Movers"), std::move(back), this));

    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(QStringLiteral("Top movers tabs"));
    m_tabs->setExpanding(false);
    for (const QString& label : HomePageController::tabLabels())
        m_tabs->addTab(label);
    // Selected before the signal is connected, so that setting up the bar is not reported to the
    // controller as a user's choice.
    m_tabs->setCurrentIndex(m_home.selectedTab());
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_home.onHomeTabChanged(index);
        syncList();
    });
    column->addWidget(m_tabs);
    m_list = new QListWidget(this);
    m_list->setAccessibleName(QStringLiteral("Top thirty movers"));
    // Only the row number is passed on, so the list's order must match the controller's list for
    // the selected tab.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_home.openMoverSymbol(m_list->row(item)); });
    column->addWidget(m_list, 1);
    // The threshold of the back-to-top control is in pixels, so the list scrolls by pixels.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_backToTop = kit::makeBackToTopButton(m_list, this);
    column->addWidget(m_backToTop, 0, Qt::AlignRight);

    connect(&m_home, &HomePageController::updated, this, [this](const QStringList& ids) {
        // The update names the views it concerns; a change to another tab's list causes no refill.
        const QString mine = HomePageController::moverViewIds().at(m_home.selectedTab());
        if (ids.contains(mine))
            syncList();
        // Setting the index emits currentChanged, which refills the list for the new tab. The
        // comparison skips the call when both sides already agree.
        if (m_tabs->currentIndex() != m_home.selectedTab())
            m_tabs->setCurrentIndex(m_home.selectedTab());
    });
    syncList();
}

void TopThirtyMoversPage::syncList() {
    fillMoversList(m_list, m_home.moverList(m_home.selectedTab()), kPlaceholderRows);
}

} // namespace app::page_set::ui
