// The page set's Watchlist tab over a fake back office: loading, seeding and saving the
// favourite groups, rows from the feed, tab requests, groups, sort, filter and the search rules.

#include "app/connections/symbol_key.h"
#include "app/page_set/cap_watch_page_controller.h"
#include "app/page_set/page_set_watch_controller.h"
#include "app/page_set/page_set_watch_lists.h"
#include "app/ui_kit/text_rules/suggestion_text.h"
#include "app/watch/short_symbol_stream_controller.h"
#include "engine/api/clock.h"
#include "page_set_watch_fixture.h"
#include "watch/fake_watch_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each row;
// QFETCH finds a column by its name and type, so both must match. Tests that drive the watch
// controller build their own Fixture, so no sent message, saved preference or clock time carries
// over. After startWith() the sent list is empty, while start() leaves the start-up requests in it
// to be checked.
class TestPageSetWatch : public QObject {
    Q_OBJECT
private slots:
    // A refused read tells the page-set user and keeps the lists; the desktop store says
    // nothing. A key whose symbol holds "_" survives the read.
    void refusedReadIsToldOnThePageSet_data() {
        QTest::addColumn<bool>("pageSet");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("page set") << true << QStringList{"Favourite Prefer Not allowed"};
        QTest::newRow("desktop") << false << QStringList{};
    }
    void refusedReadIsToldOnThePageSet() {
        QFETCH(bool, pageSet);
        QFETCH(QStringList, toasts);
        Fixture f;
        // The flag is set before the groups load, and the toasts are emptied after that load, so
        // the comparison sees just the toast of the second, refused read.
        f.store.setShowsReadRefusal(pageSet);
        f.startWith({"REG_ABC", "FUT_ABC_X"});
        QCOMPARE(f.controller.groups().first().keys, (QStringList{"REG_ABC", "FUT_ABC_X"}));
        f.notifier.toasts.clear();
        // The toast is built from a fixed front part and the msg of this reply: "Favourite Prefer
        // " and "Not allowed".
        f.api.replies[f.store.readPath()] = QJsonObject{
            {"success", false}, {"msg", "Not allowed"}, {"execTime", 0}, {"errCode", 1}};
        QCoro::waitFor(f.store.load());
        QCOMPARE(f.notifier.toasts, toasts);
        // The refused read must not empty the group: the same two keys as before the read are
        // still there, in the same order.
        QCOMPARE(f.controller.groups().first().keys, (QStringList{"REG_ABC", "FUT_ABC_X"}));
    }
    // A user without groups: the busiest symbols become "Favourite 1", saved once; a later
    // top-movers message changes nothing.
    void seedsFavouriteOneFromTopMovers() {
        Fixture f;
        // A blank stored preference is a successful read without groups. That is the state which
        // allows seeding; a failed read also gives an empty group list but must not seed.
        f.serverHolds(QStringLiteral(" "));
        f.start();
        QVERIFY(f.controller.groups().isEmpty());
        QVERIFY(f.sent.contains(QStringLiteral(
            R"({"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 10, "feed": "mf2"}})")));
        // The message type decides, not just the payload: a list by value arrives while the
        // controller waits for the one by volume, and it must not become the first group.
        f.controller.onTopMovers(QStringLiteral("topMoversByVal"), QJsonArray{"REG_OTHER"});
        QVERIFY(f.controller.groups().isEmpty());
        // The blanks around the first key must be trimmed, or the stored key and its row would not
        // match REG_ABC. The second key shows that a "-" in the symbol is kept.
        f.controller.onTopMovers(QStringLiteral("topMoversByVol"),
                                 QJsonArray{" REG_ABC ", "FUT_XYZ-JAN"});
        f.settle();
        QCOMPARE(f.controller.groups().size(), 1);
        QCOMPARE(f.controller.groups().first().name, QStringLiteral("Favourite 1"));
        QCOMPARE(f.controller.groups().first().keys, (QStringList{"REG_ABC", "FUT_XYZ-JAN"}));
        QCOMPARE(codesOf(f.controller.favouriteRows()), (QStringList{"ABC", "XYZ-JAN"}));
        QCOMPARE(f.api.puts.size(), 1);
        QCOMPARE(f.api.puts.first().first, kPrivate + QStringLiteral("/user/preference"));
        const QJsonArray saved = lastSavedGroups(f.api);
        // In the saved form a key carries its own quote characters inside the JSON string, so
        // REG_ABC is written as "\"REG_ABC\"". Reading takes them off again, and the two sides
        // must stay in step.
        QCOMPARE(saved.first().toObject().value("list").toArray(),
                 (QJsonArray{"\"REG_ABC\"", "\"FUT_XYZ-JAN\""}));
        QVERIFY(f.sent.last().startsWith(QStringLiteral(R"({"a":"subMf","m":"c", "d":)")));
        // By now a group exists, so this list is ignored: the group still holds two keys and no
        // second write follows.
        f.controller.onTopMovers(QStringLiteral("topMoversByVol"), QJsonArray{"REG_NEW"});
        f.settle();
        QCOMPARE(f.controller.groups().first().keys.size(), 2);
        QCOMPARE(f.api.puts.size(), 1);
    }

    // A failed read leaves nothing to seed over: the top movers must not replace the user's
    // stored groups, and nothing is written.
    void failedLoadNeitherSeedsNorSaves() {
        Fixture f;
        // Start-up ends with an empty group list here as well, so an empty list alone can't be the
        // sign to seed. If it were, the message below would create a group and write it over the
        // stored ones.
        f.start(); // the fake answers the read with success false
        f.controller.onTopMovers(QStringLiteral("topMoversByVol"), QJsonArray{"REG_ABC"});
        f.settle();
        QVERIFY(f.controller.groups().isEmpty());
        QVERIFY(f.api.puts.isEmpty());
    }

    // Stored groups load into rows and the shown tab subscribes them; no seeding request.
    void loadsGroupsAndSubscribes() {
        Fixture f;
        // Only ABC is in the symbol master. Its row takes the name from there, while XYZ still
        // gets a row, so a stored key does not depend on the master knowing it.
        f.master.setSymbolList({true, {symbol("ABC", "Abc Mills")}, {}, {}});
        f.startWith({"REG_ABC", "REG_XYZ"});
        QCOMPARE(codesOf(f.controller.favouriteRows()), (QStringList{"ABC", "XYZ"}));
        QCOMPARE(f.controller.favouriteRows().first().symbolName, QStringLiteral("Abc Mills"));
        // This second fixture uses start() to keep the start-up messages visible. Comparing the
        // whole list, not just its last entry, proves that one subscription went out and no
        // top-movers request.
        Fixture g;
        g.serverHolds(
            QStringLiteral("{\"favorites\":[{\"name\":\"A\",\"list\":[\"\\\"REG_ABC\\\"\"]}]}"));
        g.start();
        QCOMPARE(g.sent, (QStringList{R"({"a":"subMf","m":"c", "d":["REG_ABC"]})"}));
    }

