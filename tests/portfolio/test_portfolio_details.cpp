// The page set's Portfolio Details: what each tab asks for, the guards and failures of its loads,
// and the page's grids, totals and order groups from fixed replies.

#include "app/portfolio/inventory_and_open_controller.h"
#include "app/portfolio/ui/portfolio_details_page.h"
#include "app/ui_kit/ui/controls/small_controls.h"

#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

using namespace app::portfolio;

namespace {

// Answers at once with the reports it holds and records every request.
class ScriptedDetails final : public PortfolioItemDetailsService {
public:
    // Holds path and body in call order, so a test can count requests as well as read the last
    // one.
    QList<QPair<QString, QJsonObject>> asked;
    TradeItemReport trade;
    ExposureDetailResult exposure;
    // While set, both fetches throw instead of answering. A request is recorded before the throw,
    // so a failed load still counts as asked.
    bool fail = false;

    // Neither fetch awaits anything, so the reply is ready without an event loop. Being a
    // coroutine, it keeps the exception in its task and rethrows it where the caller awaits. The
    // body is dereferenced unchecked, so a request must carry one.
    QCoro::Task<TradeItemReport> fetchPortfolioItemDetails(app::core::ApiRequestParams p) override {
        asked.append({p.path, *p.body});
        if (fail)
            throw std::runtime_error("no reply");
        co_return trade;
    }
    QCoro::Task<ExposureDetailResult> fetchExposureDetail(app::core::ApiRequestParams p) override {
        asked.append({p.path, *p.body});
        if (fail)
            throw std::runtime_error("no reply");
        co_return exposure;
    }
};

// Binds one controller to settings a test can change between calls, since the callbacks read the
// fields through this. Copying a fixture would leave the copy's callbacks pointing at the source
// object.
struct DetailsFixture {
    std::shared_ptr<ScriptedDetails> service = std::make_shared<ScriptedDetails>();
    // The blanks are deliberate: isOwnAccount compares exactly and the expected request bodies
    // hold "cust01", so the text has to be trimmed before either use.
    QString account = QStringLiteral(" cust01 ");
    bool online = true;
    // Keeps the latest showLoading value, so false after a load means the overlay was taken down
    // again.
    bool overlay = false;
    QStringList toasts, logs;
    // Must stay below the service: members are initialised in declaration order, and deps() copies
    // that pointer while the controller is being built.
    InventoryAndOpenController c{deps()};

    // Runs after the controller exists, yet still reaches it, because both hold the same service
    // object.
    DetailsFixture() {
        service->trade.success = true;
        service->exposure.success = true;
    }
    InventoryAndOpenController::Deps deps() {
        InventoryAndOpenController::Deps d;
        d.service = service;
        d.tradeItemPath = QStringLiteral("/trade-item");
        d.exposurePath = QStringLiteral("/exposure");
        d.isOnline = [this] { return online; };
        d.account = [this] { return account; };
        d.isOwnAccount = [](const QString& a) { return a == u"cust01"; };
        // A hyphen alone is not enough: "OGDC-JAN" counts as a future, "ABC-X" does not.
        d.isFutureSymbol = [](const QString& s) { return s.endsWith(u"-JAN"); };
        d.showLoading = [this](bool on) { overlay = on; };
        d.toast = [this](const QString& t) { toasts << t; };
        d.log = [this](const QString& t) { logs << t; };
        return d;
    }
};

ExposureDetailRow order(const char* nature, const char* volume, const char* price) {
    return ExposureDetailRow{QStringLiteral("REG"), QString::fromLatin1(nature),
                             QString::fromLatin1(volume), QString::fromLatin1(price)};
}

// Every cell of the row needs an item, as item() returns null for an unset one.
QStringList tableRow(const QTableWidget* t, int row) {
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << t->item(row, c)->text();
    return out;
}

// The search is recursive and includes hidden labels, so finding a text proves it exists below the
// widget, not that it is visible.
QStringList labelTexts(const QWidget* w) {
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>())
        out << l->text();
    return out;
}

// The cells of the one totals card under the grid, in their order.
QStringList totalsCells(const QWidget* view) {
    // A missing, repeated or differently typed card gives an empty list, which makes the caller's
    // comparison fail. inherits() matches the full class name with its namespace.
    const auto cards = view->findChildren<QWidget*>(QStringLiteral("detailsTotals"));
    if (cards.size() != 1 || !cards.first()->inherits("app::ui_kit::ui::AppCardContainer"))
        return {};
    QStringList out;
    for (const QLabel* l :
         cards.first()->findChildren<QLabel*>(QStringLiteral("detailsTotalsCell")))
        out << l->text();
    return out;
}

} // namespace

