#include "app/page_set/logs_page_controller.h"

#include "app/orders/cancel_orders.h"
#include "app/orders/order_details_controller.h"
#include "app/orders/order_dispatch.h"
#include "app/watch/symbol_master.h"
#include "engine/api/clock.h"

#include <QPointer>

namespace app::page_set {

namespace os = app::order_status;

namespace {

const QString kViewOutstanding = QStringLiteral("LogsPageOutstandingLogs");
const QString kViewTrades = QStringLiteral("LogsPageTradeLogs");
const QString kViewActivity = QStringLiteral("LogsPageActivityLogs");
const QString kViewConsolidated = QStringLiteral("LogsPageConsolidatedTradeLogs");
const QString kViewSideChips = QStringLiteral("LogsPageOrderSideChips");
const QString kViewMarketChips = QStringLiteral("LogsPageMarketTypeChips");
const QString kViewFilterCard = QStringLiteral("LogsPageFilterCard");
const QString kViewCancelDialog = QStringLiteral("orderCancelConfirmationDialog");

QList<FilterChipItem> startChips() {
    QList<FilterChipItem> chips{{QStringLiteral("ALL"), true}};
    for (const char* side : {"BUY", "SELL", "LBUY", "LSELL", "SHORT SELL"})
        chips << FilterChipItem{QString::fromLatin1(side), false};
    return chips;
}

} // namespace

LogsPageController::LogsPageController(Ports ports, QObject* parent)
    : QObject(parent)
    , marketTypes{QStringLiteral("ALL")}
    , m_ports(std::move(ports))
    , m_sideChips(startChips()) {}

QString LogsPageController::marketClosedForCancelText(const QString& state) {
    return QStringLiteral("Order cannot be cancelled while Market is in ") + state +
           QStringLiteral(" state");
}

void LogsPageController::toast(const QString& text) const {
    if (m_ports.toast)
        m_ports.toast(text);
}

bool LogsPageController::isOwnClientCode(const QString& code) const {
    return m_ports.accountCodes && m_ports.accountCodes().contains(code);
}

void LogsPageController::onLogsTabChanged(int tab) {
    m_tab = tab;
    loadLogsTab(tab);
}

os::LogQuery LogsPageController::queryFor(int tab) const {
    switch (tab) {
    case Outstanding:
        return os::outstandingLogsQuery(m_sidesText, accountText, symbolText, m_marketText);
    case Trades:
        return os::tradeLogsQuery(m_sidesText, accountText, symbolText, m_marketText);
    case Consolidated:
        return os::consolidatedTradeLogsQuery(accountText, symbolText, m_marketText);
    default:
        return os::activityLogsQuery(m_sidesText, accountText, symbolText, m_marketText);
    }
}

void LogsPageController::loadLogsTab(int tab) {
    if (!m_applied && (accountText.isEmpty() || !isOwnClientCode(accountText)))
        return;
    switch (tab) {
    case Outstanding:
        runLoader(QStringLiteral("OutstandingLogs "), kViewOutstanding, m_ports.fetchOutstanding,
                  queryFor(tab), &m_outstanding);
        break;
    case Trades:
        runLoader(QStringLiteral("TradeLogs "), kViewTrades, m_ports.fetchTrades, queryFor(tab),
                  &m_trades);
        break;
    case Activity:
        runLoader(QStringLiteral("ActivityLogs "), kViewActivity, m_ports.fetchActivity,
                  queryFor(tab), &m_activity);
        break;
    case Consolidated:
        runLoader(QStringLiteral("ConsolidatedLogs "), kViewConsolidated, m_ports.fetchConsolidated,
                  queryFor(tab), &m_consolidated);
        break;
    default:
        break;
    }
}

template <class Reply, class Fetch>
QCoro::Task<> LogsPageController::runLoader(QString prefix, QString viewId, Fetch fetch,
                                            os::LogQuery q, Reply* slot) {
    if (!fetch || !m_ports.isNetworkAvailable || !m_ports.isNetworkAvailable())
        co_return;
    const auto hide = [this] {
        if (m_ports.hideLoading)
            m_ports.hideLoading();
    };
    if (!accountText.isEmpty() && !isOwnClientCode(accountText.toUpper())) {
        hide();
        toast(QStringLiteral("Account Number is Invalid."));
        co_return;
    }
    if (m_ports.showLoading)
        m_ports.showLoading();
    QPointer<LogsPageController> guard(this);
    const Reply reply = co_await fetch(std::move(q));
    if (!guard)
        co_return;
    hide();
    if (!reply.error.isEmpty()) {
        if (m_ports.log)
            m_ports.log(prefix + reply.error);
        toast(prefix + reply.error);
        co_return;
    }
    if (!reply.success) {
        toast(prefix + reply.msg);
        co_return;
    }
    *slot = reply;
    // A reload without "Get" may bring fewer groups than the one shown.
    if (m_consolidatedSelection >= m_consolidated.groups.size())
        m_consolidatedSelection = 0;
    Q_EMIT updated({viewId});
}

void LogsPageController::applyLogsFilters() {
    if (m_ports.hideKeyboard)
        m_ports.hideKeyboard();
    m_applied = true;
    m_consolidatedSelection = 0;
    m_marketText = m_marketIndex == 0 ? QString() : marketTypes.value(m_marketIndex);
    QStringList chosen;
    for (const FilterChipItem& chip : std::as_const(m_sideChips))
        if (chip.chosen)
            chosen << chip.label;
    if (chosen.isEmpty() || chosen.contains(m_sideChips.first().label))
        m_sidesText = QStringLiteral("ALL");
    else
        m_sidesText = chosen.join(QStringLiteral(", "));
    Q_EMIT updated({kViewFilterCard});
    loadLogsTab(m_tab);
}

void LogsPageController::toggleOrderSideChip(int index, bool chosen) {
    if (index < 0 || index >= m_sideChips.size())
        return;
    QList<FilterChipItem> chips;
    for (int i = 0; i < m_sideChips.size(); ++i) {
        const FilterChipItem& old = m_sideChips.at(i);
        if (i == index)
            chips << FilterChipItem{old.label, chosen};
        else if (index == 0 || i == 0)
            chips << FilterChipItem{old.label, false};
        else
            chips << old;
    }
    m_sideChips = chips;
    Q_EMIT updated({kViewSideChips});
}

void LogsPageController::chooseMarketType(int index) {
    if (index < 0 || index >= marketTypes.size())
        return;
    m_marketIndex = index;
    Q_EMIT updated({kViewMarketChips});
}

void LogsPageController::setMarketTypes(const QStringList& types) {
    marketTypes = types;
    m_marketIndex = 0;
    Q_EMIT updated({kViewMarketChips});
}

void LogsPageController::setConsolidatedLogsSelection(int index) {
    if (index < 0 || index >= m_consolidated.groups.size())
        return;
    m_consolidatedSelection = index;
    Q_EMIT updated({kViewConsolidated});
}

QStringList LogsPageController::accountSuggestionSource() const {
    return m_ports.accountCodes ? m_ports.accountCodes() : QStringList();
}

QStringList LogsPageController::symbolSuggestionSource() const {
    QStringList out;
    if (const watch::SymbolMaster* master = m_ports.master ? m_ports.master() : nullptr)
        for (const watch::SymbolEntity& s : master->symbolList().symbols)
            out.append(s.symbolCode);
    return out;
}

QString LogsPageController::companyNameOf(const QString& symbol) const {
    const watch::SymbolMaster* master = m_ports.master ? m_ports.master() : nullptr;
    if (!master)
        return {};
    const QString code = symbol.section(u'-', 0, 0);
    for (const watch::SymbolEntity& s : master->symbolList().symbols)
        if (s.symbolCode == code)
            return s.symbolName;
    return {};
}

bool LogsPageController::accountFieldEnabled() const {
    return !m_ports.severalAccounts || m_ports.severalAccounts();
}

void LogsPageController::refreshAccountSection() {
    Q_EMIT updated({kViewSideChips});
}

void LogsPageController::removeOutstandingOrderByExchangeId(const QString& exchangeOrderId) {
    const auto before = m_outstanding.rows.size();
    m_outstanding.rows.removeIf(
        [&](const os::OutstandingOrderRow& r) { return r.exchangeOrderId == exchangeOrderId; });
    if (m_outstanding.rows.size() != before)
        Q_EMIT updated({kViewOutstanding});
}

void LogsPageController::resetLogLists() {
    m_outstanding = {};
    m_trades = {};
    m_activity = {};
    Q_EMIT updated({kViewOutstanding, kViewTrades, kViewActivity});
}

bool LogsPageController::confirmPageSetCancel(const os::OutstandingOrderRow& row) {
    const QString state = m_ports.marketState ? m_ports.marketState() : QString();
    if (!orders::OrderDetailsController::isMarketStateOpenForOrders(state)) {
        toast(marketClosedForCancelText(state));
        return false;
    }
    if (m_ports.defaultAccount) {
        if (const QString code = m_ports.defaultAccount(); !code.isEmpty())
            accountText = code;
    }
    const auto stored = m_ports.readRememberedPin ? m_ports.readRememberedPin() : std::nullopt;
    m_cancelRemember = stored && !stored->isEmpty();
    cancelPin = m_cancelRemember ? *stored : QString();
    m_cancelError.clear();
    m_cancelRow = row;
    Q_EMIT updated({kViewCancelDialog});
    return true;
}

void LogsPageController::toggleCancelRemember() {
    m_cancelRemember = !m_cancelRemember;
    if (m_ports.rememberPin)
        m_ports.rememberPin(cancelPin, m_cancelRemember && !cancelPin.isEmpty());
    Q_EMIT updated({kViewCancelDialog});
}

void LogsPageController::cancelConfirmationNo() {
    m_cancelError.clear();
    if (!m_cancelRemember)
        cancelPin.clear();
    Q_EMIT updated({kViewCancelDialog});
}

bool LogsPageController::cancelConfirmationYes() {
    if (cancelPin.isEmpty()) {
        m_cancelError = kPinRequired;
        Q_EMIT updated({kViewCancelDialog});
        return false;
    }
    const engine::Clock& clock = m_ports.clock ? *m_ports.clock : engine::SystemClock::instance();
    const orders::DispatchResult r =
        orders::dispatchCancel(m_ports.sender ? m_ports.sender() : nullptr,
                               orders::cancelOrderEntityFromRow(m_cancelRow, cancelPin, clock));
    // The exchange's answer comes as an order-status message and is the cancel's result; only a
    // cancel that never left the window is told, so that it does not pass for one under way.
    if (!r.sent())
        toast(QStringLiteral("Cancel not sent: no connection to the order server"));
    if (m_ports.rememberPin)
        m_ports.rememberPin(cancelPin, m_cancelRemember);
    Q_EMIT cancelSent();
    m_cancelError.clear();
    if (!m_cancelRemember)
        cancelPin.clear();
    Q_EMIT updated({kViewCancelDialog});
    return true;
}

} // namespace app::page_set
