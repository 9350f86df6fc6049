/*
 * Changes the user's watchlists through the controller, the dialogs and the symbol picker, and
 * follows each change to the store, the fake server and the feed. An accepted change shows in the
 * store at once and is then written as the complete set of lists; a refused one leaves store,
 * server and feed alone. Which list is selected is local state and causes no write. Saved lists
 * are checked by decoding the last request body, so the encoding is covered along with the change.
 * The later tests run the same operations through the real header and reload the result into a
 * second store.
 */
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/watch/favourite_symbol_options.h"
#include "app/watch/ui/favourite_symbol_picker.h"
#include "app/watch/ui/watch_header_slot.h"
#include "app/watch/ui/watch_list_dialogs.h"
#include "watch_menu_fixture.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using namespace app::watch;

namespace {

using Lists = QList<QPair<QString, QStringList>>;

// Order and repeated names are kept, because the tests and the controller address a list by its
// index.
WatchListGroups groupsOf(const Lists& lists) {
    WatchListGroups out;
    for (const auto& [name, keys] : lists)
        out.append({name, keys});
    return out;
}

// Names in list order, so one comparison covers number, order and spelling.
QStringList namesOf(const WatchListGroups& groups) {
    QStringList out;
    for (const WatchListGroup& g : groups)
        out.append(g.name);
    return out;
}

// The lists the last write sent, read back as the server would hand them out.
WatchListGroups lastSaved(const FakeWatchApi& api) {
    // Without a write there is no last element to read; an empty result stands for "nothing
    // saved".
    if (api.puts.isEmpty())
        return {};
    // A recorded write is a pair whose second part is the request body. The lists travel in it as
    // one encoded text field.
    const QString text = api.puts.last().second.value("user_fav_list").toString();
    // Text that cannot be decoded also comes back as no lists, so a broken encoding fails any
    // comparison with a list that is not empty.
    return decodeWatchListGroups(text, {}).value_or(WatchListGroups{});
}

// The entries stand in an order at odds with the expected ranking: FUT OGDC comes before REG OGDC,
// and a match in the middle of a name comes second. A search that kept the master's order would
// fail. A positive extra appends REG symbols S00, S01 and so on, under one shared name.
SymbolMaster pickerMaster(int extra = 0) {
    SymbolMaster m;
    SymbolListEntity list;
    list.success = true;
    const QList<QStringList> rows{{"FUT", "OGDC", "Oil and Gas Development"},
                                  {"REG", "XYZ", "Big Oga Traders"},
                                  {"REG", "POGL", "Pak Oilfields"},
                                  {"REG", "OGDC", "Oil and Gas Development"},
                                  {"REG", "ABC", "Ogra Holdings"},
                                  {"REG", "LUCK", "Lucky Cement"},
                                  {"REG", "PSO", "State Oil"},
                                  {"REG", "PPL", "Petroleum"}};
    for (const QStringList& r : rows)
        list.symbols.append({r[0], r[1], r[2], "", "", "", "NO", "", "N"});
    for (int i = 0; i < extra; ++i)
        list.symbols.append({"REG", QStringLiteral("S%1").arg(i, 2, 10, QChar('0')), "Many", "", "",
                             "", "NO", "", "N"});
    m.setSymbolList(list);
    return m;
}

// Writes an offer in the MARKET_CODE form of the stored keys, such as REG_OGDC, which keeps the
// expected tables short.
QStringList keysOf(const QList<SymbolEntity>& options) {
    QStringList out;
    for (const SymbolEntity& s : options)
        out.append(s.market + u'_' + s.symbolCode);
    return out;
}

} // namespace

// Tests that touch lists work on their own MenuFixture, so the write and subscription counts start
// from a known state and the slots do not depend on their order.
class TestWatchListMenu : public QObject {
    Q_OBJECT
private slots:
    void listNameOperations_data();
    void listNameOperations();
    void deleteRules_data();
    void deleteRules();
    void newListIsEmptyAndSwitchingBackSubscribesAll();
    void pickerRanksOffers_data();
    void pickerRanksOffers();
    void pickerAddsToSelectedList_data();
    void pickerAddsToSelectedList();
    void pickerSaysWhenNothingMatches();
    void nameDialogSavesOnlyNonBlankText_data();
    void nameDialogSavesOnlyNonBlankText();
    void manageDialogRowsFollowTheLists();
    void longNamesElideAndLeaveTheButtonsInView();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void menuRoundTripSurvivesANewSignIn();
    void dialogsAndOffersTakeTheOpenersTheme();
};

