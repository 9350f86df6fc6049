#pragma once

#include "app/page_set/ui/logs_filter_row.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace app::ui_kit::ui {
class OrderEventCard;
}

namespace app::page_set {
class LogsPageController;
}

namespace app::page_set::ui {

class CancelConfirmationDialog;
class ConsolidatedClientChips;
class OutstandingOrderCard;

// The page set's order logs under the Order Details form: the four log tabs, then a box of fixed
// height with the filters and the tab's list. It shares the Logs tab's controller, so a filter
// or a cancel made here is the Logs tab's too.
class OrderLogsPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxHeight = 560;

    explicit OrderLogsPanel(LogsPageController& c, QWidget* parent = nullptr);

    QTabBar* tabs() const { return m_tabs; }
    QLineEdit* accountField() const;
    // The Account and Symbol inputs with their suggestion lists.
    ui_kit::ui::AllPageSuggestionField* accountSuggestions() const { return m_filters.account; }
    ui_kit::ui::AllPageSuggestionField* symbolSuggestions() const { return m_filters.symbol; }
    QPushButton* getButton() const { return m_filters.get; }
    LogsMarketTypeCard* marketTypeCard() const { return m_filterCard; }
    QList<OutstandingOrderCard*> outstandingCards() const;
    QList<ui_kit::ui::OrderEventCard*> tradeCards() const;
    QList<ui_kit::ui::OrderEventCard*> activityCards() const;
    ConsolidatedClientChips* consolidatedChips() const { return m_chips; }
    // The open cancel confirmation, if any.
    CancelConfirmationDialog* cancelDialog() const;

private:
    void onUpdated(const QStringList& ids);
    void fillOutstanding();
    void fillTrades();
    void fillActivity();
    void fillConsolidated();

    LogsPageController& m_c;
    QTabBar* m_tabs = nullptr;
    LogsMarketTypeCard* m_filterCard = nullptr;
    LogsFilterRow m_filters;
    QStackedWidget* m_panes = nullptr;
    QVBoxLayout* m_lists[4] = {};
    ConsolidatedClientChips* m_chips = nullptr;
    QPointer<CancelConfirmationDialog> m_dialog;
};

} // namespace app::page_set::ui
