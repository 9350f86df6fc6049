// The Indices Summary, gainers and losers and ETF NAV windows: the rows, texts and colours
// they show for fixed replies and feed messages, and their busy, empty and error states.
#include "app/market/market_feed_state.h"
#include "app/market/ui/etf_nav_window.h"
#include "app/market/ui/gainers_losers_window.h"
#include "app/market/ui/indices_summary_window.h"
#include "app/market/ui/sector_analytics_window.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/painter_views.h"
#include "support/reply_gate.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::market;

namespace {

// A list service that answers with `answer`, held back while the gate is closed.
template <class Result> struct FakeList {
    // May be replaced between loads; the next fetch to finish gives the new value.
    Result answer;
    ReplyGate gate;
    int calls = 0;
    QCoro::Task<Result> fetch(app::core::ApiRequestParams) {
        ++calls;
        if (gate.closed)
            co_await qCoro(&gate, &ReplyGate::opened);
        co_return Result(answer); // a copy: the next call answers the same
    }
    // The fetch lambda keeps a pointer to this object, so the fake must stay in place and outlive
    // the controller built from these deps. The tests declare it first for that reason. "Title "
    // ends in a space because messages are joined straight onto it.
    MarketListDeps<Result> deps() {
        MarketListDeps<Result> d;
        d.title = QStringLiteral("Title ");
        d.fetch = [this](app::core::ApiRequestParams p) { return fetch(std::move(p)); };
        return d;
    }
};

// The price colours of the theme a window paints with.
struct ThemeColorsProbe {
    QColor rising, falling, muted;
    // Reads the colours from the window itself, so the checks hold under whichever theme it paints
    // with.
    explicit ThemeColorsProbe(const QWidget& w) {
        const auto t = app::ui_kit::ui::ThemeColors::of(&w);
        rising = t.rising();
        falling = t.falling();
        muted = t.muted;
    }
};

// A cell without an item gives an empty text, so a missing cell fails the comparison instead of
// crashing the test.
QString cell(const QTableWidget* t, int row, int column) {
    const QTableWidgetItem* i = t->item(row, column);
    return i ? i->text() : QString();
}

// Unlike cell(), this needs the item to exist, so use it on cells known to be filled.
QColor ink(const QTableWidget* t, int row, int column) {
    return t->item(row, column)->foreground().color();
}

} // namespace

class TestMarketWindows : public QObject {
    Q_OBJECT
private slots:
    void gainersAndLosersRows() {
        FakeList<GainerLooserResult> fake;
        fake.answer = {true,
                       {{"UP", "100", "101.5", "1.5"},
                        {"FLAT", "1000", "1000", "0"},
                        {"DOWN", "10", "9.75", "-0.25"},
                        {"ODD", "1", "1", "x"}},
                       {}};
        GainerLooserController c(fake.deps());
        GainersLosersWindow w(c);
        QCOMPARE(w.bodyState(), QStringLiteral("No data"));
        // Opening the window starts the load. The gate is open, so the fake answers without
        // suspending and the rows are there on the next line.
        w.opened();
        QCOMPARE(fake.calls, 1);
        QCOMPARE(w.bodyState(), QStringLiteral("lists"));
        const QTableWidget* g = w.gainersTable();
        // UP, FLAT and ODD: the unreadable "x" counts as a change of 0, and zero belongs to the
        // gainers.
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(cell(g, 0, 0), QStringLiteral("UP"));
        QCOMPARE(cell(g, 0, 1), QStringLiteral("100.00"));
        QCOMPARE(cell(g, 0, 3), QStringLiteral("1.50"));
        const ThemeColorsProbe colours(w);
        QCOMPARE(ink(g, 1, 3), colours.rising); // a zero change is a gain
        QCOMPARE(cell(w.losersTable(), 0, 3), QStringLiteral("-0.25"));
        QCOMPARE(ink(w.losersTable(), 0, 3), colours.falling);
        QCOMPARE(w.footerText(), QStringLiteral("Total Records: 4 Gainers: 3 Losers: 1"));

        // Another market has to be chosen below to get this answer fetched, as selecting the
        // current one starts no load.
        fake.answer = {false, {}, QStringLiteral("market closed")};
        c.selectGainersLosersMarket(QStringLiteral("FUT"));
        QCOMPARE(w.errorLine(), QStringLiteral("Title market closed"));
        QCOMPARE(w.gainersTable()->rowCount(), 3); // the last good rows stay
    }

