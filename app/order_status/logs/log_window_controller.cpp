/*
 * Holds a log window's filters, column widths and row cache, and signals when its rows should be
 * read again. Filter changes alter only the state and emit rowsChanged; the filtering waits until
 * rowCount, cell or totals is called. Those go through ensureRows, which compares the store
 * version and filter key with the cached pair and has the subclass's recomputeRows refill the
 * cache when either differs. The subclass's cached* methods then answer from it.
 */
#include "app/order_status/logs/log_window_controller.h"

#include "app/order_status/activity_store.h"
#include "app/ui_kit/columns/column_layout_store.h"

#include <QJsonArray>
#include <algorithm>

namespace app::order_status {

QStringList clientAccountsOf(const QJsonObject& clientList) {
    QStringList out;
    for (const QJsonValue& v : clientList.value(QStringLiteral("aClientList")).toArray()) {
        // An entry may be an object or a bare string; anything else yields an empty text and is
        // dropped below.
        const QString code = v.isObject()
                                 ? v.toObject().value(QStringLiteral("client_code")).toString()
                                 : v.toString();
        if (!code.trimmed().isEmpty())
            out << code.trimmed();
    }
    return out;
}

LogCell leadingOrderCell(int column, const OrderCellTexts& r) {
    switch (column) {
    case 0:
        return {r.terminalNo};
    case 1:
        return {r.market};
    case 2:
        return {r.symbol, true};
    case 3:
        return {r.timeText};
    case 4:
        return {r.houseOrderId};
    default:
        return {r.sideText, true, sideToneOf(r.sideText)};
    }
}

// m_activity is read from m_ports, not from the moved-from parameter, so m_ports must stay
// declared before it.
LogWindowController::LogWindowController(QString layoutKey, QList<LogColumn> columns,
                                         bool withSides, Ports ports, QObject* parent)
    : QObject(parent)
    , m_layoutKey(std::move(layoutKey))
    , m_columns(std::move(columns))
    , m_withSides(withSides)
    , m_ports(std::move(ports))
    , m_activity(m_ports.activity) {
    m_filters.traderText = m_ports.currentUserId;
    if (m_ports.layouts)
        m_widths = m_ports.layouts->readTableColumnWidths(m_layoutKey);
    // A side missing from the map counts as off elsewhere, so each one has to be entered as on
    // here.
    if (m_withSides)
        for (const QString& side : kLogSides)
            if (!m_filters.sideSelection.contains(side))
                m_filters.sideSelection.insert(side, true);
    if (m_activity)
        connect(m_activity, &DActivityLogsStore::clientListChanged, this,
                &LogWindowController::prefillLogWindowAccount);
    // The client list may already be loaded, so the prefill can't wait for the next change signal.
    prefillLogWindowAccount();
}

LogWindowController::~LogWindowController() = default;

QStringList LogWindowController::clientAccounts() const {
    return m_activity ? clientAccountsOf(m_activity->clientList()) : QStringList();
}

QString LogWindowController::emptyText() const {
    const QString account = m_filters.accountText.trimmed();
    const QStringList known = clientAccounts();
    // While the client list is empty no account can be judged, so the ordinary prompt is shown.
    if (!account.isEmpty() && !known.isEmpty() && !known.contains(account, Qt::CaseInsensitive))
        return kUnknownAccount;
    return kNoRecords;
}

void LogWindowController::setMarketCode(const QString& market) {
    if (market == m_filters.marketCode)
        return;
    m_filters.marketCode = market;
    Q_EMIT filtersChanged();
    Q_EMIT rowsChanged();
}

void LogWindowController::toggleSide(const QString& side) {
    m_filters.sideSelection.insert(side, !m_filters.sideSelection.value(side, false));
    Q_EMIT filtersChanged();
    Q_EMIT rowsChanged();
}

void LogWindowController::refreshLogWindow() {
    // The texts aren't part of the cache key; the moved counter is what makes the next read filter
    // again.
    ++m_filters.refreshCounter;
    Q_EMIT rowsChanged();
    Q_EMIT accountFocusRequested();
}

void LogWindowController::prefillLogWindowAccount() {
    const QStringList accounts = clientAccounts();
    // With several accounts the choice is the user's, and an account already typed is never
    // overwritten.
    if (accounts.size() != 1 || !m_filters.accountText.trimmed().isEmpty())
        return;
    m_filters.accountText = accounts.first();
    ++m_filters.refreshCounter;
    Q_EMIT filtersChanged();
    Q_EMIT rowsChanged();
}

int LogWindowController::columnWidth(int column) const {
    const LogColumn& c = m_columns.at(column);
    const auto it = m_widths.constFind(c.name);
    // Clamped on reading too, since widths loaded from the layout store haven't passed through
    // setLogColumnWidth.
    return it == m_widths.cend() ? c.defaultWidth : clampLogColumnWidth(*it);
}

void LogWindowController::setLogColumnWidth(const QString& name, double width) {
    m_widths.insert(name, clampLogColumnWidth(width));
    if (m_ports.layouts)
        m_ports.layouts->saveTableColumnWidths(m_layoutKey, m_widths);
    Q_EMIT widthsChanged();
}

void LogWindowController::autoFitLogColumn(
    int column, const std::function<int(const QString&)>& rowTextWidth,
    const std::function<int(const QString&)>& headerTextWidth) {
    int widest = 0;
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r) {
        const LogCell c = cell(r, column);
        widest = std::max(
            widest, rowTextWidth(c.text.isEmpty() && !c.keepBlank ? QStringLiteral("-") : c.text));
    }
    const QString header = m_columns.at(column).name.toUpper();
    // With a widest cell of 80 and a header of 60 this gives max(96, 84) + 4 = 100;
    // setLogColumnWidth then clamps it.
    const int fit = std::max(widest + 16, headerTextWidth(header) + 16 + 8) + 4;
    setLogColumnWidth(m_columns.at(column).name, fit);
}

void LogWindowController::ensureRows() const {
    const int version = storeVersion();
    const QString key = logCacheKey(m_filters, m_withSides);
    // The first read always recomputes, even without a store (version -1), because a built key is
    // never empty like the initial one.
    if (version == m_cachedVersion && key == m_cachedKey)
        return;
    // Stored before recomputing, so a row read made from within recomputeRows returns here instead
    // of recursing.
    m_cachedVersion = version;
    m_cachedKey = key;
    // The cache is the controller's own state; reading the rows is what fills it.
    const_cast<LogWindowController*>(this)->recomputeRows(LogRowFilter(m_filters, m_withSides));
}

int LogWindowController::rowCount() const {
    ensureRows();
    return cachedRowCount();
}

LogCell LogWindowController::cell(int row, int column) const {
    ensureRows();
    return cachedCell(row, column);
}

QList<LogTotal> LogWindowController::totals() const {
    ensureRows();
    return cachedTotals();
}

} // namespace app::order_status
