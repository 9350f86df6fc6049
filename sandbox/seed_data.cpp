/*
 * Turns the seed JSON into an in-memory SeedData and answers lookups on it. loadSeedData() walks
 * the file section by section, with str() and readAccount() converting the nested objects. It
 * stops at a symbol or user that lacks its essentials, and missing optional fields take defaults.
 * The find methods scan the loaded lists in file order and return pointers into them, so those
 * pointers hold only while the lists stay unchanged.
 */
#include "sandbox/seed_data.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sandbox {

namespace {

// A missing key and a value of another JSON type both give an empty string: the number 123 reads
// as empty, not as "123".
QString str(const QJsonObject& o, const char* key) {
    return o.value(QLatin1String(key)).toString();
}

// Nothing is rejected here: an absent list leaves the account without holdings or ledger entries,
// and an absent "active" counts as true.
SeedAccount readAccount(const QJsonObject& o) {
    SeedAccount a;
    a.code = str(o, "code");
    a.title = str(o, "title");
    a.cash = o.value(QLatin1String("cash")).toDouble();
    a.active = o.value(QLatin1String("active")).toBool(true);
    for (const QJsonValue& h : o.value(QLatin1String("holdings")).toArray()) {
        const QJsonObject ho = h.toObject();
        // The quantity goes through double because toInt() falls back to its default for numbers
        // beyond the int range. Whole numbers up to 2^53 survive this exactly.
        a.holdings.append({str(ho, "market"), str(ho, "symbol"),
                           qint64(ho.value(QLatin1String("quantity")).toDouble()),
                           ho.value(QLatin1String("averagePrice")).toDouble()});
    }
    for (const QJsonValue& l : o.value(QLatin1String("ledger")).toArray()) {
        const QJsonObject lo = l.toObject();
        a.ledger.append(
            {str(lo, "date"), str(lo, "narration"), lo.value(QLatin1String("amount")).toDouble()});
    }
    return a;
}

} // namespace

// Ids are loaded in upper case, so the case-insensitive comparison lets a user type theirs in any
// case.
const SeedUser* SeedData::findUser(const QString& userId) const {
    for (const SeedUser& u : users)
        if (u.userId.compare(userId, Qt::CaseInsensitive) == 0)
            return &u;
    return nullptr;
}

// Both parts must match exactly, case included, because one symbol may be listed in several
// markets with its own price and lot.
const SeedSymbol* SeedData::findSymbol(const QString& market, const QString& symbol) const {
    for (const SeedSymbol& s : symbols)
        if (s.market == market && s.symbol == symbol)
            return &s;
    return nullptr;
}

// Searches the (type, code) pairs backwards, from code to type. An unknown code comes back
// unchanged, so the result is not proof that the market exists.
QString SeedData::marketTypeOf(const QString& marketCode) const {
    for (const auto& mt : marketTypes)
        if (mt.second == marketCode)
            return mt.first;
    return marketCode;
}

// If several users list the same account, the first one in file order wins; findAccount() picks
// that same user's copy.
const SeedUser* SeedData::ownerOfAccount(const QString& account) const {
    for (const SeedUser& u : users)
        for (const SeedAccount& a : u.accounts)
            if (a.code == account)
                return &u;
    return nullptr;
}

const SeedAccount* SeedData::findAccount(const QString& account) const {
    for (const SeedUser& u : users)
        for (const SeedAccount& a : u.accounts)
            if (a.code == account)
                return &a;
    return nullptr;
}

