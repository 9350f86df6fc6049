// The dealer's bulk Take Up / Liquidation: the item inventory reply, the volume rules, the
// load, the bulk send with its per-client outcomes, the client grid and the symbol ranking.
#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/message_window.h"
#include "app/orders/symbol_wise_bulk_order_controller.h"
#include "app/orders/symbol_wise_grid_model.h"
#include "app/ui_kit/columns/column_layout_store.h"
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/watch/symbol_master.h"
#include "app/watch/watch_api.h"
#include "engine/api/clock.h"
#include "fake_order_sender.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using app::orders::SymbolWiseBulkOrderController;
using app::orders::SymbolWisePositionRow;
using Outcome = SymbolWiseBulkOrderController::Outcome;

namespace {

// Answers without suspending, with whatever reply holds at the time of the call, so a test sets
// reply before it triggers a load. The recorded paths show how many requests went out and with
// which parameters.
class FakeApi : public app::watch::WatchApi {
public:
    QCoro::Task<QJsonObject> get(QString path) override {
        paths << path;
        co_return reply;
    }
    QCoro::Task<QJsonObject> put(QString, QJsonObject) override { co_return QJsonObject(); }
    bool isNetworkAvailable() const override { return network; }
    QStringList paths;
    QJsonObject reply;
    bool network = true;
};

// Keeps each request for inspection. Closing does nothing, so a toast counts as showing from the
// first request on.
class FakeToasts : public app::ui_kit::ToastPresenter {
public:
    void showToast(const app::ui_kit::ToastRequest& r) override { shown << r; }
    void closeToast() override {}
    bool isToastShowing() const override { return !shown.isEmpty(); }
    QList<app::ui_kit::ToastRequest> shown;
};

app::watch::SymbolEntity sym(const QString& market, const QString& code, const QString& name) {
    app::watch::SymbolEntity e;
    e.market = market;
    e.symbolCode = code;
    e.symbolName = name;
    return e;
}

// Cells are matched to the header by position, so a row needs all five in this order. For example
// {"C1", "100", "10", "5000", "10"} is client C1 at rate 100 with 10 to sell, 5000 in cash and a
// net quantity of 10.
QJsonObject inventoryReply(const QList<QJsonArray>& rows) {
    QJsonArray data;
    for (const QJsonArray& r : rows)
        data.append(r);
    return {{"success", true},
            {"header", QJsonArray{"client_code", "market_rate", "avai_for_sell", "available_cash",
                                  "net_qty"}},
            {"data", data},
            {"msg", ""}};
}

// Fills just the fields that the volume rules read; the others keep their defaults.
SymbolWisePositionRow row(const QString& client, const QString& rate, const QString& sell,
                          const QString& cash) {
    SymbolWisePositionRow r;
    r.clientCode = client;
    r.marketRate = rate;
    r.availableForSell = sell;
    r.availableCash = cash;
    return r;
}

// One controller over fakes: master list OGDC (REG), FFC (REG and FUT), KEL (FUT only); the
// band of OGDC is 90..110.
struct Fixture {
    // Time stands still until a test advances it, so the gaps between orders can be checked to the
    // millisecond.
    engine::FakeClock clock;
    FakeApi api;
    FakeOrderSender sender;
    FakeToasts toasts;
    app::ui_kit::columns::MemoryColumnLayoutStore columns;
    QString phase;
    bool senderThere = true;
    // Declared last and therefore destroyed first: the controller holds pointers to the fakes
    // above.
    std::unique_ptr<SymbolWiseBulkOrderController> c;

