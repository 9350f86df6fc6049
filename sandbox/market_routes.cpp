/*
 * Answers requests for market lists, a heat map and company research out of the simulated market.
 * registerMarketRoutes ties each path to a builder, which reads the simulator's current symbols
 * and indices and the seed data when the request comes in. The exchange lists go out as a table of
 * column names and rows, while research requests pass through companyData, which picks a builder
 * by the requested path. Figures the simulator does not hold come from spread, keyed by the symbol
 * and usually a suffix, or from the company year and quarter functions. Symbols are passed around
 * as positions in the simulator's symbol list, and a negative position means not found.
 */
#include "sandbox/api_server.h"
#include "sandbox/company_figures.h"
#include "sandbox/market_simulator.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/seed_data.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <span>

namespace sandbox {

namespace {

// Fixed notation with two decimals and a dot, whatever the locale: 1234567.5 becomes "1234567.50",
// never an exponent. Percentages and ratios go through it as well, so they also reach the client
// as text.
QString money(double v) {
    return QString::number(v, 'f', 2);
}

// Returns positions in m.symbols(), not the symbols themselves, in the simulator's own order. The
// positions are valid for that list alone. A market without symbols gives an empty list.
QList<int> symbolsOfMarket(const MarketSimulator& m, const QString& market) {
    QList<int> out;
    for (int i = 0; i < m.symbols().size(); ++i)
        if (m.symbols()[i].seed.market == market)
            out.append(i);
    return out;
}

ApiReply gainersLosers(SandboxContext& ctx, const ApiRequest& req) {
    // " reg " is read as "REG", and a missing or blank code means the regular market.
    QString market = req.queryValue(QStringLiteral("marketCode")).trimmed().toUpper();
    if (market.isEmpty())
        market = QStringLiteral("REG");
    // An empty market type marks a code the seed data does not know. The reply repeats at most
    // eight characters of what was sent.
    if (ctx.seed.marketTypeOf(market).isEmpty())
        return failReply(QStringLiteral("Unknown market code ") + market.left(8));
    QList<int> list = symbolsOfMarket(ctx.market, market);
    const auto& s = ctx.market.symbols();
    // Orders by the change in price, not in percent, with the largest gain first. The sort is
    // stable, so symbols with equal changes keep the simulator's order. The comparison must stay a
    // strict "greater than", since std::stable_sort needs a strict ordering.
    std::stable_sort(list.begin(), list.end(),
                     [&](int a, int b) { return s[a].change() > s[b].change(); });
    QList<int> picked = list.mid(0, 10);
    // Adds the ten at the bottom, starting no earlier than position 10 so that a short list shows
    // no symbol twice. With 25 symbols the rows are 0 to 9 and 15 to 24; with 14 they are 0 to 9
    // and 10 to 13; with 6 nothing is added. The biggest loser comes last. The explicit qsizetype
    // is needed because 10 and list.size() have different types.
    for (int i = std::max<qsizetype>(10, list.size() - 10); i < list.size(); ++i)
        picked.append(list[i]);
    QList<QJsonArray> rows;
    for (int at : picked)
        rows.append(QJsonArray{s[at].seed.symbol, money(s[at].seed.previousClose),
                               money(s[at].last), money(s[at].change())});
    // These names stand in the same order as the values in the rows above, so a new column has to
    // be added in both places.
    return okReply(table({QStringLiteral("symbol_code"), QStringLiteral("last_day_close_price"),
                          QStringLiteral("last_trade_price"), QStringLiteral("net_change")},
                         rows));
}

ApiReply netAssetValues(SandboxContext& ctx) {
    QList<QJsonArray> rows;
    for (const SymbolState& s : ctx.market.symbols())
        if (s.seed.market == QLatin1String("REG") && s.seed.sector == QLatin1String("837"))
            rows.append(
                QJsonArray{s.seed.symbol, QString::number(s.volume), money(s.last),
                           money(s.seed.previousClose *
                                 spread(s.seed.symbol + QStringLiteral("nav"), 0.97, 1.03))});
    return okReply(table({QStringLiteral("etf_code"), QStringLiteral("volume"),
                          QStringLiteral("rate"), QStringLiteral("nav")},
                         rows));
}

// One row per simulated index, in the simulator's order. The net change is worked out here as the
// current value less the previous one, so it is negative when the index has fallen.
ApiReply exchangeStatistics(SandboxContext& ctx) {
    QList<QJsonArray> rows;
    for (const IndexState& ix : ctx.market.indices())
        rows.append(QJsonArray{ix.seed.code, money(ix.value), money(ix.high), money(ix.low),
                               money(ix.value - ix.previous), QString::number(ix.volume),
                               money(ix.tradedValue)});
    return okReply(table({QStringLiteral("index_code"), QStringLiteral("current_index"),
                          QStringLiteral("high_index"), QStringLiteral("low_index"),
                          QStringLiteral("net_change"), QStringLiteral("volume_traded"),
                          QStringLiteral("value_traded")},
                         rows));
}

// Walks the whole symbol list once per sector, adding up the volume and remembering the most
// traded symbol. Rows follow the order of the seed's sectors, not their volume.
ApiReply sectorPerformance(SandboxContext& ctx) {
    QList<QJsonArray> rows;
    for (const auto& sector : ctx.seed.sectors) {
        // Starting best at -1 lets a symbol with no trades still become the leader, and leaves
        // best negative just when the sector has no regular market symbol.
        qint64 total = 0, best = -1;
        QString bestName;
        for (const SymbolState& s : ctx.market.symbols())
            if (s.seed.market == QLatin1String("REG") && s.seed.sector == sector.first) {
                total += s.volume;
                // The strict comparison keeps the first symbol on a tie: volumes 0, 500 and 500
                // give a total of 1000 and name the second symbol.
                if (s.volume > best) {
                    best = s.volume;
                    bestName = s.seed.symbol;
                }
            }
        // A sector without regular market symbols gets no row, while one whose symbols have not
        // traded gets a row of zeros.
        if (best >= 0)
            rows.append(
                QJsonArray{sector.second, QString::number(total), bestName, QString::number(best)});
    }
    return okReply(table({QStringLiteral("sector_name"), QStringLiteral("tot_vol"),
                          QStringLiteral("item_name"), QStringLiteral("max_vol")},
                         rows));
}

// The analytics service's landing page: the real one signs the user in and offers its pages.
QByteArray heatMapSignInPage() {
    return QByteArrayLiteral("<!doctype html><html><head><title>Analytics</title></head><body>"
                             "<div class=\"cs-header-wrapper\">Analytics</div>"
                             "<p>Signed in.</p></body></html>");
}

// The sector treemap over the simulated market: one tile per sector sized by its traded volume
// and coloured by its mean change, inside the service's header, ticker and footer.
QByteArray heatMapPage(SandboxContext& ctx) {
    // Built anew for each request, so a reload shows the market as it then stands.
    QJsonArray sectors;
    for (const auto& sector : ctx.seed.sectors) {
        qint64 volume = 0;
        double change = 0;
        int count = 0;
        for (const SymbolState& s : ctx.market.symbols())
            if (s.seed.market == QLatin1String("REG") && s.seed.sector == sector.first) {
                volume += s.volume;
                const double previous = s.seed.previousClose;
                // Adds percentages, so the sector's change is a plain mean that ignores volume:
                // symbols at +2% and -1% give 0.5%, whatever they traded. A symbol without a
                // previous close adds 0 but still counts in the mean.
                change += previous > 0 ? s.change() / previous * 100 : 0;
                ++count;
            }
        // Leaves out empty sectors, which also keeps the division by count away from zero.
        if (count > 0)
            sectors.append(QJsonObject{{QStringLiteral("name"), sector.second},
                                       {QStringLiteral("volume"), double(volume)},
                                       {QStringLiteral("change"), change / count}});
    }
    // A JSON array is also a JavaScript array expression, so the text can stand directly after
    // "const sectors=" in the script below.
    const QByteArray data = QJsonDocument(sectors).toJson(QJsonDocument::Compact);
    // The script lays the tiles side by side, largest volume first. Each takes its share of the
    // box width: 1000 of 4000 shares traded in an 800 pixel box is 200 pixels. When nothing has
    // traded, the total falls back to 1 to avoid dividing by zero. The change is halved and held
    // to -1..1, so colour is strongest from 2% either way; a change of 1% gives an opacity of 0.3
    // + 0.7 * 0.5 = 0.65. Resizing calls draw again, which first empties the box so that tiles do
    // not pile up.
    return QByteArrayLiteral(
               "<!doctype html><html><head><title>Heat Map</title><style>"
               "html,body{margin:0;height:100%;background:#111;color:#fff;font-family:sans-serif}"
               "#cs-sector-treemap{position:relative;margin-top:40px;height:400px}"
               ".tile{position:absolute;box-sizing:border-box;border:1px solid #111;"
               "overflow:hidden;padding:4px;font-size:12px}</style></head><body>"
               "<div class=\"cs-header-wrapper\">Analytics header</div>"
               "<div id=\"csTicker\">Ticker</div><div id=\"cs-sector-treemap\"></div>"
               "<div id=\"cs-footer\">Footer</div><script>const sectors=") +
           data +
           QByteArrayLiteral(
               ";function draw(){const box=document.getElementById('cs-sector-treemap');"
               "box.innerHTML='';const w=box.clientWidth,h=box.clientHeight;"
               "const total=sectors.reduce((a,s)=>a+s.volume,0)||1;let x=0;"
               "sectors.sort((a,b)=>b.volume-a.volume).forEach(s=>{"
               "const tw=w*s.volume/total;const d=document.createElement('div');"
               "d.className='tile';d.style.left=x+'px';d.style.top='0';d.style.width=tw+'px';"
               "d.style.height=h+'px';const g=Math.max(-1,Math.min(1,s.change/2));"
               "d.style.background=g>=0?'rgba(38,164,116,'+(0.3+0.7*g)+')':"
               "'rgba(221,95,96,'+(0.3-0.7*g)+')';"
               "d.textContent=s.name+' '+s.change.toFixed(2)+'%';box.appendChild(d);x+=tw;});}"
               "new ResizeObserver(draw).observe(document.getElementById('cs-sector-treemap'));"
               "draw();</script></body></html>");
}

ApiReply singleExchange(SandboxContext& ctx) {
    QList<QJsonArray> rows;
    // If the simulator has no such index the reply still succeeds, with the column names and no
    // rows.
    const int at = ctx.market.indexOfIndex(QStringLiteral("KSE100"));
    if (at >= 0) {
        const IndexState& ix = ctx.market.indices()[at];
        rows.append(
            QJsonArray{money(ix.value), money(ix.value - ix.previous), QString::number(ix.volume)});
    }
    return okReply(table({QStringLiteral("current_index"), QStringLiteral("net_change"),
                          QStringLiteral("volume_traded")},
                         rows));
}

ApiReply topLeaders(SandboxContext& ctx) {
    QList<QJsonArray> rows;
    // topMovers gives positions in the symbol list, and the rows keep the order it chose.
    for (int at : ctx.market.topMovers(QStringLiteral("byVol"), 10)) {
        const SymbolState& s = ctx.market.symbols()[at];
        rows.append(
            QJsonArray{s.seed.symbol, money(s.last), QString::number(s.volume), money(s.change())});
    }
    return okReply(table({QStringLiteral("symbol"), QStringLiteral("price"),
                          QStringLiteral("volume"), QStringLiteral("net_change")},
                         rows));
}

// --- Company research -----------------------------------------------------------------------

const QStringList& l3Paths() {
    // This list is both the set of paths a user may ask for and the set companyData has to know. A
    // path added here without a branch there would be answered with news, because that is what
    // companyData falls through to. Being static, the list is built on the first call and the
    // returned reference stays valid.
    static const QStringList paths = {QStringLiteral("market/stocks"),
                                      QStringLiteral("market/company"),
                                      QStringLiteral("company/financials/fundamentals/annual"),
                                      QStringLiteral("market/technicals"),
                                      QStringLiteral("company/financials/income/quarterly"),
                                      QStringLiteral("company/financials/income/annual"),
                                      QStringLiteral("company/financials/balance/quarterly"),
                                      QStringLiteral("company/financials/balance/annual"),
                                      QStringLiteral("news")};
    return paths;
}

// The reduced set. Its profile and key metrics paths are not in l3Paths, while the technicals are
// in both, so neither list contains the other.
const QStringList& lp5Paths() {
    static const QStringList paths = {QStringLiteral("company/profile/overview"),
                                      QStringLiteral("company/fundamentals/key-metrics/annual"),
                                      QStringLiteral("market/technicals")};
    return paths;
}

QJsonObject companyProfile(SandboxContext& ctx, const SeedSymbol& s) {
    // A symbol without a company name is shown under its own code.
    const QString name = ctx.seed.companyNames.value(s.symbol, s.symbol);
    // Only the symbol, the description and the website differ between companies; the rest is fixed
    // text.
    return {{QStringLiteral("symbol"), s.symbol},
            {QStringLiteral("description"),
             QString(name + QStringLiteral(" is a listed company in the simulated market."))},
            {QStringLiteral("auditor"), QStringLiteral("Sandbox Chartered Accountants")},
            {QStringLiteral("registrar"), QStringLiteral("Sandbox Share Registrar Services")},
            {QStringLiteral("address"), QStringLiteral("Business Avenue, Karachi")},
            {QStringLiteral("website"),
             QString(QStringLiteral("https://example.com/") + s.symbol.toLower())},
            {QStringLiteral("people"),
             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Sana Qureshi")},
                                    {QStringLiteral("position"), QStringLiteral("CEO")}},
                        QJsonObject{{QStringLiteral("name"), QStringLiteral("Imran Siddiqui")},
                                    {QStringLiteral("position"), QStringLiteral("Chairman")}}}},
            {QStringLiteral("details"), QString()},
            {QStringLiteral("other"), QString()}};
}

