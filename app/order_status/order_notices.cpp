/*
 * Turns one parsed order event into a coloured one-line notice. The event's non-empty fields are
 * copied into a map, side and exec type are joined into a key, and the key is looked up in a table
 * for a builder, a colour and an animation flag; the builder then writes the sentence from the
 * same map. A figure that cannot be formatted is thrown as a NoticeFailure inside the builders,
 * and composeNoticeText catches it, logs it and returns no text.
 */
#include "app/order_status/order_notices.h"

#include "app/order_status/exchange_codes.h"
#include "app/order_status/number_text.h"
#include "app/order_status/order_status_log.h"

#include <cmath>

namespace app::order_status {

namespace {
namespace k {
// These keys are spelled here and not taken from the fields constants. buildNoticeMap writes under
// them while compose and noticeSelectionKey read them, so both sides must keep using the same
// ones.
const QString exchOrderId = QStringLiteral("exch_order_id");
const QString execType = QStringLiteral("exec_type");
const QString msg = QStringLiteral("msgJsObj");
} // namespace k

// A builder step that cannot format a figure.
struct NoticeFailure {
    // The key and the reason, such as "<key> is missing"; composeNoticeText puts it after the
    // builder's log name.
    QString what;
};

// Throws for an absent key as well as for an unreadable value. As buildNoticeMap leaves empty
// fields out, an empty quantity is reported as missing. Fractions are floored by the formatter, so
// "1250.7" shows as "1,250".
QString qty(const NoticeMap& n, const QString& key) {
    const auto it = n.constFind(key);
    if (it == n.constEnd())
        throw NoticeFailure{key + QStringLiteral(" is missing")};
    const auto text = formatQuantityText(*it);
    if (!text)
        throw NoticeFailure{key + QStringLiteral(" is not a number")};
    return *text;
}

// Same failure rules as qty, but the figure keeps two decimals: "1250" shows as "1,250.00".
QString amount(const NoticeMap& n, const QString& key) {
    const auto it = n.constFind(key);
    if (it == n.constEnd())
        throw NoticeFailure{key + QStringLiteral(" is missing")};
    const auto text = formatAmountText(*it);
    if (!text)
        throw NoticeFailure{key + QStringLiteral(" is not a number")};
    return *text;
}

// More lenient than qty: an absent figure counts as 0, while one that is present but unreadable
// still throws.
double numberOrZero(const NoticeMap& n, const QString& key) {
    const auto it = n.constFind(key);
    if (it == n.constEnd())
        return 0;
    const auto v = readNumber(*it);
    if (!v)
        throw NoticeFailure{key + QStringLiteral(" is not a number")};
    return *v;
}

// For order type "1" the price is not looked at, so a missing price cannot fail that notice.
QString orderPrice(const NoticeMap& n) {
    if (n.value(fields::kOrderType) == u"1")
        return QStringLiteral("MKT");
    return amount(n, fields::kPrice);
}

// Text fields that are absent are read as empty strings and leave a gap in the sentence; only the
// figure helpers can throw and stop the notice.
QString compose(NoticeBuilder b, const NoticeMap& n) {
    using namespace fields;
    const QString side = orderSideOrderText(n.value(kSide));
    const QString id = n.value(k::exchOrderId);
    const QString symbol = n.value(kSymbol);
    const QString client = n.value(kClientCode);
    const QString market = marketTypeName(n.value(kMarketType));
    const QString reason = exchangeRejectReasonText(n.value(kErrorCode));
    const QString forAccount = QStringLiteral(" Market for Account # ") + client;
    switch (b) {
    case NoticeBuilder::Queued:
        return side + id + u' ' + qty(n, kOrderedQty) + u' ' + symbol + QStringLiteral(" at ") +
               orderPrice(n) + QStringLiteral(" Queued in the Regular Book ") + market + forAccount;
    case NoticeBuilder::StopAccepted:
        // The stop price stands before the words "Trigger Price" and the order price after them;
        // the notice fails if either is missing.
        return side + u' ' + id + u' ' + qty(n, kOrderedQty) + u' ' + symbol +
               QStringLiteral(" at ") + amount(n, kStopPrice) + QStringLiteral(" Trigger Price ") +
               amount(n, kPrice) + QStringLiteral(" SL Accepted in the Regular Book ") + market +
               forAccount;
    case NoticeBuilder::Fill:
        // The quantity and price are those of this fill, not the cumulated ones, followed by what
        // remains open.
        return QStringLiteral("Ticket ") + n.value(kTicketNo) + u' ' +
               orderNatureText(n.value(kSide)) + u' ' + id + u' ' + qty(n, kFilledQty) + u' ' +
               symbol + u' ' + market + QStringLiteral(" Market filled at ") +
               amount(n, kLastPrice) + QStringLiteral(" - remaining ") + qty(n, kRemainingQty) +
               QStringLiteral(" For Account # ") + client;
    case NoticeBuilder::Cancelled: {
        // What was cancelled is the part not yet filled: 5000 ordered with 1500 cumulated gives
        // 3500. With no cumulated quantity the whole order counts. The result is rounded to a
        // whole number and written without grouping, as "3500".
        const double left = numberOrZero(n, kOrderedQty) - numberOrZero(n, kCumQty);
        return side + u' ' + id + u' ' + QString::number(qint64(std::llround(left))) + u' ' +
               symbol + QStringLiteral(" at ") + orderPrice(n) +
               QStringLiteral(" Cancelled from the Regular Book ") + market + forAccount;
    }
    case NoticeBuilder::Changed:
        // Shows the remaining quantity, not the ordered one. The price goes through amount
        // directly, so it is required here even for order type "1".
        return side + u' ' + id + u' ' + qty(n, kRemainingQty) + u' ' + symbol +
               QStringLiteral(" at ") + amount(n, kPrice) +
               QStringLiteral(" Changed in the Regular Book ") + market + forAccount;
    case NoticeBuilder::Rejected:
        // This builder and the reject and refusal builders after it format no figures, so a
        // missing quantity or price cannot suppress them.
        return side + QStringLiteral(" Rejected in ") + market +
               QStringLiteral(" Market for symbol ") + symbol + QStringLiteral(" Account # ") +
               client + QStringLiteral(" (") + reason + u')';
    case NoticeBuilder::ZeroReject:
        return QStringLiteral("Rejected Order ") + id + u' ' + n.value(k::msg);
    case NoticeBuilder::CancelRefused:
        return QStringLiteral("Cancel Order Rejected in ") + market +
               QStringLiteral(" Market for ") + symbol + QStringLiteral(" (") + reason + u')';
    case NoticeBuilder::ChangeRefused:
        return QStringLiteral("Change Order Rejected in ") + market +
               QStringLiteral(" Market for ") + symbol + QStringLiteral(" (") + reason + u')';
    case NoticeBuilder::OffHourAccepted:
        return side + u' ' + id + u' ' + qty(n, kOrderedQty) + u' ' + symbol +
               QStringLiteral(" at ") + amount(n, kPrice) +
               QStringLiteral(" Accepted in the Off Hour ") + market + forAccount;
    case NoticeBuilder::NullOrEmpty: {
        const QString head =
            QStringLiteral("Rejected Order ") + id + QStringLiteral(" in ") + n.value(kMarketType);
        // forAccount already begins with " Market for Account # ", so only the branch without a
        // client adds the word "Market" itself. The head shows the market type as it came, not its
        // name.
        if (!client.isEmpty())
            return head + forAccount + u' ' + n.value(k::msg);
        return head + QStringLiteral(" Market ") + n.value(k::msg);
    }
    }
    return QString();
}
} // namespace

NoticeMap buildNoticeMap(const OrderStatusFields& e) {
    using F = OrderField;
    NoticeMap n;
    // At most 21 entries are written, 15 under their own names and 6 below, so the map need not
    // grow while it is filled.
    n.reserve(24);
    const auto copy = [&](OrderField from, const QString& to) {
        const QString* v = e.find(from);
        // Empty values are left out, so a reader of the map sees an empty field and an absent one
        // alike.
        if (v && !v->isEmpty())
            n.insert(to, *v);
    };
    // These go in under the event's own field names, while the builders look them up through the
    // fields constants; the two spellings have to agree.
    for (OrderField f : {F::TerminalNo, F::ErrorCode, F::OrderType, F::HouseOrderId, F::Price,
                         F::OrderedQty, F::StopPrice, F::CumQty, F::LastPrice, F::FilledQty,
                         F::ClientCode, F::MarketType, F::Side, F::OrderStatus, F::Symbol})
        copy(f, OrderStatusFields::nameOf(f));
    copy(F::ExchOrderId, k::exchOrderId);
    copy(F::ExecType, k::execType);
    copy(F::TicketNo, fields::kTicketNo);
    copy(F::RemainingQty, fields::kRemainingQty);
    copy(F::Msg, k::msg);
    copy(F::OrigHouseOrderId, fields::kOrigHouseOrderId);
    // The client code is the one key that is present in every notice, with an empty value when the
    // event gave none.
    if (!n.contains(fields::kClientCode))
        n.insert(fields::kClientCode, QString());
    return n;
}

QString noticeSelectionKey(const NoticeMap& n) {
    // Absent parts add nothing: side "1" with exec type "F" gives "1F", and an event with neither
    // gives the empty key, which selects NullOrEmpty.
    return n.value(fields::kSide) + n.value(k::execType);
}

std::optional<NoticeSelection> selectNotice(const QString& key) {
    using B = NoticeBuilder;
    using C = NoticeColour;
    struct Row {
        std::initializer_list<const char*> keys;
        NoticeSelection selection;
    };
    // In the two-character keys the first is the side and the second the exec type. No key stands
    // in two rows, so the order of the rows does not matter; a new key must keep that true,
    // because the first match wins.
    static const Row rows[] = {
        {{"20", "50", "Y0"}, {B::Queued, C::SellQueued, true}},
        {{"10", "G0"}, {B::Queued, C::BuyQueued, true}},
        {{"1A", "GA"}, {B::StopAccepted, C::BuyQueued, true}},
        {{"2A", "5A"}, {B::StopAccepted, C::SellStopAccepted, true}},
        {{"21", "22", "51", "52", "2F", "5F", "YF"}, {B::Fill, C::SellFill, true}},
        {{"11", "12", "G1", "G2", "1F", "GF"}, {B::Fill, C::BuyFill, true}},
        {{"14", "G4"}, {B::Cancelled, C::BuyCancelled, true}},
        {{"24", "54", "Y4"}, {B::Cancelled, C::SellCancelled, true}},
        {{"15", "G5"}, {B::Changed, C::BuyChanged, true}},
        {{"25", "55", "Y5"}, {B::Changed, C::SellChanged, true}},
        {{"18", "28", "58", "G8", "Y8"}, {B::Rejected, C::Reject, false}},
        {{"0"}, {B::ZeroReject, C::Reject, false}},
        {{"CANORDREJ"}, {B::CancelRefused, C::Reject, false}},
        {{"CHGORDREJ"}, {B::ChangeRefused, C::Reject, false}},
        {{"1M", "GM"}, {B::OffHourAccepted, C::BuyQueued, true}},
        {{"2M", "5M", "YM"}, {B::OffHourAccepted, C::SellStopAccepted, true}},
        {{""}, {B::NullOrEmpty, C::Reject, false}},
    };
    for (const Row& row : rows) {
        for (const char* k : row.keys) {
            // The whole key is compared, with case, so "1CANORDREJ" does not match "CANORDREJ". A
            // null key matches the "" row, since Qt compares null and empty strings as equal.
            if (key == QLatin1String(k))
                return row.selection;
        }
    }
    // An unlisted key gives no selection, unlike the empty key, which has a row of its own and
    // does show a notice.
    return std::nullopt;
}

quint32 noticeColourArgb(NoticeColour c, bool darkTheme) {
    switch (c) {
    case NoticeColour::SellQueued:
        return 0xFFD732BE;
    case NoticeColour::BuyQueued:
        return 0xFF00C7C6;
    case NoticeColour::SellStopAccepted:
        return 0xFFCEB2B5;
    case NoticeColour::SellFill:
        return 0xFFCF14AA;
    case NoticeColour::BuyFill:
        return 0xFF000096;
    case NoticeColour::BuyCancelled:
        return 0xFF7B7218;
    case NoticeColour::SellCancelled:
        return 0xFFC35D61;
    case NoticeColour::BuyChanged:
        return 0xFF6D75A6;
    case NoticeColour::SellChanged:
        return 0xFFD34E25;
    case NoticeColour::Reject:
        // Only this colour depends on darkTheme; the ones above are the same in both themes.
        return darkTheme ? 0xFFFFFFFF : 0xFF000000;
    }
    return 0xFF000000;
}

namespace {
// Each name starts with "_d", and noticeBuilderLogName cuts exactly two characters from it for the
// page set; a name without that prefix would lose its first letters there.
QString desktopBuilderName(NoticeBuilder b) {
    switch (b) {
    case NoticeBuilder::Queued:
        return QStringLiteral("_dQueuedCase");
    case NoticeBuilder::StopAccepted:
        return QStringLiteral("_dSlMitCase");
    case NoticeBuilder::Fill:
        return QStringLiteral("_dFpfCase");
    case NoticeBuilder::Cancelled:
        return QStringLiteral("_dCancelledCase");
    case NoticeBuilder::Changed:
        return QStringLiteral("_dChangeCase");
    case NoticeBuilder::Rejected:
        return QStringLiteral("_dAllRejectedCases");
    case NoticeBuilder::ZeroReject:
        return QStringLiteral("_dZeroCaseRejectOrderCase");
    case NoticeBuilder::CancelRefused:
        return QStringLiteral("_dCancelOrderRejectedCase");
    case NoticeBuilder::ChangeRefused:
        return QStringLiteral("_dChangeOrderRejectedCase");
    case NoticeBuilder::OffHourAccepted:
        return QStringLiteral("_dCreateOffHourAcceptedMessage");
    case NoticeBuilder::NullOrEmpty:
        return QStringLiteral("_dNullOrEmptyCase");
    }
    return QString();
}
} // namespace

QString noticeBuilderLogName(NoticeBuilder b, NoticeScreens screens) {
    const QString desktop = desktopBuilderName(b);
    if (screens == NoticeScreens::Desktop)
        return desktop;
    // The empty name tells composeNoticeText to write no log line.
    if (b == NoticeBuilder::CancelRefused)
        return QString();
    // The page set's names are the desktop's without "_d", starting in lower case.
    QString name = desktop.mid(2);
    // Indexing an empty string is not allowed, so the first letter is lowered only when there is
    // one: "_dFpfCase" becomes "FpfCase", then "fpfCase".
    if (!name.isEmpty())
        name[0] = name.at(0).toLower();
    return name;
}

std::optional<QString> composeNoticeText(NoticeBuilder builder, const NoticeMap& notice,
                                         NoticeScreens screens) {
    try {
        return compose(builder, notice);
    } catch (const NoticeFailure& f) {
        const QString name = noticeBuilderLogName(builder, screens);
        // An empty name silences only the log line; the caller still gets no text. Exceptions
        // other than NoticeFailure are not caught here and pass on to the caller.
        if (!name.isEmpty())
            qCInfo(lcOrderStatus).noquote() << name + QStringLiteral(" Exception: ") + f.what;
        return std::nullopt;
    }
}

} // namespace app::order_status
