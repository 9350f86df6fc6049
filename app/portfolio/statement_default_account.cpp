/*
 * Tries the sources of a default account in a fixed order and returns at the first that yields
 * one. Each source has its own try block, so a failure to read the remembered default is logged
 * and the account codes still get their turn.
 */
#include "app/portfolio/statement_default_account.h"

#include "app/accounts/account_codes.h"
#include "app/portfolio/reply_fields.h"

namespace app::portfolio {

std::optional<QString> applyDefaultStatementAccount(const QString& fieldText,
                                                    const StatementDefaultSources& sources) {
    if (!fieldText.trimmed().isEmpty())
        return std::nullopt;
    try {
        if (sources.rememberedDefault) {
            const std::optional<QString> remembered = sources.rememberedDefault();
            if (remembered && !remembered->trimmed().isEmpty())
                return *remembered;
        }
    } catch (const std::exception& e) {
        core::logLongText(sources.log,
                          QStringLiteral("AccountStatement default account ") + failureText(e));
    }
    try {
        if (sources.codes) {
            const accounts::AccountCodeList list = sources.codes->accountCodes();
            // Two or more codes leave no unambiguous choice, so none is made.
            if (list.codes.size() == 1)
                return list.codes.first();
        }
    } catch (...) {
        // A list that cannot be read offers no default.
    }
    return std::nullopt;
}

} // namespace app::portfolio
