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

// The field a tag fills; -1 for the tags read by rule or ignored.
int fieldForTag(int tag) {
    using F = OrderField;
    switch (tag) {
    case 11:
        return int(F::HouseOrderId);
    case 14:
        return int(F::CumQty);
    case 17:
        return int(F::TicketNo);
    case 31:
        return int(F::LastPrice);
    case 32:
        return int(F::FilledQty);
    case 37:
        return int(F::ExchOrderId);
    case 38:
        return int(F::OrderedQty);
    case 39:
        return int(F::OrderStatus);
    case 40:
        return int(F::OrderType);
    case 41:
        return int(F::OrigHouseOrderId);
    case 44:
        return int(F::Price);
    case 54:
        return int(F::Side);
    case 55:
        return int(F::Symbol);
    case 58:
        return int(F::Msg);
    case 60:
        return int(F::Time);
    case 99:
        return int(F::StopPrice);
    case 102:
    case 103:
    case 373:
    case 751:
        return int(F::ErrorCode);
    case 150:
        return int(F::ExecType);
    case 151:
        return int(F::RemainingQty);
    case 1138:
        return int(F::DisclosedVolume);
    case 1180:
        return int(F::MarketType);
    case 9010:
        return int(F::TerminalNo);
    default:
        return -1;
    }
}
} // namespace

OrderStatusFields parseTagValueOrderMessage(QStringView payload) {
    OrderStatusFields map;
    bool clientSettled = false;
    // One pass over the text: each piece is the tag up to its first "=", then the value up to
    // the next "=" or "|"; whatever follows a second "=" is skipped up to the "|".
    const QChar* const text = payload.data();
    const qsizetype n = payload.size();
    qsizetype i = 0;
    while (i <= n) {
        const qsizetype start = i;
        while (i < n && text[i] != u'=' && text[i] != u'|')
            ++i;
        if (i >= n || text[i] == u'|') {
            ++i; // a piece without "=" is skipped
            continue;
        }
        const QStringView tagText(text + start, i - start);
        const qsizetype valueStart = ++i;
        while (i < n && text[i] != u'=' && text[i] != u'|')
            ++i;
        const QStringView value(text + valueStart, i - valueStart);
        while (i < n && text[i] != u'|')
            ++i;
        ++i;
        const int tag = tagNumber(tagText);
        if (tag < 0)
            continue;
        if (const int field = fieldForTag(tag); field >= 0) {
            map.insert(OrderField(field), value.toString());
            continue;
        }
        switch (tag) {
        case 434:
            if (value == u"1")
                map.insert(OrderField::ExecType, fields::kCancelRefused);
            else if (value == u"2")
                map.insert(OrderField::ExecType, fields::kChangeRefused);
            break;
        case 452:
            if (!clientSettled && value == u"5")
                clientSettled = true;
            break;
        case 448:
            if (!clientSettled)
                map.insert(OrderField::ClientCode, value.toString());
            break;
        case 1:
            if (!clientSettled)
                map.insert(OrderField::ClientCode, value.toString());
            clientSettled = true;
            break;
        default:
            break;
        }
    }
    // A party id of another role is not the client's account.
    if (!clientSettled) {
        const QString* client = map.find(OrderField::ClientCode);
        if (client && !client->isEmpty())
            map.insert(OrderField::ClientCode, QString());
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
