#include "app/connections/symbol_quote.h"

#include "app/connections/quote_lookup.h"

#include <QJsonValue>
#include <cmath>

namespace app::connections {

namespace {
const QString kZero = QStringLiteral("0.00");

QString itemText(const QJsonValue& v) {
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return {};
}

// The item's text, or "0.00" when it is empty.
QString itemOrZero(const QJsonArray& l, int i) {
    const QString t = itemText(l.at(i));
    return t.isEmpty() ? kZero : t;
}

// Optional trailing items: "0.00" when absent or blank, else the trimmed text.
QString optionalItem(const QJsonArray& l, int i) {
    if (i >= l.size())
        return kZero;
    const QString t = itemText(l.at(i)).trimmed();
    return t.isEmpty() ? kZero : t;
}

double numberOr0(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

// Shortest decimal form with at least one decimal: 95 gives "95.0", 95.25 gives "95.25".
QString shortestWithDecimal(double v) {
    QString s = QString::number(v, 'g', 17);
    // Prefer the shortest text that reads back as the same number.
    for (int p = 1; p <= 17; ++p) {
        const QString t = QString::number(v, 'g', p);
        if (t.toDouble() == v) {
            s = t;
            break;
        }
    }
    if (!s.contains(u'.') && !s.contains(u'e'))
        s += QStringLiteral(".0");
    return s;
}

QString averagePrice(const QJsonArray& l) {
    if (l.size() <= 17)
        return kZero;
    const double v = numberOr0(itemText(l.at(13)));
    if (v <= 0)
        return kZero;
    double high = numberOr0(itemText(l.at(14)));
    double low = numberOr0(itemText(l.at(15)));
    const double last = numberOr0(itemText(l.at(8)));
    const double vol = numberOr0(itemText(l.at(17)));
    if (low <= 0 || high <= 0 || high < low) {
        if (last <= 0)
            return kZero;
        low = last / 5;
        high = last * 5;
    }
    const double lo = low * 0.98;
    const double hi = high * 1.02;
    if (v >= lo && v <= hi)
        return shortestWithDecimal(v);
    if (vol > 0) {
        const double per = v / vol;
        if (per >= lo && per <= hi)
            return QString::number(per, 'f', 2);
    }
    return kZero;
}
} // namespace

QString formatTwoDecimals(const QString& text) {
    if (text.isEmpty())
        return {};
    return QString::number(numberOr0(text), 'f', 2);
}

std::optional<SymbolQuoteTick> parseQuoteTick(const QJsonArray& l, const QuoteLookup* lookup) {
    if (l.size() < 20)
        return std::nullopt; // items up to 19 must exist
    bool okLast = false, okChange = false;
    const QString lastText = itemOrZero(l, 8);
    const QString changeText = itemOrZero(l, 16);
    const double last = lastText.trimmed().toDouble(&okLast);
    const double change = changeText.trimmed().toDouble(&okChange);
    if (!okLast || !okChange || !std::isfinite(last) || !std::isfinite(change))
        return std::nullopt;

    SymbolQuoteTick q;
    q.marketCode = itemText(l.at(1));
    q.symbolCode = itemText(l.at(0));
    if (lookup) {
        const SymbolMasterInfo info = lookup->symbolInfo(q.marketCode, q.symbolCode);
        q.symbolName = info.symbolName;
        q.symbolImg = info.logoUrl;
        q.securityStatus = info.securityStatus;
        q.isSharia = info.shariaStatus;
        const PriceBandInfo band = lookup->priceBand(q.marketCode, q.symbolCode);
        q.upperPrice = band.upperPrice;
        q.lowerPrice = band.lowerPrice;
    }
    q.lastTradePrice = lastText;
    q.netChange = changeText;
    const double base = last - change;
    q.netChangePercentage = base == 0 ? kZero : QString::number(change / base * 100, 'f', 2);
    q.totalTrades = itemOrZero(l, 18);
    q.lastTradeVolume = itemOrZero(l, 9);
    q.lastTradeTime = itemOrZero(l, 10);
    q.volume = itemOrZero(l, 17);
    q.avgPrice = averagePrice(l);
    q.highPrice = itemOrZero(l, 14);
    q.lowPrice = itemOrZero(l, 15);
    q.bidPrice = itemOrZero(l, 5);
    q.askPrice = itemOrZero(l, 6);
    q.lastDayClosingPrice = itemOrZero(l, 11);
    q.openPrice = itemOrZero(l, 19);
    q.bidVolume = itemOrZero(l, 4);
    q.askVolume = itemOrZero(l, 7);
    q.aggregateBuyVol = optionalItem(l, 20);
    q.aggregateBuyPrice = optionalItem(l, 21);
    q.aggregateSellPrice = optionalItem(l, 22);
    q.aggregateSellVol = optionalItem(l, 23);
    return q;
}

QVector<SymbolQuoteTick> parseFeedDataList(const QJsonArray& ticks, const QuoteLookup* lookup) {
    QVector<SymbolQuoteTick> out;
    out.reserve(ticks.size());
    for (const QJsonValue& t : ticks) {
        if (auto q = parseQuoteTick(t.toArray(), lookup))
            out.append(std::move(*q));
    }
    return out;
}

MarketDepthLevel parseDepthLevel(const QJsonArray& row) {
    MarketDepthLevel level;
    if (row.size() == 4) {
        level.price = itemText(row.at(0));
        level.volume = itemText(row.at(1));
        level.flag = itemText(row.at(2));
        level.orderId = itemText(row.at(3));
        level.orders = QString();
    } else {
        level.orders = itemText(row.at(0));
        level.volume = itemText(row.at(1));
        level.price = itemText(row.at(2));
        level.flag = QString();
        level.orderId = QString();
    }
    return level;
}

std::optional<MarketDepthBook> parseDepthBook(const QJsonArray& list) {
    if (list.size() < 3 || !list.at(0).isString() || !list.at(1).isString() ||
        !list.at(2).isArray())
        return std::nullopt;
    const QJsonArray sides = list.at(2).toArray();
    if (sides.size() < 2 || !sides.at(0).isArray() || !sides.at(1).isArray())
        return std::nullopt;
    MarketDepthBook book;
    book.symbol = list.at(0).toString();
    auto readSide = [](const QJsonArray& rows, QVector<MarketDepthLevel>& levels, double& total,
                       double& average) {
        levels.clear();
        double value = 0;
        total = 0;
        for (const QJsonValue& r : rows) {
            const MarketDepthLevel level = parseDepthLevel(r.toArray());
            const double v = numberOr0(level.volume);
            total += v;
            value += numberOr0(level.price) * v;
            levels.append(level);
        }
        average = total == 0 ? 0 : value / total;
    };
    readSide(sides.at(0).toArray(), book.buyLevels, book.totalBuyVolume, book.averageBuyPrice);
    readSide(sides.at(1).toArray(), book.sellLevels, book.totalSellVolume, book.averageSellPrice);
    return book;
}

} // namespace app::connections
