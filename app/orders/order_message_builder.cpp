/*
 * Writes the JSON texts for new orders, stop-limit orders, single cancels and bulk cancels, with
 * members and blanks in a fixed layout. Each builder fills an OrderedJsonWriter, passes it through
 * withSpacedClosing and returns either the text or an error, leaving the other empty. Only
 * bulkCancel checks its values first. The single-order builders write the fields as given, so a
 * caller that wants them checked must call the isValid functions itself.
 */
#include "app/orders/order_message_builder.h"

#include "app/core/json/ordered_json_writer.h"

#include <QRegularExpression>

namespace app::orders {

using app::core::OrderedJsonWriter;

namespace {

// Finds a match anywhere in the text, so each pattern has to carry its own ^ and $; without them a
// valid piece inside a longer text would pass.
bool matches(const QString& text, const QRegularExpression& re) {
    return re.match(text).hasMatch();
}

// Character classes are spelled out: \d would let other scripts' digits through.
const QRegularExpression& pinRe() {
    // Built on the first call and reused by later ones, as are the patterns below.
    static const QRegularExpression re(QStringLiteral("^[0-9]{4}$"));
    return re;
}
// One letter or digit, then up to 19 more characters, so 20 at most; a code may not begin with "_"
// or "-".
const QRegularExpression& accountRe() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]{0,19}$"));
    return re;
}
const QRegularExpression& symbolRe() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,23}$"));
    return re;
}
// Upper case only: "REG" matches, "reg" does not.
const QRegularExpression& marketRe() {
    static const QRegularExpression re(QStringLiteral("^[A-Z0-9]{1,8}$"));
    return re;
}
// A point needs digits on both sides: "12" and "12.50" match, "12." and ".5" do not. Only the form
// is tested, not the size, so "0" matches too.
const QRegularExpression& priceRe() {
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,12}(\\.[0-9]{1,6})?$"));
    return re;
}
const QRegularExpression& quantityRe() {
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,12}$"));
    return re;
}
// The comma is left out of this class on purpose of the joined id list: bulkCancel could not keep
// ids apart if one contained it.
const QRegularExpression& serverIdRe() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._:-]{1,40}$"));
    return re;
}
// The first digit may not be 0, so a stamp of "0" is refused, as is an empty one.
const QRegularExpression& utcRe() {
    static const QRegularExpression re(QStringLiteral("^[1-9][0-9]{0,11}$"));
    return re;
}
// Hex digits must be upper case; the same hash in lower case is refused.
const QRegularExpression& hashRe() {
    static const QRegularExpression re(QStringLiteral("^[0-9A-F]{32}$"));
    return re;
}

// The closing of every order text is " } }": blank, brace of "d", blank, brace of the message.
// The writer closes without blanks, so the two braces it wrote are replaced by the fixed closing.
QString withSpacedClosing(const OrderedJsonWriter& w) {
    QString text = w.text();
    // The quote in the tested ending means that the last member must be a text value and that
    // exactly "d" and the message are closed after it. A failed write or another ending gives an
    // empty text, which the builders turn into their error.
    if (!w.ok() || !text.endsWith(QStringLiteral("\"}}")))
        return QString();
    // For example, an ending of "AB"}} loses its two braces and becomes "AB" } }.
    text.chop(2);
    text += QStringLiteral(" } }");
    return text;
}

// Returns an empty text when both values pass, else the reason with `what` in front. The time
// stamp is tested first, so it is the one reported when both are wrong.
QString checkStamp(const QString& utc, const QString& hash, const QString& what) {
    if (!matches(utc, utcRe()))
        return what + QStringLiteral(": the time stamp is not valid");
    if (!matches(hash, hashRe()))
        return what + QStringLiteral(": the order hash is not valid");
    return QString();
}

// Every field goes out as the form gave it, escaped by the writer: a PIN of another length, a
// volume of 0 or an empty price is the exchange's to refuse, and its answer tells the user.
BuiltMessage buildOrder(const SendOrderEntity& o, bool stopLimit) {
    // A stop-limit order differs from a new order only in the value of "a"; "99" is written for
    // both, so the caller has to fill limitPriceCode either way.
    OrderedJsonWriter w;
    const auto B = OrderedJsonWriter::Blanks;
    w.object()
        .member(QStringLiteral("a"), stopLimit ? QStringLiteral("slo") : QStringLiteral("order"))
        .member(QStringLiteral("m"), QStringLiteral("c"), OrderedJsonWriter::BlankBefore)
        .key(QStringLiteral("d"), OrderedJsonWriter::BlankBefore)
        .object()
        .member(QStringLiteral("448"), o.clientCode, OrderedJsonWriter::BlankAfterColon)
        .member(QStringLiteral("38"), o.orderQtyCode, B)
        .member(QStringLiteral("40"), o.orderTypeCode, B)
        .member(QStringLiteral("44"), o.priceCode, B)
        .member(QStringLiteral("54"), o.orderSideCode, B)
        .member(QStringLiteral("55"), o.scripCode, B)
        .member(QStringLiteral("59"), o.timeInForceCode, B)
        .member(QStringLiteral("99"), o.limitPriceCode, B)
        .member(QStringLiteral("1138"), o.diskVolumeCode, B)
        .member(QStringLiteral("1180"), o.marketCode, B)
        .member(QStringLiteral("pin"), o.pinCode, B)
        .member(QStringLiteral("hOrderSide"), o.houseOrderSide, B)
        .member(QStringLiteral("utc"), o.utcTime, B)
        .member(QStringLiteral("orderHash"), o.msd5HasKey, B)
        .end()
        .end();
    const QString text = withSpacedClosing(w);
    if (text.isEmpty())
        return {QString(), QStringLiteral("Order not sent: the message could not be written")};
    return {text, QString()};
}

} // namespace