// Every row starts from Main and Banks with Banks, index 1, selected. The index column has no
// meaning for "add". The writes column doubles as the verdict: 1 for an accepted change, 0 for an
// ignored one.
void TestWatchListMenu::listNameOperations_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("writes");
    const QStringList before{"Main", "Banks"};
    QTest::newRow("add trims and selects")
        << "add" << -1 << "  Growth  " << QStringList{"Main", "Banks", "Growth"} << 2 << 1;
    // Names need not be unique. The second Main becomes a list of its own at index 2.
    QTest::newRow("add a name already used")
        << "add" << -1 << "Main" << QStringList{"Main", "Banks", "Main"} << 2 << 1;
    QTest::newRow("add blank is ignored") << "add" << -1 << "   " << before << 1 << 0;
    QTest::newRow("rename trims, keeps selection")
        << "rename" << 0 << " Core " << QStringList{"Core", "Banks"} << 1 << 1;
    // Saving an unchanged name is not filtered out: it costs a write and a revision like a real
    // rename.
    QTest::newRow("rename to the same name still saves")
        << "rename" << 1 << "Banks" << before << 1 << 1;
    QTest::newRow("rename blank is ignored") << "rename" << 0 << " \t " << before << 1 << 0;
    // With two lists, index 2 is the first one past the end.
    QTest::newRow("rename out of range") << "rename" << 2 << "X" << before << 1 << 0;
    QTest::newRow("rename negative") << "rename" << -1 << "X" << before << 1 << 0;
    const QString longName = QString(500, u'W');
    // The expected name is cut with the controller's own constant, so the test follows the limit
    // if it changes.
    const QString kept = longName.left(WatchController::kMaxWatchListName);
    QTest::newRow("add a 500-character name keeps its first 40")
        << "add" << -1 << longName << QStringList{"Main", "Banks", kept} << 2 << 1;
    QTest::newRow("rename to a 500-character name keeps its first 40")
        << "rename" << 0 << longName << QStringList{kept, "Banks"} << 1 << 1;
}

void TestWatchListMenu::listNameOperations() {
    QFETCH(QString, op);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QStringList, names);
    QFETCH(int, selected);
    QFETCH(int, writes);
    MenuFixture f;
    f.lists(groupsOf({{"Main", {"REG_OGDC"}}, {"Banks", {"REG_PPL", "REG_HUBC"}}}));
    f.controller.selectWatchList(1);
    // Selecting Banks has already reached the feed. Clearing it leaves just the traffic of the
    // operation under test.
    f.feed.clear();
    const int revision = f.store.revision();
    const QStringList rowsBefore = {"REG_PPL", "REG_HUBC"};
    // Both operations share the checks below; the op column selects the call.
    if (op == "add")
        f.controller.addWatchList(name);
    else
        f.controller.renameWatchList(index, name);
    QCOMPARE(namesOf(f.store.groups()), names);
    QCOMPARE(f.store.selectedIndex(), selected);
    QCOMPARE(int(f.api.puts.size()), writes);
    // Ties the revision to the writes, so an ignored change must not make the store's observers
    // think that something happened.
    QCOMPARE(f.store.revision(), revision + writes); // one bump per accepted change
    if (writes)
        QCOMPARE(namesOf(lastSaved(f.api)), names);
    // Renaming keeps the keys; an added list is empty and shows no rows.
    QCOMPARE(f.store.groups()[0].keys, QStringList{"REG_OGDC"});
    if (op == "add" && writes) {
        QVERIFY(f.store.selectedKeys().isEmpty());
        QCOMPARE(f.controller.quoteRows().size(), 0);
        // The new list is selected at once, so the rows of Banks are dropped in one call. As the
        // new list has no keys, there is nothing to subscribe.
        QCOMPARE(f.feed.unsubscribed, QList<QStringList>{rowsBefore});
        QVERIFY(f.feed.subscribed.isEmpty());
    } else {
        // After a rename or an ignored request Banks stays on show with its two rows, and the feed
        // hears nothing.
        QCOMPARE(f.controller.quoteRows().size(), 2);
        QVERIFY(f.feed.subscribed.isEmpty());
        QVERIFY(f.feed.unsubscribed.isEmpty());
    }
}

