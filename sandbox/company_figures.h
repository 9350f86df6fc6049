#pragma once

#include "sandbox/market_simulator.h"

#include <QDate>
#include <QString>

namespace sandbox {

// A stable number per text, so that company data is the same in every run.
quint32 stableHash(const QString& text);
// A value between low and high picked by the key's stable hash.
double spread(const QString& key, double low, double high);

// One year of a symbol's trading, as Key Statistics lists it.
struct TradingYear {
    int year = 0;
    double low = 0, high = 0, closing = 0;
    double avgVolume = 0;
};

// The year `year` of the symbol on the trading day `today`. The year that runs holds the day's
// trading and closes at the last price; on its first trading day its range is the day's, and
// the earlier days of a later date widen it the more of the year has gone. Closed years are
// drawn around the previous close.
TradingYear tradingYear(const SymbolState& s, const QDate& today, int year);

// The trading days (Monday to Friday) of today's year before today.
int tradingDaysBefore(const QDate& today);

// The last twelve months: all of this year and the end of the last.
struct PriceRange {
    double high = 0, low = 0;
};
PriceRange fiftyTwoWeekRange(const SymbolState& s, const QDate& today);

double sharesOutstanding(const SeedSymbol& s);

// One financial year of the company behind a symbol. Per-share figures are in rupees and follow
// the year's closing price (earnings at a plausible P/E, a dividend out of the earnings); the
// statement figures are in millions of rupees and add up (assets = liabilities + equity).
struct CompanyYear {
    double earningsPerShare = 0, dividendPerShare = 0, bookValuePerShare = 0;
    double priceToEarnings = 0, returnOnEquity = 0; // times, percent
    double sales = 0, grossProfit = 0, operatingProfit = 0, profitBeforeTax = 0, profitAfterTax = 0;
    double totalAssets = 0, totalLiabilities = 0, shareCapital = 0, reserves = 0, totalEquity = 0;
};
CompanyYear companyYear(const SymbolState& s, const QDate& today, int year);

// One quarter of a year: the year's flows shared out over its quarters, its balance sheet at
// the quarter's end.
CompanyYear companyQuarter(const SymbolState& s, const QDate& today, int year, int quarter);

} // namespace sandbox
