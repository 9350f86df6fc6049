/*
 * Drives the account statement controller without a window, over a fake ledger service, a fixed
 * account list and an in-memory store of column widths. A test sets the fixture's fields, starts
 * the controller, sets the filters and runs a load; the request that reached the fake ledger, or
 * the error text and the focus signal, then shows the outcome. The fixture's callbacks read its
 * fields when they are called, so a test can go offline or change the stored default between two
 * steps. The last tests check suggestions, saved widths and totals, partly through free functions
 * that need no controller.
 */
#include "app/accounts/account_codes.h"
#include "app/cash_reports/account_statement_controller.h"
#include "app/cash_reports/statement_columns.h"
#include "app/cash_reports/suggestions.h"
#include "app/ui_kit/columns/column_layout_store.h"
#include "cash_fakes.h"

#include <QSignalSpy>
#include <QtTest>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

using namespace app::cash_reports;
using app::accounts::AccountCodeList;
using app::accounts::FixedAccountSource;
using Field = AccountStatementController::Field;

namespace {

using cashtest::entry;
using cashtest::FakeLedger;

// The controller is declared last, so it is destroyed first, while the account source and the
// width store it points to still exist. Its callbacks hold this fixture's address, so a fixture
// has to stay where it was built.
struct Fixture {
    std::shared_ptr<FakeLedger> ledger = std::make_shared<FakeLedger>();
    FixedAccountSource accounts;
    app::ui_kit::columns::MemoryColumnLayoutStore layouts;
    bool online = true;
    std::optional<QString> storedDefault;
    bool storedRecordUnreadable = false;
    QStringList logged;
    std::unique_ptr<AccountStatementController> c;

