// Finding an account by what the dealer knows: Enter in a lookup field, the grouped suggestions,
// the keyboard picker for several matches, and the share-of-total helper of the account cards.
#include "app/accounts/account_codes.h"
#include "app/accounts/account_lookup.h"
#include "app/accounts/client_directory.h"
#include "app/accounts/ui/account_picker_overlay.h"
#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/ui/account_position_panel.h"
#include "app/ui_kit/columns/column_layout_store.h"

#include <QCompleter>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using app::accounts::ClientDirectoryEntry;
using app::accounts::ui::AccountPickerOverlay;
using app::portfolio::DAccountPosition;

namespace {

// E-mail and mobile default to empty, so a row can leave them out; the mobile suggestions below
// depend on such rows.
ClientDirectoryEntry entry(const QString& code, const QString& name, const QString& cnic,
                           const QString& email = {}, const QString& mobile = {}) {
    ClientDirectoryEntry e;
    e.clientCode = code;
    e.clientName = name;
    e.cnicNo = cnic;
    e.email = email;
    e.mobileNo = mobile;
    return e;
}

// The rows pull exact and substring matching apart: "ali" equals two names when case is ignored,
// but is contained in all four. C100 and C101 also share a CNIC, and C100 alone has a mobile
// number. Tests pick rows by index and expect matches in this order, and another name containing
// "ali" would change their counts.
const QList<ClientDirectoryEntry> kRows = {
    entry("C100", "ALI", "35202-1", "ali@x", "0300-1"),
    entry("C101", "Ali", "35202-1", "ali2@x"),
    entry("C200", "Alia Raza", "35202-2"),
    entry("C300", "Bilal Ali", "35202-3"),
};

// A position controller over a directory of kRows and accounts C100..C300; it never loads.
struct LookupFixture {
    LookupFixture() {
        accounts.setList({true, {"C100", "C101", "C200", "C300"}, {}});
        // The entries go in as a JSON reply, so lookups run on what the directory read from it and
        // not on kRows itself.
        QJsonArray rows;
        for (const auto& e : kRows)
            rows.append(QJsonObject{{"clientCode", e.clientCode},
                                    {"clientName", e.clientName},
                                    {"cnicNo", e.cnicNo},
                                    {"email", e.email},
                                    {"mobileNo", e.mobileNo}});
        directory.initDockedOutAccountList(QJsonObject{{"accounts", rows}});
        // The deps hold pointers to two members of this fixture, so the controller must not be
        // used after the fixture is gone.
        app::portfolio::AccountPositionDeps d;
        d.accounts = &accounts;
        d.directory = &directory;
        d.networkAvailable = [] { return false; }; // a selection is checked, never sent
        controller = std::make_unique<DAccountPosition>(d);
    }
    app::accounts::FixedAccountSource accounts;
    // Declared ahead of directory, whose initialiser uses it: members are initialised in
    // declaration order.
    const app::accounts::AccountDirectoryDeps noService;
    app::accounts::AccountDirectoryController directory{noService};
    // Declared last and so destroyed first, while the accounts and the directory it was given
    // still exist.
    std::unique_ptr<DAccountPosition> controller;
};

} // namespace