// An empty subscribed column marks a refused deletion. For an accepted one it names the keys of
// the list shown afterwards, which is the one at index 0.
void TestWatchListMenu::deleteRules_data() {
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("remove");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("subscribed");
    QTest::newRow("the only list stays") << 1 << 0 << 0 << QStringList{"A"} << QStringList{};
    QTest::newRow("second while selected: first shown")
        << 2 << 1 << 1 << QStringList{"A"} << QStringList{"REG_OGDC", "REG_PPL"};
    // Removing A moves B from index 1 to 0, so B stays on show. It is still subscribed again,
    // because its rows are loaded anew.
    QTest::newRow("first while second selected: former second at 0")
        << 2 << 1 << 0 << QStringList{"B"} << QStringList{"REG_HUBC"};
    // C was selected and survives at index 1, yet the selection goes to A: a deletion resets it to
    // 0 instead of following the list.
    QTest::newRow("middle while last selected: first shown")
        << 3 << 2 << 1 << QStringList{"A", "C"} << QStringList{"REG_OGDC", "REG_PPL"};
    QTest::newRow("out of range") << 2 << 1 << 2 << QStringList{"A", "B"} << QStringList{};
    QTest::newRow("negative") << 2 << 0 << -1 << QStringList{"A", "B"} << QStringList{};
}

void TestWatchListMenu::deleteRules() {
    QFETCH(int, lists);
    QFETCH(int, selected);
    QFETCH(int, remove);
    QFETCH(QStringList, names);
    QFETCH(QStringList, subscribed);
    MenuFixture f;
    const Lists all{{"A", {"REG_OGDC", "REG_PPL"}}, {"B", {"REG_HUBC"}}, {"C", {"FUT_LUCK"}}};
    // Takes the first one, two or three of the prepared lists, as the row asks.
    f.lists(groupsOf(all.mid(0, lists)));
    f.controller.selectWatchList(selected);
    f.feed.clear();
    // The verdict is derived from the table and not from the call, since deleteWatchList returns
    // nothing that is looked at here.
    const bool accepted = !subscribed.isEmpty();
    f.controller.deleteWatchList(remove);
    QCOMPARE(namesOf(f.store.groups()), names);
    QCOMPARE(f.store.selectedIndex(), accepted ? 0 : selected);
    QCOMPARE(int(f.api.puts.size()), accepted ? 1 : 0);
    if (!accepted) {
        QVERIFY(f.feed.subscribed.isEmpty());
        // A refused deletion wrote nothing, so there is no saved state to compare.
        return;
    }
    QCOMPARE(namesOf(lastSaved(f.api)), names);
    // One request carries all keys of the list now shown, instead of one request per symbol.
    QCOMPARE(f.feed.subscribed.size(), 1);
    QCOMPARE(f.feed.subscribed.first().first, QString("wl"));
    QCOMPARE(f.feed.subscribed.first().second, subscribed);
    QCOMPARE(f.feed.unsubscribed.size(), 1); // the deleted list's rows went first
    QStringList shown;
    for (const QuoteTick& q : f.controller.quoteRows())
        shown.append(q.key());
    // The grid must hold the same keys in the same order as the subscription, or quotes would
    // arrive for rows that are not there.
    QCOMPARE(shown, subscribed);
}

// Checks that an empty list sends no subscription, and that returning to the old list asks for all
// its symbols again.
void TestWatchListMenu::newListIsEmptyAndSwitchingBackSubscribesAll() {
    MenuFixture f;
    f.lists(groupsOf({{"A", {"REG_OGDC", "REG_PPL"}}}));
    f.controller.addWatchList("Empty");
    QVERIFY(f.feed.subscribed.isEmpty());
    // The already selected chip (or Arrow Right on the last one) changes nothing.
    f.controller.selectWatchList(1);
    // The single unsubscribe dates from the add, which took the rows of A off the screen.
    // Selecting index 1 a second time adds nothing to it.
    QVERIFY(f.feed.subscribed.isEmpty() && f.feed.unsubscribed.size() == 1);
    f.controller.selectWatchList(0);
    QCOMPARE(f.feed.subscribed.size(), 1);
    // Both keys are asked for again, since the add had dropped them.
    QCOMPARE(f.feed.subscribed.first().second, (QStringList{"REG_OGDC", "REG_PPL"}));
    QCOMPARE(int(f.api.puts.size()), 1); // the choice of list is not stored
}

