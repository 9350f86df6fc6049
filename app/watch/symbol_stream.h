#pragma once

#include "app/watch/symbol_master.h"

#include <QJsonArray>
#include <QString>

namespace app::watch {

// The short quote row of cards and lists.
struct SymbolStreamEntity {
    QString marketCode;
    QString symbolCode;
    QString symbolName;
    QString symbolImg;
    QString lastTradePrice;
    QString netChange;
    QString netChangePercentage;
    QString volume;
    QString securityStatus;
    QString isSharia;
    bool operator==(const SymbolStreamEntity&) const = default;
};

// A short feed row [symbol, market, volume, net change, last price] with the name, security
// status and Shariah flag of the master list and the logo below `apiBaseUrl`. The change
// percentage is taken on the price before the change; a base of 0 gives "0.00". Throws
// ReplyFormatError when the symbol or market is not a text.
SymbolStreamEntity symbolStreamEntityFromFeedRow(const QJsonArray& row, const SymbolMaster& master,
                                                 const QString& apiBaseUrl);

} // namespace app::watch