    void gainersBusyThenEmpty() {
        FakeList<GainerLooserResult> fake;
        fake.answer = {true, {}, {}};
        fake.gate.closed = true;
        GainerLooserController c(fake.deps());
        GainersLosersWindow w(c);
        // Runs as far as the closed gate and stops there, which keeps the window in its busy state
        // for the next check.
        QCoro::Task<> load = c.loadGainersLosers();
        QCOMPARE(w.bodyState(), QStringLiteral("busy"));
        fake.gate.open();
        QCoro::waitFor(std::move(load));
        // A good reply with no rows reads the same as a window that hasn't loaded yet.
        QCOMPARE(w.bodyState(), QStringLiteral("No data"));
        QCOMPARE(w.footerText(), QStringLiteral("Total Records: 0 Gainers: 0 Losers: 0"));
    }

    void etfRows() {
        FakeList<NetAssetValueResult> fake;
        fake.answer = {true,
                       {{"PREM", "12345.6", "12.5", "12.4321"},
                        {"DISC", "abc", "9.9", "10.05"},
                        {"EVEN", "0", "0", "0"}},
                       {}};
        NetAssetValueController c(fake.deps());
        EtfNavWindow w(c);
        w.opened();
        const QTableWidget* t = w.table();
        QCOMPARE(t->rowCount(), 3);
        // The fraction is cut off, not rounded: 12345.6 shows as 12,345 and not 12,346. A volume
        // that isn't a number, such as "abc", is shown as it came.
        QCOMPARE(cell(t, 0, 1), QStringLiteral("12,345"));
        QCOMPARE(cell(t, 1, 1), QStringLiteral("abc"));
        QCOMPARE(cell(t, 0, 2), QStringLiteral("12.50"));
        // The rate shows two decimals, while the difference in column 4 keeps four: 12.5 - 12.4321
        // = 0.0679.
        QCOMPARE(cell(t, 0, 4), QStringLiteral("0.0679"));
        QCOMPARE(cell(t, 1, 4), QStringLiteral("-0.1500"));
        QCOMPARE(cell(t, 2, 4), QStringLiteral("0.0000"));
        const ThemeColorsProbe colours(w);
        // The colour follows the sign of the difference: a rate above the NAV is rising, one below
        // it is falling.
        QCOMPARE(ink(t, 0, 4), colours.rising);
        QCOMPARE(ink(t, 1, 4), colours.falling);
        QCOMPARE(w.totalText(), QStringLiteral("Total Records: 3"));
    }

    void sectorAnalyticsCardsAndCharts() {
        FakeList<SectorPerformanceResult> fake;
        fake.answer = {true,
                       {{"CEMENT", "1,000", "LUCK", "500"},
                        {"BANKS", "4,000", "HBL", "2,001"},
                        {"OIL", "3000", "OGDC", "1500"},
                        {"TECH", "2000", "SYS", "2500"}},
                       {}};
        SectorPerformanceController c(fake.deps());
        SectorVolumeAnalyticsWindow w(c);
        QCOMPARE(w.bodyState(), QStringLiteral("No data"));
        w.opened();
        QCOMPARE(w.bodyState(), QStringLiteral("analytics"));
        // 1000 + 4000 + 3000 + 2000 = 10000, and a quarter of that is the mean of 2500.
        QCOMPARE(w.cardTexts(0), (QStringList{"TOTAL MARKET VOLUME", "4 sectors", "10.0K",
                                              "Mean per sector 2.5K"}));
        QCOMPARE(w.cardTexts(1), (QStringList{"MOST ACTIVE SECTOR", "40.00% share", "BANKS 4.0K",
                                              "Top symbol HBL"}));
        // The two percentages have different bases. SYS has 2500 of the market's 10000, which is
        // 25 %, but its sector TECH reports just 2000, so that share is capped at 100 %.
        QCOMPARE(w.cardTexts(2),
                 (QStringList{"TOP VOLUME LEADER", "25.00%", "SYS 2.5K", "100.00% of TECH"}));
        QCOMPARE(w.cardTexts(3).mid(1, 2), (QStringList{"Top 3 sectors", "90.00%   9.0K / 10.0K"}));
        QCOMPARE(w.distributionTexts().first(), QStringLiteral("BANKS|40.00% (4.0K)"));
        // BANKS and TECH are over half. CEMENT with 500 of 1000 and OIL with 1500 of 3000 sit at
        // exactly half and don't count.
        QVERIFY(w.summaryText().startsWith(QStringLiteral("2 of 4 sectors")));
        // Rows are ordered by volume, so BANKS comes first although the reply lists it second.
        QCOMPARE(w.table()->item(0, 1)->text(), QStringLiteral("4,000  40.00% Mkt"));
        // 2001 of 4000 is 50.025 %, shown here as 50.02; the ring for the same share shows one
        // decimal, 50.0%.
        QCOMPARE(w.table()->item(0, 3)->text(), QStringLiteral("2,001  50.02% share"));
        // Each top symbol's share is the kit's progress ring, its percentage written in it.
        QStringList shares;
        for (auto* ring : w.findChildren<app::ui_kit::ui::ProgressRingView*>()) {
            // Found by its object name, so renaming the label in the window breaks this lookup.
            auto* label = ring->findChild<QLabel*>("ringShare");
            QVERIFY(label);
            QCOMPARE(label->text(), app::ui_kit::ui::ProgressRingView::percentText(ring->value()));
            shares << label->text();
        }
        // The order in which findChildren returns the rings isn't relied on. Sorting is by text,
        // which puts "100.0%" before "50.0%".
        shares.sort();
        QCOMPARE(shares, (QStringList{"100.0%", "50.0%", "50.0%", "50.0%"}));
    }

