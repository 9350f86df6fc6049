/*
 * Feeds hand-built JSON replies to the parsers of the trade, activity, outstanding, consolidated
 * and notification logs and checks the rows or the error text that come back. A reply pairs a
 * header of column names with data rows, so a cell's meaning comes from its position under the
 * header. A malformed reply is reported as a text in error, which stays empty when parsing
 * succeeds. The last test passes parsed replies through DesktopNotifications, whose ports are
 * lambdas that record the calls, to see which replies replace the kept list and which end as
 * toasts.
 */
#include "app/order_status/logs/order_log_replies.h"
#include "app/order_status/notifications.h"
#include "fake_log_source.h"

#include <QJsonArray>
#include <QtTest>
#include <qcoro/qcorotask.h>

using namespace app::order_status;

namespace {

// The failure table gives this header to the activity and outstanding parsers too, so the column
// it spoils, order_price, has to be one that all three read.
const QStringList kTradeHeader{
    "house_terminal_no", "client_code",      "market_code",  "symbol_code", "house_order_id",
    "ticket_no",         "house_order_side", "order_status", "order_time",  "ordered_qty",
    "filled_qty",        "remaining_qty",    "order_price"};

// The reply is taken by value, so insert() replaces the key in a copy and the caller's reply can
// serve as the base for the next case.
QJsonObject withValue(QJsonObject reply, const QString& key, const QJsonValue& value) {
    reply.insert(key, value);
    return reply;
}

// A reply whose one data row holds `value` in the column `key`.
QJsonObject oneRow(const QStringList& header, const QString& key, const QJsonValue& value) {
    QJsonArray row;
    // With order_price and 12.5, the other twelve cells are plain texts such as client_code-v, so
    // the number is the only thing the parser can object to.
    for (const QString& h : header)
        row.append(h == key ? value : QJsonValue(h + "-v"));
    return QJsonObject{{"success", true},
                       {"header", QJsonArray::fromStringList(header)},
                       {"data", QJsonArray{row}}};
}

// Builds a notice of eight lines parted by \r\n, with side as the first word of the second line.
// The extra text is joined straight to the last line, so it must begin with \r\n to count as a
// ninth.
QString notice(const QString& side, const QString& extra = {}) {
    return "Trade Confirmation: No: T9\r\n" + side +
           " REG OGDC-SEP\r\nPrice: Rs. 12.50\r\n"
           "Filled Quantity: 40\r\nRemaining Quantity: 60\r\nOrdered Quantity: 100\r\n"
           "Order No: H1\r\n2026-01-05 10:00:00" +
           extra;
}

// Makes one row per text, with the text in the fourth column. The texts are JSON values so that a
// test can pass a number, and created_date is null in each row, which the parser has to accept.
QJsonObject notificationsReply(const QList<QJsonValue>& texts) {
    QJsonArray data;
    for (const QJsonValue& t : texts)
        data.append(QJsonArray{"TRADE", "Trade Confirmation", QJsonValue::Null, t});
    return QJsonObject{
        {"success", true},
        {"header", QJsonArray{"message_type", "message_header", "created_date", "message_text"}},
        {"data", data},
        {"execTime", 1.5}};
}

} // namespace

class TestOrderLogReplies : public QObject {
    Q_OBJECT
private slots:
    void fullReplies();
    void consolidatedGroups();
    void namedFailures_data();
    void namedFailures();
    void queriesKeepTheirOrder();
    void notificationMessages();
    void notificationFailures_data();
    void notificationFailures();
    void desktopLoaderKeepsTheLastGoodReply();
};

