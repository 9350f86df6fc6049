// The page set's Account Insights and My Profile pages: the chart and grid rules of the insights
// bodies, the page's chips, bodies and legend taps over the insights state, the page set's profile
// sections, the profile page's header card, rows and account choice, and the Account page's
// share bars and profit rings.
#include "app/accounts/account_codes.h"
#include "app/accounts/account_insights.h"
#include "app/accounts/client_info.h"
#include "app/accounts/insights_page_rules.h"
#include "app/accounts/profile_page_sections.h"
#include "app/accounts/ui/insights_chart_view.h"
#include "app/page_set/account_page_controller.h"
#include "app/page_set/profile_controller.h"
#include "app/page_set/ui/account_insights_page.h"
#include "app/page_set/ui/account_page.h"
#include "app/page_set/ui/profile_page.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/list_helpers.h"
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace app::accounts;
using app::page_set::ui::AccountInsightsPage;
using app::page_set::ui::ProfilePage;
using View = app::accounts::ui::InsightsChartView;

namespace {

// Makes a successful reply with one table for each key list of the section, in that order. A table
// the caller leaves out comes back from value(i) as an empty list, so it is present with its keys
// but has no rows; surplus tables are dropped.
InsightsReply ok(InsightsSection s, QList<QList<QStringList>> tables) {
    InsightsReply r;
    r.success = true;
    const QList<QStringList> keys = insightsTableKeys(s);
    for (int i = 0; i < keys.size(); ++i)
        r.tables.append(InsightsTable{keys.at(i), tables.value(i)});
    return r;
}

// A missing body counts as one without charts, so the QTRY checks can poll while a body is still
// to be built. For CGT the tests take the first chart as the monthly card and the last as the
// yearly one.
QList<View*> chartsOf(QWidget* body) {
    return body ? body->findChildren<View*>() : QList<View*>{};
}

// Clicks the middle of the legend entry as the chart itself laid it out, so the chart needs its
// size before this is called; legendTaps resizes and shows the page first.
void tapLegend(View* chart, int series) {
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->legendRect(series).center().toPoint());
}

} // namespace

// Qt Test runs all the tests on one object, so the members below are shared state that init()
// resets. The builders hand out controllers and page deps whose lambdas hold this: a test steers
// them by changing replies, profileNext, remembered or online, even after the page is built, and
// reads back calls, profileCalls, toasts and overlays.
class TestAccountProfilePages : public QObject {
    Q_OBJECT

    QList<InsightsSection> calls;
    // What fetch answers for a section. A section without an entry gets a default-made reply, so a
    // test fills in those it wants rows for, before the load starts.
    QMap<InsightsSection, InsightsReply> replies;
    FixedAccountSource accounts;
    QStringList toasts;

    // The controller keeps a pointer to accounts, and the page gets a bare pointer to the
    // controller. Tests therefore declare the controller before the page, so that the page is
    // destroyed first.
    std::unique_ptr<DAccountInsights> insights() {
        AccountInsightsDeps d;
        d.fetch = [this](InsightsSection s,
                         app::core::ApiRequestParams) -> QCoro::Task<InsightsReply> {
            // Recorded before the answer, so calls also counts loads that fail.
            calls.append(s);
            co_return replies.value(s);
        };
        d.prefix = "/p";
        d.accounts = &accounts;
        d.rememberedDefault = [this] { return remembered; };
        return std::make_unique<DAccountInsights>(d);
    }
    AccountInsightsPage::Deps pageDeps(DAccountInsights* c) {
        AccountInsightsPage::Deps d;
        d.controller = c;
        d.codes = &accounts;
        d.toast = [this](const QString& t) { toasts << t; };
        d.overlay = [this](bool shown) { overlays << shown; };
        d.networkAvailable = [this] { return online; };
        return d;
    }
    QList<bool> overlays;
    bool online = true;

    QList<app::core::ApiRequestParams> profileCalls;
    ClientInfoResponse profileNext;
    std::optional<QString> remembered;
    bool several = false;
    int kycOpened = 0;

    // The profile state as "/Profile" builds and starts it: the user's own accounts, the stored
    // default account of the signed-in user, the network.
    std::unique_ptr<app::page_set::ProfileController> profile() {
        app::page_set::ProfileController::Ports p;
        p.fetch = [this](app::core::ApiRequestParams r) -> QCoro::Task<ClientInfoResponse> {
            profileCalls.append(r);
            co_return profileNext;
        };
        p.path = "/p/client/info";
        p.isNetworkAvailable = [this] { return online; };
        p.ownAccountCodes = [this] { return accounts.accountCodes().codes; };
        p.readSession = [] {
            app::session::UserEntity user;
            user.success = true;
            user.username = "u1";
            return std::optional(user);
        };
        // The default account is stored under a name that ends in the user name, here u1 from the
        // session above. Another name reads as not stored, so remembered takes effect just when
        // the controller builds the name from the signed-in user.
        p.readPreference = [this](const QString& name) {
            return name == "default_Account_u1" ? remembered : std::nullopt;
        };
        p.toast = [this](const QString& t) { toasts << t; };
        auto c = std::make_unique<app::page_set::ProfileController>(p);
        // The start happens in here, so several, remembered, online and the account list must be
        // set before profile() is called; profileLoadsOnlyOnline goes offline first for this
        // reason.
        c->startProfileController();
        return c;
    }
    // A null controller is accepted when the caller sets d.profile afterwards, as
    // pageSetProfileKeepsShownProfileOnRefusal does.
    ProfilePage::Deps profileDeps(app::page_set::ProfileController* c) {
        ProfilePage::Deps d;
        d.profile = c;
        d.codes = &accounts;
        d.severalAccounts = [this] { return several; };
        d.toast = [this](const QString& t) { toasts << t; };
        d.openUpdateKyc = [this] { ++kycOpened; };
        // A fixed time keeps the expiry marks on the page independent of the day the tests run.
        d.now = [] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); };
        d.networkAvailable = [this] { return online; };
        return d;
    }

