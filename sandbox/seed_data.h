#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace sandbox {

struct SeedSymbol {
    QString market; // "REG", "FUT"
    QString symbol;
    QString sector;
    QString shariah; // "Y" or "N"
    QString cot;     // "NO", "MTS", "BOTH"
    QString security;
    double previousClose = 0;
    int lot = 1;
    double liquidity = 1.0;
    QString key() const { return market + QLatin1Char('_') + symbol; }
};

struct SeedIndex {
    QString code;
    double base = 0;
    QStringList members; // REG symbol codes
};

struct SeedHolding {
    QString market;
    QString symbol;
    qint64 quantity = 0;
    double averagePrice = 0;
};

struct SeedLedgerEntry {
    QString date;
    QString narration;
    double amount = 0;
};

struct SeedAccount {
    QString code;
    QString title;
    double cash = 0;
    bool active = true;
    QList<SeedHolding> holdings;
    QList<SeedLedgerEntry> ledger;
};

struct SeedDevice {
    QString type;
    QString uniqueId;
    QString info;
    QString dateTime;
};

struct SeedUser {
    QString userId;
    QString password;
    QString pin;
    QString username;
    QString displayName;
    QString email;
    int userType = 1;
    QString csVersion;
    int maxSessions = 2;
    bool autoBind = true;
    QList<SeedDevice> boundDevices;
    QList<SeedDevice> otherSessions; // sessions already open on other devices
    QList<SeedAccount> accounts;
};

// The reference data and demo users, read once from the committed seed JSON.
// The firm's collection account that customers pay deposits into.
struct SeedDepositAccount {
    QString bank, branch, title, iban;
};

struct SeedData {
    QList<QPair<QString, QString>> marketTypes; // (market_type, market_code)
    QList<QPair<QString, QString>> sectors;     // (code, name)
    QHash<QString, QString> companyNames;       // base symbol -> name
    QList<QPair<QString, QString>> companies;   // in file order
    QList<SeedSymbol> symbols;
    QList<SeedIndex> indices;
    QList<QPair<QString, QString>> charges; // ordered reply keys of "/client/power"
    SeedDepositAccount depositAccount;
    QList<SeedUser> users;

    const SeedUser* findUser(const QString& userId) const;
    const SeedSymbol* findSymbol(const QString& market, const QString& symbol) const;
    QString marketTypeOf(const QString& marketCode) const; // "REG" -> "01"
    // The user that owns or manages an account, or nullptr.
    const SeedUser* ownerOfAccount(const QString& account) const;
    const SeedAccount* findAccount(const QString& account) const;
};

bool loadSeedData(const QString& path, SeedData& seed, QString& error);

} // namespace sandbox