// The ranks are easiest to read from " og ": OGDC starts with it, the name Ogra Holdings starts
// with it, the code POGL contains it and the name Big Oga Traders contains it. Case and outer
// blanks do not count.
void TestWatchListMenu::pickerRanksOffers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offers");
    QTest::newRow("lower case: code start, name start, code contains, name contains")
        << " og " << QStringList{"REG_OGDC", "FUT_OGDC", "REG_ABC", "REG_POGL", "REG_XYZ"};
    // Both entries have the same code, so the market decides. The master lists FUT first, which
    // shows that the order is made by the ranking.
    QTest::newRow("equal code first, REG before FUT")
        << "OGDC" << QStringList{"REG_OGDC", "FUT_OGDC"};
    // PPL and PSO have three letters and come before POGL with four. OGDC arrives last through its
    // name, by the "p" in Development.
    QTest::newRow("shorter code before longer, then by code")
        << "P" << QStringList{"REG_PPL", "REG_PSO", "REG_POGL", "REG_OGDC", "FUT_OGDC"};
    QTest::newRow("blank offers nothing") << "  " << QStringList{};
    QTest::newRow("no match") << "QQ" << QStringList{};
}

void TestWatchListMenu::pickerRanksOffers() {
    QFETCH(QString, typed);
    QFETCH(QStringList, offers);
    const SymbolMaster master = pickerMaster();
    // The matching function and the model are held to the same table, so the list on screen cannot
    // drift from the ranking.
    QCOMPARE(keysOf(matchFavouriteSymbolOptions(master, typed)), offers);
    FavouriteSymbolOptionsModel model(master);
    // Watches the model's signals and indexes while the query changes, and turns a breach of the
    // item model rules into a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setQuery(typed);
    QCOMPARE(model.rowCount(), int(offers.size()));
    if (!offers.isEmpty()) {
        const QModelIndex first = model.index(0);
        // Market and symbol are separate roles; joined with an underscore they give the key again,
        // here for the best offer.
        QCOMPARE(first.data(FavouriteSymbolOptionsModel::MarketRole).toString() + u'_' +
                     first.data(FavouriteSymbolOptionsModel::SymbolRole).toString(),
                 offers.first());
    }
}

// The revealed column also says whether anything is saved: a symbol already listed is shown to the
// user but changes no list.
void TestWatchListMenu::pickerAddsToSelectedList_data() {
    QTest::addColumn<bool>("noLists");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("revealed");
    QTest::newRow("new symbol appended and subscribed")
        << false << "hu" << QStringList{"REG_OGDC", "REG_HUBC"} << false;
    QTest::newRow("listed symbol only revealed")
        << false << "ogdc" << QStringList{"REG_OGDC"} << true;
    // The picker can be used before the user has a list. The symbol then goes into a new one named
    // Favourite, not into nowhere.
    QTest::newRow("no list: Favourite made first")
        << true << "LUCK" << QStringList{"FUT_LUCK"} << false;
}

void TestWatchListMenu::pickerAddsToSelectedList() {
    QFETCH(bool, noLists);
    QFETCH(QString, typed);
    QFETCH(QStringList, keys);
    QFETCH(bool, revealed);
    MenuFixture f;
    // Left out for the row without lists, so the store is still empty when the symbol is chosen.
    if (!noLists)
        f.lists(groupsOf({{"Main", {"REG_OGDC"}}}));
    AddSymbolToFavouritesField picker(f.controller, f.master);
    QSignalSpy reveal(&f.controller, &WatchController::revealSymbol);
    QTest::keyClicks(&picker.field(), typed);
    QCOMPARE(picker.field().text(), typed.toUpper()); // typed letters show as capitals
    // Guards the next step: option 0 has to exist before it can be chosen.
    QVERIFY(picker.options().rowCount() > 0);
    picker.chooseOption(0);
    QCOMPARE(f.store.selectedKeys(), keys);
    QCOMPARE(f.store.selectedList()->name, noLists ? QString("Favourite") : QString("Main"));
    QCOMPARE(reveal.size(), revealed ? 1 : 0);
    // Revealing and writing exclude each other: a listed symbol gives one reveal and no write, a
    // new one the reverse.
    QCOMPARE(f.api.puts.isEmpty(), revealed);
    if (!revealed) {
        QCOMPARE(lastSaved(f.api), f.store.groups());
        // The subscription names the whole list and not just the addition: REG_OGDC goes out again
        // together with REG_HUBC.
        QCOMPARE(f.feed.subscribed.last().second, keys);
        QCOMPARE(int(f.controller.quoteRows().size()), int(keys.size()));
    }
    // The retrying check runs the event loop; a plain comparison would still see the typed text.
    QTRY_VERIFY(picker.field().text().isEmpty()); // emptied a loop turn later
    // Emptying the field takes the offers down with it, since a blank query matches nothing.
    QCOMPARE(picker.options().rowCount(), 0);
}

