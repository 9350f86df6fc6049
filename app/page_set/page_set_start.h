#pragma once

#include "app/watch/reference_data_loader.h"

#include <functional>

namespace app::page_set {

// What the page set's start-up symbol-list load says: "SymbolList 26"/"SymbolList 27" and the
// reason for a reply it cannot read, "SymbolList " and the msg for a refused one; the loading
// overlay shows when the reply comes and hides again when it fails (else when the start ends).
watch::SymbolListTexts pageSetSymbolListTexts(std::function<void()> showOverlay,
                                              std::function<void()> hideOverlay);

} // namespace app::page_set
