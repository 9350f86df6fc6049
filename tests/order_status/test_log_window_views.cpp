/*
 * Drives the log windows, the tab panel and the notice cards as a user would, with clicks, keys
 * and scrolling on shown widgets. Most tests follow one path: events or rows go into a store from
 * StoresFixture, a log controller turns them into filtered rows, and a LogWindow shows them and
 * sends filter changes back to the controller. Checks are made at both ends, so a control that
 * looks right but does not reach the controller fails. Store, controller and window must be
 * created in that order, since each refers to the one before. Widgets are shown and waited for
 * before sizes, focus or pixels are used.
 */
#include "app/order_status/logs/activity_log_controller.h"
#include "app/order_status/logs/outstanding_log_controller.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/order_status/ui/log_grid_model.h"
#include "app/order_status/ui/log_window.h"
#include "app/order_status/ui/log_window_extras.h"
#include "app/order_status/ui/logs_tab_strip.h"
#include "app/order_status/ui/message_window_body.h"
#include "app/order_status/ui/notification_card.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"
#include "log_window_fixture.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace app::order_status;
using namespace app::order_status::ui;

class TestLogWindowViews : public QObject {
    Q_OBJECT
private slots:
    void stripNamesByWidth_data();
    void stripNamesByWidth();
    void threeTabsFallBackToOutstanding();
    void gridPagesInStepsAndShowsStates();
    void gridFetchesWithinSixHundredPixelsOfTheEnd_data();
    void gridFetchesWithinSixHundredPixelsOfTheEnd();
    void anUnknownAccountIsSaidSo_data();
    void anUnknownAccountIsSaidSo();
    void filterFieldsSuggestAndPickRefreshes_data();
    void filterFieldsSuggestAndPickRefreshes();
    void outstandingSelectionAndCancelAll();
    void filterBarIsTheFormKits();
    void noticeCardsOfWorkingOrdersCanCancel();
    void notificationCardLines();
};

// The switch between short and long names lies at 720 px, so the rows sit on either side of it.
// With three tabs the two consolidated ones drop out.
void TestLogWindowViews::stripNamesByWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("threeTabs");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("719 px: short")
        << 719 << false
        << QStringList{"Outstanding", "Trade", "Activity", "Consol. Trade", "Consol. Outst."};
    QTest::newRow("720 px: long") << 720 << false
                                  << QStringList{"Outstanding Logs", "Trade Logs", "Activity Logs",
                                                 "Consolidated Trade", "Consolidated Outstanding"};
    QTest::newRow("three tabs") << 900 << true
                                << QStringList{"Outstanding Logs", "Trade Logs", "Activity Logs"};
}

void TestLogWindowViews::stripNamesByWidth() {
    QFETCH(int, width);
    QFETCH(bool, threeTabs);
    QFETCH(QStringList, labels);
    LogsTabStrip strip;
    strip.setThreeTabs(threeTabs);
    strip.resize(width, 38);
    // The wait makes sure the strip has its real size before the labels are read.
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    QCOMPARE(strip.shownLabels(), labels);
    strip.setCurrentTab(strip.tabCount() - 1);
    // Retried because the highlight may need some time to reach the last tab; 1.0 means it lines
    // up fully.
    QTRY_COMPARE(strip.highlightAlignment(), 1.0);
}