// Enter on a symbol the master list does not know adds nothing and says so; the text stays to
// be mended.
void TestWatchListMenu::pickerSaysWhenNothingMatches() {
    MenuFixture f;
    f.lists(groupsOf({{"Main", {"REG_OGDC"}}}));
    AddSymbolToFavouritesField picker(f.controller, f.master);
    // The notice is a signal of the picker, so this test needs no dialog or toast to see it.
    QSignalSpy notices(&picker, &AddSymbolToFavouritesField::noMatch);
    QTest::keyClicks(&picker.field(), "zzqx");
    QCOMPARE(picker.options().rowCount(), 0);
    QTest::keyClick(&picker.field(), Qt::Key_Return);
    QCOMPARE(notices.size(), 1);
    // The notice quotes the text as the field shows it, in capitals.
    QCOMPARE(notices.at(0).at(0).toString(), QString("No match for ZZQX"));
    QCOMPARE(f.store.selectedKeys(), QStringList{"REG_OGDC"});
    QVERIFY(f.api.puts.isEmpty());
    QCOMPARE(picker.field().text(), QString("ZZQX"));
    // An empty field says nothing.
    picker.field().clear();
    QTest::keyClick(&picker.field(), Qt::Key_Return);
    // Still the one notice from before: Enter on an empty field adds none.
    QCOMPARE(notices.size(), 1);
}

// The typed text is added to the initial one, and the closes column tells whether the sum is
// accepted. Outer blanks are passed on as typed; trimming is left to the controller, as the add
// and rename rows above show.
void TestWatchListMenu::nameDialogSavesOnlyNonBlankText_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<bool>("closes");
    QTest::newRow("save hands over the untrimmed text") << ""
                                                        << " New " << false << true;
    QTest::newRow("Enter behaves like Save") << ""
                                             << "Next" << true << true;
    QTest::newRow("blank keeps the dialog open") << ""
                                                 << "   " << false << false;
    QTest::newRow("blank by Enter keeps it open") << ""
                                                  << " " << true << false;
    // Nothing is typed, so "Main" is handed over unchanged. The dialog does not insist on an edit.
    QTest::newRow("prefilled name saved as is") << "Main"
                                                << "" << false << true;
}