bool OrderMessageBuilder::isValidPin(const QString& pin) {
    return matches(pin, pinRe());
}
bool OrderMessageBuilder::isValidAccountCode(const QString& c) {
    return matches(c, accountRe());
}
bool OrderMessageBuilder::isValidSymbolCode(const QString& c) {
    return matches(c, symbolRe());
}
bool OrderMessageBuilder::isValidMarketCode(const QString& c) {
    return matches(c, marketRe());
}
bool OrderMessageBuilder::isValidPrice(const QString& t) {
    return matches(t, priceRe());
}
bool OrderMessageBuilder::isValidQuantity(const QString& t) {
    return matches(t, quantityRe());
}
bool OrderMessageBuilder::isValidServerId(const QString& id) {
    return matches(id, serverIdRe());
}

BuiltMessage OrderMessageBuilder::newOrder(const SendOrderEntity& order) {
    return buildOrder(order, false);
}

BuiltMessage OrderMessageBuilder::stopLimitOrder(const SendOrderEntity& order) {
    return buildOrder(order, true);
}

// Has the frame of a new order, but "m" is "d" instead of "c", and the order is named by its
// exchange id and its house id. None of the fields is checked here.
BuiltMessage OrderMessageBuilder::cancelOrder(const CancelOrderEntity& c) {
    OrderedJsonWriter w;
    const auto B = OrderedJsonWriter::Blanks;
    w.object()
        .member(QStringLiteral("a"), QStringLiteral("order"))
        .member(QStringLiteral("m"), QStringLiteral("d"), OrderedJsonWriter::BlankBefore)
        .key(QStringLiteral("d"), OrderedJsonWriter::BlankBefore)
        .object()
        .member(QStringLiteral("448"), c.clientCode, OrderedJsonWriter::BlankAfterColon)
        .member(QStringLiteral("37"), c.exchOrderId, B)
        .member(QStringLiteral("41"), c.houseOrderId, B)
        .member(QStringLiteral("54"), c.orderSide, B)
        .member(QStringLiteral("55"), c.scripCode, B)
        .member(QStringLiteral("1180"), c.marketCode, B)
        .member(QStringLiteral("pin"), c.pinCode, B)
        .member(QStringLiteral("hOrderSide"), c.houseOrderSide, B)
        // The cancel server expects no blank between the house side and "utc".
        .member(QStringLiteral("utc"), c.utcTime, OrderedJsonWriter::BlankAfterColon)
        .member(QStringLiteral("orderHash"), c.msd5HasKey, B)
        .end()
        .end();
    const QString text = withSpacedClosing(w);
    if (text.isEmpty())
        return {QString(), QStringLiteral("Cancel not sent: the message could not be written")};
    return {text, QString()};
}

// Checks the PIN, the id list, each id and then the stamp, and returns the first failure. One bad
// id refuses the whole batch, so no shortened list goes out. Repeated ids are not removed.
BuiltMessage OrderMessageBuilder::bulkCancel(BulkCancelKind kind, const QStringList& ids,
                                             const QString& pin, const QString& utc,
                                             const QString& hash) {
    const QString what = QStringLiteral("Cancel not sent");
    if (!isValidPin(pin))
        return {QString(), what + QStringLiteral(": the PIN must be 4 digits")};
    if (ids.isEmpty())
        return {QString(), what + QStringLiteral(": no orders selected")};
    for (const QString& id : ids) {
        // Ids travel joined by "," in one text, so each must be a plain id without commas.
        if (!isValidServerId(id))
            return {QString(), what + QStringLiteral(": an order id is not valid")};
    }
    const QString stamp = checkStamp(utc, hash, what);
    if (!stamp.isEmpty())
        return {QString(), stamp};
    // The kind only selects the value of "a". The ids become one text value, not a JSON array:
    // "A1" and "A2" go out as "A1,A2".
    OrderedJsonWriter w;
    const auto B = OrderedJsonWriter::Blanks;
    w.object()
        .member(QStringLiteral("a"), kind == BulkCancelKind::StopLimit
                                         ? QStringLiteral("bulkSlo")
                                         : QStringLiteral("bulkOrder"))
        .member(QStringLiteral("m"), QStringLiteral("d"), OrderedJsonWriter::BlankBefore)
        .key(QStringLiteral("d"), OrderedJsonWriter::BlankBefore)
        .object()
        .member(QStringLiteral("hOrderIds"), ids.join(u','), OrderedJsonWriter::BlankAfterColon)
        .member(QStringLiteral("pin"), pin, B)
        .member(QStringLiteral("utc"), utc, B)
        .member(QStringLiteral("orderHash"), hash, B)
        .end()
        .end();
    const QString text = withSpacedClosing(w);
    if (text.isEmpty())
        return {QString(), what + QStringLiteral(": the message could not be written")};
    return {text, QString()};
}

} // namespace app::orders