// Appends to whatever the seed already holds, so pass a fresh SeedData. After a false return it
// may be partly filled and must not be used.
bool loadSeedData(const QString& path, SeedData& seed, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read seed file ") + path;
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Covers unparsable text, which gives a null document, as well as valid JSON whose top level
    // is an array.
    if (!doc.isObject()) {
        error = QStringLiteral("seed file is not a JSON object: ") + parseError.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    // Each entry is a two-element array, type first and code second; a missing element reads as an
    // empty string.
    for (const QJsonValue& v : root.value(QLatin1String("marketTypes")).toArray())
        seed.marketTypes.append({v.toArray().at(0).toString(), v.toArray().at(1).toString()});
    for (const QJsonValue& v : root.value(QLatin1String("sectors")).toArray())
        seed.sectors.append({str(v.toObject(), "code"), str(v.toObject(), "name")});
    for (const QJsonValue& v : root.value(QLatin1String("companies")).toArray()) {
        const QString sym = str(v.toObject(), "symbol");
        const QString name = str(v.toObject(), "name");
        // The list keeps file order and duplicates, while in the hash a later name for the same
        // symbol replaces the earlier one.
        seed.companies.append({sym, name});
        seed.companyNames.insert(sym, name);
    }
    for (const QJsonValue& v : root.value(QLatin1String("symbols")).toArray()) {
        const QJsonObject o = v.toObject();
        SeedSymbol s;
        s.market = str(o, "market");
        s.symbol = str(o, "symbol");
        s.sector = str(o, "sector");
        s.shariah = str(o, "shariah");
        s.cot = str(o, "cot");
        s.security = str(o, "security");
        s.previousClose = o.value(QLatin1String("previousClose")).toDouble();
        // A lot is at least 1: a file value of 0 or -5 becomes 1, and so does an absent or
        // fractional one.
        s.lot = qMax(1, o.value(QLatin1String("lot")).toInt(1));
        s.liquidity = o.value(QLatin1String("liquidity")).toDouble(1.0);
        // An absent previousClose was read as 0, so it is refused here together with negative
        // prices.
        if (s.symbol.isEmpty() || s.previousClose <= 0) {
            error = QStringLiteral("seed symbol without code or price");
            return false;
        }
        seed.symbols.append(s);
    }
    for (const QJsonValue& v : root.value(QLatin1String("indices")).toArray()) {
        const QJsonObject o = v.toObject();
        SeedIndex idx;
        idx.code = str(o, "code");
        idx.base = o.value(QLatin1String("base")).toDouble();
        for (const QJsonValue& m : o.value(QLatin1String("members")).toArray())
            idx.members.append(m.toString());
        seed.indices.append(idx);
    }
    const QJsonObject charges = root.value(QLatin1String("charges")).toObject();
    // This list fixes the order of the charges, as a JSON object keeps none. The values must be
    // strings in the file: a plain number falls back to "0.00".
    for (const char* k : {"ExpensePerc", "CommissionRate", "CDCPerc", "MinCDCRate"})
        seed.charges.append(
            {QLatin1String(k), charges.value(QLatin1String(k)).toString(QStringLiteral("0.00"))});
    const QJsonObject deposit = root.value(QLatin1String("depositAccount")).toObject();
    seed.depositAccount = {str(deposit, "bank"), str(deposit, "branch"), str(deposit, "title"),
                           str(deposit, "iban")};
    for (const QJsonValue& v : root.value(QLatin1String("users")).toArray()) {
        const QJsonObject o = v.toObject();
        SeedUser u;
        u.userId = str(o, "userId").toUpper();
        u.password = str(o, "password");
        u.pin = str(o, "pin");
        u.username = str(o, "username");
        u.displayName = str(o, "displayName");
        u.email = str(o, "email");
        u.userType = o.value(QLatin1String("userType")).toInt(1);
        u.csVersion = str(o, "csVersion");
        // Two sessions when the file is silent, and never fewer than one.
        u.maxSessions = qMax(1, o.value(QLatin1String("maxSessions")).toInt(2));
        u.autoBind = o.value(QLatin1String("autoBind")).toBool(true);
        for (const QJsonValue& d : o.value(QLatin1String("boundDevices")).toArray()) {
            const QJsonObject dob = d.toObject();
            u.boundDevices.append(
                {str(dob, "type"), str(dob, "uniqueId"), str(dob, "info"), str(dob, "dateTime")});
        }
        for (const QJsonValue& d : o.value(QLatin1String("otherSessions")).toArray()) {
            const QJsonObject dob = d.toObject();
            // Only the device id and time come from the file; the type is fixed and the info stays
            // empty.
            u.otherSessions.append(
                {QStringLiteral("W"), str(dob, "uniqueId"), QString(), str(dob, "dateTime")});
        }
        for (const QJsonValue& a : o.value(QLatin1String("accounts")).toArray())
            u.accounts.append(readAccount(a.toObject()));
        if (u.userId.isEmpty() || u.password.isEmpty()) {
            error = QStringLiteral("seed user without id or password");
            return false;
        }
        seed.users.append(u);
    }
    // Symbols and users are the only sections that must be present; the others may be missing and
    // then stay empty.
    if (seed.symbols.isEmpty() || seed.users.isEmpty()) {
        error = QStringLiteral("seed file holds no symbols or no users");
        return false;
    }
    return true;
}

} // namespace sandbox
