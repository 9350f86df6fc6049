// libFuzzer target: order-status texts from the message socket go through the parser, the notice
// selection and composition, and the reply-kind test, as the desktop handler runs them.
#include "app/order_status/exchange_codes.h"
#include "app/order_status/order_notices.h"
#include "app/order_status/order_status_parser.h"

#include <QLoggingCategory>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The builders log refused figures; the fuzzer needs no console output.
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace app::order_status;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)isTagValueOrderMessage(QStringView(text));
    const OrderStatusFields fields = parseTagValueOrderMessage(QStringView(text));
    const NoticeMap notice = buildNoticeMap(fields);
    if (const auto selection = selectNotice(noticeSelectionKey(notice)))
        (void)composeNoticeText(selection->builder, notice);
    (void)exchangeRejectReasonText(fields.value(QStringLiteral("ERROR_CODE")));
    (void)marketTypeName(fields.value(QStringLiteral("MARKET_TYPE")));
    return 0;
}
