#pragma once

// Included once by a test program whose windows must find no keyring: "Remember me" is then
// refused and the remembered password lives in memory only, never in the keyring of the desktop
// that started the test (or anywhere else). A session bus that leads nowhere says so before main
// runs, whatever bus the environment names.

#include <QtGlobal>

namespace integrationtest {

inline void leaveNoKeyring() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("unix:path=/nonexistent/bus"));
}

} // namespace integrationtest

namespace {
const struct NoKeyringAtStart {
    NoKeyringAtStart() { integrationtest::leaveNoKeyring(); }
} noKeyringAtStart;
} // namespace
