// The Account Position and Account List panels against a sandbox on loopback: a customer buys a
// symbol on the message socket and the panel shows the position, valued by the feed's prices; a
// dealer's Account List holds the sandbox's clients and finds one by code and by name.
#include "app/accounts/account_list_model.h"
#include "app/accounts/ui/account_list_window.h"
#include "app/connections/feed_dispatcher.h"
#include "app/connections/server_links.h"
#include "app/core/registry/service_registry.h"
#include "app/orders/order_message_builder.h"
#include "app/orders/order_stamp.h"
#include "app/portfolio/position_grid_model.h"
#include "app/portfolio/position_rows.h"
#include "app/portfolio/ui/account_position_panel.h"
#include "app/portfolio/ui/allocation_card.h"
#include "app/research/index_chart_feed.h"
#include "app/services/account_panels_context.h"
#include "app/session/session_context.h"
#include "app/watch/reference_data.h"
#include "live_window.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using app::services::AccountPanelsContext;
using livetest::kWaitMs;
using livetest::LiveWindow;

namespace {

const QString kPassword = QStringLiteral("Velmora#2026");

class QuietNotifier final : public app::session::Notifier {
public:
    QStringList toasts;
    void showToast(const QString& m, int, app::session::ToastTone) override { toasts << m; }
    QCoro::Task<bool> confirm(QString, QString, QString, QString) override { co_return false; }
    QCoro::Task<> inform(QString, QString, QString) override { co_return; }
    void showLoadingOverlay() override {}
    void hideLoadingOverlay() override {}
};

class NoCredentials final : public app::session::CredentialStore {
public:
    QCoro::Task<bool> remember(QString, QString) override { co_return false; }
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> forget(QString) override { co_return; }
};

std::shared_ptr<AccountPanelsContext> panelsOf(LiveWindow& w) {
    app::session::installSessionContext(w.app, std::make_shared<QuietNotifier>(),
                                        std::make_unique<NoCredentials>());
    auto context = app::services::accountPanelsContextOf(w.app, *w.connections);
    // What the home start does after sign-in: the account loads and the session's tables.
    context->start();
    app::watch::sessionReferenceData(w.app)->loader().loadAll();
    return context;
}

QStringList columnTexts(QAbstractItemModel* model, int column) {
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, column).data().toString();
    return out;
}

} // namespace

class TestAccountPanelsLive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QString error;
        m_config = livetest::startSandbox(
            m_dir, m_sandbox,
            QStringList{QStringLiteral("--market-open"), QStringLiteral("--speed"),
                        QStringLiteral("20"), QStringLiteral("--seed"), QStringLiteral("11")},
            &error);
        QVERIFY2(!m_config.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { m_sandbox.reset(); }

    void customerSeesTheBoughtPositionValuedLive();
    void openPanelFollowsASaleOfHalfTheHolding();
    void dealerFindsClientsByCodeAndName();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
};