void TestOrderLogReplies::fullReplies() {
    // Each cell spells its own column name, so a value read from the wrong column would show:
    // cumQty has to come from filled_qty.
    QStringList values;
    for (const QString& h : kTradeHeader)
        values << h + "-v";
    const TradeLogsResponse trade = parseTradeLogsResponse(tableReply(
        true, kTradeHeader, {values}, {{"msg", "ok"}, {"execTime", 0.2}, {"errCode", 0}}));
    QCOMPARE(trade.error, QString());
    QVERIFY(trade.success);
    QCOMPARE(trade.msg, QStringLiteral("ok"));
    QCOMPARE(trade.rows.size(), 1);
    QCOMPARE(trade.rows.first().price, QStringLiteral("order_price-v"));
    QCOMPARE(trade.rows.first().cumQty, QStringLiteral("filled_qty-v"));
    // Absent values take their defaults.
    const ActivityLogsResponse activity =
        parseActivityLogsResponse(tableReply(false, {"house_order_id"}, {{"H1"}}));
    // A false success is not a parse error: the flag is handed on and the row is still read.
    QVERIFY(!activity.success);
    QCOMPARE(activity.rows.first().orderedQty, QStringLiteral("0"));
    QCOMPARE(activity.rows.first().price, QStringLiteral("0.0"));
    QCOMPARE(activity.rows.first().recordTime, QString());
    const OutstandingLogsResponse outstanding = parseOutstandingLogsResponse(
        tableReply(true, {"exch_order_id", "order_stop_price"}, {{"E1", "1.5"}}));
    QCOMPARE(outstanding.rows.first().exchangeOrderId, QStringLiteral("E1"));
    QCOMPARE(outstanding.rows.first().stopPrice, QStringLiteral("1.5"));
    QCOMPARE(outstanding.rows.first().remainingQty, QStringLiteral("0"));
    // A header without data (or the reverse) gives no rows.
    QJsonObject headerOnly = tableReply(true, kTradeHeader, {});
    headerOnly.remove("data");
    QVERIFY(parseTradeLogsResponse(headerOnly).rows.isEmpty());
    QCOMPARE(parseTradeLogsResponse(headerOnly).error, QString());
}

void TestOrderLogReplies::consolidatedGroups() {
    // Here each data entry is an object with its own totals, and its inner data holds the lines.
    // Their cells follow the top-level header, so "100" in fourth place is buy_qty.
    const QJsonObject reply{
        {"success", true},
        {"header", QJsonArray{"client_code", "symbol_code", "market_code", "buy_qty", "sell_qty"}},
        {"data",
         QJsonArray{QJsonObject{{"client_code", "C1"},
                                {"total_buy_qty", 100},
                                {"total_buy_amt", 1250.5},
                                {"data", QJsonArray{QJsonArray{"C1", "OGDC", "REG", "100", "0"}}}},
                    QJsonObject{{"client_code", "C2"}}}}};
    const ConsolidatedTradeLogsResponse r = parseConsolidatedTradeLogsResponse(reply);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.groups.size(), 2);
    const ConsolidatedReplyGroup& g = r.groups.first();
    // Totals arrive as numbers and are kept as text. What is absent differs by place: a missing
    // group total reads "null", a line's missing amount is empty and its missing rate is "0.00".
    QCOMPARE(g.buyQty, QStringLiteral("100"));
    QCOMPARE(g.buyAmt, QStringLiteral("1250.5"));
    QCOMPARE(g.netAmt, QStringLiteral("null"));
    QCOMPARE(g.lines.size(), 1);
    QCOMPARE(g.lines.first().symbol, QStringLiteral("OGDC"));
    QCOMPARE(g.lines.first().buyAmt, QString());
    QCOMPARE(g.lines.first().buyRate, QStringLiteral("0.00"));
    QVERIFY(r.groups.at(1).lines.isEmpty());
    // Group lines are read against the one top-level header, which must then be there.
    const QJsonObject headless{{"success", true}, {"data", QJsonArray{QJsonObject{{"data", 1}}}}};
    QCOMPARE(parseConsolidatedTradeLogsResponse(headless).error,
             QStringLiteral("header is not a list"));
    // The 5 stands second in its line, under symbol_code, which is why the error names that
    // column.
    const QJsonObject numberLine = withValue(
        reply, "data", QJsonArray{QJsonObject{{"data", QJsonArray{QJsonArray{"C1", 5}}}}});
    QCOMPARE(parseConsolidatedTradeLogsResponse(numberLine).error,
             QStringLiteral("symbol_code is not a text"));
}