private slots:
    // Called by Qt Test before every test and every data row. A new shared member has to be reset
    // here too, or its value leaks into the next row. Two own accounts are the starting point;
    // tests of a single account replace the list.
    void init() {
        calls.clear();
        overlays.clear();
        replies.clear();
        toasts.clear();
        accounts.setList({true, {"C100", "C200"}, {}});
        profileCalls.clear();
        profileNext = {};
        remembered.reset();
        several = false;
        kycOpened = 0;
        online = true;
    }

    void cardAndGridHeights_data() {
        QTest::addColumn<int>("kind"); // 0..2 cards, 3..5 grid boxes
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        QTest::newRow("monthly card, 10 rows") << 0 << 10 << 264;
        // The height drops when the rows pass ten: 264 at 10 rows, then 165 at 11 for the monthly
        // card and 110 for the yearly and the funds card. The pairs of 10 and 11 rows pin both
        // sides of that step.
        QTest::newRow("monthly card, 11 rows") << 0 << 11 << 165;
        QTest::newRow("yearly card, 11 rows") << 1 << 11 << 110;
        QTest::newRow("funds card, 10 rows") << 2 << 10 << 264;
        QTest::newRow("funds card, 11 rows") << 2 << 11 << 110;
        QTest::newRow("monthly grid, 3 rows") << 3 << 3 << 172;
        QTest::newRow("yearly cgt grid, 3 rows") << 4 << 3 << 225;
        // One row gives 150 and eleven give 550, so the box height is not a plain multiple of the
        // row count. insightsChipsAndBodies meets the same 150 on a real grid.
        QTest::newRow("markup grid, 1 row") << 5 << 1 << 150;
        QTest::newRow("markup grid, 11 rows") << 5 << 11 << 550;
    }
    void cardAndGridHeights() {
        QFETCH(int, kind);
        QFETCH(int, rows);
        QFETCH(int, height);
        // The column packs two enums into one number, so it depends on their order: kind 1 is the
        // second card, while kind 4 becomes 4 - 3 = 1, the second grid box.
        if (kind < 3)
            QCOMPARE(insightsCardHeight(InsightsCard(kind), rows), height);
        else
            QCOMPARE(insightsGridBoxHeight(InsightsGridBox(kind - 3), rows), height);
    }

    void chartValues() {
        // A loss draws "Loss" without its sign and "Profit" 0; a zero gain both 0.
        const InsightsTable yearly{insightsTableKeys(InsightsSection::cgt).at(1),
                                   {{"2025", "-250.5", "10"}, {"2026", "0", "0"}}};
        const InsightsChart cgt = cgtChartCard(CgtMode::yearly, yearly);
        QCOMPARE(cgt.title, QString("CGT Yearly Details"));
        QCOMPARE(cgt.categories, (QStringList{"2025", "2026"}));
        // Series 1 is "Profit" and series 2 "Loss", the same indexes that legendTaps taps. The
        // 2025 row has -250.5, so its profit is 0 and its loss 250.5.
        QCOMPARE(cgt.series.at(1).values, (QList<double>{0, 0}));
        QCOMPARE(cgt.series.at(2).values, (QList<double>{250.5, 0}));
        const InsightsTable monthly{insightsTableKeys(InsightsSection::cgt).at(0),
                                    {{"MAR", "2024", "5", "1"}, {"XYZ", "2024", "5", "1"}}};
        // The label is the month in mixed case and the last two digits of the year. A month name
        // that is not known does not drop the row: XYZ 2024 is labelled as December.
        QCOMPARE(cgtChartCard(CgtMode::monthly, monthly).categories,
                 (QStringList{"Mar-24", "Dec-24"}));
        // The funds card keeps the withdrawal's sign.
        const InsightsTable funds{insightsTableKeys(InsightsSection::fundsInOut).first(),
                                  {{"2026", "500", "-2000"}}};
        const InsightsChart f = fundsChartCard(funds);
        // The row holds the deposit before the withdrawal, but the chart puts the withdrawals
        // first: {"2026", "500", "-2000"} gives -2000 in series 0 and 500 in series 1.
        QCOMPARE(f.series.at(0).name, QString("Withdrawals"));
        QCOMPARE(f.series.at(0).values, (QList<double>{-2000}));
        QCOMPARE(f.series.at(1).values, (QList<double>{500}));
        const InsightsTable traded{insightsTableKeys(InsightsSection::tradingHistory).first(),
                                   {{"2026", "12345", "99.5"}}};
        const InsightsChart t = tradingChart(traded);
        // Series 1 is drawn as a line and takes the column after the year, 12345, which
        // yearlyGrids shows as the volume.
        QVERIFY(t.series.at(1).line);
        QCOMPARE(t.series.at(1).values, (QList<double>{12345}));
    }

    void yearlyGrids_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("cells");
        // The reply has the volume before the value and the grid swaps them: 1500 is shown second
        // with two decimals, 12345 third as a whole number with a thousands separator.
        QTest::newRow("trading") << 1 << QStringList{"2026", "12345", "1500"}
                                 << QStringList{"Year", "Value", "Volume"}
                                 << QStringList{"2026", "1,500.00", "12,345"};
        QTest::newRow("markup, missing amount")
            << 2 << QStringList{"2026", "0"} << QStringList{"Year", "Markup"}
            << QStringList{"2026", "0.00"};
        // Unlike the trading grid, this one keeps the order of the reply, and the withdrawal keeps
        // its minus sign.
        QTest::newRow("funds") << 3 << QStringList{"2026", "500", "-2000"}
                               << QStringList{"Year", "Deposits", "Withdrawals"}
                               << QStringList{"2026", "500.00", "-2,000.00"};
    }
    void yearlyGrids() {
        QFETCH(int, section);
        QFETCH(QStringList, row);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, cells);
        // The numbers in the data rows are enum positions, and they match the chips: 1 is trading,
        // 2 markup and 3 funds. Reordering the enum would send the rows to the wrong section.
        const InsightsSection s = InsightsSection(section);
        const InsightsGrid g =
            insightsYearlyGrid(s, InsightsTable{insightsTableKeys(s).first(), {row}});
        QCOMPARE(g.columns, columns);
        QCOMPARE(g.rows, (QList<QStringList>{cells}));
    }

    void insightsChipsAndBodies() {
        auto c = insights();
        // The account is set on the controller directly, because this test neither starts the page
        // nor presses Get.
        c->setAccountText("C100");
        AccountInsightsPage page(pageDeps(c.get()));
        page.resize(420, 800);
        QStringList titles;
        for (auto* chip : page.chips())
            titles << chip->text();
        QCOMPARE(titles, (QStringList{"CGT Details", "Trading History", "Markup Details",
                                      "Funds In/Out Details"}));
        QVERIFY(page.chips().at(0)->selected());

        // fetch looks the reply up when it is called, so the reply has to be in place before the
        // tap.
        replies[InsightsSection::markup] = ok(InsightsSection::markup, {{{"2026", "120"}}});
        page.chips().at(2)->click();
        QTRY_COMPARE(calls, (QList<InsightsSection>{InsightsSection::markup}));
        QCOMPARE(overlays, (QList<bool>{true, false})); // the overlay covers the load
        QCOMPARE(c->selectedSection(), 2);
        // The tap has to move three things together: the controller's selected section, the page
        // shown in the stack and the chip that looks selected.
        QCOMPARE(page.sections()->currentIndex(), 2);
        QVERIFY(page.chips().at(2)->selected());
        QVERIFY(!page.chips().at(0)->selected());
        // One markup row: a 300-high chart over a 150-high grid.
        QTRY_COMPARE(chartsOf(page.sectionBody(2)).size(), 1);
        QCOMPARE(chartsOf(page.sectionBody(2)).first()->height(), 300);
        auto* grid = page.sectionBody(2)->findChild<QTableWidget*>();
        QVERIFY(grid);
        QCOMPARE(grid->height(), 150);
        // Column 0 is the year and column 1 the markup, shown with two decimals: "120" becomes
        // "120.00".
        QCOMPARE(grid->item(0, 1)->text(), QString("120.00"));
    }

    // Get refreshes the Account page first, then reloads only the selected report.
    void getRefreshesTheAccountPageToo() {
        auto c = insights();
        replies[InsightsSection::markup] = ok(InsightsSection::markup, {{"2026", "120"}});
        AccountInsightsPage::Deps d = pageDeps(c.get());
        QStringList order;
        d.refreshAccountPage = [&] {
            // Notes how many report loads had begun when the refresh ran. The expected "account
            // page (0)" thus proves the order: with the report loaded first it would read 1.
            order << "account page (" + QString::number(calls.size()) + ")";
        };
        AccountInsightsPage page(std::move(d));
        // Choosing the section on the controller does not load by itself; the single markup call
        // expected below is the one made by Get.
        c->setSelectedSection(2);
        page.accountRow()->accountField()->setText("C100");
        page.accountRow()->getButton()->click();
        QTRY_VERIFY(!c->loading());
        QCOMPARE(order, QStringList{"account page (0)"});
        QCOMPARE(calls, QList<InsightsSection>{InsightsSection::markup});
        // Return in the account field goes the same way as Get, so the account page is refreshed a
        // second time.
        QTest::keyClick(page.accountRow()->accountField(), Qt::Key_Return);
        QTRY_COMPARE(order.size(), 2);
    }

    // The monthly table decides whether the CGT body has any content. Yearly rows alone show
    // neither chart nor grid; one monthly row next to a yearly one brings two charts and two
    // grids.
    void cgtBodyNeedsMonthlyRows() {
        auto c = insights();
        c->setAccountText("C100");
        replies[InsightsSection::cgt] = ok(InsightsSection::cgt, {{}, {{"2026", "5", "1"}}});
        AccountInsightsPage page(pageDeps(c.get()));
        c->loadClientAnalysisTab(0);
        QTRY_COMPARE(calls.size(), 1);
        // Waits for the load to end before looking for charts. Without this the body could be
        // found empty merely because the reply had not been handled yet.
        QTRY_VERIFY(!c->loading());
        QVERIFY(chartsOf(page.sectionBody(0)).isEmpty());
        QVERIFY(!page.sectionBody(0)->findChild<QTableWidget*>());

        replies[InsightsSection::cgt] =
            ok(InsightsSection::cgt, {{{"MAR", "2026", "-5", "1"}}, {{"2026", "-5", "1"}}});
        c->loadClientAnalysisTab(0);
        QTRY_COMPARE(chartsOf(page.sectionBody(0)).size(), 2);
        const QList<View*> charts = chartsOf(page.sectionBody(0));
        QCOMPARE(charts.at(0)->chart().title, QString("CGT Monthly Details"));
        // The card height follows the number of monthly rows, here 1, by the rule tested in
        // cardAndGridHeights.
        QCOMPARE(charts.at(0)->height(), insightsCardHeight(InsightsCard::cgtMonthly, 1));
        QCOMPARE(page.sectionBody(0)->findChildren<QTableWidget*>().size(), 2);
    }

    // The charts are looked up again at each step and no pointer is kept, so the test still holds
    // when a tap makes the body build its charts anew.
    void legendTaps() {
        auto c = insights();
        c->setAccountText("C100");
        replies[InsightsSection::cgt] =
            ok(InsightsSection::cgt, {{{"MAR", "2026", "-5", "1"}}, {{"2026", "-5", "1"}}});
        AccountInsightsPage page(pageDeps(c.get()));
        page.resize(420, 900);
        page.show();
        c->loadClientAnalysisTab(0);
        QTRY_COMPARE(chartsOf(page.sectionBody(0)).size(), 2);
        // The starting state: the first series is plain and "Profit" is decorated. This is what
        // firstSeriesPlain() reports as true on the controller.
        QVERIFY(!chartsOf(page.sectionBody(0)).first()->seriesDecorated(0));
        QVERIFY(chartsOf(page.sectionBody(0)).first()->seriesDecorated(1));

        // "Profit" flips the first series of every card; a second tap flips it back.
        tapLegend(chartsOf(page.sectionBody(0)).first(), 1);
        QTRY_VERIFY(!c->firstSeriesPlain());
        // The size is tested first so that first() and last() are not called on an empty list
        // while the charts are being replaced. The last chart is checked although the first was
        // tapped, because the flip reaches the other card through the controller.
        QTRY_VERIFY(chartsOf(page.sectionBody(0)).size() == 2 &&
                    chartsOf(page.sectionBody(0)).last()->seriesDecorated(0));
        // Besides the flip, the tap hides the "Profit" series of the tapped card.
        QVERIFY(!chartsOf(page.sectionBody(0)).first()->seriesShown(1));
        tapLegend(chartsOf(page.sectionBody(0)).first(), 1);
        QTRY_VERIFY(c->firstSeriesPlain());
        QTRY_VERIFY(chartsOf(page.sectionBody(0)).size() == 2 &&
                    !chartsOf(page.sectionBody(0)).first()->seriesDecorated(0));

        // "Loss" only hides its own bars.
        tapLegend(chartsOf(page.sectionBody(0)).first(), 2);
        QTRY_VERIFY(chartsOf(page.sectionBody(0)).size() == 2 &&
                    !chartsOf(page.sectionBody(0)).first()->seriesShown(2));
        QVERIFY(c->firstSeriesPlain());
        // The March row is a loss of 5, so series 2 had a bar to lose. Series 0 keeps its one bar,
        // which shows that hiding a series leaves its neighbours alone.
        QVERIFY(chartsOf(page.sectionBody(0)).first()->barRects(2).isEmpty());
        QCOMPARE(chartsOf(page.sectionBody(0)).first()->barRects(0).size(), 1);
    }

    // A chip tap makes the monthly CGT bars grow in again when that body is shown next.
    void monthlyBarsGrowAgain() {
        auto c = insights();
        c->setAccountText("C100");
        replies[InsightsSection::cgt] =
            ok(InsightsSection::cgt, {{{"MAR", "2026", "5", "1"}}, {{"2026", "5", "1"}}});
        AccountInsightsPage page(pageDeps(c.get()));
        page.resize(420, 900);
        page.show();
        c->loadClientAnalysisTab(0);
        QTRY_COMPARE(chartsOf(page.sectionBody(0)).size(), 2);
        // The guarded pointer turns null if the chart is destroyed, so the QVERIFY(monthly) checks
        // below prove that the same chart lives through both section changes.
        QPointer<View> monthly = chartsOf(page.sectionBody(0)).first();
        // Growth runs from 0 to 1. The full width may be measured only at 1, since barRects
        // follows the growth and a bar caught half way would give a smaller number to compare with
        // later.
        QTRY_COMPARE(monthly->growth(), 1.0);
        const double grown = monthly->barRects(1).first().width();
        page.selectInsightsSection(2);
        QVERIFY(monthly);
        // Compared without waiting: the reset to 0 has to happen within selectInsightsSection,
        // while the other section is coming to the front, so that the full bars are not seen
        // before they grow.
        QCOMPARE(monthly->growth(), 0.0);
        QCOMPARE(monthly->barRects(1).first().width(), 0.0);
        // Back on CGT (a failed reload keeps the cards) they grow in once more.
        replies[InsightsSection::cgt] = InsightsReply{false, {}, "down"};
        // Going back loads CGT again, and this time the load fails. The cards from the first reply
        // remain, which is why the bars can end at the width measured before.
        page.selectInsightsSection(0);
        QVERIFY(monthly);
        QTRY_COMPARE(monthly->growth(), 1.0);
        QCOMPARE(monthly->barRects(1).first().width(), grown);
        // The yearly card is left as it is.
        QCOMPARE(chartsOf(page.sectionBody(0)).last()->growth(), 1.0);
    }

    void refusedAccountIsToasted() {
        auto c = insights();
        AccountInsightsPage page(pageDeps(c.get()));
        // The field is emptied by hand so that the refusal does not depend on what the page put
        // there.
        page.accountRow()->accountField()->clear();
        page.accountRow()->getButton()->click();
        QCOMPARE(toasts, (QStringList{"Account Number is required."}));
        // An account that is not the user's reads the same on the page.
        page.accountRow()->accountField()->setText("C999");
        page.accountRow()->getButton()->click();
        QCOMPARE(toasts,
                 (QStringList{"Account Number is required.", "Account Number is required."}));
        // Both refusals come before any request is made.
        QVERIFY(calls.isEmpty());
        // A failed reply keeps the rows already shown.
        page.accountRow()->accountField()->setText("C100");
        replies[InsightsSection::cgt] = ok(InsightsSection::cgt, {{{"MAR", "2026", "5", "1"}}, {}});
        page.accountRow()->getButton()->click();
        QTRY_COMPARE(chartsOf(page.sectionBody(0)).size(), 2);
        replies[InsightsSection::cgt] = InsightsReply{false, {}, "down"};
        page.accountRow()->getButton()->click();
        // The toast is the name of the report followed by the message of the reply, here "down".
        QTRY_COMPARE(toasts.last(), QString("ClientCgt down"));
        QCOMPARE(chartsOf(page.sectionBody(0)).size(), 2);
    }

    // Without a network the page loads nothing and tells nothing: not at its start, not on Get,
    // not on a chip; the chip still shows its section.
    // The page opens on the default account, or on the only one; with neither it waits for
    // the user's account and says nothing until Get.
    void insightsPageStartsOnTheDefaultAccount_data() {
        // An empty "stored" means no default is remembered, and an empty "account" means the page
        // should stay without one. Two own accounts with no default are not enough to choose from,
        // while a single one is taken as it is.
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("account");
        QTest::newRow("stored default") << QStringList{"C100", "C200"} << "C200"
                                        << "C200";
        QTest::newRow("one account") << QStringList{"C100"} << ""
                                     << "C100";
        QTest::newRow("several, none chosen") << QStringList{"C100", "C200"} << ""
                                              << "";
    }
    void insightsPageStartsOnTheDefaultAccount() {
        QFETCH(QStringList, codes);
        QFETCH(QString, stored);
        QFETCH(QString, account);
        accounts.setList({true, codes, {}});
        // With nothing stored, remembered stays without a value, just as a preference that was
        // never written.
        if (!stored.isEmpty())
            remembered = stored;
        replies[InsightsSection::cgt] = ok(InsightsSection::cgt, {{{"MAR", "2026", "5", "1"}}, {}});
        auto c = insights();
        AccountInsightsPage page(pageDeps(c.get()));
        page.start();
        // Gives a load that should not happen the chance to show up before calls is compared.
        QCoreApplication::processEvents();
        QCOMPARE(page.accountRow()->accountField()->text(), account);
        QCOMPARE(calls, account.isEmpty() ? QList<InsightsSection>{}
                                          : QList<InsightsSection>{InsightsSection::cgt});
        QCOMPARE(toasts, QStringList{});
        if (account.isEmpty()) {
            // The same state that start() passed over in silence is refused aloud once the user
            // presses Get.
            page.accountRow()->getButton()->click();
            QCOMPARE(toasts, QStringList{"Account Number is required."});
        }
    }

    void insightsLoadOnlyOnline() {
        auto c = insights();
        c->setAccountText("C100");
        replies[InsightsSection::cgt] = ok(InsightsSection::cgt, {{{"MAR", "2026", "5", "1"}}, {}});
        AccountInsightsPage page(pageDeps(c.get()));
        // The page asks for the network at each action, not once when it is built, so flipping
        // this member is enough to go offline and back.
        online = false;
        page.start();
        page.accountRow()->getButton()->click();
        page.chips().at(2)->click();
        // Runs whatever the three actions may have posted; the empty lists checked next would
        // prove little otherwise.
        QCoreApplication::processEvents();
        QVERIFY(calls.isEmpty());
        QVERIFY(toasts.isEmpty());
        QVERIFY(overlays.isEmpty());
        // The chip changed the section although nothing was loaded for it.
        QCOMPARE(page.sections()->currentIndex(), 2);
        online = true;
        // Going online loads nothing by itself in this test; the next chip tap and then Get make
        // one call each.
        page.chips().at(0)->click();
        QTRY_COMPARE(calls, (QList<InsightsSection>{InsightsSection::cgt}));
        page.accountRow()->getButton()->click();
        QTRY_COMPARE(calls.size(), 2);
        QTRY_COMPARE(chartsOf(page.sectionBody(0)).size(), 2);
    }

    // The profile page: the same rule for the remembered account's first load, Get and the
    // one-account pick, which is tried again once the network is back.
    void profileLoadsOnlyOnline_data() {
        QTest::addColumn<bool>("severalAccounts");
        QTest::newRow("several accounts, remembered default") << true;
        QTest::newRow("one account, picked") << false;
    }
    void profileLoadsOnlyOnline() {
        // The two rows differ in how the account is found. With several accounts it is the
        // remembered C200, with one it is the single own account C100, and no default is stored.
        QFETCH(bool, severalAccounts);
        several = severalAccounts;
        if (several)
            remembered = QString("C200");
        else
            accounts.setList({true, {"C100"}, {}});
        profileNext.success = true;
        online = false;
        auto c = profile();
        ProfilePage page(profileDeps(c.get()));
        // Two rounds let a first load that was posted by the controller or the page reach the
        // network check while still offline.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        page.get();
        QVERIFY(profileCalls.isEmpty());
        QVERIFY(toasts.isEmpty());
        online = true;
        // With several accounts the user has to press Get again. With one account there is no row
        // to press it in, so the pick is made again when the page is rebuilt.
        if (several) {
            page.get();
        } else {
            page.rebuild();
        }
        QTRY_COMPARE(profileCalls.size(), 1);
        QCOMPARE(profileCalls.first().body->value("clientCode").toString(),
                 QString(several ? "C200" : "C100"));
    }

    void pageSetSections() {
        // Starts from a reply with empty fields, so the sections and values expected below come
        // from the fields set here and from the defaults for empty ones.
        ClientInfoResponse r = emptyClientInfoResponse();
        r.success = true;
        r.info.nomineeNic = "42101-1";      // without a name: no nominee card
        r.info.attorneyName = "Sana Malik"; // the attorney card by its name alone
        r.info.jointHolder3Name = "Omar";
        r.info.cnicNo = "42101-0010001-1";
        r.info.cnicExpiry = "05-MAR-24"; // before the fixed now: expired
        r.info.cdcId = "CDC-1";
        r.info.cdcStatus = "Active";
        r.info.zakatPrincipal = "N";
        r.info.filerStatus = "N";
        r.info.filerDate = "30-JUN-2027";
        // Two bank accounts share one section, with three rows each.
        r.bankDetail = {{"PK36", "Meezan", "Ayesha"}, {"PK99", "HBL", "Ayesha"}};
        const QList<ProfileSection> s =
            pageSetProfileSections(r, QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        QStringList titles;
        for (const ProfileSection& section : s)
            titles << section.title;
        QCOMPARE(titles, (QStringList{"Basic Information", "Identity & Regulatory",
                                      "Compliance Status", "Dividend & Trading", "Attorney Details",
                                      "Joint Holder 3 Details", "Bank Accounts"}));
        // The indexes below follow the order of the titles just checked, so a new section in the
        // middle shifts them.
        QCOMPARE(s.at(0).rows.at(0).value, QString("N/A")); // an empty plain value
        const ProfileRow& uin = s.at(1).rows.at(1);
        // The expiry is set with a two-digit year and read as March 2024, before the fixed June
        // 2026. The number then gets " (Expired)" and the warning icon.
        QCOMPARE(uin.value, QString("42101-0010001-1 (Expired)"));
        QCOMPARE(uin.icon, ProfileIcon::warning);
        QCOMPARE(s.at(1).rows.at(3).badge, QString("Active"));
        QCOMPARE(s.at(1).rows.at(3).badgeTone, ProfileTone::good);
        const ProfileRow& zakat = s.at(2).rows.at(0);
        QCOMPARE(zakat.value, QString()); // a status row stays empty
        // The leading space belongs to the expected badge text.
        QCOMPARE(zakat.badge, QString(" Not Uploaded"));
        const ProfileRow& filer = s.at(2).rows.at(1);
        QVERIFY(filer.dividerBefore);
        // Filer status "N" changes the value and the badge; the date is shown as it came, in the
        // caption.
        QCOMPARE(filer.value, QString("Non Filer"));
        QCOMPARE(filer.badge, QString("Non Active"));
        QCOMPARE(filer.caption, QString("(Valid Upto: 30-JUN-2027)"));
        // A name is enough for the attorney card, and its other fields fall back to N/A.
        QCOMPARE(s.at(4).rows.at(1).value, QString("N/A"));
        // 2 accounts x 3 rows = 6. The divider stands before row 3, where the second account
        // begins, and not before row 0.
        QCOMPARE(s.at(6).rows.size(), 6);
        QVERIFY(!s.at(6).rows.at(0).dividerBefore);
        QVERIFY(s.at(6).rows.at(3).dividerBefore);
    }

    void avatarPaths_data() {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("path");
        // An exact, upper-case "M" selects the first picture; "F", a lower-case "m" and an empty
        // gender all get the other one.
        QTest::newRow("M") << "M"
                           << "assets/images/menu_profile_img.png";
        QTest::newRow("F") << "F"
                           << "assets/images/girl_profile.png";
        QTest::newRow("lower m") << "m"
                                 << "assets/images/girl_profile.png";
        QTest::newRow("empty") << ""
                               << "assets/images/girl_profile.png";
    }
    void avatarPaths() {
        QFETCH(QString, gender);
        QFETCH(QString, path);
        QCOMPARE(profileAvatarPath(gender), path);
    }

    void profilePageOfOneAccount() {
        accounts.setList({true, {"C100"}, {}});
        profileNext.success = true;
        profileNext.info = newEmptyClientInfo();
        profileNext.info.clientName = "Ayesha Khan";
        // This code gives the first half of the account type in the header, and the shariah flag
        // below adds " | SHARIAH".
        profileNext.info.accTypeSahNor = "SKA";
        profileNext.info.rdaFlag = "Y";
        profileNext.info.shariahFlag = "Y";
        profileNext.info.raastIban = "PK00RAAST";
        auto c = profile();
        ProfilePage page(profileDeps(c.get()));
        // One account: no row, and that account is the one shown.
        QVERIFY(page.accountRow()->isHidden());
        QTRY_COMPARE(profileCalls.size(), 1);
        QCOMPARE(profileCalls.first().body->value("clientCode").toString(), QString("C100"));
        QTRY_COMPARE(page.headerText("profileName"), QString("Ayesha Khan"));
        QCOMPARE(page.headerText("profileAccountType"), QString("SAHULAT ACCOUNT | SHARIAH"));
        // The TRD line shows the account that was asked for; the reply in this test sets no such
        // number.
        QCOMPARE(page.headerText("profileTrd"), QString("TRD - C100"));
        QCOMPARE(page.sectionTitles().first(), QString("Basic Information"));
        // The mobile number was not set in the reply, so its row is still listed, with N/A.
        QVERIFY(page.rowTexts().contains("Mobile Number: N/A"));
        QVERIFY(page.rowTexts().contains("Raast Investor ID: PK00RAAST"));
        QVERIFY(page.editButton());
        page.editButton()->click();
        QCOMPARE(kycOpened, 1);
        QToolButton* copyRaast = nullptr;
        // The button is found by its accessible name, which carries the label of its row, so that
        // other tool buttons on the page are not mistaken for it.
        for (QToolButton* b : page.findChildren<QToolButton*>())
            if (b->accessibleName() == "Copy Raast Investor ID")
                copyRaast = b;
        QVERIFY(copyRaast);
        copyRaast->click();
        // The clipboard gets the bare value, without the label in front of it.
        QCOMPARE(QApplication::clipboard()->text(), QString("PK00RAAST"));
        QCOMPARE(toasts, (QStringList{"Copied to clipboard"}));
    }

    // The header's picture is the kit's round avatar, loaded from the host's asset folder.
    void profileAvatarIsTheKitAvatar() {
        // The picture is written at the path that profileAvatarPath gives for "M", below a
        // temporary folder that then serves as the asset folder. Without the gender set further
        // down the page would ask for the other file, which does not exist here.
        QTemporaryDir assets;
        QVERIFY(QDir(assets.path()).mkpath("assets/images"));
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(assets.filePath("assets/images/menu_profile_img.png")));
        accounts.setList({true, {"C100"}, {}});
        profileNext.success = true;
        profileNext.info = newEmptyClientInfo();
        profileNext.info.clientName = "Ayesha Khan";
        profileNext.info.clientGender = "M";
        auto c = profile();
        ProfilePage::Deps d = profileDeps(c.get());
        d.assetFolder = assets.path();
        ProfilePage page(std::move(d));
        QTRY_COMPARE(page.headerText("profileName"), QString("Ayesha Khan"));
        auto* avatar = page.findChild<app::ui_kit::ui::CircleAssetAvatar*>("profileAvatar");
        QVERIFY(avatar);
        QCOMPARE(avatar->accessibleName(), QString("Profile picture"));
        QCOMPARE(avatar->image()->source(), app::ui_kit::ImageSource::packagedRaster);
        // The picture may arrive after the page is built, so this waits until it is shown before a
        // pixel is read. PNG keeps colours exactly, so the red can be compared for equality.
        QTRY_COMPARE(avatar->image()->state(), app::ui_kit::ui::AppImage::State::shown);
        QCOMPARE(avatar->image()->image().pixelColor(0, 0), QColor(Qt::red));
    }

    // The page set's profile: Get loads an own account only, and a refused load keeps the
    // profile shown and says why.
    void pageSetProfileKeepsShownProfileOnRefusal() {
        // Builds its own controller instead of calling profile(), so no start runs and no session,
        // preference or network port is set. Its toasts go to said, apart from those of the page.
        several = true;
        QStringList said;
        app::page_set::ProfileController::Ports p;
        p.fetch = [this](app::core::ApiRequestParams r) -> QCoro::Task<ClientInfoResponse> {
            profileCalls.append(r);
            co_return profileNext;
        };
        p.path = "/p/client/info";
        p.ownAccountCodes = [] { return QStringList{"C100", "C200"}; };
        p.toast = [&said](const QString& t) { said << t; };
        app::page_set::ProfileController c(p);
        // Set before the page is made, since the page copies it into its account field.
        c.accountField = "C100";
        profileNext.success = true;
        profileNext.info = newEmptyClientInfo();
        profileNext.info.clientName = "Ayesha Khan";
        ProfilePage::Deps d = profileDeps(nullptr);
        d.profile = &c;
        ProfilePage page(d);
        QCOMPARE(page.accountRow()->accountField()->text(), QString("C100"));
        page.get();
        QTRY_COMPARE(page.headerText("profileName"), QString("Ayesha Khan"));

        page.accountRow()->accountField()->setText("C999"); // not the user's
        page.get();
        // The call count stays at 1 from the first load, so C999 was turned away before a request
        // was made.
        QCOMPARE(profileCalls.size(), 1);
        profileNext.success = false;
        profileNext.msg = "Try later";
        page.accountRow()->accountField()->setText("C200");
        page.get();
        // The toast is "Profile " and the message of the reply. Comparing the whole list also
        // shows that the attempt with C999 said nothing through this port.
        QTRY_COMPARE(said, QStringList{"Profile Try later"});
        QCOMPARE(profileCalls.size(), 2);
        // C200 was asked for and failed, so the header still belongs to the load of C100.
        QCOMPARE(page.headerText("profileName"), QString("Ayesha Khan"));
    }

    void profilePageOfSeveralAccounts() {
        several = true;
        remembered = QString("C200");
        profileNext.success = true;
        auto c = profile();
        ProfilePage page(profileDeps(c.get()));
        QVERIFY(!page.accountRow()->isHidden());
        // The remembered account is in the field as soon as the page exists, before its load has
        // been answered.
        QCOMPARE(page.accountRow()->accountField()->text(), QString("C200"));
        QTRY_COMPARE(profileCalls.size(), 1);
        page.accountRow()->accountField()->setText("C100");
        page.accountRow()->getButton()->click();
        QTRY_COMPARE(profileCalls.size(), 2);
        QCOMPARE(profileCalls.last().body->value("clientCode").toString(), QString("C100"));
        // Waits for the header as well as for the call, because the call is recorded before its
        // reply reaches the page.
        QTRY_COMPARE(page.headerText("profileTrd"), QString("TRD - C100"));
        // A profile without a nominee's name shows no nominee card.
        QVERIFY(!page.sectionTitles().contains("Nominee Details"));
    }

    // The holdings bars fill with their share of Net Worth (empty for a Net Worth below 0 or
    // unreadable, full for one of 0); the rings fill as far as the ratio goes either way.
    void accountPageBarsAndRings_data() {
        QTest::addColumn<QString>("netWorth");
        QTest::addColumn<QString>("cdc");
        QTest::addColumn<QString>("realized");
        QTest::addColumn<double>("holdingsFill");
        QTest::addColumn<double>("leverageFill");
        // Both amounts are -250 against a net worth of 1000. The holdings bar goes by the size,
        // 250 / 1000 = 0.25, while the leverage bar stays empty for a loss.
        QTest::newRow("a quarter, a loss") << "1000"
                                           << "-250"
                                           << "-250" << 0.25 << 0.0;
        // A net worth of 0 cannot be divided by; both bars are full here instead.
        QTest::newRow("nothing worth") << "0"
                                       << "250"
                                       << "100" << 1.0 << 1.0;
        QTest::newRow("worth below 0") << "-1000"
                                       << "250"
                                       << "100" << 0.0 << 0.0;
        QTest::newRow("worth unreadable") << "n/a"
                                          << "250"
                                          << "100" << 0.0 << 0.0;
    }
    void accountPageBarsAndRings() {
        QFETCH(QString, netWorth);
        QFETCH(QString, cdc);
        QFETCH(QString, realized);
        QFETCH(double, holdingsFill);
        QFETCH(double, leverageFill);
        // Only the ports this test needs are set. The fetch lambda refers to the locals of the
        // test, which outlive the controller and the page.
        app::page_set::AccountPageController::Deps d;
        d.fetch = [&](app::core::ApiRequestParams)
            -> QCoro::Task<app::portfolio::AccountSummaryResponse> {
            app::portfolio::AccountSummaryResponse r;
            r.success = true;
            r.data.netWorth = netWorth;
            r.data.cdcAmt = cdc;
            r.data.realizedPlAmt = realized;
            r.data.todayProfitRatio = -0.05;
            r.data.totalProfitRatio = 0.5;
            co_return r;
        };
        d.accountCodes = [] { return QStringList{"C100"}; };
        app::page_set::AccountPageController c(d);
        app::page_set::ui::AccountPage page(c, {});
        // The page is already built over the controller, so the summary has to reach it as an
        // update after the load.
        c.accountInput = QStringLiteral("C100");
        QCoro::waitFor(c.loadAccountPageSummary());
        // waitFor does not promise that widgets released with deleteLater are gone. Deleting them
        // now keeps findChild from returning a bar or ring of the page before the load, which
        // would have the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Widgets are found by object name. A missing one gives -1, which no row expects, so it
        // fails the comparison and does not pass for an empty bar.
        const auto fill = [&](const char* name) {
            auto* w = page.findChild<QWidget*>(QString::fromLatin1(name));
            return w ? w->property("fill").toDouble() : -1.0;
        };
        QCOMPARE(fill("Holdings bar"), holdingsFill);
        QCOMPARE(fill("Leverage M2M bar"), leverageFill);
        // The ring takes the size of the ratio, so -0.05 fills 0.05, and the sign shows in the
        // text only: "-5.00%".
        QCOMPARE(fill("Todays P/L ring"), 0.05);
        QCOMPARE(page.shownText("Todays P/L ratio"), QStringLiteral("-5.00%"));
        QCOMPARE(fill("Total P/L ring"), 0.5);
        QCOMPARE(page.shownText("Total P/L ratio"), QStringLiteral("50.00%"));
        // The ring's line is 10 wide: 8 below the top of the circle, above the centre, is still
        // on the ring (a line of 3 would leave it empty).
        auto* ring = page.findChild<QWidget*>(QStringLiteral("Total P/L ring"));
        QVERIFY(ring);
        // Gives the ring a known width and keeps its own height, so the circle's place can be
        // worked out below.
        ring->resize(300, ring->height());
        const QImage shot = ring->grab().toImage();
        // The outer edge of the ring. The circle is 10 smaller than the shorter side and centred,
        // and half of the line lies outside it. For a height of 200 that is (200 - 190) / 2 - 5 =
        // 0, so the line covers 0 to 10 and the sample at 8 hits it; a line of 3 would cover 3.5
        // to 6.5.
        const int top = (ring->height() - (std::min(ring->width(), ring->height()) - 10)) / 2 - 5;
        // A pixel by the lower left corner, outside the circle, serves as the background colour,
        // so the check does not depend on the theme.
        const QColor empty = shot.pixelColor(2, ring->height() - 2);
        QVERIFY(shot.pixelColor(ring->width() / 2, top + 8) != empty);
    }
};

QTEST_MAIN(TestAccountProfilePages)
#include "test_account_profile_pages.moc"