    explicit Fixture(QStringList codes = {"C100", "C200"}) {
        accounts.setList(AccountCodeList{true, codes, {}});
        AccountStatementDeps d;
        d.service = ledger;
        d.accounts = &accounts;
        d.layouts = &layouts;
        d.path = QStringLiteral("/p/client/ledger-nature-rs");
        d.networkAvailable = [this] { return online; };
        d.storedDefaultAccount = [this] {
            // Tested before the stored value is read, so with the flag set the callback throws
            // whatever storedDefault holds.
            if (storedRecordUnreadable)
                throw std::runtime_error("user_entity is not JSON");
            return storedDefault;
        };
        d.log = app::core::DevLog([this](const app::core::DevLogEntry& e) { logged << e.text; });
        // A fixed today keeps the expected dates constant. February and September have no 31st, so
        // the month presets have to roll over.
        d.today = [] { return QDate(2024, 3, 31); };
        c = std::make_unique<AccountStatementController>(d);
    }
    // Starts a load and processes the pending events once. That is enough for a reply that is not
    // gated; with a gate set, the controller is still busy when this returns.
    void load() {
        c->loadAccountStatement();
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestAccountStatement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One row per filter setting: what goes out, or the error line and the field focused.
    void filters_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("untick"); // nature chip deselected, -1 none
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("focus");
        // An empty list marks a refusal: the test then expects no request, one focus signal and
        // the error line.
        QTest::addColumn<QStringList>("sent"); // clientCode, fromDate, toDate, nature
        const int none = -1;
        // The account is trimmed and put in upper case before use. Six months back from 31 March
        // is 31 September, which rolls over to 1 October. With all five natures ticked, the nature
        // goes out empty instead of as a list.
        QTest::newRow("preset 6 month, all natures")
            << " c100 " << 3 << ""
            << "" << none << "" << none << QStringList{"C100", "01-Oct-23", "", ""};
        // February 2024 has 29 days, so its "31st" lies two days into March. Cutting back to the
        // end of the month would give 29-Feb-24 instead.
        QTest::newRow("1 month from 31 March rolls into March")
            << "C100" << 1 << ""
            << "" << none << "" << none << QStringList{"C100", "02-Mar-24", "", ""};
        QTest::newRow("14 days") << "C100" << 0 << ""
                                 << "" << none << "" << none
                                 << QStringList{"C100", "17-Mar-24", "", ""};
        // Chips count from 0 and the codes sent count from 1: unticking chip 3 removes code 4 and
        // leaves 1,2,3,5.
        QTest::newRow("CGT deselected")
            << "C100" << 3 << ""
            << "" << 3 << "" << none << QStringList{"C100", "01-Oct-23", "", "1,2,3,5"};
        // Index 6 is the custom range. A blank To is not an error there; it goes out blank, as it
        // does for the presets.
        QTest::newRow("custom, empty To")
            << "C100" << 6 << "01/02/2024"
            << "" << none << "" << none << QStringList{"C100", "01-Feb-24", "", ""};
        QTest::newRow("custom, both dates") << "C100" << 6 << "01/02/2024"
                                            << " 05/03/2024" << none << "" << none
                                            << QStringList{"C100", "01-Feb-24", "05-Mar-24", ""};
        QTest::newRow("custom, From not a date")
            << "C100" << 6 << "31/02/2024"
            << "" << none << "Invalid From Date — use dd/MM/yyyy" << int(Field::from)
            << QStringList{};
        // The pattern is strict: a one-digit day or month and a two-digit year are refused. From
        // is valid here, so the focus goes to To.
        QTest::newRow("custom, To not a date")
            << "C100" << 6 << "01/02/2024"
            << "1/3/24" << none << "Invalid To Date — use dd/MM/yyyy" << int(Field::to)
            << QStringList{};
        // Spaces alone count as no account, which has its own message, apart from the one for a
        // code that is not in the list.
        QTest::newRow("empty account")
            << "  " << 3 << ""
            << "" << none << "Please Select Account" << int(Field::account) << QStringList{};
        QTest::newRow("not the user's account") << "C999" << 3 << ""
                                                << "" << none << "Please Select a valid Account"
                                                << int(Field::account) << QStringList{};
    }
    void filters() {
        QFETCH(QString, account);
        QFETCH(int, range);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, untick);
        QFETCH(QString, error);
        QFETCH(int, focus);
        QFETCH(QStringList, sent);
        Fixture f;
        f.c->startAccountStatement();
        f.c->setAccount(account);
        // The range is chosen before the dates are typed, because choosing a preset clears both
        // custom dates.
        f.c->selectAccountStatementRange(range);
        f.c->setFromText(from);
        f.c->setToText(to);
        if (untick >= 0)
            f.c->toggleAccountStatementNature(untick);
        // The spy starts after the filters are set, so it counts just the focus requests made by
        // the load.
        QSignalSpy focused(f.c.get(), &AccountStatementController::focusRequested);
        f.load();
        QCOMPARE(f.c->errorText(), error);
        QVERIFY(!f.c->busy());
        if (sent.isEmpty()) {
            QVERIFY(f.ledger->requests.isEmpty());
            QCOMPARE(focused.size(), 1);
            QCOMPARE(focused.first().at(0).value<Field>(), Field(focus));
            return;
        }
        QCOMPARE(f.ledger->requests.size(), 1);
        const LedgerRequest& r = f.ledger->requests.first();
        // Compared as one list, so a failure in any of the four values is caught by a single
        // check, in the order of the "sent" column.
        QCOMPARE((QStringList{r.clientCode, r.fromDate, r.toDate, r.nature}), sent);
        QCOMPARE(r.path, QString("/p/client/ledger-nature-rs"));
    }

    void presetsClearTheCustomDates() {
        Fixture f;
        f.c->startAccountStatement();
        f.c->selectAccountStatementRange(6);
        f.c->setFromText("01/02/2024");
        f.c->setToText("05/02/2024");
        // Choosing the custom range again while it is already chosen must keep what was typed;
        // only the move to a preset below clears it.
        f.c->selectAccountStatementRange(6);
        QCOMPARE(f.c->fromText(), QString("01/02/2024"));
        f.c->selectAccountStatementRange(2);
        QCOMPARE(f.c->fromText(), QString());
        QCOMPARE(f.c->toText(), QString());
        QCOMPARE(f.c->accountStatementToDate(), QString());
        f.c->toggleAccountStatementNature(9); // outside the chips: nothing
        QCOMPARE(f.c->natureSelection(), QList<bool>(5, true));
    }

