/*
 * Runs the desktop windows for statements, withdrawals, report generation and report preview with
 * real key, mouse and wheel events over fake services. Most tests build the services and account
 * source first, then the controller, then the window, so that they are destroyed in the opposite
 * order. Input goes in through the widgets, which are found by object name, and the result is read
 * from the widgets, the controller or what a fake recorded. Waiting checks are used where a reply,
 * a focus change or a popup may come after the event that caused it. The last tests check the
 * arithmetic of the split between the two funds panes, and then the dragged divider itself.
 */
#include "app/accounts/account_codes.h"
#include "app/cash_reports/account_statement_controller.h"
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/report_generator_controller.h"
#include "app/cash_reports/statement_columns.h"
#include "app/cash_reports/transaction_statement_controller.h"
#include "app/cash_reports/ui/account_statement_window.h"
#include "app/cash_reports/ui/cash_withdrawal_window.h"
#include "app/cash_reports/ui/funds_split_view.h"
#include "app/cash_reports/ui/report_generator_window.h"
#include "app/cash_reports/ui/report_preview_dialog.h"
#include "app/cash_reports/ui/statement_grid.h"
#include "app/cash_reports/ui/statement_parts.h"
#include "app/cash_reports/ui/transaction_statement_window.h"
#include "app/ui_kit/columns/column_layout_store.h"
#include "app/ui_kit/ui/controls/month_year_picker.h"
#include "app/ui_kit/ui/desktop/date_input_field.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace app::cash_reports;
using app::accounts::AccountCodeList;
using app::accounts::FixedAccountSource;
using app::ui_kit::ui::DateInputField;

namespace {

// Answers without suspending and keeps no record of requests; the tests over it look at what the
// window shows.
class FakeLedger : public LedgerService {
public:
    LedgerResponse reply{true, {}, {}};
    QCoro::Task<LedgerResponse> requestTransactionDetails(LedgerRequest) override {
        const LedgerResponse copy = reply;
        co_return copy;
    }
};

// The three requests differ in status so that one alone can be cancelled. Of the calls made to it,
// the fake records just the serial numbers sent for cancelling.
class FakeWithdrawals : public WithdrawalService {
public:
    AvailableCash cash{true, "1500", {"PK01"}, {}};
    PendingWithdrawals pending{true,
                               {{"7", "2026-01-05 10:00", "100", "Not Review", "0", "C100"},
                                {"8", "2026-01-04 09:30", "50", "Approved", "50", "C100"},
                                {"9", "2026-01-03 11:00", "20", "under review", "0", "C100"}},
                               {}};
    QStringList cancelled;
    QCoro::Task<AvailableCash> availableCash(AccountPinRequest) override {
        const AvailableCash copy = cash;
        co_return copy;
    }
    QCoro::Task<PendingWithdrawals> pendingRequests(AccountPinRequest) override {
        const PendingWithdrawals copy = pending;
        co_return copy;
    }
    QCoro::Task<PayRequestResult> payRequest(PayRequest) override {
        co_return PayRequestResult{true, {}};
    }
    QCoro::Task<CancelPayResult> cancelPayRequest(CancelPayRequest r) override {
        cancelled.append(r.serialNumber);
        co_return CancelPayResult{true, {}};
    }
};

// Answers with an empty list of trades. The length of `queries` tells how often Get has run.
class FakeTrades : public TransactionStatementService {
public:
    QList<TradeDetailQuery> queries;
    QCoro::Task<TradeDetailResponse> requestTradeDetail(TradeDetailQuery q) override {
        queries.append(q);
        co_return TradeDetailResponse{true, {}, {}};
    }
};

LedgerEntry row(const QString& voucher, const QString& debit) {
    LedgerEntry e;
    e.voucherNo = voucher;
    e.narration = QStringLiteral("A long narration of the voucher");
    e.debit = debit;
    return e;
}

// Builds a real two-page document in memory, so the preview has something to render and count. The
// painter must be ended before the bytes are returned, because the writer finishes the document at
// that point.
QByteArray twoPagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter p(&writer);
    p.drawText(100, 100, QStringLiteral("Page one"));
    writer.newPage();
    p.drawText(100, 100, QStringLiteral("Page two"));
    p.end();
    return bytes;
}

using app::ui_kit::ui::SymbolSuggestionField;

// The shared suggestion field whose box carries `boxName`; null when the box is a plain one.
SymbolSuggestionField* sharedField(QWidget* w, const QString& boxName) {
    // The name sits on the inner line edit, so the search goes through the suggestion fields and
    // asks each for its box. Looking for a QLineEdit by name would accept a plain box as well.
    for (SymbolSuggestionField* f : w->findChildren<SymbolSuggestionField*>()) {
        if (f->lineEdit()->objectName() == boxName)
            return f;
    }
    return nullptr;
}

