/*
 * Puts a watch controller over a fixed symbol master, with fakes for the API, notifier, clock and
 * feed. The constructor fills the store through loadServerLists before a test starts. After that,
 * lists() replaces the groups, has the controller show the selected list and empties both records,
 * so the test sees just its own requests.
 */
#pragma once

#include "app/watch/watch_controller.h"
#include "fake_watch_api.h"
#include "watch_fixtures.h"

#include <QAbstractItemModelTester>

// A controller over a small master list with one or two watch lists.
struct MenuFixture {
    static app::watch::SymbolMaster makeMaster() {
        app::watch::SymbolMaster m;
        app::watch::SymbolListEntity list;
        list.success = true;
        for (const auto& [market, symbol] : QList<QPair<QString, QString>>{
                 {"REG", "OGDC"}, {"REG", "PPL"}, {"REG", "HUBC"}, {"FUT", "LUCK"}})
            list.symbols.append({market, symbol, symbol + " Ltd", "", "", "", "NO", "", "N"});
        list.sectors.append(app::watch::SectorEntity{"0820", "Oil & Gas Exploration"});
        m.setSymbolList(list);
        return m;
    }
    // Declared ahead of the store and the controller, which are built over these members and must
    // be destroyed before them.
    FakeWatchApi api;
    FakeNotifier notifier;
    engine::FakeClock clock;
    FakeFeed feed;
    app::watch::SymbolMaster master = makeMaster();
    app::watch::WatchListStore store{watch_test::favouriteLoadsOver(api),
                                     notifier,
                                     clock,
                                     {"/pub", "/priv", ""},
                                     nullptr,
                                     [](const QString&) {}};
    app::watch::WatchController controller{clock, store, master, feed, [](const QString&) {}};

    MenuFixture() { loadServerLists(store, api); }

    void lists(const app::watch::WatchListGroups& groups) {
        store.setGroups(groups);
        controller.showSelectedList();
        // Cleared last, so nothing the two calls above sent is left in the records.
        api.puts.clear();
        feed.clear();
    }
};