    // Neighbouring labels of the sector table keep a gap at every section boundary, however
    // narrow the window: a right-aligned label used to run into the next left-aligned one.
    void sectorTableHeadersKeepApart_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1100;
        QTest::newRow("narrow") << 560;
    }
    void sectorTableHeadersKeepApart() {
        QFETCH(int, width);
        FakeList<SectorPerformanceResult> fake;
        fake.answer = {
            true, {{"CEMENT", "1,000", "LUCK", "500"}, {"BANKS", "4,000", "HBL", "2,001"}}, {}};
        SectorPerformanceController c(fake.deps());
        SectorVolumeAnalyticsWindow w(c);
        w.opened();
        QTableWidget* table = w.table();
        w.resize(width, 700);
        w.show();
        // The header's geometry and pixels mean something once the window is on screen, and the
        // layout may settle later still, hence the two retrying checks that follow.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(table->isVisible());
        QTRY_VERIFY(table->horizontalHeader()->sectionSize(1) > 40);
        QHeaderView* header = table->horizontalHeader();
        const QImage image = header->grab().toImage();
        // Background sample from the corner of the first section, taken just inside the edge and
        // clear of the label text.
        const QColor ground = image.pixelColor(header->sectionViewportPosition(0) + 2, 2);
        // Tells whether pixel column x holds anything that stands out from the background. The top
        // and bottom two rows are left out so that the header's border lines don't count as ink.
        const auto inkAt = [&](int x) {
            for (int y = 2; y < image.height() - 2; ++y)
                if (app::ui_kit::ui::contrastRatio(image.pixelColor(x, y), ground) > 2.0)
                    return true;
            return false;
        };
        // Every label is drawn.
        for (int section = 0; section < header->count(); ++section) {
            // Searches the section's inside, two pixels in from each end, so that an edge line
            // can't pass for a label.
            const int left = header->sectionViewportPosition(section);
            bool drawn = false;
            for (int x = left + 2; x < left + header->sectionSize(section) - 2 && !drawn; ++x)
                drawn = inkAt(x);
            QVERIFY2(drawn, qPrintable(QStringLiteral("section %1 has no label").arg(section)));
        }
        // Starts at 1 because each boundary is the left edge of a section that has a neighbour
        // before it.
        for (int section = 1; section < header->count(); ++section) {
            const int boundary = header->sectionViewportPosition(section);
            // Either side of the section's edge line, a few pixels free of any label.
            for (int x = boundary - 6; x <= boundary + 6; ++x) {
                // Skips the edge line and one pixel on each side of it, which leaves the columns 2
                // to 6 pixels away on both sides to be checked.
                if (std::abs(x - boundary) <= 1)
                    continue;
                QVERIFY2(!inkAt(x),
                         qPrintable(QStringLiteral("label ink at %1 by section %2 (edge %3)")
                                        .arg(x)
                                        .arg(section)
                                        .arg(boundary)));
            }
        }
    }

    void indicesSummaryRows() {
        MarketFeedState feed;
        FakeList<PreviousIndicesResult> fake;
        fake.answer = {
            true, {{"kse100", 110, 111, 100, 10, 5, 7}, {"KMI30", 100, 0, 0, 100, 0, 0}}, {}};
        // Closed before the load starts, so the feed rows can be checked while the previous
        // session is still on its way.
        fake.gate.closed = true;
        PreviousIndicesController previous(fake.deps());
        IndicesSummaryWindow w(feed, previous);
        QCOMPARE(cell(w.currentTable(), 0, 0), QStringLiteral("Loading indices…"));
        QCOMPARE(cell(w.previousTable(), 0, 0), QStringLiteral("Loading indices…"));

        // The change shown below is the second field less the third: 110 - 100 = +10, which is 10
        // % of 100. For ALLSHR both are 50, so there is no change.
        QVERIFY(feed.applyFeedMessage(
            QJsonObject{{"t", "es"}, {"d", "KSE100|110|100|120|90|1500000|7"}}));
        QVERIFY(feed.applyFeedMessage(QJsonObject{{"t", "es"}, {"d", "ALLSHR|50|50|51|49|1|1"}}));
        QCoro::Task<> load = previous.load();
        QCOMPARE(w.currentTable()->rowCount(), 2);
        QCOMPARE(cell(w.currentTable(), 0, 1), QStringLiteral("110.00\n+10.00 (+10.00%)"));
        // This table writes 1500000 as 1.5M, with one decimal, where formatCompactVolume gives
        // 1.50M.
        QCOMPARE(cell(w.currentTable(), 0, 4), QStringLiteral("1.5M"));
        // The current table already has its rows, but the previous one keeps a loading line until
        // its own reply arrives.
        QCOMPARE(cell(w.previousTable(), 0, 0), QStringLiteral("Loading previous session…"));
        fake.gate.open();
        QCoro::waitFor(std::move(load));

        // The feed's codes first, then the one only the previous session knows.
        QCOMPARE(w.previousTable()->rowCount(), 3);
        // The code is shown as the reply spelled it, although it was matched to the feed's KSE100
        // without regard to case.
        QCOMPARE(cell(w.previousTable(), 0, 0), QStringLiteral("kse100"));
        QCOMPARE(cell(w.previousTable(), 0, 1), QStringLiteral("110.00\n+10.00 (+10.00%)"));
        QCOMPARE(cell(w.previousTable(), 1, 0), QStringLiteral("ALLSHR")); // a dash row
        QCOMPARE(cell(w.previousTable(), 1, 1), QStringLiteral("—"));
        // The change equals the value, so the earlier value is 100 - 100 = 0 and the percentage
        // falls back to 0.00.
        QCOMPARE(cell(w.previousTable(), 2, 1), QStringLiteral("100.00\n+100.00 (+0.00%)"));
        // Both tables list the same codes, so an index the feed hasn't sent gets a dash row here.
        QCOMPARE(cell(w.currentTable(), 2, 0), QStringLiteral("KMI30"));
        QCOMPARE(cell(w.currentTable(), 2, 5), QStringLiteral("—"));
        const ThemeColorsProbe colours(w);
        QCOMPARE(ink(w.currentTable(), 0, 1), colours.rising);
        QCOMPARE(ink(w.currentTable(), 1, 1), colours.muted); // no change
    }

    void indicesSummaryBreadth() {
        MarketFeedState feed;
        FakeList<PreviousIndicesResult> fake;
        fake.answer = {false, {}, QStringLiteral("down")};
        PreviousIndicesController previous(fake.deps());
        IndicesSummaryWindow w(feed, previous);
        // Before any summary arrives each part of the bar has the smallest share of 1, not 0.
        QCOMPARE(w.barShares(), (std::array<int, 3>{1, 1, 1}));
        QCOMPARE(cell(w.marketsTable(), 0, 0), QStringLiteral("No market data"));
        // Here d is an object, while the "es" messages pack their fields into one text split by
        // bars.
        QVERIFY(feed.applyFeedMessage(QJsonObject{
            {"t", "mktSummary"},
            {"d", QJsonObject{{"adv", 600},
                              {"dec", 300},
                              {"unc", 100},
                              {"totalSymbols", 1000},
                              {"totalVolumeByMkt", QJsonArray{QJsonObject{{"mkt", "REG"},
                                                                          {"volume", 2500},
                                                                          {"value", 3000000},
                                                                          {"trades", 12}}}}}}}));
        // The order is advanced, unchanged, declined, unlike the message, which gives the declined
        // count before the unchanged one. With a total of 1000 the counts are the shares.
        QCOMPARE(w.barShares(), (std::array<int, 3>{600, 100, 300}));
        QCOMPARE(cell(w.marketsTable(), 0, 0), QStringLiteral("REG"));
        QCOMPARE(cell(w.marketsTable(), 0, 2), QStringLiteral("2.5K"));
        QVERIFY(w.countsText().contains(QStringLiteral("Total1000")));
        // A failed previous load with feed rows: its error in the previous table.
        QVERIFY(feed.applyFeedMessage(QJsonObject{{"t", "es"}, {"d", "KSE100|1|1|1|1|1|1"}}));
        // Starts the load, which is refused at once with "down". The error text takes the place of
        // the rows in the previous table.
        w.opened();
        QCOMPARE(cell(w.previousTable(), 0, 0), QStringLiteral("Title down"));
    }
};

// These tests create widgets, so they need the full application object and not the guiless one.
QTEST_MAIN(TestMarketWindows)
#include "test_market_windows.moc"
