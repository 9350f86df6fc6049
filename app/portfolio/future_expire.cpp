/*
 * Fetches the futures close to expiry and prepares them for a text grid with toned cells and a
 * summary. The controller's load awaits the injected fetch function, and the repository's get
 * sends a request and parses the reply into a FutureExpireResult. Values stay as text in the rows
 * until futureExpireCells formats them or futureExpireTotals adds them up. A load runs between
 * beginLoad and endLoad, and only a successful reply replaces the stored result.
 */
#include "app/portfolio/future_expire.h"

#include "app/core/net/repository_error.h"
#include "app/portfolio/position_rows.h"
#include "app/portfolio/reply_fields.h"

#include <QPointer>
#include <QSet>
#include <cmath>

namespace app::portfolio {

FutureExpireResult parseFutureExpireResponse(const QJsonObject& r) {
    FutureExpireResult out;
    // Only the value true counts as success.
    out.success = r.value(QStringLiteral("success")) == QJsonValue(true);
    out.msg = reply::envelopeMsg(r);
    const QString zero = QStringLiteral("0");
    // Rows are read whatever the success flag says; it is the controller that ignores them on a
    // refusal.
    for (const QJsonObject& o : reply::tabularRows(r)) {
        FutureExpireRow row;
        row.clientCode = replyTextOr(o, QStringLiteral("client_code"), {});
        row.itemSymbol = replyTextOr(o, QStringLiteral("item_symbol"), {});
        row.expiryDays = replyTextOr(o, QStringLiteral("expiry_days"), zero);
        row.lastTradingDate = replyTextOr(o, QStringLiteral("last_trading_date"), {});
        row.cdcQty = replyTextOr(o, QStringLiteral("cdc_qty"), zero);
        row.openPosQty = replyTextOr(o, QStringLiteral("open_pos_qty"), zero);
        row.currentQty = replyTextOr(o, QStringLiteral("cur_qty"), zero);
        row.netQty = replyTextOr(o, QStringLiteral("net_qty"), zero);
        out.rows.append(row);
    }
    return out;
}

QCoro::Task<FutureExpireResult> FutureExpireRepositoryImpl::get(core::ApiRequestParams p) {
    core::SharedHttpClient* client = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        {QStringLiteral("get"), QStringLiteral("FutureExpireRepositoryImpl"),
         QStringLiteral("FutureExpire")},
        core::apiGet(*client, client->fixedRequestHeaders(), p.path, p.body));
    const QJsonObject reply = co_await std::move(guarded);
    co_return parseFutureExpireResponse(reply);
}

const QList<TextGridColumn>& futureExpireColumns() {
    static const QList<TextGridColumn> columns = {{QStringLiteral("Client"), 100, false},
                                                  {QStringLiteral("Item"), 130, false},
                                                  {QStringLiteral("Expiry Days"), 100, true},
                                                  {QStringLiteral("Last Trading Date"), 140, false},
                                                  {QStringLiteral("CDC Qty"), 110, true},
                                                  {QStringLiteral("Open Pos Qty"), 120, true},
                                                  {QStringLiteral("Current Qty"), 110, true},
                                                  {QStringLiteral("Net Qty"), 120, true}};
    return columns;
}

CellTone expiryDaysTone(const QString& days) {
    bool ok = false;
    // Surrounding spaces are tolerated. Negative day counts fall under the first limit too, so
    // "-1" gets the loss tone just as "3" does.
    const int d = days.trimmed().toInt(&ok);
    if (!ok)
        return CellTone::plain;
    if (d <= 3)
        return CellTone::loss;
    return d <= 7 ? CellTone::warning : CellTone::plain;
}

TextGridRow futureExpireCells(const FutureExpireRow& r) {
    // The cells are matched to futureExpireColumns() by position, so both lists must keep the same
    // order and length.
    return {{r.clientCode, true},
            {r.itemSymbol, true},
            {r.expiryDays, true, expiryDaysTone(r.expiryDays)},
            {r.lastTradingDate},
            {formatPositionQuantity(r.cdcQty)},
            {formatPositionQuantity(r.openPosQty)},
            {formatPositionQuantity(r.currentQty)},
            {formatPositionQuantity(r.netQty), true}};
}

FutureExpireTotals futureExpireTotals(const QList<FutureExpireRow>& rows) {
    FutureExpireTotals t;
    t.positions = int(rows.size());
    QSet<QString> clients;
    double net = 0;
    for (const FutureExpireRow& r : rows) {
        // The set counts distinct codes: rows for A, A and B make 3 positions but 2 clients. Rows
        // with an empty code count together as one client.
        clients.insert(r.clientCode);
        bool ok = false;
        const double v = QString(r.netQty).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
        if (ok && std::isfinite(v))
            net += v;
    }
    t.clients = int(clients.size());
    t.totalNetQty = formatPositionQuantity(QString::number(net, 'f', 0));
    return t;
}

// The base class is initialised before m_d, so deps.layouts is read while deps is still intact.
FutureExpireController::FutureExpireController(FutureExpireDeps deps, QObject* parent)
    : TextGridListController(futureExpireColumns(), kTableKey, deps.layouts, parent)
    , m_d(std::move(deps)) {}

QString FutureExpireController::emptyText() const {
    if (busy())
        return {};
    // m_hasLoaded turns true only on a successful reply, so the "none" text is not shown before
    // one has arrived.
    return m_hasLoaded ? kNone : kLoading;
}

QCoro::Task<> FutureExpireController::loadFutureExpiry() {
    if (!beginLoad(m_d.path, m_d.copyCookiesTo, m_d.networkAvailable))
        co_return;
    // The controller can be destroyed while the request is pending. The guarded pointer detects
    // that, and the copied log and fetch function stay usable because they live in the coroutine
    // rather than in the controller.
    QPointer<FutureExpireController> self(this);
    const core::DevLog log = m_d.log;
    try {
        auto fetch = m_d.fetch;
        // The wording of kNone repeats this number of days, so the two must be changed together.
        const QJsonObject query{{QStringLiteral("numberOfDays"), QLatin1String(kFutureExpireDays)}};
        // A named request: g++ 12 destroys a braced temporary in a co_await expression twice.
        core::ApiRequestParams request{m_d.path, query};
        const FutureExpireResult r = co_await fetch(std::move(request));
        if (!self)
            co_return;
        if (r.success) {
            m_result = r;
            m_hasLoaded = true;
            resultChanged();
        } else {
            setError(QStringLiteral("Future Expire ") + r.msg);
        }
    } catch (const std::exception& e) {
        core::logMessage(log, QStringLiteral("FutureExpire ") + failureText(e));
        if (self)
            setError(QStringLiteral("Future Expire ") + failureText(e));
    }
    // Success, refusal and a caught exception all meet here, so each load that began is ended as
    // long as the controller still exists.
    if (self)
        endLoad();
}

} // namespace app::portfolio