    void repliesAndFailures() {
        Fixture f;
        f.c->startAccountStatement();
        f.c->setAccount("C100");
        f.ledger->reply = LedgerResponse{true, {entry("10", "0.00", "-10")}, {}};
        QSignalSpy rows(f.c.get(), &AccountStatementController::rowsChanged);
        f.load();
        // The counter goes up with a good reply and stays at 1 through the refusal and the offline
        // load that follow.
        QCOMPARE(f.c->refreshCounter(), 1);
        QCOMPARE(rows.size(), 1);
        // A refusal keeps the rows of the last good reply.
        f.ledger->reply = LedgerResponse{false, {}, "Account Number is Invalid."};
        f.load();
        QCOMPARE(f.c->errorText(), QString("Account Statement Account Number is Invalid."));
        QCOMPARE(f.c->ledger().rows.size(), 1);
        QCOMPARE(f.c->refreshCounter(), 1);
        // Offline the load ends silently and sends nothing.
        f.online = false;
        // The error of the refused load is cleared even though this one sends nothing: the count
        // of requests stays at the two from before.
        f.load();
        QCOMPARE(f.c->errorText(), QString());
        QCOMPARE(f.ledger->requests.size(), 2);
    }

    void secondLoadWhileBusyDoesNothing() {
        Fixture f;
        ReplyGate gate;
        f.ledger->gate = &gate;
        f.c->startAccountStatement();
        f.c->setAccount("C100");
        f.load();
        QVERIFY(f.c->busy());
        // The second load is dropped, not queued: there is one request now, and the controller is
        // idle once that single reply is let through.
        f.load();
        QCOMPARE(f.ledger->requests.size(), 1);
        Q_EMIT gate.opened();
        QCoreApplication::processEvents();
        QVERIFY(!f.c->busy());
    }

    void accountCheckWaitsForTheList() {
        // No list loaded yet: the account is asked for and the server decides; the user is not
        // told their own account is not valid.
        Fixture f(QStringList{});
        // Replaces the fixture's list, which was marked as loaded but empty, with one that is not
        // loaded. With a loaded list, C100 would be refused as not valid.
        f.accounts.setList(AccountCodeList{false, {}, {}});
        f.c->startAccountStatement();
        f.c->setAccount("C100");
        f.load();
        QCOMPARE(f.c->errorText(), QString());
        QCOMPARE(f.ledger->requests.size(), 1);
    }

    void defaultAccount() {
        Fixture stored;
        // C200 is second in the list, so getting it shows that the stored default was used and not
        // the first account.
        stored.storedDefault = QStringLiteral("C200");
        stored.c->startAccountStatement();
        QCOMPARE(stored.c->account(), QString("C200"));
        Fixture single(QStringList{});
        single.c->startAccountStatement();
        QCOMPARE(single.c->account(), QString());
        // The list arrives later with one code: it fills the empty field.
        single.accounts.setList(AccountCodeList{true, {"C300"}, {}});
        QCOMPARE(single.c->account(), QString("C300"));
        // The field now holds C300, so a later list with another single code leaves it alone, even
        // though C300 is no longer in that list.
        single.accounts.setList(AccountCodeList{true, {"C400"}, {}});
        QCOMPARE(single.c->account(), QString("C300"));
    }

