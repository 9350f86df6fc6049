// The page set's Cash Details page and filter sheet over fake ledger and summary services: the
// account it opens with, the requests, the filters and their refusals, and the ledger cards.
#include "app/accounts/account_codes.h"
#include "app/cash_reports/cash_details_controller.h"
#include "app/cash_reports/ui/cash_details_page.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/controls/order_event_card.h"
#include "app/ui_kit/ui/controls/pick_fields.h"
#include "cash_fakes.h"
#include "engine/api/clock.h"
#include "support/enclosing_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace app::cash_reports;
using app::accounts::AccountCodeList;
using app::accounts::FixedAccountSource;
using app::portfolio::AccountSummaryResponse;

namespace {

using cashtest::FakeLedger;

// Adds the narration and date that a card shows. The inner call must stay qualified with cashtest,
// or this function would call itself.
LedgerEntry entry(const QString& debit, const QString& credit, const QString& balance) {
    LedgerEntry e = cashtest::entry(debit, credit, balance);
    e.narration = "Cheque deposit";
    e.voucherDate = "02-Jan-26";
    return e;
}

// The controller comes last, so it goes away before the fields its ports read through the captured
// address. The ports look at those fields on each call; a test can therefore change the tab text,
// the stored default or a reply right up to the step that uses it.
struct Fixture {
    std::shared_ptr<FakeLedger> ledger = std::make_shared<FakeLedger>();
    FixedAccountSource accounts;
    QString tabText;
    std::optional<QString> stored = QStringLiteral("C200");
    QList<QJsonObject> summaryBodies;
    AccountSummaryResponse summary;
    QStringList toasts, opened;
    std::unique_ptr<CashDetailsController> c;
    Fixture() {
        accounts.setList(AccountCodeList{true, {"C100", "C200"}, {}});
        summary.success = true;
        summary.data.clientName = "Ayesha Khan";
        summary.data.netWorth = "1234567.89";
        // One debit row and one row with nothing on either side, so a loaded page has two cards.
        ledger->reply.rows = {entry("1250.00", "0.00", "-1250.00"), entry("0.00", "0.00", "10")};
        CashDetailsPorts p;
        p.ledger = ledger;
        p.fetchSummary =
            [this](app::core::ApiRequestParams params) -> QCoro::Task<AccountSummaryResponse> {
            // A request without a body is recorded as an empty object, so the list still grows by
            // one for each call.
            summaryBodies << params.body.value_or(QJsonObject{});
            // The answer is copied at the time of the call; a later change to `summary` affects
            // the next load and not this one.
            const AccountSummaryResponse copy = summary;
            co_return copy;
        };
        p.accounts = &accounts;
        p.accountTabText = [this] { return tabText; };
        p.storedDefaultAccount = [this] { return stored; };
        p.ledgerPath = "/p/client/ledger-nature-rs";
        p.summaryPath = "/p/client/position";
        p.toast = [this](const QString& t) { toasts << t; };
        p.open = [this](const QString& r) { opened << r; };
        // The expected dates in the tests count from this fixed day: six months back is 15-Feb-26,
        // and fourteen days back is 01-Aug-26.
        p.now = [] { return QDateTime(QDate(2026, 8, 15), QTime(9, 0)); };
        c = std::make_unique<CashDetailsController>(p);
    }
    // Lets the loads that the controller has started run to their end, since the fakes answer
    // without a timer. Checks on replies belong after it.
    void settle() { QCoreApplication::processEvents(); }
};

} // namespace

