#pragma once

#include "app/order_status/logs/order_log_replies.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace engine {
class Clock;
}
namespace app::orders {
class OrderSender;
}
namespace app::watch {
class SymbolMaster;
}

namespace app::page_set {

// One choice of the Logs page's order-side filter.
struct FilterChipItem {
    QString label;
    bool chosen = false;
    bool operator==(const FilterChipItem&) const = default;
};

// The page set's Logs tab: the filter kept until "Get", the day's outstanding, trade and
// activity replies with their loaders, and the cancel confirmation of a working order, whose
// cancel goes through the one cancel builder and message-socket sender of order entry.
class LogsPageController : public QObject {
    Q_OBJECT
public:
    struct Ports {
        std::function<QCoro::Task<order_status::OutstandingLogsResponse>(order_status::LogQuery)>
            fetchOutstanding;
        std::function<QCoro::Task<order_status::TradeLogsResponse>(order_status::LogQuery)>
            fetchTrades;
        std::function<QCoro::Task<order_status::ActivityLogsResponse>(order_status::LogQuery)>
            fetchActivity;
        std::function<QCoro::Task<order_status::ConsolidatedTradeLogsResponse>(
            order_status::LogQuery)>
            fetchConsolidated;
        std::function<bool()> isNetworkAvailable;
        std::function<QStringList()> accountCodes;
        // The client list's flag: false when the user has exactly one account.
        std::function<bool()> severalAccounts;
        // The symbol master list, for the company names of the consolidated lines.
        std::function<const watch::SymbolMaster*()> master;
        std::function<void()> showLoading;
        std::function<void()> hideLoading;
        std::function<void(const QString&)> toast;
        std::function<void(const QString&)> log;
        std::function<void()> hideKeyboard;
        // The cancel confirmation's needs.
        std::function<QString()> marketState;
        std::function<orders::OrderSender*()> sender;
        std::function<std::optional<QString>()> readRememberedPin;
        // Stores (on) or forgets (off) the PIN of the signed-in user.
        std::function<void(const QString& pin, bool remember)> rememberPin;
        std::function<QString()> defaultAccount;
        engine::Clock* clock = nullptr;
    };

    enum Tab { Outstanding, Trades, Activity, Consolidated };
    static inline const QStringList kTabLabels = {
        QStringLiteral("Outstanding Log"), QStringLiteral("Trade Log"),
        QStringLiteral("Activity Log"), QStringLiteral("Consolidate Trade Log")};

    explicit LogsPageController(Ports ports, QObject* parent = nullptr);

    // The tab bar's change: stored, then loaded.
    void onLogsTabChanged(int tab);
    int currentTab() const { return m_tab; }
    // Loads one tab; before the first "Get" only for a typed own account.
    void loadLogsTab(int tab);

    // "Get": the chips and market type become the request fields, then the current tab loads.
    void applyLogsFilters();
    void toggleOrderSideChip(int index, bool chosen);
    void chooseMarketType(int index);
    const QList<FilterChipItem>& orderSideChips() const { return m_sideChips; }
    QStringList marketTypes;
    // The market types at start-up ("ALL" first); the choice goes back to "ALL".
    void setMarketTypes(const QStringList& types);
    int marketTypeIndex() const { return m_marketIndex; }
    QString orderSidesText() const { return m_sidesText; }
    QString marketTypeText() const { return m_marketText; }
    bool filtersApplied() const { return m_applied; }
    QString accountText;
    QString symbolText;

    const order_status::OutstandingLogsResponse& outstanding() const { return m_outstanding; }
    const order_status::TradeLogsResponse& trades() const { return m_trades; }
    const order_status::ActivityLogsResponse& activity() const { return m_activity; }
    const order_status::ConsolidatedTradeLogsResponse& consolidated() const {
        return m_consolidated;
    }
    // The client group shown on the consolidated tab; always one of the reply's groups when
    // there is any.
    int consolidatedSelection() const { return m_consolidatedSelection; }
    void setConsolidatedLogsSelection(int index);
    // The name of the listed symbol made of the part before the first "-", in any market;
    // empty when the list has none.
    QString companyNameOf(const QString& symbol) const;

    // The sources of the Account and Symbol suggestions: the user's codes as the server sent
    // them, and every symbol code of the master list in its order (a code of two markets twice).
    QStringList accountSuggestionSource() const;
    QStringList symbolSuggestionSource() const;
    // With a single account the field holds it and cannot be edited.
    bool accountFieldEnabled() const;
    // The account list arrived: the account section is drawn again.
    void refreshAccountSection();
    // A cancelled order leaves the outstanding list at once.
    void removeOutstandingOrderByExchangeId(const QString& exchangeOrderId);
    // A switch of the home tabs empties the lists.
    void resetLogLists();

    // The cancel confirmation. Starting it checks the market state (a toast and false when
    // orders are closed) and fills the PIN and its box from the remembered PIN.
    bool confirmPageSetCancel(const order_status::OutstandingOrderRow& row);
    const order_status::OutstandingOrderRow& cancelRow() const { return m_cancelRow; }
    QString cancelPin;
    bool cancelRemember() const { return m_cancelRemember; }
    QString cancelError() const { return m_cancelError; }
    void toggleCancelRemember();
    // "No": the dialog closes.
    void cancelConfirmationNo();
    // "Yes": false keeps the dialog open ("Pin is Required."); true after the cancel went to
    // the sender, whatever the sender made of it (its outcome is shown).
    bool cancelConfirmationYes();

    static inline const QString kPinRequired = QStringLiteral("Pin is Required.");
    static QString marketClosedForCancelText(const QString& state);

Q_SIGNALS:
    void updated(const QStringList& ids);
    // A cancel went to the sender and the PIN box was applied: an order form open under the
    // logs takes its account and PIN again.
    void cancelSent();

private:
    bool isOwnClientCode(const QString& code) const;
    order_status::LogQuery queryFor(int tab) const;
    template <class Reply, class Fetch>
    QCoro::Task<> runLoader(QString prefix, QString viewId, Fetch fetch, order_status::LogQuery q,
                            Reply* slot);
    void toast(const QString& text) const;

    Ports m_ports;
    int m_tab = 0;
    bool m_applied = false;
    int m_marketIndex = 0;
    QString m_sidesText = QStringLiteral("ALL");
    QString m_marketText;
    QList<FilterChipItem> m_sideChips;
    order_status::OutstandingLogsResponse m_outstanding;
    order_status::TradeLogsResponse m_trades;
    order_status::ActivityLogsResponse m_activity;
    order_status::ConsolidatedTradeLogsResponse m_consolidated;
    int m_consolidatedSelection = 0;
    order_status::OutstandingOrderRow m_cancelRow;
    bool m_cancelRemember = false;
    QString m_cancelError;
};

} // namespace app::page_set
