// The Risk Summary and Future Expire panels over scripted replies: what the grid, the empty
// body and the footer show, and what the Get button and the column edges do.
#include "app/accounts/account_codes.h"
#include "app/portfolio/future_expire.h"
#include "app/portfolio/risk_summary.h"
#include "app/portfolio/ui/future_expire_panel.h"
#include "app/portfolio/ui/risk_summary_panel.h"
#include "app/portfolio/ui/text_grid_view.h"
#include "app/ui_kit/columns/column_layout_store.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"
#include "support/reply_gate.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::portfolio;

// Drives the two panels as a user would, by typing, clicking, resizing and showing, with a
// scripted coroutine answering in place of the server. Each test fills a deps struct, builds a
// controller on it and gives the controller to the panel, so a reply travels from the fetch
// through the controller into the grid's model and labels. The fetch captures test locals by
// reference, so those must be declared before the controller and the panel. Results that arrive
// through the event loop are polled with the QTRY macros.
class TestDealerListPanels : public QObject {
    Q_OBJECT
private slots:
    void riskSummaryPanel() {
        ReplyGate gate;
        QList<app::core::ApiRequestParams> calls;
        app::ui_kit::columns::MemoryColumnLayoutStore layouts;
        RiskSummaryDeps d;
        // The request is recorded before the wait on the gate, so calls already counts a request
        // whose reply is still held back.
        d.fetch = [&](app::core::ApiRequestParams p) -> QCoro::Task<RiskSummaryResult> {
            calls.append(p);
            if (gate.closed)
                co_await qCoro(&gate, &ReplyGate::opened);
            RiskSummaryResult r;
            r.success = true;
            // The second row sets the client code alone, so its other cells show what the field
            // defaults give.
            r.rows = {RiskSummaryRow{"D20001", "Dealer client 1", "DEALER01", "Bilal", "-1500",
                                     "2500", "900", "1.5", "500", "80"},
                      RiskSummaryRow{"D20002"}};
            co_return r;
        };
        d.path = "/p/client/risk-summary";
        d.layouts = &layouts;
        app::accounts::FixedAccountSource accounts;
        // XD2001 stands before D20012 here so that the suggestion order checked further down can't
        // be mistaken for the order of the list.
        accounts.setList({true, {"D2001", "XD2001", "D20012"}, {}});
        d.accounts = &accounts;
        RiskSummaryController controller(d);
        ui::RiskSummaryPanel panel(&controller);
        // The tester follows the model through the later reloads and turns any breach of the item
        // model contract into a test failure.
        QAbstractItemModelTester tester(panel.grid()->gridModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        panel.resize(1300, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.emptyText()->text(), ui::RiskSummaryPanel::kNoRecords);
        QVERIFY(panel.emptyText()->isVisible());

        // With the gate closed the request stays in flight, which gives the test time to look at
        // the busy state.
        gate.closed = true;
        QTest::keyClicks(panel.accountPercentField(), "4a0");
        QCOMPARE(panel.accountPercentField()->text(), QString("40")); // digits only
        QTest::mouseClick(panel.getButton(), Qt::LeftButton);
        QVERIFY(!panel.getButton()->isEnabled());
        QTest::keyClick(panel.dealerField(), Qt::Key_Return); // a second Get while busy
        QCOMPARE(calls.size(), 1);
        // The whole body is compared, so a blank account or dealer sent as an empty value would
        // fail here.
        QCOMPARE(*calls.first().body, (QJsonObject{{"accountPercent", "40"}}));
        gate.open();
        QTRY_VERIFY(panel.getButton()->isEnabled());
        // The count sits inside markup, so the test looks for the closing piece with the 2 rather
        // than for the plain sentence.
        QVERIFY(panel.totalLine()->text().contains(">2</b>"));
        QVERIFY(panel.totalLine()->text().startsWith("Total Records: "));

        const QAbstractItemModel* model = panel.grid()->gridModel();
        QCOMPARE(model->rowCount(), 2);
        // Headers are shown in capitals, while the saved width further down is still keyed by the
        // title as written, "Party Name".
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("PARTY NAME"));
        QCOMPARE(model->index(0, 4).data().toString(), QString("-1,500.00"));
        // The expected colours are taken from the grid itself, so the comparison holds under
        // whichever theme is active.
        const app::ui_kit::ui::ThemeColors colours = app::ui_kit::ui::ThemeColors::of(panel.grid());
        QCOMPARE(model->index(0, 4).data(Qt::ForegroundRole).value<QColor>(), colours.falling());
        QCOMPARE(model->index(0, 5).data(Qt::ForegroundRole).value<QColor>(), colours.rising());
        QVERIFY(!model->index(1, 4).data(Qt::ForegroundRole).isValid()); // "0"
        // Open positions are a quantity and get no decimals, unlike the ledger balance, where
        // -1500 becomes -1,500.00.
        QCOMPARE(model->index(0, 8).data().toString(), QString("500"));

        // Dragging an edge: held within 60..500 and saved under the table's key.
        QHeaderView* header = panel.grid()->horizontalHeader();
        QCOMPARE(header->sectionSize(1), 220);
        // A width of 30 is below the minimum, so the header itself must be put back to 60, not
        // just the stored value.
        header->resizeSection(1, 30);
        QCOMPARE(header->sectionSize(1), 60);
        QCOMPARE(layouts.readTableColumnWidths("riskSummary").value("Party Name"), 60.0);
        header->resizeSection(1, 800);
        QCOMPARE(header->sectionSize(1), 500);
        QCOMPARE(controller.widths().width(1), 500.0);

        // The Account filter is the shared suggestion field with the controller's ranking;
        // Enter on the highlighted code runs Get for it, once.
        app::ui_kit::ui::SymbolSuggestionField* account = panel.accountSuggestionField();
        QVERIFY(account && account->lineEdit() == panel.accountField());
        // A widget gets keyboard focus only in the active window, so activation has to be complete
        // before setFocus.
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        panel.accountField()->setFocus();
        QTest::keyClicks(panel.accountField(), "d2001");
        QTRY_VERIFY(account->isListShown());
        // Typing in lower case still matches: the exact code comes first, then the code starting
        // with the text, then the one merely containing it.
        QCOMPARE(account->shownTitles(), (QStringList{"D2001", "D20012", "XD2001"}));
        // Two presses of Down end on the second suggestion, D20012, so the first press is what
        // highlights the top entry.
        QTest::keyClick(panel.accountField(), Qt::Key_Down);
        QTest::keyClick(panel.accountField(), Qt::Key_Down);
        QTest::keyClick(panel.accountField(), Qt::Key_Return);
        QCOMPARE(panel.accountField()->text(), QString("D20012"));
        QCOMPARE(calls.size(), 2);
        // Just this key is read, because the test never clears the 40 typed into the percent field
        // earlier.
        QCOMPARE(calls.last().body->value("clientCode").toString(), QString("D20012"));
    }

