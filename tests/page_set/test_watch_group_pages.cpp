// The page-set watch pages as a user drives them: Drag And Save, Manage Groups with the group
// name sheet, the symbol search page and the Cap Watch page.

#include "app/page_set/cap_watch_page_controller.h"
#include "app/page_set/page_set_watch_lists.h"
#include "app/page_set/ui/cap_watch_card.h"
#include "app/page_set/ui/cap_watch_page.h"
#include "app/page_set/ui/favourite_card.h"
#include "app/page_set/ui/symbol_search_page.h"
#include "app/page_set/ui/watch_group_pages.h"
#include "app/page_set/ui/watch_motion.h"
#include "app/ui_kit/ui/common/success_dialog.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"
#include "app/watch/short_symbol_stream_controller.h"
#include "page_set_watch_fixture.h"
#include "support/accessible_names.h"
#include "ui_kit/palette_fixture.h"

#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using app::page_set::ui::DragAndSavePage;
using app::page_set::ui::GroupNameSheetBody;
using app::page_set::ui::ManageGroupsPage;
using app::page_set::ui::WatchRowList;
namespace lists = app::page_set::watch_lists;

namespace {

const QStringList kFour{"REG_A", "REG_B", "REG_C", "REG_D"};

QStringList groupNames(const PageSetWatchController& c) {
    QStringList names;
    for (const auto& g : c.groups())
        names << g.name;
    return names;
}

QStringList shownDialogs(QWidget* page) {
    QStringList texts;
    // The page is not on screen here: a card counts while it is open (not hidden).
    for (auto* d : page->window()->findChildren<app::ui_kit::ui::SuccessDialog*>())
        if (!d->isHidden())
            texts << d->text();
    return texts;
}

void expectNamed(QWidget* page) {
    const QStringList unnamed = testing::unnamedControls(page);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
}

} // namespace

class TestWatchGroupPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row taken from `from` goes before the row that stood at `to`.
    void dragAndSaveMoves_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("down") << 0 << 3 << QStringList{"REG_B", "REG_C", "REG_A", "REG_D"};
        QTest::newRow("to the end") << 0 << 4 << QStringList{"REG_B", "REG_C", "REG_D", "REG_A"};
        QTest::newRow("up") << 3 << 0 << QStringList{"REG_D", "REG_A", "REG_B", "REG_C"};
        QTest::newRow("onto itself") << 1 << 1 << kFour;
    }
    void dragAndSaveMoves() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        Fixture f;
        f.startWith(kFour);
        DragAndSavePage page(f.controller, {});
        page.moveRow(from, to);
        QCOMPARE(page.workingKeys(), order);
        QCOMPARE(page.list()->count(), 4);
        QCOMPARE(page.list()->item(0)->data(Qt::AccessibleTextRole).toString(),
                 order.first().mid(4));
    }

    // A row dragged in the list and a cross reorder the working rows only; the check stores them as
    // the group's keys, subscribes them and closes the page.
    void dragAndSaveStoresOnCheck() {
        Fixture f;
        f.startWith(kFour);
        int closes = 0;
        DragAndSavePage page(f.controller, [&] { ++closes; });
        expectNamed(&page);
        page.resize(300, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // A (row 0) pressed and let go over the lower half of C (row 2): it goes after C.
        QWidget* first = page.list()->itemWidget(page.list()->item(0));
        const QRect over = page.list()->visualRect(page.list()->model()->index(2, 0));
        const QPoint release =
            first->mapFrom(page.list()->viewport(), QPoint(over.center().x(), over.bottom() - 2));
        QTest::mousePress(first, Qt::LeftButton, {}, QPoint(20, 5));
        QTest::mouseRelease(first, Qt::LeftButton, {}, release);
        QTRY_COMPARE(page.workingKeys(), (QStringList{"REG_B", "REG_C", "REG_A", "REG_D"}));
        QVERIFY(page.removeButton(1));
        page.removeButton(1)->click();
        QTRY_COMPARE(page.workingKeys(), (QStringList{"REG_B", "REG_A", "REG_D"}));
        QCOMPARE(page.list()->count(), 3);
        QCOMPARE(f.controller.groups().first().keys, kFour);
        QVERIFY(f.sent.isEmpty());

        page.saveButton()->click();
        QCOMPARE(closes, 1);
        QCOMPARE(f.controller.groups().first().keys, (QStringList{"REG_B", "REG_A", "REG_D"}));
        QCOMPARE(codesOf(f.controller.favouriteRows()), (QStringList{"B", "A", "D"}));
        QCOMPARE(f.sent, QStringList{R"({"a":"subMf","m":"c", "d":["REG_B", "REG_A", "REG_D"]})"});
        f.settle();
        QCOMPARE(f.api.puts.size(), 1);
    }

    // Leaving without the check keeps the group and the shown rows as they were.
    void dragAndSaveBackChangesNothing() {
        Fixture f;
        f.startWith(kFour);
        {
            DragAndSavePage page(f.controller, {});
            page.moveRow(3, 0);
            page.removeRow(1);
        }
        f.settle();
        QCOMPARE(f.controller.groups().first().keys, kFour);
        QCOMPARE(codesOf(f.controller.favouriteRows()), (QStringList{"A", "B", "C", "D"}));
        QVERIFY(f.api.puts.isEmpty());
    }

    // One row per group; the cross deletes (never the last group), the pencil and
    // "+ New Group" hand over to the sheet.
    void manageGroupsRows() {
        Fixture f;
        f.startWith({"REG_A"});
        QVERIFY(f.controller.createWatchListGroup(QStringLiteral("Second")));
        QList<int> renames;
        int newGroups = 0;
        ManageGroupsPage page(f.controller,
                              {{}, [&](int at) { renames << at; }, [&] { ++newGroups; }});
        expectNamed(&page);
        QCOMPARE(page.rowCount(), 2);
        QCOMPARE(page.nameLabel(1)->text(), QStringLiteral("Second"));
        QCOMPARE(page.deleteButton(1)->accessibleName(), QStringLiteral("Delete Second"));
        page.renameButton(1)->click();
        page.newGroupButton()->click();
        QCOMPARE(renames, QList<int>{1});
        QCOMPARE(newGroups, 1);

        f.sent.clear();
        page.deleteButton(1)->click();
        QTRY_COMPARE(page.rowCount(), 1);
        QCOMPARE(groupNames(f.controller), QStringList{"Mine"});
        QCOMPARE(f.controller.selectedGroup(), 0);
        QCOMPARE(f.sent, (QStringList{kUnsubAll, R"({"a":"subMf","m":"c", "d":["REG_A"]})"}));
        page.deleteButton(0)->click();
        QCoreApplication::processEvents();
        QCOMPARE(page.rowCount(), 1);
        // A group made elsewhere shows up here too.
        QVERIFY(f.controller.createWatchListGroup(QStringLiteral("Third")));
        QCOMPARE(page.rowCount(), 2);
    }

    // The sheet's field keeps letters, digits and single blanks as they are typed; "Save" of a
    // new group always closes, of a rename only once the name passes.
    void groupNameSheet_data() {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("new, typed rules")
            << false << "My  Li-st!"
            << "My List" << true << "" << QStringList{"Mine", "My List"};
        QTest::newRow("new, trailing blank kept")
            << false << "Abc "
            << "Abc " << true << "" << QStringList{"Mine", "Abc "};
        QTest::newRow("new, too short") << false << "ab"
                                        << "ab" << true << "" << QStringList{"Mine"};
        QTest::newRow("new, empty") << false << ""
                                    << "" << true << "" << QStringList{"Mine"};
        QTest::newRow("rename, too short")
            << true << "ab"
            << "ab" << false << "Group name should be at least 3 characters long"
            << QStringList{"Mine"};
        QTest::newRow("rename, empty stays open") << true << ""
                                                  << "" << false << "" << QStringList{"Mine"};
        QTest::newRow("rename, trimmed") << true << "Abc "
                                         << "Abc " << true << "" << QStringList{"Abc"};
    }
    void groupNameSheet() {
        QFETCH(bool, rename);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(bool, closes);
        QFETCH(QString, error);
        QFETCH(QStringList, names);
        Fixture f;
        f.startWith({"REG_A"});
        QWidget window;
        window.resize(400, 600);
        auto* sheet = app::page_set::ui::openGroupNameSheet(
            &window, f.controller, rename ? std::optional<int>(0) : std::nullopt);
        auto* body = qobject_cast<GroupNameSheetBody*>(sheet->content());
        QVERIFY(body);
        expectNamed(body);
        QCOMPARE(body->field()->text(), rename ? QStringLiteral("Mine") : QString());
        body->field()->clear();
        QTest::keyClicks(body->field(), typed);
        QCOMPARE(body->field()->text(), field);
        body->saveButton()->click();
        QCOMPARE(sheet->isClosing(), closes);
        QCOMPARE(body->errorLine()->isVisibleTo(body), !error.isEmpty());
        QCOMPARE(body->errorLine()->text(), error);
        QCOMPARE(groupNames(f.controller), names);
    }

    // Search by code or name, narrowed to Shariah symbols; a row opens the trading page and its
    // menu adds to the first group (Analytics only for the levels that have it).
    // Opened into the window's page stack, the page takes the keys at once: typing goes to
    // the search box.
    void symbolSearchTakesTheKeysWhenItOpens() {
        Fixture f;
        f.startWith({"REG_A"});
        app::page_set::ui::SymbolSearchPage::Ports p;
        p.master = [&f] { return &f.master; };
        p.clock = &f.clock;
        QWidget window;
        auto* stack = new QStackedWidget(&window);
        auto* home = new QLineEdit(stack);
        stack->addWidget(home);
        (new QVBoxLayout(&window))->addWidget(stack);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        home->setFocus();
        auto* page = new app::page_set::ui::SymbolSearchPage(p, {});
        stack->addWidget(page);
        stack->setCurrentWidget(page);
        QTRY_COMPARE(QApplication::focusWidget(), page->searchField());
    }

    void symbolSearchPage() {
        Fixture f;
        f.startWith({"REG_A"});
        app::watch::SymbolListEntity list;
        list.success = true;
        list.symbols = {symbol("XABC", "Other"), symbol("ABC", "Abc Ltd", "Y"),
                        symbol("HBL", "Habib ABC Bank"), symbol("ABCD", "Abcd", "N", "FUT")};
        f.master.setSymbolList(list);
        QStringList routes;
        app::page_set::ui::SymbolSearchPage::Ports p;
        p.master = [&f] { return &f.master; };
        p.level = QStringLiteral("L3");
        p.openRoute = [&](const QString& r, const QVariant& a) {
            routes << r + u' ' + a.toStringList().join(u',');
        };
        p.addToFirstGroup = [&f](const QString& m, const QString& c) {
            return f.controller.addSymbolToFirstGroup(m, c);
        };
        p.clock = &f.clock;
        app::page_set::ui::SymbolSearchPage page(p, {});
        expectNamed(&page);
        QVERIFY(page.findChild<app::ui_kit::ui::BackArrowButton*>());
        // The search box is the app's standard text input.
        auto* search = qobject_cast<app::ui_kit::ui::AppTextFormField*>(
            page.searchField()->parentWidget()->parentWidget());
        QVERIFY(search && search->objectName() == "symbolSearchField");
        QCOMPARE(search->edit()->placeholderText(), QString("Search stocks, symbols or companies"));
        QCOMPARE(page.countLabel()->text(), QStringLiteral("4 symbols"));
        QTest::keyClicks(page.searchField(), "abc");
        QCOMPARE(page.results()->count(), 4);
        QVERIFY(page.results()->item(0)->text().startsWith(u"ABC  " + lists::kShariahMark));
        QVERIFY(page.results()->item(3)->text().startsWith(u"HBL"));
        page.shariahChip()->click();
        QCOMPARE(page.results()->count(), 1);
        QVERIFY(page.shariahChip()->isChecked() && !page.allChip()->isChecked());
        QCOMPARE(page.countLabel()->text(), QStringLiteral("1 symbols"));
        // A tap opens the row (a double click once); Enter opens the current row.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QListWidget* rows = page.results();
        const QPoint first = rows->visualItemRect(rows->item(0)).center();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(routes, QStringList{"/BuySell REG_ABC"});
        // A double click as the window system sends it: a click, then the double click's
        // press and its release.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, first, 600);
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(routes.size(), 2);
        rows->setCurrentRow(0);
        QTest::keyClick(rows, Qt::Key_Return);
        QCOMPARE(routes, (QStringList{"/BuySell REG_ABC", "/BuySell REG_ABC", "/BuySell REG_ABC"}));
        routes.clear();
        page.hide();
        QCOMPARE(page.rowActions(), (QStringList{"Analytics", "Add To Favourite"}));
        page.runRowAction(0, QStringLiteral("Add To Favourite"));
        QCOMPARE(shownDialogs(&page), QStringList{"REG ABC Added Successfully"});
        QCOMPARE(f.controller.groups().first().keys, (QStringList{"REG_A", "REG_ABC"}));
        // The success dialog stays 3.1 s, then closes; a second add shows its own.
        f.clock.advance(app::page_set::ui::SymbolSearchPage::kSuccessCloseMs - 1);
        QCOMPARE(shownDialogs(&page).size(), 1);
        f.clock.advance(1);
        QVERIFY(shownDialogs(&page).isEmpty());
        page.runRowAction(0, QStringLiteral("Add To Favourite"));
        QCOMPARE(shownDialogs(&page), QStringList{"REG ABC Already Exist"});
        f.clock.advance(app::page_set::ui::SymbolSearchPage::kSuccessCloseMs);
        QVERIFY(shownDialogs(&page).isEmpty());
        page.runRowAction(0, QStringLiteral("Analytics"));
        QCOMPARE(routes.last(), QStringLiteral("/Analytics ABC"));

        page.allChip()->click();
        page.searchField()->setText(QStringLiteral("zzz"));
        QCOMPARE(page.countLabel()->text(), QStringLiteral("0 symbols"));
        auto* stack = page.findChild<QStackedWidget*>();
        QVERIFY(stack);
        QCOMPARE(qobject_cast<QLabel*>(stack->currentWidget())->text(),
                 QStringLiteral("No symbols found"));

        p.level = QStringLiteral("L1");
        app::page_set::ui::SymbolSearchPage plain(p, {});
        QCOMPARE(plain.rowActions(), QStringList{"Add To Favourite"});
    }

    // A tick writes over the shown rows: the items, the current row and the scroll stay, so a
    // double click or Enter that spans a tick still opens the row it started on.
    void ticksUpdateRowsInPlace() {
        engine::FakeClock clock;
        WatchRowList list(clock);
        list.resize(300, 120);
        QVector<WatchRowList::Row> rows;
        for (int i = 0; i < 30; ++i)
            rows << row(QStringLiteral("S%1").arg(i), "10", "5", "1", "1");
        list.showRows(rows);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setCurrentRow(12);
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
        const int scroll = list.verticalScrollBar()->value();
        QVERIFY(scroll > 0);
        QListWidgetItem* current = list.currentItem();
        QSignalSpy activated(&list, &QListWidget::itemActivated);

        rows[12] = row("S12", "11", "6", "1", "1");
        list.showRows(rows);
        QCOMPARE(list.currentItem(), current);
        QCOMPARE(list.currentRow(), 12);
        QCOMPARE(list.verticalScrollBar()->value(), scroll);
        QVERIFY(list.item(12)->text().contains(QStringLiteral("11")));
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().value<QListWidgetItem*>()->data(WatchRowList::kKeyRole),
                 rows.at(12).key());

        // A shorter list drops only the rows past its end.
        QListWidgetItem* first = list.item(0);
        rows.resize(5);
        list.showRows(rows);
        QCOMPARE(list.count(), 5);
        QCOMPARE(list.item(0), first);
    }

    // A market tab with a filter typed and a price order, fed a window of ticks: the list keeps
    // its items, current row and scroll while the order holds, and follows a price that
    // changes the order.
    void marketTabTicksKeepRowsAndFollowSort() {
        Fixture f;
        f.startWith({"REG_ABC"});
        f.controller.selectWatchPageTab(5);
        QJsonArray rows;
        for (int i = 0; i < 400; ++i)
            rows.append(QJsonArray{QStringLiteral("S%1").arg(i, 3, 10, QChar('0')), "REG", "1", "1",
                                   QString::number(100 + i)});
        f.controller.onShortRows(rows);
        f.controller.selectSortType(2); // price, low to high
        f.controller.setWatchPageFilter(QStringLiteral("s1"));
        app::watch::ShortSymbolStreamController holder([&f] { return &f.master; },
                                                       QStringLiteral("http://h"));
        f.controller.followShortStream(holder);
        engine::FakeClock clock;
        WatchRowList list(clock);
        list.resize(300, 200);
        QObject::connect(&f.controller, &PageSetWatchController::updated, &list,
                         [&] { list.showRows(f.controller.shownTabRows(5)); });
        list.showRows(f.controller.shownTabRows(5));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.count(), 100); // S100 to S199
        list.setCurrentRow(40);
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
        const int scroll = list.verticalScrollBar()->value();
        QVERIFY(scroll > 0);
        QList<QListWidgetItem*> items;
        for (int i = 0; i < list.count(); ++i)
            items << list.item(i);

        // Every shown row a little up: none passes its neighbour.
        f.controller.beginShortTicks();
        for (int i = 100; i < 200; ++i)
            holder.handleShortQuoteTick(QJsonArray{QStringLiteral("S%1").arg(i), "REG", "2", "1",
                                                   QString::number(100 + i + 0.5)});
        f.controller.endShortTicks();
        for (int i = 0; i < list.count(); ++i)
            QCOMPARE(list.item(i), items.at(i));
        QCOMPARE(list.currentItem(), items.at(40));
        QCOMPARE(list.verticalScrollBar()->value(), scroll);
        QVERIFY(list.rowAt(40)->lastTradePrice.startsWith(QStringLiteral("240.5")));
        QVERIFY(list.item(40)->text().contains(list.rowAt(40)->lastTradePrice));

        // S150 falls below every other shown price: it leads, the rest move down one.
        holder.handleShortQuoteTick(QJsonArray{QStringLiteral("S150"), "REG", "3", "1", "50"});
        QCOMPARE(list.count(), 100);
        QCOMPARE(list.item(0)->data(WatchRowList::kKeyRole).toString(), QStringLiteral("REG_S150"));
        QCOMPARE(list.item(1)->data(WatchRowList::kKeyRole).toString(), QStringLiteral("REG_S100"));
        QCOMPARE(list.item(51)->data(WatchRowList::kKeyRole).toString(),
                 QStringLiteral("REG_S151"));
    }

    // A row whose last price changes shows it amber for one second, then in the colour of its
    // change; an unchanged price, a first showing or a list made anew do not flash.
    void rowPriceFlash() {
        engine::FakeClock clock;
        WatchRowList list(clock);
        const auto colourOf = [&list](int at) { return list.item(at)->foreground().color(); };
        list.showRows({row("A", "10", "5", "1", "1"), row("B", "20", "5", "-1", "-1")});
        QVERIFY(colourOf(0) != WatchRowList::kFlashColour);
        const QColor rising = colourOf(0);
        list.showRows({row("A", "11", "6", "1", "1"), row("B", "20", "6", "-1", "-1")});
        QCOMPARE(colourOf(0), WatchRowList::kFlashColour);
        QVERIFY(colourOf(1) != WatchRowList::kFlashColour);
        clock.advance(WatchRowList::kFlashMs / 2);
        // A second change restarts the second.
        list.showRows({row("A", "12", "6", "1", "1"), row("B", "20", "6", "-1", "-1")});
        clock.advance(WatchRowList::kFlashMs / 2);
        QCOMPARE(colourOf(0), WatchRowList::kFlashColour);
        clock.advance(WatchRowList::kFlashMs / 2 - 1);
        QCOMPARE(colourOf(0), WatchRowList::kFlashColour);
        clock.advance(1);
        QCOMPARE(colourOf(0), rising);
        QVERIFY(!list.flashing("REG_A"));
        list.forgetPrices();
        list.showRows({row("A", "13", "6", "1", "1")});
        QCOMPARE(colourOf(0), rising);
    }

    // A favourite row's tick flashes only the bid and ask boxes it changed, each in the colour of
    // its own move, for one second.
    void quoteBoxFlash_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("tone"); // 1 rising, 2 falling, 3 the plain background
        QTest::newRow("bid volume rose") << 0 << "100"
                                         << "150" << 1;
        QTest::newRow("bid price fell") << 1 << "10.50"
                                        << "10.25" << 2;
        QTest::newRow("ask volume not a number") << 2 << "100"
                                                 << "-" << 3;
        QTest::newRow("ask price with grouping") << 3 << "1,200.00"
                                                 << "1,250.00" << 1;
    }
    void quoteBoxFlash() {
        QFETCH(int, box);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, tone);
        engine::FakeClock clock;
        WatchRowList list(clock);
        list.setQuoteBoxes(true);
        const auto quote = [](const QString& code) {
            app::connections::SymbolQuote q;
            q.marketCode = "REG";
            q.symbolCode = code;
            q.lastTradePrice = "10";
            q.bidVolume = q.askVolume = "100";
            q.bidPrice = q.askPrice = "10.50";
            return q;
        };
        const auto field = [box](app::connections::SymbolQuote& q) -> QString& {
            return box == 0   ? q.bidVolume
                   : box == 1 ? q.bidPrice
                   : box == 2 ? q.askVolume
                              : q.askPrice;
        };
        app::connections::SymbolQuote a = quote("A");
        const app::connections::SymbolQuote b = quote("B");
        field(a) = before;
        list.showRows({a, b});
        field(a) = after;
        list.showRows({a, b});
        const app::ui_kit::ui::ThemeColors c = app::ui_kit::ui::ThemeColors::of(&list);
        const QColor expected = tone == 1   ? app::ui_kit::ui::withAlpha(c.rising(), 0.3)
                                : tone == 2 ? app::ui_kit::ui::withAlpha(c.falling(), 0.3)
                                            : c.background;
        for (int other = 0; other < WatchRowList::kBoxCount; ++other)
            QCOMPARE(list.boxFlash("REG_A", WatchRowList::QuoteBox(other)),
                     other == box ? expected : QColor(Qt::transparent));
        QCOMPARE(list.boxFlash("REG_B", WatchRowList::QuoteBox(box)), QColor(Qt::transparent));
        // The drawn background blends in over half a second.
        const auto drawnAlpha = [&] {
            return list.boxColour("REG_A", WatchRowList::QuoteBox(box)).alphaF();
        };
        QCOMPARE(drawnAlpha(), 0.0);
        clock.advance(WatchRowList::kBoxBlendMs / 2);
        QVERIFY(drawnAlpha() > 0.0 && drawnAlpha() < expected.alphaF());
        clock.advance(WatchRowList::kBoxBlendMs / 2);
        QCOMPARE(list.boxColour("REG_A", WatchRowList::QuoteBox(box)), expected);
        clock.advance(WatchRowList::kFlashMs - WatchRowList::kBoxBlendMs - 1);
        QCOMPARE(list.boxFlash("REG_A", WatchRowList::QuoteBox(box)), expected);
        clock.advance(1);
        QCOMPARE(list.boxFlash("REG_A", WatchRowList::QuoteBox(box)), QColor(Qt::transparent));
        clock.advance(WatchRowList::kBoxBlendMs);
        QCOMPARE(drawnAlpha(), 0.0);

        // The row's next tick that leaves the box as it is clears its flash at once; a tick of
        // another row does not.
        field(a) = before;
        list.showRows({a, b});
        QVERIFY(list.boxFlash("REG_A", WatchRowList::QuoteBox(box)) != QColor(Qt::transparent));
        app::connections::SymbolQuote b2 = b;
        b2.lastTradePrice = "11";
        list.showRows({a, b2});
        QVERIFY(list.boxFlash("REG_A", WatchRowList::QuoteBox(box)) != QColor(Qt::transparent));
        a.lastTradePrice = "12";
        list.showRows({a, b2});
        QCOMPARE(list.boxFlash("REG_A", WatchRowList::QuoteBox(box)), QColor(Qt::transparent));
    }

    // Every running flash and blend of a list waits on one timer, and a blend's step draws
    // again only the rows whose boxes move.
    void motionSharesOneTimerAndRedrawsMovedRows() {
        engine::FakeClock clock;
        WatchRowList list(clock);
        list.setQuoteBoxes(true);
        list.resize(480, 900);
        QVector<app::connections::SymbolQuote> rows;
        for (int i = 0; i < 20; ++i) {
            app::connections::SymbolQuote q;
            q.marketCode = "REG";
            q.symbolCode = QStringLiteral("S%1").arg(i);
            q.lastTradePrice = "10";
            q.bidVolume = q.askVolume = "100";
            q.bidPrice = q.askPrice = "10.50";
            rows << q;
        }
        list.showRows(rows);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const int idle = clock.pendingCount();
        for (auto& q : rows) {
            q.lastTradePrice = "11";
            q.bidPrice = "10.75";
            q.askVolume = "90";
        }
        list.showRows(rows);
        QCOMPARE(clock.pendingCount(), idle + 1);
        QVERIFY(list.flashing("REG_S3"));
        clock.advance(WatchRowList::kFlashMs + WatchRowList::kBoxBlendMs);
        QVERIFY(!list.flashing("REG_S3"));
        QCOMPARE(clock.pendingCount(), idle);
        QApplication::processEvents();

        struct PaintSpy : QObject {
            QRegion painted;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    painted += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } spy;
        list.viewport()->installEventFilter(&spy);
        rows[1].bidPrice = "11.00";
        list.showRows(rows);
        QTest::qWait(10); // the row's own repaint
        spy.painted = QRegion();
        clock.advance(app::page_set::ui::ClockTween::kStepMs);
        QApplication::processEvents();
        const QRect row = list.visualItemRect(list.item(1));
        QVERIFY(!spy.painted.isEmpty());
        QVERIFY(row.contains(spy.painted.boundingRect()));
    }

    // The favourite card: its first line split 1 : 3 : 3 (market and logo, symbol, price), its
    // second and third 1 : 1 with the bid and ask boxes, volume and price halves, on the right.
    void favouriteCardProportions_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("700") << 700;
        QTest::newRow("420") << 420;
    }
    void favouriteCardProportions() {
        QFETCH(int, width);
        const int line = 16;
        const QRect card(0, 0, width, app::page_set::ui::favouriteCardHeight(line));
        const auto g = app::page_set::ui::favouriteCardGeometry(card, line);
        const int inner = width - 12;
        QVERIFY(qAbs(g.market.width() - inner / 7) <= 1);
        QVERIFY(qAbs(g.price.width() - 3 * inner / 7) <= 1);
        QCOMPARE(g.market.right() + 1, g.middle.left() - 4);
        QCOMPARE(g.middle.right() + 1 + 4, g.price.left());
        QCOMPARE(g.price.right(), card.right() - 6);
        QVERIFY(g.market.contains(g.logo) && g.logo.top() > g.marketCode.bottom());
        QVERIFY(g.price.contains(g.priceBox) && g.change.top() > g.priceBox.bottom());
        QVERIFY(qAbs(g.lowHigh.width() - g.bidBoxes.width()) <= 1);
        QCOMPARE(g.bidBoxes.left(), g.lowHigh.right() + 1);
        QCOMPARE(g.askBoxes.left(), g.bidBoxes.left());
        QCOMPARE(g.askBoxes.top(), g.bidBoxes.bottom() + 1);
        QVERIFY(g.bidBoxes.top() >= g.market.bottom());
        QVERIFY(qAbs(g.bidVolume.width() - g.bidPrice.width()) <= 1);
        QCOMPARE(g.bidPrice.left(), g.bidVolume.right() + 1);
        QCOMPARE(g.askVolume, g.bidVolume.translated(0, g.bidBoxes.height()));
        QVERIFY(g.askPrice.bottom() <= card.bottom());
    }

    // The list draws each favourite as that card: the price box in the change's colour at the
    // right of the first line, the logo's white disc at the left under the market.
    void favouriteCardPainted() {
        engine::FakeClock clock;
        WatchRowList list(clock);
        list.setQuoteBoxes(true);
        list.resize(700, 300);
        app::connections::SymbolQuote q = row("OGDC", "120.5", "5000", "2.5", "2.1");
        q.symbolImg = "http://127.0.0.1:1/assets/logos/OGDC.png";
        list.showRows({q});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QRect at = list.visualItemRect(list.item(0));
        QCOMPARE(at.height(), app::page_set::ui::favouriteCardHeight(
                                  QFontMetrics(list.item(0)->font()).height()));
        const auto g =
            app::page_set::ui::favouriteCardGeometry(at, QFontMetrics(list.font()).height());
        const QImage shot = list.viewport()->grab().toImage();
        const QColor rising = app::ui_kit::ui::ThemeColors::of(&list).rising();
        const QColor box = shot.pixelColor(g.priceBox.left() + 3, g.priceBox.center().y());
        QVERIFY2(qAbs(box.red() - rising.red()) < 8 && qAbs(box.green() - rising.green()) < 8,
                 qPrintable(box.name()));
        QCOMPARE(shot.pixelColor(g.logo.left() + 3, g.logo.center().y()), QColor(Qt::white));
    }

    // The highlighted row shrinks to 85 % over 1.2 s, fast at first, and grows back the same
    // way when the highlight ends; the other rows keep their size.
    void highlightedRowShrinks() {
        engine::FakeClock clock;
        WatchRowList list(clock);
        list.showRows({row("A", "10", "5", "1", "1"), row("B", "20", "5", "-1", "-1")});
        const double base = list.font().pointSizeF();
        list.setHighlighted("REG_B");
        clock.advance(WatchRowList::kHighlightMs / 2);
        const double half = list.rowScale("REG_B");
        QVERIFY2(half < 1.0 - (1.0 - WatchRowList::kHighlightScale) / 2 && half > 0.85,
                 qPrintable(QString::number(half)));
        clock.advance(WatchRowList::kHighlightMs / 2);
        QCOMPARE(list.rowScale("REG_B"), WatchRowList::kHighlightScale);
        QCOMPARE(list.item(1)->font().pointSizeF(), base * WatchRowList::kHighlightScale);
        QCOMPARE(list.item(0)->font().pointSizeF(), base);
        // A rebuild keeps the size.
        list.showRows({row("A", "10", "5", "1", "1"), row("B", "20", "5", "-1", "-1")});
        QCOMPARE(list.item(1)->font().pointSizeF(), base * WatchRowList::kHighlightScale);
        list.setHighlighted({});
        clock.advance(WatchRowList::kHighlightMs);
        QCOMPARE(list.rowScale("REG_B"), 1.0);
        QCOMPARE(list.item(1)->font().pointSizeF(), base);
        QCOMPARE(clock.pendingCount(), 0);
    }

    // The list eases to a row over 300 ms, most of the way in the first half, and ends with
    // that row at the top.
    void scrollToRowEases() {
        engine::FakeClock clock;
        WatchRowList list(clock);
        QVector<Row> rows;
        for (int i = 0; i < 40; ++i)
            rows << row(QStringLiteral("S%1").arg(i), "1", "1", "0", "0");
        list.showRows(rows);
        list.resize(200, 150);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QScrollBar* bar = list.verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        const int target = list.visualItemRect(list.item(20)).top();
        QVERIFY(target > 0 && target < bar->maximum());
        list.scrollToRow(20);
        clock.advance(WatchRowList::kScrollMs / 2);
        QVERIFY2(bar->value() > target / 2 && bar->value() < target,
                 qPrintable(QString::number(bar->value())));
        clock.advance(WatchRowList::kScrollMs / 2);
        QCOMPARE(bar->value(), target);
        QCOMPARE(list.visualItemRect(list.item(20)).top(), 0);
        list.scrollToRow(99); // no such row: nothing moves
        clock.advance(WatchRowList::kScrollMs);
        QCOMPARE(bar->value(), target);
    }

    // The two sections fill from the reply with their counts; each card shows the price and the
    // volumes formatted, in the theme's colours, and follows a theme switch.
    void capWatchPage() {
        FakeWatchApi api;
        QStringList toasts;
        app::page_set::CapWatchPageController c(
            watch_test::getOver(api), [&api] { return api.isNetworkAvailable(); },
            {"/api/public", kPrivate, "http://h"}, [&](const QString& t) { toasts << t; }, {});
        api.replies[QStringLiteral("/api/public/exchange/feed-by-watch-type?feedType=C")] =
            QJsonObject{{"success", true},
                        {"header", QJsonArray{"symbol_code", "volume", "price",
                                              "total_traded_volme", "feed_type"}},
                        {"data", QJsonArray{QJsonArray{"ABC", "10", "90", "100", "U"},
                                            QJsonArray{"XYZ", "5", "80", "50", "L"},
                                            QJsonArray{"QRS", "1500", "1234.5", "2500000", "U"}}},
                        {"execTime", 0.2},
                        {"msg", ""},
                        {"errCode", 0}};
        int backs = 0;
        app::page_set::ui::CapWatchPage page(c, [&] { ++backs; });
        ui_kit_test::applyTheme(&page, ui_kit_test::Theme::light);
        QCOMPARE(page.upperCount()->text(), QStringLiteral("Total Symbols: 0"));
        QVERIFY(page.upperCards().isEmpty());
        QCoro::waitFor(c.loadUpperLowerLists());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        expectNamed(&page);
        QCOMPARE(page.upperCount()->text(), QStringLiteral("Total Symbols: 2"));
        QCOMPARE(page.lowerCount()->text(), QStringLiteral("Total Symbols: 1"));
        QCOMPARE(page.upperCards().size(), 2);
        auto* qrs = page.upperCards().at(1);
        QCOMPARE(qrs->symbolLabel()->text(), QStringLiteral("QRS"));
        QCOMPARE(qrs->priceLabel()->text(), QStringLiteral("1,234.50"));
        QCOMPARE(qrs->volumeLabel()->text(), QStringLiteral("(1.50K)"));
        QCOMPARE(qrs->tradedLabel()->text(), QStringLiteral("Traded Vol :2.50M"));
        QVERIFY(qrs->logo()->url().endsWith(u"/assets/logos/QRS.png"));
        auto* xyz = page.lowerCards().at(0);
        QCOMPARE(xyz->priceLabel()->text(), QStringLiteral("80.00"));
        const auto ink = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };
        QCOMPARE(qrs->stripColour(), QColor(0xFF067A52));
        QCOMPARE(ink(qrs->priceLabel()), QColor(0xFF067A52));
        QCOMPARE(ink(qrs->volumeLabel()), QColor(0xFF1A6B87));
        QCOMPARE(ink(xyz->priceLabel()), QColor(0xFFBE2233));
        ui_kit_test::applyTheme(&page, ui_kit_test::Theme::fullDark);
        QCOMPARE(qrs->stripColour(), QColor(0xFF26A474));
        QCOMPARE(ink(qrs->priceLabel()), QColor(0xFF26A474));
        QCOMPARE(ink(qrs->volumeLabel()), QColor(0xFF288AAF));
        QCOMPARE(ink(xyz->priceLabel()), QColor(0xFFDD5F60));
        QVERIFY(toasts.isEmpty());
        auto* back = page.findChild<app::ui_kit::ui::BackArrowButton*>();
        QVERIFY(back);
        back->click();
        QCOMPARE(backs, 1);
    }
};

QTEST_MAIN(TestWatchGroupPages)
#include "test_watch_group_pages.moc"