// Returns an array holding a single object. Prices and volumes come from the simulator's state for
// the day, while figures it does not keep, such as beta and haircut, come from spread with a
// separate key for each. Most numbers go out as text, but the flags are real booleans.
QJsonArray stockQuote(const SymbolState& st, const QString& name, const QString& sectorName) {
    const SeedSymbol& s = st.seed;
    const double close = s.previousClose;
    // The pivot point uses the last price in place of a close, so all the levels move during the
    // day. With high 110, low 100 and last 105 it is 105; r1 to r3 are then 110, 115 and 120, and
    // s1 to s3 are 100, 95 and 90.
    const double pp = (st.high + st.low + st.last) / 3;
    const double shares = sharesOutstanding(s);
    const PriceRange year = fiftyTwoWeekRange(st, QDate::currentDate());
    QJsonObject returns;
    // Every period has its own key, so these returns are not worked out from one another or from
    // the price history.
    for (const char* k : {"1m", "1w", "1y", "3m", "6m"})
        returns.insert(QLatin1String(k), money(spread(s.symbol + QLatin1String(k), -25, 40)));
    // The change in percent is 0 when there is no previous close, which avoids a division by zero.
    // Market value uses the last price and so follows trading, while the free float is a number of
    // shares: the share count times a factor with bounds 0.1 and 0.6.
    return {QJsonObject{
        {QStringLiteral("date"), QDate::currentDate().toString(Qt::ISODate)},
        {QStringLiteral("symbol"), s.symbol},
        {QStringLiteral("name"), name},
        {QStringLiteral("sector"), sectorName},
        {QStringLiteral("type"), QStringLiteral("equity")},
        {QStringLiteral("status"), QStringLiteral("active")},
        {QStringLiteral("open"), money(st.open)},
        {QStringLiteral("high"), money(st.high)},
        {QStringLiteral("low"), money(st.low)},
        {QStringLiteral("close"), money(st.last)},
        {QStringLiteral("volume"), QString::number(st.volume)},
        {QStringLiteral("ldcp"), money(close)},
        {QStringLiteral("change"), money(st.change())},
        {QStringLiteral("ldcv"), QString::number(qint64(spread(s.symbol, 1e5, 5e6)))},
        {QStringLiteral("change_percent"), money(close == 0 ? 0 : st.change() / close * 100)},
        {QStringLiteral("bid_price"), money(st.bids[0].price)},
        {QStringLiteral("bid_volume"), QString::number(st.bids[0].volume)},
        {QStringLiteral("ask_price"), money(st.asks[0].price)},
        {QStringLiteral("ask_volume"), QString::number(st.asks[0].volume)},
        {QStringLiteral("high52"), money(year.high)},
        {QStringLiteral("low52"), money(year.low)},
        {QStringLiteral("ucap"), money(st.upper)},
        {QStringLiteral("lcap"), money(st.lower)},
        {QStringLiteral("shares"), QString::number(qint64(shares))},
        {QStringLiteral("free_float"),
         money(shares * spread(s.symbol + QStringLiteral("ff"), 0.1, 0.6))},
        {QStringLiteral("market_cap"), money(shares * st.last)},
        {QStringLiteral("listed_in"),
         QJsonArray{QStringLiteral("ALLSHR"), s.shariah == QLatin1String("Y")
                                                  ? QStringLiteral("KMIALLSHR")
                                                  : QStringLiteral("KSE100")}},
        {QStringLiteral("haircut"), money(spread(s.symbol + QStringLiteral("hc"), 15, 50))},
        {QStringLiteral("beta"), money(spread(s.symbol + QStringLiteral("b"), 0.4, 1.6))},
        {QStringLiteral("etf"), s.sector == QLatin1String("837")},
        {QStringLiteral("xb"), false},
        {QStringLiteral("xd"), false},
        {QStringLiteral("xr"), false},
        {QStringLiteral("sd"), false},
        {QStringLiteral("pivot_points"),
         QJsonObject{{QStringLiteral("pp"), money(pp)},
                     {QStringLiteral("r1"), money(2 * pp - st.low)},
                     {QStringLiteral("r2"), money(pp + st.high - st.low)},
                     {QStringLiteral("r3"), money(st.high + 2 * (pp - st.low))},
                     {QStringLiteral("s1"), money(2 * pp - st.high)},
                     {QStringLiteral("s2"), money(pp - st.high + st.low)},
                     {QStringLiteral("s3"), money(st.low - 2 * (st.high - pp))}}},
        {QStringLiteral("returns"), returns}}};
}

