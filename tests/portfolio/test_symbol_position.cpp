/*
 * Tests the symbol position feature from raw reply to dialog: the reply parsers, the totals
 * arithmetic, the content built for a tab, the controller that loads it, and the dialog that shows
 * it. The table-driven tests feed the pure functions directly. The later ones run the controller
 * over an in-memory service that records request bodies, so they can check both what was asked for
 * and what was shown. Loads are coroutines, so those tests wait with QTRY macros until the
 * controller is idle or the dialog has its table.
 */
#include "app/portfolio/portfolio_item_details.h"
#include "app/portfolio/reply_fields.h"
#include "app/portfolio/symbol_position_tables.h"
#include "app/portfolio/ui/resizable_text_table.h"
#include "app/portfolio/ui/symbol_position_dialog.h"
#include "support/reply_gate.h"

#include <QCoroSignal>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace app::portfolio;

// The tabContent table stores whole reports as column values, which QtTest holds by meta type.
Q_DECLARE_METATYPE(app::portfolio::TradeItemReport)
Q_DECLARE_METATYPE(app::portfolio::ExposureDetailResult)

namespace {

// Answers every load with the reply set for its kind; a closed gate holds the answers back.
class Service : public PortfolioItemDetailsService {
public:
    // The parameters come by value so that the coroutine frame owns them while it is suspended.
    // The request is recorded before any wait, so a test can count requests whose answers are
    // still held back.
    QCoro::Task<TradeItemReport> fetchPortfolioItemDetails(app::core::ApiRequestParams p) override {
        requests << *p.body;
        // The reply is copied before the wait: a held load answers with what was set when it was
        // asked, even if the test changes trade meanwhile.
        const QJsonObject reply = trade;
        // The flag is read once per load. A load that found the gate closed stays suspended until
        // the opened signal, whatever happens to the flag afterwards.
        if (gate && gate->closed)
            co_await qCoro(gate, &ReplyGate::opened);
        // Read after the wait, unlike the reply, and ahead of parsing, so a set text wins over any
        // reply. The exception reaches the caller when it awaits the task.
        if (throwText)
            throw ReplyFormatError(*throwText);
        co_return parseTradeItemResponse(reply);
    }
    // Order loads ignore both the gate and throwText; only the reply decides how they end.
    QCoro::Task<ExposureDetailResult> fetchExposureDetail(app::core::ApiRequestParams p) override {
        requests << *p.body;
        co_return parseExposureDetailResponse(exposure);
    }
    QJsonObject trade{{"success", true}};
    QJsonObject exposure{{"success", true}};
    std::optional<QString> throwText;
    // Not owned; null means that no load waits.
    ReplyGate* gate = nullptr;
    // Bodies of both kinds of load in one list, in the order they were asked for.
    QList<QJsonObject> requests;
};

class Symbols : public SymbolDirectory {
public:
    bool isFutureSymbol(const QString& s) const override { return s.endsWith("-JAN"); }
    QString shariaStatus(const QString&, const QString&) const override { return {}; }
    bool isKnownSymbol(const QString&) const override { return true; }
};

// Builds a successful reply in which column names are sent once and each row lists its cells in
// that order.
QJsonObject tabular(const QJsonArray& header, const QJsonArray& data) {
    return {{"success", true}, {"header", header}, {"data", data}};
}

// The investment value is a plain "0", so a total of 12,500.00 in the tests can only come from
// quantity times cost.
InventoryLotRow lot(const char* qty, const char* cost) {
    InventoryLotRow r;
    r.date = "2026-12-30";
    r.quantity = qty;
    r.costPrice = cost;
    r.investmentValue = "0";
    return r;
}

ExposureDetailRow order(const char* nature, const char* volume, const char* price) {
    return {"REG", nature, volume, price};
}

} // namespace

