#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

namespace app::order_status {

// The five order sides of the chip windows, in chip order, and their chip labels.
inline const std::array<QString, 5> kLogSides{QStringLiteral("BUY"), QStringLiteral("LBUY"),
                                              QStringLiteral("SELL"), QStringLiteral("SHORT SELL"),
                                              QStringLiteral("LSELL")};
inline const std::array<QString, 5> kLogSideLabels{
    QStringLiteral("Buy"), QStringLiteral("LBuy"), QStringLiteral("Sell"),
    QStringLiteral("Short Sell"), QStringLiteral("LSell")};

bool isBuySideText(const QString& side);
bool isSellSideText(const QString& side);
// Who a row's colour follows: the buy colour, the sell colour or the theme's text.
enum class SideTone { None, Buy, Sell };
SideTone sideToneOf(const QString& side);

// What the filter bar holds. Texts are applied when the refresh counter moves (Refresh, Enter, a
// picked suggestion); the market and the chips apply at once.
struct LogFilterState {
    QString accountText;
    QString symbolText;
    QString traderText;
    QString marketCode = QStringLiteral("ALL");
    QMap<QString, bool> sideSelection;
    int refreshCounter = 0;
};

// The filters as they were at the last refresh, ready to test rows: texts trimmed and upper-cased,
// the side set empty when no or all five chips are on.
class LogRowFilter {
public:
    LogRowFilter() = default;
    LogRowFilter(const LogFilterState& state, bool withSides);

    bool acceptsAccount(const QString& v) const { return same(m_account, v); }
    bool acceptsSymbol(const QString& v) const { return same(m_symbol, v); }
    bool acceptsTrader(const QString& v) const { return same(m_trader, v); }
    bool acceptsMarket(const QString& v) const { return m_market == u"ALL" || m_market == v; }
    bool acceptsSide(const QString& v) const { return m_sides.isEmpty() || m_sides.contains(v); }
    bool accepts(const QString& account, const QString& symbol, const QString& trader,
                 const QString& market, const QString& side) const {
        return acceptsAccount(account) && acceptsSymbol(symbol) && acceptsTrader(trader) &&
               acceptsMarket(market) && acceptsSide(side);
    }

private:
    static bool same(const QString& filter, const QString& v) {
        return filter.isEmpty() || filter.compare(v.trimmed(), Qt::CaseInsensitive) == 0;
    }
    QString m_account, m_symbol, m_trader, m_market = QStringLiteral("ALL");
    QStringList m_sides;
};

// The key a window's rows were computed for: refresh counter "|" market, and for the chip
// windows "|" and one "1"/"0" per side in chip order.
QString logCacheKey(const LogFilterState& state, bool withSides);

// Column widths are kept within these bounds.
inline constexpr int kMinLogColumnWidth = 50;
inline constexpr int kMaxLogColumnWidth = 400;
int clampLogColumnWidth(double width);

} // namespace app::order_status
