#pragma once

#include "sandbox/order_types.h"
#include "sandbox/seed_data.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

namespace sandbox {

struct StoredDevice {
    QString type;
    QString uniqueId;
    QString info;
    QString dateTime;
};

struct StoredSession {
    QString userId;
    QString deviceId;
    QString createdAt;
};

struct Position {
    QString market;
    QString symbol;
    qint64 quantity = 0;
    double averagePrice = 0;
};

struct CashMovement {
    qint64 id = 0;
    double amount = 0;
    QString narration;
    QString createdAt; // "yyyy-MM-dd HH:mm:ss" or a seed date "yyyy-MM-dd"
};

// Today's executions of one account in one symbol, summed by side.
struct DayTrades {
    QString market;
    QString symbol;
    qint64 boughtQty = 0, soldQty = 0;
    double boughtValue = 0, soldValue = 0;
};

struct WithdrawalRequest {
    qint64 serial = 0;
    QString clientCode;
    QString userId;
    double amount = 0;
    QString iban;
    QString status; // "Not Review", "Canceled"
    QString requestedAt;
};

struct ActivityRecord {
    QString createdAt; // unique, increasing: the paging cursor
    Order order;
    OrderEvent event;
    qint64 remaining = 0; // left to fill after this step (0 once the order ended)
};

// Everything that changes lives here, in SQLite: devices, sessions, credentials, preferences,
// orders, order events, executions, cash movements and positions. Secrets (session cookies,
// socket tokens, passwords, PINs) are stored only as salted or plain SHA-256 digests.
class Storage {
public:
    Storage();
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    bool open(const QString& dataDir, QString& error);
    // Fills the credentials, devices, positions and ledger from the seed the first time.
    bool seedIfEmpty(const SeedData& seed, QString& error);

    // Credentials.
    bool checkPassword(const QString& userId, const QString& password);
    bool checkPin(const QString& userId, const QString& pin);
    bool setPassword(const QString& userId, const QString& password);
    bool setPin(const QString& userId, const QString& pin);

    // Devices.
    QList<StoredDevice> boundDevices(const QString& userId);
    bool isDeviceBound(const QString& userId, const QString& uniqueId);
    bool bindDevice(const QString& userId, const StoredDevice& device);
    bool unbindDevice(const QString& userId, const QString& uniqueId);
    bool setPendingBinding(const QString& userId, const QString& uniqueId);
    bool hasPendingBinding(const QString& userId, const QString& uniqueId);
    bool clearPendingBinding(const QString& userId, const QString& uniqueId);

    // Sessions and socket tokens, by the digest of their secret.
    bool addSession(const QString& tokenHash, const StoredSession& session);
    bool findSession(const QString& tokenHash, StoredSession& session);
    bool endSession(const QString& tokenHash);
    // How many sessions ended; -1 when the database would not take the change.
    int endSessionsOfDevice(const QString& userId, const QString& deviceId);
    QList<StoredSession> activeSessions(const QString& userId);
    bool addSocketToken(const QString& tokenHash, const QString& userId,
                        const QString& sessionHash);
    QString userOfSocketToken(const QString& tokenHash); // empty when unknown or its session ended

    // Preferences.
    bool readPreference(const QString& userId, const QString& name, QString& value);
    bool writePreference(const QString& userId, const QString& name, const QString& value);

    // Orders and their history.
    bool saveOrder(const Order& order); // insert or update
    QList<Order> workingOrders();
    QList<Order> ordersOfClients(const QStringList& clients);
    bool orderHashUsed(const QString& hash);
    bool addEvent(const Order& order, const OrderEvent& event, QString* createdAt = nullptr);
    QList<ActivityRecord> activity(const QStringList& clients, const QString& after,
                                   const QString& ceiling, int limit);
    int activityCount(const QStringList& clients, const QString& ceiling);
    QString lastActivityTime(const QStringList& clients);
    qint64 nextCounter(const QString& name);

    // Money and positions.
    double cashBalance(const QString& client);
    bool addCashMovement(const QString& client, double amount, const QString& narration);
    // includeFlat also gives the rows sold down to zero (kept for today's report).
    QList<Position> positions(const QString& client, bool includeFlat = false);
    qint64 positionQuantity(const QString& client, const QString& market, const QString& symbol);
    bool applyFill(const Order& order, qint64 qty, double price);
    QList<CashMovement> cashMovements(const QString& client);
    // Fills of the account since `sinceUtc` ("yyyy-MM-dd HH:mm:ss.zzz"), by symbol.
    QList<DayTrades> tradesSince(const QString& client, const QString& sinceUtc);
    // The traded value of each order of the account that filled (house order id to the sum of
    // its fills' quantity times price): what its statement rows are priced at.
    QHash<QString, double> filledValues(const QString& client);

    // Withdrawal requests.
    qint64 addWithdrawal(const WithdrawalRequest& request); // the serial, 0 on failure
    QList<WithdrawalRequest> withdrawals(const QString& client);
    double pendingWithdrawalTotal(const QString& client);
    // Cancels an undecided request of that account; false when there is none.
    bool cancelWithdrawal(const QString& client, qint64 serial);

    bool transaction(const std::function<bool()>& work);

private:
    bool exec(const QString& sql, const QVariantList& binds = {});
    // True when the query gives at least one row.
    bool exists(const QString& sql, const QVariantList& binds);
    // A PIN is checked on every order; the slow salted digest runs once per user and PIN, later
    // checks compare a keyed fast digest held only in memory.
    QString connectionName_;
    QSqlDatabase db_;
    QHash<QString, QByteArray> verifiedPins_;
    QByteArray pinCacheKey_;
    QHash<QString, qint64> counters_; // mirrors the counters table
    QString lastEventTime_;           // mirrors the newest events.created_at
};

QString sha256Hex(const QString& text);

} // namespace sandbox
