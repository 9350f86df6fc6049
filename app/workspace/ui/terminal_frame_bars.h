#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
class SocketLog;
} // namespace app::connections

namespace app::workspace::ui {

class DesktopTerminalPage;

// Opens the socket log page in a window of its own on a double click of the status bar. The
// terminal offers it only with the configuration's "developerTools" on, so no customer stumbles
// on the traffic; the window closes with the bar.
class SocketLogOpener : public QObject {
public:
    SocketLogOpener(QWidget* bar, app::connections::SocketLog& log);
    ~SocketLogOpener() override;
    QWidget* window() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    app::connections::SocketLog& m_log;
    QPointer<QWidget> m_window;
};

// Fills the terminal frame's live parts for one window: the indices strip over the window's
// market state (fed with the feed's "mktSummary" and "es"), the status bar over its server
// links, and the logout of the profile menu and Alt+F4 through the desktop session.
void installTerminalFrameBars(DesktopTerminalPage& page, app::core::AppInstance& instance,
                              app::connections::LiveConnections& live);

} // namespace app::workspace::ui
