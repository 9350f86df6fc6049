/*
 * Reads the two detail reports of one holding and runs the loads that fill the dialog's four tabs.
 * The parsers turn reply JSON into rows of text; the repository awaits a guarded GET and passes
 * the reply through them. In DPortfolioDetails an open or a tab change clears the record, raises
 * the version and starts a load, and both kinds of load go through one shared routine. m_busy
 * admits one load at a time, while m_generation tells a reply of the present open from one of an
 * earlier open.
 */
#include "app/portfolio/portfolio_item_details.h"

#include "app/core/net/repository_error.h"
#include "app/portfolio/reply_fields.h"

#include <QPointer>

namespace app::portfolio {

namespace {

// A cell in its text form (a number as its decimal text); `fallback` when missing or null.
QString cell(const QJsonObject& row, const char* key, const QString& fallback) {
    // Only a missing column or a null takes the fallback here; a row without "Days", for example,
    // still shows "0".
    const QJsonValue v = row.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return fallback;
    return reply::textForm(v);
}

const QString kZero1 = QStringLiteral("0.0");

InventoryLotRow inventoryLotOf(const QJsonObject& r) {
    // The braces fill the struct by position, so the order here must match that of its fields.
    return {cell(r, "Date", {}), cell(r, "Quantity", kZero1), cell(r, "CostPrice", kZero1),
            cell(r, "InvestmentValue", kZero1)};
}

OpenLotRow openLotOf(const QJsonObject& r) {
    OpenLotRow o;
    o.market = cell(r, "Market", {});
    o.initialDate = cell(r, "InitialDate", {});
    o.openRate = cell(r, "OpenRate", kZero1);
    o.quantity = cell(r, "Quantity", kZero1);
    o.premiumPercent = cell(r, "Premium%", kZero1);
    o.premiumRate = cell(r, "PremiumRate", kZero1);
    o.days = cell(r, "Days", QStringLiteral("0"));
    o.markup = cell(r, "Markup", kZero1);
    o.investmentAmount = cell(r, "InvestmentAmount", kZero1);
    o.mtmAmount = cell(r, "MtmAmount", kZero1);
    o.releaseAmount = cell(r, "ReleaseAmount", kZero1);
    o.avgRate = cell(r, "AvgRate", kZero1);
    o.initialRate = cell(r, "InitialRate", kZero1);
    o.fpr = cell(r, "FPR", kZero1);
    return o;
}

TradeItemRow tradeRowOf(const QJsonObject& r) {
    return {cell(r, "Date", {}), cell(r, "Quantity", kZero1), cell(r, "Price", kZero1),
            cell(r, "Value", kZero1)};
}

bool successOf(const QJsonObject& r) {
    // A reply without the flag counts as refused.
    return reply::optBool(r, QStringLiteral("success")).value_or(false);
}

QCoro::Task<QJsonObject> getWith(core::SharedHttpClient* client, core::ApiRequestParams p) {
    return core::apiGet(*client, client->fixedRequestHeaders(), p.path, p.body);
}

const core::RepositoryTag kTag{QStringLiteral("Get"),
                               QStringLiteral("PortfolioItemDetailsRepositoryImpl"),
                               QStringLiteral("PortfolioItemDetails")};

} // namespace

TradeItemReport parseTradeItemResponse(const QJsonObject& r) {
    TradeItemReport out;
    out.success = successOf(r);
    for (const QJsonObject& row : reply::tabularRows(r)) {
        // One row feeds all three lists at once. Columns a kind does not find fall back to their
        // defaults, so the lists keep equal lengths and the caller has to pick the one its request
        // was for.
        out.inventoryLots.append(inventoryLotOf(row));
        out.openLots.append(openLotOf(row));
        out.tradeRows.append(tradeRowOf(row));
    }
    out.market = reply::text(r, QStringLiteral("market"));
    if (const auto header = reply::optArray(r, QStringLiteral("header")))
        for (const QJsonValue& name : *header) {
            const QString n = reply::textForm(name);
            // The header loses its "Market" entry while the data rows keep that cell, so header
            // and cell indexes may not line up.
            if (n != QLatin1String("Market"))
                out.header.append(n);
        }
    if (const auto data = reply::optArray(r, QStringLiteral("data")))
        for (const QJsonValue& row : *data) {
            QStringList cells;
            for (const QJsonValue& c : row.toArray())
                cells.append(reply::textForm(c, kZero1));
            out.data.append(cells);
        }
    out.msg = reply::envelopeMsg(r);
    return out;
}

ExposureDetailResult parseExposureDetailResponse(const QJsonObject& r) {
    ExposureDetailResult out;
    out.success = successOf(r);
    for (const QJsonObject& row : reply::tabularRows(r))
        out.rows.append({cell(row, "market_code", {}), cell(row, "nature_code", {}),
                         cell(row, "volume", QStringLiteral("0")),
                         cell(row, "price", QStringLiteral("0.00"))});
    out.msg = reply::envelopeMsg(r);
    return out;
}

QCoro::Task<TradeItemReport>
PortfolioItemDetailsRepositoryImpl::fetchPortfolioItemDetails(core::ApiRequestParams p) {
    auto guarded = core::guardRepositoryCall(m_log, kTag, getWith(m_http.client, std::move(p)));
    const QJsonObject reply = co_await std::move(guarded);
    co_return parseTradeItemResponse(reply);
}

QCoro::Task<ExposureDetailResult>
PortfolioItemDetailsRepositoryImpl::fetchExposureDetail(core::ApiRequestParams p) {
    auto guarded = core::guardRepositoryCall(m_log, kTag, getWith(m_http.client, std::move(p)));
    const QJsonObject reply = co_await std::move(guarded);
    co_return parseExposureDetailResponse(reply);
}

DPortfolioDetails::DPortfolioDetails(PortfolioDetailsDeps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {}

bool DPortfolioDetails::isSymbolPositionFuture() const {
    return m_d.symbols && m_d.symbols->isFutureSymbol(m_symbol);
}

void DPortfolioDetails::prepareSymbolPositionDetails(const QString& account,
                                                     const QString& symbol) {
    m_account = account.trimmed();
    m_symbol = symbol.trimmed();
    // A load of the previous open may still run: its reply is dropped, and this open loads.
    ++m_generation;
    // The earlier load will not reset this flag once its generation is stale, and startLoad would
    // refuse the new load while it is set.
    m_busy = false;
    m_tab = 0;
    m_error.clear();
    m_trade = {};
    m_exposure = {};
    ++m_version;
    Q_EMIT changed();
    loadSymbolPositionTab();
}

void DPortfolioDetails::selectSymbolPositionTab(int index) {
    if (index == m_tab || index < 0 || index > 3)
        return;
    m_tab = index;
    // Two tabs share each record, so without this clearing Pending would show the Executed rows
    // until its own reply came.
    if (index > 1)
        m_exposure = {};
    else
        m_trade = {};
    ++m_version;
    Q_EMIT changed();
    loadSymbolPositionTab();
}

QCoro::Task<> DPortfolioDetails::loadSymbolPositionTab() {
    if (m_tab > 1)
        return loadItemExecutedOrPending();
    return loadItemInventoryOrOpen();
}

bool DPortfolioDetails::startLoad() {
    // Without an account or symbol there is nothing to ask for, and the call leaves without a
    // signal or an error.
    if (m_busy || m_account.isEmpty() || m_symbol.isEmpty())
        return false;
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    // Offline, the busy state is ended here, since loadTab returns at once on false and does not
    // call endLoad itself.
    if (m_d.networkAvailable && !m_d.networkAvailable()) {
        m_error = kNoInternet;
        endLoad();
        return false;
    }
    return true;
}

void DPortfolioDetails::endLoad() {
    m_busy = false;
    Q_EMIT changed();
}

// The fetch method and the member that receives its reply come as member pointers, so both reports
// share one course. Path, body and tag are taken by value because they must live in the coroutine
// across the await.
template <typename Reply>
QCoro::Task<> DPortfolioDetails::loadTab(
    QString path, QJsonObject body, QString logTag,
    QCoro::Task<Reply> (PortfolioItemDetailsService::*fetch)(core::ApiRequestParams),
    Reply DPortfolioDetails::*target) {
    if (!startLoad())
        co_return;
    // The object may be deleted during the await. current() tests self before it reads
    // m_generation, and the log is copied so that the catch block can still use it.
    QPointer<DPortfolioDetails> self(this);
    const core::DevLog log = m_d.log;
    const quint64 generation = m_generation;
    // Noted before the await, since the user may select another tab meanwhile.
    const int tab = m_tab;
    // Only the reply of the tab still shown, of the same open, is kept.
    const auto current = [&] { return self && generation == m_generation; };
    try {
        if (m_d.copyCookiesTo)
            m_d.copyCookiesTo(path);
        // This copy of the shared pointer keeps the service alive until the coroutine ends, even
        // if the object goes first.
        auto service = m_d.service;
        core::ApiRequestParams p{path, std::move(body)};
        const Reply r = co_await ((*service).*fetch)(std::move(p));
        // A stale load leaves without endLoad, because m_busy by then belongs to the newer open.
        if (!current())
            co_return;
        // A good reply for a tab left meanwhile is dropped, yet the load still ends below so that
        // the next one can start.
        if (r.success && tab == m_tab) {
            this->*target = r;
            ++m_version;
        } else if (!r.success) {
            m_error = QStringLiteral("Details ") + r.msg;
        }
    } catch (const std::exception& e) {
        logMessage(log, QStringLiteral("DPortfolioDetails ") + logTag + u' ' + failureText(e));
        if (!current())
            co_return;
        m_error = QStringLiteral("Details ") + failureText(e);
    }
    endLoad();
}

QCoro::Task<> DPortfolioDetails::loadItemInventoryOrOpen() {
    return loadTab(m_d.tradeItemPath,
                   QJsonObject{{QStringLiteral("clientCode"), m_account},
                               {QStringLiteral("type"),
                                m_tab == 0 ? QStringLiteral("CDC") : QStringLiteral("OPEN")},
                               {QStringLiteral("item"), m_symbol}},
                   QStringLiteral("inventory/open"),
                   &PortfolioItemDetailsService::fetchPortfolioItemDetails,
                   &DPortfolioDetails::m_trade);
}

QCoro::Task<> DPortfolioDetails::loadItemExecutedOrPending() {
    // The body is built from the present tab before the load starts: tab 2 sends mode "E", tab 3
    // sends "O".
    return loadTab(
        m_d.exposurePath,
        QJsonObject{
            {QStringLiteral("clientCode"), m_account},
            {QStringLiteral("mode"), m_tab == 2 ? QStringLiteral("E") : QStringLiteral("O")},
            {QStringLiteral("mktType"),
             isSymbolPositionFuture() ? QStringLiteral("FUT") : QStringLiteral("REG")},
            {QStringLiteral("symbol"), m_symbol}},
        QStringLiteral("executed/pending"), &PortfolioItemDetailsService::fetchExposureDetail,
        &DPortfolioDetails::m_exposure);
}

} // namespace app::portfolio
