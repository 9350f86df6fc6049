#include "app/page_set/page_set_start.h"

namespace app::page_set {

watch::SymbolListTexts pageSetSymbolListTexts(std::function<void()> showOverlay,
                                              std::function<void()> hideOverlay) {
    watch::SymbolListTexts texts;
    texts.unreadableLog = QStringLiteral("SymbolList 26");
    texts.unreadableToast = QStringLiteral("SymbolList 27");
    texts.refusedToast = QStringLiteral("SymbolList ");
    texts.replyArrived = std::move(showOverlay);
    texts.failed = std::move(hideOverlay);
    return texts;
}

} // namespace app::page_set