    // Only a blank field is filled: by a remembered default that is not blank, else by the only
    // account; a stored record that can't be read is logged and the only account still applies.
    void defaultAccountRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored"); // "!" for a record that can't be read
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("logged");
        // The default is taken although C200 is not in this test's list, which holds C300 alone.
        QTest::newRow("blank field takes the default") << "  "
                                                       << "C200"
                                                       << "C200" << false;
        QTest::newRow("typed account stays") << "C900"
                                             << "C200"
                                             << "C900" << false;
        QTest::newRow("blank default, only account") << ""
                                                     << "   "
                                                     << "C300" << false;
        QTest::newRow("unreadable record, only account") << ""
                                                         << "!"
                                                         << "C300" << true;
    }
    void defaultAccountRules() {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QFETCH(bool, logged);
        Fixture f(QStringList{"C300"});
        // For "!" the callback throws, so the same text put in storedDefault on the next line is
        // never handed out.
        f.storedRecordUnreadable = stored == "!";
        f.storedDefault = stored;
        f.c->setAccount(field);
        f.c->startAccountStatement();
        QCOMPARE(f.c->account(), expected);
        QCOMPARE(f.logged.join('\n').contains("AccountStatement default account "), logged);
    }

    void suggestions() {
        Fixture f({"21", "1", "12", "31"});
        // The exact code comes first, then the one that starts with the text, then those that
        // contain it: 1, 12, then 21 and 31.
        QCOMPARE(f.c->accountStatementSuggestions("1"), (QStringList{"1", "12", "21", "31"}));
        QVERIFY(f.c->accountStatementSuggestions("  ").isEmpty());
        QStringList many;
        for (int i = 0; i < 50; ++i)
            many.append(QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')));
        // All fifty codes, A00 to A49, match "a" without regard to case, so the length of the
        // result is set by the limit alone.
        QCOMPARE(rankedAccountSuggestions(many, "a").size(), kMaxSuggestions);
    }

    void columnWidthsAreClampedAndSaved() {
        Fixture f;
        f.c->startAccountStatement();
        f.c->resizeAccountStatementColumn("Narration", 10);
        f.c->resizeAccountStatementColumn("Debit", 900);
        QCOMPARE(f.c->columnWidths().value("Narration"), 60.0);
        QCOMPARE(f.c->columnWidths().value("Debit"), 500.0);
        // The width is in the store while the first controller is still alive, so it is saved on
        // resizing and not on destruction.
        QCOMPARE(f.layouts.readTableColumnWidths("accountStatement").value("Debit"), 500.0);
        // A new controller starts from the saved widths.
        AccountStatementDeps d;
        d.layouts = &f.layouts;
        // Built with the width store alone, so starting has to work without a service or an
        // account source.
        AccountStatementController again(d);
        again.startAccountStatement();
        QCOMPARE(again.columnWidths().value("Narration"), 60.0);
    }

    void totals() {
        const QList<LedgerEntry> rows{entry("1,000.00", "0.00", "5"), entry("0.00", "250", "6"),
                                      entry("n/a", "0.00", "-1,250.5")};
        const LedgerTotals t = ledgerTotals(rows);
        QCOMPARE(t.records, 3);
        // "n/a" adds nothing to the sum and does not spoil it: 1,000.00 + 0.00 gives 1,000.00.
        QCOMPARE(t.debit, QString("1,000.00"));
        QCOMPARE(t.credit, QString("250.00"));
        // The balance is the last row's, put into two decimals, not a sum; adding up the three
        // would give -1,239.50.
        QCOMPARE(t.balance, std::optional<QString>("-1,250.50"));
        const LedgerTotals empty = ledgerTotals({});
        QCOMPARE(empty.records, 0);
        QCOMPARE(empty.debit, QString("0.00"));
        // Without rows there is no balance at all, which differs from a balance of zero.
        QVERIFY(!empty.balance);
        const QList<StatementCell> cells = ledgerCells(rows.first());
        QCOMPARE(cells.size(), accountStatementColumns().size());
        QCOMPARE(cells.at(4).text, QString("1,000.00"));
        QCOMPARE(cells.at(4).tone, CellTone::debit);
        QCOMPARE(cells.at(5).tone, CellTone::credit); // "0.00" keeps its colour
    }
};

// The controller needs no widgets, so a core application without a GUI is enough. The moc file is
// included below because the test class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestAccountStatement)
#include "test_account_statement.moc"
