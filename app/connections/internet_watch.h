#pragma once

#include "engine/api/clock.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace app::connections {

class InternetProbe;
class SocketManagerBase;

// The page set's 5-second internet probe. Each answer is applied when it arrives, except one
// that comes back after a newer probe's answer (a slow probe says nothing about now). Online
// again: the servers that are down are connected; offline: all sockets are closed, unless the
// hold predicate (for example: a sign-in route is shown) says to leave them.
class InternetWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 5000;

    InternetWatch(SocketManagerBase& manager, engine::Clock& clock, InternetProbe& probe,
                  QObject* parent = nullptr);
    ~InternetWatch() override;

    void setKeepSocketsWhenOffline(std::function<bool()> keep) { m_keep = std::move(keep); }
    void start();
    void stop();
    bool isRunning() const { return m_timer != 0; }
    bool isOnline() const { return m_online; }

Q_SIGNALS:
    void onlineChanged(bool online);

private:
    void arm();
    void onResult(quint64 sequence, bool reachable);

    QPointer<SocketManagerBase> m_manager;
    engine::Clock& m_clock;
    InternetProbe& m_probe;
    std::function<bool()> m_keep;
    engine::Clock::TimerId m_timer = 0;
    quint64 m_sequence = 0;
    quint64 m_applied = 0;
    bool m_online = true;
};

} // namespace app::connections
