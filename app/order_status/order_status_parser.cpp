#include "app/order_status/order_status_parser.h"

#include "app/order_status/order_status_log.h"

namespace app::order_status {

namespace {
// The tag as a number when it is written exactly as the tables write it (digits, no leading
// zero, no blanks); -1 otherwise, which matches no tag.
int tagNumber(QStringView tag) {
    if (tag.isEmpty() || tag.size() > 5 || tag.front() == u'0')
        return -1;
    int n = 0;
    for (QChar c : tag) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

const QString* keyForTag(int tag) {
    using namespace fields;
    switch (tag) {
    case 11:
        return &kHouseOrderId;
    case 14:
        return &kCumQty;
    case 17:
        return &kTicketNo;
    case 31:
        return &kLastPrice;
    case 32:
        return &kFilledQty;
    case 37:
        return &kExchOrderId;
    case 38:
        return &kOrderedQty;
    case 39:
        return &kOrderStatus;
    case 40:
        return &kOrderType;
    case 41:
        return &kOrigHouseOrderId;
    case 44:
        return &kPrice;
    case 54:
        return &kSide;
    case 55:
        return &kSymbol;
    case 58:
        return &kMsg;
    case 60:
        return &kTime;
    case 99:
        return &kStopPrice;
    case 102:
    case 103:
    case 373:
    case 751:
        return &kErrorCode;
    case 150:
        return &kExecType;
    case 151:
        return &kRemainingQty;
    case 1138:
        return &kDisclosedVolume;
    case 1180:
        return &kMarketType;
    case 9010:
        return &kTerminalNo;
    default:
        return nullptr;
    }
}
} // namespace

OrderStatusFields parseTagValueOrderMessage(QStringView payload) {
    OrderStatusFields map;
    map.reserve(24);
    bool clientSettled = false;
    qsizetype start = 0;
    const qsizetype n = payload.size();
    while (start <= n) {
        qsizetype end = payload.indexOf(u'|', start);
        if (end < 0)
            end = n;
        const QStringView piece = payload.sliced(start, end - start);
        start = end + 1;
        const qsizetype eq = piece.indexOf(u'=');
        if (eq < 0)
            continue;
        const QStringView tagText = piece.first(eq);
        QStringView value = piece.sliced(eq + 1);
        const qsizetype second = value.indexOf(u'=');
        if (second >= 0)
            value = value.first(second);
        const int tag = tagNumber(tagText);
        if (tag < 0)
            continue;
        if (const QString* key = keyForTag(tag)) {
            map.insert(*key, value.toString());
            continue;
        }
        switch (tag) {
        case 434:
            if (value == u"1")
                map.insert(fields::kExecType, fields::kCancelRefused);
            else if (value == u"2")
                map.insert(fields::kExecType, fields::kChangeRefused);
            break;
        case 452:
            if (!clientSettled && value == u"5")
                clientSettled = true;
            break;
        case 448:
            if (!clientSettled)
                map.insert(fields::kClientCode, value.toString());
            break;
        case 1:
            if (!clientSettled)
                map.insert(fields::kClientCode, value.toString());
            clientSettled = true;
            break;
        default:
            break;
        }
    }
    // A party id of another role is not the client's account.
    if (!clientSettled) {
        auto it = map.find(fields::kClientCode);
        if (it != map.end() && !it->isEmpty())
            it->clear();
    }
    return map;
}

OrderStatusFields parseTagValueOrderMessage(const QJsonValue& payload) {
    if (!payload.isString()) {
        qCInfo(lcOrderStatus).noquote()
            << QStringLiteral("dParserOrderMessage error: the payload is not a text");
        return {};
    }
    return parseTagValueOrderMessage(QStringView(payload.toString()));
}

} // namespace app::order_status
