#pragma once

#include "app/order_status/activity_store.h"
#include "app/order_status/logs/log_consolidation.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/order_status/outstanding_store.h"
#include "app/page_set/ui/logs_filter_row.h"
#include "app/ui_kit/ui/common/accessible_alert.h"
#include "app/ui_kit/ui/controls/order_event_card.h"

#include <QDialog>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace app::page_set {
class LogsPageController;
}
namespace app::ui_kit::ui {
class AllPageSuggestionField;
class AppTextFormField;
} // namespace app::ui_kit::ui

namespace app::page_set::ui {

// What the kit's order event card shows of a trade or an activity row.
ui_kit::ui::OrderEventItem orderEventItemOf(const order_status::TradeLogRow& row);
ui_kit::ui::OrderEventItem orderEventItemOf(const order_status::ActivityOrderRow& row);

// One working order with its "Cancel", on the kit's order card: the remaining quantity at the
// price and the exchange's order id; only "BUY" is drawn as buying.
class OutstandingOrderCard final : public ui_kit::ui::OrderEventCard {
    Q_OBJECT
public:
    OutstandingOrderCard(const order_status::OutstandingOrderRow& row, std::function<void()> cancel,
                         QWidget* parent = nullptr);
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_cancel = nullptr;
};

// One order step of the activity log: the kit's order card with its strip and a status line in
// the status's colour.
class ActivityOrderCard final : public ui_kit::ui::OrderEventCard {
    Q_OBJECT
public:
    explicit ActivityOrderCard(const order_status::ActivityOrderRow& row,
                               QWidget* parent = nullptr);
};

class ConsolidatedClientChips;

// The card lists of the order logs, shown alike by the Logs tab and by the logs under the Order
// Details form. Each list is a column of cards closed by a stretch.
void clearLogCards(QVBoxLayout* column);
// Shows the log tab the shared controller is on, without telling the controller again.
void showLogTab(QTabBar* tabs, QStackedWidget* panes, int tab);
// A scrolling list named for screen readers; *column receives its card column.
QWidget* logCardList(QWidget* parent, const QString& name, QVBoxLayout** column);
void fillOutstandingCards(
    QVBoxLayout* column, const QList<order_status::OutstandingOrderRow>& rows,
    const std::function<void(const order_status::OutstandingOrderRow&)>& cancel);
void fillTradeCards(QVBoxLayout* column, const QList<order_status::TradeLogRow>& rows);
void fillActivityCards(QVBoxLayout* column, const QList<order_status::ActivityOrderRow>& rows);
// The selected client group's totals and symbol cards; the client chips above them (at the top of
// chipsColumn) are kept while the clients are the same and made again when they change. Returns
// the chips to keep (null while there is no group).
ConsolidatedClientChips* fillConsolidatedCards(QVBoxLayout* column, QVBoxLayout* chipsColumn,
                                               ConsolidatedClientChips* chips,
                                               LogsPageController& c);
template <class Card> QList<Card*> logCardsIn(QVBoxLayout* column);

// One chip per client group of the consolidated trade log; the selected one is larger and
// raised.
class ConsolidatedClientChips final : public QWidget {
    Q_OBJECT
public:
    ConsolidatedClientChips(const QStringList& clients, int selected, LogsPageController& c,
                            QWidget* parent = nullptr);
    QStringList clients() const { return m_clients; }
    QList<QPushButton*> chips() const { return m_chips; }
    // The chip's size against the others' (1.0, or 1.2 when selected, once its change has run).
    double scaleOf(int index) const { return m_scales.value(index); }
    // The look of a new selection, changing over 200 ms.
    void select(int index);

private:
    void applyLook(int index, double scale);
    QStringList m_clients;
    QList<QPushButton*> m_chips;
    QList<double> m_scales;
    QList<QPointer<QVariantAnimation>> m_changes;
    int m_selected = -1;
    QFont m_font;
};

// The totals of one client group, each a "label|value" line with its colour.
class ConsolidatedTotalsCard final : public QWidget {
    Q_OBJECT
public:
    explicit ConsolidatedTotalsCard(const order_status::ConsolidatedAccountGroup& group,
                                    QWidget* parent = nullptr);
    QStringList lines() const { return m_lines; }
    QList<QColor> valueColours() const { return m_colours; }

private:
    QStringList m_lines;
    QList<QColor> m_colours;
};

// One symbol of a client group: its buy and sell sides and the net box.
class ConsolidatedSymbolCard final : public QWidget {
    Q_OBJECT
public:
    ConsolidatedSymbolCard(const order_status::ConsolidatedLine& line, const QString& companyName,
                           QWidget* parent = nullptr);
    // Symbol, company, then the buy and sell volume, average price and value.
    QStringList texts() const { return m_texts; }
    // "Net.Vol", "Avg.Price" and "Value" as shown in the net box.
    QStringList netTexts() const { return m_net; }
    QColor netColour() const { return m_netColour; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList m_texts;
    QStringList m_net;
    QColor m_netColour;
    QWidget* m_netBox = nullptr;
};

// "Confirmation": the order's rows, the PIN, its error and "Remember Pin", "No" and "Yes".
class CancelConfirmationDialog final : public QDialog {
    Q_OBJECT
public:
    CancelConfirmationDialog(LogsPageController& c, QWidget* parent);
    QLineEdit* pinField() const { return m_pin; }
    QCheckBox* rememberBox() const { return m_remember; }
    QLabel* errorLabel() const { return m_error; }
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }
    // "label|value" of the order's rows.
    QStringList orderRows() const { return m_rows; }

private:
    void sync();
    LogsPageController& m_c;
    ui_kit::ui::AppTextFormField* m_pinField = nullptr;
    QLineEdit* m_pin = nullptr;
    QCheckBox* m_remember = nullptr;
    app::ui_kit::ui::ErrorLine* m_error = nullptr;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    QStringList m_rows;
};

// A card's Cancel: opens the confirmation over `parent` with the PIN focused, unless one is open
// in `slot` or the controller refuses the row (a closed market).
void openCancelConfirmation(QPointer<CancelConfirmationDialog>& slot, LogsPageController& c,
                            const order_status::OutstandingOrderRow& row, QWidget* parent);

// "Filters": the market-type chips (one choice) and the order-side chips ("ALL" alone or any
// of the others), kept on the controller until "Get".
class LogsFilterSheet final : public QDialog {
    Q_OBJECT
public:
    LogsFilterSheet(LogsPageController& c, QWidget* parent);
    QList<QPushButton*> marketChips() const { return m_market; }
    QList<QPushButton*> sideChips() const { return m_sides; }

private:
    void sync();
    LogsPageController& m_c;
    QList<QPushButton*> m_market;
    QList<QPushButton*> m_sides;
};

// The page set's Logs tab: the four log tabs, the filter card (market type, then the account and
// symbol fields with their suggestions and "Get") and a list of cards per log.
class LogsPage final : public QWidget {
    Q_OBJECT
public:
    explicit LogsPage(LogsPageController& c, QWidget* parent = nullptr);