// The figures of one statement row over the periods.
using StatementRow = std::pair<const char*, double CompanyYear::*>;

// Ratios worked out of a company year, as the ratio groups of the fundamentals name them.
using DerivedRow = std::pair<const char*, double (*)(const CompanyYear&)>;
// A company year holds no price, so it is rebuilt from the earnings multiple: a multiple of 8 on
// earnings of 5 per share is a price of 40. Yield and price to book therefore agree with the
// multiple shown beside them.
double priceOf(const CompanyYear& c) {
    return c.priceToEarnings * c.earningsPerShare;
}
// The part as a percentage of the whole: 30 of 120 is 25. A zero whole gives 0, so no infinity or
// NaN reaches the formatted text.
double share(double part, double whole) {
    return whole == 0 ? 0 : part / whole * 100;
}
// statement adds these rows in this order after the stored fundamentals. Where a plain multiple is
// wanted, the result of share is divided by 100 again, which keeps its guard against zero: assets
// of 300 on equity of 120 give 250 / 100 = 2.5. The lambdas must capture nothing, or they would
// not convert to the function pointer in DerivedRow.
const DerivedRow kFundamentalRatios[] = {
    {"Net Profit Margin", [](const CompanyYear& c) { return share(c.profitAfterTax, c.sales); }},
    {"Profit Before Tax Margin",
     [](const CompanyYear& c) { return share(c.profitBeforeTax, c.sales); }},
    {"Dividend Yield", [](const CompanyYear& c) { return share(c.dividendPerShare, priceOf(c)); }},
    {"Payout Ratio",
     [](const CompanyYear& c) { return share(c.dividendPerShare, c.earningsPerShare); }},
    {"Price Earnings Ratio", [](const CompanyYear& c) { return c.priceToEarnings; }},
    {"Price/Book Ratio",
     [](const CompanyYear& c) { return share(priceOf(c), c.bookValuePerShare) / 100; }},
    {"Book Value Per Share (Rs.)", [](const CompanyYear& c) { return c.bookValuePerShare; }},
    {"Equity to Assets", [](const CompanyYear& c) { return share(c.totalEquity, c.totalAssets); }},
    {"Equity Multiplier",
     [](const CompanyYear& c) { return share(c.totalAssets, c.totalEquity) / 100; }},
};
// The rows for the key metrics path. That reply has no unit field, so the unit stands in the label
// where one is needed; the labels therefore differ from those in kFundamentalRatios even where the
// formula is the same.
const DerivedRow kKeyMetricRatios[] = {
    {"Return on Equity", [](const CompanyYear& c) { return c.returnOnEquity; }},
    {"Net Profit Margin (%)",
     [](const CompanyYear& c) { return share(c.profitAfterTax, c.sales); }},
    {"Dividend per Share (Rs.)", [](const CompanyYear& c) { return c.dividendPerShare; }},
    {"Dividend Yield (%)",
     [](const CompanyYear& c) { return share(c.dividendPerShare, priceOf(c)); }},
    {"Price Earnings Ratio", [](const CompanyYear& c) { return c.priceToEarnings; }},
    {"Price/Book Ratio",
     [](const CompanyYear& c) { return share(priceOf(c), c.bookValuePerShare) / 100; }},
    {"Equity to Assets (%)",
     [](const CompanyYear& c) { return share(c.totalEquity, c.totalAssets); }},
};

