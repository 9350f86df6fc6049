#pragma once

#include "engine/api/plugins/window_manager.h"

#include <QJsonObject>
#include <QSizeF>
#include <QStringList>
#include <functional>

namespace engine {
class ScreenRetrieverPlugin;
}

namespace app::core {

inline const QSizeF kFallbackDisplaySize{1600, 900};
inline const QString kMainWindowTitle = QStringLiteral("Orvex Quintaro");

// The size of the first display, or 1600 x 900 (with a log line) when the platform gives none,
// reports something implausibly small, or fails.
QSizeF probeDisplaySize(const engine::ScreenRetrieverPlugin* screens,
                        const std::function<void(QString)>& log);

// The main window: 80 % of the display, at least min(display, 1280 x 720), frameless, the stored
// theme's background, centred.
engine::WindowOptions mainWindowOptions(const QSizeF& display, quint32 backgroundArgb);

// The page set's window: portrait, its 480 x 900 design scaled down to fit 90 % of the display's
// height (room for the desktop's panels) and the display's width, never above the design nor
// narrower than the page set's minimum column (when the display is wider than that); a
// normal title bar, since its pages carry no caption strip to move, resize or close the window by.
engine::WindowOptions pageSetWindowOptions(const QSizeF& display, quint32 backgroundArgb);

// A secondary window's launch: the window id and the configuration after "multi_window".
struct SecondaryLaunch {
    bool isSecondary = false;
    QString windowId;
    QString configText;
    QJsonObject config;
    QString problem; // why the arguments were incomplete or unreadable ("" when fine)
};
SecondaryLaunch parseSecondaryLaunch(const QStringList& args);

// Writes the secondary window's launch to the developer log. The configuration can carry the
// whole client directory (CNIC, mobile number, e-mail, address), so only the window id and the
// number of rows it holds are written.
void logSecondaryLaunch(const SecondaryLaunch& launch);

// "w" x "h" when numbers (each missing one 80 % of the display), minimum 50 % of the display,
// title "name" when a text; normal title bar with buttons; no background colour.
engine::WindowOptions secondaryWindowOptions(const QSizeF& display, const QJsonObject& config);

} // namespace app::core
