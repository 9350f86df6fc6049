#include "app/page_set/page_set_start.h"

#include "app/watch/reference_data.h"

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

QCoro::Task<> loadMarketTypesOf(std::weak_ptr<watch::ReferenceData> weak) {
    if (auto data = weak.lock())
        co_await data->loader().loadMarketTypes();
}

QCoro::Task<> loadSymbolListOf(std::weak_ptr<watch::ReferenceData> weak,
                               watch::SymbolListTexts texts) {
    if (auto data = weak.lock())
        co_await data->loader().loadSymbolList(std::move(texts));
}

QCoro::Task<> loadCapLockOf(std::weak_ptr<watch::ReferenceData> weak) {
    if (auto data = weak.lock())
        co_await data->loader().loadCapLockRates();
}

} // namespace app::page_set
