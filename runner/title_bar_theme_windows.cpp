// Built only on Windows: the title bar follows the "AppsUseLightTheme" setting, now and whenever
// the system theme changes while the program runs.
#include "runner/title_bar_theme.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <dwmapi.h>
#include <windows.h>

namespace runner {

namespace {

std::optional<bool> readAppsUseDarkTheme() {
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
    const auto dark = readAppsUseDarkTheme();
    if (!dark)
        return;
    const BOOL enable = *dark ? TRUE : FALSE;
    constexpr DWORD kImmersiveDarkMode = 20;
    ::DwmSetWindowAttribute(reinterpret_cast<HWND>(window->winId()), kImmersiveDarkMode, &enable,
                            sizeof(enable));
}

// Re-reads the theme when the system tells the window that its colours changed.
class ThemeChangeFilter : public QAbstractNativeEventFilter {
public:
    explicit ThemeChangeFilter(QWidget* window)
        : m_window(window) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG" || !m_window)
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->hwnd != reinterpret_cast<HWND>(m_window->winId()))
            return false;
        const bool themeChanged =
            msg->message == WM_DWMCOLORIZATIONCOLORCHANGED ||
            (msg->message == WM_SETTINGCHANGE && msg->lParam &&
             ::lstrcmpW(reinterpret_cast<LPCWSTR>(msg->lParam), L"ImmersiveColorSet") == 0);
        if (themeChanged)
            updateTitleBarTheme(m_window);
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

std::optional<bool> prefersDarkFromSchemeValue(QVariant value) {
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok || (scheme != 1 && scheme != 2))
        return std::nullopt;
    return scheme == 1;
}

void followTitleBarTheme(QWidget* window) {
    if (!window)
        return;
    updateTitleBarTheme(window);
    auto* filter = new ThemeChangeFilter(window);
    QCoreApplication::instance()->installNativeEventFilter(filter);
    QObject::connect(window, &QObject::destroyed, [filter] {
        QCoreApplication::instance()->removeNativeEventFilter(filter);
        delete filter;
    });
}

} // namespace runner
