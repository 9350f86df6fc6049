#pragma once

#include "app/core/log/dev_log.h"

#include <QString>
#include <functional>
#include <optional>

namespace app::accounts {
class AccountCodeSource;
}

namespace app::portfolio {

// Where the account statement's default account comes from.
struct StatementDefaultSources {
    // The user's remembered default account ("default_Account_" + the stored user's name), none
    // without a signed-in user record; may throw when the record cannot be read.
    std::function<std::optional<QString>()> rememberedDefault;
    const accounts::AccountCodeSource* codes = nullptr; // none: no single code to fall back on
    core::DevLog log;
};

// The text the account statement's account field takes when its controller starts or the
// account codes change: nothing while the field holds an account; else the remembered default
// when it is not blank, else the user's only account code; none when neither applies.
std::optional<QString> applyDefaultStatementAccount(const QString& fieldText,
                                                    const StatementDefaultSources& sources);

} // namespace app::portfolio
