// Built only on Windows: the title bar follows the "AppsUseLightTheme" setting.
#include "runner/title_bar_theme.h"

#include <QWidget>
#include <dwmapi.h>
#include <windows.h>

namespace runner {

std::optional<bool> readDesktopPrefersDark() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = ::RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value == 0;
}

void updateTitleBarTheme(QWidget* window) {
    if (!window)
        return;
    const auto dark = readDesktopPrefersDark();
    if (!dark)
        return;
    const BOOL enable = *dark ? TRUE : FALSE;
    constexpr DWORD kImmersiveDarkMode = 20;
    ::DwmSetWindowAttribute(reinterpret_cast<HWND>(window->winId()), kImmersiveDarkMode, &enable,
                            sizeof(enable));
}

} // namespace runner