    void futureExpirePanel() {
        int loads = 0;
        // The fetch reads this variable at each call, so assigning new rows later changes the next
        // answer without rebuilding the controller.
        FutureExpireResult reply{true, {}, {}};
        app::ui_kit::columns::MemoryColumnLayoutStore layouts;
        FutureExpireDeps d;
        d.fetch = [&](app::core::ApiRequestParams) -> QCoro::Task<FutureExpireResult> {
            ++loads;
            co_return reply;
        };
        d.layouts = &layouts;
        FutureExpireController controller(d);
        ui::FutureExpirePanel panel(&controller);
        QCOMPARE(panel.emptyText()->text(), FutureExpireController::kLoading);
        QCOMPARE(loads, 0); // nothing before the panel is on screen
        panel.resize(1100, 500);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_COMPARE(loads, 1);
        // The counter rises when the fetch starts, before its reply is handled, so the text needs
        // a wait of its own.
        QTRY_COMPARE(panel.emptyText()->text(), FutureExpireController::kNone);

        // Each opening loads once more.
        reply.rows = {
            FutureExpireRow{"D1", "OGDC-JAN", "2", "29-Jan-2027", "0", "500", "500", "1,000"},
            FutureExpireRow{"D1", "PPL-JAN", "6", "29-Jan-2027", "0", "0", "0", "-250"},
            FutureExpireRow{"D2", "PPL-JAN", "9", "29-Jan-2027", "0", "0", "0", "x"}};
        // Hiding and showing the same panel counts as a new opening; no new controller is needed
        // for the second load.
        panel.hide();
        panel.show();
        QTRY_COMPARE(loads, 2);
        QTRY_COMPARE(panel.grid()->gridModel()->rowCount(), 3);
        // 1,000 and -250 add up to 750, and "x" adds nothing. D1 holds two of the three positions
        // but counts as one client.
        QCOMPARE(panel.summaryLine()->accessibleDescription(),
                 QString("Positions: 3  Clients: 2  Total Net Qty: 750"));
        const QAbstractItemModel* model = panel.grid()->gridModel();
        const app::ui_kit::ui::ThemeColors colours = app::ui_kit::ui::ThemeColors::of(panel.grid());
        // Column 2 holds the days to expiry: 2 days gets the falling colour, 6 the transitional
        // one, and 9 none at all.
        QCOMPARE(model->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), colours.falling());
        QCOMPARE(model->index(1, 2).data(Qt::ForegroundRole).value<QColor>(),
                 colours.transitional());
        QVERIFY(!model->index(2, 2).data(Qt::ForegroundRole).isValid());
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QString("LAST TRADING DATE"));
    }
};

// Widgets need a QApplication, which this form of main creates.
QTEST_MAIN(TestDealerListPanels)
#include "test_dealer_list_panels.moc"
