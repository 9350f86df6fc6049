// The Detailed Buy / Sell window's data against a sandbox on loopback: after sign-in its
// controller, over the real repositories and the window's chart socket, loads the yearly price
// ranges and the research sets of the user's level and draws the bars the chart server sends;
// an unknown symbol is refused and logged.
#include "app/orders/d_detailed_buy_sell_controller.h"
#include "app/research/company_data.h"
#include "app/research/historical_prices.h"
#include "app/research/index_chart_feed.h"
#include "integration_live/live_window.h"

#include <QtTest>

using app::orders::DDetailedBuySellController;
using livetest::kWaitMs;
using livetest::LiveWindow;
namespace rs = app::research;

class TestDetailedWindowLive : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the test, and a failed check here makes Qt Test skip it, so LiveWindow
    // never starts from an empty config.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QString error;
        m_config =
            livetest::startSandbox(m_dir, m_sandbox,
                                   QStringList{QStringLiteral("--market-open"),
                                               QStringLiteral("--seed"), QStringLiteral("7")},
                                   &error);
        QVERIFY2(!m_config.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { m_sandbox.reset(); }

    void yearlyPricesResearchAndBars() {
        LiveWindow w(m_config, m_dir.filePath("prefs.json"));
        const auto entity = w.signIn(QStringLiteral("CUST01"), QStringLiteral("Velmora#2026"));
        QVERIFY(entity);
        QVERIFY(QCoro::waitFor(w.control->connectAfterSignIn(*entity)));
        // Signing in only starts the connections. Waiting for all of them, and for at least three
        // authentications, keeps the chart request below from going out on a socket that is not
        // ready.
        QTRY_VERIFY_WITH_TIMEOUT(w.allConnected() && w.authenticated.size() >= 3, kWaitMs);

        app::core::SharedHttpClient& http = w.app.http();
        rs::SymbolHistoricalPricesRepositoryImpl historical({&http}, http.log());
        rs::CompanyDataRepositoryImpl l3({&http}, http.log());
        rs::IndexChartFeed chartFeed(*w.connections);
        const auto& config = w.app.config();

        QStringList logs;
        DDetailedBuySellController::Ports p;
        p.networkAvailable = [] { return true; };
        // The level is copied out because it serves twice: the port returns it to the controller,
        // and the profile check further down branches on it.
        const QString level = entity->csVersion;
        p.userLevel = [level] { return level; };
        p.fetchL3 = [&l3](rs::CompanyDataRequest r) { return l3.get(std::move(r)); };
        p.fetchHistorical = [&historical](rs::HistoricalPricesRequest r) {
            return historical.get(std::move(r));
        };
        p.url = config.privatePath(QStringLiteral("/third-party/capital-stake"));
        p.historicalUrl = config.privatePath(QStringLiteral("/reports/client-price-list"));
        p.copyCookies = [&http, &config](const QString& path) {
            http.copyCookiesToPath(config.publicPath(QStringLiteral("/auth")), path);
        };
        p.log = [&logs](const QString& line) { logs << line; };
        p.sendChart = [&chartFeed](const QString& t) { return chartFeed.sendDetailedCandles(t); };
        // Built after the repositories, the feed and the log list, so it is destroyed before them
        // and the references held in its ports stay valid for its whole life.
        DDetailedBuySellController c(std::move(p));
        chartFeed.attachDetailed(
            [&c](const rs::ChartBarList& bars) {
                c.takeChartBars(bars);
                return true;
            },
            [&c] { c.requestDetailedCandlesAgain(); });

        c.loadDetailedCompanyData(QStringLiteral("OGDC"));
        c.requestDetailedCandles(QStringLiteral("OGDC"));
        QTRY_VERIFY_WITH_TIMEOUT(!c.isLoading(), kWaitMs);
        // Checked once loading has ended, when a failed fetch would have left a line; joining the
        // lines puts the reason in the test output.
        QVERIFY2(logs.isEmpty(), qPrintable(logs.join(u'\n')));
        const auto& rows = c.company().historical.rows;
        QCOMPARE(rows.size(), 5);
        // The current year comes first: a run in 2026 expects 2026 in the first of the five rows.
        QCOMPARE(rows.first().year, QString::number(QDate::currentDate().year()));
        for (const rs::YearlyPriceRange& y : rows) {
            QVERIFY2(y.high.toDouble() >= y.closing.toDouble(), qPrintable(y.year));
            QVERIFY2(y.low.toDouble() <= y.closing.toDouble(), qPrintable(y.year));
            QVERIFY(y.averageVolume.toDouble() > 0);
        }
        if (level == QLatin1String("L3"))
            QVERIFY(!c.company().profile.description.isEmpty());

        // Bars arrive through the feed's callback rather than the fetch ports, so the end of
        // loading says nothing about them and they need their own wait.
        QTRY_VERIFY_WITH_TIMEOUT(!c.bars().bars.isEmpty(), kWaitMs);
        const rs::CandleChartEntity& last = c.bars().bars.last();
        QVERIFY(!last.dateTime.isEmpty());
        QVERIFY(last.high.toDouble() >= last.low.toDouble());
        QCOMPARE(chartFeed.chartReplies(), 0); // none went to the index chart

        // A symbol the exchange does not list: refused, logged, the old rows emptied.
        c.loadDetailedCompanyData(QStringLiteral("NOSUCH"));
        QTRY_VERIFY_WITH_TIMEOUT(!c.isLoading(), kWaitMs);
        // contains on a string list compares whole entries, so the line must match exactly, prefix
        // and symbol included.
        QTRY_VERIFY_WITH_TIMEOUT(
            logs.contains(QStringLiteral("DDetailedBuySell historical Unknown symbol NOSUCH")),
            kWaitMs);
        QVERIFY(c.company().historical.rows.isEmpty());
        chartFeed.onClose();
    }

private:
    QTemporaryDir m_dir;
    // cleanupTestCase resets this before the members are destroyed, so the process object is gone
    // by the time m_dir removes its folder.
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
};

QTEST_GUILESS_MAIN(TestDetailedWindowLive)
#include "test_detailed_window_live.moc"