void TestLogWindowViews::threeTabsFallBackToOutstanding() {
    // Records the order in which pages are built. The panel's factory holds a reference to it, so
    // it has to be declared first and outlive the panel.
    QList<int> built;
    LogsPanel panel([&built](int tab, QWidget* parent) {
        built << tab;
        auto* page = new QLabel(QString::number(tab), parent);
        page->setAccessibleName(QStringLiteral("page"));
        return page;
    });
    // One signal is expected in all, and it carries 0: showTab(3) is not announced, while the fall
    // back to tab 0 is.
    QSignalSpy chosen(&panel, &LogsPanel::tabChosen);
    panel.showTab(3);
    QCOMPARE(static_cast<QLabel*>(panel.currentPage())->text(), QStringLiteral("3"));
    // Tab 3 no longer exists with three tabs, so the panel has to leave it and choose tab 0.
    panel.setThreeTabs(true);
    QTRY_COMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toInt(), 0);
    QCOMPARE(static_cast<QLabel*>(panel.currentPage())->text(), QStringLiteral("0"));
    // Each page is built once, the first time it shows.
    panel.showTab(3);
    // Asking for a tab that is not on offer is ignored, so the strip stays on 0.
    QCOMPARE(panel.strip()->currentTab(), 0);
    // Page 0 was built before page 3, ahead of the first showTab, and coming back to it built
    // nothing new.
    QCOMPARE(built, (QList<int>{0, 3}));
}

// An account the user has none of finds no rows: the empty grid says the account is wrong
// rather than asking for filters that are already set.
void TestLogWindowViews::anUnknownAccountIsSaidSo_data() {
    // With accounts C1 and C2, ZZ999 is unknown, "c2" matches when case is ignored, and an empty
    // field names no account, so the last two get the plain text for no rows.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unknown account") << "ZZ999" << LogWindowController::kUnknownAccount;
    QTest::newRow("own account, other case") << "c2" << LogWindowController::kNoRecords;
    QTest::newRow("no account") << "" << LogWindowController::kNoRecords;
}

void TestLogWindowViews::anUnknownAccountIsSaidSo() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    StoresFixture f;
    f.clientList({"C1", "C2"});
    // Answers the oldest pending page request with no rows. The fixture must already have one
    // waiting, since takeFirst() needs a list that is not empty.
    f.source.pages.takeFirst().done({}, QStringLiteral("no orders today")); // the load ends
    LogWindowController::Ports ports;
    ports.activity = &f.activity;
    ActivityLogController c(f.activity, ports);
    LogWindow window(c, {});
    window.resize(900, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.accountField()->setText(typed);
    // setText() only fills the field; the Return key is what hands the account to the controller.
    QTest::keyClick(window.accountField(), Qt::Key_Return);
    QTRY_COMPARE(window.shownEmptyText(), shown);
    QCOMPARE(c.emptyText(), shown);
}

// Rows start at 200 and grow by 200 per fetch. The limit is inclusive: 600 px from the end loads
// the next step, 601 px does not.
void TestLogWindowViews::gridFetchesWithinSixHundredPixelsOfTheEnd_data() {
    QTest::addColumn<int>("fromEnd");
    QTest::addColumn<int>("rows");
    QTest::newRow("at the end") << 0 << 400;
    QTest::newRow("600 px before it") << 600 << 400;
    QTest::newRow("601 px before it") << 601 << 200;
}

