// Orders through the sandbox's message socket over real loopback WebSockets: acknowledgement,
// fills, cancels, bulk cancels, rejects with exchange codes, back-office refusals that change
// nothing, the outstanding and activity snapshots, and persistence across a restart.
#include "sandbox_harness.h"

#include <QTest>

using namespace sandboxtest;

namespace {
// Prefix of the REST paths that are called with a session cookie.
const QString kPriv = QStringLiteral("/api/v1/private");
// The PIN sent with the customer's orders; the dealer test needs a different one for its own
// client.
const QString kPin = QStringLiteral("1234");

// Each new socket sends this and waits for a successful authStatus before anything else. The token
// comes from the signed-in session whose cookie opened the socket.
QString authText(const QString& token) {
    return "{\"a\":\"authStatus\",\"m\":\"u\",\"d\":{\"token\": \"" + token + "\"}}";
}
} // namespace

// One sandbox process, one customer session and two sockets, feed_ for quotes and message_ for
// orders, serve the whole class. Qt Test runs the slots in the order they are declared, and the
// tests build on that: the log tests count what earlier tests traded, and the restart test uses
// ids kept in filled_ and partialExchId_. Moving a test, running one alone or adding a trade near
// the top can therefore break others. Prices are read from the live quote right before use, which
// relies on the very low speed setting to keep the book still.
class TestSandboxOrders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The order of steps matters: the process must run before the sign-in, the cookie is needed to
    // open the sockets, and each socket must be authenticated before it is used. A failure here
    // keeps the tests from running.
    void initTestCase() {
        QVERIFY2(sandbox_.start(dir_.path()), qPrintable(sandbox_.error()));
        cookie_ = sandbox_.signIn("CUST01", "Velmora#2026");
        QVERIFY(!cookie_.isEmpty());
        QVERIFY(feed_.open(QString("ws://127.0.0.1:%1").arg(sandbox_.feedPort()), cookie_));
        feed_.send(authText(sandbox_.socketToken(cookie_)));
        // A time-out gives an empty object, and the chain of value() calls then ends in false, so
        // a missing answer fails here too.
        QVERIFY(feed_.waitFor("authStatus").value("d").toObject().value("success").toBool());
        QVERIFY(message_.open(QString("ws://127.0.0.1:%1").arg(sandbox_.messagePort()), cookie_));
        message_.send(authText(sandbox_.socketToken(cookie_)));
        QVERIFY(message_.waitFor("authStatus").value("d").toObject().value("success").toBool());
        // The cheapest regular symbols keep every order well inside the account's cash.
        const QList<QJsonObject> bands =
            rowsOf(sandbox_.request("GET", "/api/v1/public/exchange/cap-lock-rs").body);
        // The upper price limit comes first in the pair, so sorting orders by price and then by
        // symbol, which gives the same choice on each run over the same data.
        QList<QPair<double, QString>> cheap;
        for (const QJsonObject& b : bands)
            if (b.value("market_code").toString() == "01")
                cheap.append(
                    {b.value("uval").toString().toDouble(), b.value("symbol_code").toString()});
        std::sort(cheap.begin(), cheap.end());
        // Eight symbols let most tests trade on a book that no other test has eaten into. At least
        // eight regular symbols must exist, since at() does not allow an index past the end.
        for (int i = 0; i < 8; ++i)
            symbols_ << cheap.at(i).second;
        // Unlike the list above this takes in the rows of every market, because the futures lot
        // test looks up a contract here. The key is the symbol alone, so a symbol listed twice
        // would keep its last row.
        for (const QJsonObject& b : bands)
            band_.insert(b.value("symbol_code").toString(),
                         {b.value("lval").toString(), b.value("uval").toString()});
    }
    // Checks that the process survived all the tests. This is why the restart test has to start it
    // again at its end.
    void cleanupTestCase() { QVERIFY(sandbox_.isRunning()); }

    // Buys exactly the volume shown at the best ask with the upper price limit as its price, so
    // the order fills at once and in one piece: one acknowledgement, then one fill.
    void placeAcknowledgeFill() {
        const QString sym = symbols_.at(0);
        // In the quote row, index 6 is the ask price and index 7 the ask volume.
        const QJsonArray q = quote(sym);
        const QString askVolume = q.at(7).toString();
        const QList<QHash<QString, QString>> pms =
            send(newOrderText("C10001", askVolume, "2", band_.value(sym).second, "1", sym, "0",
                              "REG", kPin, "BUY", freshHash()),
                 2);
        QCOMPARE(pms.size(), 2);
        QCOMPARE(pms[0].value("150"), QStringLiteral("0"));
        QCOMPARE(pms[0].value("39"), QStringLiteral("0"));
        QCOMPARE(pms[0].value("54"), QStringLiteral("1"));
        QCOMPARE(pms[0].value("448"), QStringLiteral("C10001"));
        QCOMPARE(pms[0].value("9010"), QStringLiteral("CUST01"));
        QVERIFY(!pms[0].value("37").isEmpty());
        QCOMPARE(pms[1].value("150"), QStringLiteral("F"));
        QCOMPARE(pms[1].value("39"), QStringLiteral("2"));
        // With a single fill the total filled (14) and the last fill (32) are the same number and
        // nothing remains (151).
        QCOMPARE(pms[1].value("14"), askVolume);
        QCOMPARE(pms[1].value("32"), askVolume);
        QCOMPARE(pms[1].value("151"), QStringLiteral("0"));
        // The trade happens at the ask that was standing in the book, not at the higher price the
        // order was willing to pay. The comparison is numeric, so the number of decimals in the
        // two texts does not matter.
        QCOMPARE(pms[1].value("31").toDouble(), q.at(6).toString().toDouble());
        QVERIFY(!pms[1].value("17").isEmpty());
        // A completely filled order must have left the outstanding list.
        QVERIFY(outstandingRow(pms[0].value("37")).isEmpty());
        // The restart test later tries to cancel this finished order.
        filled_ = pms[0];
    }

    // Asks for 10 shares more than the best ask holds, with the ask price itself as the limit. The
    // level is used up, the next one is too expensive, and 10 shares stay in the book.
    void partialFillShowsInOutstandingSnapshot() {
        const QString sym = symbols_.at(1);
        const QJsonArray q = quote(sym);
        const qint64 level = q.at(7).toString().toLongLong();
        const QList<QHash<QString, QString>> pms =
            send(newOrderText("C10001", QString::number(level + 10), "2", q.at(6).toString(), "1",
                              sym, "0", "REG", kPin, "BUY", freshHash()),
                 2);
        QCOMPARE(pms.size(), 2);
        QCOMPARE(pms[1].value("150"), QStringLiteral("F"));
        QCOMPARE(pms[1].value("39"), QStringLiteral("1"));
        QCOMPARE(pms[1].value("151"), QStringLiteral("10"));
        // The REST snapshot must tell the same story as the socket: the level's volume filled and
        // 10 remaining.
        const QJsonObject row = outstandingRow(pms[0].value("37"));
        QCOMPARE(row.value("order_cum_qty").toString(), QString::number(level));
        QCOMPARE(row.value("remaining_qty").toString(), QStringLiteral("10"));
        QCOMPARE(row.value("security_symbol").toString(), sym);
        QCOMPARE(row.value("house_order_side").toString(), QStringLiteral("BUY"));
        // This order is left working on purpose, so that the restart test can look for its
        // remaining 10 shares.
        partialExchId_ = pms[0].value("37");
    }

    // Depends on the two tests before it, which made exactly one fill each in two symbols for this
    // account.
    void tradeAndConsolidatedLogsShowFills() {
        const QList<QJsonObject> trades = rowsOf(
            sandbox_.request("GET", kPriv + "/log/trade-logs?clientCode=C10001", {}, cookie_).body);
        QSet<QString> tickets;
        for (const QJsonObject& t : trades) {
            QVERIFY(t.value("ticket_no").toString().startsWith("T"));
            // The quantity is sent as JSON text, not as a number, and clients of this log have to
            // read it that way.
            QVERIFY(t.value("filled_qty").isString());
            tickets << t.value("ticket_no").toString();
        }
        // Collecting into a set means a ticket number used twice would count once and fail the
        // comparison.
        QCOMPARE(tickets.size(), 2); // one fill each for the two orders so far
        const QJsonObject consolidated =
            sandbox_
                .request("GET", kPriv + "/log/consolidated-trade?clientCode=C10001&type=S", {},
                         cookie_)
                .body;
        QCOMPARE(consolidated.value("success").toBool(), true);
        const QJsonArray groups = consolidated.value("data").toArray();
        QCOMPARE(groups.size(), 1);
        const QJsonObject group = groups.at(0).toObject();
        QCOMPARE(group.value("client_code").toString(), QStringLiteral("C10001"));
        QCOMPARE(group.value("data").toArray().size(), 2); // two symbols
        QVERIFY(group.value("total_buy_qty").toDouble() > 0);
        // The header describes the columns of the rows, so both must have the same number of
        // cells.
        QCOMPARE(consolidated.value("header").toArray().size(),
                 group.value("data").toArray().at(0).toArray().size());
    }

    // Follows one order through its life: working, cancelled, then cancelled again. It buys at the
    // lower price limit, so it finds no seller and stays in the book.
    void restingOrderCancelled() {
        const QString sym = symbols_.at(2);
        const auto placed = send(newOrderText("C10002", "100", "2", band_.value(sym).first, "1",
                                              sym, "0", "REG", kPin, "BUY", freshHash()),
                                 1);
        QCOMPARE(placed.value(0).value("39"), QStringLiteral("0"));
        const QString exch = placed.value(0).value("37");
        QVERIFY(!outstandingRow(exch).isEmpty());
        const auto cancelled = send(cancelText("C10002", exch, placed[0].value("11"), "1", sym,
                                               "REG", kPin, "BUY", freshHash()),
                                    1);
        QCOMPARE(cancelled.value(0).value("150"), QStringLiteral("4"));
        QCOMPARE(cancelled.value(0).value("39"), QStringLiteral("4"));
        QCOMPARE(cancelled.value(0).value("37"), exch);
        QVERIFY(outstandingRow(exch).isEmpty());
        // The activity log has one row per step, not one per order. The cancel step shows 0
        // remaining although none of the 100 shares were filled, in line with the order's end.
        QStringList steps;
        for (const QJsonObject& row :
             rowsOf(sandbox_.request("GET", kPriv + "/log/activity-logs", {}, cookie_).body))
            if (row.value("order_id").toString() == exch)
                steps << row.value("order_status").toString() + "/" +
                             row.value("remaining_qty").toString();
        QCOMPARE(steps, QStringList({"4/0", "0/100"})); // newest first
        // A second cancel of the same order is refused with a cancel reject, not a crash.
        const auto again = send(cancelText("C10002", exch, placed[0].value("11"), "1", sym, "REG",
                                           kPin, "BUY", freshHash()),
                                1);
        QCOMPARE(again.value(0).value("434"), QStringLiteral("1"));
        // The code for an order that is known but has already ended; an id unknown to the
        // addressed book gets 20097 instead, as a later test shows.
        QCOMPARE(again.value(0).value("102"), QStringLiteral("20096"));
        QVERIFY(!again.value(0).contains("54"));
    }

    // Two resting orders are cancelled by one message, and each of them must get its own answer.
    void bulkCancel() {
        const QString sym = symbols_.at(3);
        QStringList ids;
        for (int i = 0; i < 2; ++i)
            ids << send(newOrderText("C10001", "50", "2", band_.value(sym).first, "1", sym, "0",
                                     "REG", kPin, "BUY", freshHash()),
                        1)
                       .value(0)
                       .value("37");
        // The ids travel as one comma-separated text, and one PIN and one hash cover the whole
        // message.
        const QString bulk = "{\"a\":\"bulkOrder\", \"m\":\"d\", \"d\":{\"hOrderIds\": \"" +
                             ids.join(',') + "\", \"pin\": \"" + kPin +
                             "\", \"utc\": \"1767000000\", \"orderHash\": \"" + freshHash() +
                             "\" } }";
        const auto pms = send(bulk, 2);
        QCOMPARE(pms.size(), 2);
        QSet<QString> cancelled;
        for (const auto& pm : pms) {
            QCOMPARE(pm.value("39"), QStringLiteral("4"));
            cancelled << pm.value("37");
        }
        // Comparing sets leaves the order of the answers open but requires that both ids came
        // back.
        QCOMPARE(cancelled, QSet<QString>(ids.begin(), ids.end()));
    }

    // Trigger and limit are both at the upper price limit, which the market is not expected to
    // reach, so the order stays waiting and can be cancelled.
    void stopLimitAcceptedAndBulkSloCancel() {
        const QString sym = symbols_.at(4);
        const auto acc =
            send(newOrderText("C10001", "20", "2", band_.value(sym).second, "1", sym, "0", "REG",
                              kPin, "BUY", freshHash(), "slo", band_.value(sym).second),
                 1);
        QCOMPARE(acc.value(0).value("150"), QStringLiteral("A"));
        QCOMPARE(acc.value(0).value("39"), QStringLiteral("A"));
        // Stop-limit orders can be told from regular ones by the endings of their ids, SLO on the
        // exchange id and SL on the house id.
        QVERIFY(acc.value(0).value("37").endsWith("SLO"));
        QVERIFY(acc.value(0).value("11").endsWith("SL"));
        const QString bulk = "{\"a\":\"bulkSlo\", \"m\":\"d\", \"d\":{\"hOrderIds\": \"" +
                             acc[0].value("37") + "\", \"pin\": \"" + kPin +
                             "\", \"utc\": \"1767000000\", \"orderHash\": \"" + freshHash() +
                             "\" } }";
        QCOMPARE(send(bulk, 1).value(0).value("39"), QStringLiteral("4"));
    }

    void bulkMessagesReachTheirOwnBook() {
        // One answer per order named: a stop-limit order in "bulkOrder" (or a regular one in
        // "bulkSlo") is unknown to that book and stays working.
        const QString sym = symbols_.at(4);
        const QString regular = send(newOrderText("C10001", "10", "2", band_.value(sym).first, "1",
                                                  sym, "0", "REG", kPin, "BUY", freshHash()),
                                     1)
                                    .value(0)
                                    .value("37");
        const QString stop =
            send(newOrderText("C10001", "10", "2", band_.value(sym).second, "1", sym, "0", "REG",
                              kPin, "BUY", freshHash(), "slo", band_.value(sym).second),
                 1)
                .value(0)
                .value("37");
        // Without both ids the bulk messages below would name empty orders and their answers would
        // prove nothing.
        QVERIFY(!regular.isEmpty() && stop.endsWith("SLO"));
        const auto bulk = [](const QString& action, const QStringList& ids) -> QString {
            return "{\"a\":\"" + action + "\", \"m\":\"d\", \"d\":{\"hOrderIds\": \"" +
                   ids.join(',') + "\", \"pin\": \"" + kPin +
                   "\", \"utc\": \"1767000000\", \"orderHash\": \"" + freshHash() + "\" } }";
        };
        // Keyed by exchange id because the answers may come in either order. The size check then
        // shows that two different orders were answered, not one of them twice.
        QHash<QString, QHash<QString, QString>> byId;
        for (const auto& pm : send(bulk("bulkOrder", {regular, stop}), 2))
            byId.insert(pm.value("37"), pm);
        QCOMPARE(byId.size(), 2);
        QCOMPARE(byId.value(regular).value("39"), QStringLiteral("4"));
        QCOMPARE(byId.value(stop).value("434"), QStringLiteral("1"));
        QCOMPARE(byId.value(stop).value("102"), QStringLiteral("20097"));
        QCOMPARE(byId.value(stop).value("39"), QStringLiteral("A")); // still waiting
        // The same stop order is accepted for cancelling through its own action, which shows that
        // the refusal above left it untouched.
        const auto slo = send(bulk("bulkSlo", {stop}), 1);
        QCOMPARE(slo.size(), 1);
        QCOMPARE(slo.value(0).value("37"), stop);
        QCOMPARE(slo.value(0).value("39"), QStringLiteral("4"));
    }

    // The fills column is the number of fills expected between the acknowledgement and the closing
    // cancel.
    void fillOrKillAndImmediateOrCancel_data() {
        QTest::addColumn<QString>("tif");
        QTest::addColumn<int>("fills");
        QTest::newRow("FOK cannot fill in full") << "4" << 0;
        QTest::newRow("IOC takes what there is") << "3" << 5;
    }
    void fillOrKillAndImmediateOrCancel() {
        QFETCH(QString, tif);
        QFETCH(int, fills);
        // Each row has its own symbol, so the levels used up by one cannot change the number of
        // fills in the other.
        const QString sym = symbols_.at(tif == "4" ? 5 : 6);
        // More than the five simulated levels ever hold (at most 5000 shares each), yet affordable.
        const QString qty = QStringLiteral("30000");
        // Two messages frame the fills, the acknowledgement and the cancel of what is left. That
        // makes 0 + 2 = 2 for the order that must fill in full and 5 + 2 = 7 for the other, one
        // fill for each of the five levels.
        const auto pms = send(newOrderText("C10001", qty, "2", band_.value(sym).second, "1", sym,
                                           tif, "REG", kPin, "BUY", freshHash()),
                              fills + 2);
        QCOMPARE(pms.size(), fills + 2);
        QCOMPARE(pms.first().value("39"), QStringLiteral("0"));
        for (int i = 1; i <= fills; ++i)
            QCOMPARE(pms[i].value("150"), QStringLiteral("F"));
        // Neither order may stay in the book, so the last message is a cancel whether or not
        // anything was filled.
        QCOMPARE(pms.last().value("150"), QStringLiteral("4"));
        QCOMPARE(pms.last().value("39"), QStringLiteral("4"));
    }

    // The field column picks which rule the text breaks; the code is the one expected for that
    // rule.
    void exchangeRejects_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("code");
        QTest::newRow("price above the cap") << "band"
                                             << "20009";
        QTest::newRow("price off the tick") << "tick"
                                            << "20008";
        QTest::newRow("futures lot") << "lot"
                                     << "20010";
        QTest::newRow("short sell on the regular market") << "short"
                                                          << "20102";
        QTest::newRow("sell without holdings") << "holdings"
                                               << "20011";
    }
    void exchangeRejects() {
        QFETCH(QString, field);
        QFETCH(QString, code);
        const QString sym = symbols_.at(7);
        const QString upper = band_.value(sym).second;
        QString text;
        // Each branch breaks one rule and keeps the other values acceptable, so that the code
        // returned can have one cause. With a cap of 20.00 the band case sends 21.00 and the tick
        // case 19.995, which is inside the band but needs a third decimal. The lot case sends 100
        // shares of a futures contract, and the last one sells far more than the account holds.
        if (field == "band")
            text = newOrderText("C10001", "10", "2", QString::number(upper.toDouble() + 1, 'f', 2),
                                "1", sym, "0", "REG", kPin, "BUY", freshHash());
        else if (field == "tick")
            text =
                newOrderText("C10001", "10", "2", QString::number(upper.toDouble() - 0.005, 'f', 3),
                             "1", sym, "0", "REG", kPin, "BUY", freshHash());
        else if (field == "lot")
            text = newOrderText("C10001", "100", "2", band_.value("OGDC-JAN").second, "1",
                                "OGDC-JAN", "0", "FUT", kPin, "BUY", freshHash());
        else if (field == "short")
            text = newOrderText("C10001", "10", "2", upper, "Y", sym, "0", "REG", kPin,
                                "SHORT SELL", freshHash());
        else
            text = newOrderText("C10001", "999999", "2", upper, "2", sym, "0", "REG", kPin, "SELL",
                                freshHash());
        const auto pms = send(text, 1);
        QCOMPARE(pms.value(0).value("150"), QStringLiteral("8"));
        QCOMPARE(pms.value(0).value("39"), QStringLiteral("8"));
        // A refused order carries its code in tag 103, whereas a refused cancel uses 102.
        QCOMPARE(pms.value(0).value("103"), code);
    }

    // Two kinds of refusal are expected: "or" for a readable request that is not allowed, and "mr"
    // for a text refused as a message. The order rows that name type 1 send price 0, so no price
    // rule gets in the way of the refusal being tested.
    void backOfficeRefusalsChangeNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        const QString sym = QStringLiteral("HBL");
        QTest::newRow("wrong PIN") << newOrderText("C10001", "10", "1", "0", "1", sym, "0", "REG",
                                                   "9999", "BUY", freshHash())
                                   << "or";
        QTest::newRow("another user's account")
            << newOrderText("D20001", "10", "1", "0", "1", sym, "0", "REG", kPin, "BUY",
                            freshHash())
            << "or";
        QTest::newRow("malformed text") << "{\"a\":\"order\", \"m\":\"c\", \"d\":{\"448\": 5}}"
                                        << "mr";
        QTest::newRow("bad order hash")
            << newOrderText("C10001", "10", "1", "0", "1", sym, "0", "REG", kPin, "BUY", "abc")
            << "mr";
        // A single wrong PIN must refuse the bulk request as a whole, with one "or" and not one
        // answer per id.
        QTest::newRow("bulk cancel with a wrong PIN")
            << "{\"a\":\"bulkOrder\", \"m\":\"d\", \"d\":{\"hOrderIds\": \"E000000001\", "
               "\"pin\": \"9999\", \"utc\": \"1767000000\", \"orderHash\": \"" +
                   freshHash() + "\" } }"
            << "or";
        QTest::newRow("cancel of another user's order")
            << cancelText("D20001", "E000000001", "H000000001", "1", sym, "REG", kPin, "BUY",
                          freshHash())
            << "or";
    }
    // These refusals happen before an order comes into being, so besides the reply the test checks
    // that the activity log did not grow.
    void backOfficeRefusalsChangeNothing() {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        const int before = activityRows();
        QVERIFY(before > 0); // earlier tests placed orders; a count that stays 0 proves nothing
        // The position is taken before sending, so an older reply of the same kind from an earlier
        // row is not mistaken for this one.
        const int from = message_.count();
        message_.send(text);
        const QJsonObject reply = message_.waitFor(kind, {}, from);
        QVERIFY(!reply.isEmpty());
        // The two replies have different shapes: in "mr" the d member is the code itself as text,
        // in "or" it is an object with a readable msg.
        if (kind == "mr")
            QVERIFY(reply.value("d").toString().startsWith("20"));
        else
            QVERIFY(!reply.value("d").toObject().value("msg").toString().isEmpty());
        QCOMPARE(activityRows(), before);
    }

    // The paths name an account that does not belong to the signed-in customer.
    void otherUsersAccountsRefusedOverRest_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("buying power") << "/client/power?item=HBL&clientCode=D20001";
        QTest::newRow("outstanding log")
            << "/log/outstanding-orders?hOrdSides=ALL&clientCode=D20001";
        QTest::newRow("trade log") << "/log/trade-logs?clientCode=D20001";
    }
    void otherUsersAccountsRefusedOverRest() {
        QFETCH(QString, path);
        const HttpResult r = sandbox_.request("GET", kPriv + path, {}, cookie_);
        // The default of true makes a reply without a success member fail the test instead of
        // passing as a refusal.
        QCOMPARE(r.body.value("success").toBool(true), false);
        QCOMPARE(r.body.value("msg").toString(), QStringLiteral("Account Number is Invalid."));
    }

    // The dealer needs a session, a socket and a token of its own, as the shared sockets belong to
    // the customer.
    void dealerOrdersForItsClient() {
        const QByteArray dealer = sandbox_.signIn("DEALER01", "Velmora#2026");
        FrameClient socket;
        QVERIFY(socket.open(QString("ws://127.0.0.1:%1").arg(sandbox_.messagePort()), dealer));
        socket.send(authText(sandbox_.socketToken(dealer)));
        QVERIFY(socket.waitFor("authStatus").value("d").toObject().value("success").toBool());
        const QString sym = symbols_.at(2);
        // The account is written with a small d on purpose; the answer below must carry it in
        // capitals.
        socket.send(newOrderText("d20003", "10", "2", band_.value(sym).first, "1", sym, "0", "REG",
                                 "4321", "BUY", freshHash()));
        const auto pm = pmFields(socket.waitFor("pm"));
        QCOMPARE(pm.value("39"), QStringLiteral("0"));
        // Tag 448 is the account the order is for, and 9010 the user who placed it. They belong to
        // different parties when a dealer trades for a client.
        QCOMPARE(pm.value("448"), QStringLiteral("D20003"));
        QCOMPARE(pm.value("9010"), QStringLiteral("DEALER01"));
        // The customer's socket hears nothing of the dealer's order.
        const int from = message_.count();
        // An absence cannot be waited for, so a harmless status request is sent instead. Its
        // answer gives a stray "pm" time to arrive before the frames are searched.
        message_.send("{\"a\":\"mktStatus\",\"m\":\"g\"}");
        message_.waitFor("ht", {}, from);
        for (int i = from; i < message_.count(); ++i)
            QVERIFY(message_.frames().at(i).value("t").toString() != "pm");
    }

    // The same text is sent twice. The first order is accepted, and the second is refused because
    // its hash was already used, which keeps a repeated message from becoming a second order.
    void duplicateOrderHash() {
        const QString hash = freshHash();
        const QString sym = symbols_.at(2);
        QCOMPARE(send(newOrderText("C10001", "10", "2", band_.value(sym).first, "1", sym, "0",
                                   "REG", kPin, "BUY", hash),
                      1)
                     .value(0)
                     .value("39"),
                 QStringLiteral("0"));
        const int from = message_.count();
        message_.send(newOrderText("C10001", "10", "2", band_.value(sym).first, "1", sym, "0",
                                   "REG", kPin, "BUY", hash));
        QCOMPARE(message_.waitFor("mr", {}, from).value("d").toString(), QStringLiteral("20099"));
    }

    // Reads the log page by page. Empty parameters ask for the first page; after that, the time of
    // the last row is the cursor for the next.
    void activityPagingCountsEveryStep() {
        const HttpResult page = sandbox_.request(
            "GET", kPriv + "/log/activity-logs-limit?lastRecordDateTime=&recordMaxDateTime=", {},
            cookie_);
        QCOMPARE(page.body.value("success").toBool(), true);
        const QList<QJsonObject> rows = rowsOf(page.body);
        QCOMPARE(page.body.value("recordsCount").toInt(), rows.size());
        // The rows come from the orders of the tests above, so this bound depends on them having
        // run.
        QVERIFY(rows.size() >= 15);
        QVERIFY(!page.body.value("maxDateTime").toString().isEmpty());
        // Rows come oldest first here, the reverse of the plain activity log. The comparison is
        // strict because the time serves as the cursor: two rows with an equal time at a page
        // border could not be told apart, and one might be skipped or repeated.
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY(rows[i - 1].value("created_datetime").toString() <
                    rows[i].value("created_datetime").toString());
        const QString cursor = rows.last().value("created_datetime").toString();
        // Keeping the maxDateTime of the first page fixes the upper end of the range, so the page
        // after its last row must be empty. Both times are percent-encoded so that their
        // characters survive in a query string.
        const HttpResult next =
            sandbox_.request("GET",
                             kPriv + "/log/activity-logs-limit?lastRecordDateTime=" +
                                 QUrl::toPercentEncoding(cursor) + "&recordMaxDateTime=" +
                                 QUrl::toPercentEncoding(page.body.value("maxDateTime").toString()),
                             {}, cookie_);
        QVERIFY(rowsOf(next.body).isEmpty());
    }

    // Stops the process and starts another over the same folder, then checks that a working order,
    // the buying power and an ended order are all remembered. It runs last because it replaces the
    // process the other tests share.
    void ordersKeptAcrossRestart() {
        QVERIFY(!partialExchId_.isEmpty());
        // Must be read while the first process is still running.
        const double cashBefore = power();
        sandbox_.stop();
        SandboxProcess again({"--market-open", "--speed", "0.001"});
        QVERIFY2(again.start(dir_.path()), qPrintable(again.error()));
        // The cookie from before the restart is used again without a new sign-in, so the session
        // has to survive as well.
        const HttpResult r =
            again.request("GET", kPriv + "/log/outstanding-orders?hOrdSides=ALL", {}, cookie_);
        // One row must match both the id and the 10 shares left from the partial fill test; two
        // rows matching one condition each would not do.
        bool found = false;
        for (const QJsonObject& row : rowsOf(r.body))
            found |= row.value("exch_order_id").toString() == partialExchId_ &&
                     row.value("remaining_qty").toString() == QStringLiteral("10");
        QVERIFY(found);
        const HttpResult p =
            again.request("GET", kPriv + "/client/power?item=HBL&clientCode=C10001", {}, cookie_);
        QCOMPARE(p.body.value("buyAmt").toString().toDouble(), cashBefore);
        QVERIFY(cashBefore < 2500000.0);
        // An order that ended before the restart is still known: its cancel is refused as too late.
        FrameClient socket;
        // The old sockets ended with the first process, so a new one is opened and authenticated
        // against the new port.
        QVERIFY(socket.open(QString("ws://127.0.0.1:%1").arg(again.messagePort()), cookie_));
        socket.send(authText(again.socketToken(cookie_)));
        QVERIFY(socket.waitFor("authStatus").value("d").toObject().value("success").toBool());
        socket.send(cancelText("C10001", filled_.value("37"), filled_.value("11"), "1",
                               filled_.value("55"), "REG", kPin, "BUY", freshHash()));
        QCOMPARE(pmFields(socket.waitFor("pm")).value("102"), QStringLiteral("20096"));
        QVERIFY(sandbox_.start(dir_.path())); // for cleanupTestCase
    }

