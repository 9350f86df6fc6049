#pragma once

#include <QLocale>

namespace engine {
class PreferenceStore;
}

namespace app::core {

// The locale of the application object, from the preference "current_local". "en" and a missing
// key give English (United States). The program writes no other value; anything else also gives
// English (United States), the only supported locale, so the window never starts without one.
QLocale readStoredLocale(const engine::PreferenceStore& preferences);

} // namespace app::core
