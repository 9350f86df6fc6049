/*
 * Loads a company's data in parts, keeps its chart bars current and holds the window's column
 * widths and orders tab. A new symbol empties m_info, starts the requests for the user's level and
 * lets each reply fill its own part; m_symbol also tells a late reply from a current one. The
 * chart runs separately on m_chartSymbol: requestDetailedCandles clears the bars and asks,
 * takeChartBars accepts the answer, and last prices then extend the bars.
 */
#include "app/orders/d_detailed_buy_sell_controller.h"

#include "app/orders/number_text.h"
#include "engine/api/clock.h"

#include <QPointer>
#include <algorithm>
#include <exception>
#include <vector>

namespace app::orders {

namespace rs = app::research;

// These strings are both the request paths and the keys by which storeL3 and storeLp5 file a
// reply, so a path added here needs a branch there. Another level gives an empty list, which
// leaves only the historical prices to load.
QStringList detailedCompanySetPaths(const QString& userLevel) {
    if (userLevel == QLatin1String("L3"))
        return {QStringLiteral("market/stocks"),
                QStringLiteral("market/company"),
                QStringLiteral("company/financials/fundamentals/annual"),
                QStringLiteral("market/technicals"),
                QStringLiteral("company/financials/income/quarterly"),
                QStringLiteral("company/financials/income/annual"),
                QStringLiteral("company/financials/balance/quarterly"),
                QStringLiteral("company/financials/balance/annual"),
                QStringLiteral("news")};
    if (userLevel == QLatin1String("LP5"))
        return {QStringLiteral("company/profile/overview"),
                QStringLiteral("company/fundamentals/key-metrics/annual"),
                QStringLiteral("market/technicals")};
    return {};
}

DDetailedBuySellController::DDetailedBuySellController(Ports ports, QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports)) {}

void DDetailedBuySellController::log(const QString& line) const {
    if (m_ports.log)
        m_ports.log(line);
}

void DDetailedBuySellController::bump() {
    ++m_changes;
    Q_EMIT changed();
}

// `symbol` is taken by value because the coroutine still reads it after suspending, when a
// caller's string may be gone. It is normalised first, " abc " to "ABC", since later checks
// compare it with m_symbol.
QCoro::Task<> DDetailedBuySellController::loadDetailedCompanyData(QString symbol) {
    symbol = symbol.trimmed().toUpper();
    if (symbol.isEmpty() || symbol == m_symbol)
        co_return;
    m_symbol = symbol;
    m_info = emptyDetailedBuySellCompanyInfo();
    m_loading = true;
    if (m_ports.networkAvailable && !m_ports.networkAvailable()) {
        m_loading = false;
        bump();
        co_return;
    }
    // The views show the emptied data and the loading state now, not with the first reply.
    bump();
    const QString level = m_ports.userLevel ? m_ports.userLevel() : QString();
    const bool l3 = level == QLatin1String("L3");
    // Started together; each writes its own field.
    const QStringList paths = detailedCompanySetPaths(level);
    std::vector<QCoro::Task<>> running;
    running.reserve(std::size_t(paths.size()) + 1);
    // A QCoro task starts running when it is created, so these overlap; the awaits below only
    // collect their ends.
    running.emplace_back(loadDetailedHistorical(symbol));
    for (const QString& path : paths) {
        if (l3)
            running.emplace_back(loadDetailedL3Set(symbol, path));
        else
            running.emplace_back(loadDetailedLp5Set(symbol, path));
    }
    QPointer<DDetailedBuySellController> self(this);
    for (auto& t : running)
        co_await t;
    // If another symbol was chosen meanwhile, m_loading belongs to that run, and clearing it here
    // would end its loading state too early.
    if (!self || m_symbol != symbol)
        co_return;
    m_loading = false;
    bump();
}

