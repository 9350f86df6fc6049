#include "app/session/pages/login_market_summary.h"

#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/session/tabular_rows.h"

#include <QJsonArray>
#include <QPointer>
#include <cmath>

namespace app::session {

namespace {

QList<QJsonObject> tableRows(const QJsonObject& reply) {
    const QJsonObject zipped = rowsToNewData(reply.value(QStringLiteral("data")).toArray(),
                                             reply.value(QStringLiteral("header")).toArray());
    QList<QJsonObject> rows;
    for (const QJsonValue& row : zipped.value(QStringLiteral("newData")).toArray())
        rows << row.toObject();
    return rows;
}

QString cellText(const QJsonObject& row, const char* name) {
    const QJsonValue v = row.value(QLatin1String(name));
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString();
}

} // namespace

double changePercentOf(const IndexStatistic& index) {
    if (index.netChange.isEmpty())
        return 0;
    bool okChange = false, okIndex = false;
    const double change = index.netChange.toDouble(&okChange);
    const double current = index.currentIndex.toDouble(&okIndex);
    if (!okChange || !okIndex)
        return std::nan("");
    return change / current * 100.0;
}

QString formatChangePercent(double percent) {
    if (!std::isfinite(percent))
        return QStringLiteral("(0.0%)");
    return QLatin1Char('(') + QString::number(percent, 'f', 2) + QStringLiteral("%)");
}

QString twoDecimals(const QString& text) {
    if (text.isEmpty())
        return text;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? QString::number(v, 'f', 2) : text;
}

QCoro::Task<> LoginMarketSummary::loadTopLeaders() {
    QPointer<LoginMarketSummary> self(this);
    const SessionServices s = m_s;
    if (!s.network->isNetworkAvailable())
        co_return;
    const QString path = s.paths.pub(QStringLiteral("/exchange/top-leaders"));
    try {
        const QJsonObject reply = co_await s.api->get(path);
        if (!self)
            co_return;
        if (!reply.value(QStringLiteral("success")).toBool()) {
            s.notifier->showPlainToast(QStringLiteral("Movers Error: ") +
                                       reply.value(QStringLiteral("msg")).toString());
            co_return;
        }
        QList<TopLeaderRow> leaders;
        for (const QJsonObject& row : tableRows(reply))
            leaders.append({cellText(row, "symbol"), cellText(row, "price"),
                            cellText(row, "volume"), cellText(row, "net_change")});
        m_leaders = leaders;
        m_leadersLoaded = true;
        Q_EMIT updateRequested(QStringLiteral("LoginPageTopSection"));
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Movers failed: ") + errorText(e));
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
        const QJsonObject reply = co_await s.api->get(path);
        if (!self)
            co_return;
        if (!reply.value(QStringLiteral("success")).toBool()) {
            s.notifier->showPlainToast(QStringLiteral("KSE100 Error: ") +
                                       reply.value(QStringLiteral("msg")).toString());
            co_return;
        }
        const QList<QJsonObject> rows = tableRows(reply);
        if (!rows.isEmpty())
            m_index = {cellText(rows.first(), "current_index"),
                       cellText(rows.first(), "net_change"),
                       cellText(rows.first(), "volume_traded")};
        m_indexLoaded = true;
        Q_EMIT updateRequested(QStringLiteral("LoginPageTopSection"));
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("KSE100 failed: ") + errorText(e));
        s.notifier->showPlainToast(QStringLiteral("KSE100 failed: ") + errorText(e));
    }
}

} // namespace app::session
