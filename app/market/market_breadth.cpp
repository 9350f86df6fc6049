/*
 * Turns breadth messages and "|"-separated index texts into typed values, and keeps the latest row
 * of each index. The parsers throw on malformed input, and the store turns a failed index parse
 * into a false result before it touches its lists. Codes and rows in the store are parallel lists:
 * the position of a code is the position of its row.
 */
#include "app/market/market_breadth.h"

#include "app/portfolio/reply_fields.h"

namespace app::market {

namespace reply = app::portfolio::reply;
using app::portfolio::ReplyFormatError;

MarketVolumeTotal parseMarketVolumeTotal(const QJsonObject& m) {
    MarketVolumeTotal t;
    t.mkt = reply::requiredText(m, QStringLiteral("mkt"));
    t.volume = reply::requiredInteger(m, QStringLiteral("volume"));
    t.value = reply::requiredInteger(m, QStringLiteral("value"));
    t.trades = reply::requiredInteger(m, QStringLiteral("trades"));
    return t;
}

MarketBreadth parseMarketBreadth(const QJsonObject& d) {
    MarketBreadth b;
    b.advanced = reply::integer(d, QStringLiteral("adv"));
    b.declined = reply::integer(d, QStringLiteral("dec"));
    b.unchanged = reply::integer(d, QStringLiteral("unc"));
    b.totalSymbols = reply::integer(d, QStringLiteral("totalSymbols"));
    b.exchVolume = reply::integer(d, QStringLiteral("exchVolume"));
    const auto list = reply::objectsOf(reply::requiredArray(d, QStringLiteral("totalVolumeByMkt")),
                                       QStringLiteral("totalVolumeByMkt"));
    // One bad entry throws out of the whole parse, so the caller never receives a partly filled
    // breadth.
    for (const QJsonObject& m : list)
        b.totalVolumeByMkt.append(parseMarketVolumeTotal(m));
    return b;
}

IndexSliderRow parseIndexSliderRow(const QString& text) {
    // Positions are counted after blank fields are dropped. A seven-field text with a blank volume
    // therefore has six left and is rejected.
    QStringList fields;
    for (const QString& f : text.split(QLatin1Char('|'))) {
        if (!f.trimmed().isEmpty())
            fields.append(f);
    }
    if (fields.isEmpty())
        return {};
    if (fields.size() < 7)
        throw ReplyFormatError(QStringLiteral("index row has %1 fields").arg(fields.size()));
    const auto number = [&](int i) {
        bool ok = false;
        const double d = fields[i].trimmed().toDouble(&ok);
        if (!ok)
            throw ReplyFormatError(QStringLiteral("index row field %1 is not a number").arg(i));
        return d;
    };
    IndexSliderRow r;
    r.code = fields[0];
    r.current = number(1);
    const double previous = number(2);
    r.high = number(3);
    r.low = number(4);
    bool ok = false;
    r.volume = fields[5].trimmed().toLongLong(&ok);
    if (!ok)
        throw ReplyFormatError(QStringLiteral("index row volume is not a whole number"));
    r.value = number(6);
    // With current 110, previous 100, high 120 and low 80, change is 10 and base is 100 again, so
    // changePercent is 10. The high distance is 20, or 16.67 percent of the high, and the low
    // distance is -20, or -25 percent of the low.
    r.change = r.current - previous;
    const double base = r.current - r.change;
    r.changePercent = r.change / base * 100;
    r.highDistance = r.high - base;
    r.highDistancePercent = r.highDistance / r.high * 100;
    r.lowDistance = r.low - base;
    r.lowDistancePercent = r.lowDistance / r.low * 100;
    return r;
}

bool IndexRowStore::applyIndexText(const QString& text) {
    IndexSliderRow row;
    try {
        row = parseIndexSliderRow(text);
    } catch (const ReplyFormatError&) {
        return false; // a malformed text changes no row
    }
    if (row.code.isEmpty())
        return false;
    if (!m_texts.contains(row.code))
        m_codes.append(row.code);
    m_texts.insert(row.code, text);
    // A new code was just appended, so its index equals the row count and the row is appended too.
    // A known code has a smaller index, and its row is replaced in place, which keeps the order of
    // first arrival.
    const qsizetype at = m_codes.indexOf(row.code);
    if (at < m_rows.size())
        m_rows[at] = row;
    else
        m_rows.append(row);
    return true;
}

IndexSliderRow IndexRowStore::rowOf(const QString& code) const {
    const qsizetype at = m_codes.indexOf(code);
    return at >= 0 && at < m_rows.size() ? m_rows.at(at) : IndexSliderRow{};
}

QString IndexRowStore::defaultIndexCode() const {
    if (m_codes.contains(QStringLiteral("KSE100")))
        return QStringLiteral("KSE100");
    // value(0) gives an empty string while no code is stored, where at(0) would be out of range.
    return m_codes.value(0);
}

} // namespace app::market