void TestWatchListMenu::nameDialogSavesOnlyNonBlankText() {
    QFETCH(QString, initial);
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(bool, closes);
    QStringList received;
    // The dialog does not know about lists: it passes the text to this callback, and the test
    // records it in place of a controller.
    WatchListNameDialog d("Add Watchlist", initial,
                          [&](const QString& name) { received.append(name); });
    QCOMPARE(d.field().placeholderText(), QString("Watchlist name"));
    QCOMPARE(d.field().text(), initial);
    QVERIFY(d.width() <= 380);
    // open returns at once, unlike exec, so the test can go on typing and clicking while the
    // dialog is up.
    d.open();
    QVERIFY(d.isVisible());
    QTest::keyClicks(&d.field(), typed);
    if (byEnter)
        QTest::keyClick(&d.field(), Qt::Key_Return);
    else
        QTest::mouseClick(&d.saveButton(), Qt::LeftButton);
    QCOMPARE(d.isVisible(), !closes);
    // The callback must run exactly once with the full text, or not at all if the dialog stays
    // open.
    QCOMPARE(received, closes ? QStringList{initial + typed} : QStringList{});
    if (!closes) {
        // Cancel has to close the dialog even with blank text in the field, and without calling
        // back.
        QTest::mouseClick(&d.cancelButton(), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QVERIFY(received.isEmpty());
    }
}

// Takes one list through add, rename and delete in the dialog. rows() is read again after each
// step, because the rows are expected to follow the store while the dialog stays open.
void TestWatchListMenu::manageDialogRowsFollowTheLists() {
    MenuFixture f;
    f.lists(groupsOf({{"Main", {"REG_OGDC", "REG_PPL"}}}));
    ManageWatchListsDialog d(f.controller);
    QStringList asked;
    // Replaces the question to the user with a recorded "yes", so the click on Delete does not
    // wait for an answer.
    d.setDeleteConfirm([&asked](const QString& name, int) {
        asked << name;
        return true;
    });
    d.open();
    QVERIFY(d.width() <= 380 && d.height() <= 460);
    QCOMPARE(d.rows().size(), 1);
    // A row shows the name, two blanks and the number of symbols in brackets.
    QCOMPARE(d.rows()[0].text, QString("Main  (2)"));
    // The sole list cannot be deleted, so its button is off and its tip gives the reason instead
    // of the action.
    QVERIFY(!d.rows()[0].remove->isEnabled());
    QCOMPARE(d.rows()[0].remove->toolTip(), ManageWatchListsDialog::kLastListTip);
    QCOMPARE(d.rows()[0].rename->toolTip(), QString("Rename"));

    // "Add Watchlist" opens the name dialog over it; the new list shows when it closes.
    QTest::mouseClick(&d.addButton(), Qt::LeftButton);
    // A QPointer turns null if the dialog is destroyed after closing, so the checks before use
    // cannot follow a stale address.
    QPointer<WatchListNameDialog> name = d.nameDialog();
    QVERIFY(name && name->isVisible());
    QCOMPARE(name->title(), QString("Add Watchlist"));
    QTest::keyClicks(&name->field(), "Banks");
    QTest::keyClick(&name->field(), Qt::Key_Return);
    QVERIFY(d.isVisible());
    QCOMPARE(d.rows().size(), 2);
    QCOMPARE(d.rows()[1].text, QString("Banks  (0)"));
    // With a second list present, both rows may be deleted, including the one that was locked
    // before.
    QVERIFY(d.rows()[0].remove->isEnabled() && d.rows()[1].remove->isEnabled());
    QCOMPARE(d.rows()[1].remove->toolTip(), QString("Delete"));

    // Rename opens prefilled; the row changes at once.
    QTest::mouseClick(d.rows()[0].rename, Qt::LeftButton);
    name = d.nameDialog();
    QVERIFY(name && name->isVisible());
    QCOMPARE(name->title(), QString("Rename Watchlist"));
    QCOMPARE(name->field().text(), QString("Main"));
    name->field().setText("  Core");
    // Calls the save step directly instead of clicking. The leading blanks of "  Core" are gone in
    // the row, since the controller trims a new name.
    name->save();
    QCOMPARE(d.rows()[0].text, QString("Core  (2)"));

    // Delete goes once the user says yes; the last list left cannot be deleted.
    QTest::mouseClick(d.rows()[0].remove, Qt::LeftButton);
    QCOMPARE(asked, QStringList{"Core"});
    QCOMPARE(namesOf(f.store.groups()), QStringList{"Banks"});
    QCOMPARE(d.rows().size(), 1);
    QVERIFY(!d.rows()[0].remove->isEnabled());
    // Three changes were made; the last write has to reflect them together, which leaves Banks
    // alone.
    QCOMPARE(namesOf(lastSaved(f.api)), QStringList{"Banks"});
}

// A name stored before names were bounded (500 characters) elides in its row and its chip: the
// row's Rename and Delete stay inside the dialog, named for the list they act on.
void TestWatchListMenu::longNamesElideAndLeaveTheButtonsInView() {
    MenuFixture f;
    const QString longName = QString(500, u'W');
    // Lists set up this way keep the full name: the limit of 40 characters applies to adding and
    // renaming, not to names already stored.
    f.lists(groupsOf({{longName, {"REG_OGDC"}}, {"Banks", {}}}));
    ManageWatchListsDialog d(f.controller);
    d.open();
    // Button positions are meaningful once the dialog has been laid out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.width() <= 380);
    for (const ManageWatchListsDialog::Row& row : d.rows())
        for (QToolButton* b : {row.rename, row.remove}) {
            // A button's position is relative to its direct parent, so its corner is mapped to the
            // dialog before it is tested against the dialog's rectangle.
            const QRect inDialog(b->mapTo(&d, QPoint(0, 0)), b->size());
            QVERIFY2(d.rect().contains(inDialog), qPrintable(b->accessibleName().left(40)));
        }
    QCOMPARE(d.rows()[0].rename->accessibleName(), "Rename " + longName);
    QCOMPARE(d.rows()[0].remove->accessibleName(), "Delete " + longName);
    QCOMPARE(d.rows()[1].remove->accessibleName(), QString("Delete Banks"));
    // The row keeps the full text as data; shortening it is a matter of display.
    QCOMPARE(d.rows()[0].text, longName + "  (1)");

    // The index source is left empty, which is enough as long as the Index tab is not opened.
    WatchHeaderSlot header(f.controller, f.master, {});
    header.resize(900, 40);
    header.show();
    QToolButton* chip = header.chips().chips().at(0);
    QVERIFY(chip->text().size() < 100);
    // U+2026 is the ellipsis character. The chip's own text is shortened, so the full name has to
    // be available from its accessible name and tooltip.
    QVERIFY(chip->text().endsWith(QChar(0x2026)));
    QCOMPARE(chip->accessibleName(), longName);
    QCOMPARE(chip->toolTip(), longName);
}

void TestWatchListMenu::deleteAsksFirst_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes deletes") << true;
    QTest::newRow("no keeps the list") << false;
}

