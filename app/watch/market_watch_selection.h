#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace app::watch {

// The market watch as the workspace's order commands read it; the watch implements it.
class MarketWatchSelection {
public:
    enum class Grid { main, upperCapped, lowerLocked };
    struct QuoteRow {
        QString marketCode;
        QString symbolCode;
    };
    static constexpr int kCapwatchTab = 7;

    virtual ~MarketWatchSelection() = default;
    virtual int tabIndex() const = 0;
    // The card style ("modern") instead of the column grid.
    virtual bool isCardStyle() const = 0;
    // The cells of the grid's current row by field name; none without a current cell. May
    // throw when the row cannot be read.
    virtual std::optional<QVariantMap> currentGridRow(Grid grid) const = 0;
    virtual QString selectedSymbol() const = 0;
    virtual QString selectedMarket() const = 0;
    virtual QList<QuoteRow> quoteRows() const = 0;
    // "REG" when listed there, else the first market listing it, else "REG".
    virtual QString preferredMarketOfSymbol(const QString& symbol) const = 0;
};

} // namespace app::watch