class TestCashDetailsPage : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheAccountItFinds_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("account");
        // The stored default, C200, is present here too, so this row shows that the account tab's
        // text wins over it.
        QTest::newRow("account tab") << "C100" << true << "C100";
        QTest::newRow("default") << "" << true << "C200";
        // With no account to open with, the page stays quiet: no request and no toast.
        QTest::newRow("neither") << "" << false << "";
    }
    void opensWithTheAccountItFinds() {
        QFETCH(QString, tab);
        QFETCH(bool, stored);
        QFETCH(QString, account);
        Fixture f;
        f.tabText = tab;
        // Has to happen before the start, which is when the controller asks for the default.
        if (!stored)
            f.stored.reset();
        f.c->startCashDetails();
        f.settle();
        QCOMPARE(f.c->account(), account);
        QCOMPARE(f.ledger->requests.size(), account.isEmpty() ? 0 : 1);
        QVERIFY(f.toasts.isEmpty());
        if (account.isEmpty())
            return;
        // No nature chosen, six months back from today (the default preset).
        const LedgerRequest& r = f.ledger->requests.first();
        QCOMPARE(r.clientCode, account);
        QCOMPARE(r.nature, QString());
        QCOMPARE(r.fromDate, QString("15-Feb-26"));
        QCOMPARE(r.toDate, QString());
        // The whole list is compared: one summary request went out, and its body holds the client
        // code and nothing else.
        QCOMPARE(f.summaryBodies, (QList<QJsonObject>{{{"clientCode", account}}}));
        QCOMPARE(f.c->ledger().rows.size(), 2);
        QCOMPARE(f.c->summary().data.clientName, QString("Ayesha Khan"));
    }

    void refusalsAndFailures() {
        Fixture f;
        f.c->setAccount("c100"); // not as the list writes it
        // This call passes over an unknown account without a word, while loadCashTransactions
        // below tells the user. Here the account is matched exactly, so the lower-case code is not
        // accepted.
        f.c->loadCashTransactionDetails();
        f.settle();
        QVERIFY(f.ledger->requests.isEmpty());
        QVERIFY(f.toasts.isEmpty());
        // No settle is needed: the refusal is decided before anything is sent, so the toast is
        // there when the call returns.
        f.c->loadCashTransactions();
        QCOMPARE(f.toasts, QStringList{"Please enter account number"});
        f.toasts.clear();
        f.c->setAccount("C100");
        f.summary.success = false;
        f.summary.msg = "busy";
        f.ledger->reply.success = false;
        f.ledger->reply.msg = "down";
        f.c->loadCashTransactionDetails();
        f.settle();
        // The two requests fail apart from each other, and each failure gets its own toast with
        // its own heading, the summary's first.
        QCOMPARE(f.toasts, (QStringList{"Cash Details busy", "Transaction Details down"}));
        QVERIFY(f.c->ledger().rows.isEmpty());
    }

    void filtersApplyOrRefuse() {
        Fixture f;
        f.c->setAccount("C100");
        f.c->openCashDetailsFilters();
        QCOMPARE(f.opened, QStringList{"/Filters"});
        // The custom range is the last preset. Taking its index from the list keeps the test right
        // if a preset is put in before it.
        const int custom = int(ledgerRangePresets().size()) - 1;
        f.c->selectCashDetailsRange(custom);
        // The custom range has no dates yet. Refusing must return false and leave the applied
        // range as it was, because the choice made in the sheet is separate from the applied one.
        QVERIFY(!f.c->applyCashDetailsFilters());
        QCOMPARE(f.toasts, QStringList{"Please select time period or enter custom range"});
        QCOMPARE(f.c->appliedRange(), kDefaultRangePreset);
        f.c->pickFromDate(QDate(2026, 1, 5));
        // Opening the picker is enough to set To: it takes today, 15-Aug-26, without a day being
        // picked.
        f.c->openToPicker(); // today: filled as the sheet opens
        f.c->setCashDetailsNature(0, true);
        f.c->setCashDetailsNature(2, true);
        QVERIFY(f.c->applyCashDetailsFilters());
        f.settle();
        QCOMPARE(f.c->appliedRange(), custom);
        // One request in all, so setting the account, opening the sheet and the refused attempt
        // sent nothing.
        QCOMPARE(f.ledger->requests.size(), 1);
        const LedgerRequest& r = f.ledger->requests.first();
        QCOMPARE(r.fromDate, QString("05-Jan-26"));
        QCOMPARE(r.toDate, QString("15-Aug-26"));
        // The boxes count from 0 and the codes from 1, so boxes 0 and 2 go out as 1,3.
        QCOMPARE(r.nature, QString("1,3"));
        // Reopening drops what was not applied and clears the boxes.
        f.c->setCashDetailsNature(4, true);
        f.c->openCashDetailsFilters();
        QCOMPARE(f.c->natures(), f.c->appliedNatures());
        // The date boxes come back empty even though the applied range is still the custom one.
        QVERIFY(f.c->fromField().isEmpty() && f.c->toField().isEmpty());
    }

    void ledgerCardTexts_data() {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shownBalance");
        // The minus sign stays in the shown balance next to "Dr", and the amount gets its
        // thousands separator and two decimals.
        QTest::newRow("debit") << "1250.00"
                               << "0.00"
                               << "-1250"
                               << "Debit"
                               << "Rs.1,250.00"
                               << "-1,250.00 Dr";
        QTest::newRow("credit") << "0.00"
                                << "300"
                                << "50"
                                << "Credit"
                                << "Rs.300.00"
                                << "50.00 Cr";
        // With 0.00 on both sides the card has no kind and no amount, and a balance of zero counts
        // as "Cr".
        QTest::newRow("nothing") << "0.00"
                                 << "0.00"
                                 << "0.00"
                                 << ""
                                 << ""
                                 << "0.00 Cr";
        // An empty side is known by the text "0.00" and not by its value: "0" is the same number
        // but still makes the row a debit of Rs.0.00.
        QTest::newRow("bare zero") << "0"
                                   << "0.00"
                                   << "1"
                                   << "Debit"
                                   << "Rs.0.00"
                                   << "1.00 Cr";
    }
    void ledgerCardTexts() {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, balance);
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(QString, shownBalance);
        ui::LedgerEntryRow row(entry(debit, credit, balance));
        QCOMPARE(row.kindTag()->text(), kind);
        // The row is never shown, so isVisible would be false in any case; isHidden tells whether
        // the tag itself was hidden.
        QCOMPARE(row.kindTag()->isHidden(), kind.isEmpty());
        QCOMPARE(row.amount()->text(), amount);
        QCOMPARE(row.balance()->text(), shownBalance);
        const auto colours = app::ui_kit::ui::ThemeColors::of(&row);
        // " Dr" in the credit colour, " Cr" in the debit colour.
        const QColor expected = shownBalance.endsWith("Dr") ? colours.rising() : colours.falling();
        QVERIFY(row.balance()->styleSheet().contains(expected.name()));
        if (kind == "Debit")
            QVERIFY(row.amount()->styleSheet().contains(colours.falling().name()));
    }

    void pageShowsSummaryAndRows() {
        Fixture f;
        QStringList routes;
        // The page is built before the start, so what it shows below has reached it through the
        // controller's updates.
        ui::CashDetailsPage page(*f.c, [&routes](const QString& r) { routes << r; }, {});
        f.c->startCashDetails();
        f.settle();
        QCOMPARE(page.accountField()->text(), QString("C200"));
        QCOMPARE(page.clientName()->text(), QString("Ayesha Khan"));
        // The fraction is cut off, not rounded: 1234567.89 would otherwise show as 1,234,568.
        QCOMPARE(page.netWorth()->text(), QString("1,234,567"));
        QVERIFY(page.filterButton()->text().startsWith("6 month"));
        QCOMPARE(page.rows().size(), 2);
        // The two fund tiles, each with its picture, open their pages on a tap.
        const QList<app::ui_kit::ui::FundActionTile*> tiles = page.fundTiles();
        QCOMPARE(tiles.size(), 2);
        QCOMPARE(tiles.at(0)->caption(), QString("Add Funds"));
        QCOMPARE(tiles.at(0)->imagePath(), QString("assets/images/add_funds.png"));
        QCOMPARE(tiles.at(1)->caption(), QString("Draw Funds"));
        QCOMPARE(tiles.at(1)->imagePath(), QString("assets/images/draw_funds.png"));
        // The page gets a size and is shown first, so that the tiles are laid out before the mouse
        // clicks are sent to them.
        page.resize(600, 900);
        page.show();
        for (auto* tile : tiles)
            QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(routes, (QStringList{"/FundDeposit", "/CashWithDrawal"}));
        // The filter sheet is opened through the controller's own port, not through the page's
        // route callback that the tiles use.
        page.filterButton()->click();
        QCOMPARE(f.opened, QStringList{"/Filters"});
    }

    // The account field is the page set's: typed signs and lower case are dropped, the user's
    // codes holding the text are offered, and a pick becomes the controller's account.
    void accountFieldOffersTheUsersCodes() {
        Fixture f;
        ui::CashDetailsPage page(*f.c, {}, {});
        page.show();
        auto* field =
            testing::enclosing<app::ui_kit::ui::AllPageSuggestionField>(page.accountField());
        QVERIFY(field);
        // Of the three keys, "c" is dropped for its case and "-" as a sign. The "2" that remains
        // occurs in C200 but not in C100.
        QTest::keyClicks(page.accountField(), "c-2");
        QCOMPARE(page.accountField()->text(), QString("2"));
        QCOMPARE(field->suggestions(), QStringList{"C200"});
        QVERIFY(field->isListShown());
        field->pick(0);
        QCOMPARE(page.accountField()->text(), QString("C200"));
        QCOMPARE(f.c->account(), QString("C200"));
        page.accountField()->clear();
        // An emptied box offers the full list, so the user can pick without typing.
        QCOMPARE(field->suggestions(), (QStringList{"C100", "C200"}));
    }

    // The account row shows the controller's account again when the client list arrives; until
    // then a changed account stays off the row.
    void accountRowRefreshesOnTheAccountList() {
        Fixture f;
        ui::CashDetailsPage page(*f.c, {}, {});
        f.c->startCashDetails();
        f.settle();
        QCOMPARE(page.accountField()->text(), QString("C200"));
        f.c->setAccount("C100");
        QCOMPARE(page.accountField()->text(), QString("C200"));
        // The spy is set up after the account has changed, so it sees just what the refresh does
        // to the box.
        QSignalSpy loads(page.accountField(), &QLineEdit::textChanged);
        f.c->refreshAccountSection();
        QCOMPARE(page.accountField()->text(), QString("C100"));
        QCOMPARE(loads.size(), 0); // shown, not typed: no load is started by the refresh
        QCOMPARE(f.ledger->requests.size(), 1);
    }

    void sheetShowsCustomRangeAndApplies() {
        Fixture f;
        f.c->setAccount("C100");
        engine::FakeClock clock;
        int backs = 0;
        ui::CashDetailsFilterSheet sheet(*f.c, clock, [&backs] { ++backs; });
        QCOMPARE(sheet.rangeChips().size(), 7);
        QCOMPARE(sheet.natureChips().size(), 5);
        QVERIFY(sheet.rangeChips().at(3)->isChecked());
        // The boxes sit in a container that is hidden for a preset, so the container is checked.
        // The sheet is never shown, which again calls for isHidden.
        QVERIFY(sheet.fromBox()->parentWidget()->isHidden());
        sheet.rangeChips().at(6)->click();
        QVERIFY(!sheet.fromBox()->parentWidget()->isHidden());
        // The custom range's boxes are the kit's pick fields: labelled, read-only, the hint
        // until a date is picked, then the picked date.
        for (app::ui_kit::ui::TapToPickField* box : {sheet.fromBox(), sheet.toBox()}) {
            QVERIFY(box->edit()->isReadOnly());
            QCOMPARE(box->edit()->placeholderText(), QString("dd-MMM-yy"));
            QCOMPARE(box->edit()->text(), QString());
        }
        QCOMPARE(sheet.fromBox()->edit()->accessibleName(), QString("From"));
        QCOMPARE(sheet.toBox()->edit()->accessibleName(), QString("To"));
        f.c->pickFromDate(QDate(2026, 7, 5));
        QCOMPARE(sheet.fromBox()->edit()->text(), QString("05-Jul-26"));
        // From alone is not enough for the custom range: the apply is refused and the sheet stays
        // open, as the back callback has not run.
        sheet.applyButton()->click();
        QCOMPARE(backs, 0);
        sheet.rangeChips().at(0)->click();
        sheet.natureChips().at(1)->click();
        QVERIFY(sheet.natureChips().at(1)->isChecked());
        sheet.applyButton()->click();
        QCOMPARE(backs, 1);
        f.settle();
        QCOMPARE(f.ledger->requests.last().nature, QString("2"));
        // Chip 0 is the 14-day preset, counted from the fixture's day: 15 August less 14 days is 1
        // August. The From date picked earlier, 5 July, no longer plays a part.
        QCOMPARE(f.ledger->requests.last().fromDate, QString("01-Aug-26"));
    }
};

// The tests build widgets, which need a full application object; QTEST_MAIN creates a QApplication
// when the widgets module is in use.
QTEST_MAIN(TestCashDetailsPage)
#include "test_cash_details_page.moc"
