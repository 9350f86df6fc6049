/*
 * Derives trading history and company accounts for a symbol from its seed data, its prices of the
 * day and a hash of text keys, so equal inputs give equal figures without anything being stored.
 * Trading years come first: the closing price of a year feeds that year's company figures, and
 * these in turn feed the quarters. Because the keys are built from symbol, year and a short tag,
 * changing a key or the hash changes the figures drawn from it.
 */
#include "sandbox/company_figures.h"

#include <algorithm>
#include <cmath>

namespace sandbox {

namespace {

double cents(double v) {
    return std::round(v * 100.0) / 100.0;
}

// The face value of a listed share.
constexpr double kFaceValue = 10.0;

} // namespace

// An FNV-1a style hash that mixes in whole UTF-16 units instead of bytes. The multiplication
// relies on unsigned wrap-around at 32 bits, so the type must stay unsigned and 32 bits wide.
quint32 stableHash(const QString& text) {
    quint32 h = 2166136261u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

// The last four decimal digits of the hash choose one of 10000 steps, so low can be reached but
// high cannot. A hash ending in 2500 between 1 and 2 gives 1.25.
double spread(const QString& key, double low, double high) {
    return low + (high - low) * double(stableHash(key) % 10000) / 10000.0;
}

// Today itself is not counted, so 1 January gives 0, and holidays on weekdays do count. For Monday
// 6 January 2025 the result is 3: Wednesday to Friday, without the weekend.
int tradingDaysBefore(const QDate& today) {
    int days = 0;
    for (QDate d(today.year(), 1, 1); d < today; d = d.addDays(1))
        days += d.dayOfWeek() <= 5 ? 1 : 0;
    return days;
}

TradingYear tradingYear(const SymbolState& s, const QDate& today, int year) {
    const int thisYear = today.year();
    // Without a positive previous close, 10 stands in as the base.
    const double base = s.seed.previousClose > 0 ? s.seed.previousClose : 10.0;
    const QString key = s.seed.symbol + QString::number(year);
    // A year after the current one is clamped to 0 and so treated as the running year.
    const int back = std::max(0, thisYear - year);
    TradingYear y;
    y.year = year;
    y.avgVolume = std::floor(150000.0 * s.seed.liquidity * (1.0 + 0.3 * back)) + 0.5;
    if (back == 0) {
        // The year so far is today and the days before it: on its first day the range is the
        // day's; later days add a range around the previous close (which they include) that
        // widens with the square root of the days gone, a full year giving the whole band.
        y.closing = cents(s.last);
        const int earlier = tradingDaysBefore(today);
        double high = s.high, low = s.low;
        if (earlier > 0) {
            // With 90 earlier days the share is sqrt(90 / 250) = 0.6. A base of 100 and a drawn
            // factor of 1.2 then give a high of 112, unless the day's own high is above that. The
            // cap at 1 stops the band from growing beyond day 250.
            const double gone = std::min(1.0, std::sqrt(double(earlier) / 250.0));
            high = std::max(
                high, base * (1.0 + gone * (spread(key + QStringLiteral("h"), 1.05, 1.3) - 1.0)));
            low = std::min(
                low, base * (1.0 - gone * (1.0 - spread(key + QStringLiteral("l"), 0.72, 0.95))));
        }
        y.high = cents(high);
        y.low = cents(low);
        return y;
    }
    // The shifted hash adds 0 to 0.12 in steps of 0.03, and each year back takes off 0.07. One
    // year back, a base of 100 closes between 93 and 105.
    const double drift = 1.0 - 0.07 * back + 0.03 * double((stableHash(s.seed.symbol) >> back) % 5);
    y.closing = cents(base * drift);
    // The factors lie above 1 for the high and below 1 for the low, which keeps the close within
    // the range.
    y.high = cents(y.closing * spread(key + QStringLiteral("h"), 1.1, 1.4));
    y.low = cents(y.closing * spread(key + QStringLiteral("l"), 0.65, 0.9));
    return y;
}

PriceRange fiftyTwoWeekRange(const SymbolState& s, const QDate& today) {
    const TradingYear now = tradingYear(s, today, today.year());
    const TradingYear last = tradingYear(s, today, today.year() - 1);
    const QString key = s.seed.symbol + QStringLiteral("52");
    // Only the end of last year falls in the window: at most its range, at least this year's.
    PriceRange r;
    // If this year's high is 112 and last year's 130 is scaled by 0.9, the result is 117.
    r.high = std::max(now.high, cents(last.high * spread(key + QStringLiteral("h"), 0.8, 1.0)));
    r.low = std::min(now.low, cents(last.low * spread(key + QStringLiteral("l"), 1.0, 1.25)));
    return r;
}

// The key holds no year, so a symbol has the same share count in all its years, a whole number
// from 100 million up to 5 billion.
double sharesOutstanding(const SeedSymbol& s) {
    return std::round(spread(s.symbol + QStringLiteral("sh"), 1e8, 5e9));
}

CompanyYear companyYear(const SymbolState& s, const QDate& today, int year) {
    const QString key = s.seed.symbol + QStringLiteral("fy") + QString::number(year);
    // Each tag makes a separate draw for the same symbol and year, so the ratios vary
    // independently.
    const auto pick = [&key](const char* what, double low, double high) {
        return spread(key + QLatin1String(what), low, high);
    };
    const double price = tradingYear(s, today, year).closing;
    const double shares = sharesOutstanding(s.seed);
    CompanyYear c;
    // Each figure follows from the rounded ones before it, so the printed texts agree.
    c.earningsPerShare = std::max(0.01, cents(price / pick("pe", 5, 16)));
    c.priceToEarnings = cents(price / c.earningsPerShare);
    c.dividendPerShare = cents(c.earningsPerShare * pick("payout", 0.25, 0.75));
    // Dividing by a million gives the statement unit: 12.50 a share on 200 million shares is 2500.
    // The lines below work backwards from this profit, through tax, finance cost and overheads, up
    // to sales.
    c.profitAfterTax = cents(c.earningsPerShare * shares / 1e6);
    c.profitBeforeTax = cents(c.profitAfterTax / (1.0 - pick("tax", 0.25, 0.35)));
    c.operatingProfit = cents(c.profitBeforeTax * pick("finance", 1.05, 1.3));
    c.grossProfit = cents(c.operatingProfit * pick("overheads", 1.2, 1.8));
    c.sales = cents(c.grossProfit / pick("margin", 0.15, 0.45));
    c.totalEquity = cents(c.profitAfterTax / pick("roe", 0.08, 0.28));
    c.returnOnEquity = cents(c.profitAfterTax / c.totalEquity * 100.0);
    c.bookValuePerShare = cents(c.totalEquity * 1e6 / shares);
    c.shareCapital = cents(shares * kFaceValue / 1e6);
    c.reserves = cents(c.totalEquity - c.shareCapital); // below zero after years of losses
    c.totalLiabilities = cents(c.totalEquity * pick("gearing", 0.4, 2.5));
    c.totalAssets = cents(c.totalEquity + c.totalLiabilities);
    return c;
}

CompanyYear companyQuarter(const SymbolState& s, const QDate& today, int year, int quarter) {
    const CompanyYear y = companyYear(s, today, year);
    const QString key = s.seed.symbol + QStringLiteral("q%1%2").arg(year).arg(quarter);
    // A quarter takes between about 21% and 29% of the year. The four shares are drawn separately,
    // so the quarters need not add up exactly to the year.
    const double flow = spread(key + QStringLiteral("f"), 0.85, 1.15) / 4.0;
    const double stock = spread(key + QStringLiteral("s"), 0.95, 1.05);
    // Starting from a copy keeps the year's share capital, price-to-earnings ratio and return on
    // equity, which are not recalculated for the quarter.
    CompanyYear q = y;
    for (double* v : {&q.earningsPerShare, &q.dividendPerShare, &q.sales, &q.grossProfit,
                      &q.operatingProfit, &q.profitBeforeTax, &q.profitAfterTax})
        *v = cents(*v * flow);
    q.totalEquity = cents(y.totalEquity * stock);
    q.totalLiabilities = cents(y.totalLiabilities * stock);
    // Assets and reserves are rebuilt from the scaled and rounded parts rather than scaled
    // themselves, so the balance sheet still adds up.
    q.totalAssets = cents(q.totalEquity + q.totalLiabilities);
    q.reserves = cents(q.totalEquity - q.shareCapital);
    q.bookValuePerShare = cents(y.bookValuePerShare * stock);
    return q;
}

} // namespace sandbox
