#pragma once

#include <QMap>
#include <QString>

namespace app::order_status {

// The filter state of the Logs panel, one for all of its tabs: the account, symbol and trader
// texts (the trader starts as the signed-in user's stored id), the side, the side chips and the
// page. The single log panels keep their own filters and hold none.
struct OrderLogFilterState {
    explicit OrderLogFilterState(QString storedUserId = {})
        : traderText(std::move(storedUserId)) {}

    QString accountText;
    QString symbolText;
    QString traderText;
    QString side = QStringLiteral("ALL");
    QMap<QString, bool> sideSelection;
    int page = 0;
};

} // namespace app::order_status
