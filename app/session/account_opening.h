#pragma once

#include <QString>
#include <QUrl>

namespace app::session {

// Where the ways of opening a new account lead; the deployment supplies the origins and code.
struct AccountOpeningSites {
    QString firmWebOrigin;           // "https://host"
    QString depositoryGatewayOrigin; // "https://host"
    QString intermediaryCode;
};

// The address of account choice `position`: 0 the firm's web sign-in page, 1 the depository
// gateway's sign-in page for the firm's intermediary code, anything else the empty address.
// Only https origins give an address; anything else gives the empty address too.
QUrl accountChoiceAddress(int position, const AccountOpeningSites& sites);

} // namespace app::session
