#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVector>

namespace app::connections {
class DesktopFeedRouter;
}

namespace app::portfolio {
class DAccountPosition;
}

namespace app::services {

// Ties the desktop feed to the Account Position of one window: batched ticks and the
// "portfolio" snapshots to its prices, the trades of order-status texts to its reload.
// Disconnects everything when destroyed (sign-out, window closed).
class PositionFeedHookup : public QObject {
    Q_OBJECT
public:
    PositionFeedHookup(connections::DesktopFeedRouter& router,
                       portfolio::DAccountPosition* positions, QObject* parent = nullptr);
    ~PositionFeedHookup() override;

private:
    QPointer<connections::DesktopFeedRouter> m_router;
    int m_sink = 0;
    QVector<QMetaObject::Connection> m_connections;
};

} // namespace app::services