// Types `typed` over the box's text and picks the first suggestion with the keyboard.
bool typeAndPickFirst(SymbolSuggestionField* field, const QString& typed) {
    // Returns false as soon as a step fails, so callers wrap it in QVERIFY to stop there. The
    // window has to be shown already, as the keyboard focus needs an active window.
    QLineEdit* box = field->lineEdit();
    box->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(box->window()))
        return false;
    box->setFocus(Qt::OtherFocusReason);
    // Typing replaces the selected text; without this, "C1" would be added to an account that is
    // already filled in.
    box->selectAll();
    QTest::keyClicks(box, typed);
    // The list may open a little after the last key. Pressing Down before that would not reach a
    // suggestion.
    if (!QTest::qWaitFor([field] { return field->isListShown(); }))
        return false;
    // The list opens with nothing marked, so the first Down marks the first suggestion and Return
    // takes it.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Return);
    return !field->isListShown();
}

// Searches afresh on each call. The rows change with the replies, so pointers kept from an earlier
// search may no longer be valid.
QList<QPushButton*> cancelButtons(QWidget* w) {
    return w->findChildren<QPushButton*>(QStringLiteral("cancelRequest"));
}

// A transaction statement over one account, C100, and the given trades.
TransactionStatementDeps statementDeps(std::shared_ptr<FakeTrades> trades,
                                       FixedAccountSource* accounts) {
    // The account source is passed by pointer and stays the caller's; it has to outlive the
    // controller made from these deps.
    accounts->setList(AccountCodeList{true, {"C100"}, {}});
    TransactionStatementDeps d;
    d.service = std::move(trades);
    d.accounts = accounts;
    return d;
}

// The report generator over one account, shown.
struct GeneratorScreen {
    // The order of the members matters: the controller is given the address of `accounts`, and the
    // window that of the controller, so each is built after what it uses and destroyed before it.
    FixedAccountSource accounts;
    DMiscReports c{deps(&accounts)};
    ui::ReportGeneratorWindow w{&c, {}};
    GeneratorScreen() {
        accounts.setList(AccountCodeList{true, {"C100"}, {}});
        w.resize(800, 600);
        w.show();
    }
    // Static because it runs while the members are still being initialised; it needs the address
    // of the account source and nothing else of the object.
    static ReportGeneratorDeps deps(FixedAccountSource* accounts) {
        ReportGeneratorDeps d;
        d.accounts = accounts;
        return d;
    }
};

} // namespace

class TestCashWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headerFollowsTheRows() {
        StatementTableModel model(accountStatementColumns());
        QList<QList<StatementCell>> rows;
        // Sixty rows are far more than a grid 300 high can show, which gives the vertical bar
        // below room to move.
        for (int i = 0; i < 60; ++i)
            rows.append(ledgerCells(row(QString::number(i), "1")));
        model.setRows(rows);
        ui::StatementGrid grid(&model, 68, true, {});
        grid.applyWidths({});
        QScrollBar* body = grid.table()->horizontalScrollBar();
        // Not laid out yet: the header has nothing to follow with, and nothing fails.
        body->setValue(40);
        QCOMPARE(grid.header()->offset(), 0);
        // The grid is narrower than its columns together, so the horizontal bar can reach the 120
        // used next.
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        body->setValue(120);
        QCOMPARE(grid.header()->offset(), 120);
        // Up and down leaves the header where it is.
        grid.table()->verticalScrollBar()->setValue(200);
        QCOMPARE(grid.header()->offset(), 120);
        // The header cannot be scrolled by itself.
        QWheelEvent wheel(QPointF(10, 10), grid.header()->mapToGlobal(QPointF(10, 10)), {},
                          QPoint(-120, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        // Sent to the viewport, where a scroll area takes its wheel events. Both the header and
        // the body must stay at 120, or the titles would no longer stand over their columns.
        QCoreApplication::sendEvent(grid.header()->viewport(), &wheel);
        QCOMPARE(grid.header()->offset(), 120);
        QCOMPARE(body->value(), 120);
    }

    void statementWindow() {
        auto ledger = std::make_shared<FakeLedger>();
        // One readable amount, one zero and one text that is no number, so the debit total of
        // 1,000.00 also shows that the last is passed over.
        ledger->reply.rows = {row("V1", "1,000.00"), row("V2", "0.00"), row("V3", "n/a")};
        FixedAccountSource accounts;
        accounts.setList(AccountCodeList{true, {"C100"}, {}});
        app::ui_kit::columns::MemoryColumnLayoutStore layouts;
        // Saved before the controller starts, since that is when the stored widths are read.
        layouts.saveTableColumnWidths("accountStatement", {{"Narration", 250}});
        AccountStatementDeps d;
        d.service = ledger;
        d.accounts = &accounts;
        d.layouts = &layouts;
        AccountStatementController c(d);
        c.startAccountStatement();
        ui::AccountStatementWindow w(&c);
        w.resize(1100, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The single account in the list was filled in at the start, before the window existed, so
        // the window has to take over the controller's present state when it is built.
        QCOMPARE(w.findChild<QLineEdit*>("accountField")->text(), QString("C100"));
        QVERIFY(w.findChild<QLabel*>("emptyText")->isVisible());
        QCOMPARE(w.findChild<QLabel*>("totalRecords")->text(), QString("0"));
        // With no rows there is no last balance, so its label is hidden instead of showing a zero.
        QVERIFY(!w.findChild<QLabel*>("lastBalance")->isVisible());
        QVERIFY(!w.findChild<QLineEdit*>("fromField")->isVisible());
        // Saved widths are used as stored, the rest take their defaults.
        QCOMPARE(w.grid()->columnWidth(2), 250);
        QCOMPARE(w.grid()->columnWidth(0), 110);

        // The account box is the shared field; picking a suggestion runs Get.
        SymbolSuggestionField* account = sharedField(&w, "accountField");
        QVERIFY(account);
        QVERIFY(typeAndPickFirst(account, "C1"));
        QCOMPARE(account->text(), QString("C100"));
        QTRY_COMPARE(w.grid()->table()->model()->rowCount(), 3);
        QTest::mouseClick(w.findChild<QPushButton*>("getButton"), Qt::LeftButton);
        // A second Get replaces the rows and does not add to them: the count stays at 3 instead of
        // going to 6.
        QTRY_COMPARE(w.grid()->table()->model()->rowCount(), 3);
        QCOMPARE(w.findChild<QLabel*>("totalRecords")->text(), QString("3"));
        QCOMPARE(w.findChild<QLabel*>("totalDebit")->text(), QString("1,000.00"));
        QVERIFY(w.findChild<QLabel*>("lastBalance")->isVisible());
        // New rows must not put the columns back to their default widths.
        QCOMPARE(w.grid()->columnWidth(2), 250);

        // Dragging a header handle goes through the controller, which keeps 60..500.
        w.grid()->header()->resizeSection(0, 30);
        QCOMPARE(c.columnWidths().value("Voucher #"), 60.0);
        QCOMPARE(w.grid()->columnWidth(0), 60);

        c.selectAccountStatementRange(AccountStatementController::kCustomRange);
        QVERIFY(w.findChild<QLineEdit*>("fromField")->isVisible());
        w.findChild<QLineEdit*>("fromField")->setText("31/02/2024");
        QTest::mouseClick(w.findChild<QPushButton*>("getButton"), Qt::LeftButton);
        QCOMPARE(w.findChild<QLabel*>("errorLine")->text(),
                 QString("Invalid From Date — use dd/MM/yyyy"));
        QVERIFY(w.findChild<QLabel*>("errorLine")->isVisible());
    }

    // A request to focus a field with its text selected gives it the focus at once and selects
    // the text after the frame; a field that is not on screen is left alone, also later.
    void statementFocusRequests() {
        auto ledger = std::make_shared<FakeLedger>();
        FixedAccountSource accounts;
        accounts.setList(AccountCodeList{true, {"C100"}, {}});
        app::ui_kit::columns::MemoryColumnLayoutStore layouts;
        AccountStatementDeps d;
        d.service = ledger;
        d.accounts = &accounts;
        d.layouts = &layouts;
        AccountStatementController c(d);
        c.startAccountStatement();
        ui::AccountStatementWindow w(&c);
        w.resize(1100, 600);
        w.show();
        w.activateWindow();
        // hasFocus is true only in the active window, so the test waits for that before it looks
        // at the focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* account = w.findChild<QLineEdit*>("accountField");
        auto* from = w.findChild<QLineEdit*>("fromField");
        auto* get = w.findChild<QPushButton*>("getButton");
        // Puts the focus elsewhere first; otherwise the account box might hold it already and the
        // check below would prove nothing.
        get->setFocus();
        QVERIFY(get->hasFocus());
        // The controller's signal is emitted by the test itself, which tries the window's answer
        // without having to cause a real error.
        Q_EMIT c.focusRequested(AccountStatementController::Field::account, true);
        QVERIFY(account->hasFocus());
        QTRY_COMPARE(account->selectedText(), QStringLiteral("C100"));
        QVERIFY(!from->isVisible());
        // The From box is hidden because a preset range is chosen. The short wait gives a delayed
        // selection time to happen, so that a late change of focus would be noticed too.
        Q_EMIT c.focusRequested(AccountStatementController::Field::from, true);
        QTest::qWait(20);
        QVERIFY(account->hasFocus());
    }

    void withdrawalWindow() {
        auto service = std::make_shared<FakeWithdrawals>();
        FixedAccountSource accounts;
        accounts.setList(AccountCodeList{true, {"C100"}, {}});
        QStringList toasts;
        CashWithdrawalDeps d;
        d.service = service;
        d.accounts = &accounts;
        d.toast = [&toasts](const QString& t) { toasts.append(t); };
        DCashWithdrawal c(d);
        // Fills in the only account before the window is made, which therefore shows C100 from the
        // beginning.
        c.onStart();
        ui::CashWithdrawalWindowPorts ports;
        ports.toast = d.toast;
        ports.rememberedPin = [] { return QString(); };
        // Offers C200 as well, which the account source does not have, so a pick of C200 shows
        // that the window uses this list.
        ports.accountSuggestions = [](const QString& typed) {
            return QStringList{"C100", "C200"}.filter(typed);
        };
        ui::CashWithdrawalWindow w(&c, ports);
        w.resize(700, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.findChild<QLineEdit*>("accountField")->text(), QString("C100"));
        QLineEdit* pin = w.findChild<QLineEdit*>("pinField");
        // The account box is the shared field, with the window's own list; a pick goes on to
        // the PIN.
        SymbolSuggestionField* account = sharedField(&w, "accountField");
        QVERIFY(account);
        QVERIFY(typeAndPickFirst(account, "C2"));
        QCOMPARE(account->text(), QString("C200"));
        // The focus may move on after the pick has been handled, hence the waiting check.
        QTRY_VERIFY(pin->hasFocus());
        // Back to the account that the fake's requests belong to.
        account->setText("C100");
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        QCOMPARE(pin->maxLength(), 4);
        QVERIFY(w.findChild<QLabel*>("noRequests"));

        // Inquiry without a PIN asks for it and sends nothing.
        QTest::mouseClick(w.findChild<QPushButton*>("inquiryButton"), Qt::LeftButton);
        QCOMPARE(toasts, QStringList{"Field is required"});
        // Letters are refused key by key and take up none of the four places, so the digits on
        // both sides of them get in.
        QTest::keyClicks(pin, "12ab34");
        QCOMPARE(pin->text(), QString("1234"));
        // Enter in the PIN box runs the same inquiry as the button; the available cash and the
        // IBAN come from its reply.
        QTest::keyClick(pin, Qt::Key_Return);
        QTRY_COMPARE(w.findChild<QLineEdit*>("availableField")->text(), QString("1500"));
        QCOMPARE(w.findChild<QComboBox*>("ibanChoice")->currentText(), QString("PK01"));
        // Undecided requests, and only those written exactly so, offer Cancel.
        QTRY_COMPARE(cancelButtons(&w).size(), 1);
        // A row is named after its request's serial number, so this tells which of the three
        // offers the button: number 7, the one with the exact status text.
        QVERIFY(cancelButtons(&w).first()->parentWidget()->objectName() == "request_7");

        // The amount takes no letters or sign and never more than is available; the refused
        // keystroke says why beside the field.
        QLineEdit* amount = w.findChild<QLineEdit*>("withdrawalField");
        QLabel* notice = w.findChild<QLabel*>("amountNotice");
        QVERIFY(notice && !notice->isVisible());
        // Key by key: "-" is refused, "2" is taken, "a" is refused, two zeros make 200, the third
        // would make 2000 and is over 1500, and ".5" then gives 200.5.
        QTest::keyClicks(amount, "-2a000.5");
        QCOMPARE(amount->text(), QString("200.5"));
        // 1500 less 200.5 is shown with two decimals.
        QCOMPARE(w.findChild<QLineEdit*>("remainingField")->text(), QString("1299.50"));
        // Two Backspaces take off the 5 and the point. The next 0 would make 2000 again, so it is
        // refused and the notice gives the limit.
        QTest::keyClick(amount, Qt::Key_Backspace);
        QTest::keyClick(amount, Qt::Key_Backspace);
        QTest::keyClicks(amount, "0");
        QCOMPARE(amount->text(), QString("200"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QString("At most 1,500.00 can be withdrawn"));
        // A keystroke that is accepted takes the notice away again.
        QTest::keyClicks(amount, ".5");
        QVERIFY(!notice->isVisible());
        // The 0 is accepted as the second decimal and the 1 is refused, this time with the reason
        // about decimals and not the one about the limit.
        QTest::keyClicks(amount, "01"); // a third decimal
        QCOMPARE(amount->text(), QString("200.50"));
        QCOMPARE(notice->text(), QString("The amount takes digits and at most two decimals"));
        QVERIFY(notice->isVisible());
        // The controller's clear (after a request) ends the notice with the text.
        c.setAmount(QString());
        QCOMPARE(amount->text(), QString());
        QVERIFY(!notice->isVisible());
        // An amount put past the field is refused at Submit with the reason.
        c.setAmount("2000.5");
        QCOMPARE(w.findChild<QLineEdit*>("remainingField")->text(), QString("-500.50"));
        QTest::mouseClick(w.findChild<QPushButton*>("submitButton"), Qt::LeftButton);
        QCOMPARE(toasts.last(), QString("Withdrawal is not Allowed"));

        QTest::mouseClick(cancelButtons(&w).first(), Qt::LeftButton);
        // The serial number has reached the service by the time the click returns; the button goes
        // when the rows are updated, which is waited for.
        QCOMPARE(service->cancelled, QStringList{"7"});
        QTRY_COMPARE(cancelButtons(&w).size(), 0);
        // The fake's own list still has the old status for number 7, so the new one comes from the
        // controller marking the row and not from fetching the list again.
        QCOMPARE(c.pending().rows.first().status, QString("cancelled"));
    }

    // The Transaction Statement's Account and Symbol boxes are the shared field; a symbol
    // picked from the ranked list (code, name beside it) runs Get with it.
    void transactionStatementSymbolPickRunsGet() {
        auto trades = std::make_shared<FakeTrades>();
        FixedAccountSource accounts;
        TransactionStatementDeps d = statementDeps(trades, &accounts);
        // "og" matches OGDC without regard to case and occurs in neither the code nor the name of
        // the other company, so the first suggestion is certain.
        d.symbolList = [] {
            return QList<SymbolChoice>{{"PPL", "Pakistan Petroleum"}, {"OGDC", "Oil and Gas"}};
        };
        d.today = [] { return QDate(2024, 3, 31); };
        TransactionStatementController c(d);
        c.startTransactionStatement();
        ui::TransactionStatementWindow w(&c);
        w.resize(1100, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(sharedField(&w, "accountField"));
        SymbolSuggestionField* symbol = sharedField(&w, "symbolField");
        QVERIFY(symbol);
        QVERIFY(typeAndPickFirst(symbol, "og"));
        QCOMPARE(symbol->text(), QString("OGDC"));
        // One query in all: starting the statement and opening the window sent none, and the pick
        // sent exactly one.
        QTRY_COMPARE(trades->queries.size(), 1);
        QCOMPARE(trades->queries.first().symbol, QString("OGDC"));
        QCOMPARE(trades->queries.first().clientsCode, QString("C100"));
    }

    void previewDialog() {
        QTemporaryDir downloads;
        QStringList toasts;
        ui::ReportPreviewPorts ports;
        // A temporary folder takes the place of the real downloads folder and is removed at the
        // end of the test.
        ports.downloadsFolder = downloads.path();
        ports.toast = [&toasts](const QString& m, const QString& title) {
            toasts.append(title + "|" + m);
        };
        const QByteArray pdf = twoPagePdf();
        // The dialog takes the document as base64 text. The bytes are kept in `pdf` to compare
        // with the saved file.
        ui::ReportPreviewDialog dialog("Ledger.pdf", QString::fromLatin1(pdf.toBase64()), ports);
        // The pages may be loaded after the constructor returns, so the count is waited for.
        QTRY_COMPARE(dialog.pageCount(), 2);
        auto* zoomOut = dialog.findChild<QToolButton*>();
        QList<QToolButton*> buttons = dialog.findChildren<QToolButton*>();
        QToolButton* out = nullptr;
        QToolButton* in = nullptr;
        QToolButton* reset = nullptr;
        // The buttons are told apart by their accessible names. Reset is matched by the start of
        // its name only, so the rest of that name may differ.
        for (QToolButton* b : buttons) {
            if (b->accessibleName() == "Zoom out")
                out = b;
            if (b->accessibleName() == "Zoom in")
                in = b;
            if (b->accessibleName().startsWith("Reset zoom"))
                reset = b;
        }
        QVERIFY(zoomOut && out && in && reset);
        // A fresh dialog is at 1.0, which is also the smallest zoom, so there is nowhere to go
        // down to.
        QVERIFY(!out->isEnabled());
        // Four steps of 15 points each give 160 %. The steps are added, not multiplied: 1.15 to
        // the fourth power would be about 175 %.
        for (int i = 0; i < 4; ++i)
            in->click();
        QCOMPARE(reset->text(), QString("160%"));
        reset->click();
        QCOMPARE(dialog.zoomLevel(), 1.0);
        // Ctrl and the wheel zoom; the wheel alone leaves the zoom to the pages' scrolling.
        QWidget* pages = dialog.findChild<QWidget*>("reportPdf");
        QVERIFY(pages);
        // The cast is not checked at run time, so it holds only while the widget named reportPdf
        // is a scroll area. The wheel events have to go to its viewport.
        QWidget* viewport = static_cast<QAbstractScrollArea*>(pages)->viewport();
        const auto wheel = [viewport](int dy, Qt::KeyboardModifiers mods) {
            QWheelEvent e(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), {},
                          QPoint(0, dy), Qt::NoButton, mods, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &e);
        };
        wheel(-120, Qt::ControlModifier); // downwards at 1.0: stays
        QCOMPARE(dialog.zoomLevel(), 1.0);
        // One notch of the wheel is the same step as one click on the button.
        wheel(120, Qt::ControlModifier);
        QCOMPARE(dialog.zoomLevel(), 1.15);
        wheel(120, Qt::NoModifier);
        QCOMPARE(dialog.zoomLevel(), 1.15);
        reset->click();
        // 4.9 plus 0.15 would be 5.05; the zoom stops at the upper limit of 5.0, and the button is
        // then disabled.
        dialog.setPdfZoom(4.9);
        in->click();
        QCOMPARE(dialog.zoomLevel(), 5.0);
        QVERIFY(!in->isEnabled());

        // Saving twice under the same name must not overwrite the first file: the second becomes
        // "Ledger (1).pdf".
        dialog.saveReportToDownloads();
        dialog.saveReportToDownloads();
        QFile saved(downloads.filePath("Ledger.pdf"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), pdf);
        QVERIFY(QFile::exists(downloads.filePath("Ledger (1).pdf")));
        // The recorder writes title and message with a bar between them, so the leading bar stands
        // for an empty title.
        QCOMPARE(toasts.first(),
                 "|Saved to " + QDir::toNativeSeparators(downloads.filePath("Ledger.pdf")));
        // The dialog shows it on its own line too: the window's toasts stand behind it.
        QCOMPARE(dialog.findChild<QLabel*>("previewNotice")->text(),
                 "Saved to " + QDir::toNativeSeparators(downloads.filePath("Ledger (1).pdf")));
    }

    // The report generator's period box is the kit's date field: its calendar opens the month
    // and year picker (the year picker once "Yearly" is chosen), a tapped tile fills the box and
    // the report's from input, and "MM/yyyy" can still be typed.
    void generatorPeriodPicker() {
        GeneratorScreen screen;
        DMiscReports& c = screen.c;
        ui::ReportGeneratorWindow& w = screen.w;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // This kind of report takes one period instead of two dates, so choosing it brings up the
        // period box.
        c.selectReportKind(ReportKind::cgtReport);
        DateInputField* period = nullptr;
        for (DateInputField* f : w.findChildren<DateInputField*>())
            if (f->edit()->objectName() == "periodField")
                period = f;
        QVERIFY(period && period->isVisible());
        QCOMPARE(period->edit()->placeholderText(), QString("mm/yyyy"));
        // Clicks the calendar button and returns the picker, or null if none is open. The picker
        // is looked up as a child of the date field.
        const auto openPicker = [&]() -> app::ui_kit::ui::MonthYearPickerDialog* {
            QTest::mouseClick(period->calendarButton(), Qt::LeftButton);
            auto* dialog = period->findChild<app::ui_kit::ui::MonthYearPickerDialog*>();
            return dialog && dialog->isVisible() ? dialog : nullptr;
        };
        auto* months = openPicker();
        QVERIFY(months);
        QCOMPARE(months->windowTitle(), QString("Select Month & Year"));
        const int year = QDate::currentDate().year();
        // Tile 0 is January of the current year, where the picker opens; in 2026, for example, the
        // box would get "01/2026".
        QTest::mouseClick(months->tiles().at(0), Qt::LeftButton);
        QCOMPARE(period->edit()->text(), QString("01/%1").arg(year));
        QCOMPARE(c.from(), QString("01/%1").arg(year));
        // The closed picker has to be gone before the next one is opened, or the search in
        // openPicker could find the old one.
        QTRY_VERIFY(!period->findChild<app::ui_kit::ui::MonthYearPickerDialog*>());

        period->edit()->clear();
        // The "x" does not fit the pattern and is dropped, while the characters before it reach
        // the controller as they are typed.
        QTest::keyClicks(period->edit(), "04/2025x");
        QCOMPARE(period->edit()->text(), QString("04/2025"));
        QCOMPARE(c.from(), QString("04/2025"));

        c.selectPeriodMode(DMiscReports::yearly);
        QCOMPARE(period->edit()->placeholderText(), QString("yyyy"));
        auto* years = openPicker();
        QVERIFY(years);
        QCOMPARE(years->windowTitle(), QString("Select Year"));
        // The years run backwards from the current one, so tile 1, tapped below, is last year.
        QCOMPARE(years->tiles().first()->text(), QString::number(year));
        QTest::mouseClick(years->tiles().at(1), Qt::LeftButton);
        QCOMPARE(period->edit()->text(), QString::number(year - 1));
        QCOMPARE(c.from(), QString::number(year - 1));
    }

    void generatorWindow() {
        GeneratorScreen screen;
        DMiscReports& c = screen.c;
        ui::ReportGeneratorWindow& w = screen.w;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.findChild<QLineEdit*>("symbolField")->isVisible());
        QVERIFY(w.findChild<QLineEdit*>("fromField")->isVisible());
        c.selectReportKind(ReportKind::transactionStatement);
        QVERIFY(w.findChild<QLineEdit*>("symbolField")->isVisible());
        c.selectReportKind(ReportKind::cgtReport);
        QVERIFY(w.findChild<QLineEdit*>("periodField")->isVisible());
        QVERIFY(!w.findChild<QLineEdit*>("fromField")->isVisible());
        // The account is still blank although the list has just one, as nothing in this test fills
        // it in; Generate therefore stops at the missing account.
        QTest::mouseClick(w.findChild<QPushButton*>("generateButton"), Qt::LeftButton);
        QCOMPARE(w.findChild<QLabel*>("errorLine")->text(), QString("Please Select Account"));
        QVERIFY(w.findChild<QLabel*>("errorLine")->isVisible());

        // Both boxes are the shared field; a pick is the report's account.
        SymbolSuggestionField* account = sharedField(&w, "accountField");
        QVERIFY(account && sharedField(&w, "symbolField"));
        QVERIFY(typeAndPickFirst(account, "C1"));
        QCOMPARE(c.account(), QString("C100"));
    }

    // The Transaction Statement's From box is the kit's date field: its calendar button opens
    // the picker on 1 January ten years back to today, at the typed date clamped into that range
    // (today when it does not read); the day chosen is written back in the box's pattern and
    // reaches the controller; Enter in the box runs Get.
    void dateBoxCalendar_data() {
        const QDate today = QDate::currentDate();
        // With a today in August 2026, for example, this is 1 January 2016, and the first row's
        // date, 40 days on, is 10 February 2016. The rows are worked out from the real date
        // because the calendar's limits are too.
        const QDate first(today.year() - 10, 1, 1);
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("opensAt");
        QTest::newRow("typed date")
            << first.addDays(40).toString("dd/MM/yyyy") << first.addDays(40);
        QTest::newRow("before the range") << QString("01/01/%1").arg(first.year() - 1) << first;
        QTest::newRow("after today") << today.addDays(3).toString("dd/MM/yyyy") << today;
        // February has no 31st, so the text is treated like an empty box and the calendar opens at
        // today, not at a day close to it.
        QTest::newRow("not a date") << "31/02/2024" << today;
        QTest::newRow("empty") << "" << today;
    }
    void dateBoxCalendar() {
        QFETCH(QString, typed);
        QFETCH(QDate, opensAt);
        auto trades = std::make_shared<FakeTrades>();
        FixedAccountSource accounts;
        TransactionStatementDeps d = statementDeps(trades, &accounts);
        TransactionStatementController c(d);
        c.startTransactionStatement();
        ui::TransactionStatementWindow w(&c);
        DateInputField* field = nullptr;
        for (DateInputField* f : w.findChildren<DateInputField*>())
            if (f->edit()->objectName() == "fromField")
                field = f;
        QVERIFY(field);
        QCOMPARE(field->accessibleName(), QString("From"));
        QCOMPARE(field->label()->text(), QString("From:"));
        QLineEdit* box = field->edit();
        box->setText(typed);
        QTest::mouseClick(field->calendarButton(), Qt::LeftButton);
        auto* dialog = field->findChild<QDialog*>(QStringLiteral("datePicker"));
        QVERIFY(dialog && dialog->isVisible());
        auto* calendar = dialog->findChild<QCalendarWidget*>();
        const QDate today = QDate::currentDate();
        QCOMPARE(calendar->minimumDate(), QDate(today.year() - 10, 1, 1));
        QCOMPARE(calendar->maximumDate(), today);
        QCOMPARE(calendar->selectedDate(), opensAt);
        // Emits what the calendar sends when a day is double-clicked. 5 March of last year lies
        // within the ten-year range whatever today is.
        Q_EMIT calendar->activated(QDate(today.year() - 1, 3, 5));
        QCOMPARE(box->text(), QString("05/03/%1").arg(today.year() - 1));
        QCOMPARE(c.fromText(), box->text());
        QVERIFY(!dialog->isVisible());
        // Counted just before Enter, so queries sent by the earlier steps would not be mistaken
        // for the one that Enter sends.
        const int asked = int(trades->queries.size());
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(int(trades->queries.size()), asked + 1);
    }

    // Symbol suggestions show the company name beside the code, in the window's order; choosing
    // one writes the code and runs the box's submit once.
    void namedSuggestions() {
        QWidget host;
        int submitted = 0;
        SymbolSuggestionField* field = ui::makeNamedSuggestionEdit(
            QStringLiteral("Symbol"), 150,
            [](const QString& typed) {
                // The two codes are given out of alphabetical order, so the check on the shown
                // titles would notice a field that sorts them.
                return typed.isEmpty() ? QList<ui::Suggestion>{}
                                       : QList<ui::Suggestion>{{"LUCK", "Lucky Cement"},
                                                               {"LOTCHEM", "Lotte Chemical"}};
            },
            [&submitted] { ++submitted; }, &host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(field->lineEdit()->accessibleName(), QStringLiteral("Symbol"));
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), QStringLiteral("l"));
        QTRY_VERIFY(field->isListShown());
        QCOMPARE(field->shownTitles(), (QStringList{"LUCK", "LOTCHEM"}));
        auto* list = host.findChild<QListWidget*>();
        QVERIFY(list);
        // The list keeps the company name in its own data role beside the code; that role is read
        // here directly.
        QCOMPARE(list->item(0)->data(Qt::UserRole + 1).toString(), QStringLiteral("Lucky Cement"));
        // Two Downs mark the second entry. Return then has to write its code and submit once, not
        // once for the pick and again for the key itself.
        QTest::keyClick(field->lineEdit(), Qt::Key_Down);
        QTest::keyClick(field->lineEdit(), Qt::Key_Down);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QCOMPARE(field->text(), QStringLiteral("LOTCHEM"));
        QCOMPARE(submitted, 1);
    }

    // The withdrawal pane's width: the share kept 280 from either edge, half of a narrow panel.
    void fundsPaneWidths_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("left");
        QTest::newRow("share") << 0.35 << 1000 << 350;
        // 15 % of 1000 is 150, which is raised to 280. The row below is the same rule from the
        // other side: 850 is cut to 1000 - 280 = 720.
        QTest::newRow("small share held at 280") << 0.15 << 1000 << 280;
        QTest::newRow("large share held 280 from the right") << 0.85 << 1000 << 720;
        // 560 is exactly twice 280, so there is no room to move the divider and each side gets
        // half.
        QTest::newRow("just too narrow: half") << 0.35 << 560 << 280;
        QTest::newRow("narrow: half") << 0.85 << 400 << 200;
        // 35 % of 562 is about 197 and is raised to 280, leaving 282 on the right. Half would be
        // 281, so this row shows where the normal rule begins.
        QTest::newRow("just wide enough") << 0.35 << 562 << 280;
    }
    void fundsPaneWidths() {
        QFETCH(double, fraction);
        QFETCH(int, available);
        QFETCH(int, left);
        QCOMPARE(ui::fundsLeftPaneWidth(fraction, available), left);
    }