// Builds an income, balance or fundamentals statement as a list of periods and a list of fields,
// where value i of a field belongs to period i. A kind other than "income" or "balance" gets the
// fundamentals rows.
QJsonObject statement(const SymbolState& st, const QString& kind, bool quarterly) {
    const int thisYear = QDate::currentDate().year();
    // Reporting ends with last year, so the unfinished current year is never a period.
    const int year = thisYear - 1;
    QJsonArray periods;
    QList<CompanyYear> figures;
    // Five periods: five years, or the last quarter of the year before and four quarters.
    for (int i = 0; i < 5; ++i) {
        // Periods run from oldest to newest. In 2030 the annual ones are 2025 to 2029, and the
        // quarterly ones are Q4 of 2028 followed by Q1 to Q4 of 2029.
        const int y = quarterly ? (i == 0 ? year - 1 : year) : year - 4 + i;
        const int quarter = i == 0 ? 4 : i;
        QJsonObject p{{QStringLiteral("year"), QString::number(y)},
                      {QStringLiteral("period_start"), QString()},
                      {QStringLiteral("period_end"), QString()},
                      {QStringLiteral("year_end_diff"), 0}};
        if (quarterly)
            p.insert(QStringLiteral("quarter"), QStringLiteral("Q%1").arg(quarter));
        periods.append(p);
        // Appended in step with the period above; the fields below rely on both lists having the
        // same order.
        figures.append(quarterly ? companyQuarter(st, QDate::currentDate(), y, quarter)
                                 : companyYear(st, QDate::currentDate(), y));
    }
    // Each row pairs a label with the CompanyYear member it shows, so one loop can serve all three
    // tables. They are static because the labels and member pointers never change between calls.
    static const StatementRow income[] = {{"Sales", &CompanyYear::sales},
                                          {"Gross profit", &CompanyYear::grossProfit},
                                          {"Operating profit", &CompanyYear::operatingProfit},
                                          {"Profit before taxation", &CompanyYear::profitBeforeTax},
                                          {"Profit after taxation", &CompanyYear::profitAfterTax}};
    static const StatementRow balance[] = {{"Total assets", &CompanyYear::totalAssets},
                                           {"Total liabilities", &CompanyYear::totalLiabilities},
                                           {"Share capital", &CompanyYear::shareCapital},
                                           {"Reserves", &CompanyYear::reserves},
                                           {"Total equity", &CompanyYear::totalEquity}};
    static const StatementRow fundamentals[] = {
        {"Earnings Per Share", &CompanyYear::earningsPerShare},
        {"Dividend Per Share", &CompanyYear::dividendPerShare},
        {"Price to Earnings", &CompanyYear::priceToEarnings},
        {"Return on Equity", &CompanyYear::returnOnEquity}};
    const bool perShare = kind == QLatin1String("fundamentals");
    // The tables differ in length, and a span lets the loop take any of them without a copy. Each
    // branch is converted by hand because arrays of different sizes have no common type for the
    // conditional operator.
    const std::span<const StatementRow> rows =
        kind == QLatin1String("income")    ? std::span<const StatementRow>(income)
        : kind == QLatin1String("balance") ? std::span<const StatementRow>(balance)
                                           : std::span<const StatementRow>(fundamentals);
    QJsonArray fields;
    for (const auto& [name, member] : rows) {
        const QString label = QLatin1String(name);
        QJsonArray values;
        for (const CompanyYear& c : figures)
            values.append(money(c.*member));
        // Income and balance rows are in millions of rupees and per share rows in rupees. The two
        // fundamentals that are not amounts, the earnings multiple and the return on equity, are
        // recognised by their member pointer, so renaming a label does not change its unit.
        QString unit = perShare ? QStringLiteral("Rs") : QStringLiteral("Rs m");
        if (member == &CompanyYear::priceToEarnings)
            unit = QStringLiteral("x");
        else if (member == &CompanyYear::returnOnEquity)
            unit = QStringLiteral("%");
        // The key comes from the label, so a new label also changes the key: "Profit before
        // taxation" becomes "profit_before_taxation".
        fields.append(QJsonObject{
            {QStringLiteral("label"), label},
            {QStringLiteral("values"), values},
            {QStringLiteral("is_heading"), false},
            {QStringLiteral("latex"), QString()},
            {QStringLiteral("unit"), unit},
            {QStringLiteral("key"), label.toLower().replace(QLatin1Char(' '), QLatin1Char('_'))}});
    }
    // Only the fundamentals carry the derived ratios. They use the same company years as the rows
    // above, so their values line up with the same periods.
    if (perShare) {
        for (const auto& [name, ratio] : kFundamentalRatios) {
            const QString label = QLatin1String(name);
            QJsonArray values;
            for (const CompanyYear& c : figures)
                values.append(money(ratio(c)));
            // Here the key is just the label in lower case with its spaces kept, as in "net profit
            // margin", and the unit is left empty.
            fields.append(QJsonObject{{QStringLiteral("label"), label},
                                      {QStringLiteral("values"), values},
                                      {QStringLiteral("is_heading"), false},
                                      {QStringLiteral("latex"), QString()},
                                      {QStringLiteral("unit"), QString()},
                                      {QStringLiteral("key"), label.toLower()}});
        }
    }
    return {{QStringLiteral("symbol"), st.seed.symbol},
            {QStringLiteral("created"), QDate::currentDate().toString(Qt::ISODate)},
            {QStringLiteral("interval"),
             quarterly ? QStringLiteral("quarterly") : QStringLiteral("annual")},
            {QStringLiteral("type"), kind},
            {QStringLiteral("consolidated"), false},
            {QStringLiteral("periods"), periods},
            {QStringLiteral("fields"), fields}};
}