void TestOrderLogReplies::namedFailures_data() {
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("error");
    const QJsonObject good = tableReply(true, kTradeHeader, {});
    QTest::newRow("success missing") << QJsonObject{{"msg", "x"}} << "success is not a truth value";
    QTest::newRow("success a text")
        << withValue(good, "success", "true") << "success is not a truth value";
    QTest::newRow("number in a row")
        << oneRow(kTradeHeader, "order_price", 12.5) << "order_price is not a text";
    QTest::newRow("header not a list") << withValue(good, "header", "h") << "header is not a list";
    QTest::newRow("data row not a list")
        << withValue(good, "data", QJsonArray{"x"}) << "data row is not a list";
    QTest::newRow("execTime a text")
        << withValue(good, "execTime", "1") << "execTime is not a number";
    // 1.5 is a number and still fails, because errCode must be whole; execTime does take
    // fractions, such as 0.2 in fullReplies().
    QTest::newRow("errCode a fraction")
        << withValue(good, "errCode", 1.5) << "errCode is not a whole number";
    QTest::newRow("msg a number") << withValue(good, "msg", 3) << "msg is not a text";
}

// Each reply goes through three parsers that must answer with the same text, so a changed check or
// wording in one of them has to be made in all three.
void TestOrderLogReplies::namedFailures() {
    QFETCH(QJsonObject, reply);
    QFETCH(QString, error);
    QCOMPARE(parseTradeLogsResponse(reply).error, error);
    QCOMPARE(parseActivityLogsResponse(reply).error, error);
    QCOMPARE(parseOutstandingLogsResponse(reply).error, error);
}

void TestOrderLogReplies::queriesKeepTheirOrder() {
    const LogQuery q = consolidatedTradeLogsQuery("c1", "OGDC", "REG");
    QCOMPARE(q.path, QStringLiteral("/log/consolidated-trade"));
    const QJsonObject map = logQueryToJson(q);
    QCOMPARE(map.size(), 10);
    // An absent key would give an undefined value, for which isNull() is false. Together with the
    // size of 10, this shows that unset members are written as null rather than left out.
    QVERIFY(map.value("hOrdSides").isNull());
    QCOMPARE(map.value("type").toString(), QStringLiteral("S"));
    QCOMPARE(map.value("clientCode").toString(), QStringLiteral("c1"));
    QStringList keys;
    // QJsonObject sorts its keys, so the order can only be checked on members(), not on the map
    // above.
    for (const auto& [key, value] : q.members())
        keys << key;
    QCOMPARE(keys, (QStringList{"hOrdSides", "hTerminalNo", "clientCode", "symbol", "mktType",
                                "hOrderId", "orderId", "startTime", "endTime", "type"}));
    // Only the outstanding log sends the account in upper case.
    QCOMPARE(*outstandingLogsQuery("ALL", "c1", "", "").clientCode, QStringLiteral("C1"));
    QCOMPARE(*tradeLogsQuery("ALL", "c1", "", "").clientCode, QStringLiteral("c1"));
    // The trade query leaves type unset, while the consolidated one sets it to S.
    QVERIFY(!tradeLogsQuery("ALL", "c1", "", "").type);
}

void TestOrderLogReplies::notificationMessages() {
    const NotificationsResponse r =
        parseNotificationsResponse(notificationsReply({notice("Bought"), notice("Sold", "\r\nX")}));
    QCOMPARE(r.error, QString());
    QCOMPARE(r.rows.size(), 2);
    const NotificationMessage& m = r.rows.first();
    QCOMPARE(m.line0Value, QStringLiteral("T9")); // behind the last ": "
    QCOMPARE(m.secondWord, QStringLiteral("REG"));
    QCOMPARE(m.symbolWord, QStringLiteral("OGDC-SEP"));
    // The symbol word keeps its suffix, and logoSymbol() cuts it at the dash: OGDC-SEP gives OGDC.
    QCOMPARE(m.logoSymbol(), QStringLiteral("OGDC"));
    // The line reads "Price: Rs. 12.50"; cutting behind ": " alone would leave "Rs. 12.50", so the
    // currency mark has to go as well.
    QCOMPARE(m.amountText, QStringLiteral("12.50"));
    QCOMPARE(m.line3Value, QStringLiteral("40"));
    QCOMPARE(m.line6Value, QStringLiteral("H1"));
    QCOMPARE(m.lastLine, QStringLiteral("2026-01-05 10:00:00"));
    QVERIFY(m.bought());
    // A ninth line is ignored; "Sold" (and "bought") take the sell look.
    QCOMPARE(r.rows.at(1).lastLine, m.lastLine);
    QVERIFY(!r.rows.at(1).bought());
}