    // The handler is not owned. A test that passes one declares it before the fixture, so that it
    // outlives the controller.
    explicit Fixture(app::order_status::DesktopOrderStatusHandler* events = nullptr) {
        app::orders::SymbolWiseBulkPorts p;
        p.api = &api;
        p.privatePrefix = QStringLiteral("/api/v1/private");
        p.symbols = [] {
            return QList<app::watch::SymbolEntity>{
                sym("REG", "OGDC", "Oil and Gas Development"), sym("FUT", "FFC", "Fauji Fert"),
                sym("REG", "FFC", "Fauji Fert"), sym("FUT", "KEL", "K-Electric")};
        };
        // An empty pair means that no band is known, and then the price is not limited.
        p.band = [](const QString& market, const QString& symbol) {
            if (market == u"REG" && symbol == u"OGDC")
                return std::make_pair(QStringLiteral("90.00"), QStringLiteral("110.00"));
            return std::pair<QString, QString>();
        };
        // Phase and sender are read through this at call time, so a test can change them after the
        // controller has been built.
        p.marketPhase = [this] { return phase; };
        // A null sender stands for a lost connection.
        p.sender = [this]() -> app::orders::OrderSender* {
            return senderThere ? &sender : nullptr;
        };
        p.clock = &clock;
        p.toasts = &toasts;
        p.columns = &columns;
        p.orderEvents = events;
        c = std::make_unique<SymbolWiseBulkOrderController>(std::move(p));
        c->start();
    }

    // Loads OGDC with the given rows through the fake api.
    void load(const QList<QJsonArray>& rows) {
        api.reply = inventoryReply(rows);
        // Typed in lower case on purpose: the request and the loaded symbol must come out as OGDC.
        c->setSymbolText(QStringLiteral("ogdc"));
        QCoro::waitFor(c->loadSymbolWisePosition());
    }
};

} // namespace

