#pragma once

#include "app/session/user_entity.h"

#include <QString>

#include <optional>

namespace app::session {
class SessionStore;
}

namespace app::accounts {

// What the account insights controller starts with: the stored session record, and the text of
// its account field.
struct InsightsAccountPrefill {
    std::optional<session::UserEntity> user;
    QString accountField;
};

// Run once as the controller starts. The account field takes the user's stored default account
// ("default_Account_" + username) only when a session record is stored and its success flag is
// true; without a record (or with one that cannot be read) nothing else is read.
InsightsAccountPrefill prefillInsightsAccount(const session::SessionStore& store);

} // namespace app::accounts