    // Dragging the divider moves the share by the distance over the width, within 15 % to 85 %.
    void fundsDividerDrag_data() {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("fraction");
        // 100 over a width of 1000 adds 0.10 to the starting share of 0.35.
        QTest::newRow("right") << 100.0 << 0.45;
        QTest::newRow("left") << -50.0 << 0.30;
        QTest::newRow("far right") << 900.0 << 0.85;
        QTest::newRow("far left") << -900.0 << 0.15;
    }
    void fundsDividerDrag() {
        QFETCH(double, dx);
        QFETCH(double, fraction);
        QCOMPARE(ui::fundsDraggedFraction(0.35, dx, 1000), fraction);
        // A width of zero must leave the share as it is, because the distance cannot be divided by
        // it.
        QCOMPARE(ui::fundsDraggedFraction(0.35, dx, 0), 0.35);

        double kept = 0.35;
        // The two labels are created without a parent. The view puts them inside its panes, so
        // they are deleted along with it.
        auto* left = new QLabel(QStringLiteral("left"));
        auto* right = new QLabel(QStringLiteral("right"));
        // The first callback gives the view its stored share and the second takes the new one, so
        // `kept` shows what would be remembered.
        ui::FundsSplitView view(left, right,
                                {[&kept] { return kept; }, [&kept](double f) { kept = f; }});
        // The divider takes 10 of the 1010, leaving 1000 for the panes, so the shares turn into
        // round widths: 0.35 is 350.
        view.resize(1010, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* divider = view.divider();
        QCOMPARE(divider->cursor().shape(), Qt::SplitHCursor);
        QCOMPARE(view.leftPane()->width(), 350);
        QCOMPARE(divider->geometry(), QRect(350, 0, 10, 400));
        const QPoint grip(5, 200);
        QTest::mousePress(divider, Qt::LeftButton, {}, grip);
        // Built by hand so that the move reports the left button as held down, which is what makes
        // it a drag. The button that caused the event is none, as for any move.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip) + QPointF(dx, 0),
                         divider->mapToGlobal(QPointF(grip) + QPointF(dx, 0)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(divider, &move);
        QTest::mouseRelease(divider, Qt::LeftButton, {}, grip + QPoint(int(dx), 0));
        // The share kept is the one limited to 0.15 and 0.85, not the pane's width turned back
        // into a share.
        QCOMPARE(kept, fraction);
        // The pane has its own limit on top of that: far left keeps 0.15 but shows 280 instead of
        // 150, so the right pane starts at 290 and is 720 wide.
        const int expected = ui::fundsLeftPaneWidth(fraction, 1000);
        QCOMPARE(view.leftPane()->width(), expected);
        QCOMPARE(view.rightPane()->geometry(), QRect(expected + 10, 0, 1000 - expected, 400));
        // The panes carry their titles over the bodies they were given.
        QVERIFY(left->parentWidget() == view.leftPane() &&
                right->parentWidget() == view.rightPane());
        QCOMPARE(view.leftPane()->accessibleName(), QStringLiteral("Withdrawal"));
        QCOMPARE(view.rightPane()->accessibleName(), QStringLiteral("Deposit"));
    }
};

// These tests show windows and depend on focus and activation, so they need the full widgets
// application that this macro creates.
QTEST_MAIN(TestCashWindows)
#include "test_cash_windows.moc"
