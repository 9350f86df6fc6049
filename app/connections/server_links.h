#pragma once

#include <QObject>
#include <QString>

namespace app::connections {

// The server link flags and the market phase that the status bar shows. On the desktop the feed
// link follows the server's "hf" messages and the message link "hm" and the connects; both drop
// when their socket is lost, so the bar never shows a dead link as connected.
class ServerLinks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool feedLink() const { return m_feed; }
    bool messageLink() const { return m_message; }
    bool chartLink() const { return m_chart; }
    QString marketPhase() const { return m_phase; }

    void setFeedLink(bool on) {
        if (std::exchange(m_feed, on) != on)
            Q_EMIT changed();
    }
    void setMessageLink(bool on) {
        if (std::exchange(m_message, on) != on)
            Q_EMIT changed();
    }
    void setChartLink(bool on) {
        if (std::exchange(m_chart, on) != on)
            Q_EMIT changed();
    }
    void setMarketPhase(const QString& phase) {
        if (std::exchange(m_phase, phase) != phase)
            Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    bool m_feed = false;
    bool m_message = false;
    bool m_chart = false;
    QString m_phase;
};

} // namespace app::connections
