/*
 * Keeps the sandbox's state in one SQLite file: credentials, devices, sessions, orders, events,
 * cash, positions and withdrawals. open() must come first, as it connects and creates the tables;
 * seedIfEmpty() then fills them once. Writes mostly go through exec(), which logs a failure and
 * returns false, while reads return an empty or zero result on failure. Balances are not stored
 * but summed from cash movements, and fills are kept as events from which trade totals are
 * computed. PINs, counters and the last event time also have in-memory copies that must stay in
 * step with the tables.
 */
#include "sandbox/storage.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace sandbox {

namespace {

// Changing this makes stored password and PIN digests unverifiable, because the round count is not
// saved with them.
constexpr int kDigestRounds = 2000;

// UTC in a fixed-width form, so comparing or sorting the text follows time. The resolution is one
// second, which is too coarse for events; addEvent() builds its own time.
QString nowText() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QByteArray randomSalt() {
    QByteArray salt(16, Qt::Uninitialized);
    // Four 32-bit values fill the 16 bytes exactly, so the two numbers must change together. The
    // result is 32 hex characters.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
    return salt.toHex();
}

// PBKDF2 with SHA-256, 32 bytes long, returned as 64 hex characters. The salt is used in its hex
// text form, the same bytes that are stored and read back by the check methods.
QString secretDigest(const QString& secret, const QByteArray& salt) {
    return QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                                  secret.toUtf8(), salt,
                                                                  kDigestRounds, 32)
                                   .toHex());
}

// Builds the list for an IN or VALUES clause: 3 gives "?,?,?". Zero gives an empty string, which
// is why methods taking a client list return early when it is empty.
QString placeholders(int n) {
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// Reads by position: the indexes follow kOrderColumns, so a query must select exactly those
// columns in that order.
Order readOrder(const QSqlQuery& q) {
    Order o;
    o.houseOrderId = q.value(0).toString();
    o.exchOrderId = q.value(1).toString();
    o.userId = q.value(2).toString();
    o.clientCode = q.value(3).toString();
    o.market = q.value(4).toString();
    o.symbol = q.value(5).toString();
    o.side = q.value(6).toString();
    o.houseSide = q.value(7).toString();
    o.orderType = q.value(8).toString();
    o.timeInForce = q.value(9).toString();
    o.price = q.value(10).toDouble();
    o.stopLimit = q.value(11).toDouble();
    o.quantity = q.value(12).toLongLong();
    o.cumQty = q.value(13).toLongLong();
    o.disclosed = q.value(14).toLongLong();
    o.status = q.value(15).toString();
    o.stopLimitOrder = q.value(16).toBool();
    o.triggered = q.value(17).toBool();
    o.orderHash = q.value(18).toString();
    o.createdAt = q.value(19).toString();
    return o;
}

// Shared by the order SELECTs and by saveOrder(). A new column has to be added here, in
// readOrder(), in the values bound by saveOrder() and in its placeholder count of 20.
const char* kOrderColumns =
    "house_id, exch_id, user_id, client_code, market, symbol, side, house_side, order_type, tif, "
    "price, "
    "stop_limit, qty, cum_qty, disclosed, status, is_slo, triggered, order_hash, created_at";

} // namespace