class TestPortfolioDetails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each tab's request: the item is the argument after its last "_".
    void tabRequests_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        // The hyphen stays in the item: "REG_ABC-X" is cut at the underscore and gives "ABC-X".
        QTest::newRow("inventory")
            << "REG_ABC-X" << 0 << "/trade-item"
            << QJsonObject{{"clientCode", "cust01"}, {"type", "CDC"}, {"item", "ABC-X"}};
        QTest::newRow("open") << "REG_OGDC" << 1 << "/trade-item"
                              << QJsonObject{
                                     {"clientCode", "cust01"}, {"type", "OPEN"}, {"item", "OGDC"}};
        QTest::newRow("executed") << "REG_OGDC" << 2 << "/exposure"
                                  << QJsonObject{{"clientCode", "cust01"},
                                                 {"mode", "E"},
                                                 {"mktType", "REG"},
                                                 {"symbol", "OGDC"}};
        QTest::newRow("pending futures") << "FUT_OGDC-JAN" << 3 << "/exposure"
                                         << QJsonObject{{"clientCode", "cust01"},
                                                        {"mode", "O"},
                                                        {"mktType", "FUT"},
                                                        {"symbol", "OGDC-JAN"}};
    }
    void tabRequests() {
        QFETCH(QString, argument);
        QFETCH(int, tab);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        DetailsFixture f;
        f.c.startPortfolioDetails(argument);
        // The start itself makes exactly one request, which is why the checks below read the last
        // entry and not the first.
        QCOMPARE(f.service->asked.size(), 1);
        f.c.selectPortfolioDetailsTab(tab);
        QCOMPARE(f.service->asked.last().first, path);
        QCOMPARE(f.service->asked.last().second, body);
        QCOMPARE(f.c.tabIndex(), tab);
        const qsizetype n = f.service->asked.size();
        f.c.selectPortfolioDetailsTab(tab); // the shown tab again asks nothing
        QCOMPARE(f.service->asked.size(), n);
        QVERIFY(!f.overlay);
    }

    // Offline nothing is asked or said; an account that is none of the user's is refused with a
    // toast; a refusal or failure keeps the record and tells with the load's prefix.
    void guardsAndFailures() {
        // The steps share one fixture and build on each other: the toast list and the stored
        // record carry over.
        DetailsFixture f;
        f.online = false;
        f.c.startPortfolioDetails(QStringLiteral("REG_OGDC"));
        QVERIFY(f.service->asked.isEmpty());
        QVERIFY(f.toasts.isEmpty());

        f.online = true;
        f.account = QStringLiteral("C-999");
        f.c.loadInventoryAndOpen();
        QVERIFY(f.service->asked.isEmpty());
        // Comparing the whole list also shows that the offline attempt added no toast.
        QCOMPARE(f.toasts, QStringList{"Account Number is required."});

        f.account = QStringLiteral("cust01");
        f.service->trade.inventoryLots = {InventoryLotRow{"2026-01-02", "100", "10", "1000"}};
        f.c.loadInventoryAndOpen();
        QCOMPARE(f.c.tradeItemReport().inventoryLots.size(), 1);
        // The fresh report has no lots, so the one lot still found after this load must be the
        // record kept from the load before.
        f.service->trade = TradeItemReport{};
        f.service->trade.msg = QStringLiteral("No data");
        f.c.loadInventoryAndOpen();
        QCOMPARE(f.toasts.last(), QStringLiteral("InventoryAndOpen No data"));
        QCOMPARE(f.c.tradeItemReport().inventoryLots.size(), 1);

        f.service->fail = true;
        f.c.selectPortfolioDetailsTab(2);
        QCOMPARE(f.toasts.last(), QStringLiteral("ExecutedAndPending no reply"));
        // The log holds this single entry, so the earlier "No data" refusal was toasted but not
        // logged.
        QCOMPARE(f.logs, QStringList{"ExecutedAndPendingController no reply"});
        QVERIFY(!f.overlay);
    }

    void totalsAndCells() {
        // 100 * 10 + 1,000 * 12.5 = 13,500 over 1,100 shares. The grouping comma is accepted, and
        // the row with the unreadable quantity "x" adds to neither sum.
        const DetailsTotals t = detailsTotals({{"100", "10"}, {"1,000", "12.5"}, {"x", "99"}});
        QCOMPARE(t.quantity, 1100.0);
        QCOMPARE(t.amount, 13500.0);
        QCOMPARE(*t.averagePrice, 13500.0 / 1100.0);
        // With no quantity there is nothing to divide by, so the average is absent rather than
        // zero.
        QVERIFY(!detailsTotals({{"", "10"}}).averagePrice);
        // Three rows give (3 + 1) * 40 = 160 and eight give (8 + 1) * 40 = 360; ten would need 440
        // but stop at 420.
        QCOMPARE(detailsGridHeight(3), 160);
        QCOMPARE(detailsGridHeight(8), 360);
        QCOMPARE(detailsGridHeight(10), 420);
        // Text with decimals and dates pass through unchanged, while a whole number gains
        // grouping.
        QCOMPARE(openLotCellText("12.50"), QStringLiteral("12.50"));
        QCOMPARE(openLotCellText("1500"), QStringLiteral("1,500"));
        QCOMPARE(openLotCellText("05-Jan-2026"), QStringLiteral("05-Jan-2026"));
        QCOMPARE(detailsNumberText("n/a", true), QStringLiteral("n/a"));
        // "BUY" and "LBUY" make the two buys, "SHORT SELL" the one sell, and "CXL" belongs to
        // neither side.
        const QList<ExposureDetailRow> rows{order("BUY", "1", "1"), order("SHORT SELL", "1", "1"),
                                            order("LBUY", "1", "1"), order("CXL", "1", "1")};
        QCOMPARE(ordersOfSide(rows, true).size(), 2);
        QCOMPARE(ordersOfSide(rows, false).size(), 1);
    }

    // The page from fixed replies: the inventory grid with its totals, then the executed orders
    // of one side in one group, buys and leveraged buys together.
    void pageShowsGridsAndTotals() {
        DetailsFixture f;
        f.service->trade.inventoryLots = {InventoryLotRow{"2026-01-02", "100", "10", "1000"},
                                          InventoryLotRow{"2026-01-03", "300", "12.5", "3750"}};
        f.c.startPortfolioDetails(QStringLiteral("REG_OGDC"));
        // Built after the load, so the page has to draw the record the controller already holds,
        // not just later changes.
        ui::PortfolioDetailsPage page(f.c, true, {});
        QCOMPARE(page.tabs()->count(), 4);
        QWidget* inventory = page.views()->widget(0);
        // No open lots: that view shows the kit's empty-data view, the inventory its grid.
        QVERIFY(!inventory->findChild<app::ui_kit::ui::EmptyDataView*>());
        auto* none = page.views()->widget(1)->findChild<app::ui_kit::ui::EmptyDataView*>();
        QVERIFY(none);
        QVERIFY(labelTexts(none).contains("No Data Found"));
        // Leaves a picture in the temp folder for viewing; the result of saving is not checked.
        none->resize(480, 600);
        none->grab().save(QDir::temp().filePath("grid-empty-no-data.png"));
        auto* grid = inventory->findChild<QTableWidget*>();
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(tableRow(grid, 1), (QStringList{"2026-01-03", "300", "12.50", "3,750"}));
        QCOMPARE(grid->height(), 120);
        // The average is weighted by quantity: 4,750 / 400 = 11.875, shown as 11.88. A plain mean
        // of the two prices would be 11.25.
        QCOMPARE(totalsCells(inventory), (QStringList{"Total", "400", "11.88", "4,750.00"}));

        // The reply must be in place before the tab changes, because the change triggers the load.
        f.service->exposure.rows = {order("BUY", "100", "12.5"), order("LBUY", "50", "10"),
                                    order("CXL", "1", "1")};
        page.tabs()->setCurrentIndex(2);
        QCOMPARE(page.views()->currentIndex(), 2);
        QWidget* executed = page.views()->widget(2);
        const auto grids = executed->findChildren<QTableWidget*>();
        QCOMPARE(grids.size(), 1);
        QCOMPARE(tableRow(grids.first(), 0), (QStringList{"100", "12.50", "1,250.00"}));
        QVERIFY(labelTexts(executed).contains("BUY"));
        // (100 * 12.5 + 50 * 10) / 150 = 11.67; counting the "CXL" order would make the quantity
        // 151.
        QCOMPARE(totalsCells(executed), (QStringList{"150", "11.67", "1,750.00"}));

        f.service->exposure.rows = {order("SELL", "10", "5")};
        page.tabs()->setCurrentIndex(3);
        const auto sells = page.views()->widget(3)->findChildren<QTableWidget*>();
        QCOMPARE(sells.size(), 1);
        QVERIFY(labelTexts(page.views()->widget(3)).contains("SELL"));
    }
};

QTEST_MAIN(TestPortfolioDetails)
#include "test_portfolio_details.moc"
