/*
 * Translates exchange and order codes into display wording, recognises tag-value order messages
 * and checks short dates. The lookups read constant tables or compare short codes directly, and
 * they keep no state between calls beyond those tables. Some return an unknown code unchanged and
 * others a fixed "Invalid" text, so the choice of lookup decides what a user sees for a new code.
 */
#include "app/order_status/exchange_codes.h"

#include <QHash>
#include <QStringList>

namespace app::order_status {

namespace {
using Table = QHash<QString, QString>;

// Built on the first call and only read afterwards; the returned reference stays valid because the
// table is a function static. The keys are texts, so a numeric code has to be turned into its
// plain digits before the lookup.
const Table& rejectReasons() {
    static const Table t{
        {"20001", "Client Code is not existed."},
        {"20002", "Client Code is not active."},
        {"20005", "Security switch has been turned off."},
        {"20006", "This kind of order is not allowed in the current trading phase."},
        {"20007", "This kind of order is not allowed when symbol is suspended."},
        {"20008", "Price should be an integral multiple of price tick."},
        {"20009", "Price is out of limit range."},
        {"20010", "Qty should be an integral multiple of Lot size."},
        {"20011", "Order Qty and Order Value are out of limit range."},
        {"20016", "Short sell will only be permissible on Uptick or Zero-Plus Tick."},
        {"20022", "SLB share for short sell is not enough."},
        {"20023", "Member or Market Not Exist."},
        {"20024", "The qualification of the member is restricted on this product."},
        {"20025", "The qualification of the member is restricted on this business."},
        {"20029", "The qualification of the participant is restricted on this business."},
        {"20031", "The order elements from the two parties cannot match."},
        {"20039", "Duplicated RFQ Request or Quote."},
        {"20046", "The market order is cancelled since it doesn't meet the trading conditions."},
        {"20051", "SettlementDate is out of range."},
        {"20055", "Member has no business rights."},
        {"20059", "Member Exposure is Out of Limit."},
        {"20064", "UIN Trading Margins is Out of Limit."},
        {"20065", "Market is closed."},
        {"20071", "Order submitted by Exchange could not be cancelled or replaced by investor."},
        {"20076", "The combination of TimeInForce, OrdType, Side fields is invalid."},
        {"20077", "No market maker rights."},
        {"20095", "Symbol or ApplID of cancel order/replace cancel order should be same as the "
                  "original order."},
        {"20096", "Order cannot be cancelled or replaced."},
        {"20097", "Original order of cancel request/replace cancel request does not exist."},
        {"20099", "Duplicated Order."},
        {"20101", "Wrong ApplID."},
        {"20102", "This symbol does not support this business."},
        {"20103", "Wrong message format."},
        {"20104", "Market is not opened."},
        {"20105", "Trader ID does not match the gateway."},
        {"20106", "Invalid field value."},
        {"20107", "Unsupported message type."},
        {"20115", "The combination of TradeHandlingInstr, TradeReportTransType, TradeReportType "
                  "fields is invalid."},
        {"20123", "Counterparty Trader ID Not Exist."},
        {"20130", "Can not find counterparty order."},
        {"20133", QString::fromUtf8("TradeDate must be T or T \u2013 1 day.")},
        {"20146", "Order Timeout."},
        {"20147", "Duplicated QuoteReqID or QuoteID or QuoteRespID."},
        {"20501", "UIN Position Over Limit."},
        {"20502", "Member Position Over Limit."},
        {"20503", "Market Position Over Limit."},
        {"20504", "Special Position Over Limit."},
        {"29999", "Other fault."},
    };
    return t;
}

// Numeric and letter codes share one table, so "01" and "REG" both give "Regular". A market known
// by both forms needs a row for each.
const Table& marketTypes() {
    static const Table t{{"01", "Regular"},
                         {"REG", "Regular"},
                         {"020", "Bills and Bonds"},
                         {"BNB", "Bills and Bonds"},
                         {"021", "Bills and Bonds TCR"},
                         {"022", "Bills and Bonds Quote Request"},
                         {"023", "Bills and Bonds Quote"},
                         {"024", "Bills and Bonds Quote Response"},
                         {"03", "Future"},
                         {"FUT", "Future"},
                         {"05", "Stock Option"},
                         {"06", "Index Option"},
                         {"07", "Stock Index Future"},
                         {"SIF", "Stock Index Future"},
                         {"08", "Odd Lot"},
                         {"ODL", "Odd Lot"},
                         {"09", "Negotiated Deal"},
                         {"10", "Equities Square-Up"},
                         {"12", "Futures Square-Up"},
                         {"13", "Trade Rectification and Modification"}};
    return t;
}

// The wording ends in a space so that more text can follow directly. Side codes are also listed in
// orderNatureText and orderSideName; a new code has to be considered in each of the three.
const Table& sideWording() {
    static const Table t{{"1", "Buy Order "},        {"2", "Sell Order "},
                         {"5", "Short Sell Order "}, {"Y", "Short Sell Order "},
                         {"8", "Cross Order "},      {"G", "Leverage Buy Order "}};
    return t;
}

// The keys have two or three characters and start with 0 or 1, which marketTypeShortName relies on
// to skip the lookup. A key of another shape would never be found unless that test is widened.
// "10" and "12" both give "SQR", so a short name cannot be turned back into its code.
const Table& marketShortNames() {
    static const Table t{{"01", "REG"}, {"03", "FUT"}, {"020", "BNB"}, {"07", "SIF"},
                         {"08", "ODL"}, {"10", "SQR"}, {"12", "SQR"}};
    return t;
}
} // namespace

// A text without an entry comes back unchanged, so callers can pass a free-text reason as well as
// a code: "20065" becomes "Market is closed." and "Limit exceeded" stays as it is.
QString exchangeRejectReasonText(const QString& code) {
    return rejectReasons().value(code, code);
}

// Unlike marketTypeShortName, this hides an unknown code behind a fixed text.
QString marketTypeName(const QString& code) {
    return marketTypes().value(code, QStringLiteral("Invalid Market State"));
}

QString orderSideOrderText(const QString& side) {
    return sideWording().value(side, QStringLiteral("Invalid Order Side "));
}

// The spaces at both ends let the wording stand between two other pieces of text.
QString orderNatureText(const QString& side) {
    if (side == u"1" || side == u"G" || side == u"Z")
        return QStringLiteral(" Bought Order ");
    if (side == u"2" || side == u"5" || side == u"Y")
        return QStringLiteral(" Sold Order ");
    return QStringLiteral(" Invalid Order Nature ");
}

// The grid names are looked up for every order event: one-character and short codes are
// compared directly, without hashing.
QString orderSideName(const QString& code) {
    static const QString buy = QStringLiteral("BUY"), lbuy = QStringLiteral("LBUY"),
                         sell = QStringLiteral("SELL"), shortSell = QStringLiteral("SHORT SELL");
    // This test also keeps an empty code away from front(), which needs at least one character.
    if (code.size() != 1)
        return code;
    switch (code.front().unicode()) {
    case u'1':
    case u'Z':
        return buy;
    case u'G':
        return lbuy;
    case u'2':
        return sell;
    case u'5':
    case u'Y':
        return shortSell;
    default:
        return code;
    }
}

// Types other than "1" and "2" are shown by their own code.
QString orderTypeName(const QString& code) {
    if (code == u"2")
        return QStringLiteral("Limit");
    if (code == u"1")
        return QStringLiteral("MKT");
    return code;
}

QString marketTypeShortName(const QString& code) {
    // The size test comes first because front() needs a non-empty text. "REG" has a fitting length
    // but starts with R and returns without hashing; "020" goes on to the table and gives "BNB";
    // "09" goes on too, finds no row and stays "09".
    if (code.size() < 2 || code.size() > 3 || (code.front() != u'0' && code.front() != u'1'))
        return code;
    return marketShortNames().value(code, code);
}

// Both characters must occur, in any order and place. This is a quick test of the kind of text,
// not of its fields.
bool isTagValueOrderMessage(QStringView payload) {
    return payload.contains(u'|') && payload.contains(u'=');
}

bool isTagValueOrderMessage(const QJsonValue& payload) {
    // The explicit QStringView selects the text overload above. The temporary string lives until
    // the end of the full expression, so the view stays valid during the call.
    return payload.isString() && isTagValueOrderMessage(QStringView(payload.toString()));
}

int monthNumberFromName(const QString& name) {
    static const QStringList months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // indexOf gives -1 for an unknown name, which becomes 0, the value checkShortDateAgainstNow
    // tests for. Case is ignored but the three letters must match exactly: "mar" gives 3, "March"
    // gives 0.
    return int(months.indexOf(name.toUpper())) + 1;
}

// Reads day-month-year with a month name, such as 05-JAN-24. Each refusal returns at once with its
// reason in error, before passed is worked out.
ShortDateCheck checkShortDateAgainstNow(const QString& dateText, const QDateTime& now) {
    ShortDateCheck r;
    if (dateText.trimmed().isEmpty()) {
        r.error = QStringLiteral("No date");
        return r;
    }
    const QStringList parts = dateText.split(u'-');
    if (parts.size() != 3) {
        r.error = QStringLiteral("Not a date: ") + dateText.trimmed();
        return r;
    }
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts[0].toInt(&dayOk);
    const QString yearText = parts[2];
    const int year = yearText.toInt(&yearOk);
    // The year is judged by its text length as well as its value: "24" and "2024" are accepted,
    // "024" is not. The day has no range test here because the calendar step below carries it into
    // the neighbouring month.
    if (!dayOk || !yearOk || (yearText.size() != 2 && yearText.size() != 4) || year < 0) {
        r.error = QStringLiteral("Not a date: ") + dateText.trimmed();
        return r;
    }
    const int month = monthNumberFromName(parts[1]);
    if (month == 0) {
        r.error = QStringLiteral("Unknown month: ") + parts[1];
        return r;
    }
    // Two digits always mean the 2000s, so "99" is 2099. For "31-FEB-24" the count starts at 1
    // February 2024 and adds 30 days, giving 2 March.
    const int fullYear = yearText.size() == 2 ? 2000 + year : year;
    // Day overflow carries as a calendar does: 31-FEB is 3 March (2 March in a leap year).
    const QDate date = QDate(fullYear, month, 1).addDays(day - 1);
    // Year "0000" gets this far, but QDate has no year 0; the date is then null, and addDays
    // leaves it null.
    r.valid = date.isValid();
    if (!r.valid) {
        r.error = QStringLiteral("Not a date: ") + dateText.trimmed();
        return r;
    }
    // The start of the day is compared, so today's date already counts as passed once midnight is
    // behind.
    r.passed = QDateTime(date, QTime(0, 0)) < now.toLocalTime();
    return r;
}

} // namespace app::order_status
