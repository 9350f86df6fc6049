#include "app/order_status/order_status_parser.h"

#include "app/order_status/order_status_log.h"

#include <array>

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
// The text of a value. Most fields of an event are one character (status, kind, side, a zero
// quantity) or a market code; those share static texts instead of allocating one per event.
QString valueText(QStringView v, OrderTextPool* pool) {
    static const std::array<QString, 128> kOneChar = [] {
        std::array<QString, 128> t;
        for (char16_t c = u'0'; c <= u'9'; ++c)
            t[c] = QString(QChar(c));
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            t[c] = QString(QChar(c));
        for (char16_t c = u'a'; c <= u'z'; ++c)
            t[c] = QString(QChar(c));
        return t;
    }();
    static const std::array<QString, 6> kMarkets = {QStringLiteral("REG"), QStringLiteral("FUT"),
                                                    QStringLiteral("ODL"), QStringLiteral("BNB"),
                                                    QStringLiteral("SIF"), QStringLiteral("SQR")};
    if (v.size() == 1 && v.front().unicode() < 128) {
        const QString& shared = kOneChar[v.front().unicode()];
        if (!shared.isNull())
            return shared;
    } else if (v.size() == 3) {
        for (const QString& m : kMarkets)
            if (v == m)
                return m;
    }
    return pool ? pool->text(v) : v.toString();
}
} // namespace

QString OrderTextPool::text(QStringView value) {
    if (value.isEmpty() || value.size() > kMaxLength)
        return value.toString();
    quint32 h = 2166136261u; // FNV-1a over the code units
    for (const QChar c : value)
        h = (h ^ c.unicode()) * 16777619u;
    QString& slot = m_slots[(h ^ (h >> 16)) % kSlots];
    if (slot != value)
        slot = value.toString();
    return slot;
}

OrderStatusFields parseTagValueOrderMessage(QStringView payload, OrderTextPool* pool) {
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
            map.insert(OrderField(field), valueText(value, pool));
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
                map.insert(OrderField::ClientCode, pool ? pool->text(value) : value.toString());
            break;
        case 1:
            if (!clientSettled)
                map.insert(OrderField::ClientCode, pool ? pool->text(value) : value.toString());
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
