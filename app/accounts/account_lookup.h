#pragma once

#include "app/accounts/client_directory.h"

namespace app::accounts {

// The directory rows whose field ("code", "name", "email", "cnic", anything else: mobile)
// equals the text, both trimmed and upper-cased; when none, the rows whose field contains it;
// nothing for an empty text.
QList<ClientDirectoryEntry> lookupAccountByField(const QList<ClientDirectoryEntry>& rows,
                                                 const QString& field, const QString& text);

// The four fields the account row fills beside the code.
struct AccountLookupFields {
    QString clientName;
    QString email;
    QString cnic;
    QString mobile;
    bool operator==(const AccountLookupFields&) const = default;
};
AccountLookupFields lookupFieldsOf(const ClientDirectoryEntry& e);

} // namespace app::accounts
