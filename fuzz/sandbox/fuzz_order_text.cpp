// Any bytes on the message socket must decode to a request or a refusal code, never a crash,
// and a refusal always carries a code the terminal can show.
#include "sandbox/order_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const sandbox::OrderRequest r = sandbox::parseOrderRequest(text);
    if (!r.rejectCode.isEmpty() && r.rejectCode != QLatin1String("20103") &&
        r.rejectCode != QLatin1String("20107"))
        std::abort();
    if (r.rejectCode.isEmpty() && r.action == sandbox::OrderAction::Unknown)
        std::abort();
    if ((r.action == sandbox::OrderAction::BulkCancel ||
         r.action == sandbox::OrderAction::BulkStopLimitCancel) &&
        r.rejectCode.isEmpty() && (r.orderIds.isEmpty() || r.orderIds.size() > 500))
        std::abort();
    sandbox::isOrderHashFormat(r.value("orderHash"));
    return 0;
}