    // Full quotes replace their rows (an unknown one is appended); a single quote updates only
    // its own row.
    void favouriteRowsFollowTicks() {
        Fixture f;
        f.startWith({"REG_ABC", "REG_XYZ"});
        // The arguments of row() are code, last price, volume, change and percent change. XYZ is
        // replaced at its place in the list, and NEW, which had no row, goes to the end.
        f.controller.onFavouriteQuotes(
            {row("XYZ", "10", "5", "1", "11.11"), row("NEW", "1", "1", "0", "0")});
        QCOMPARE(codesOf(f.controller.favouriteRows()), (QStringList{"ABC", "XYZ", "NEW"}));
        QCOMPARE(f.controller.favouriteRows().at(1).lastTradePrice, QStringLiteral("10"));
        QSignalSpy spy(&f.controller, &PageSetWatchController::updated);
        f.controller.onQuote(row("ABC", "20.5", "7", "-0.5", "-2.38"));
        QCOMPARE(f.controller.favouriteRows().at(0).lastTradePrice, QStringLiteral("20.5"));
        // The signal carries the ids of the views to redraw, made of a fixed front part and the
        // market and symbol key. Here it must name the ABC row alone, so that one tick does not
        // redraw the whole list.
        QCOMPARE(spy.last().first().toStringList(),
                 QStringList{QStringLiteral("WatchListPageSymbolStream_REG_ABC")});
        // A single quote for an unknown symbol is dropped, unlike in the full list above: the
        // count stays at three.
        f.controller.onQuote(row("GONE", "1", "1", "0", "0"));
        QCOMPARE(f.controller.favouriteRows().size(), 3);
    }

    // Tab changes: both unsubscriptions then the tab's request; the same tab again sends
    // nothing; a typed filter is emptied. Short rows go to the selected market tab only.
    void tabsRequestAndCollectShortRows() {
        Fixture f;
        f.startWith({"REG_ABC"});
        // A short row holds code, market, volume, change and price, in that order. It names no
        // tab, so the controller has to place it by the tab that is selected when it arrives.
        f.controller.onShortRows(QJsonArray{QJsonArray{"AAA", "REG", "5", "1", "11"}});
        QVERIFY(f.controller.marketRows(1).isEmpty()); // Favourite tab shown
        f.controller.selectWatchPageTab(5);
        // The order matters: the two unsubscriptions go out before the new request. If they came
        // after it, they could also end the feed the tab has just asked for.
        QCOMPARE(
            f.sent,
            (QStringList{
                kUnsubAll2, kUnsubAll,
                R"({"a":"feedByType","m":"g","d":{"type":"sector","feed":"mf2","val":"837","id":"customId"}})"}));
        // The typed text is trimmed and turned to upper case before it is kept, so "  aa " filters
        // as "AA".
        f.controller.setWatchPageFilter(QStringLiteral("  aa "));
        QCOMPARE(f.controller.filterText(), QStringLiteral("AA"));
        f.sent.clear();
        // Choosing the shown tab again must leave early, before the filter is emptied and before
        // anything is sent; the two checks below cover both effects.
        f.controller.selectWatchPageTab(5);
        QVERIFY(f.sent.isEmpty());
        QCOMPARE(f.controller.filterText(), QStringLiteral("AA"));
        f.controller.onShortRows(QJsonArray{QJsonArray{"AAA", "REG", "5", "1", "11"},
                                            QJsonArray{"BBB", "REG", "9", "-2", "8"}});
        // marketRows() gives the rows as collected, without the filter, while shownTabRows()
        // applies it: BBB is stored but hidden by "AA".
        QCOMPARE(codesOf(f.controller.marketRows(5)), (QStringList{"AAA", "BBB"}));
        QCOMPARE(codesOf(f.controller.shownTabRows(5)), QStringList{"AAA"});
        // Single rows come through the session's short-stream holder and redraw under its id.
        app::watch::ShortSymbolStreamController holder([&f] { return &f.master; },
                                                       QStringLiteral("http://h"));
        f.controller.followShortStream(holder);
        QSignalSpy redraws(&f.controller, &PageSetWatchController::updated);
        // Outside a beginShortTicks() and endShortTicks() pair a row is written at once and gives
        // its own redraw.
        holder.handleShortQuoteTick(QJsonArray{"BBB", "REG", "10", "-1", "9"});
        QCOMPARE(f.controller.marketRows(5).at(1).lastTradePrice, QStringLiteral("9"));
        // The feed sends no percentage, so it is worked out from the price before the change: 9 -
        // (-1) = 10, and -1 / 10 gives -10.00.
        QCOMPARE(f.controller.marketRows(5).at(1).netChangePercentage, QStringLiteral("-10.00"));
        QCOMPARE(f.controller.marketRows(5).at(1).symbolImg,
                 QStringLiteral("http://h/assets/logos/BBB.png"));
        QCOMPARE(redraws.size(), 1);
        QCOMPARE(redraws.at(0).at(0).toStringList(),
                 QStringList{"AllPageShortSymbolStream_REG_BBB"});
        // Another market's row of the same code, or a symbol not listed, changes nothing.
        holder.handleShortQuoteTick(QJsonArray{"BBB", "FUT", "10", "-1", "7"});
        holder.handleShortQuoteTick(QJsonArray{"ZZZ", "REG", "10", "-1", "7"});
        QCOMPARE(f.controller.marketRows(5).at(1).lastTradePrice, QStringLiteral("9"));
        QCOMPARE(redraws.size(), 1);
        f.controller.selectWatchPageTab(3); // no sector chosen yet: nothing asked
        QCOMPARE(f.controller.filterText(), QString());
        // The last two messages being the unsubscriptions shows that no request followed them. The
        // old feed is still ended although the new tab has nothing to ask for yet.
        QCOMPARE(f.sent.mid(f.sent.size() - 2), (QStringList{kUnsubAll2, kUnsubAll}));
        // The selected tab is not enough: while the watch page itself is not shown, rows that
        // arrive are dropped.
        f.watchShown = false;
        f.controller.onShortRows(QJsonArray{QJsonArray{"CCC", "REG", "5", "1", "11"}});
        QVERIFY(f.controller.marketRows(3).isEmpty());
    }

