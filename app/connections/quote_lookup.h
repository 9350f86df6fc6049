#pragma once

#include <QString>

namespace app::connections {

// What a tick takes from the symbol master list and the day's cap-and-lock list. The watch-list
// subsystem owns both lists and implements this; with none, every looked-up field is empty.
struct SymbolMasterInfo {
    QString symbolName;
    QString logoUrl;
    QString securityStatus;
    QString shariaStatus;
};

struct PriceBandInfo {
    QString upperPrice; // uval
    QString lowerPrice; // lval
};

class QuoteLookup {
public:
    virtual ~QuoteLookup() = default;
    virtual SymbolMasterInfo symbolInfo(const QString& market, const QString& symbol) const = 0;
    virtual PriceBandInfo priceBand(const QString& market, const QString& symbol) const = 0;
};

// Forwards to a lookup set later: a feed router takes its lookup when it is made, before the
// session's lists exist.
struct ForwardingQuoteLookup : QuoteLookup {
    const QuoteLookup* target = nullptr;
    SymbolMasterInfo symbolInfo(const QString& market, const QString& symbol) const override {
        return target ? target->symbolInfo(market, symbol) : SymbolMasterInfo{};
    }
    PriceBandInfo priceBand(const QString& market, const QString& symbol) const override {
        return target ? target->priceBand(market, symbol) : PriceBandInfo{};
    }
};

} // namespace app::connections
