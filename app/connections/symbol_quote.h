#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace app::connections {

class QuoteLookup;
class SharedTextTail;

// One symbol's full quote row. Every field is a text with the feed's own formatting.
struct SymbolQuote {
    QString marketCode;
    QString symbolCode;
    QString symbolName;
    QString symbolImg;
    QString lastTradePrice;
    QString netChange;
    QString netChangePercentage;
    QString totalTrades;
    QString lastTradeVolume;
    QString lastTradeTime;
    QString volume;
    QString avgPrice;
    QString highPrice;
    QString lowPrice;
    QString upperPrice;
    QString lowerPrice;
    QString bidPrice;
    QString askPrice;
    QString lastDayClosingPrice;
    QString openPrice;
    QString bidVolume;
    QString askVolume;
    QString securityStatus;
    QString isSharia;
    QString aggregateBuyVol;
    QString aggregateBuyPrice;
    QString aggregateSellPrice;
    QString aggregateSellVol;

    QString key() const { return marketCode + u'_' + symbolCode; }
    bool operator==(const SymbolQuote&) const = default;
};

// Every text of a quote, in the feed's order (the order of its members above).
inline constexpr std::array<QString SymbolQuote::*, 28> kSymbolQuoteTexts = {
    &SymbolQuote::marketCode,
    &SymbolQuote::symbolCode,
    &SymbolQuote::symbolName,
    &SymbolQuote::symbolImg,
    &SymbolQuote::lastTradePrice,
    &SymbolQuote::netChange,
    &SymbolQuote::netChangePercentage,
    &SymbolQuote::totalTrades,
    &SymbolQuote::lastTradeVolume,
    &SymbolQuote::lastTradeTime,
    &SymbolQuote::volume,
    &SymbolQuote::avgPrice,
    &SymbolQuote::highPrice,
    &SymbolQuote::lowPrice,
    &SymbolQuote::upperPrice,
    &SymbolQuote::lowerPrice,
    &SymbolQuote::bidPrice,
    &SymbolQuote::askPrice,
    &SymbolQuote::lastDayClosingPrice,
    &SymbolQuote::openPrice,
    &SymbolQuote::bidVolume,
    &SymbolQuote::askVolume,
    &SymbolQuote::securityStatus,
    &SymbolQuote::isSharia,
    &SymbolQuote::aggregateBuyVol,
    &SymbolQuote::aggregateBuyPrice,
    &SymbolQuote::aggregateSellPrice,
    &SymbolQuote::aggregateSellVol,
};
static_assert(kSymbolQuoteTexts.size() * sizeof(QString) == sizeof(SymbolQuote),
              "every text of a quote is listed");

// A quote built from one tick list; stored wherever a SymbolQuote is expected.
using SymbolQuoteTick = SymbolQuote;

// The quote a symbol shows before its first tick: its name, logo, status and Sharia mark from
// the master list and its price band from the day's caps ("0" for an empty band), no trade
// time, "0.00" for the four aggregates and "0" for every other figure.
SymbolQuote blankSymbolQuoteFor(const QString& market, const QString& symbol,
                                const QuoteLookup* lookup);

// Parses one tick list (symbol, market, ..., up to 24 positions). Items 4 to 11 and 14 to 19 must
// exist; items 20 to 23 are optional. Gives nothing for a list that is too short or whose last
// price or change is not a number.
std::optional<SymbolQuoteTick> parseQuoteTick(const QJsonArray& tick, const QuoteLookup* lookup);
// The same over the items as texts (the fast frame decoder gives them so, off the UI thread).
std::optional<SymbolQuoteTick> parseQuoteTickItems(const QStringList& items,
                                                   const QuoteLookup* lookup);
// The same into `quote` (a fresh one), moving the texts it keeps out of `items` instead of
// copying them: for a reader that refills its own list for the next tick. False, with `quote`
// unspecified, where parseQuoteTickItems gives nothing. The change percentage goes into `tail`
// (the room after the items in their buffer) when one is given.
bool takeQuoteTickItems(QStringList& items, SymbolQuoteTick& quote, const QuoteLookup* lookup,
                        SharedTextTail* tail = nullptr);
// Fills the fields that come from the symbol master list and the day's price band.
void fillFromLookup(SymbolQuote& quote, const QuoteLookup* lookup);

// The message's "d" is a list of tick lists; unparsable ticks are left out.
QVector<SymbolQuoteTick> parseFeedDataList(const QJsonArray& ticks, const QuoteLookup* lookup);

// "" for an empty text, else the number with exactly two decimals ("0.00" when unreadable).
QString formatTwoDecimals(const QString& text);
// Two to four decimals ("0.00##"): -1.5 gives "-1.50", 0.12345 "0.1235"; "" for ""; a text that
// is not a number is read as 0, as by formatTwoDecimals.
QString formatPriceText(const QString& text);

struct MarketDepthLevel {
    QString price = QStringLiteral("0.0");
    QString volume = QStringLiteral("0");
    QString flag = QStringLiteral("0");
    QString orders = QStringLiteral("0");
    QString orderId;
    bool operator==(const MarketDepthLevel&) const = default;
};

struct MarketDepthBook {
    QString symbol;
    QVector<MarketDepthLevel> buyLevels = QVector<MarketDepthLevel>(10);
    QVector<MarketDepthLevel> sellLevels = QVector<MarketDepthLevel>(10);
    double totalBuyVolume = 0;
    double averageBuyPrice = 0;
    double totalSellVolume = 0;
    double averageSellPrice = 0;
};

// A by-order row is [price, volume, flag, orderId]; a by-price row [orders, volume, price].
MarketDepthLevel parseDepthLevel(const QJsonArray& row);
// [symbol, market, [buy rows, sell rows]]; nothing when the shape differs.
std::optional<MarketDepthBook> parseDepthBook(const QJsonArray& list);

} // namespace app::connections
