#pragma once

#include "app/orders/order_form_ports.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

// The symbol master list and price bands of a small market.
class FakeSymbolDirectory : public app::orders::SymbolDirectory {
public:
    bool isListedSymbol(const QString& s) const override { return listed.contains(s); }
    bool isFutureSymbol(const QString& s) const override { return futures.contains(s); }
    QString cotStatus(const QString&, const QString& s) const override { return cot.value(s); }
    PriceBand priceBand(const QString& market, const QString& s) const override {
        return bands.value(market + "_" + s);
    }
    std::optional<std::pair<QString, QString>> firstWatchlistSymbol() const override {
        return first;
    }
    QSet<QString> listed{"ABC", "XYZ", "FUTA"};
    QSet<QString> futures{"FUTA"};
    QHash<QString, QString> cot{{"XYZ", "MTS"}};
    QHash<QString, PriceBand> bands{{"REG_ABC", {"100.00", "90.00", {}}},
                                    {"FUT_FUTA", {"55.00", "45.00", {}}}};
    std::optional<std::pair<QString, QString>> first;
};

class FakeOrderFeed : public app::orders::OrderFeed {
public:
    void sendFeedText(const QString& text) override { texts << text; }
    QStringList texts;
};

// Buying-power and account-list requests wait until the test answers them.
class FakeBuyingPowerSource : public app::orders::BuyingPowerSource {
public:
    struct Pending {
        Request request;
        Done done;
    };
    bool isNetworkAvailable() const override { return online; }
    void fetchBuyingPower(const Request& r, Done done) override { requests << Pending{r, done}; }
    void fetchAccountCodes(
        std::function<void(const std::optional<QStringList>&, const QString&)> done) override {
        if (codes)
            done(*codes, {});
        else
            done(std::nullopt, "offline");
    }
    bool online = true;
    std::optional<QStringList> codes = QStringList{"C1", "C2"};
    QList<Pending> requests;
};