void TestOrderLogReplies::notificationFailures_data() {
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("error");
    // Seven lines fail while nine pass in notificationMessages(), so eight is the least the parser
    // takes, although the error says "not 8".
    QTest::newRow("seven lines") << notificationsReply(
                                        {QStringLiteral("a\r\nb c d\r\n3\r\n4\r\n5\r\n6\r\n7")})
                                 << "message_text has 7 lines, not 8";
    // The replacement leaves "Bought OGDC", two words, while the symbol is read from the third.
    // The error counts lines from 1, whereas names such as line0Value count from 0.
    QTest::newRow("two words") << notificationsReply(
                                      {notice("Bought").replace("REG OGDC-SEP", "OGDC")})
                               << "message_text line 2 has fewer than 3 words";
    QTest::newRow("text a number") << notificationsReply({42}) << "message_text is not a text";
    QTest::newRow("success missing") << QJsonObject{{"msg", "x"}} << "success is not a truth value";
}

void TestOrderLogReplies::notificationFailures() {
    QFETCH(QJsonObject, reply);
    QFETCH(QString, error);
    const NotificationsResponse r = parseNotificationsResponse(reply);
    QCOMPARE(r.error, error);
    // A single bad notice must not leave half-read rows behind: with an error set, the row list is
    // empty.
    QVERIFY(r.rows.isEmpty());
}

namespace {
// Gives a reply that is already there the task type the fetch port needs. The parameter is taken
// by value so that the coroutine owns its copy; a reference could outlive the caller's argument.
QCoro::Task<NotificationsResponse> answer(NotificationsResponse r) {
    co_return r;
}
} // namespace

void TestOrderLogReplies::desktopLoaderKeepsTheLastGoodReply() {
    // The port lambdas capture these locals by reference, so they must be declared before the
    // loader and outlive it.
    QStringList asked, toasts, logs;
    int shown = 0, hidden = 0;
    bool online = false;
    NotificationsResponse next;
    DesktopNotifications::Ports p;
    p.online = [&online] { return online; };
    // Reads next at the time of the call, so a test step chooses the coming answer by assigning
    // next before it loads.
    p.fetch = [&](QString code) {
        asked << code;
        return answer(next);
    };
    p.showOverlay = [&shown] { ++shown; };
    p.hideOverlay = [&hidden] { ++hidden; };
    p.statusToast = [&toasts](const QString& t) { toasts << t; };
    p.log = [&logs](const QString& t) { logs << t; };
    DesktopNotifications n(p);
    QSignalSpy changed(&n, &DesktopNotifications::notificationsChanged);
    // Offline: nothing asked, and the overlay is still told to go.
    QCoro::waitFor(n.loadNotificationsDesktop(" c1 "));
    QVERIFY(asked.isEmpty());
    QCOMPARE(hidden, 1);
    online = true;
    next = parseNotificationsResponse(notificationsReply({notice("Bought")}));
    // waitFor() returns only when the task has finished, so the checks below see the final state.
    QCoro::waitFor(n.loadNotificationsDesktop(" c1 "));
    // The code is trimmed and put in upper case before the fetch: " c1 " is asked for as "C1". The
    // list has one entry because the offline call never got this far.
    QCOMPARE(asked, QStringList{"C1"});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(n.last().rows.size(), 1);
    // A refusal and a broken reply are toasts; the list shown stays.
    next = NotificationsResponse{false, {}, "Account Number is Invalid.", {}};
    QCoro::waitFor(n.loadNotificationsDesktop("X9"));
    next = parseNotificationsResponse(notificationsReply({42}));
    QCoro::waitFor(n.loadNotificationsDesktop("C1"));
    QCOMPARE(toasts, (QStringList{"Notifications Account Number is Invalid.",
                                  "Notifications message_text is not a text"}));
    // Only the broken reply is logged as well; the server's refusal ends with its toast.
    QCOMPARE(logs, QStringList{"Notifications message_text is not a text"});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(n.last().rows.size(), 1);
    // Of the four loads, the three online ones show the overlay. Hiding also runs for the offline
    // one, so 3 + 1 = 4, and a refusal or a broken reply does not leave the overlay standing.
    QCOMPARE(shown, 3);
    QCOMPARE(hidden, 4);
}

QTEST_GUILESS_MAIN(TestOrderLogReplies)
#include "test_order_log_replies.moc"
