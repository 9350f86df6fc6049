/*
 * Fetches the two tables of the sign-in page's market summary, checks the replies strictly and
 * announces new figures through updateRequested. Both loaders take the same path: return silently
 * when offline, await the request, check the envelope, then convert all rows into a local list
 * before touching a member. A bad cell therefore throws before anything is stored, and the earlier
 * state stays. The two numeric helpers work on the texts the loaders keep.
 */
#include "app/session/pages/login_market_summary.h"

#include "app/session/reply_fields.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"

#include <QJsonArray>
#include <QPointer>
#include <cmath>

namespace app::session {

namespace {

// The sign-in page's two tables are read as strictly as the market lists: "success" a truth
// value, "execTime" a number, and every cell a text. A reply of another shape fails the load.
struct TableReply {
    bool success = false;
    QString msg;
    QList<QJsonObject> rows;
};

// execTime is checked before the caller looks at success, so even a refusal must carry a numeric
// one; the value itself is not kept.
TableReply readTable(const QJsonObject& r) {
    TableReply out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    if (!r.value(QStringLiteral("execTime")).isDouble())
        throw ReplyFormatError(QStringLiteral("execTime is not a number"));
    out.msg = reply::envelopeMsg(r);
    out.rows = reply::tabularRows(r);
    return out;
}

QString cellText(const QJsonObject& row, const char* name) {
    return reply::requiredText(row, QLatin1String(name));
}

} // namespace

double changePercentOf(const IndexStatistic& index) {
    if (index.netChange.isEmpty())
        return 0;
    bool okChange = false, okIndex = false;
    const double change = index.netChange.toDouble(&okChange);
    const double current = index.currentIndex.toDouble(&okIndex);
    // NaN marks an unreadable text and keeps it apart from the plain 0 of an empty change.
    if (!okChange || !okIndex)
        return std::nan("");
    // A change of "50" on an index of "1000" gives 5. An index of "0" passes the check above and
    // divides to infinity, or to NaN when the change is 0 too.
    return change / current * 100.0;
}

// "12.3" becomes "12.30", while a text that is not a number, such as "n/a", comes back unchanged.
QString twoDecimals(const QString& text) {
    if (text.isEmpty())
        return text;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? QString::number(v, 'f', 2) : text;
}

QCoro::Task<> LoginMarketSummary::loadTopLeaders() {
    // The object may be destroyed while the request runs, so self is tested after the await and
    // before any member is used. The services are copied into the coroutine because the catch
    // block needs them and can run when the object is already gone.
    QPointer<LoginMarketSummary> self(this);
    const SessionServices s = m_s;
    if (!s.network->isNetworkAvailable())
        co_return;
    const QString path = s.paths.pub(QStringLiteral("/exchange/top-leaders"));
    try {
        const QJsonObject answer = co_await s.api->get(path);
        if (!self)
            co_return;
        const TableReply table = readTable(answer);
        if (!table.success) {
            s.notifier->showPlainToast(QStringLiteral("Movers Error: ") + table.msg);
            co_return;
        }
        QList<TopLeaderRow> leaders;
        for (const QJsonObject& row : table.rows)
            leaders.append({cellText(row, "symbol"), cellText(row, "price"),
                            cellText(row, "volume"), cellText(row, "net_change")});
        m_leaders = leaders;
        m_leadersLoaded = true;
        // Emitted after both members are set, so a slot that reads the getters sees the new rows.
        Q_EMIT updateRequested(QStringLiteral("LoginPageTopSection"));
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Movers Error: ") + errorText(e));
        s.notifier->showPlainToast(QStringLiteral("Movers failed: ") + errorText(e));
    }
}

QCoro::Task<> LoginMarketSummary::loadSingleExchangeIndex() {
    QPointer<LoginMarketSummary> self(this);
    const SessionServices s = m_s;
    if (!s.network->isNetworkAvailable())
        co_return;
    const QString path = s.paths.pub(QStringLiteral("/exchange/single-exst"));
    try {
        const QJsonObject answer = co_await s.api->get(path);
        if (!self)
            co_return;
        const TableReply table = readTable(answer);
        if (!table.success) {
            s.notifier->showPlainToast(QStringLiteral("KSE100 Error: ") + table.msg);
            co_return;
        }
        QList<IndexStatistic> rows; // every row is read: one bad cell refuses the reply
        for (const QJsonObject& row : table.rows)
            rows.append({cellText(row, "current_index"), cellText(row, "net_change"),
                         cellText(row, "volume_traded")});
        // A successful reply without rows still counts as loaded and keeps the index held before,
        // which is empty on a first load.
        if (!rows.isEmpty())
            m_index = rows.first();
        m_indexLoaded = true;
        Q_EMIT updateRequested(QStringLiteral("LoginPageTopSection"));
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("KSE100 Error: ") + errorText(e));
        s.notifier->showPlainToast(QStringLiteral("KSE100 failed: ") + errorText(e));
    }
}

} // namespace app::session