class TestSymbolPosition : public QObject {
    Q_OBJECT
private slots:
    void parsersKeepTexts() {
        const TradeItemReport r = parseTradeItemResponse(
            tabular({"Market", "Date", "Quantity"}, {QJsonArray{"REG", "2026-12-30", 1500},
                                                     QJsonArray{"REG", QJsonValue(), 12.5}}));
        QVERIFY(r.success);
        // Market is left out of the header but stays in the raw rows, so the two are offset by
        // one: Date is header entry 0 and raw cell 1.
        QCOMPARE(r.header, (QStringList{"Date", "Quantity"}));
        // The same two rows are parsed into all three lists. A caller therefore has to pick the
        // list that matches what it asked for.
        QCOMPARE(r.inventoryLots.size(), 2);
        QCOMPARE(r.openLots.size(), 2);
        QCOMPARE(r.tradeRows.size(), 2);
        // Numeric cells become text without added decimals: 1500 gives "1500" and 12.5 gives
        // "12.5".
        QCOMPARE(r.inventoryLots[0].quantity, QString("1500"));
        QCOMPARE(r.inventoryLots[1].quantity, QString("12.5"));
        // A null cell: "0.0" in the raw rows, the field's own default in the parsed ones.
        QCOMPARE(r.data[1][1], QString("0.0"));
        QCOMPARE(r.inventoryLots[1].date, QString());
        QCOMPARE(r.openLots[0].days, QString("0"));

        // The explicit QJsonValue keeps the inner array as a single element; bare nested braces
        // could be taken as a copy of the row itself.
        const ExposureDetailResult e = parseExposureDetailResponse(tabular(
            {"market_code", "nature_code"}, QJsonArray{QJsonValue(QJsonArray{"FUT", "BUY"})}));
        QCOMPARE(e.rows.size(), 1);
        // The reply has no volume or price column, so both fields keep their defaults.
        QCOMPARE(e.rows[0].volume, QString("0"));
        QCOMPARE(e.rows[0].price, QString("0.00"));
        // Raw rows without a header give no parsed rows.
        const TradeItemReport noHeader =
            parseTradeItemResponse({{"success", true}, {"data", QJsonArray{QJsonArray{"REG"}}}});
        QVERIFY(noHeader.inventoryLots.isEmpty());
        QCOMPARE(noHeader.data.size(), 1);
        // The success flag must be a JSON boolean. The text "true" is a format error, not a
        // refusal.
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseTradeItemResponse({{"success", "true"}}));
    }

    void totals_data() {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("products");
        QTest::newRow("one lot") << QStringList{"1000"} << QStringList{"12.5"} << "1,000"
                                 << "12.50"
                                 << "12,500.00";
        // The average is weighted by quantity: (100 * 10 + 300 * 14) / 400 = 5200 / 400 = 13.
        QTest::newRow("two lots") << QStringList{"100", "300"} << QStringList{"10", "14"} << "400"
                                  << "13.00"
                                  << "5,200.00";
        // Letters count as 0; commas are not removed for the totals.
        QTest::newRow("letters") << QStringList{"abc", "200"} << QStringList{"10", "5"} << "200"
                                 << "5.00"
                                 << "1,000.00";
        // "1,000" with its comma is not a number here and counts as 0, which leaves 10 * 2 = 20
        // over a quantity of 10.
        QTest::newRow("grouped text") << QStringList{"1,000", "10"} << QStringList{"2", "2"} << "10"
                                      << "2.00"
                                      << "20.00";
        // The quantities add up to 0, so there is no average to divide out and the text is empty.
        // The products still count: 500 - 600 = -100.
        QTest::newRow("cancelling out")
            << QStringList{"100", "-100"} << QStringList{"5", "6"} << "0"
            << ""
            << "-100.00";
    }
    void totals() {
        QFETCH(QStringList, quantities);
        QFETCH(QStringList, prices);
        QFETCH(QString, sum);
        QFETCH(QString, average);
        QFETCH(QString, products);
        QCOMPARE(sumOfValues(quantities), sum);
        QCOMPARE(weightedAveragePrice(quantities, prices), average);
        QCOMPARE(sumOfProducts(quantities, prices), products);
    }

    void tabContent_data() {
        // Tab numbers: 0 inventory, 1 open, 2 executed, 3 pending.
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("future");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("firstTotals");
        QTest::addColumn<TradeItemReport>("report");
        QTest::addColumn<ExposureDetailResult>("orders");
        TradeItemReport report;
        // "1x0" is not a number: its row shows the text unchanged, while the totals count it as 0
        // and stay at 1000 * 12.5.
        report.inventoryLots = {lot("1000", "12.5"), lot("1x0", "2")};
        report.tradeRows = {{"2026-12-30", "-20", "101.25", "-2025"}};
        OpenLotRow open;
        open.market = "REG";
        // Shown as "1,500": the fraction is cut off, since rounding would give 1,501.
        open.quantity = "1500.7";
        report.openLots = {open};
        ExposureDetailResult orders;
        // One order per case: BUY and LBUY belong to the Buy table, SHORT SELL to Sell, and CANCEL
        // to neither.
        orders.rows = {order("BUY", "100", "10"), order("CANCEL", "5", "1"),
                       order("LBUY", "300", "14"), order("SHORT SELL", "50", "12")};
        ExposureDetailResult otherNatures;
        otherNatures.rows = {order("CANCEL", "5", "1")};
        QTest::newRow("inventory")
            << 0 << false << QStringList{"inventory"}
            << QList<QStringList>{{"2026-12-30", "1,000", "12.50", "0.00"},
                                  {"2026-12-30", "1x0", "2.00", "0.00"}}
            << QStringList{"Total", "1,000", "12.50", "12,500.00"} << report << orders;
        // The report is the same as in the next row; the future flag alone decides whether the
        // open tab shows the trade rows or the open lots.
        QTest::newRow("open futures")
            << 1 << true << QStringList{"open-fut"}
            << QList<QStringList>{{"2026-12-30", "-20", "101.25", "-2,025.00"}}
            << QStringList{"Total", "-20", "101.25", "-2,025.00"} << report << orders;
        QTest::newRow("open ready")
            << 1 << false << QStringList{"open-ready"}
            << QList<QStringList>{{"REG", "", "0.00", "1,500", "0.00", "0.00", "0", "0.00", "0.00",
                                   "0.00", "0.00", "0.00", "0.00", "0.0"}}
            << QStringList{} << report << orders;
        QTest::newRow("executed") << 2 << false << QStringList{"exec-Buy", "exec-Sell"}
                                  << QList<QStringList>{{"REG", "BUY", "100", "10.00", "1,000.00"},
                                                        {"REG", "LBUY", "300", "14.00", "4,200.00"}}
                                  << QStringList{"Total", "", "400", "13.00", "5,200.00"} << report
                                  << orders;
        // The reply has a row, but none of a buy or sell nature, so there is no section at all
        // rather than two empty ones.
        QTest::newRow("pending, other natures only")
            << 3 << false << QStringList{} << QList<QStringList>{} << QStringList{} << report
            << otherNatures;
        // The orders are filled on purpose: the inventory tab must not count them as its own
        // content.
        QTest::newRow("empty inventory") << 0 << false << QStringList{} << QList<QStringList>{}
                                         << QStringList{} << TradeItemReport{} << orders;
    }
    void tabContent() {
        QFETCH(int, tab);
        QFETCH(bool, future);
        QFETCH(QStringList, keys);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, firstTotals);
        QFETCH(TradeItemReport, report);
        QFETCH(ExposureDetailResult, orders);
        const SymbolPositionTab content = symbolPositionTab(tab, future, report, orders);
        QStringList shownKeys;
        for (const PositionTableSection& s : content.sections)
            shownKeys << s.table.key;
        QCOMPARE(shownKeys, keys);
        // The notice stands in for the tables: it shows exactly when there are no sections.
        QCOMPARE(content.showsNotice(), keys.isEmpty());
        // Without sections there is no first table to read below.
        if (keys.isEmpty())
            return;
        const PositionTable& first = content.sections[0].table;
        QCOMPARE(first.rows, rows);
        // A table without totals compares as an empty list, which is what the open-ready row
        // expects.
        QCOMPARE(first.totals.value_or(QStringList{}), firstTotals);
        if (tab == 1 && !future) {
            QCOMPARE(first.titles.size(), 14);
            QCOMPARE(first.leadingTextColumns, 2);
        }
        // Only the executed row gets this far, and it has both sections. The Sell table holds the
        // single short sale, 50 * 12 = 600.
        if (tab >= 2) {
            QCOMPARE(content.sections[0].title, QString("Buy"));
            QCOMPARE(content.sections[1].title, QString("Sell"));
            QCOMPARE(content.sections[1].table.rows.size(), 1);
            QCOMPARE(*content.sections[1].table.totals,
                     (QStringList{"Total", "", "50", "12.00", "600.00"}));
        }
    }

    void controllerLoadsAndFails() {
        auto service = std::make_shared<Service>();
        Symbols symbols;
        // The controller reads this through a captured reference, so it is declared before the
        // controller and outlives it, as does the symbols object.
        bool online = true;
        PortfolioDetailsDeps d;
        d.service = service;
        d.symbols = &symbols;
        d.tradeItemPath = "/p/reports/trade-item";
        d.exposurePath = "/p/client/exposure-detail";
        d.networkAvailable = [&online] { return online; };
        DPortfolioDetails c(d);

        // Nothing without an account or a symbol.
        c.prepareSymbolPositionDetails(" ", "ABC");
        QVERIFY(service->requests.isEmpty());

        // A futures symbol: the order tabs ask for "FUT".
        c.prepareSymbolPositionDetails(" C100 ", " FFC-JAN ");
        QTRY_VERIFY(!c.isBusy());
        // The whole body is compared, so this also shows that the blanks around the account and
        // symbol were trimmed.
        QCOMPARE(service->requests.last(),
                 (QJsonObject{{"clientCode", "C100"}, {"type", "CDC"}, {"item", "FFC-JAN"}}));
        c.selectSymbolPositionTab(1);
        QTRY_VERIFY(!c.isBusy());
        QCOMPARE(service->requests.last().value("type"), QJsonValue("OPEN"));
        c.selectSymbolPositionTab(3);
        QTRY_VERIFY(!c.isBusy());
        QCOMPARE(
            service->requests.last(),
            (QJsonObject{
                {"clientCode", "C100"}, {"mode", "O"}, {"mktType", "FUT"}, {"symbol", "FFC-JAN"}}));
        const int sent = int(service->requests.size());
        c.selectSymbolPositionTab(3); // the shown tab again: no request
        QCOMPARE(service->requests.size(), sent);

        // A refusal from the back office and a failure both reach the error line.
        service->trade = {{"success", false}, {"msg", "no such item"}};
        c.prepareSymbolPositionDetails("C100", "ABC");
        QTRY_VERIFY(!c.isBusy());
        // The text of the refusal is shown after the word "Details", and a thrown error below gets
        // the same form.
        QCOMPARE(c.errorText(), QString("Details no such item"));
        QVERIFY(c.tradeItemReport().inventoryLots.isEmpty());
        // The refusing reply is still set, but the service throws before it parses, so the new
        // text is the one expected.
        service->throwText = QString("header and data differ");
        c.prepareSymbolPositionDetails("C100", "ABC");
        QTRY_VERIFY(!c.isBusy());
        QCOMPARE(c.errorText(), QString("Details header and data differ"));
        service->throwText.reset();

        online = false;
        c.prepareSymbolPositionDetails("C100", "ABC");
        // Checked without waiting: being offline is reported at once and no load is started.
        QCOMPARE(c.errorText(), DPortfolioDetails::kNoInternet);
        QVERIFY(!c.isBusy());
    }

    void aTabChosenWhileLoadingStaysEmpty() {
        auto service = std::make_shared<Service>();
        ReplyGate gate;
        // Closed before the first load starts, otherwise that load would run straight through and
        // nothing would be pending.
        gate.closed = true;
        service->gate = &gate;
        // The parser puts this row into the open lots too, so if the late inventory reply were
        // stored, the open tab would wrongly have content.
        service->trade = tabular({"Market", "Date", "Quantity", "CostPrice"},
                                 QJsonArray{QJsonValue(QJsonArray{"REG", "2026-12-30", 10, 5})});
        PortfolioDetailsDeps d;
        d.service = service;
        DPortfolioDetails c(d);
        c.prepareSymbolPositionDetails("C100", "ABC");
        QVERIFY(c.isBusy());
        // "Open" while the inventory loads: cleared, its load skipped, and the late inventory
        // reply is not shown as open lots.
        c.selectSymbolPositionTab(1);
        // Still the inventory request alone; choosing the tab sent nothing.
        QCOMPARE(service->requests.size(), 1);
        gate.open();
        QTRY_VERIFY(!c.isBusy());
        QVERIFY(c.tradeItemReport().openLots.isEmpty());
        QVERIFY(symbolPositionTab(1, false, c.tradeItemReport(), c.exposureDetail()).showsNotice());

        // Reopened for another holding while a load runs: the old reply never shows.
        gate.closed = true;
        c.selectSymbolPositionTab(0);
        QVERIFY(c.isBusy());
        // Clearing the flag sends no signal. The load for ABC stays suspended, while one started
        // from here on does not wait.
        gate.closed = false;
        c.prepareSymbolPositionDetails("C100", "XYZ");
        // Now the old load for ABC is released, after the dialog data was reopened for XYZ.
        gate.open();
        QTRY_VERIFY(!c.isBusy());
        QCOMPARE(service->requests.last().value("item"), QJsonValue("XYZ"));
        QCOMPARE(c.symbol(), QString("XYZ"));
    }

    void dialogFollowsTheController() {
        auto service = std::make_shared<Service>();
        // One row serves both tabs, since it is parsed as an inventory lot and as a trade row.
        service->trade =
            tabular({"Market", "Date", "Quantity", "Price", "Value"},
                    QJsonArray{QJsonValue(QJsonArray{"FUT", "2026-12-30", 20, 101.25, 2025})});
        Symbols symbols;
        PortfolioDetailsDeps d;
        d.service = service;
        d.symbols = &symbols;
        DPortfolioDetails c(d);
        c.prepareSymbolPositionDetails("C100", "FFC-JAN");
        // Created while the controller may already be loading, so it has to pick up the current
        // state as well as later changes.
        ui::SymbolPositionDialog dialog(&c);
        QCOMPARE(dialog.marketPill()->text(), QString("FUT"));
        QTRY_VERIFY(!dialog.showsSpinner());
        QCOMPARE(dialog.chips().size(), 4);
        QVERIFY(dialog.chips().at(0)->isChecked());
        QCOMPARE(dialog.tables().at(0)->key(), QString("inventory"));
        dialog.chips().at(1)->click();
        QTRY_COMPARE(dialog.tables().size(), 1);
        QCOMPARE(dialog.tables().at(0)->key(), QString("open-fut"));
        QCOMPARE(dialog.tables().at(0)->columnCount(), 4);
        // Widths are kept per table: a widened open-lot column does not widen the inventory's.
        dialog.tables().at(0)->setColumnWidth(1, 333);
        dialog.chips().at(0)->click();
        // The list can be empty while the tables are being replaced. value(0) then gives null and
        // the comparison is retried, where at(0) would be out of range.
        QTRY_COMPARE(dialog.tables().value(0) ? dialog.tables().at(0)->key() : QString(),
                     QString("inventory"));
        QVERIFY(dialog.tables().at(0)->columnWidth(1) != 333);
        dialog.chips().at(1)->click();
        QTRY_COMPARE(dialog.tables().value(0) ? dialog.tables().at(0)->key() : QString(),
                     QString("open-fut"));
        // The width comes back after a visit to another tab, so it belongs to the table's key and
        // not to the tables on screen.
        QCOMPARE(dialog.tables().at(0)->columnWidth(1), 333);

        // Nothing in the tab: the notice; a refusal: the error line.
        service->exposure = {{"success", false}, {"msg", "closed"}};
        dialog.chips().at(2)->click();
        // A refused load leaves no rows, so the notice and the error line show together.
        QTRY_COMPARE(dialog.noticeText(), kNothingToShow);
        QCOMPARE(dialog.errorLine()->text(), QString("Details closed"));
        QVERIFY(dialog.tables().isEmpty());
    }
};

// The dialog test needs a widget application, which this main creates before the tests run.
QTEST_MAIN(TestSymbolPosition)
#include "test_symbol_position.moc"