// Without a salt the same token always gives the same 64 characters, so a row can be found by its
// digest. Passwords and PINs use secretDigest() instead.
QString sha256Hex(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Qt registers connections by name for the whole process, so a random name lets several Storage
// objects exist side by side. The PIN cache key is also new for each object.
Storage::Storage()
    : connectionName_(QStringLiteral("sandbox-") +
                      QString::number(QRandomGenerator::global()->generate()))
    , pinCacheKey_(randomSalt()) {}

Storage::~Storage() {
    db_.close();
    // The handle must be released before removeDatabase(), otherwise Qt warns that the connection
    // is still in use.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

// False means either no row or a failed query; the two can't be told apart here, and nothing is
// logged.
bool Storage::exists(const QString& sql, const QVariantList& binds) {
    QSqlQuery q(db_);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& b : binds)
        q.addBindValue(b);
    return q.exec() && q.next();
}

// Binds values by position. True means that the statement ran, not that it changed a row: an
// UPDATE matching nothing also returns true.
bool Storage::exec(const QString& sql, const QVariantList& binds) {
    QSqlQuery q(db_);
    if (!q.prepare(sql)) {
        qWarning("sandbox storage: %s", qPrintable(q.lastError().text()));
        return false;
    }
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec()) {
        qWarning("sandbox storage: %s", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// Runs the work between BEGIN and COMMIT and rolls back when it returns false, so the work must
// pass on every failed write. SQLite does not nest transactions: a call from inside the work fails
// at BEGIN.
bool Storage::transaction(const std::function<bool()>& work) {
    if (!db_.transaction())
        return false;
    if (!work()) {
        db_.rollback();
        return false;
    }
    return db_.commit();
}

bool Storage::open(const QString& dataDir, QString& error) {
    if (!QDir().mkpath(dataDir)) {
        error = QStringLiteral("cannot create data folder ") + dataDir;
        return false;
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db_.setDatabaseName(QDir(dataDir).filePath(QStringLiteral("sandbox.sqlite")));
    if (!db_.open()) {
        error = QStringLiteral("cannot open the database: ") + db_.lastError().text();
        return false;
    }
    // Runs in this order at each start. An existing table is left as it is, so editing a CREATE
    // statement does not alter a database already on disk. Several INSERTs name no columns and
    // depend on the column order given here, among them those for credentials, devices, sessions
    // and positions.
    const char* schema[] = {
        "PRAGMA journal_mode=WAL",
        // A test double: what was written survives a process restart (the OS keeps it); no
        // fsync per order.
        "PRAGMA synchronous=OFF",
        "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT)",
        "CREATE TABLE IF NOT EXISTS credentials (user_id TEXT PRIMARY KEY, password_salt TEXT, "
        "password_hash TEXT, "
        "pin_salt TEXT, pin_hash TEXT)",
        "CREATE TABLE IF NOT EXISTS devices (user_id TEXT, unique_id TEXT, type TEXT, info TEXT, "
        "bound_at TEXT, "
        "PRIMARY KEY (user_id, unique_id))",
        "CREATE TABLE IF NOT EXISTS pending_bindings (user_id TEXT, unique_id TEXT, requested_at "
        "TEXT, "
        "PRIMARY KEY (user_id, unique_id))",
        "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, user_id TEXT, device_id "
        "TEXT, "
        "created_at TEXT, active INTEGER)",
        "CREATE TABLE IF NOT EXISTS socket_tokens (token_hash TEXT PRIMARY KEY, user_id TEXT, "
        "session_hash TEXT, "
        "created_at TEXT)",
        "CREATE TABLE IF NOT EXISTS preferences (user_id TEXT, name TEXT, value TEXT, PRIMARY KEY "
        "(user_id, name))",
        "CREATE TABLE IF NOT EXISTS orders (house_id TEXT PRIMARY KEY, exch_id TEXT, user_id TEXT, "
        "client_code TEXT, "
        "market TEXT, symbol TEXT, side TEXT, house_side TEXT, order_type TEXT, tif TEXT, price "
        "REAL, stop_limit REAL, "
        "qty INTEGER, cum_qty INTEGER, disclosed INTEGER, status TEXT, is_slo INTEGER, triggered "
        "INTEGER, "
        "order_hash TEXT UNIQUE, created_at TEXT)",
        "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY AUTOINCREMENT, created_at TEXT "
        "UNIQUE, "
        "house_id TEXT, exch_id TEXT, user_id TEXT, client_code TEXT, market TEXT, symbol TEXT, "
        "side TEXT, "
        "house_side TEXT, order_type TEXT, status TEXT, exec_type TEXT, qty INTEGER, cum_qty "
        "INTEGER, "
        "remaining INTEGER, disclosed INTEGER, price REAL, stop_limit REAL, last_qty INTEGER, "
        "last_px REAL, "
        "ticket TEXT, reject_code TEXT, text TEXT, order_time TEXT)",
        "CREATE INDEX IF NOT EXISTS events_client ON events (client_code, created_at)",
        "CREATE TABLE IF NOT EXISTS cash_movements (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "client_code TEXT, "
        "amount REAL, narration TEXT, created_at TEXT)",
        "CREATE TABLE IF NOT EXISTS positions (client_code TEXT, market TEXT, symbol TEXT, "
        "quantity INTEGER, "
        "avg_price REAL, PRIMARY KEY (client_code, market, symbol))",
        "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER)",
        "CREATE TABLE IF NOT EXISTS withdrawals (serial INTEGER PRIMARY KEY AUTOINCREMENT, "
        "client_code TEXT, user_id TEXT, amount REAL, iban TEXT, status TEXT, requested_at TEXT)",
    };
    // Stops at the first statement that fails and names it in the error; statements already run
    // stay in effect.
    for (const char* sql : schema)
        if (!exec(QLatin1String(sql))) {
            error = QStringLiteral("cannot prepare the database: ") + QLatin1String(sql);
            return false;
        }
    return true;
}

bool Storage::seedIfEmpty(const SeedData& seed, QString& error) {
    // The flag in meta decides, not the contents of the tables, so a seeded database keeps its
    // changes over restarts and ignores later edits of the seed file.
    QSqlQuery q(db_);
    if (q.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'seeded'")) && q.next())
        return true;
    // One transaction for all users: a failure leaves neither half a seed nor the flag, and the
    // next start tries again.
    const bool ok = transaction([&]() {
        for (const SeedUser& u : seed.users) {
            // Password and PIN get separate salts, so equal values still give different digests.
            const QByteArray ps = randomSalt(), ns = randomSalt();
            if (!exec(QStringLiteral("INSERT OR REPLACE INTO credentials VALUES (?,?,?,?,?)"),
                      {u.userId, QString::fromLatin1(ps), secretDigest(u.password, ps),
                       QString::fromLatin1(ns), secretDigest(u.pin, ns)}))
                return false;
            for (const SeedDevice& d : u.boundDevices)
                if (!exec(QStringLiteral("INSERT OR REPLACE INTO devices VALUES (?,?,?,?,?)"),
                          {u.userId, d.uniqueId, d.type, d.info, d.dateTime}))
                    return false;
            // Sessions of other devices can never be resumed: their secret is thrown away.
            for (const SeedDevice& d : u.otherSessions)
                if (!exec(QStringLiteral("INSERT INTO sessions VALUES (?,?,?,?,1)"),
                          {sha256Hex(QString::fromLatin1(randomSalt())), u.userId, d.uniqueId,
                           d.dateTime}))
                    return false;
            for (const SeedAccount& a : u.accounts) {
                // The opening balance is chosen so that all movements add up to the seed's cash.
                // With cash 1000 and ledger entries of 200 and -50, the sum is 150 and the opening
                // entry 850, and cashBalance() returns 1000.
                double ledgerSum = 0;
                for (const SeedLedgerEntry& l : a.ledger)
                    ledgerSum += l.amount;
                if (!exec(QStringLiteral("INSERT INTO cash_movements (client_code, amount, "
                                         "narration, created_at) "
                                         "VALUES (?,?,?,?)"),
                          {a.code, a.cash - ledgerSum, QStringLiteral("Opening balance"),
                           QStringLiteral("2026-11-30")}))
                    return false;
                for (const SeedLedgerEntry& l : a.ledger)
                    if (!exec(QStringLiteral("INSERT INTO cash_movements (client_code, amount, "
                                             "narration, created_at) "
                                             "VALUES (?,?,?,?)"),
                              {a.code, l.amount, l.narration, l.date}))
                        return false;
                // Seed holdings are written without a cash movement: the seed's cash is taken as
                // the balance with these shares already owned.
                for (const SeedHolding& h : a.holdings)
                    if (!exec(QStringLiteral("INSERT OR REPLACE INTO positions VALUES (?,?,?,?,?)"),
                              {a.code, h.market, h.symbol, h.quantity, h.averagePrice}))
                        return false;
            }
        }
        // Written last and inside the transaction, so the flag is there only if every row before
        // it is.
        return exec(QStringLiteral("INSERT INTO meta VALUES ('seeded', ?)"), {nowText()});
    });
    if (!ok)
        error = QStringLiteral("cannot write the seed into the database");
    return ok;
}

// An unknown user has no row and fails like a wrong password. There is no cache, so every check of
// a known user costs the full key derivation.
bool Storage::checkPassword(const QString& userId, const QString& password) {
    QSqlQuery q(db_);
    q.prepare(
        QStringLiteral("SELECT password_salt, password_hash FROM credentials WHERE user_id = ?"));
    q.addBindValue(userId);
    return q.exec() && q.next() &&
           secretDigest(password, q.value(0).toString().toLatin1()) == q.value(1).toString();
}

bool Storage::checkPin(const QString& userId, const QString& pin) {
    // A cheap keyed hash stands for the PIN in memory, so that repeated checks skip the slow
    // derivation and the cache holds no plain PIN.
    const QByteArray fast =
        QMessageAuthenticationCode::hash(pin.toUtf8(), pinCacheKey_, QCryptographicHash::Sha256);
    const auto cached = verifiedPins_.constFind(userId);
    // Only a match answers from the cache. A different PIN goes on to the database and is judged
    // there.
    if (cached != verifiedPins_.constEnd() && *cached == fast)
        return true;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT pin_salt, pin_hash FROM credentials WHERE user_id = ?"));
    q.addBindValue(userId);
    if (!(q.exec() && q.next() &&
          secretDigest(pin, q.value(0).toString().toLatin1()) == q.value(1).toString()))
        return false;
    // Only verified PINs are remembered; a wrong one leaves the earlier entry in place.
    verifiedPins_.insert(userId, fast);
    return true;
}

// Each change takes a new salt, written in the same statement as the digest so that the two always
// fit together. An unknown user matches no row, and the call still returns true.
bool Storage::setPassword(const QString& userId, const QString& password) {
    const QByteArray salt = randomSalt();
    return exec(
        QStringLiteral(
            "UPDATE credentials SET password_salt = ?, password_hash = ? WHERE user_id = ?"),
        {QString::fromLatin1(salt), secretDigest(password, salt), userId});
}

bool Storage::setPin(const QString& userId, const QString& pin) {
    // The cached entry must go, or checkPin() would keep accepting the old PIN. If the write then
    // fails, the next check simply reads the old digest again.
    verifiedPins_.remove(userId);
    const QByteArray salt = randomSalt();
    return exec(
        QStringLiteral("UPDATE credentials SET pin_salt = ?, pin_hash = ? WHERE user_id = ?"),
        {QString::fromLatin1(salt), secretDigest(pin, salt), userId});
}

// Oldest binding first. A failed query looks the same as a user without devices.
QList<StoredDevice> Storage::boundDevices(const QString& userId) {
    QList<StoredDevice> out;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral(
        "SELECT type, unique_id, info, bound_at FROM devices WHERE user_id = ? ORDER BY bound_at"));
    q.addBindValue(userId);
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString()});
    return out;
}

bool Storage::isDeviceBound(const QString& userId, const QString& uniqueId) {
    return exists(QStringLiteral("SELECT 1 FROM devices WHERE user_id = ? AND unique_id = ?"),
                  {userId, uniqueId});
}

// User and device id form the key, so binding a device again replaces its type, info and time
// instead of adding a second row.
bool Storage::bindDevice(const QString& userId, const StoredDevice& d) {
    return exec(QStringLiteral("INSERT OR REPLACE INTO devices VALUES (?,?,?,?,?)"),
                {userId, d.uniqueId, d.type, d.info, d.dateTime});
}

bool Storage::unbindDevice(const QString& userId, const QString& uniqueId) {
    // A DELETE that matches nothing still succeeds, so this check is what lets the caller see that
    // the device was not bound. False can also mean a failed write.
    if (!isDeviceBound(userId, uniqueId))
        return false;
    return exec(QStringLiteral("DELETE FROM devices WHERE user_id = ? AND unique_id = ?"),
                {userId, uniqueId});
}

// Asking again for the same device only renews the time of the request.
bool Storage::setPendingBinding(const QString& userId, const QString& uniqueId) {
    return exec(QStringLiteral("INSERT OR REPLACE INTO pending_bindings VALUES (?,?,?)"),
                {userId, uniqueId, nowText()});
}

bool Storage::hasPendingBinding(const QString& userId, const QString& uniqueId) {
    return exists(
        QStringLiteral("SELECT 1 FROM pending_bindings WHERE user_id = ? AND unique_id = ?"),
        {userId, uniqueId});
}

// Also true when no request was pending.
bool Storage::clearPendingBinding(const QString& userId, const QString& uniqueId) {
    return exec(QStringLiteral("DELETE FROM pending_bindings WHERE user_id = ? AND unique_id = ?"),
                {userId, uniqueId});
}

// Stores the session as active. The digest is the primary key, so adding the same one twice fails.
bool Storage::addSession(const QString& tokenHash, const StoredSession& s) {
    return exec(QStringLiteral("INSERT INTO sessions VALUES (?,?,?,?,1)"),
                {tokenHash, s.userId, s.deviceId, s.createdAt});
}

// Ended sessions count as not found. When it returns false, s is left untouched.
bool Storage::findSession(const QString& tokenHash, StoredSession& s) {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral(
        "SELECT user_id, device_id, created_at FROM sessions WHERE token_hash = ? AND active = 1"));
    q.addBindValue(tokenHash);
    if (!q.exec() || !q.next())
        return false;
    s = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return true;
}

// The row stays and is only marked inactive. Socket tokens issued for the session stop working
// with it, because userOfSocketToken() checks this flag.
bool Storage::endSession(const QString& tokenHash) {
    return exec(QStringLiteral("UPDATE sessions SET active = 0 WHERE token_hash = ?"), {tokenHash});
}

// Returns how many sessions were ended, 0 when there were none and -1 when the statement failed.
// Sessions ended earlier are filtered out and not counted.
int Storage::endSessionsOfDevice(const QString& userId, const QString& deviceId) {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral(
        "UPDATE sessions SET active = 0 WHERE user_id = ? AND device_id = ? AND active = 1"));
    q.addBindValue(userId);
    q.addBindValue(deviceId);
    if (!q.exec()) {
        qWarning("sandbox storage: %s", qPrintable(q.lastError().text()));
        return -1;
    }
    return q.numRowsAffected();
}

