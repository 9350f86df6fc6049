#pragma once

#include <QStringView>

namespace app::core {

// Text order that reads digit runs as numbers: "A9" before "A10". Equal numbers put the run
// with fewer leading zeros first ("A1" before "A01"); other characters compare by code, and a
// text that runs out first comes first. Returns -1, 0 or 1.
int compareNatural(QStringView a, QStringView b);

} // namespace app::core
