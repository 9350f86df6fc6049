#pragma once

#include "sandbox/order_text.h"
#include "sandbox/order_types.h"
#include "sandbox/seed_data.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

namespace sandbox {

class MarketSimulator;
class Storage;

// The back office's order book: checks orders from the message socket, acknowledges, fills
// against the simulated book and the tape, rejects with exchange codes and cancels. Every step
// is stored and reported as a "pm" frame to the sockets of the order's user.
class OrderEngine : public QObject {
    Q_OBJECT
public:
    // Told to the user ("or") when an order step cannot be stored.
    static constexpr auto kStorageFailedText =
        "The back office could not store the order: its database cannot be written. Nothing "
        "was changed; try again later.";

    OrderEngine(const SeedData& seed, Storage& storage, MarketSimulator& market,
                QObject* parent = nullptr);

    // Handles one message-socket request of a signed-in user. Replies meant only for the sending
    // socket ("mr", "or") are returned; order events go out through userFrame.
    QStringList handle(const QString& userId, const OrderRequest& request);

    QStringList accountsOf(const QString& userId) const;
    bool ownsAccount(const QString& userId, const QString& account) const;
    double pendingBuyValue(const QString& account) const;
    // Quantity and value left to fill of the account's working orders on one side of a symbol.
    void pendingOf(const QString& account, const QString& market, const QString& symbol, bool buy,
                   qint64& quantity, double& value) const;
    qint64 pendingSellQuantity(const QString& account, const QString& market,
                               const QString& symbol) const;

Q_SIGNALS:
    void userFrame(const QString& userId, const QString& frame);

private:
    QStringList placeOrder(const QString& userId, const OrderRequest& request);
    QStringList cancelOrders(const QString& userId, const OrderRequest& request,
                             const QStringList& ids);
    QString validate(const QString& userId, Order& order, const OrderRequest& request,
                     int& symbolIndex);
    // False when storage refused the step; then nothing of it happened.
    bool record(Order& order, OrderEvent event, const std::function<bool()>& alsoStore = {});
    void reject(Order& order, const QString& code);
    void cancel(Order& order, const QString& text);
    void cancelRejected(const QString& userId, const Order& order, const QString& code);
    void fill(Order& order, qint64 qty, double price);
    void matchIncoming(Order& order, int symbolIndex);
    void onTrade(int symbolIndex, double price, qint64 volume);
    // Hands the symbol's working limit orders to the simulated book's by-order depth.
    void showResting(const QString& key);
    Order* findOrder(const QString& userId, const QString& id);
    QString nextId(const char* counter, const char* prefix);

    const SeedData& seed_;
    Storage& storage_;
    MarketSimulator& market_;
    QHash<QString, Order> working_;                 // house id -> working order
    QHash<QString, QSet<QString>> workingBySymbol_; // "REG_OGDC" -> house ids
    QHash<QString, Order> closed_; // orders that ended during this run, for refused cancels
};

QString utcStamp();

} // namespace sandbox
