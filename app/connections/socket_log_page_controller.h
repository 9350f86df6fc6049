#pragma once

#include <QObject>
#include <QPointer>

namespace app::connections {

class SocketLog;

// The page set's socket log page ("/WebSocketLogs"). It shows the connections' own log, the
// very object they append to, so entries that arrive while the page is open show at its next
// redraw without a copy step.
class SocketLogPageController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SocketLogPageController)
public:
    using QObject::QObject;

    // Binds the shown log to the page set's log (null: the home is not registered, nothing is
    // shown) and asks the page for one jump to the newest entry after its first frame.
    void startSocketLogPageController(SocketLog* homeLog);

    SocketLog* shownLog() const { return m_shownLog; }
    // True once after the start: the first frame's jump to the end; later entries do not
    // move the list.
    bool takeScrollToEnd() { return std::exchange(m_scrollPending, false); }

private:
    QPointer<SocketLog> m_shownLog;
    bool m_scrollPending = false;
};

} // namespace app::connections