private:
    // Subscribes to one regular symbol and returns the first row of the reply. Counting the frames
    // before sending keeps a quote from an earlier subscription from being returned. If no reply
    // comes, the result is an empty array and the caller reads empty texts.
    QJsonArray quote(const QString& sym) {
        const int from = feed_.count();
        feed_.send("{\"a\":\"subMf\",\"m\":\"c\", \"d\":[\"REG_" + sym + "\"]}");
        return feed_.waitFor("mmf", {}, from).value("d").toArray().at(0).toArray();
    }
    // Sends a text and collects up to the expected number of "pm" answers in order of arrival. On
    // a time-out it returns the ones it has, so callers check the size or use value(0), which
    // gives an empty map for a missing answer. It stops at the expected number and does not look
    // for further ones.
    QList<QHash<QString, QString>> send(const QString& text, int expected) {
        int from = message_.count();
        message_.send(text);
        QList<QHash<QString, QString>> out;
        while (out.size() < expected) {
            int at = -1;
            const QJsonObject pm = message_.waitFor("pm", {}, from, &at);
            if (pm.isEmpty())
                break;
            out.append(pmFields(pm));
            // The search continues just after the frame found, so no frame is counted twice and
            // other kinds in between are passed over.
            from = at + 1;
        }
        return out;
    }
    // An empty object means the order is not outstanding, and the tests use that result to show
    // that an order has ended. The time range covers the whole day so that it does not hide a row.
    QJsonObject outstandingRow(const QString& exch) {
        const HttpResult r = sandbox_.request(
            "GET",
            kPriv + "/log/outstanding-orders?hOrdSides=ALL&startTime=00:00:00&endTime=23:59:59", {},
            cookie_);
        for (const QJsonObject& row : rowsOf(r.body))
            if (row.value("exch_order_id").toString() == exch)
                return row;
        return {};
    }
    // Counts steps and not orders: an order that was placed and cancelled adds two.
    int activityRows() {
        return int(
            rowsOf(sandbox_.request("GET", kPriv + "/log/activity-logs", {}, cookie_).body).size());
    }
    // The amount arrives as text. A missing reply turns into 0, not into an error.
    double power() {
        return sandbox_
            .request("GET", kPriv + "/client/power?item=HBL&clientCode=C10001", {}, cookie_)
            .body.value("buyAmt")
            .toString()
            .toDouble();
    }

    // Declared before the process, so it is destroyed after it and the folder is still there while
    // the process is being shut down.
    QTemporaryDir dir_;
    // The restart test starts its second process with these same arguments; keep the two lists
    // alike, so that the restart is the one thing that changes.
    SandboxProcess sandbox_{{"--market-open", "--speed", "0.001"}};
    QByteArray cookie_;
    FrameClient feed_;
    FrameClient message_;
    QStringList symbols_;
    QHash<QString, QPair<QString, QString>> band_; // symbol -> (lock, cap)
    // Exchange id of the order left with 10 shares open, set by the partial fill test and read by
    // the restart test.
    QString partialExchId_;
    QHash<QString, QString> filled_; // the acknowledgement of the filled order
};

QTEST_GUILESS_MAIN(TestSandboxOrders)
#include "test_sandbox_orders.moc"
