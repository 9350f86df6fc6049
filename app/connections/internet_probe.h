#pragma once

#include "engine/api/clock.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTcpSocket;

namespace app::connections {

// Answers whether the internet is reachable. `done` runs once, on the caller's thread.
class InternetProbe {
public:
    virtual ~InternetProbe() = default;
    virtual void probe(std::function<void(bool reachable)> done) = 0;
};

// A raw TCP connect to the configured probe address ("internetProbe", host:port), given up after
// 3 seconds so that a silent network cannot leave a probe pending for ever.
class TcpInternetProbe : public QObject, public InternetProbe {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 3000;
    static inline const QString kDefaultAddress = QStringLiteral("1.1.1.1:53");

    TcpInternetProbe(const QString& address, engine::Clock& clock, QObject* parent = nullptr);
    void probe(std::function<void(bool)> done) override;

    QString host() const { return m_host; }
    quint16 port() const { return m_port; }

private:
    QString m_host;
    quint16 m_port = 53;
    engine::Clock& m_clock;
};

} // namespace app::connections