// Oldest first, so the first entry is the session that has been open longest.
QList<StoredSession> Storage::activeSessions(const QString& userId) {
    QList<StoredSession> out;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral(
        "SELECT user_id, device_id, created_at FROM sessions WHERE user_id = ? AND active = 1 "
        "ORDER BY created_at"));
    q.addBindValue(userId);
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

bool Storage::addSocketToken(const QString& tokenHash, const QString& userId,
                             const QString& sessionHash) {
    return exec(QStringLiteral("INSERT INTO socket_tokens VALUES (?,?,?,?)"),
                {tokenHash, userId, sessionHash, nowText()});
}

// The join makes a token valid exactly as long as its session is active; nothing has to be deleted
// from socket_tokens when a session ends.
QString Storage::userOfSocketToken(const QString& tokenHash) {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral(
        "SELECT t.user_id FROM socket_tokens t JOIN sessions s ON s.token_hash = t.session_hash "
        "WHERE t.token_hash = ? AND s.active = 1"));
    q.addBindValue(tokenHash);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// False means that the preference was not stored or could not be read; value then keeps what the
// caller put in, such as a default.
bool Storage::readPreference(const QString& userId, const QString& name, QString& value) {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT value FROM preferences WHERE user_id = ? AND name = ?"));
    q.addBindValue(userId);
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        return false;
    value = q.value(0).toString();
    return true;
}

