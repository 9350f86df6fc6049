/*
 * Shows the order logs as four tabs over a stack of card lists, driven by the shared
 * LogsPageController. The controller's updated signal names the parts that changed; onUpdated
 * refills those lists and then brings the filter texts and the shown tab in line with the
 * controller. The tab bar, the stack's pages and m_lists use one numbering: the constructor fills
 * them by number and the fill methods read them by LogsPageController's names, so the order of the
 * four must stay the same throughout.
 */
#include "app/page_set/ui/order_details_logs_panel.h"

#include "app/page_set/logs_page_controller.h"
#include "app/page_set/ui/logs_page.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/controls/order_event_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

OrderLogsPanel::OrderLogsPanel(LogsPageController& c, QWidget* parent)
    : QWidget(parent)
    , m_c(c) {
    setObjectName(QStringLiteral("orderLogsPanel"));
    setAccessibleName(QStringLiteral("Order logs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(QStringLiteral("Log tabs"));
    m_tabs->setExpanding(false);
    for (const QString& label : LogsPageController::kTabLabels)
        m_tabs->addTab(label);
    // The controller is the Logs tab's too: the bar opens on the tab it holds.
    m_tabs->setCurrentIndex(m_c.currentTab());
    column->addWidget(m_tabs);

    auto* box = new QWidget(this);
    box->setAccessibleName(QStringLiteral("Log filters and lists"));
    box->setFixedHeight(kBoxHeight);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    m_filterCard = new LogsMarketTypeCard(m_c, box);
    boxColumn->addWidget(m_filterCard);
    boxColumn->addSpacing(20);
    // The Logs tab's row under names of its own: the form above has an "Account" too.
    m_filters = addLogsFilterRow(boxColumn, box, m_c, QStringLiteral("Logs account"),
                                 QStringLiteral("Logs symbol"));

    m_panes = new QStackedWidget(box);
    m_panes->setAccessibleName(QStringLiteral("Log lists"));
    // logCardList stores the column for a tab's cards through its last argument, so m_lists[tab]
    // is ready before the first fill.
    for (int tab = 0; tab < 3; ++tab)
        m_panes->addWidget(
            logCardList(this, LogsPageController::kTabLabels.at(tab), &m_lists[tab]));
    // The consolidated tab: the client chips (while there is a group) over its list.
    auto* consolidated = new QWidget(m_panes);
    consolidated->setAccessibleName(LogsPageController::kTabLabels.at(3));
    auto* consolidatedColumn = new QVBoxLayout(consolidated);
    consolidatedColumn->setContentsMargins(0, 0, 0, 0);
    consolidatedColumn->setSpacing(5);
    consolidatedColumn->addWidget(
        logCardList(this, LogsPageController::kTabLabels.at(3), &m_lists[3]), 1);
    m_lists[3]->setContentsMargins(10, 0, 10, 0);
    m_panes->addWidget(consolidated);
    // Set once all four pages are in, because the stack ignores an index it does not have yet,
    // such as 3 before the consolidated page is added.
    m_panes->setCurrentIndex(m_tabs->currentIndex());
    boxColumn->addWidget(m_panes, 1);
    column->addWidget(box);

    // Connected after the bar took over the controller's tab, so opening the panel does not report
    // a tab change back to the controller.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        m_panes->setCurrentIndex(tab);
        m_c.onLogsTabChanged(tab);
    });
    connect(&m_c, &LogsPageController::updated, this, &OrderLogsPanel::onUpdated);
    // The signal tells of later changes only, so the first fill is a direct call with the ids.
    onUpdated({QStringLiteral("LogsPageOutstandingLogs"), QStringLiteral("LogsPageTradeLogs"),
               QStringLiteral("LogsPageActivityLogs"),
               QStringLiteral("LogsPageConsolidatedTradeLogs"),
               QStringLiteral("LogsPageOrderSideChips"), QStringLiteral("LogsPageFilterCard")});
}

void OrderLogsPanel::onUpdated(const QStringList& ids) {
    if (ids.contains(u"LogsPageOutstandingLogs"))
        fillOutstanding();
    if (ids.contains(u"LogsPageTradeLogs"))
        fillTrades();
    if (ids.contains(u"LogsPageActivityLogs"))
        fillActivity();
    if (ids.contains(u"LogsPageConsolidatedTradeLogs"))
        fillConsolidated();
    if (ids.contains(u"LogsPageOrderSideChips"))
        m_filters.account->setEnabled(m_c.accountFieldEnabled());
    m_filters.showTexts(m_c);
    // The Logs tab can move the shared controller to another tab, so the bar and the stack follow
    // it on each update.
    showLogTab(m_tabs, m_panes, m_c.currentTab());
}

void OrderLogsPanel::fillOutstanding() {
    fillOutstandingCards(m_lists[LogsPageController::Outstanding], m_c.outstanding().rows,
                         [this](const order_status::OutstandingOrderRow& row) {
                             // m_dialog is a QPointer, so cancelDialog() gives null again once the
                             // confirmation is destroyed.
                             openCancelConfirmation(m_dialog, m_c, row, this);
                         });
}

void OrderLogsPanel::fillTrades() {
    fillTradeCards(m_lists[LogsPageController::Trades], m_c.trades().rows);
}

void OrderLogsPanel::fillActivity() {
    // Under the form an order step is the plain order card, coloured by its side.
    QVBoxLayout* column = m_lists[LogsPageController::Activity];
    clearLogCards(column);
    const auto& rows = m_c.activity().rows;
    // Inserting at i puts the cards in row order, ahead of whatever the cleared column still
    // holds.
    for (int i = 0; i < rows.size(); ++i)
        column->insertWidget(
            i, new kit::OrderEventCard(orderEventItemOf(rows.at(i)), column->parentWidget()));
}

void OrderLogsPanel::fillConsolidated() {
    // The cast relies on the QVBoxLayout that the constructor gave to page 3. The present chips
    // are passed in and the result replaces them, so m_chips must be assigned from each call.
    m_chips = fillConsolidatedCards(m_lists[LogsPageController::Consolidated],
                                    static_cast<QVBoxLayout*>(m_panes->widget(3)->layout()),
                                    m_chips, m_c);
}

QLineEdit* OrderLogsPanel::accountField() const {
    return m_filters.account->lineEdit();
}

CancelConfirmationDialog* OrderLogsPanel::cancelDialog() const {
    return m_dialog;
}

QList<OutstandingOrderCard*> OrderLogsPanel::outstandingCards() const {
    return logCardsIn<OutstandingOrderCard>(m_lists[LogsPageController::Outstanding]);
}

// Trade and activity cards have the same type; the column that is searched is what tells them
// apart.
QList<kit::OrderEventCard*> OrderLogsPanel::tradeCards() const {
    return logCardsIn<kit::OrderEventCard>(m_lists[LogsPageController::Trades]);
}

QList<kit::OrderEventCard*> OrderLogsPanel::activityCards() const {
    return logCardsIn<kit::OrderEventCard>(m_lists[LogsPageController::Activity]);
}

} // namespace app::page_set::ui
