/*
 * Decodes a JSON message into an OrderRequest, choosing the action from members "a" and "m" and
 * then copying the fixed set of fields that action needs out of "d". Failures come back as a
 * request with a reject code, not as an exception or null, so callers must look at rejectCode
 * before the action.
 */
#include "sandbox/order_text.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace sandbox {

namespace {

constexpr qsizetype kMaxField = 64;
constexpr qsizetype kMaxIdList = 16384;
constexpr int kMaxBulk = 500;

// Each listed member must be present, though its text may be empty. A cancel can thus send an
// empty "37" and name the order in "41".
const char* kNewOrderKeys[] = {"448", "38",   "40",   "44",  "54",         "55",  "59",
                               "99",  "1138", "1180", "pin", "hOrderSide", "utc", "orderHash"};
const char* kCancelKeys[] = {"448",  "37",  "41",         "54",  "55",
                             "1180", "pin", "hOrderSide", "utc", "orderHash"};
const char* kBulkKeys[] = {"hOrderIds", "pin", "utc", "orderHash"};

// Builds a fresh request, so a refusal carries no fields or ids read so far and its action stays
// Unknown.
OrderRequest refused(const char* code, const QString& why) {
    OrderRequest r;
    r.rejectCode = QLatin1String(code);
    r.error = why;
    return r;
}

// Stops at the first member that is missing, not a text or too long. Numbers sent as JSON numbers
// fail too: "38" must be "100", not 100. Only the id list gets the larger limit.
template <size_t N> bool takeFields(const QJsonObject& d, const char* (&keys)[N], OrderRequest& r) {
    for (const char* key : keys) {
        const QJsonValue v = d.value(QLatin1String(key));
        const qsizetype limit = qstrcmp(key, "hOrderIds") == 0 ? kMaxIdList : kMaxField;
        if (!v.isString() || v.toString().size() > limit) {
            r.rejectCode = QStringLiteral("20103");
            r.error = QStringLiteral("member \"") + QLatin1String(key) +
                      QStringLiteral("\" is missing or not a short text");
            return false;
        }
        r.fields.insert(QLatin1String(key), v.toString());
    }
    return true;
}

} // namespace

// Lower-case digits are refused, so one hash cannot pass in two spellings.
bool isOrderHashFormat(const QString& hash) {
    if (hash.size() != 32)
        return false;
    for (QChar c : hash)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

OrderRequest parseOrderRequest(const QByteArray& text) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return refused("20103", QStringLiteral("not a JSON object"));
    const QJsonObject o = doc.object();
    const QString a = o.value(QLatin1String("a")).toString();
    const QString m = o.value(QLatin1String("m")).toString();
    OrderRequest r;
    // Returns before "d" is looked at, so a status request needs no data object.
    if (a == QLatin1String("mktStatus")) {
        r.action = OrderAction::MarketStatus;
        return r;
    }
    const QJsonValue dv = o.value(QLatin1String("d"));
    const bool isOrder = a == QLatin1String("order") || a == QLatin1String("slo");
    const bool isBulk = a == QLatin1String("bulkOrder") || a == QLatin1String("bulkSlo");
    if (!isOrder && !isBulk)
        return refused("20107", QStringLiteral("unsupported action"));
    if (!dv.isObject())
        return refused("20103", QStringLiteral("\"d\" must be an object"));
    const QJsonObject d = dv.toObject();
    // Mode "c" creates and "d" cancels. A single cancel exists only under "order"; "slo" with "d"
    // falls through to the 20107 at the end.
    if (isOrder && m == QLatin1String("c")) {
        r.action = a == QLatin1String("slo") ? OrderAction::StopLimitOrder : OrderAction::NewOrder;
        if (!takeFields(d, kNewOrderKeys, r))
            return refused("20103", r.error);
    } else if (a == QLatin1String("order") && m == QLatin1String("d")) {
        r.action = OrderAction::Cancel;
        if (!takeFields(d, kCancelKeys, r))
            return refused("20103", r.error);
    } else if (isBulk && m == QLatin1String("d")) {
        r.action = a == QLatin1String("bulkSlo") ? OrderAction::BulkStopLimitCancel
                                                 : OrderAction::BulkCancel;
        if (!takeFields(d, kBulkKeys, r))
            return refused("20103", r.error);
        // Empty parts are dropped and repeats kept once, in order of first appearance: "H1,,H2,H1"
        // gives H1 and H2. A part of blanks only refuses the whole message.
        for (const QString& id : r.value("hOrderIds").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString trimmed = id.trimmed();
            if (trimmed.isEmpty() || trimmed.size() > kMaxField)
                return refused("20103", QStringLiteral("bad order id in hOrderIds"));
            if (!r.orderIds.contains(trimmed))
                r.orderIds.append(trimmed);
        }
        // Counted after repeats are removed, so 501 entries with one repeat still pass. A list of
        // commas alone leaves no ids and is refused.
        if (r.orderIds.isEmpty() || r.orderIds.size() > kMaxBulk)
            return refused("20103", QStringLiteral("hOrderIds must name 1 to 500 orders"));
    } else {
        return refused("20107", QStringLiteral("unsupported mode for this action"));
    }
    return r;
}

} // namespace sandbox