bool Storage::writePreference(const QString& userId, const QString& name, const QString& value) {
    return exec(QStringLiteral("INSERT OR REPLACE INTO preferences VALUES (?,?,?)"),
                {userId, name, value});
}

// Used for new orders and for updates alike. REPLACE removes any row that conflicts on a unique
// column, so besides the same house_id, another order with the same order_hash would go too.
// orderHashUsed() tells beforehand whether a hash is taken.
bool Storage::saveOrder(const Order& o) {
    return exec(QStringLiteral("INSERT OR REPLACE INTO orders (") + QLatin1String(kOrderColumns) +
                    QStringLiteral(") VALUES (") + placeholders(20) + QLatin1Char(')'),
                {o.houseOrderId,
                 o.exchOrderId,
                 o.userId,
                 o.clientCode,
                 o.market,
                 o.symbol,
                 o.side,
                 o.houseSide,
                 o.orderType,
                 o.timeInForce,
                 o.price,
                 o.stopLimit,
                 o.quantity,
                 o.cumQty,
                 o.disclosed,
                 o.status,
                 o.stopLimitOrder ? 1 : 0,
                 o.triggered ? 1 : 0,
                 o.orderHash,
                 o.createdAt});
}

// Selects by the three status codes in the query, oldest first, the order in which the orders were
// created.
QList<Order> Storage::workingOrders() {
    QList<Order> out;
    QSqlQuery q(db_);
    if (q.exec(QStringLiteral("SELECT ") + QLatin1String(kOrderColumns) +
               QStringLiteral(" FROM orders WHERE status IN ('0','1','A') ORDER BY created_at")))
        while (q.next())
            out.append(readOrder(q));
    return out;
}

