#pragma once

#include "app/accounts/client_directory.h"

namespace app::accounts {

// The directory rows whose field ("code", "name", "email", "cnic", anything else: mobile)
// equals the text, both trimmed and upper-cased; when none, the rows whose field contains it;
// nothing for an empty text.
QList<ClientDirectoryEntry> lookupAccountByField(const QList<ClientDirectoryEntry>& rows,
                                                 const QString& field, const QString& text);

// The rows whose field contains the text (trimmed, case folded), in directory order.
QList<ClientDirectoryEntry> substringMatchesByField(const QList<ClientDirectoryEntry>& rows,
                                                    const QString& field, const QString& text);

// One suggestion of a lookup field: picking it puts `value` into the field; `detail` (a CNIC)
// narrows the accounts it resolves to.
struct SuggestionItem {
    QString value{};
    QString title{};
    QString subtitle{};
    QString detail{};
};

// What a name, e-mail, CNIC or mobile field suggests while typed: the matching accounts grouped
// by their value and CNIC (one person's accounts under one entry), at most 40.
QList<SuggestionItem> buildDirectorySuggestions(const QList<ClientDirectoryEntry>& rows,
                                                const QString& field, const QString& query);

// The share of `part` in `total` in percent; 0 when either is not a number or the part is not
// above 0. Not rounded.
double percentOfTotalText(const QString& part, const QString& total);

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