class TestSymbolWise : public QObject {
    Q_OBJECT
private slots:
    // Two kinds of bad reply are kept apart: absent or null parts take defaults or give no rows,
    // while a part of the wrong type or a row shorter than its header makes the parser throw.
    void readsTheReply_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("client");
        // The number 1500 becomes the text "1500", with no decimals added, and the client code
        // keeps its lower case.
        QTest::newRow("numbers keep their form")
            << "{\"success\":true,\"header\":[\"client_code\",\"available_cash\"],\"data\":[["
               "\"ab12\",1500]],\"execTime\":0.12,\"errCode\":0}"
            << true << 1 << "1500"
            << "ab12";
        // The header names no client column, so the client code falls back to an empty text.
        QTest::newRow("fraction")
            << "{\"success\":true,\"header\":[\"available_cash\"],\"data\":[[12.5]]}" << true << 1
            << "12.5"
            << "";
        // A null cell counts like a missing one: cash becomes "0" and the client code becomes
        // empty.
        QTest::newRow("null and missing take defaults")
            << "{\"success\":true,\"header\":[\"client_code\",\"available_cash\"],\"data\":[[null,"
               "null]]}"
            << true << 1 << "0"
            << "";
        // Without a header the cells cannot be assigned, so the row is left out, yet the reply
        // still counts as readable.
        QTest::newRow("no header, no rows")
            << "{\"success\":true,\"data\":[[1]]}" << true << 0 << ""
            << "";
        QTest::newRow("data null")
            << "{\"success\":true,\"header\":[\"a\"],\"data\":null}" << true << 0 << ""
            << "";
        // A text "0" is refused even though the number 0 is accepted in the first row.
        QTest::newRow("errCode as text")
            << "{\"success\":true,\"errCode\":\"0\"}" << false << 0 << ""
            << "";
        QTest::newRow("msg not a text") << "{\"success\":true,\"msg\":3}" << false << 0 << ""
                                        << "";
        QTest::newRow("header not a list")
            << "{\"success\":true,\"header\":\"x\",\"data\":[]}" << false << 0 << ""
            << "";
        // Two columns but one cell: refusing the whole reply avoids a row with part of its values.
        QTest::newRow("short row")
            << "{\"success\":true,\"header\":[\"a\",\"b\"],\"data\":[[1]]}" << false << 0 << ""
            << "";
    }
    void readsTheReply() {
        QFETCH(QString, json);
        QFETCH(bool, readable);
        const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
        if (!readable) {
            // An unreadable reply has to surface as a runtime_error and not as an empty result,
            // which would look like a client list without positions.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                     app::orders::parseItemInventoryResponse(o));
            return;
        }
        const auto r = app::orders::parseItemInventoryResponse(o);
        QVERIFY(r.success);
        QTEST(int(r.rows.size()), "rows");
        if (!r.rows.isEmpty()) {
            QTEST(r.rows[0].availableCash, "cash");
            QTEST(r.rows[0].clientCode, "client");
            // No row above names a net quantity column, so this checks its default.
            QCOMPARE(r.rows[0].netQty, QStringLiteral("0"));
        }
    }

    // Cash is 10000 in each row. A Take Up is limited by cash divided by price, a Liquidation by
    // the quantity available to sell; the percentage is then applied and fractions are cut off.
    void volumeRules_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("upto");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("sell");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<qint64>("volume");
        QTest::addColumn<double>("value");
        // 10000 / 12.5 gives a maximum of 800; 50% of that is 400, worth 400 * 12.5 = 5000.
        QTest::newRow("take up at the row's price") << "BUY"
                                                    << ""
                                                    << "50"
                                                    << "12.5"
                                                    << "0" << qint64(800) << qint64(400) << 5000.0;
        // The upto price replaces the row's 12.5: 10000 / 13 is 769.2, cut to 769, and 769 * 13 =
        // 9997.
        QTest::newRow("take up at the upto price") << "BUY"
                                                   << "13"
                                                   << "100"
                                                   << "12.5"
                                                   << "0" << qint64(769) << qint64(769) << 9997.0;
        // With neither an upto price nor a market rate the maximum is 0, which also avoids a
        // division by zero.
        QTest::newRow("take up without any price") << "BUY"
                                                   << ""
                                                   << "100"
                                                   << "0"
                                                   << "0" << qint64(0) << qint64(0) << 0.0;
        // The comma is a thousands separator. 33% of 1250 is 412.5, cut to 412, worth 4120 at the
        // row's price of 10.
        QTest::newRow("liquidation with a comma")
            << "SELL"
            << ""
            << "33"
            << "10"
            << "1,250" << qint64(1250) << qint64(412) << 4120.0;
    }
    void volumeRules() {
        QFETCH(QString, side);
        QFETCH(QString, upto);
        QFETCH(QString, percent);
        // No symbol is set in this fixture, so the 90..110 band does not apply and an upto price
        // of 13 is accepted.
        Fixture f;
        f.c->selectOperationMode(side);
        f.c->setUptoPriceText(upto);
        f.c->setVolPercentText(percent);
        // The percentage text has no effect on volumes until it is applied.
        f.c->applyVolumePercent();
        QCOMPARE(f.c->errorText(), QString());
        QFETCH(QString, rate);
        QFETCH(QString, sell);
        const SymbolWisePositionRow r = row("C1", rate, sell, "10000");
        QTEST(f.c->maximumBulkVolumeForClient(r), "maximum");
        QTEST(f.c->bulkOrderVolumeForClient(r), "volume");
        QTEST(f.c->bulkOrderValueForClient(r), "value");
    }

    // A typed volume is held to the client's maximum. Above it the maximum is stored; with a
    // maximum of 0 the result is 0 and the message says which input is lacking.
    void typedVolumes_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("upto");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<qint64>("typed");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("error");
        // 12000 / 10 allows 1200, so the typed 5000 is reduced and the message names the client
        // and the limit.
        QTest::newRow("capped") << "BUY"
                                << ""
                                << "12000" << qint64(5000) << qint64(1200)
                                << "C1: volume capped at its maximum 1200";
        // Cash is there but the price is not, so the message asks for the price instead of blaming
        // the client.
        QTest::newRow("no price") << "BUY"
                                  << ""
                                  << "10000" << qint64(100) << qint64(0)
                                  << "Enter the Upto Price first \u2014 Maximum Take Up is 0 "
                                     "without a price";
        // Here the price is known and the cash is 0, which calls for a different message than the
        // row above.
        QTest::newRow("no cash") << "BUY"
                                 << "10"
                                 << "0" << qint64(100) << qint64(0)
                                 << "C1 has no cash for a Take Up";
        QTest::newRow("nothing to sell")
            << "SELL"
            << ""
            << "0" << qint64(5) << qint64(0) << "C1 has nothing available to sell";
        // 700 is below the maximum of 1200, so it is stored as typed and without a message.
        QTest::newRow("within") << "BUY"
                                << ""
                                << "12000" << qint64(700) << qint64(700) << "";
    }
    void typedVolumes() {
        QFETCH(QString, side);
        QFETCH(QString, upto);
        QFETCH(QString, cash);
        QFETCH(qint64, typed);
        Fixture f;
        f.c->selectOperationMode(side);
        f.c->setUptoPriceText(upto);
        // Take Up rows priced at 10 unless "no price"; liquidation rows hold nothing.
        const bool noPrice = QByteArray(QTest::currentDataTag()) == "no price";
        const SymbolWisePositionRow r = row("C1", noPrice ? "0" : "10", "0", cash);
        QTEST(f.c->setBulkVolumeOverride(r, typed), "stored");
        QTEST(f.c->errorText(), "error");
        // The stored override must also be what an order would use, not just what the setter
        // returned.
        QTEST(f.c->bulkOrderVolumeForClient(r), "stored");
        // A percentage applied afterwards throws the typed volume away.
        f.c->applyVolumePercent();
        // Overrides are dropped so that the percentage applies to each client again.
        QVERIFY(f.c->volumeOverrides().isEmpty());
    }

    // The percentage must lie in 1..100, and the message names the field by the chosen side. The
    // price checks run in the same step, so a valid percentage is not applied next to a bad price.
    void percentAndPriceChecks_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("upto");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("focusesPrice");
        QTest::newRow("zero") << "BUY"
                              << "0"
                              << ""
                              << "TakeUp Vol % must be between 1 and 100" << false;
        QTest::newRow("101") << "SELL"
                             << "101"
                             << ""
                             << "Liq. Vol % must be between 1 and 100" << false;
        // An empty field is refused like 0; it does not fall back to 100.
        QTest::newRow("empty") << "BUY"
                               << ""
                               << ""
                               << "TakeUp Vol % must be between 1 and 100" << false;
        QTest::newRow("bad price") << "BUY"
                                   << "50"
                                   << "."
                                   << "Upto Price must be a positive number" << false;
        // 120 is a proper number but above 110. Among these rows, only this one asks for the focus
        // to move to the price field.
        QTest::newRow("outside band") << "BUY"
                                      << "50"
                                      << "120"
                                      << "Upto Price must be between 90.00 and 110.00" << true;
    }
    void percentAndPriceChecks() {
        QFETCH(QString, side);
        QFETCH(QString, percent);
        QFETCH(QString, upto);
        Fixture f;
        f.c->selectOperationMode(side);
        // The band belongs to a symbol, so without OGDC the last row would pass.
        f.c->setSymbolText(QStringLiteral("ogdc"));
        f.c->setVolPercentText(percent);
        f.c->setUptoPriceText(upto);
        QSignalSpy focus(f.c.get(), &SymbolWiseBulkOrderController::focusRequested);
        f.c->applyVolumePercent();
        QTEST(f.c->errorText(), "error");
        QTEST(!focus.isEmpty(), "focusesPrice");
        // A refused input leaves the percentage in force unchanged, here at its initial 100.
        QCOMPARE(f.c->appliedPercent(), 100.0);
    }

    void marketsAndGate() {
        Fixture f;
        // The text is trimmed and compared without case. REG wins although the FUT entry of FFC
        // comes first in the master list.
        QCOMPARE(f.c->marketOfSymbol(QStringLiteral(" ffc ")), QStringLiteral("REG"));
        QCOMPARE(f.c->marketOfSymbol(QStringLiteral("KEL")), QStringLiteral("FUT"));
        // A symbol that is not in the list falls back to REG; the load refuses it separately.
        QCOMPARE(f.c->marketOfSymbol(QStringLiteral("NOPE")), QStringLiteral("REG"));
        // The extra parentheses are needed because the comma in the template arguments would
        // otherwise split the macro's arguments.
        QCOMPARE(f.c->priceBandOfSymbol(QStringLiteral("NOPE")), (std::pair<QString, QString>()));
        // An empty phase counts as open, so orders are not blocked while no phase has been
        // reported.
        for (const char* open : {"", "OPENED", "OPENING", "POST-CLOSE", "PRE-OPEN", "OHO"}) {
            f.phase = QString::fromLatin1(open);
            QVERIFY2(f.c->isMarketOpenForDesktopOrders(), open);
        }
        // PRE-CLOSE counts as closed although PRE-OPEN and POST-CLOSE count as open, so the names
        // cannot be matched by a part of them.
        for (const char* closed : {"CLOSED", "SUSPENDED", "PRE-CLOSE", "HALT", "LOADED"}) {
            f.phase = QString::fromLatin1(closed);
            QVERIFY2(!f.c->isMarketOpenForDesktopOrders(), closed);
        }
    }

    void loadAsksForTheSideAndKeepsRowsOnFailure() {
        Fixture f;
        f.load({{"C1", "100", "10", "5000", "10"}, {"c2", "100", "0", "0", "-5"}});
        QCOMPARE(f.api.paths,
                 QStringList{"/api/v1/private/client/item-inventory?item=OGDC&nature=BUY"});
        QVERIFY(f.c->isLoaded());
        QCOMPARE(f.c->loadedSymbol(), QStringLiteral("OGDC"));
        QCOMPARE(f.c->positionReply().rows.size(), 2);
        // Net quantities are added with their sign: 10 + (-5) = 5.
        QCOMPARE(f.c->totalNetQty(), 5.0);
        // A refused reload keeps the rows and says why.
        f.api.reply = {{"success", false}, {"msg", "busy"}};
        QCoro::waitFor(f.c->loadSymbolWisePosition());
        // The server's own msg follows a fixed prefix, so the user sees the reason.
        QCOMPARE(f.c->errorText(), QStringLiteral("Symbol Wise Position busy"));
        QCOMPARE(f.c->positionReply().rows.size(), 2);
        // An unlisted symbol asks nothing.
        f.c->setSymbolText(QStringLiteral("nope"));
        QCoro::waitFor(f.c->loadSymbolWisePosition());
        QCOMPARE(f.c->errorText(), QStringLiteral("NOPE is not a listed symbol"));
        // Two requests in total, the first load and the refused reload: the unlisted symbol was
        // stopped before the api was called.
        QCOMPARE(f.api.paths.size(), 2);
        // Changing the operation empties the grid but keeps the price and the PIN.
        f.c->setUptoPriceText(QStringLiteral("100"));
        f.c->setPinText(QStringLiteral("4321"));
        // Ticks the rows still loaded for OGDC, so the change of operation below has ticks to
        // clear.
        f.c->toggleAllClientTicks();
        f.c->selectOperationMode(QStringLiteral("SELL"));
        QVERIFY(!f.c->isLoaded());
        QVERIFY(f.c->positionReply().rows.isEmpty());
        QVERIFY(f.c->tickedClients().isEmpty());
        QCOMPARE(f.c->uptoPriceText(), QStringLiteral("100"));
        QCOMPARE(f.c->pinText(), QStringLiteral("4321"));
        // With no rows the answer is false; otherwise an empty grid would show a ticked header
        // box.
        QVERIFY(!f.c->areAllClientsTicked());
    }

    // The rows are refused for their price, PIN, market phase or connection. Nothing may be sent
    // in these cases.
    void sendChecks_data() {
        QTest::addColumn<QString>("upto");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("error");
        QTest::newRow("price 0") << "0"
                                 << "4321"
                                 << "" << true
                                 << "Enter the Upto Price \u2014 orders are sent at it";
        QTest::newRow("price abc")
            << "abc"
            << "4321"
            << "" << true << "Enter the Upto Price \u2014 orders are sent at it";
        QTest::newRow("outside band")
            << "111"
            << "4321"
            << "" << true << "Upto Price must be between 90.00 and 110.00";
        // Both the PIN and the phase are wrong here. The PIN message must win, which fixes the
        // order of the two checks.
        QTest::newRow("short pin before market")
            << "100"
            << "432"
            << "CLOSED" << true << "Enter your 4-digit Pin Code";
        QTest::newRow("closed") << "100"
                                << "4321"
                                << "CLOSED" << true
                                << "Orders cannot be sent while the market is closed";
        QTest::newRow("not connected")
            << "100"
            << "4321"
            << "OPENED" << false << "Not connected \u2014 no orders sent";
    }
    void sendChecks() {
        Fixture f;
        // 5000 in cash at 100 gives C1 a volume of 50, so with good inputs there would be an order
        // to send.
        f.load({{"C1", "100", "0", "5000", "0"}});
        f.c->toggleClientTick(QStringLiteral("C1"));
        QFETCH(QString, upto);
        QFETCH(QString, pin);
        QFETCH(QString, phase);
        QFETCH(bool, connected);
        f.c->setUptoPriceText(upto);
        f.c->setPinText(pin);
        f.phase = phase;
        f.senderThere = connected;
        QCoro::waitFor(f.c->sendSymbolWiseBulkOrders());
        QTEST(f.c->errorText(), "error");
        QVERIFY(f.sender.texts.isEmpty());
        // An early return must not leave the sending flag set.
        QVERIFY(!f.c->isSending());
    }

    // Three ticked clients of volumes 10, 0 and 5: two orders, 150 ms apart, at the typed price.
    void bulkSendGoesOncePerClient() {
        Fixture f;
        f.load({{"C1", "100", "10", "0", "0"},
                {"C2", "100", "0", "0", "0"},
                {"c3", "100", "5", "0", "0"}});
        // Changing the operation empties the grid, so the same rows have to be loaded again for
        // SELL before they can be ticked.
        f.c->selectOperationMode(QStringLiteral("SELL"));
        f.load({{"C1", "100", "10", "0", "0"},
                {"C2", "100", "0", "0", "0"},
                {"c3", "100", "5", "0", "0"}});
        f.c->toggleAllClientTicks();
        f.c->setUptoPriceText(QStringLiteral("100.50"));
        f.c->setPinText(QStringLiteral("4321"));
        auto task = f.c->sendSymbolWiseBulkOrders();
        // The task runs up to its first wait as soon as it is called, so the first order is
        // already out and the flag is set.
        QVERIFY(f.c->isSending());
        // C2 is ticked but has a volume of 0, so it is not counted.
        QCOMPARE(f.c->sendTotal(), 2);
        QCOMPARE(f.sender.texts.size(), 1);
        // One millisecond short of the gap, the second order must still be waiting.
        f.clock.advance(SymbolWiseBulkOrderController::kSendGapMs - 1);
        QCOMPARE(f.sender.texts.size(), 1);
        f.clock.advance(1);
        QCoro::waitFor(std::move(task));
        QCOMPARE(f.sender.texts.size(), 2);
        QVERIFY(!f.c->isSending());
        QVERIFY(f.c->tickedClients().isEmpty());
        // The price goes out as the text that was typed, "100.50", and is not reformatted to
        // 100.5. The comparison ends where the value of utc begins.
        QVERIFY(f.sender.texts[0].startsWith(
            "{\"a\":\"order\", \"m\":\"c\", \"d\":{\"448\": \"C1\", \"38\": \"10\", \"40\": \"2\", "
            "\"44\": \"100.50\", \"54\": \"2\", \"55\": \"OGDC\", \"59\": \"0\", \"99\": \"0\", "
            "\"1138\": \"0\", \"1180\": \"REG\", \"pin\": \"4321\", \"hOrderSide\": \"SELL\", "
            "\"utc\": \""));
        // The client was loaded as c3; the order carries the code in upper case.
        QVERIFY(f.sender.texts[1].contains("\"448\": \"C3\", \"38\": \"5\""));
        QCOMPARE(f.toasts.shown.size(), 1);
        QCOMPARE(f.toasts.shown[0].title, QStringLiteral("Liquidate: 2 orders sent"));
        // The toast sums up the volumes sent, 10 + 5 = 15, in one message for the whole run.
        QCOMPARE(f.toasts.shown[0].message, QStringLiteral("Sell 15 OGDC at 100.50 (Limit)"));
        QCOMPARE(f.toasts.shown[0].durationMs, 4000);
        QCOMPARE(f.c->outcomeOf("C1")->kind, Outcome::Sent);
        // A skipped client gets no outcome at all, which keeps it apart from one whose order could
        // not be sent.
        QVERIFY(!f.c->outcomeOf("C2"));
    }

    // A socket that takes the first order and not the second: the first stays sent and is
    // not sent again, the second is listed as not sent; the exchange refusing the first shows
    // its reason on that client's row.
    void partialFailureSaysWhichDidNotGo() {
        // This clock serves the message queue only; the sending gap runs on the fixture's clock.
        engine::FakeClock clock;
        app::order_status::MessageWindowQueue messages(clock);
        app::order_status::DesktopOrderStatusHandler handler(
            messages, nullptr, nullptr, [] { return QStringLiteral("DEALER01"); });
        // The handler is passed in so that later exchange messages reach the controller's
        // outcomes.
        Fixture f(&handler);
        f.load({{"C1", "100", "0", "1000", "0"}, {"C2", "100", "0", "1000", "0"}});
        f.c->toggleAllClientTicks();
        f.c->setUptoPriceText(QStringLiteral("100"));
        f.c->setPinText(QStringLiteral("4321"));
        auto task = f.c->sendSymbolWiseBulkOrders();
        // The first order left during the call above. Refusing from here on hits only C2, which is
        // still waiting for its gap.
        f.sender.accept = false;
        f.clock.advance(SymbolWiseBulkOrderController::kSendGapMs);
        QCoro::waitFor(std::move(task));
        // The refused text is not recorded by the sender, so one entry means one order taken.
        QCOMPARE(f.sender.texts.size(), 1);
        QCOMPARE(f.toasts.shown[0].title, QStringLiteral("Take Up: 1 order sent"));
        QCOMPARE(f.toasts.shown[0].message,
                 QStringLiteral("Buy 10 OGDC at 100 (Limit) \u00b7 not sent: C2"));
        QCOMPARE(f.c->outcomeOf("C2")->kind, Outcome::NotSent);
        // The message carries client C1 and symbol OGDC, which lead it to that client's outcome;
        // it then changes from Sent to Refused.
        handler.handleOrderStatusDesktop(QStringLiteral("1=C1|55=OGDC|39=8|150=8|54=1|103=20002"));
        QCOMPARE(f.c->outcomeOf("C1")->kind, Outcome::Refused);
        QVERIFY(!f.c->outcomeOf("C1")->reason.isEmpty());
        // A refusal by the exchange is shown but does not make the controller send the order
        // again.
        QVERIFY(f.sender.texts.size() == 1);
    }

    void gridShowsTheRules() {
        Fixture f;
        app::orders::SymbolWiseGridModel model(*f.c);
        // Attached before the load, so that the tester also checks the model's signals while rows
        // are being inserted.
        QAbstractItemModelTester tester(&model);
        // With 12.5 as the price and 10000 in cash, the volume cell must show 800.
        f.load({{"ab12", "12.5", "0", "10000", "-1234.6"}});
        QCOMPARE(model.rowCount(), 1);
        const int client = model.columnOf("client");
        const int item = model.columnOf("item");
        const int net = model.columnOf("netQty");
        const int volume = model.columnOf("volume");
        const int tick = model.columnOf("tick");
        // Fixes the place of the tick column relative to the volume: exactly one column lies
        // between them.
        QCOMPARE(tick, volume + 2);
        QCOMPARE(model.cellText(0, client), QStringLiteral("ab12"));
        QCOMPARE(model.cellText(0, item), QStringLiteral("OGDC")); // empty item: the loaded one
        // -1234.6 is rounded to the nearest whole number and grouped by thousands; the stored
        // value is not what is shown.
        QCOMPARE(model.cellText(0, net), QStringLiteral("-1,235"));
        QCOMPARE(model.cellText(0, volume), QStringLiteral("800"));
        QCOMPARE(model.headerData(volume, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("TAKEUP VOLUME"));
        // Committing a typed volume stores it through the rules; an empty cell keeps the old.
        QVERIFY(model.setData(model.index(0, volume), QStringLiteral("1,500"), Qt::EditRole));
        // "1,500" is read as 1500 and then capped at 800. The edit still reports success, since a
        // value was stored.
        QCOMPARE(model.cellText(0, volume), QStringLiteral("800"));
        QVERIFY(model.setData(model.index(0, volume), QStringLiteral("300"), Qt::EditRole));
        // False tells the view that nothing was changed, and the 300 from the line above stays.
        QVERIFY(!model.setData(model.index(0, volume), QString(), Qt::EditRole));
        QCOMPARE(model.cellText(0, volume), QStringLiteral("300"));
        QVERIFY(model.setData(model.index(0, tick), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(f.c->tickedClients().contains(QStringLiteral("ab12")));
        // The grid has a single row, so ticking it makes the header box show that all are ticked.
        QCOMPARE(model.headerData(tick, Qt::Horizontal, Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        // Widths are kept within 50..400 and saved under the table's key.
        f.c->setBulkColumnWidth("client", 10);
        f.c->setBulkColumnWidth("item", 900);
        QCOMPARE(f.c->bulkColumnWidth("client", 84), 50.0);
        QCOMPARE(f.c->bulkColumnWidth("item", 70), 400.0);
        // What is saved is the limited 400 and not the requested 900.
        QCOMPARE(f.columns.readTableColumnWidths("symbolWisePosition.v2").value("item"), 400.0);
    }

    void symbolRanking() {
        QList<app::watch::SymbolEntity> master{
            sym("REG", "BOGX", "Box Co"),      sym("REG", "OGDCX", "Other"),
            sym("REG", "OGDC", "Oil and Gas"), sym("REG", "PAKOG", "Pak OG Ltd"),
            sym("REG", "OG", "Exact"),         sym("REG", "ZZ", "Ogre Holdings"),
            sym("FUT", "OGDC", "Oil and Gas"), sym("REG", "ABC", "Big OG Corp"),
        };
        // The query is trimmed and compared without case. The exact code comes first, then codes
        // that start with it, then names that start with it (ZZ, "Ogre Holdings"), then codes that
        // contain it, and last names that contain it (ABC, "Big OG Corp").
        QStringList codes;
        for (const auto& s : app::orders::symbolSuggestionsFor(master, QStringLiteral(" og ")))
            codes << s.code;
        // OGDC is in the master list for REG and FUT but is suggested once, and it comes before
        // OGDCX although the list has them the other way round.
        QCOMPARE(codes, (QStringList{"OG", "OGDC", "OGDCX", "ZZ", "BOGX", "PAKOG", "ABC"}));
        // All 60 codes match the query, so the result size shows the limit of 40.
        QList<app::watch::SymbolEntity> many;
        for (int i = 0; i < 60; ++i)
            many << sym("REG", QStringLiteral("A%1").arg(i), QString());
        QCOMPARE(app::orders::symbolSuggestionsFor(many, QStringLiteral("a")).size(), 40);
        // A query of blanks is empty after trimming and must give nothing; taken as a prefix it
        // would match every symbol.
        QVERIFY(app::orders::symbolSuggestionsFor(master, QStringLiteral("  ")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSymbolWise)
#include "test_symbol_wise.moc"
