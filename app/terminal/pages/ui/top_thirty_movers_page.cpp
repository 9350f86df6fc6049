/*
 * Shows the movers list of one tab at a time under a tab bar and a back button. The selected tab
 * is kept in the HomePageController, so the bar and the controller follow each other: a click goes
 * to the controller, and a change made elsewhere comes back through its updated signal. Both paths
 * end in syncList(), which refills the list for the controller's current tab.
 */
#include "app/terminal/pages/ui/top_thirty_movers_page.h"

#include "app/terminal/pages/home_page_controller.h"
#include "app/terminal/pages/ui/home_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::terminal::ui {

TopThirtyMoversPage::TopThirtyMoversPage(HomePageController& home, std::function<void()> back,
                                         QWidget* parent)
    : QWidget(parent)
    , m_home(home) {
    setObjectName(QStringLiteral("topThirtyMoversPage"));
    setAccessibleName(QStringLiteral("Top Thirty Movers"));
    auto* column = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* backButton = new QToolButton(this);
    backButton->setArrowType(Qt::LeftArrow);
    backButton->setAutoRaise(true);
    backButton->setAccessibleName(QStringLiteral("Back"));
    connect(backButton, &QToolButton::clicked, this, [back = std::move(back)] {
        if (back)
            back();
    });
    auto* title = new QLabel(QStringLiteral("Top Thirty Movers"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(backButton);
    header->addWidget(title, 1);
    column->addLayout(header);

    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(QStringLiteral("Top movers tabs"));
    m_tabs->setExpanding(false);
    for (const QString& label : HomePageController::tabLabels())
        m_tabs->addTab(label);
    // Set before the connection below is made, so that filling the bar and taking over the
    // controller's tab do not call onHomeTabChanged().
    m_tabs->setCurrentIndex(m_home.selectedTab());
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_home.onHomeTabChanged(index);
        syncList();
    });
    column->addWidget(m_tabs);
    m_list = new QListWidget(this);
    m_list->setAccessibleName(QStringLiteral("Top thirty movers"));
    column->addWidget(m_list, 1);

    connect(&m_home, &HomePageController::updated, this, [this](const QStringList& ids) {
        const QString mine = HomePageController::moverViewIds().at(m_home.selectedTab());
        if (ids.contains(mine))
            syncList();
        // With the bar on 0 and the controller on 2, this moves the bar to 2, and currentChanged
        // then refills the list.
        if (m_tabs->currentIndex() != m_home.selectedTab())
            m_tabs->setCurrentIndex(m_home.selectedTab());
    });
    syncList();
}

void TopThirtyMoversPage::syncList() {
    fillMoversList(m_list, m_home.moverList(m_home.selectedTab()), kPlaceholderRows);
}

} // namespace app::terminal::ui