    QTabBar* tabs() const { return m_tabs; }
    QLineEdit* accountField() const;
    // The Account and Symbol inputs with their suggestion lists.
    ui_kit::ui::AllPageSuggestionField* accountSuggestions() const { return m_filters.account; }
    ui_kit::ui::AllPageSuggestionField* symbolSuggestions() const { return m_filters.symbol; }
    // The index slider goes above the tabs (the Logs tab of "/Base").
    void setIndexSlider(QWidget* slider);
    QPushButton* getButton() const { return m_filters.get; }
    // "Market Type" and the chosen type: opens the filter sheet.
    QPushButton* filterCard() const { return m_filterCard; }
    QLabel* marketTypeLabel() const { return m_marketType; }
    LogsFilterSheet* filterSheet() const;
    QList<OutstandingOrderCard*> outstandingCards() const;
    // The trade log's cards: the kit's order cards as they are.
    QList<ui_kit::ui::OrderEventCard*> tradeCards() const;
    QList<ActivityOrderCard*> activityCards() const;
    // The consolidated tab's views; none while the reply has no group.
    ConsolidatedClientChips* consolidatedChips() const { return m_chips; }
    ConsolidatedTotalsCard* consolidatedTotals() const;
    QList<ConsolidatedSymbolCard*> consolidatedSymbolCards() const;
    // The open cancel confirmation, if any.
    CancelConfirmationDialog* cancelDialog() const { return m_dialog; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The tab shown is the controller's: the logs under the Order Details form share it.
    void syncTab();
    void fillOutstanding();
    void fillTrades();
    void fillActivity();
    void fillConsolidated();
    void syncAccountField();
    // "Market Type" with the sheet it opens, then the Account, Symbol and "Get" row.
    QWidget* filterCardBody();
    void openCancel(const order_status::OutstandingOrderRow& row);

    LogsPageController& m_c;
    QVBoxLayout* m_column = nullptr;
    QTabBar* m_tabs = nullptr;
    LogsFilterRow m_filters;
    QStackedWidget* m_panes = nullptr;
    QVBoxLayout* m_outstanding = nullptr;
    QVBoxLayout* m_trades = nullptr;
    QVBoxLayout* m_activity = nullptr;
    QVBoxLayout* m_consolidated = nullptr;
    QVBoxLayout* m_consolidatedColumn = nullptr;
    ConsolidatedClientChips* m_chips = nullptr;
    QPointer<CancelConfirmationDialog> m_dialog;
    QPushButton* m_filterCard = nullptr;
    QLabel* m_marketType = nullptr;
};

template <class Card> QList<Card*> logCardsIn(QVBoxLayout* column) {
    QList<Card*> out;
    for (int i = 0; i < column->count(); ++i)
        if (auto* card = qobject_cast<Card*>(column->itemAt(i)->widget()))
            out << card;
    return out;
}

} // namespace app::page_set::ui
