/*
 * Sends quote snapshots from the desktop feed router through the position hookup into the account
 * position controller. A price must arrive only for the "portfolio" list, only once the symbol is
 * held, and only while the hookup lives. The steps build on each other: the positions are fetched
 * between two snapshots, and the hookup is destroyed before the last.
 */
#include "app/connections/desktop_feed_router.h"
#include "app/connections/feed_dispatcher.h"
#include "app/portfolio/account_position_controller.h"
#include "app/services/position_feed_hookup.h"
#include "engine/api/clock.h"

#include <QJsonArray>
#include <QtTest>

using namespace app;

namespace {

// Answers without suspending, and succeeds with no rows for a path other than "holdings".
class OneHolding : public portfolio::PortfolioService {
public:
    QCoro::Task<portfolio::AccountSummaryResponse>
    fetchAccountSummary(core::ApiRequestParams) override {
        co_return portfolio::AccountSummaryResponse{};
    }
    QCoro::Task<portfolio::PortfolioPositionsResult>
    getAccountPositionReport(core::ApiRequestParams p) override {
        portfolio::PortfolioPositionsResult r;
        r.success = true;
        if (p.path == "holdings")
            r.positions = {portfolio::parsePortfolioPositionRow(QJsonObject{{"Symbol", "ABC"}})};
        co_return r;
    }
    QCoro::Task<portfolio::AssetAllocationResult>
    fetchAssetAllocation(core::ApiRequestParams) override {
        co_return portfolio::AssetAllocationResult{};
    }
};

} // namespace

class TestFeedHookup : public QObject {
    Q_OBJECT
private slots:
    void feedReachesPositions() {
        engine::FakeClock clock;
        connections::FeedDispatcher dispatcher;
        connections::DesktopFeedRouter router(dispatcher, clock);
        accounts::FixedAccountSource accounts;
        accounts.setList({true, {"C100"}, {}});
        portfolio::AccountPositionDeps d;
        d.clock = &clock;
        d.service = std::make_shared<OneHolding>();
        d.accounts = &accounts;
        // The third text must equal the path OneHolding compares with, or ABC would never be held.
        d.paths = {"summary", "open", "holdings", "assets"};
        portfolio::DAccountPosition positions(d);
        // Kept by pointer so the test can destroy it midway; the router and the controller,
        // declared earlier, outlive it.
        auto hookup = std::make_unique<services::PositionFeedHookup>(router, &positions);

        // The "portfolio" snapshot: only held symbols are priced, one refresh for the batch.
        connections::SymbolQuote q;
        q.symbolCode = "ABC";
        q.lastTradePrice = "12.5";
        Q_EMIT router.quoteList("portfolio", {q});
        QVERIFY(positions.livePrices().isEmpty()); // nothing held yet
        positions.setAccountText("C100");
        // Blocks until the fetch is done, so the held symbols are known before the next snapshot.
        QCoro::waitFor(positions.fetchAccountPosition());
        QVERIFY(positions.heldSymbols().contains("ABC"));
        Q_EMIT router.quoteList("wl", {q}); // another list's snapshot
        QVERIFY(positions.livePrices().isEmpty());
        Q_EMIT router.quoteList("portfolio", {q});
        QCOMPARE(positions.livePrices().value("ABC"), 12.5);
        clock.advance(40);
        // Three snapshots were sent, but the one before the fetch and the one for "wl" must not
        // count.
        QCOMPARE(positions.priceRevision(), 1);

        hookup.reset(); // disconnected: later snapshots change nothing here
        // A new price, since sending 12.5 again could not show whether the snapshot was ignored.
        q.lastTradePrice = "13.5";
        Q_EMIT router.quoteList("portfolio", {q});
        QCOMPARE(positions.livePrices().value("ABC"), 12.5);
    }
};

QTEST_GUILESS_MAIN(TestFeedHookup)
#include "test_feed_hookup.moc"