class TestAccountPicker : public QObject {
    Q_OBJECT
private slots:
    void resolveLookupField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        // The enum travels as an int, a type that the test table and QCOMPARE handle without
        // registration.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("codes"); // the matches
        QTest::addColumn<QString>("error");
        using R = DAccountPosition::LookupResolution;
        // Ignoring case, "ali" equals ALI and Ali. Alia Raza and Bilal Ali merely contain it, so
        // they stay out once an exact name is found.
        QTest::newRow("two exact names: the picker, no substring matches")
            << "name"
            << "ali"
            << "" << int(R::severalMatch) << QStringList{"C100", "C101"} << "";
        // Both candidates carry this CNIC, so narrowing by it removes neither and the outcome is
        // still several matches.
        QTest::newRow("a shared CNIC keeps both")
            << "name"
            << "ali"
            << "35202-1" << int(R::severalMatch) << QStringList{"C100", "C101"} << "";
        // A selection loads the account at once: offline here, so the load says so.
        QTest::newRow("one e-mail selects")
            << "email"
            << "ALI2@X"
            << "" << int(R::selected) << QStringList{"C101"} << DAccountPosition::kNoInternet;
        // No name equals "raza", so containing it is enough and C200 is found. The CNIC would
        // leave nothing, and the match wins over it.
        QTest::newRow("a CNIC that matches none is dropped")
            << "name"
            << "raza"
            << "99999" << int(R::selected) << QStringList{"C200"} << DAccountPosition::kNoInternet;
        // The message quotes the text as typed, with its spaces.
        QTest::newRow("nothing found")
            << "mobile"
            << " 0399 "
            << "" << int(R::refused) << QStringList{} << "No account found for \" 0399 \"";
        // Spaces alone count as no input: no matches, and no error either.
        QTest::newRow("blank") << "name"
                               << "  "
                               << "" << int(R::nothing) << QStringList{} << "";
    }
    // Each row gets its own fixture, so no selection or error text carries over from the row
    // before.
    void resolveLookupField() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        QFETCH(int, outcome);
        QFETCH(QStringList, codes);
        QFETCH(QString, error);
        LookupFixture f;
        const auto r = f.controller->resolveLookupField(field, text, detail);
        QCOMPARE(int(r.outcome), outcome);
        // The lists are compared element by element, so the matches must also come in directory
        // order.
        QStringList got;
        for (const auto& e : r.matches)
            got << e.clientCode;
        QCOMPARE(got, codes);
        // A non-empty error does not mean a refusal: a selection made offline succeeds and still
        // leaves the no-internet text.
        QCOMPARE(f.controller->errorText(), error);
        // A selection fills the fields from the entry found, not from what was typed: the "raza"
        // row, given 99999, ends with CNIC 35202-2.
        if (outcome == DAccountPosition::LookupResolution::selected) {
            QCOMPARE(f.controller->accountText(), codes.first());
            QCOMPARE(f.controller->lookupFields().cnic, r.matches.first().cnicNo);
        }
    }

    // With default deps there is no directory to search. The lookup is refused with a message of
    // its own, so the dealer is not told that the account does not exist.
    void aLookupWithoutTheDirectorySaysSo() {
        app::portfolio::AccountPositionDeps d;
        DAccountPosition c(d);
        QCOMPARE(int(c.resolveLookupField("name", "ali").outcome),
                 int(DAccountPosition::LookupResolution::refused));
        QCOMPARE(c.errorText(), DAccountPosition::kDirectoryNotLoaded);
    }

    // "ali" is contained in all four names, but C100 and C101 share a CNIC and, case aside, a
    // name. They fold into one item, which leaves three.
    void suggestionsGroupOnePersonsAccounts() {
        const auto items = app::accounts::buildDirectorySuggestions(kRows, "name", "ali");
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).title, QString("2 accounts"));
        QCOMPARE(items.at(0).value, QString("ALI")); // the first entry's value as stored
        QCOMPARE(items.at(0).detail, QString("35202-1"));
        QCOMPARE(items.at(0).subtitle, QString("35202-1  ·  C100 ALI  ·  C101 Ali"));
        // A person with a single account is titled by the account code; a group shows its count
        // there and moves the codes to the subtitle.
        QCOMPARE(items.at(1).title, QString("C200"));
        QCOMPARE(items.at(1).subtitle, QString("Alia Raza  ·  35202-2"));
        QCOMPARE(items.at(2).value, QString("Bilal Ali"));
        // The mobile field leaves out the accounts without a number.
        QCOMPARE(app::accounts::buildDirectorySuggestions(kRows, "mobile", "0300").size(), 1);
    }

    // Every name contains "name" and every CNIC differs, so nothing is filtered out or grouped:
    // the drop from 45 to 40 is the limit itself.
    void suggestionsStopAtForty() {
        QList<ClientDirectoryEntry> many;
        for (int i = 0; i < 45; ++i)
            many.append(
                entry(QString("C%1").arg(i), QString("Name %1").arg(i), QString::number(i)));
        QCOMPARE(app::accounts::buildDirectorySuggestions(many, "name", "name").size(), 40);
    }

    void percentOfTotal_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("total");
        QTest::addColumn<double>("share");
        QTest::newRow("a quarter") << "250"
                                   << "1000" << 25.0;
        QTest::newRow("all") << "1000"
                             << "1000" << 100.0;
        QTest::newRow("zero part") << "0"
                                   << "1000" << 0.0;
        // A negative part gives 0, not the -0.5 of plain division.
        QTest::newRow("negative part") << "-5"
                                       << "1000" << 0.0;
        // An empty total gives 0, unlike the total "0", which gives infinity in the test further
        // down.
        QTest::newRow("empty total") << "5"
                                     << "" << 0.0;
        // Text with a grouping comma is not read as a number: the result is 0, where 1000 of 2000
        // would be 50.
        QTest::newRow("grouping commas") << "1,000"
                                         << "2000" << 0.0;
        // The sign of the total is kept: 10 / -100 * 100 = -10.
        QTest::newRow("negative total") << "10"
                                        << "-100" << -10.0;
    }
    void percentOfTotal() {
        QFETCH(QString, part);
        QFETCH(QString, total);
        QFETCH(double, share);
        // QCOMPARE allows doubles a relative tolerance, which vanishes at zero, so the rows
        // expecting 0 need exactly 0.
        QCOMPARE(app::accounts::percentOfTotalText(part, total), share);
    }

    // isinf also accepts negative infinity, so the second check settles the sign.
    void percentOfAZeroTotalIsInfinite() {
        QVERIFY(std::isinf(app::accounts::percentOfTotalText("5", "0")));
        QVERIFY(app::accounts::percentOfTotalText("5", "0") > 0);
    }

    void pickerKeys() {
        // C300 is left out, which makes C200 the last row and the one Return must choose.
        const QList<ClientDirectoryEntry> three = {kRows.at(0), kRows.at(1), kRows.at(2)};
        AccountPickerOverlay picker(three);
        QCOMPARE(picker.accessibleName(), QString("3 accounts match — select one"));
        QCOMPARE(AccountPickerOverlay::detailLine(kRows.at(0)),
                 QString("0300-1  ·  35202-1  ·  ali@x"));
        QSignalSpy chosen(&picker, &AccountPickerOverlay::chosen);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QTRY_VERIFY(picker.list()->hasFocus()); // the first entry, after the first frame
        QCOMPARE(picker.highlighted(), 0);
        QTest::keyClick(picker.list(), Qt::Key_Up); // already the first
        QCOMPARE(picker.highlighted(), 0);
        // Three presses from row 0 go 1, 2, 2: the highlight stops at the end and does not wrap.
        QTest::keyClick(picker.list(), Qt::Key_Down);
        QTest::keyClick(picker.list(), Qt::Key_Down);
        QTest::keyClick(picker.list(), Qt::Key_Down); // already the last
        QCOMPARE(picker.highlighted(), 2);
        // The picker's highlight and the list's own current row have to agree.
        QCOMPARE(picker.list()->currentRow(), 2);
        QTest::keyClick(picker.list(), Qt::Key_Return);
        QVERIFY(!picker.isVisible()); // closed before the choice is announced
        QCOMPARE(chosen.count(), 1);
        // The signal carries the whole entry, unpacked here from the first argument of the first
        // emission.
        QCOMPARE(chosen.first().first().value<ClientDirectoryEntry>().clientCode, QString("C200"));
    }

    // Escape rejects the dialog and emits nothing, so a listener on chosen cannot mistake it for a
    // choice.
    void escapeClosesWithoutAChoice() {
        AccountPickerOverlay picker(kRows);
        QSignalSpy chosen(&picker, &AccountPickerOverlay::chosen);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QTRY_VERIFY(picker.list()->hasFocus());
        QTest::keyClick(picker.list(), Qt::Key_Escape);
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.result(), int(QDialog::Rejected));
        QCOMPARE(chosen.count(), 0);
    }

    // In the Account Position panel: typing suggests the grouped matches, Enter with several
    // exact matches opens the picker, and the choice fills the row.
    void thePanelsLookupFields() {
        // The fixture and the layout store come before the panel, so the panel is destroyed first,
        // while both pointers it received are still valid.
        LookupFixture f;
        app::ui_kit::columns::MemoryColumnLayoutStore layout;
        app::portfolio::ui::AccountPositionPanel panel(f.controller.get(), &layout);
        panel.resize(1200, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* name = panel.findChild<QLineEdit*>("accountPositionLookup_name");
        QVERIFY(name);
        QTest::keyClicks(name, "ali");
        // The completer is looked up as a child of the line edit, so the field has to own it.
        auto* suggest = name->findChild<QCompleter*>();
        QVERIFY(suggest);
        QCOMPARE(suggest->model()->rowCount(), 3);
        QCOMPARE(suggest->model()->index(0, 0).data().toString(),
                 QString("2 accounts  —  35202-1  ·  C100 ALI  ·  C101 Ali"));
        // The popup is put away first, so that Return acts on the typed text and not on a
        // suggestion.
        suggest->popup()->hide();
        QTest::keyClick(name, Qt::Key_Return);
        // A QPointer turns null when the picker is deleted, which the last check of this test
        // waits for.
        QPointer<AccountPickerOverlay> picker = panel.findChild<AccountPickerOverlay*>();
        QVERIFY(picker);
        QTRY_VERIFY(picker->isVisible());
        // Two rows against three suggestions: Enter takes the exact names, C100 and C101, and one
        // Down then reaches C101.
        QCOMPARE(picker->list()->count(), 2);
        QTRY_VERIFY(picker->list()->hasFocus());
        QTest::keyClick(picker->list(), Qt::Key_Down);
        QTest::keyClick(picker->list(), Qt::Key_Return);
        // Checked without waiting: the choice has to reach the controller before the key press
        // returns.
        QCOMPARE(f.controller->accountText(), QString("C101"));
        QCOMPARE(f.controller->lookupFields().email, QString("ali2@x"));
        QTRY_VERIFY(!picker); // closed and gone
    }
};

QTEST_MAIN(TestAccountPicker)
#include "test_account_picker.moc"