void TestWatchListMenu::deleteAsksFirst() {
    QFETCH(bool, answer);
    MenuFixture f;
    // Two lists are needed: with one, Delete would be disabled and the question would never come.
    f.lists(groupsOf({{"Main", {"REG_OGDC", "REG_PPL"}}, {"Banks", {}}}));
    ManageWatchListsDialog d(f.controller);
    QList<std::pair<QString, int>> asked;
    d.setDeleteConfirm([&](const QString& name, int count) {
        asked.append({name, count});
        return answer;
    });
    d.open();
    QTest::mouseClick(d.rows()[0].remove, Qt::LeftButton);
    // The question comes once and before the change, with the list's name and its two symbols,
    // whatever the answer will be.
    QCOMPARE(asked, (QList<std::pair<QString, int>>{{"Main", 2}}));
    QCOMPARE(namesOf(f.store.groups()),
             answer ? QStringList{"Banks"} : (QStringList{"Main", "Banks"}));
    // A "no" leaves the server alone as well as the store.
    QCOMPARE(int(f.api.puts.size()), answer ? 1 : 0);
    QCOMPARE(ManageWatchListsDialog::deleteQuestion("Main", 2),
             QString("Delete watchlist \"Main\" and its 2 scrips?"));
}

// One session from sign-in to sign-in: load a list, add another, fill it, rename it, delete the
// first, then load what was saved into a new store.
void TestWatchListMenu::menuRoundTripSurvivesANewSignIn() {
    MenuFixture f;
    // The reply has to be in place before load starts. It uses the same encoding that the store
    // writes, so reading and writing are checked against each other.
    f.api.replies[f.store.readPath()] = QJsonObject{
        {"success", true},
        {"data", encodeWatchListGroups(groupsOf({{"Watchlist 1", {"REG_OGDC", "REG_PPL"}}}))}};
    // load is a coroutine; waitFor runs the event loop until it has finished, so the lists are
    // there for the next line.
    QCoro::waitFor(f.store.load());
    f.controller.showSelectedList();
    WatchHeaderSlot header(f.controller, f.master, {});
    header.show();
    QCOMPARE(header.chips().chips().size(), 1);
    QVERIFY(header.listMenuButton().isVisible() && header.symbolPicker().isVisible());
    QCOMPARE(header.listMenuButton().toolTip(), QString("Watchlist"));
    const QList<QAction*> entries = header.listMenuButton().listMenu().actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->text(), QString("Add Watchlist"));
    QCOMPARE(entries[1]->text(), QString("Manage Watchlists"));

    // Saves are serialised: hold the first write while the later changes come in.
    f.api.holdPuts = true;
    entries[0]->trigger();
    // The dialog is looked up as a child of the menu button, which therefore has to be its parent.
    auto* add = header.listMenuButton().findChild<WatchListNameDialog*>();
    QVERIFY(add && add->isVisible());
    QTest::keyClicks(&add->field(), " Growth ");
    QTest::keyClick(&add->field(), Qt::Key_Return);
    // The store and the chips show Growth although its write is still held, so the display does
    // not wait for the server.
    QCOMPARE(f.store.selectedList()->name, QString("Growth"));
    QCOMPARE(header.chips().chips().size(), 2);
    QVERIFY(header.chips().chips()[1]->isChecked());

    QTest::keyClicks(&header.symbolPicker().field(), "hub");
    header.symbolPicker().chooseOption(0);
    // The symbol lands in Growth, the list selected by the add, and not in the one loaded at the
    // start.
    QCOMPARE(f.store.selectedKeys(), QStringList{"REG_HUBC"});

    entries[1]->trigger();
    auto* manage = header.listMenuButton().findChild<ManageWatchListsDialog*>();
    QVERIFY(manage && manage->isVisible());
    manage->setDeleteConfirm([](const QString&, int) { return true; });
    QCOMPARE(manage->rows()[1].text, QString("Growth  (1)"));
    manage->openRename(1)->field().setText("Income");
    manage->nameDialog()->save();
    // Removes the loaded list, so Income moves to index 0 and is the single chip left.
    QTest::mouseClick(manage->rows()[0].remove, Qt::LeftButton);
    QCOMPARE(header.chips().chips().size(), 1);
    QCOMPARE(header.chips().chips()[0]->text(), QString("Income"));

    QCOMPARE(f.api.maxPutsInFlight, 1);
    // Releasing one write may start the next with the changes that piled up behind it, so the loop
    // goes on until none is under way.
    while (f.api.putsInFlight > 0)
        f.api.releasePut();
    QVERIFY(!f.store.isSaving());
    // Add, symbol, rename and delete are four changes. The last three came in during the first
    // write and share one that follows.
    QVERIFY(f.api.puts.size() <= 2); // the first write and one with the newest lists
    const WatchListGroups expected = groupsOf({{"Income", {"REG_HUBC"}}});
    QCOMPARE(lastSaved(f.api), expected);

    // Signed out and in again: a fresh store reads what the server kept.
    FakeWatchApi server;
    server.replies[f.store.readPath()] = QJsonObject{
        {"success", true}, {"data", f.api.puts.last().second.value("user_fav_list").toString()}};
    FakeNotifier notifier;
    // A second store with its own loader and notifier, so nothing held in memory by the first can
    // make the comparison pass.
    WatchListStore again(watch_test::favouriteLoadsOver(server), notifier, f.clock,
                         {"/pub", "/priv", ""}, nullptr, [](const QString&) {});
    QCoro::waitFor(again.load());
    QCOMPARE(again.groups(), expected);
    // Loading must not write the lists back.
    QVERIFY(server.puts.isEmpty());
    // No toast means that no step of the session reported a problem to the user.
    QCOMPARE(f.notifier.toasts, QStringList{});
}