// Picks the builder for a path and returns its data bare; the route adds the envelope. Quotes,
// technicals and news are arrays and the rest are objects, which the route uses to work out its
// count. The path must already have been checked against the user's list, because one that matches
// no branch ends up as news.
QJsonValue companyData(SandboxContext& ctx, const SymbolState& st, const QString& path) {
    const SeedSymbol& s = st.seed;
    const QString name = ctx.seed.companyNames.value(s.symbol, s.symbol);
    if (path == QLatin1String("market/stocks")) {
        // Stays empty when the symbol's sector is not in the seed's list.
        QString sectorName;
        for (const auto& sec : ctx.seed.sectors)
            if (sec.first == s.sector)
                sectorName = sec.second;
        return stockQuote(st, name, sectorName);
    }
    if (path == QLatin1String("market/company") ||
        path == QLatin1String("company/profile/overview"))
        return companyProfile(ctx, s);
    if (path == QLatin1String("company/financials/fundamentals/annual"))
        return statement(st, QStringLiteral("fundamentals"), false);
    // The third part of the path is the statement kind and the ending its interval:
    // "company/financials/income/quarterly" gives "income" and true.
    if (path.startsWith(QLatin1String("company/financials/")))
        return statement(st, path.section(QLatin1Char('/'), 2, 2),
                         path.endsWith(QLatin1String("quarterly")));
    if (path == QLatin1String("market/technicals")) {
        // The names the ratings look up, as the data provider spells them: oscillators with
        // one period, and the simple moving averages by period around the last price.
        QJsonArray out;
        // Wraps each figure in the shape shared by all indicators: the period and the value each
        // sit in an array of one element.
        const auto add = [&](const char* name, int period, double value) {
            out.append(QJsonObject{{QStringLiteral("name"), QLatin1String(name)},
                                   {QStringLiteral("parameters"), QJsonArray{period}},
                                   {QStringLiteral("values"), QJsonArray{money(value)}}});
        };
        for (const auto& [ind, param] :
             {std::pair{"rsi", 14}, std::pair{"macd", 12}, std::pair{"stoch", 9},
              std::pair{"roc", 12}, std::pair{"cci", 20}, std::pair{"volt", 14}}) {
            const QString key = s.symbol + QLatin1String(ind);
            // macd swings around zero and gets bounds of -2 and 2, while the other oscillators get
            // 10 and 90.
            add(ind, param,
                QLatin1String(ind) == QLatin1String("macd") ? spread(key, -2, 2)
                                                            : spread(key, 10, 90));
        }
        // These averages are not computed from past prices. Each is the last price times its own
        // factor with bounds 0.95 and 1.05, so at a last price of 200 they lie from 190 to 210 and
        // move along with it.
        for (int period : {5, 10, 15, 20, 25, 50, 100})
            add("sma", period,
                st.last * spread(s.symbol + QStringLiteral("sma%1").arg(period), 0.95, 1.05));
        add("ema", 50, st.last * spread(s.symbol + QLatin1String("ema"), 0.95, 1.05));
        return out;
    }
    if (path == QLatin1String("company/fundamentals/key-metrics/annual")) {
        // The same company years as the full package's statements.
        const int thisYear = QDate::currentDate().year();
        QJsonArray periods, rows;
        QList<CompanyYear> years;
        // Counts down so that the oldest year comes first: in 2030 this gives 2025 to 2029.
        // Periods and years are filled together and must keep the same order.
        for (int i = 4; i >= 0; --i) {
            periods.append(QString::number(thisYear - 1 - i));
            years.append(companyYear(st, QDate::currentDate(), thisYear - 1 - i));
        }
        // Stored figures come first, read through member pointers as in statement, and the
        // calculated ratios follow in the same list with the same name and values shape.
        for (const auto& [metric, member] :
             {StatementRow{"Dividend Per Share", &CompanyYear::dividendPerShare},
              StatementRow{"Earnings Per Share", &CompanyYear::earningsPerShare},
              StatementRow{"Book Value", &CompanyYear::bookValuePerShare}}) {
            QJsonArray values;
            for (const CompanyYear& c : years)
                values.append(money(c.*member));
            rows.append(QJsonObject{{QStringLiteral("name"), QLatin1String(metric)},
                                    {QStringLiteral("values"), values}});
        }
        for (const auto& [metric, ratio] : kKeyMetricRatios) {
            QJsonArray values;
            for (const CompanyYear& c : years)
                values.append(money(ratio(c)));
            rows.append(QJsonObject{{QStringLiteral("name"), QLatin1String(metric)},
                                    {QStringLiteral("values"), values}});
        }
        return QJsonObject{{QStringLiteral("periods"), periods},
                           {QStringLiteral("fundamentals"), rows}};
    }
    // "news"
    // Three items: 40 minutes, 7 hours and 3 days old, each with one of the sandbox's pictures.
    QJsonArray news;
    static const int ageMinutes[] = {40, 7 * 60, 3 * 24 * 60};
    // Read once, so the ages of the three items are measured from the same moment. The dates go
    // out in local time without an offset.
    const QDateTime now = QDateTime::currentDateTime();
    // Pictures are numbered from 1 to match the three files that registerNewsPictures provides; a
    // fourth item would need a fourth picture. The address is made absolute with ctx.httpOrigin.
    for (int i = 0; i < 3; ++i)
        news.append(QJsonObject{
            {QStringLiteral("symbol"), s.symbol},
            {QStringLiteral("date"),
             now.addSecs(-60 * ageMinutes[i]).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))},
            {QStringLiteral("title"),
             QString(name + QStringLiteral(" announces results, item %1").arg(i + 1))},
            {QStringLiteral("sector_code"), s.sector},
            {QStringLiteral("description"),
             QString(QStringLiteral("A simulated announcement of ") + name)},
            {QStringLiteral("link"), QString()},
            {QStringLiteral("image"),
             QString(ctx.httpOrigin + QStringLiteral("/assets/news/%1.png").arg(i + 1))},
            {QStringLiteral("source"), QStringLiteral("Sandbox Wire")},
            {QStringLiteral("source_url"), QString()}});
    return news;
}