// Newest first, in contrast to workingOrders(), and with no filter on status.
QList<Order> Storage::ordersOfClients(const QStringList& clients) {
    QList<Order> out;
    if (clients.isEmpty())
        return out;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT ") + QLatin1String(kOrderColumns) +
              QStringLiteral(" FROM orders WHERE client_code IN (") + placeholders(clients.size()) +
              QStringLiteral(") ORDER BY created_at DESC"));
    for (const QString& c : clients)
        q.addBindValue(c);
    if (q.exec())
        while (q.next())
            out.append(readOrder(q));
    return out;
}

// The lookup uses the index that the UNIQUE constraint creates, so it stays quick as orders pile
// up.
bool Storage::orderHashUsed(const QString& hash) {
    return exists(QStringLiteral("SELECT 1 FROM orders WHERE order_hash = ?"), {hash});
}

bool Storage::addEvent(const Order& o, const OrderEvent& e, QString* createdAtOut) {
    // Record times are the activity log's paging cursor, so they must be unique and increasing.
    QString createdAt =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // On the first event after a start the latest stored time is fetched, so the sequence
    // continues over restarts. An empty table gives an empty text, which sorts before every time.
    if (lastEventTime_.isEmpty()) {
        QSqlQuery last(db_);
        if (last.exec(QStringLiteral("SELECT MAX(created_at) FROM events")) && last.next())
            lastEventTime_ = last.value(0).toString();
    }
    // Applies when two events fall in the same millisecond or the clock was set back. If the last
    // time ended in 12.345 and the clock still says 12.345, the new event gets 12.346. Comparing
    // as text works because the format has a fixed width.
    if (createdAt <= lastEventTime_) {
        const QDateTime p =
            QDateTime::fromString(lastEventTime_, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        createdAt = p.addMSecs(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    // Moved on before the insert, so a failed write uses up its time and leaves a gap, which does
    // no harm to a cursor.
    lastEventTime_ = createdAt;
    if (createdAtOut)
        *createdAtOut = createdAt;
    // The 24 values must keep the order of the column list. Status comes from the event while
    // quantities and prices come from the order, so the row shows the order as it stood at that
    // moment and later changes don't alter it.
    return exec(
        QStringLiteral(
            "INSERT INTO events (created_at, house_id, exch_id, user_id, client_code, market, "
            "symbol, "
            "side, house_side, order_type, status, exec_type, qty, cum_qty, remaining, disclosed, "
            "price, stop_limit, last_qty, last_px, ticket, reject_code, text, order_time) VALUES "
            "(") +
            placeholders(24) + QLatin1Char(')'),
        {createdAt,
         o.houseOrderId,
         o.exchOrderId,
         o.userId,
         o.clientCode,
         o.market,
         o.symbol,
         o.side,
         o.houseSide,
         o.orderType,
         e.status,
         e.execType,
         o.quantity,
         o.cumQty,
         (o.isWorking() || e.status == QLatin1String("2")) ? o.remaining() : 0,
         o.disclosed,
         o.price,
         o.stopLimit,
         e.lastQty,
         e.lastPrice,
         e.ticket,
         e.rejectCode,
         e.text,
         e.time});
}

// Returns one page, oldest first: records later than "after" and no later than the ceiling. To go
// on, pass the createdAt of the last record as the next "after". A fixed ceiling keeps events that
// arrive meanwhile out of the pages.
QList<ActivityRecord> Storage::activity(const QStringList& clients, const QString& after,
                                        const QString& ceiling, int limit) {
    QList<ActivityRecord> out;
    if (clients.isEmpty())
        return out;
    QSqlQuery q(db_);
    QString sql =
        QStringLiteral(
            "SELECT created_at, house_id, exch_id, user_id, client_code, market, symbol, side, "
            "house_side, "
            "order_type, status, exec_type, qty, cum_qty, remaining, disclosed, price, stop_limit, "
            "last_qty, last_px, ticket, reject_code, text, order_time FROM events WHERE "
            "client_code IN (") +
        placeholders(clients.size()) + QStringLiteral(") AND created_at > ?");
    // An empty ceiling means no upper bound. The same test is repeated when binding, and both must
    // agree or the values would shift by one place.
    if (!ceiling.isEmpty())
        sql += QStringLiteral(" AND created_at <= ?");
    sql += QStringLiteral(" ORDER BY created_at LIMIT ?");
    q.prepare(sql);
    // Bound in the order the marks appear in the SQL: clients, after, ceiling if any, limit.
    for (const QString& c : clients)
        q.addBindValue(c);
    q.addBindValue(after.isNull() ? QStringLiteral("") : after); // NULL would match nothing
    if (!ceiling.isEmpty())
        q.addBindValue(ceiling);
    q.addBindValue(limit);
    if (!q.exec())
        return out;
    while (q.next()) {
        ActivityRecord r;
        r.createdAt = q.value(0).toString();
        Order& o = r.order;
        o.houseOrderId = q.value(1).toString();
        o.exchOrderId = q.value(2).toString();
        o.userId = q.value(3).toString();
        o.clientCode = q.value(4).toString();
        o.market = q.value(5).toString();
        o.symbol = q.value(6).toString();
        o.side = q.value(7).toString();
        o.houseSide = q.value(8).toString();
        o.orderType = q.value(9).toString();
        // One stored status fills both the event and the order, so the order shows its status as
        // of this event. Order fields that the table lacks, such as timeInForce and orderHash,
        // keep their defaults.
        r.event.status = o.status = q.value(10).toString();
        r.event.execType = q.value(11).toString();
        o.quantity = q.value(12).toLongLong();
        o.cumQty = q.value(13).toLongLong();
        r.remaining = q.value(14).toLongLong();
        o.disclosed = q.value(15).toLongLong();
        o.price = q.value(16).toDouble();
        o.stopLimit = q.value(17).toDouble();
        r.event.lastQty = q.value(18).toLongLong();
        r.event.lastPrice = q.value(19).toDouble();
        r.event.ticket = q.value(20).toString();
        r.event.rejectCode = q.value(21).toString();
        r.event.text = q.value(22).toString();
        r.event.time = q.value(23).toString();
        out.append(r);
    }
    return out;
}

// Counts with the same client and ceiling filters as activity(), but without a lower bound, so it
// is the total over all pages and not what remains after a cursor.
int Storage::activityCount(const QStringList& clients, const QString& ceiling) {
    if (clients.isEmpty())
        return 0;
    QSqlQuery q(db_);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM events WHERE client_code IN (") +
                  placeholders(clients.size()) + QLatin1Char(')');
    if (!ceiling.isEmpty())
        sql += QStringLiteral(" AND created_at <= ?");
    q.prepare(sql);
    for (const QString& c : clients)
        q.addBindValue(c);
    if (!ceiling.isEmpty())
        q.addBindValue(ceiling);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

// MAX over no rows is NULL and becomes an empty string. The result has the form that activity()
// and activityCount() take as ceiling, where an empty one means unbounded.
QString Storage::lastActivityTime(const QStringList& clients) {
    if (clients.isEmpty())
        return {};
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT MAX(created_at) FROM events WHERE client_code IN (") +
              placeholders(clients.size()) + QLatin1Char(')'));
    for (const QString& c : clients)
        q.addBindValue(c);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

qint64 Storage::nextCounter(const QString& name) {
    auto it = counters_.find(name);
    // The table is read only on the first use of a name; after that the value in memory leads. A
    // name without a row starts from 0, so its first number is 1.
    if (it == counters_.end()) {
        qint64 value = 0;
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT value FROM counters WHERE name = ?"));
        q.addBindValue(name);
        if (q.exec() && q.next())
            value = q.value(0).toLongLong();
        it = counters_.insert(name, value);
    }
    ++*it;
    // Written on every call, so that after a restart the count goes on from the last stored number
    // instead of repeating old ones.
    exec(QStringLiteral("INSERT OR REPLACE INTO counters VALUES (?, ?)"), {name, *it});
    return *it;
}

// The sum of all movements of the client, opening balance included. COALESCE turns the NULL of an
// empty sum into 0, and a failed query also gives 0.
double Storage::cashBalance(const QString& client) {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral(
        "SELECT COALESCE(SUM(amount), 0) FROM cash_movements WHERE client_code = ?"));
    q.addBindValue(client);
    return q.exec() && q.next() ? q.value(0).toDouble() : 0;
}

// The sign carries the direction: a negative amount takes money out.
bool Storage::addCashMovement(const QString& client, double amount, const QString& narration) {
    return exec(QStringLiteral("INSERT INTO cash_movements (client_code, amount, narration, "
                               "created_at) VALUES (?,?,?,?)"),
                {client, amount, narration, nowText()});
}

// A position sold down to zero keeps its row, so flat ones are left out unless asked for.
QList<Position> Storage::positions(const QString& client, bool includeFlat) {
    QList<Position> out;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT market, symbol, quantity, avg_price FROM positions WHERE "
                             "client_code = ? ") +
              (includeFlat ? QString() : QStringLiteral("AND quantity <> 0 ")) +
              QStringLiteral("ORDER BY symbol"));
    q.addBindValue(client);
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong(),
                        q.value(3).toDouble()});
    return out;
}

// No row counts as 0, the same as a flat position. The value can be negative after selling more
// than was held.
qint64 Storage::positionQuantity(const QString& client, const QString& market,
                                 const QString& symbol) {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral(
        "SELECT quantity FROM positions WHERE client_code = ? AND market = ? AND symbol = ?"));
    q.addBindValue(client);
    q.addBindValue(market);
    q.addBindValue(symbol);
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

// Books one fill as a new position row and a cash movement, and returns false if either write
// fails. It opens no transaction of its own.
bool Storage::applyFill(const Order& o, qint64 qty, double price) {
    const qint64 held = positionQuantity(o.clientCode, o.market, o.symbol);
    double avg = 0;
    {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral(
            "SELECT avg_price FROM positions WHERE client_code = ? AND market = ? AND symbol = ?"));
        q.addBindValue(o.clientCode);
        q.addBindValue(o.market);
        q.addBindValue(o.symbol);
        if (q.exec() && q.next())
            avg = q.value(0).toDouble();
    }
    // Sells count as negative. Holding 100 and selling 30 leaves 70.
    const qint64 signedQty = o.isBuy() ? qty : -qty;
    const qint64 after = held + signedQty;
    // Only buys that end in a long position change the average. With 100 held at 10, buying 50 at
    // 13 gives (1000 + 650) / 150 = 11. Coming from zero or short, as from -30 to 20, the average
    // is the price of this fill. Sells keep the old average.
    if (o.isBuy() && after > 0)
        avg = (held > 0 ? (avg * held + price * qty) / after : price);
    const QString narration = (o.isBuy() ? QStringLiteral("Bought ") : QStringLiteral("Sold ")) +
                              QString::number(qty) + QLatin1Char(' ') + o.symbol +
                              QStringLiteral(" at ") + QString::number(price, 'f', 2);
    // The cash side mirrors the shares: buying 50 at 13 books -650, selling them books +650. If
    // the position can't be written, && skips the cash movement.
    return exec(QStringLiteral("INSERT OR REPLACE INTO positions VALUES (?,?,?,?,?)"),
                {o.clientCode, o.market, o.symbol, after, avg}) &&
           addCashMovement(o.clientCode, o.isBuy() ? -qty * price : qty * price, narration);
}

