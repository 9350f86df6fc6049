/*
 * Searches the client directory by one chosen field and turns the matches into suggestions for a
 * lookup field. The searches trim and upper-case the typed text but only upper-case the stored
 * values. buildDirectorySuggestions starts from substringMatchesByField, groups its rows, then
 * writes one item per group. All functions work on the rows passed in and keep no state.
 */
#include "app/accounts/account_lookup.h"

#include <QHash>
#include <cmath>

namespace app::accounts {

namespace {

// Returns a reference into the entry, so the result must not outlive it.
const QString& fieldOf(const ClientDirectoryEntry& e, const QString& field) {
    if (field == QLatin1String("code"))
        return e.clientCode;
    if (field == QLatin1String("name"))
        return e.clientName;
    if (field == QLatin1String("email"))
        return e.email;
    if (field == QLatin1String("cnic"))
        return e.cnicNo;
    return e.mobileNo;
}

} // namespace

QList<ClientDirectoryEntry> lookupAccountByField(const QList<ClientDirectoryEntry>& rows,
                                                 const QString& field, const QString& text) {
    const QString q = text.trimmed().toUpper();
    if (q.isEmpty())
        return {};
    QList<ClientDirectoryEntry> exact;
    QList<ClientDirectoryEntry> partial;
    for (const auto& e : rows) {
        const QString v = fieldOf(e, field).toUpper(); // directory values as stored
        if (v == q)
            exact.append(e);
        else if (v.contains(q))
            partial.append(e);
    }
    // Partial matches count only when nothing matches exactly. With codes AB and AB1, "ab" gives
    // AB alone, while "b" gives both.
    return exact.isEmpty() ? partial : exact;
}

QList<ClientDirectoryEntry> substringMatchesByField(const QList<ClientDirectoryEntry>& rows,
                                                    const QString& field, const QString& text) {
    const QString q = text.trimmed().toUpper();
    QList<ClientDirectoryEntry> out;
    if (q.isEmpty())
        return out;
    for (const auto& e : rows)
        if (fieldOf(e, field).toUpper().contains(q))
            out.append(e);
    return out;
}

QList<SuggestionItem> buildDirectorySuggestions(const QList<ClientDirectoryEntry>& rows,
                                                const QString& field, const QString& query) {
    constexpr int kMaxSuggestions = 40;
    const QString dot = QStringLiteral("  ·  ");
    // QHash has no dependable order, so this list records the keys as they first appear and the
    // suggestions follow the directory.
    QStringList order;
    QHash<QString, QList<ClientDirectoryEntry>> groups;
    for (const auto& e : substringMatchesByField(rows, field, query)) {
        const QString value = fieldOf(e, field);
        if (value.trimmed().isEmpty())
            continue;
        // Accounts share an entry only if both parts agree: two clients of the same name with
        // different CNICs stay apart.
        const QString key = value.toUpper() + QLatin1Char('|') + e.cnicNo.toUpper();
        if (!groups.contains(key))
            order.append(key);
        groups[key].append(e);
    }
    QList<SuggestionItem> out;
    for (const QString& key : std::as_const(order)) {
        // The limit counts groups, not accounts, so one entry may stand for many rows.
        if (out.size() == kMaxSuggestions)
            break;
        // value() returns a temporary; binding it to a const reference keeps it alive to the end
        // of this pass, which f relies on. A group is never empty, as its key is recorded together
        // with its first row.
        const QList<ClientDirectoryEntry>& g = groups.value(key);
        const ClientDirectoryEntry& f = g.first();
        SuggestionItem item{fieldOf(f, field), f.clientCode, {}, f.cnicNo};
        QStringList parts;
        if (g.size() == 1) {
            for (const QString& t : {f.clientName, f.cnicNo, f.email, f.mobileNo})
                if (!t.trimmed().isEmpty())
                    parts.append(t);
        } else {
            // Replaces the client code set as the title above. Four accounts read "4 accounts",
            // and the subtitle names the CNIC and the first three of them.
            item.title = QString::number(g.size()) + QStringLiteral(" accounts");
            QStringList firstThree;
            for (int i = 0; i < g.size() && i < 3; ++i)
                firstThree.append(g.at(i).clientCode + QLatin1Char(' ') + g.at(i).clientName);
            for (const QString& t : {f.cnicNo, firstThree.join(dot)})
                if (!t.isEmpty())
                    parts.append(t);
        }
        item.subtitle = parts.join(dot);
        out.append(item);
    }
    return out;
}

double percentOfTotalText(const QString& part, const QString& total) {
    bool okPart = false;
    bool okTotal = false;
    const double p = part.toDouble(&okPart);
    const double t = total.toDouble(&okTotal);
    if (!okPart || !okTotal || std::isnan(p) || !(p > 0))
        return 0;
    return p / t * 100;
}

AccountLookupFields lookupFieldsOf(const ClientDirectoryEntry& e) {
    return {e.clientName, e.email, e.cnicNo, e.mobileNo};
}

} // namespace app::accounts