void TestLogWindowViews::gridFetchesWithinSixHundredPixelsOfTheEnd() {
    QFETCH(int, fromEnd);
    QFETCH(int, rows);
    StoresFixture f;
    LogWindowController::Ports ports;
    ports.activity = &f.activity;
    ActivityLogController c(f.activity, ports);
    LogWindow window(c, {});
    window.resize(900, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList events;
    // arg() replaces both %1 marks, so each event gets its own pair of order numbers, from H0 and
    // E0 to H449 and E449. Repeated numbers could be taken as the same order.
    for (int i = 0; i < 450; ++i)
        events << QStringLiteral("11=H%1|37=E%1|54=1|448=C1|452=5|55=OGDC|39=0|1180=REG|9010=T1")
                      .arg(i);
    f.events(events);
    QTRY_COMPARE(window.model()->rowCount(), 200);
    QScrollBar* bar = window.grid()->verticalScrollBar();
    // Waits for the layout to give the bar its range. With more than 1000 px to scroll, a stop 601
    // px before the end is still a real move away from the top.
    QTRY_VERIFY(bar->maximum() > 1000);
    bar->setValue(bar->maximum() - fromEnd);
    // No retry here: the fetch has to happen within the scroll itself, and one scroll loads one
    // step, hence 400 and not 450.
    QCOMPARE(window.model()->rowCount(), rows);
}

// Walks one window through its states: empty, filled, fully paged, hidden and shown again. The
// steps build on each other, so their order matters.
void TestLogWindowViews::gridPagesInStepsAndShowsStates() {
    StoresFixture f;
    LogWindowController::Ports ports;
    ports.activity = &f.activity;
    ActivityLogController c(f.activity, ports);
    LogWindow window(c, {});
    // Watches the model for the rest of the test and reports broken model rules, such as wrong row
    // signals while paging, as test failures.
    QAbstractItemModelTester tester(window.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    window.resize(900, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.showsEmptyText());
    QCOMPARE(window.totalsTexts(),
             (QStringList{"Total Records: 0", "Buy Records: 0", "Sell Records: 0"}));
    // The totals stand apart by thin lines (no text divider) on a bar whose bottom corners are
    // rounded and whose top corners are square.
    QCOMPARE(window.totalsSeparators().size(), 2);
    for (QFrame* line : window.totalsSeparators())
        QCOMPARE(line->frameShape(), QFrame::VLine);
    for (QLabel* label : window.totalsBar()->findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(u'|'), qPrintable(label->text()));
    const QImage bar = window.totalsBar()->grab().toImage();
    // Guards the pixel checks below against a bar that was never laid out.
    QVERIFY(bar.height() > 4);
    // A square corner has the same colour as the middle of its edge; a rounded one shows something
    // else there, as the bottom left does.
    QCOMPARE(bar.pixelColor(0, 0), bar.pixelColor(bar.width() / 2, 0));
    QVERIFY(bar.pixelColor(0, bar.height() - 1) !=
            bar.pixelColor(bar.width() / 2, bar.height() - 1));
    QStringList events;
    for (int i = 0; i < 450; ++i)
        events << QStringLiteral("11=H%1|37=E%1|54=1|448=C1|452=5|55=OGDC|39=0|1180=REG|9010=T1")
                      .arg(i);
    f.events(events);
    QTRY_COMPARE(window.model()->rowCount(), 200);
    QVERIFY(!window.showsEmptyText());
    // The totals count all 450 matching rows although the grid holds only 200 so far.
    QCOMPARE(window.totalsTexts().at(1), QStringLiteral("Buy Records: 450"));
    window.model()->fetchMore({});
    QCOMPARE(window.model()->rowCount(), 400);
    window.model()->fetchMore({});
    // The last step is a short one: only 50 of the 450 rows are left after 400.
    QCOMPARE(window.model()->rowCount(), 450);
    QVERIFY(!window.model()->canFetchMore({}));
    // Headers in capitals; an empty cell reads "-".
    QCOMPARE(window.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("SCRIP"));
    QCOMPARE(window.model()->index(0, 11).data().toString(), QStringLiteral("-"));
    // A window that is hidden follows the store only when it shows again.
    window.hide();
    // A new order arrives while the window is hidden: the totals must stay at 450, then read 451
    // as soon as show() returns.
    f.events({"11=HX|37=EX|54=2|448=C1|452=5|55=OGDC|39=0|1180=REG|9010=T1"});
    QCOMPARE(window.totalsTexts().at(0), QStringLiteral("Total Records: 450"));
    window.show();
    QCOMPARE(window.totalsTexts().at(0), QStringLiteral("Total Records: 451"));
}

// The fields are found by object name. Lower case typing must match, and the symbols are expected
// as POL then PPL although the supplier lists PPL first; OGDC has no P and drops out.
void TestLogWindowViews::filterFieldsSuggestAndPickRefreshes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("picked");
    QTest::newRow("account") << "logFieldAccount"
                             << "c" << QStringList{"C1", "C2"} << "C2";
    QTest::newRow("symbol, any case") << "logFieldSymbol"
                                      << "p" << QStringList{"POL", "PPL"} << "PPL";
}

// The Account and Symbol filters are the shared suggestion field; the second suggestion picked
// with the keyboard is written and refreshes the window with it (once), which typing alone
// does not.
void TestLogWindowViews::filterFieldsSuggestAndPickRefreshes() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QFETCH(QString, picked);
    StoresFixture f;
    LogWindowController::Ports ports;
    ports.activity = &f.activity;
    ActivityLogController c(f.activity, ports);
    f.clientList({"C1", "C2"});
    LogWindow window(c, [] { return QStringList{"OGDC", "PPL", "POL"}; });
    window.resize(900, 500);
    window.show();
    // Active, not just exposed: the field can take keyboard focus only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Reads the controller's side of the field under test, so that what was typed and what was
    // applied can be told apart.
    const auto filterText = [&c, &box] {
        return box == "logFieldAccount" ? c.filters().accountText : c.filters().symbolText;
    };
    const int refreshes = c.filters().refreshCounter;
    // Both filters use the same class, so the right one is picked by the name of its line edit.
    // The QVERIFY after the loop leaves the test before a null field could be used.
    app::ui_kit::ui::SymbolSuggestionField* field = nullptr;
    for (auto* candidate : window.findChildren<app::ui_kit::ui::SymbolSuggestionField*>()) {
        if (candidate->lineEdit()->objectName() == box)
            field = candidate;
    }
    QVERIFY(field);
    // "logField" has 8 characters, so mid(8) leaves "Account" or "Symbol".
    QCOMPARE(field->lineEdit()->accessibleName(), box.mid(8));
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), typed);
    QTRY_VERIFY(field->isListShown());
    QCOMPARE(field->shownTitles(), offered);
    // Typing has opened the list but must not have changed the filter yet.
    QCOMPARE(filterText(), QString());
    // The first Down reaches the first suggestion and the second Down the second, which is the one
    // Return picks.
    QTest::keyClick(field->lineEdit(), Qt::Key_Down);
    QTest::keyClick(field->lineEdit(), Qt::Key_Down);
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    QCOMPARE(field->text(), picked);
    QCOMPARE(filterText(), picked);
    // Exactly one more: the pick and the Return key together must not refresh twice.
    QCOMPARE(c.filters().refreshCounter, refreshes + 1);
}

