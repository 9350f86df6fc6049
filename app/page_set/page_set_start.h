#pragma once

#include "app/watch/reference_data_loader.h"

#include <QCoroTask>
#include <functional>
#include <memory>

namespace app::watch {
class ReferenceData;
}

namespace app::page_set {

// What the page set's start-up symbol-list load says: "SymbolList 26"/"SymbolList 27" and the
// reason for a reply it cannot read, "SymbolList " and the msg for a refused one; the loading
// overlay shows when the reply comes and hides again when it fails (else when the start ends).
watch::SymbolListTexts pageSetSymbolListTexts(std::function<void()> showOverlay,
                                              std::function<void()> hideOverlay);

// The start-up loads of the session's tables, each over the tables while they exist. Free
// functions, so that no suspended load holds a lambda's captures.
QCoro::Task<> loadMarketTypesOf(std::weak_ptr<watch::ReferenceData> weak);
QCoro::Task<> loadSymbolListOf(std::weak_ptr<watch::ReferenceData> weak,
                               watch::SymbolListTexts texts);
// The day's price bands: the order form's checks and the price of a market order or a
// liquidation.
QCoro::Task<> loadCapLockOf(std::weak_ptr<watch::ReferenceData> weak);

} // namespace app::page_set