    // A market tab keeps its shown order between ticks, yet a tick whose price moves a row past
    // a neighbour reorders it, ties keep the order the symbols came in, and a typed filter
    // still holds. Each shown list equals the order worked out from scratch.
    void sortFollowsTicks_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // AAA 5, BBB 9, CCC 7, ACC 6, in that order of arrival.
        const QStringList low{"AAA", "ACC", "CCC", "BBB"};
        // Sort 2 is price from low to high. CCC falls from 7 to 4 and so passes two rows at once,
        // ACC at 6 and AAA at 5, to become the first.
        QTest::newRow("passes a neighbour")
            << 2 << ""
            << "CCC"
            << "4" << low << QStringList{"CCC", "AAA", "ACC", "BBB"};
        // CCC rises from 7 to 8, still between ACC at 6 and BBB at 9, so the price changes but the
        // order does not.
        QTest::newRow("stays between its neighbours") << 2 << ""
                                                      << "CCC"
                                                      << "8" << low << low;
        // AAA rises to 9 and ties with BBB. AAA arrived first, so it goes before BBB; placing a
        // moved row behind its equals would give the wrong order.
        QTest::newRow("ties keep arrival") << 2 << ""
                                           << "AAA"
                                           << "9" << low << QStringList{"ACC", "CCC", "AAA", "BBB"};
        QTest::newRow("high to low") << 3 << ""
                                     << "AAA"
                                     << "10" << QStringList{"BBB", "CCC", "ACC", "AAA"}
                                     << QStringList{"AAA", "BBB", "CCC", "ACC"};
        QTest::newRow("filtered") << 2 << "A"
                                  << "ACC"
                                  << "4" << QStringList{"AAA", "ACC"} << QStringList{"ACC", "AAA"};
        // At price 1 BBB becomes the first of the unfiltered order, but "A" is not in its code.
        // The move must neither bring it into view nor disturb the two rows shown.
        QTest::newRow("filtered, hidden row moves")
            << 2 << "A"
            << "BBB"
            << "1" << QStringList{"AAA", "ACC"} << QStringList{"AAA", "ACC"};
        QTest::newRow("by symbol, price moves nothing")
            << 0 << ""
            << "BBB"
            << "1" << QStringList{"AAA", "ACC", "BBB", "CCC"}
            << QStringList{"AAA", "ACC", "BBB", "CCC"};
    }
    void sortFollowsTicks() {
        QFETCH(int, sort);
        QFETCH(QString, filter);
        QFETCH(QString, symbol);
        QFETCH(QString, price);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        namespace lists = app::page_set::watch_lists;
        Fixture f;
        f.startWith({"REG_ABC"});
        f.controller.selectWatchPageTab(5);
        f.controller.onShortRows(QJsonArray{
            QJsonArray{"AAA", "REG", "1", "1", "5"}, QJsonArray{"BBB", "REG", "1", "1", "9"},
            QJsonArray{"CCC", "REG", "1", "1", "7"}, QJsonArray{"ACC", "REG", "1", "1", "6"}});
        f.controller.selectSortType(sort);
        f.controller.setWatchPageFilter(filter);
        // The lambda reads marketRows(5) when it is called, so after the tick it sorts and filters
        // the new figures. It is the yardstick for the order the controller keeps up to date, ties
        // included.
        const auto fromScratch = [&] {
            return codesOf(lists::filterTabRows(
                lists::orderTabRows(f.controller.marketRows(5), sort), filter, {}));
        };
        // Reading the list before the tick matters: the later read then checks an order that had
        // to be changed, not one worked out for the first time.
        QCOMPARE(codesOf(f.controller.shownTabRows(5)), before);
        app::watch::ShortSymbolStreamController holder([&f] { return &f.master; },
                                                       QStringLiteral("http://h"));
        f.controller.followShortStream(holder);
        f.controller.beginShortTicks();
        // The tick is held until endShortTicks(), so the shown list is read after the window has
        // closed.
        holder.handleShortQuoteTick(QJsonArray{symbol, "REG", "2", "1", price});
        f.controller.endShortTicks();
        const QVector<Row> shown = f.controller.shownTabRows(5);
        QCOMPARE(codesOf(shown), after);
        QCOMPARE(codesOf(shown), fromScratch());
        // In the row where the moved symbol is filtered out, this loop finds nothing and checks
        // nothing; the order checks above cover that case.
        for (const Row& r : shown)
            if (r.symbolCode == symbol)
                QCOMPARE(r.lastTradePrice, price);
        // Another tick that changes no sorted figure leaves the order as it stands.
        holder.handleShortQuoteTick(QJsonArray{symbol, "REG", "3", "1", price});
        QCOMPARE(codesOf(f.controller.shownTabRows(5)), after);
    }

    // Short rows that come within one feed window are written at its end, with one redraw that
    // names each row hit; a symbol the tab does not list is passed over. Favourite ticks of a
    // window likewise give one redraw naming their rows.
    void ticksOfAWindowRedrawOnce() {
        Fixture f;
        f.startWith({"REG_ABC", "REG_XYZ", "REG_QRS"});
        f.controller.onFavouriteQuotes({row("ABC", "1", "1", "0", "0"),
                                        row("XYZ", "2", "1", "0", "0"),
                                        row("QRS", "3", "1", "0", "0")});
        QSignalSpy spy(&f.controller, &PageSetWatchController::updated);
        // QRS comes before ABC in the ticks although ABC is the earlier row, and the ids in the
        // signal follow the ticks. NOPE has no row and adds no id.
        f.controller.onQuotes({row("QRS", "30", "2", "1", "1"), row("NOPE", "9", "1", "0", "0"),
                               row("ABC", "10", "2", "1", "1")});
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toStringList(),
                 (QStringList{"WatchListPageSymbolStream_REG_QRS",
                              "WatchListPageSymbolStream_REG_ABC"}));
        QCOMPARE(f.controller.favouriteRows().at(0).lastTradePrice, QStringLiteral("10"));
        QCOMPARE(f.controller.favouriteRows().at(1).lastTradePrice, QStringLiteral("2"));
        QCOMPARE(f.controller.favouriteRows().at(2).lastTradePrice, QStringLiteral("30"));

        f.controller.selectWatchPageTab(5);
        f.controller.onShortRows(QJsonArray{QJsonArray{"AAA", "REG", "1", "1", "5"},
                                            QJsonArray{"BBB", "REG", "1", "1", "9"}});
        app::watch::ShortSymbolStreamController holder([&f] { return &f.master; },
                                                       QStringLiteral("http://h"));
        f.controller.followShortStream(holder);
        // Filling the tab and choosing it have sent their own signals, so the spy is emptied for
        // the count below to cover the window alone.
        spy.clear();
        f.controller.beginShortTicks();
        holder.handleShortQuoteTick(QJsonArray{"BBB", "REG", "2", "1", "8"});
        holder.handleShortQuoteTick(QJsonArray{"ZZZ", "REG", "2", "1", "8"});
        holder.handleShortQuoteTick(QJsonArray{"AAA", "REG", "2", "1", "6"});
        // Until the window ends, neither a signal nor a new price may show: BBB still reads 9
        // although its tick with 8 has already come.
        QVERIFY(spy.isEmpty());
        QCOMPARE(f.controller.marketRows(5).at(1).lastTradePrice, QStringLiteral("9"));
        f.controller.endShortTicks();
        QCOMPARE(spy.size(), 1);
        // BBB's tick came first, so its id is first, though AAA is the earlier row. ZZZ, which the
        // tab does not list, is missing.
        QCOMPARE(
            spy.first().first().toStringList(),
            (QStringList{"AllPageShortSymbolStream_REG_BBB", "AllPageShortSymbolStream_REG_AAA"}));
        QCOMPARE(f.controller.marketRows(5).at(0).lastTradePrice, QStringLiteral("6"));
        QCOMPARE(f.controller.marketRows(5).at(1).lastTradePrice, QStringLiteral("8"));
    }

    void shortFeedRow_data() {
        QTest::addColumn<QJsonValue>("feed");
        QTest::addColumn<QString>("pct");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<bool>("parsed");
        // The percentage is the change over the price before it: 110 - 10 = 100, and 10 / 100
        // gives 10.00. The next row works the same with a fall: 98.5 + 1.5 = 100 gives -1.50.
        QTest::newRow("rise") << QJsonValue(QJsonArray{"ABC", "REG", "100", "10", "110"}) << "10.00"
                              << "100" << true;
        QTest::newRow("fall") << QJsonValue(QJsonArray{"ABC", "REG", "1", "-1.5", "98.5"})
                              << "-1.50"
                              << "1" << true;
        // Price and change are both 5, so the earlier price is 0. The percentage then reads 0.00
        // instead of coming from a division by zero, and the null volume reads "0".
        QTest::newRow("no base") << QJsonValue(QJsonArray{"ABC", "REG", QJsonValue(), "5", "5"})
                                 << "0.00"
                                 << "0" << true;
        // A number in place of the code gives no row at all, while the missing volume above still
        // gives one: without a code the row could not be matched to a symbol.
        QTest::newRow("code not a text") << QJsonValue(QJsonArray{1, "REG", "1", "1", "1"}) << ""
                                         << "" << false;
    }
    void shortFeedRow() {
        QFETCH(QJsonValue, feed);
        QFETCH(QString, pct);
        QFETCH(QString, volume);
        QFETCH(bool, parsed);
        // The result is optional, so a caller has to test it before use. A row is made even when
        // the second argument is null, and the host given last becomes the front of the logo
        // address.
        const auto r =
            app::page_set::watch_lists::rowFromShortFeed(feed, nullptr, QStringLiteral("http://h"));
        QCOMPARE(r.has_value(), parsed);
        if (!r)
            return;
        QCOMPARE(r->netChangePercentage, pct);
        QCOMPARE(r->volume, volume);
        QCOMPARE(r->symbolImg, QStringLiteral("http://h/assets/logos/ABC.png"));
    }

    // A pull asks once per 15 seconds per tab.
    // A pull first asks the message server up, then sends the tab's request; a pull that the
    // lock refuses asks nothing.
    void pullConnectsTheMessageServerFirst() {
        Fixture f;
        f.startWith({});
        f.controller.refreshMarketTab(5);
        // The 0 is the number of messages sent when the connection was asked for, so the
        // connection came before the tab's request.
        QCOMPARE(f.connectsAt, (QList<qsizetype>{0}));
        QCOMPARE(f.sent.size(), 1);
        f.controller.refreshMarketTab(5);
        // The lock is checked before the connection, so a refused pull does not even ask for that.
        QCOMPARE(f.connectsAt.size(), 1);
    }

    // Once the groups have loaded, the Index tab takes the first of the home page's index names
    // that holds KSE100; with none that does the name is empty, and with no names at all it
    // stays KSE100.
    void defaultIndexHoldsKse100_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("index");
        QTest::newRow("among others") << QStringList{"ALLSHR", "KSE100", "KSE100 ETF"} << "KSE100";
        // The match is "contains", not "equals", and the first hit wins: KSE100ETF is taken
        // although the exact name comes later in the list.
        QTest::newRow("first holding it")
            << QStringList{"KMI30", "KSE100ETF", "KSE100"} << "KSE100ETF";
        QTest::newRow("none holds it") << QStringList{"KMI30"} << "";
        QTest::newRow("no names yet") << QStringList{} << "KSE100";
    }
    void defaultIndexHoldsKse100() {
        QFETCH(QStringList, names);
        QFETCH(QString, index);
        Fixture f;
        f.indexNames = names;
        // The spy is set up before startWith(), because the index is chosen during start-up and a
        // later spy would miss that signal.
        QSignalSpy views(&f.controller, &PageSetWatchController::updated);
        f.startWith({"REG_ABC"});
        QCOMPARE(f.controller.selectedIndex(), index);
        bool dropdown = false;
        // The dropdown's id may come in any of the start-up signals, so they are searched
        // together. With no names the index keeps its default and the dropdown must not be
        // redrawn.
        for (const QList<QVariant>& call : views)
            dropdown |= call.first().toStringList().contains(u"IndexDropdownButton");
        QCOMPARE(dropdown, !names.isEmpty());
    }

    void pullToRefreshLocksFifteenSeconds() {
        Fixture f;
        f.startWith({});
        f.controller.refreshMarketTab(5);
        // The lock starts with the pull at 0 s. The pull at 10 s is refused, and the one at 16 s
        // passes, which also shows that a refused pull does not start the 15 seconds again:
        // counted from 10 s, only 6 would have gone by.
        f.clock.advance(10000);
        f.controller.refreshMarketTab(5);
        QCOMPARE(f.sent.size(), 1);
        f.controller.refreshMarketTab(4); // another tab has its own lock
        QCOMPARE(f.sent.size(), 2);
        f.clock.advance(6000);
        f.controller.refreshMarketTab(5);
        QCOMPARE(f.sent.size(), 3);
    }

    void sortOrders_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("shortLabel");
        // A: 99.50 vol 900 chg -2.00 pct 5;  B: 100.25 vol 1000 chg -10.00 pct -1;
        // C: 7 vol 80 chg 3 pct 0.5
        QTest::newRow("symbol A-Z") << 0 << QStringList{"A", "B", "C"} << "Sym";
        QTest::newRow("symbol Z-A") << 1 << QStringList{"C", "B", "A"} << "Sym";
        // Figures are held as text but must be compared as numbers. As text "100.25" would come
        // before "99.50", and volume "1000" before "900", which would swap A and B in these rows.
        QTest::newRow("price low-high") << 2 << QStringList{"C", "A", "B"} << "LTP";
        QTest::newRow("price high-low") << 3 << QStringList{"B", "A", "C"} << "LTP";
        QTest::newRow("volume low-high") << 4 << QStringList{"C", "A", "B"} << "Vol";
        QTest::newRow("volume high-low") << 5 << QStringList{"B", "A", "C"} << "Vol";
        QTest::newRow("change low-high") << 6 << QStringList{"B", "A", "C"} << "Chg";
        QTest::newRow("change high-low") << 7 << QStringList{"C", "A", "B"} << "Chg";
        QTest::newRow("percent low-high") << 8 << QStringList{"B", "C", "A"} << "Chg%";
        QTest::newRow("percent high-low") << 9 << QStringList{"A", "C", "B"} << "Chg%";
    }
    void sortOrders() {
        QFETCH(int, position);
        QFETCH(QStringList, order);
        QFETCH(QString, shortLabel);
        // The rows are given as B, A, C, so the sort by symbol can't pass by leaving them as they
        // came.
        const QVector<Row> rows{row("B", "100.25", "1000", "-10.00", "-1"),
                                row("A", "99.50", "900", "-2.00", "5"),
                                row("C", "7", "80", "3", "0.5")};
        QCOMPARE(codesOf(app::page_set::watch_lists::orderTabRows(rows, position)), order);
        QCOMPARE(app::page_set::watch_lists::sortShortLabel(position), shortLabel);
    }

    // A symbol delivered twice shows once, with its newest row; choosing the current order
    // again refreshes nothing.
    void sortKeepsOneRowPerSymbolAndIgnoresSameChoice() {
        const QVector<Row> rows{row("A", "1", "1", "0", "0"), row("B", "2", "1", "0", "0"),
                                row("A", "3", "1", "0", "0")};
        const QVector<Row> shown = app::page_set::watch_lists::orderTabRows(rows, 0);
        QCOMPARE(codesOf(shown), (QStringList{"A", "B"}));
        // A came with price 1 and later with 3. The one row left must hold 3, so the later
        // delivery replaces the earlier one.
        QCOMPARE(shown.first().lastTradePrice, QStringLiteral("3"));
        Fixture f;
        QSignalSpy spy(&f.controller, &PageSetWatchController::updated);
        // Position 0 is the order at the start, so choosing it returns false and sends no signal.
        // The single signal counted below belongs to the change to 9.
        QVERIFY(!f.controller.selectSortType(0));
        QVERIFY(f.controller.selectSortType(9));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toStringList().first(), QStringLiteral("SortTypeBottomSheet"));
        QCOMPARE(f.controller.sortIndex(), 9);
    }

    void filterMatchesCodeOrNames() {
        QVector<Row> rows{row("OGDC", "1", "1", "0", "0"), row("PPL", "1", "1", "0", "0"),
                          row("XYZ", "1", "1", "0", "0")};
        // The three rows match in three ways: OGDC by its code, XYZ by the name in its own row
        // whatever the letter case, and PPL by the name looked up in the map.
        rows[2].symbolName = QStringLiteral("Ogdc Partner");
        const QHash<QString, QString> names{{"PPL", "PAKISTAN OGDC HOLDINGS"}};
        QCOMPARE(codesOf(app::page_set::watch_lists::filterTabRows(rows, "OGDC", names)),
                 (QStringList{"OGDC", "PPL", "XYZ"}));
        // With an empty map the lookup finds no name, and the code alone has to match. An empty
        // filter, as in the next check, hides nothing.
        QCOMPARE(codesOf(app::page_set::watch_lists::filterTabRows(rows, "PP", {})),
                 QStringList{"PPL"});
        QCOMPARE(codesOf(app::page_set::watch_lists::filterTabRows(rows, "", {})).size(), 3);
    }

    // A row's line: the Shariah mark follows a compliant code only; missing figures read "-"
    // and "0.00".
    void symbolRowText_data() {
        QTest::addColumn<QString>("sharia");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("text");
        QTest::newRow("compliant")
            << "Y"
            << "10.00" << QStringLiteral("ABC \u262A (REG)   10.00   1.00(2.00%)   Vol 500\nAbc");
        QTest::newRow("not compliant") << "N"
                                       << "10.00"
                                       << "ABC (REG)   10.00   1.00(2.00%)   Vol 500\nAbc";
        // An empty price shows as "-", and an empty compliance text is treated like "N": no mark
        // is added. The change and the volume are still printed.
        QTest::newRow("no price yet") << ""
                                      << ""
                                      << "ABC (REG)   -   1.00(2.00%)   Vol 500\nAbc";
    }
    void symbolRowText() {
        QFETCH(QString, sharia);
        QFETCH(QString, price);
        QFETCH(QString, text);
        Row r = row("ABC", price, "500", "1.00", "2.00");
        r.isSharia = sharia;
        r.symbolName = QStringLiteral("Abc");
        QCOMPARE(app::page_set::watch_lists::symbolRowText(r), text);
    }

    void searchRanking_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("shariahOnly");
        QTest::addColumn<QStringList>("expected");
        // Ranks go from an equal code, to a code that starts with the query, to one that contains
        // it, to a match by name. ABCD comes before ABCX by code although the master lists them
        // the other way round. The two ABC entries have equal codes and keep master order, REG
        // before FUT.
        QTest::newRow("rank then code order")
            << "ABC" << false
            << QStringList{"ABC/REG", "ABC/FUT", "ABCD/REG", "ABCX/REG", "XABC/REG", "QQQ/REG"};
        // An empty query matches everything, so no ranking applies and the master order stands:
        // XABC is before ABC here, unlike in the row above.
        QTest::newRow("empty query keeps master order, compliant only")
            << "" << true << QStringList{"XABC/REG", "ABC/REG", "y/REG"};
        QTest::newRow("name only") << "MILLS" << false << QStringList{"QQQ/REG"};
        QTest::newRow("nothing") << "ZZZ" << false << QStringList{};
    }
    void searchRanking() {
        QFETCH(QString, query);
        QFETCH(bool, shariahOnly);
        QFETCH(QStringList, expected);
        // The arguments of symbol() are code, name, compliance mark and market. The mark must be
        // exactly "Y" to count, so LOW with "y" is left out, while the symbol whose code is "y" is
        // marked "Y" and stays in.
        const QList<SymbolEntity> master{symbol("XABC", "X", "Y"),
                                         symbol("ABCX", "X"),
                                         symbol("QQQ", "Abc Mills"),
                                         symbol("ABC", "Abc Ltd", "Y"),
                                         symbol("ABCD", "D"),
                                         symbol("ABC", "Abc Future", "N", "FUT"),
                                         symbol("LOW", "Lower case y", "y"),
                                         symbol("y", "Y", "Y")};
        QStringList got =
            codesOf(app::page_set::watch_lists::symbolSearchResults(master, query, shariahOnly));
        if (query.isEmpty()) // lower-case "y" does not count as compliant
            QVERIFY(!got.contains("LOW/REG"));
        QCOMPARE(got, expected);
    }

    void searchRank_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("rank");
        QTest::newRow("equal, any case") << "abc" << 0;
        QTest::newRow("starts") << "ABCD" << 1;
        QTest::newRow("contains") << "XABC" << 2;
        // The rank is worked out from the code and the query alone. 3 means that the code does not
        // hold the query; whether the name does is for the caller to check.
        QTest::newRow("name only") << "QQQ" << 3;
    }
    void searchRank() {
        QFETCH(QString, code);
        QFETCH(int, rank);
        QCOMPARE(app::page_set::watch_lists::symbolSearchRank(code, "ABC"), rank);
    }

    // Type-ahead: code matches first, then name matches, in master order; any letter case.
    void typeAheadFields() {
        const QList<SymbolEntity> master{symbol("QQQ", "Abc Mills"), symbol("XABC", "X"),
                                         symbol("ABC", "Y"), symbol("ZZZ", "Z")};
        // Type-ahead does not rank an equal code first: XABC stays before ABC because the master
        // lists it first. That is the difference from symbolSearchResults().
        QCOMPARE(codesOf(app::page_set::watch_lists::typeAheadSymbols(master, "abc")),
                 (QStringList{"XABC/REG", "ABC/REG", "QQQ/REG"}));
        QCOMPARE(app::page_set::watch_lists::typeAheadSymbols(master, "").size(), 4);
        const QStringList accounts{"C10001", "C20002", "X10001"};
        // The typed text may stand anywhere in an account and in any letter case: "c1" finds only
        // C10001, while "10001" finds both accounts that end in it.
        QCOMPARE(app::ui_kit::text_rules::suggestionsFor(accounts, "c1"), QStringList{"C10001"});
        QCOMPARE(app::ui_kit::text_rules::suggestionsFor(accounts, "10001"),
                 (QStringList{"C10001", "X10001"}));
        QCOMPARE(app::ui_kit::text_rules::suggestionsFor(accounts, ""), accounts);
        // Only capital letters and digits get through, so the small "b", the blank, the "-" and
        // the "_" are dropped.
        QCOMPARE(app::ui_kit::text_rules::acceptedSuggestionInput("Ab C-_9"),
                 QStringLiteral("AC9"));
        // Only what an edit brings in is filtered: a picked code keeps its "-".
        namespace rules = app::ui_kit::text_rules;
        // The list needs entries of one type; std::tuple turns the string literals into plain
        // pointers, so texts of different length still fit. In the third entry the edit puts "x-1"
        // between A and B, of which "1" is kept, so the cursor stands at 2. In the last one M is
        // deleted at position 4, and the cursor stays there.
        for (const auto& [before, after, kept, cursor] :
             {std::tuple{"ABC-MAR", "ABC-MARx", "ABC-MAR", 7},
              std::tuple{"ABC-MAR", "ABC-MAR1", "ABC-MAR1", 8}, std::tuple{"AB", "Ax-1B", "A1B", 2},
              std::tuple{"ABC-MAR", "ABC-AR", "ABC-AR", 4}}) {
            const rules::SuggestionEdit e = rules::acceptedSuggestionEdit(before, after);
            QCOMPARE(e.text, QString::fromLatin1(kept));
            QCOMPARE(e.cursor, cursor);
        }
    }

    // Search adds: a new symbol is appended, subscribed with the group and saved; a listed one
    // is pointed out for two seconds and nothing is written.
    void addFromSearch() {
        Fixture f;
        f.startWith({"REG_ABC"});
        // The new key goes into the group, the rows, the subscription and the saved preference,
        // and the checks below follow it through these places. The subscription names the whole
        // group, not just the added key.
        f.controller.addFavouriteFromSearch(symbol("XYZ", "Xyz"));
        f.settle();
        QCOMPARE(f.controller.groups().first().keys, (QStringList{"REG_ABC", "REG_XYZ"}));
        QCOMPARE(codesOf(f.controller.favouriteRows()), (QStringList{"ABC", "XYZ"}));
        QCOMPARE(f.sent.last(),
                 QStringLiteral(R"({"a":"subMf","m":"c", "d":["REG_ABC", "REG_XYZ"]})"));
        QCOMPARE(f.dialogs.last(), QStringLiteral("REG XYZ Added Successfully"));
        QCOMPARE(f.api.puts.size(), 1);
        // ABC is already in the group, so it is not added twice. The dialog text differs, the
        // existing row is highlighted, and the count of writes stays at one.
        f.controller.addFavouriteFromSearch(symbol("ABC", "Abc"));
        f.settle();
        QCOMPARE(f.dialogs.last(), QStringLiteral("REG ABC Already Exist"));
        QCOMPARE(f.controller.highlightedKey(), QStringLiteral("REG_ABC"));
        QCOMPARE(f.api.puts.size(), 1);
        // The highlight ends by the fixture's clock, so the test moves the time on and does not
        // have to wait.
        f.clock.advance(PageSetWatchController::kHighlightMs);
        QVERIFY(f.controller.highlightedKey().isEmpty());
    }

    // 1.5 s after an add, the list moves to the row of the picked symbol (while the favourites
    // are shown) and the dialog closes, whether the symbol was new or already there.
    void addRevealsRowThenClosesDialog_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("watchShown");
        QTest::addColumn<int>("revealed");
        // The expected number is the row's place: REG_A is 0 and REG_B is 1, so an added XYZ lands
        // at 2. A -1 stands for no signal.
        QTest::newRow("added") << "XYZ" << 0 << true << 2;
        QTest::newRow("already there") << "B" << 0 << true << 1;
        QTest::newRow("market tab") << "XYZ" << 4 << true << -1;
        QTest::newRow("other bottom tab") << "XYZ" << 0 << false << -1;
    }
    void addRevealsRowThenClosesDialog() {
        QFETCH(QString, picked);
        QFETCH(int, tab);
        QFETCH(bool, watchShown);
        QFETCH(int, revealed);
        Fixture f;
        f.startWith({"REG_A", "REG_B"});
        QSignalSpy spy(&f.controller, &PageSetWatchController::favouriteRevealed);
        f.controller.addFavouriteFromSearch(symbol(picked, "Some"));
        // The tab and the page are changed after the add and before the time is up. What counts is
        // therefore what is shown when the timer fires, not when the symbol was picked.
        f.controller.selectWatchPageTab(tab);
        f.watchShown = watchShown;
        // One millisecond before the end nothing has happened yet; the next millisecond must bring
        // both effects.
        f.clock.advance(PageSetWatchController::kRevealMs - 1);
        QCOMPARE(spy.size(), 0);
        QCOMPARE(f.dialogsClosed, 0);
        f.clock.advance(1);
        // The dialog closes in the cases without a reveal too. Tying the two together would leave
        // it open on a market tab.
        QCOMPARE(f.dialogsClosed, 1);
        QCOMPARE(spy.size(), revealed < 0 ? 0 : 1);
        if (revealed >= 0)
            QCOMPARE(spy.first().first().toInt(), revealed);
    }

    // The search page adds to the first group only, even while another is shown.
    void addToFirstGroup() {
        Fixture f;
        f.startWith({"REG_ABC"});
        // Creating a group also selects it, so from here on the shown group and the first group
        // are different ones.
        QVERIFY(f.controller.createWatchListGroup(QStringLiteral("Second")));
        f.settle();
        QCOMPARE(f.controller.selectedGroup(), 1);
        // The test for a duplicate looks into the first group. The shown one is empty, so checking
        // that instead would let ABC in twice.
        QCOMPARE(f.controller.addSymbolToFirstGroup("REG", "ABC"),
                 QStringLiteral("REG ABC Already Exist"));
        QCOMPARE(f.controller.addSymbolToFirstGroup("FUT", "XYZ-JAN"),
                 QStringLiteral("FUT XYZ-JAN Added Successfully"));
        f.settle();
        QCOMPARE(f.controller.groups().first().keys, (QStringList{"REG_ABC", "FUT_XYZ-JAN"}));
        QVERIFY(f.controller.favouriteRows().isEmpty()); // the shown group is untouched
    }

    // Rows move and leave with their group's keys; the store is written after each.
    void moveAndDeleteRows() {
        Fixture f;
        f.startWith({"REG_A", "REG_B", "REG_C"});
        // The key list and the rows must change together, because rows are shown from one and
        // saving uses the other. C goes to the front and then back to the end, which restores the
        // order of the start.
        f.controller.moveFavouriteToTop("REG_C");
        QCOMPARE(codesOf(f.controller.favouriteRows()), (QStringList{"C", "A", "B"}));
        f.controller.moveFavouriteToBottom("REG_C");
        QCOMPARE(f.controller.groups().first().keys, (QStringList{"REG_A", "REG_B", "REG_C"}));
        QVERIFY(f.sent.isEmpty()); // moves send nothing
        f.controller.deleteFavouriteRow("REG_B");
        // Deleting unsubscribes the one key that left; the rest of the group stays subscribed and
        // is not sent again.
        QCOMPARE(f.sent, QStringList{R"({"a":"unSubMf","m":"d", "d":["REG_B"]})"});
        QCOMPARE(codesOf(f.controller.favouriteRows()), (QStringList{"A", "C"}));
        // A key that is not in the group changes nothing. The check after it would fail if an
        // unknown key removed some other row.
        f.controller.deleteFavouriteRow("REG_ZZZ");
        QCOMPARE(f.controller.groups().first().keys, (QStringList{"REG_A", "REG_C"}));
        f.settle();
        QCOMPARE(lastSavedGroups(f.api).first().toObject().value("list").toArray(),
                 (QJsonArray{"\"REG_A\"", "\"REG_C\""}));
    }

    // A reordered list becomes the group's keys and is subscribed again without an
    // unsubscription (a row dropped there stays subscribed).
    void dragAndSaveOrder() {
        Fixture f;
        f.startWith({"REG_A", "REG_B", "REG_C"});
        // The given list replaces the keys as a whole: REG_B is not in it and so leaves the group
        // and the rows.
        f.controller.saveDragAndSaveOrder({"REG_C", "REG_A"});
        QCOMPARE(f.controller.groups().first().keys, (QStringList{"REG_C", "REG_A"}));
        QCOMPARE(codesOf(f.controller.favouriteRows()), (QStringList{"C", "A"}));
        QCOMPARE(f.sent, QStringList{R"({"a":"subMf","m":"c", "d":["REG_C", "REG_A"]})"});
        f.settle();
        QCOMPARE(f.api.puts.size(), 1);
    }

    // Groups: created (selected, empty, subscribed with []), renamed (trimmed, validated),
    // deleted (never the last; the first is selected after).
    void groupsAddedRenamedDeleted() {
        Fixture f;
        f.startWith({"REG_A"});
        // A refused name returns false and has no side effects; the exact list of messages below
        // holds only those of the group that was created.
        QVERIFY(!f.controller.createWatchListGroup(QStringLiteral("ab")));
        QVERIFY(f.controller.createWatchListGroup(QStringLiteral("New ")));
        // Creating keeps the trailing blank, while renaming the same text below trims it to "New".
        // Code that compares names has to allow for both forms.
        QCOMPARE(f.controller.groups().last().name, QStringLiteral("New "));
        QCOMPARE(f.controller.selectedGroup(), 1);
        QVERIFY(f.controller.favouriteRows().isEmpty());
        QCOMPARE(f.sent, (QStringList{kUnsubAll, R"({"a":"subMf","m":"c", "d":[]})"}));
        QVERIFY(!f.controller.renameWatchListGroup(1, QStringLiteral("xy")));
        QVERIFY(f.controller.renameWatchListGroup(1, QStringLiteral("New ")));
        QCOMPARE(f.controller.groups().last().name, QStringLiteral("New"));
        f.sent.clear();
        f.controller.selectWatchListGroup(1); // already shown
        QVERIFY(f.sent.isEmpty());
        f.controller.selectWatchListGroup(0);
        QCOMPARE(f.sent, (QStringList{kUnsubAll, R"({"a":"subMf","m":"c", "d":["REG_A"]})"}));
        // Group 1 is selected again so that the delete hits the shown group. The selection must
        // then move to a group that still exists, and the rows must follow it.
        f.controller.selectWatchListGroup(1);
        QVERIFY(f.controller.deleteWatchListGroup(1));
        QCOMPARE(f.controller.selectedGroup(), 0);
        QCOMPARE(codesOf(f.controller.favouriteRows()), QStringList{"A"});
        // With one group left, deleting is refused, so there is still a group for the selection to
        // point to. The saved preference then holds that one group.
        QVERIFY(!f.controller.deleteWatchListGroup(0));
        f.settle();
        QCOMPARE(lastSavedGroups(f.api).size(), 1);
    }

    void groupNameRules_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("kept");
        // The edit is judged against the text before it: a second blank in a row is refused and
        // "My " stays. The row below does the same for a blank at the start.
        QTest::newRow("second blank refused") << "My "
                                              << "My  "
                                              << "My ";
        QTest::newRow("leading blank refused") << ""
                                               << " "
                                               << "";
        // Of "A-b_c!1" the letters and the digit remain and the rest is dropped one by one, so
        // pasted text is cleaned up, not refused as a whole.
        QTest::newRow("punctuation dropped") << ""
                                             << "A-b_c!1"
                                             << "Abc1";
        QTest::newRow("21st character cut") << "" << QString(21, u'a') << QString(20, u'a');
    }
    void groupNameRules() {
        QFETCH(QString, before);
        QFETCH(QString, edited);
        QFETCH(QString, kept);
        QCOMPARE(PageSetWatchController::acceptGroupNameEdit(before, edited), kept);
        // These three checks do not use the data row and are repeated with each. The validator
        // returns the error text, and an empty optional means that the name is good; three
        // characters are the shortest that pass.
        QCOMPARE(PageSetWatchController::groupNameValidator(""),
                 std::optional<QString>("Please enter group name"));
        QCOMPARE(PageSetWatchController::groupNameValidator("ab"),
                 std::optional<QString>("Group name should be at least 3 characters long"));
        QVERIFY(!PageSetWatchController::groupNameValidator("abc"));
    }

    // Cap Watch: the reply's rows split by feed type; a refused or malformed reply leaves the
    // lists as they were and says so with "Upper Lower ".
    void capWatchLists() {
        FakeWatchApi api;
        QStringList toasts, logs;
        // The controller gets its network check, toast and log functions as lambdas that refer to
        // the locals above. Those are declared first so that they outlive it.
        app::page_set::CapWatchPageController c(
            watch_test::getOver(api), [&api] { return api.isNetworkAvailable(); },
            {"/api/public", kPrivate, "http://h"}, [&](const QString& t) { toasts << t; },
            [&](const QString& t) { logs << t; });
        const QString path = QStringLiteral("/api/public/exchange/feed-by-watch-type?feedType=C");
        // The header names the columns in the order in which the rows hold their values, so a row
        // added here must keep that order.
        auto reply = [](const QJsonArray& rows) {
            return QJsonObject{{"success", true},
                               {"header", QJsonArray{"symbol_code", "volume", "price",
                                                     "total_traded_volme", "feed_type"}},
                               {"data", rows},
                               {"execTime", 0.2},
                               {"msg", ""},
                               {"errCode", 0}};
        };
        // "U" goes to the upper list and "L" to the lower one. The small "u" and the empty type go
        // to neither, so four rows give one entry on each side.
        api.replies[path] = reply(
            {QJsonArray{"ABC-MAR", "10", "90", "100", "U"}, QJsonArray{"XYZ", "5", "80", "50", "L"},
             QJsonArray{"LOW", "5", "80", "50", "u"}, QJsonArray{"NIL", "5", "80", "50", ""}});
        QSignalSpy spy(&c, &app::page_set::CapWatchPageController::updated);
        QCoro::waitFor(c.loadUpperLowerLists());
        QCOMPARE(c.upperCapped().size(), 1);
        // The logo is that of the base symbol: the part from the "-" on is cut, and ABC-MAR uses
        // ABC.png.
        QCOMPARE(c.upperCapped().first().symbolImg,
                 QStringLiteral("http://h/assets/logos/ABC.png"));
        QCOMPARE(c.lowerLocked().size(), 1);
        QCOMPARE(c.lowerLocked().first().symbolCode, QStringLiteral("XYZ"));
        QCOMPARE(spy.size(), 1);
        QVERIFY(toasts.isEmpty());

        // The reason from the reply is added to the fixed front text. The upper list keeps its row
        // from the first load, so a refusal does not blank the page.
        api.replies[path] = QJsonObject{{"success", false}, {"msg", "closed"}, {"execTime", 0}};
        QCoro::waitFor(c.loadUpperLowerLists());
        QCOMPARE(toasts, QStringList{"Upper Lower closed"});
        QCOMPARE(c.upperCapped().size(), 1);

        // Success is true and the row list is empty, but execTime is missing. The whole reply must
        // be turned down; if its rows were taken anyway, both lists would be emptied.
        QJsonObject noTime = reply({});
        noTime.remove("execTime");
        api.replies[path] = noTime;
        QCoro::waitFor(c.loadUpperLowerLists());
        QCOMPARE(toasts.size(), 2);
        QVERIFY(toasts.last().startsWith("Upper Lower "));
        // One log line after two failures: the malformed reply is logged as well as shown, the
        // refused one is only shown. The signal count is still one, since neither changed a list.
        QCOMPARE(logs.size(), 1);
        QCOMPARE(c.lowerLocked().size(), 1);
        QCOMPARE(spy.size(), 1);

        // Without a network the load ends quietly: the number of toasts stays at two.
        api.online = false;
        QCoro::waitFor(c.loadUpperLowerLists());
        QCOMPARE(toasts.size(), 2);
    }

    void splitMarketSymbolKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("bare") << "REG_ABC"
                              << "REG"
                              << "ABC";
        QTest::newRow("quoted, blanks") << " \"REG_ABC\" "
                                        << "REG"
                                        << "ABC";
        // A key without "_" is taken as a symbol with an empty market, so a caller must be ready
        // for that.
        QTest::newRow("no market") << "ABC"
                                   << ""
                                   << "ABC";
        // The split is at the first "_", so A_B_C gives A and B_C. Splitting at the last one would
        // break symbols that hold a "_" themselves, such as FUT_ABC_X.
        QTest::newRow("first underscore") << "A_B_C"
                                          << "A"
                                          << "B_C";
    }
    void splitMarketSymbolKey() {
        QFETCH(QString, key);
        QFETCH(QString, market);
        QFETCH(QString, symbol);
        const auto split = app::connections::symbol_key::splitMarketSymbolKey(key);
        QCOMPARE(split.market, market);
        QCOMPARE(split.symbol, symbol);
    }
};

// The guiless main runs the tests under a core application, which gives an event loop without
// needing a display. The moc include after it is needed because the Q_OBJECT class is defined in
// this source and not in a header.
QTEST_GUILESS_MAIN(TestPageSetWatch)
#include "test_page_set_watch.moc"