// Goes through cancelling in the order a user meets it: tick rows, type the PIN, confirm. Both
// orders are working ones, so both can be ticked.
void TestLogWindowViews::outstandingSelectionAndCancelAll() {
    StoresFixture f;
    f.working({{"H1", "E1", "BUY", "C1", "OGDC", "10", "5", "T1"},
               {"H2", "E2", "SELL", "C1", "PPL", "10", "5", "T1"}});
    QStringList toasts;
    QList<int> asked;
    OutstandingLogController::CancelPorts p;
    p.statusToast = [&toasts](const QString& t) { toasts << t; };
    // Notes only how many orders the question is about. The callback is never run, so nothing is
    // cancelled here.
    p.confirm = [&asked](int n, std::function<void()>) { asked << n; };
    LogWindowController::Ports ports;
    ports.activity = &f.activity;
    OutstandingLogController c(f.outstanding, ports, p);
    LogWindow* window = createOutstandingLogWindow(c, {}, nullptr);
    // The window was made without a parent, so this pointer owns it. Being declared after the
    // controller, it is destroyed first, while the controller still exists.
    std::unique_ptr<LogWindow> owner(window);
    QAbstractItemModelTester tester(window->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    window->resize(1200, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* cancelAll = window->findChild<app::ui_kit::ui::PillButton*>("logCancelAll");
    auto* pin = window->findChild<QLineEdit*>("logPin");
    QVERIFY(cancelAll && pin && window->selectAllBox());
    // With nothing ticked there is nothing to cancel, so the button has to be disabled.
    QVERIFY(!cancelAll->isEnabled());
    // The first column holds the row's check box.
    QVERIFY(
        window->model()->setData(window->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(cancelAll->isEnabled());
    // One of two rows is ticked, which is not all of them.
    QVERIFY(!window->selectAllBox()->isChecked());
    window->selectAllBox()->click();
    QVERIFY(window->selectAllBox()->isChecked());
    QCOMPARE(c.selectedOrderKeys().size(), 2);
    QCOMPARE(window->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QTest::keyClicks(pin, "12a3");
    QCOMPARE(c.pinText(), QStringLiteral("123")); // digits only
    // Three digits are too few: the user gets the toast and no question. That is why asked holds a
    // single entry at the end.
    cancelAll->click();
    QCOMPARE(toasts, QStringList{"Enter your 4-digit PIN to cancel"});
    QTest::keyClicks(pin, "45"); // a fifth digit is not taken
    QCOMPARE(c.pinText(), QStringLiteral("1234"));
    cancelAll->click();
    QCOMPARE(asked, QList<int>{2});
    // A refresh drops the selection, which disables the button and clears the box again.
    window->refreshButton()->click();
    QVERIFY(!cancelAll->isEnabled());
    QVERIFY(!window->selectAllBox()->isChecked());
}

// The bar's market choice, side chips, Refresh, PIN row, "Cancel All" and the trade log's values
// are the kit's controls, and they still drive the filters: a market applies at once, a chip
// flips its side, Refresh counts, the Remember check follows the controller both ways.
void TestLogWindowViews::filterBarIsTheFormKits() {
    StoresFixture f;
    f.working({{"H1", "E1", "BUY", "C1", "OGDC", "10", "5", "T1"}});
    // Left empty because this test never presses the cancel button.
    OutstandingLogController::CancelPorts p;
    LogWindowController::Ports ports;
    ports.activity = &f.activity;
    OutstandingLogController c(f.outstanding, ports, p);
    std::unique_ptr<LogWindow> window(createOutstandingLogWindow(c, {}, nullptr));
    window->resize(1400, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    using app::ui_kit::ui::MarketFilterDropdown;
    using app::ui_kit::ui::PillButton;
    auto* market = window->findChild<MarketFilterDropdown*>();
    QVERIFY(market && market == window->marketDropdown());
    QCOMPARE(market->combo()->count(), 9);
    QCOMPARE(market->combo()->currentText(), QString("ALL"));
    market->combo()->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test sends it by hand.
    Q_EMIT market->combo()->activated(1);
    QCOMPARE(c.filters().marketCode, QString("REG"));
    // Every field of the bar carries the kit's label.
    QStringList labels;
    for (auto* l : window->findChildren<app::ui_kit::ui::FieldLabel*>())
        labels << l->text();
    // findChildren() follows the object tree and not the place on screen, so the labels are sorted
    // before they are compared.
    labels.sort();
    QCOMPARE(labels, (QStringList{"ACCOUNT", "MARKET", "SYMBOL", "TRADER"}));

    PillButton* buy = window->sideChip(0);
    QVERIFY(buy && buy->isSelected());
    // The chip starts selected, so one click switches the BUY side off in the filter and on the
    // chip alike.
    buy->click();
    QCOMPARE(c.filters().sideSelection.value("BUY"), false);
    QVERIFY(!buy->isSelected());

    QVERIFY(window->refreshButton()->isSelected());
    const int refreshes = c.filters().refreshCounter;
    QTest::mouseClick(window->refreshButton(), Qt::LeftButton);
    QCOMPARE(c.filters().refreshCounter, refreshes + 1);

    auto* pins = window->findChild<app::ui_kit::ui::PinEntryRow*>();
    QVERIFY(pins && pins->pinEdit()->objectName() == "logPin");
    QVERIFY(!c.rememberPin());
    // First from the view to the controller, then back: the click sets the flag, and clearing the
    // flag unticks the box.
    pins->rememberCheck()->click();
    QVERIFY(c.rememberPin());
    c.setRememberPin(false);
    QVERIFY(!pins->rememberCheck()->isSelected());
    auto* cancelAll = window->findChild<PillButton*>("logCancelAll");
    QVERIFY(cancelAll && !cancelAll->isEnabled());
    QCOMPARE(cancelAll->cursor().shape(), Qt::ArrowCursor);

    // The trade log is fed from the activity store too. That store was given no events here, so
    // both values are zero.
    TradeLogController trades(f.activity, ports);
    std::unique_ptr<LogWindow> tradeWindow(createTradeLogWindow(trades, {}, nullptr));
    auto* bought = tradeWindow->findChild<PillButton*>("logBought");
    auto* sold = tradeWindow->findChild<PillButton*>("logSold");
    QVERIFY(bought && sold);
    QCOMPARE(bought->text(), QString("BOUGHT"));
    // The expected number goes through the same formatter as the window's, so the check holds in
    // other locales. The accessible name carries the value, while the visible text is only the
    // caption.
    QCOMPARE(bought->accessibleName(), "Bought: " + formatCompactLocaleNumber(0));
    QCOMPARE(sold->accessibleName(), "Sold: " + formatCompactLocaleNumber(0));
}

void TestLogWindowViews::noticeCardsOfWorkingOrdersCanCancel() {
    engine::FakeClock clock;
    MessageWindowList list;
    MessageWindowQueue queue(clock);
    queue.setTarget(&list);
    MessageWindowBody body(list, nullptr);
    QStringList asked;
    // The first hook says whether an order can still be cancelled, here only E1; the second
    // receives the number of the order whose button was pressed.
    body.setCancelHooks({[](const QString& id) { return id == "E1"; },
                         [&asked](const QString& id) { asked << id; }});
    body.resize(600, 400);
    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    // Three notices: one for a working order, one for an order that is done, and one with no order
    // number at all, whose entry keeps an empty id.
    queue.appendMessageWindowMsg({{"msg", "Buy Order E1 queued"}, {"exch_order_id", "E1"}}, 0);
    queue.appendMessageWindowMsg({{"msg", "Buy Order E2 cancelled"}, {"exch_order_id", "E2"}}, 0);
    queue.appendMessageWindowEntry("Regular market is opened", 0);
    // Entries reach the list only when the flush interval has passed, so without this step the
    // list would be empty.
    clock.advance(MessageWindowQueue::kFlushMs);
    QCOMPARE(list.entries().first().exchangeOrderId, QStringLiteral("E1"));
    QCOMPARE(list.entries().last().exchangeOrderId, QString());
    // Only the card of the order still working offers the action.
    const QList<QToolButton*> actions = body.findChildren<QToolButton*>("messageCardCancel");
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first()->accessibleName(), QStringLiteral("Cancel order E1"));
    // The click must hand over the number of its own card, not merely report that something was
    // pressed.
    actions.first()->click();
    QCOMPARE(asked, QStringList{"E1"});
}

// Shows where each part of the message lands. The values are all different, so a swapped field
// would show: T9 from line0Value ends the Filled line, and lastLine closes the first one.
void TestLogWindowViews::notificationCardLines() {
    NotificationMessage m;
    m.sideWord = "Bought";
    m.secondWord = "REG";
    m.symbolWord = "OGDC";
    m.line0Value = "T9";
    m.line3Value = "40";
    m.amountText = "12.50";
    m.line4Value = "60";
    m.line5Value = "100";
    m.line6Value = "H1";
    m.lastLine = "2026-01-05 10:00:00";
    NotificationCard card(m);
    // A tab parts the left text from the right one. sideWord is in none of the lines; it appears
    // only in the accessible name.
    QCOMPARE(card.lineTexts(),
             (QStringList{"REG\tOGDC | 2026-01-05 10:00:00", "Filled:\t40 @ 12.50 | T9",
                          "Remaining:\t60 of 100 | H1"}));
    QCOMPARE(card.accessibleName(), QStringLiteral("Bought OGDC notification"));
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestLogWindowViews)
#include "test_log_window_views.moc"
