#pragma once

#include "app/session/reply_fields.h"

namespace app::portfolio {

// The position, market and research readers check replies with the session layer's readers,
// which the account directory below them shares.
using session::failureText;
using session::ReplyFormatError;
namespace reply = session::reply;

} // namespace app::portfolio