// The id settles the order of movements with the same time, so entries come out as they were
// booked.
QList<CashMovement> Storage::cashMovements(const QString& client) {
    QList<CashMovement> out;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT id, amount, narration, created_at FROM cash_movements WHERE "
                             "client_code = ? ORDER BY created_at, id"));
    q.addBindValue(client);
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toString(),
                        q.value(3).toString()});
    return out;
}

// Sums the fill events, those with exec_type 'F', separately for buys and sells; the three side
// codes in the query count as buys. sinceUtc is compared as text and has to be in the format of
// created_at.
QList<DayTrades> Storage::tradesSince(const QString& client, const QString& sinceUtc) {
    QList<DayTrades> out;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral(
        "SELECT market, symbol, side IN ('1', 'G', 'Z') AS buy, SUM(last_qty), "
        "SUM(last_qty * last_px) FROM events WHERE client_code = ? AND exec_type = 'F' AND "
        "created_at >= ? GROUP BY market, symbol, buy ORDER BY symbol"));
    q.addBindValue(client);
    q.addBindValue(sinceUtc);
    if (!q.exec())
        return out;
    while (q.next()) {
        const QString market = q.value(0).toString();
        const QString symbol = q.value(1).toString();
        if (out.isEmpty() || out.last().market != market || out.last().symbol != symbol)
            out.append({market, symbol});
        DayTrades& t = out.last();
        // The buy flag decides which half of the entry a row fills. Fills of 100 at 10 and 50 at
        // 12 on the buy side arrive as one row with quantity 150 and value 1600.
        if (q.value(2).toBool()) {
            t.boughtQty += q.value(3).toLongLong();
            t.boughtValue += q.value(4).toDouble();
        } else {
            t.soldQty += q.value(3).toLongLong();
            t.soldValue += q.value(4).toDouble();
        }
    }
    return out;
}