void TestAccountPanelsLive::customerSeesTheBoughtPositionValuedLive() {
    LiveWindow w(m_config, m_dir.filePath("cust.json"));
    // The index chart on the same sockets, made before they connect (as the terminal does): the
    // first "es" row picks the index, its candles go out on the chart server (again once that
    // server accepted the token, if they came too early) and the "cr" reply becomes the bars.
    auto chart = app::research::indexChartFeedOf(w.app, *w.connections);
    QVERIFY(w.signInAndConnect(QStringLiteral("CUST01"), kPassword));
    QTRY_VERIFY_WITH_TIMEOUT(w.connections->manager().links().feedLink(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        chart->chartReplies() > 0 && !chart->chart().indexBars().bars.isEmpty(), kWaitMs);
    QCOMPARE(chart->chart().selectedChartIndex(), chart->market().indexStore().defaultIndexCode());
    QVERIFY(!chart->market().indexRows().isEmpty());
    auto panels = panelsOf(w);
    // The registry hands the other screens the same controller.
    QCOMPARE(w.app.registry().find<app::portfolio::DAccountPosition>().get(), &panels->positions());
    QTRY_VERIFY_WITH_TIMEOUT(panels->accountCodes().accountCodes().loaded, kWaitMs);
    QCOMPARE(panels->accountCodes().accountCodes().codes, QStringList({"C10001", "C10002"}));
    QTRY_VERIFY_WITH_TIMEOUT(panels->master().isLoaded(), kWaitMs);

    // The cheapest regular symbol, bought at its upper band so that it fills at the best ask.
    const QList<QJsonObject> bands =
        sandboxtest::rowsOf(m_sandbox->request("GET", "/api/v1/public/exchange/cap-lock-rs").body);
    QString symbol, upper;
    double cheapest = 0;
    for (const QJsonObject& b : bands) {
        const double u = b.value("uval").toString().toDouble();
        if (b.value("market_code").toString() == "01" && u > 0 &&
            (symbol.isEmpty() || u < cheapest)) {
            cheapest = u;
            symbol = b.value("symbol_code").toString();
            upper = b.value("uval").toString();
        }
    }
    QVERIFY(!symbol.isEmpty());
    QStringList fills;
    w.connections->manager().dispatcher().on(
        QStringLiteral("pm"), [&](const app::connections::FeedMessage& m) {
            const QString text = m.data.toString();
            if (text.split('|').contains(QStringLiteral("39=2")))
                fills << text;
        });
    app::orders::SendOrderEntity order{"C10001",
                                       "10",
                                       "2",
                                       upper,
                                       "1",
                                       symbol,
                                       "0",
                                       "0",
                                       "0",
                                       "REG",
                                       "1234",
                                       "BUY",
                                       app::orders::utcEpochSecondsNow(w.clock),
                                       app::orders::orderHashNow(w.clock)};
    const app::orders::BuiltMessage built = app::orders::OrderMessageBuilder::newOrder(order);
    QVERIFY2(built.ok(), qPrintable(built.error));
    QVERIFY(w.connections->manager().sendOnMessageServer(built.text));
    QTRY_VERIFY_WITH_TIMEOUT(!fills.isEmpty(), kWaitMs);

    app::portfolio::ui::AccountPositionPanel panel(&panels->positions(), &panels->layouts());
    QAbstractItemModelTester tester(panel.holdingsModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    panel.resize(1500, 900);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.accountField()->setText(QStringLiteral(" c10001 "));
    QTest::mouseClick(panel.getButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!panels->positions().busy() &&
                                 columnTexts(panel.holdingsModel(), 0).contains(symbol),
                             kWaitMs);
    QVERIFY(panel.errorLine()->text().isEmpty());
    QCOMPARE(panels->positions().accountText(), QStringLiteral(" c10001 "));
    const int row = int(columnTexts(panel.holdingsModel(), 0).indexOf(symbol));
    const auto cell = [&](const char* key) {
        const int c = int(panel.holdingsModel()->columnKeys().indexOf(QLatin1String(key)));
        return panel.holdingsModel()->index(row, c).data().toString();
    };
    // Bought today: ten shares at least (the account may have held the symbol before).
    QVERIFY2(cell("buy").startsWith(QStringLiteral("10")), qPrintable(cell("buy")));
    QVERIFY(panel.summaryLine()->text().contains("Total P/L"));
    // The held symbol was subscribed under "portfolio" and its prices reach the panel.
    QVERIFY(panels->positions().heldSymbols().contains(symbol));
    const int revision = panels->positions().priceRevision();
    QTRY_VERIFY_WITH_TIMEOUT(panels->positions().livePrices().value(symbol, 0) > 0 &&
                                 panels->positions().priceRevision() > revision,
                             30000);
    QTRY_COMPARE_WITH_TIMEOUT(
        cell("ltp"),
        app::portfolio::formatPositionAmountValue(panels->positions().livePrices().value(symbol)),
        kWaitMs);
    // The allocation card of the equity holdings ranks the bought symbol.
    QTRY_VERIFY_WITH_TIMEOUT(!panel.equityCard()->bars().isEmpty(), kWaitMs);
    bool ranked = false;
    for (const auto& b : panel.equityCard()->bars())
        ranked = ranked || b.symbol == symbol;
    QVERIFY(ranked);
    QVERIFY(!panel.grab().isNull());

    // Another user's account is refused before anything is sent.
    panel.accountField()->setText(QStringLiteral("D20001"));
    QTest::mouseClick(panel.getButton(), Qt::LeftButton);
    QTRY_COMPARE(panel.errorLine()->text(), app::portfolio::DAccountPosition::kNotValid);
    // The rows and their actions stay with the account shown.
    QCOMPARE(panels->positions().shownAccount(), QStringLiteral("C10001"));
    QVERIFY(columnTexts(panel.holdingsModel(), 0).contains(symbol));

    // Closing the panel lets its symbols go; changes of the other links or the market phase do
    // not bring them back (only a new feed socket re-sends what is still subscribed).
    panel.hide();
    QVERIFY(panels->positions().heldSymbols().isEmpty());
    QVERIFY(w.connections->subscriptions().keysOf(QStringLiteral("portfolio")).isEmpty());
    app::connections::ServerLinks& links = w.connections->manager().links();
    links.setMarketPhase(QStringLiteral("Post-Close"));
    links.setChartLink(!links.chartLink());
    QVERIFY(panels->positions().heldSymbols().isEmpty());
    QVERIFY(w.connections->subscriptions().keysOf(QStringLiteral("portfolio")).isEmpty());
    QVERIFY(w.signOut());
}

// The panel is open on C10001, which holds 100 APL at 32.90 from the seed; 50 of them are sold
// at the market. Without a "Get" the row follows the trade: 50 sold, 50 left, and the investment
// is what those 50 cost.
void TestAccountPanelsLive::openPanelFollowsASaleOfHalfTheHolding() {
    LiveWindow w(m_config, m_dir.filePath("sale.json"));
    QVERIFY(w.signInAndConnect(QStringLiteral("CUST01"), kPassword));
    QTRY_VERIFY_WITH_TIMEOUT(w.connections->manager().links().messageLink(), kWaitMs);
    auto panels = panelsOf(w);
    QTRY_VERIFY_WITH_TIMEOUT(panels->accountCodes().accountCodes().loaded, kWaitMs);
    app::portfolio::ui::AccountPositionPanel panel(&panels->positions(), &panels->layouts());
    panel.resize(1500, 900);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.accountField()->setText(QStringLiteral("C10001"));
    QTest::mouseClick(panel.getButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!panels->positions().busy() &&
                                 columnTexts(panel.holdingsModel(), 0).contains("APL"),
                             kWaitMs);
    const auto cell = [&](const char* key) {
        const int row = int(columnTexts(panel.holdingsModel(), 0).indexOf("APL"));
        const int c = int(panel.holdingsModel()->columnKeys().indexOf(QLatin1String(key)));
        return panel.holdingsModel()->index(row, c).data().toString();
    };
    QCOMPARE(cell("vol"), QStringLiteral("100"));
    QCOMPARE(cell("sell"), QStringLiteral("-"));
    const QString investedBefore = cell("invVal");
    QCOMPARE(investedBefore, QStringLiteral("3,290.00"));

    QString lock;
    for (const QJsonObject& b :
         sandboxtest::rowsOf(m_sandbox->request("GET", "/api/v1/public/exchange/cap-lock-rs").body))
        if (b.value("symbol_code").toString() == "APL" && b.value("market_code").toString() == "01")
            lock = b.value("lval").toString();
    QVERIFY(!lock.isEmpty());
    app::orders::SendOrderEntity order{"C10001",
                                       "50",
                                       "1",
                                       lock,
                                       "2",
                                       "APL",
                                       "0",
                                       "0",
                                       "0",
                                       "REG",
                                       "1234",
                                       "SELL",
                                       app::orders::utcEpochSecondsNow(w.clock),
                                       app::orders::orderHashNow(w.clock)};
    const app::orders::BuiltMessage built = app::orders::OrderMessageBuilder::newOrder(order);
    QVERIFY2(built.ok(), qPrintable(built.error));
    QVERIFY(w.connections->manager().sendOnMessageServer(built.text));

    QTRY_VERIFY_WITH_TIMEOUT(cell("vol") == QStringLiteral("50"), kWaitMs);
    QVERIFY2(cell("sell").startsWith(QStringLiteral("50 @ ")), qPrintable(cell("sell")));
    QCOMPARE(cell("invVal"), QStringLiteral("1,645.00"));
    // The sector row sums the same cost.
    double invested = 0;
    for (const auto& g : panels->positions().sectorWiseSummary())
        for (const auto& [symbol, amount] : g.symbolInvestments)
            if (symbol == QLatin1String("APL"))
                invested += amount;
    QCOMPARE(invested, 1645.0);
    QVERIFY(w.signOut());
}

void TestAccountPanelsLive::dealerFindsClientsByCodeAndName() {
    LiveWindow w(m_config, m_dir.filePath("dealer.json"));
    QVERIFY(w.signIn(QStringLiteral("DEALER01"), kPassword));
    auto panels = panelsOf(w);
    QTRY_VERIFY_WITH_TIMEOUT(panels->directory().version() > 0, kWaitMs);
    const auto rows = panels->directory().directory().rows;
    QVERIFY2(rows.size() >= 20, qPrintable(QString::number(rows.size())));
    for (const auto& r : rows)
        QVERIFY2(r.clientCode.startsWith("D200"), qPrintable(r.clientCode));

    app::accounts::ui::AccountListWindow window(&panels->directory());
    QAbstractItemModelTester tester(window.table()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    window.resize(1400, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.table()->model()->rowCount(), rows.size());

    // By code, typed in lower case with blanks around it.
    QTest::keyClicks(window.searchField(), QStringLiteral(" d20007 "));
    QCOMPARE(columnTexts(window.table()->model(), 0), QStringList({"D20007"}));
    QVERIFY(window.footer()->text().contains("<b>1</b>"));

    // By part of a name ("client 13" of "Dealer client 13"): exactly the rows that carry it in a
    // searched field are shown, the named client among them.
    const app::accounts::ClientDirectoryEntry named = rows.at(12);
    const QString part = named.clientName.section(' ', -2).toLower();
    QVERIFY(!part.isEmpty());
    window.searchField()->clear();
    QTest::keyClicks(window.searchField(), part);
    const QStringList codes = columnTexts(window.table()->model(), 0);
    QVERIFY(codes.contains(named.clientCode));
    QVERIFY(codes.size() < rows.size());
    for (const auto& r : rows) {
        // Shown exactly when one of the searched fields holds the text (never the address).
        const QString searched = QStringList{r.clientCode, r.clientName, r.email, r.cnicNo,
                                             r.mobileNo,   r.dealerName, r.cdcId, r.raastId}
                                     .join('\n')
                                     .toLower();
        QCOMPARE(codes.contains(r.clientCode), searched.contains(part));
    }

    // Nothing matches: "No accounts".
    window.searchField()->setText(QStringLiteral("no such client zz"));
    QVERIFY(window.emptyLabel()->isVisible());
    QCOMPARE(window.emptyLabel()->text(), QStringLiteral("No accounts"));

    // The directory feeds the Account Position's lookup: a name naming one client fills its
    // code, and "Get" loads that client's holdings.
    app::portfolio::ui::AccountPositionPanel positions(&panels->positions(), &panels->layouts());
    positions.resize(1500, 900);
    positions.show();
    QVERIFY(QTest::qWaitForWindowExposed(&positions));
    QTest::keyClicks(positions.lookupField("name"), QStringLiteral("client 13"));
    QCOMPARE(positions.accountField()->text(), QStringLiteral("D20013"));
    QVERIFY(positions.lookupField("cnic")->text().contains("0020013"));
    QTest::mouseClick(positions.getButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        !panels->positions().busy() && positions.holdingsModel()->rowCount() > 0, kWaitMs);
    QVERIFY(positions.summaryLine()->text().startsWith(QStringLiteral("Dealer client 13")));
    QVERIFY(positions.errorLine()->text().isEmpty());

    // Refresh loads the directory again.
    const int version = panels->directory().version();
    QTest::mouseClick(window.refreshButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(panels->directory().version() > version, kWaitMs);
    QVERIFY(!window.grab().isNull());
}

QTEST_MAIN(TestAccountPanelsLive)
#include "test_account_panels_live.moc"
