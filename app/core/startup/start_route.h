#pragma once

#include <QString>
#include <QStringList>

namespace app::core {

// The program's switch for the page set: one page at a time, signed in on "/Login".
inline constexpr auto kPageSetSwitch = "--page-set";

// The main window's first route for the program's arguments: "/Login" with the page-set
// switch, otherwise none (the root's default, the desktop sign-in).
QString mainWindowStartRoute(const QStringList& args);

} // namespace app::core