// Five years of trading, newest first: the same symbol gives the same closed years on every
// call, and this year's row holds the day's trading.
QJsonObject yearlyPriceTable(const SymbolState& s, const QDate& today) {
    const int thisYear = today.year();
    QList<QJsonArray> rows;
    for (int back = 0; back < 5; ++back) {
        // Starts at the current year and goes back four more. The year is sent as text, while the
        // prices and volume go out as tradingYear gives them, without passing through money.
        const TradingYear y = tradingYear(s, today, thisYear - back);
        rows.append(QJsonArray{QString::number(y.year), y.low, y.high, y.closing, y.avgVolume});
    }
    return table({QStringLiteral("Year"), QStringLiteral("Low"), QStringLiteral("High"),
                  QStringLiteral("Closing"), QStringLiteral("Avg_volume")},
                 rows);
}

} // namespace

// The handlers keep ctx by reference and use it when a request arrives, so the context has to
// outlive the routes registered here.
void registerMarketRoutes(ApiServer& api, SandboxContext& ctx) {
    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/reports/client-price-list"),
        [&ctx](const ApiRequest& req) {
            const QString symbol = req.queryValue(QStringLiteral("symbol")).trimmed().toUpper();
            // A missing symbol is reported apart from an unknown one, and with status 400.
            if (symbol.isEmpty())
                return failReply(QStringLiteral("symbol is required"), 400);
            // The regular market is searched first and the futures second, so a code present in
            // both gives the regular symbol.
            int at = ctx.market.indexOf(QStringLiteral("REG"), symbol);
            if (at < 0)
                at = ctx.market.indexOf(QStringLiteral("FUT"), symbol);
            if (at < 0)
                return failReply(QStringLiteral("Unknown symbol ") + symbol.left(16));
            return okReply(yearlyPriceTable(ctx.market.symbols()[at], QDate::currentDate()));
        });
    // Of the exchange lists this is the one that takes a parameter, the market code; the others
    // ignore the request.
    api.addPublic(QStringLiteral("GET"), QStringLiteral("/exchange/gainers-losers"),
                  [&ctx](const ApiRequest& req) { return gainersLosers(ctx, req); });
    api.addPublic(QStringLiteral("GET"), QStringLiteral("/exchange/ind-net-assets"),
                  [&ctx](const ApiRequest&) { return netAssetValues(ctx); });
    api.addPublic(QStringLiteral("GET"), QStringLiteral("/exchange/exchange-statistics"),
                  [&ctx](const ApiRequest&) { return exchangeStatistics(ctx); });
    api.addPublic(QStringLiteral("GET"), QStringLiteral("/exchange/sector-performance"),
                  [&ctx](const ApiRequest&) { return sectorPerformance(ctx); });
    api.addPublic(QStringLiteral("GET"), QStringLiteral("/exchange/single-exst"),
                  [&ctx](const ApiRequest&) { return singleExchange(ctx); });
    api.addPublic(QStringLiteral("GET"), QStringLiteral("/exchange/top-leaders"),
                  [&ctx](const ApiRequest&) { return topLeaders(ctx); });

    // The sign-in page is fixed text and needs no context, whereas /map is drawn from the market
    // on each request.
    api.addHtmlPage(QStringLiteral("/heatmap"),
                    [](const ApiRequest&) { return heatMapSignInPage(); });
    api.addHtmlPage(QStringLiteral("/map"), [&ctx](const ApiRequest&) { return heatMapPage(ctx); });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/third-party/capital-stake"),
        [&ctx](const ApiRequest& req) {
            // The path is compared exactly as sent, while the symbol is trimmed and put in upper
            // case first.
            const QString path = req.queryValue(QStringLiteral("path"));
            const QString symbol = req.queryValue(QStringLiteral("symbol")).trimmed().toUpper();
            const QString interval = req.queryValue(QStringLiteral("interval"));
            const SeedUser* user = ctx.seed.findUser(req.userId);
            // The research package follows the user's level: LP5 gets the reduced one.
            const bool lp5 = user && user->csVersion == QLatin1String("LP5");
            // This check has to come before companyData, which would answer an unknown path with
            // news instead of an error.
            if (!(lp5 ? lp5Paths() : l3Paths()).contains(path))
                return failReply(QStringLiteral("Data set not available for this user."), 400);
            // Daily is the one interval accepted, and leaving the parameter out is refused too.
            // The value has no further effect on the data.
            if (interval != QLatin1String("1d"))
                return failReply(QStringLiteral("interval must be 1d"), 400);
            // The same search order as for the price list: regular market, then futures.
            int at = ctx.market.indexOf(QStringLiteral("REG"), symbol);
            if (at < 0)
                at = ctx.market.indexOf(QStringLiteral("FUT"), symbol);
            if (at < 0)
                return failReply(QStringLiteral("Unknown symbol ") + symbol.left(16));
            const QJsonValue data = companyData(ctx, ctx.market.symbols()[at], path);
            QJsonObject body{{QStringLiteral("status"), QStringLiteral("ok")},
                             {QStringLiteral("message"), QString()},
                             {QStringLiteral("data"), data}};
            // The full package also carries a count: the length of an array, or 1 for a single
            // object. Technicals give 14, from six oscillators, seven simple averages and one
            // exponential average, and news gives 3. The reduced package leaves the field out.
            if (!lp5)
                body.insert(QStringLiteral("count"), data.isArray() ? data.toArray().size() : 1);
            return okReply(body);
        });
}

} // namespace sandbox
