#include "app/accounts/account_lookup.h"

namespace app::accounts {

namespace {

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
        const QString v = fieldOf(e, field).trimmed().toUpper();
        if (v == q)
            exact.append(e);
        else if (v.contains(q))
            partial.append(e);
    }
    return exact.isEmpty() ? partial : exact;
}

AccountLookupFields lookupFieldsOf(const ClientDirectoryEntry& e) {
    return {e.clientName, e.email, e.cnicNo, e.mobileNo};
}

} // namespace app::accounts
