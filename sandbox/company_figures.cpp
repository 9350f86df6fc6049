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

quint32 stableHash(const QString& text) {
    quint32 h = 2166136261u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

double spread(const QString& key, double low, double high) {
    return low + (high - low) * double(stableHash(key) % 10000) / 10000.0;
}

TradingYear tradingYear(const SymbolState& s, int thisYear, int year) {
    const double base = s.seed.previousClose > 0 ? s.seed.previousClose : 10.0;
    const QString key = s.seed.symbol + QString::number(year);
    const int back = std::max(0, thisYear - year);
    TradingYear y;
    y.year = year;
    y.avgVolume = std::floor(150000.0 * s.seed.liquidity * (1.0 + 0.3 * back)) + 0.5;
    if (back == 0) {
        // The year so far holds today: its range is at least the day's, its close the last.
        y.closing = cents(s.last);
        y.high = cents(std::max(s.high, base * spread(key + QStringLiteral("h"), 1.05, 1.3)));
        y.low = cents(std::min(s.low, base * spread(key + QStringLiteral("l"), 0.72, 0.95)));
        return y;
    }
    const double drift = 1.0 - 0.07 * back + 0.03 * double((stableHash(s.seed.symbol) >> back) % 5);
    y.closing = cents(base * drift);
    y.high = cents(y.closing * spread(key + QStringLiteral("h"), 1.1, 1.4));
    y.low = cents(y.closing * spread(key + QStringLiteral("l"), 0.65, 0.9));
    return y;
}

PriceRange fiftyTwoWeekRange(const SymbolState& s, int thisYear) {
    const TradingYear now = tradingYear(s, thisYear, thisYear);
    const TradingYear last = tradingYear(s, thisYear, thisYear - 1);
    const QString key = s.seed.symbol + QStringLiteral("52");
    // Only the end of last year falls in the window: at most its range, at least this year's.
    PriceRange r;
    r.high = std::max(now.high, cents(last.high * spread(key + QStringLiteral("h"), 0.8, 1.0)));
    r.low = std::min(now.low, cents(last.low * spread(key + QStringLiteral("l"), 1.0, 1.25)));
    return r;
}

double sharesOutstanding(const SeedSymbol& s) {
    return std::round(spread(s.symbol + QStringLiteral("sh"), 1e8, 5e9));
}

CompanyYear companyYear(const SymbolState& s, int thisYear, int year) {
    const QString key = s.seed.symbol + QStringLiteral("fy") + QString::number(year);
    const auto pick = [&key](const char* what, double low, double high) {
        return spread(key + QLatin1String(what), low, high);
    };
    const double price = tradingYear(s, thisYear, year).closing;
    const double shares = sharesOutstanding(s.seed);
    CompanyYear c;
    // Each figure follows from the rounded ones before it, so the printed texts agree.
    c.earningsPerShare = std::max(0.01, cents(price / pick("pe", 5, 16)));
    c.priceToEarnings = cents(price / c.earningsPerShare);
    c.dividendPerShare = cents(c.earningsPerShare * pick("payout", 0.25, 0.75));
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

CompanyYear companyQuarter(const SymbolState& s, int thisYear, int year, int quarter) {
    const CompanyYear y = companyYear(s, thisYear, year);
    const QString key = s.seed.symbol + QStringLiteral("q%1%2").arg(year).arg(quarter);
    const double flow = spread(key + QStringLiteral("f"), 0.85, 1.15) / 4.0;
    const double stock = spread(key + QStringLiteral("s"), 0.95, 1.05);
    CompanyYear q = y;
    for (double* v : {&q.earningsPerShare, &q.dividendPerShare, &q.sales, &q.grossProfit,
                      &q.operatingProfit, &q.profitBeforeTax, &q.profitAfterTax})
        *v = cents(*v * flow);
    q.totalEquity = cents(y.totalEquity * stock);
    q.totalLiabilities = cents(y.totalLiabilities * stock);
    q.totalAssets = cents(q.totalEquity + q.totalLiabilities);
    q.reserves = cents(q.totalEquity - q.shareCapital);
    q.bookValuePerShare = cents(y.bookValuePerShare * stock);
    return q;
}

} // namespace sandbox