// Not a coroutine itself: it picks the fetch and store for loadDetailedSet and returns that task.
// Without a fetch it returns a task that has already finished, which the caller can await like the
// others.
QCoro::Task<> DDetailedBuySellController::loadDetailedL3Set(QString symbol, QString path) {
    if (!m_ports.fetchL3)
        return []() -> QCoro::Task<> { co_return; }();
    return loadDetailedSet<rs::CompanyDataResponse>(
        std::move(symbol), std::move(path), m_ports.fetchL3,
        [this](const QString& p, const rs::CompanyDataResponse& r) { storeL3(p, r); });
}

QCoro::Task<> DDetailedBuySellController::loadDetailedLp5Set(QString symbol, QString path) {
    if (!m_ports.fetchLp5)
        return []() -> QCoro::Task<> { co_return; }();
    return loadDetailedSet<rs::CompanyDataLp5Response>(
        std::move(symbol), std::move(path), m_ports.fetchLp5,
        [this](const QString& p, const rs::CompanyDataLp5Response& r) { storeLp5(p, r); });
}

// The shared course of one data set: request, await, check, store, announce. The callables come by
// value because the coroutine can outlive the call that passed them. A failed fetch or refused
// reply is logged and ends this set alone, while the others go on.
template <class Reply>
QCoro::Task<> DDetailedBuySellController::loadDetailedSet(
    QString symbol, QString path,
    std::function<QCoro::Task<Reply>(research::CompanyDataRequest)> fetch,
    std::function<void(const QString&, const Reply&)> store) {
    QPointer<DDetailedBuySellController> self(this);
    rs::CompanyDataRequest request;
    request.url = m_ports.url;
    request.path = path;
    request.symbol = symbol;
    if (m_ports.copyCookies)
        m_ports.copyCookies(request.url);
    Reply reply;
    QString failure;
    // Kept out of the awaited expression: temporaries inside a co_await are fragile with g++ 12.
    auto pending = fetch(std::move(request));
    try {
        reply = co_await std::move(pending);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Must come before members are used again: the controller may be gone, and after a switch from
    // "AAA" to "BBB" a late "AAA" reply must not land in the data of "BBB". The `store` callable
    // captured `this` and relies on this check too.
    if (!self || m_symbol != symbol)
        co_return;
    if (!failure.isEmpty()) {
        log(QStringLiteral("DDetailedBuySell ") + path + u' ' + failure);
        co_return;
    }
    if (!reply.success) {
        log(QStringLiteral("DDetailedBuySell ") + path + u' ' + reply.msg);
        co_return;
    }
    try {
        store(path, reply);
    } catch (const std::exception& e) {
        log(QStringLiteral("DDetailedBuySell ") + path + u' ' + QString::fromUtf8(e.what()));
        co_return;
    }
    // Each stored set is announced by itself, so the views need not wait for the slowest reply.
    bump();
}

QCoro::Task<> DDetailedBuySellController::loadDetailedHistorical(QString symbol) {
    if (!m_ports.fetchHistorical)
        co_return;
    QPointer<DDetailedBuySellController> self(this);
    const QString prefix = QStringLiteral("DDetailedBuySell historical ");
    research::HistoricalPricesResponse reply;
    QString failure;
    if (m_ports.copyCookies)
        m_ports.copyCookies(m_ports.historicalUrl);
    auto pending = m_ports.fetchHistorical(
        research::historicalPricesRequestFor(m_ports.historicalUrl, symbol));
    try {
        reply = co_await std::move(pending);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // The same stale-reply check as in loadDetailedSet, needed before logging as well as before
    // storing.
    if (!self || m_symbol != symbol)
        co_return;
    if (!failure.isEmpty()) {
        log(prefix + failure);
        co_return;
    }
    if (!reply.success) {
        log(prefix + reply.msg);
        co_return;
    }
    m_info.historical = std::move(reply);
    bump();
}

QString DDetailedBuySellController::chartIntervalCode() const {
    return rs::chartIntervalCode(m_chartType, m_chartInterval);
}

void DDetailedBuySellController::requestDetailedCandles(const QString& symbol) {
    const QString s = symbol.trimmed().toUpper();
    if (s.isEmpty())
        return;
    m_chartSymbol = s;
    // The old bars and their time base belong to the previous request. While the list is empty,
    // applyLastPriceToDetailedBars ignores prices.
    m_barStart.reset();
    m_bars = {};
    Q_EMIT barsChanged();
    // Only a request that sendChart accepted is counted, since takeChartBars expects an answer for
    // each one.
    if (m_ports.sendChart && m_ports.sendChart(rs::candlesRequestMessage(s, chartIntervalCode())))
        ++m_unanswered;
}

void DDetailedBuySellController::releaseDetailedChart() {
    // With no chart symbol, a later change of type or interval is stored but sends no request.
    m_chartSymbol.clear();
    if (m_ports.releaseChart)
        m_ports.releaseChart();
}

void DDetailedBuySellController::requestDetailedCandlesAgain() {
    // What was asked before the socket went away is not answered any more.
    m_unanswered = 0;
    requestDetailedCandles(m_chartSymbol);
}

void DDetailedBuySellController::setChartType(int type) {
    if (type == m_chartType)
        return;
    m_chartType = type;
    requestDetailedCandles(m_chartSymbol);
}

void DDetailedBuySellController::setChartIntervalIndex(int index) {
    if (index < 0 || index >= rs::chartIntervalLabels().size() || index == m_chartInterval)
        return;
    m_chartInterval = index;
    requestDetailedCandles(m_chartSymbol);
}

// Sets type and interval together, so a single request goes out; the two setters called in turn
// could send two.
void DDetailedBuySellController::selectDetailedChartInterval(int index) {
    if (index < 0 || index >= rs::chartIntervalLabels().size())
        return;
    if (m_chartType == 0 && index == m_chartInterval)
        return;
    m_chartType = 0;
    m_chartInterval = index;
    requestDetailedCandles(m_chartSymbol);
}

// Matches answers to requests by count. With two requests open, the first answer lowers the count
// to 1 and is dropped; the second is taken and sets it to 0. This relies on answers coming in the
// order of the requests. True means the bars were taken.
bool DDetailedBuySellController::takeChartBars(const rs::ChartBarList& bars) {
    if (m_unanswered > 1) {
        --m_unanswered;
        return false;
    }
    m_unanswered = 0;
    m_bars = bars;
    Q_EMIT barsChanged();
    return true;
}

bool DDetailedBuySellController::applyLastPriceToDetailedBars(const QString& lastPrice) {
    const double price = numberOr0(lastPrice);
    if (price <= 0 || m_bars.bars.isEmpty())
        return false;
    const QDateTime now = m_ports.clock ? m_ports.clock->now() : QDateTime::currentDateTime();
    // The period is counted from the first price applied after a request, not from the time on the
    // last bar.
    if (!m_barStart)
        m_barStart = now;
    bool ok = false;
    int barMinutes = chartIntervalCode().toInt(&ok);
    if (!ok || barMinutes <= 0)
        barMinutes = 1;
    const QString text = QString::number(price, 'g', 12);
    rs::ChartBarList bars = m_bars;
    // The division gives whole minutes: with 5-minute bars, 299 s gives 4 and still changes the
    // last bar, while 300 s gives 5 and starts a new one.
    if (m_barStart->secsTo(now) / 60 < barMinutes) {
        rs::CandleChartEntity& last = bars.bars.last();
        // An unreadable high or low falls back to the price itself. With high 102 and low 98, a
        // price of 103 raises the high to 103 and leaves the low.
        const double high = readNumber(last.high).value_or(price);
        const double low = readNumber(last.low).value_or(price);
        last.close = text;
        last.high = QString::number(std::max(high, price), 'g', 12);
        last.low = QString::number(std::min(low, price), 'g', 12);
    } else {
        m_barStart = now;
        bars.bars.append(
            rs::CandleChartEntity{now.toString(QStringLiteral("HH:mm")), text, text, text, text});
    }
    m_bars = std::move(bars);
    Q_EMIT barsChanged();
    return true;
}

// The column narrows as dx grows: a width of 300 with dx 20 becomes 280 if the limits allow it. At
// a limit the clamped width stays the same and no signal goes out.
void DDetailedBuySellController::dragTicketHandle(double dx) {
    const double w = std::clamp(m_ticketWidth - dx, kTicketMin, kTicketMax);
    if (std::exchange(m_ticketWidth, w) != w)
        Q_EMIT columnsChanged();
}

void DDetailedBuySellController::dragDepthHandle(double dx) {
    const double w = std::clamp(m_depthWidth - dx, kDepthMin, kDepthMax);
    if (std::exchange(m_depthWidth, w) != w)
        Q_EMIT columnsChanged();
}

void DDetailedBuySellController::setOrdersTab(int tab) {
    // The range is tested first, so std::exchange never stores a tab outside 0 to 2.
    if (tab < 0 || tab > 2 || std::exchange(m_ordersTab, tab) == tab)
        return;
    Q_EMIT ordersTabChanged();
}

// Files a reply by the path that was asked, not by its content: the same financialStatement member
// goes to one of four fields. Each path writes its own fields, so the parallel loads may finish in
// any order.
void DDetailedBuySellController::storeL3(const QString& path, const rs::CompanyDataResponse& r) {
    if (path == QLatin1String("market/stocks")) {
        if (!r.stocks.isEmpty())
            m_info.stock = r.stocks.first();
    } else if (path == QLatin1String("market/company")) {
        m_info.profile = r.companyProfile;
    } else if (path == QLatin1String("company/financials/fundamentals/annual")) {
        m_info.fundamentals = r.fundamentals;
        // The series is picked by the row's label; the lambdas tell the shared template how to
        // read these types.
        m_info.dividendPerShare = rs::metricSeriesOfRow<rs::PeriodEntity, rs::FieldEntity>(
            r.fundamentals.periods, r.fundamentals.rows, QStringLiteral("Dividend Per Share"),
            [](const rs::PeriodEntity& p) { return p.year; },
            [](const rs::FieldEntity& f) { return f.label; },
            [](const rs::FieldEntity& f) { return f.values; });
    } else if (path == QLatin1String("market/technicals")) {
        m_info.technicals = r.technicals;
    } else if (path == QLatin1String("company/financials/income/quarterly")) {
        m_info.incomeQuarterly = r.financialStatement;
    } else if (path == QLatin1String("company/financials/income/annual")) {
        m_info.incomeAnnual = r.financialStatement;
        m_info.profitAfterTaxation = rs::metricSeriesOfRow<rs::StatementPeriod, rs::StatementRow>(
            r.financialStatement.periods, r.financialStatement.rows,
            QStringLiteral("Profit after taxation"),
            [](const rs::StatementPeriod& p) { return p.year; },
            [](const rs::StatementRow& row) { return row.label; },
            [](const rs::StatementRow& row) { return row.values; });
    } else if (path == QLatin1String("company/financials/balance/quarterly")) {
        m_info.balanceQuarterly = r.financialStatement;
    } else if (path == QLatin1String("company/financials/balance/annual")) {
        m_info.balanceAnnual = r.financialStatement;
    } else if (path == QLatin1String("news")) {
        m_info.news = r.news;
    }
}

void DDetailedBuySellController::storeLp5(const QString& path,
                                          const rs::CompanyDataLp5Response& r) {
    if (path == QLatin1String("company/profile/overview")) {
        m_info.profile = r.companyProfile;
    } else if (path == QLatin1String("company/fundamentals/key-metrics/annual")) {
        m_info.keyMetrics = r.keyMetrics;
        // metricSeriesCore is given plain name and values pairs, so the metric rows are reduced to
        // those first.
        QList<QPair<QString, QStringList>> rows;
        for (const rs::KeyMetricRow& row : r.keyMetrics.rows)
            rows.append({row.name, row.values});
        m_info.dividendPerShare =
            rs::metricSeriesCore(r.keyMetrics.periods, rows, QStringLiteral("Dividend Per Share"));
    } else if (path == QLatin1String("market/technicals")) {
        m_info.technicals = r.technicals;
    }
}

} // namespace app::orders
