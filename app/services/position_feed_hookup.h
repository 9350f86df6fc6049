#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVector>

namespace app::connections {
class DesktopFeedRouter;
}
namespace app::market {
class MarketFeedState;
}
namespace app::research {
class IndexBarFollower;
}

namespace app::portfolio {
class DAccountPosition;
}

namespace app::services {

// Ties the desktop feed to the position and market state of one window: batched ticks and the
// "portfolio" snapshots to the Account Position prices, the trades of order-status texts to its
// reload, "mktSummary" and "es" to the breadth and index rows. Disconnects everything when
// destroyed (sign-out, window closed).
class PositionFeedHookup : public QObject {
    Q_OBJECT
public:
    PositionFeedHookup(connections::DesktopFeedRouter& router,
                       portfolio::DAccountPosition* positions, market::MarketFeedState* market,
                       QObject* parent = nullptr);
    ~PositionFeedHookup() override;

private:
    QPointer<connections::DesktopFeedRouter> m_router;
    int m_sink = 0;
    QVector<QMetaObject::Connection> m_connections;
};

} // namespace app::services