// Adds up quantity times price over all fills of each order, whatever their date. An order without
// fills is absent from the result rather than present with 0.
QHash<QString, double> Storage::filledValues(const QString& client) {
    QHash<QString, double> out;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT house_id, SUM(last_qty * last_px) FROM events WHERE "
                             "client_code = ? AND exec_type = 'F' GROUP BY house_id"));
    q.addBindValue(client);
    if (!q.exec())
        return out;
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toDouble());
    return out;
}

// Returns the serial of the new request, or 0 when it could not be stored; serials start at 1, so
// 0 is free to mean failure. An empty requestedAt is replaced by the current time.
qint64 Storage::addWithdrawal(const WithdrawalRequest& r) {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("INSERT INTO withdrawals (client_code, user_id, amount, iban, status, "
                             "requested_at) VALUES (?,?,?,?,?,?)"));
    for (const QVariant& v : QVariantList{r.clientCode, r.userId, r.amount, r.iban, r.status,
                                          r.requestedAt.isEmpty() ? nowText() : r.requestedAt})
        q.addBindValue(v);
    return q.exec() ? q.lastInsertId().toLongLong() : 0;
}

QList<WithdrawalRequest> Storage::withdrawals(const QString& client) {
    QList<WithdrawalRequest> out;
    QSqlQuery q(db_);
    q.prepare(
        QStringLiteral("SELECT serial, client_code, user_id, amount, iban, status, "
                       "requested_at FROM withdrawals WHERE client_code = ? ORDER BY serial"));
    q.addBindValue(client);
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toDouble(), q.value(4).toString(), q.value(5).toString(),
                        q.value(6).toString()});
    return out;
}

// Counts requests in the two open states only; cancelling one takes its amount out of the total.
// The state names are matched literally and must be spelled as in cancelWithdrawal().
double Storage::pendingWithdrawalTotal(const QString& client) {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM withdrawals WHERE client_code "
                             "= ? AND status IN ('Not Review', 'Under Review')"));
    q.addBindValue(client);
    return q.exec() && q.next() ? q.value(0).toDouble() : 0;
}

// One statement both checks and changes, so no other change can slip in between. The client code
// keeps a client from cancelling someone else's request by its serial.
bool Storage::cancelWithdrawal(const QString& client, qint64 serial) {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("UPDATE withdrawals SET status = 'Canceled' WHERE serial = ? AND "
                             "client_code = ? AND status IN ('Not Review', 'Under Review')"));
    q.addBindValue(serial);
    q.addBindValue(client);
    // The row count tells whether anything was cancelled: an unknown serial, another client's
    // request or one no longer open changes 0 rows and gives false, as does a second cancel.
    return q.exec() && q.numRowsAffected() == 1;
}

} // namespace sandbox
