#pragma once

#include "app/accounts/profile_viewer.h"

namespace app::accounts {

// The page set's profile sections in their order. Unlike the desktop, rows stay when empty: a
// plain row reads "N/A", a status row keeps its empty value. Sections 1 to 4 always show; a
// person's section only when that person's name is given; "Bank Accounts" when there is one,
// each account after the first starting with `dividerBefore` (its own card on the page).
QList<ProfileSection> pageSetProfileSections(const ClientInfoResponse& reply, const QDateTime& now);

// The header card's avatar: "assets/images/menu_profile_img.png" for "M" exactly, else
// "assets/images/girl_profile.png".
QString profileAvatarPath(const QString& clientGender);

} // namespace app::accounts