// Dialogs and popups are windows of their own, and Qt does not hand a parent's palette to windows
// by default. This checks that it is passed on explicitly, from the panel to the dialog, the
// dialog above it and the offers.
void TestWatchListMenu::dialogsAndOffersTakeTheOpenersTheme() {
    MenuFixture f;
    f.lists(groupsOf({{"Main", {"REG_OGDC"}}}));
    QWidget panel;
    QPalette dark = panel.palette();
    // Colours unlikely to be in the default palette, so a match cannot come about by chance.
    dark.setColor(QPalette::Base, QColor(0x12, 0x14, 0x18));
    dark.setColor(QPalette::Highlight, QColor(0xF2, 0x7A, 0x1A));
    panel.setPalette(dark);
    WatchHeaderSlot header(f.controller, f.master, {}, &panel);
    panel.show();
    // The test takes ownership. The dialog is declared after the header and the panel, so it is
    // deleted first and removes itself from its parent, which then does not delete it again.
    std::unique_ptr<ManageWatchListsDialog> manage(header.listMenuButton().openManageDialog());
    QCOMPARE(manage->palette().color(QPalette::Base), dark.color(QPalette::Base));
    // The button's fill comes from Highlight, so it changes together with the palette.
    QCOMPARE(manage->addButton().effectiveFill(), dark.color(QPalette::Highlight));
    // The name dialog is opened from the manage dialog, so the colours have to survive a second
    // step.
    QCOMPARE(manage->openAdd()->palette().color(QPalette::Base), dark.color(QPalette::Base));
    // Typing brings up the offers, and with them the popup whose palette is read next.
    QTest::keyClicks(&header.symbolPicker().field(), "pp");
    QCOMPARE(header.symbolPicker().popup()->palette().color(QPalette::Base),
             dark.color(QPalette::Base));
}

QTEST_MAIN(TestWatchListMenu)
#include "test_watch_list_menu.moc"
