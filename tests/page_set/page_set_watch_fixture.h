/*
 * Runs a real controller and list store over a fake clock, back office and notifier, and keeps
 * what leaves through the ports in plain members. A test puts the stored lists in the fake's
 * replies, starts the controller, acts on it and then compares the recorded texts, dialogs and
 * writes. The port lambdas read the fixture's members when called, so a test can change the watch
 * tab or the index names between two steps.
 */
#pragma once

// A page-set watch controller over a fake back office and feed, shared by the controller and
// page tests.

#include "app/page_set/page_set_watch_controller.h"
#include "engine/api/clock.h"
#include "watch/fake_watch_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using app::page_set::PageSetWatchController;
using app::watch::SymbolEntity;
using Row = PageSetWatchController::Row;

namespace watch_fixture {

inline const QString kPrivate = QStringLiteral("/api/private");
inline const QString kUnsubAll2 = QStringLiteral(R"({"a":"unSubMf2","m":"d", "d":[]})");
inline const QString kUnsubAll = QStringLiteral(R"({"a":"unSubMf","m":"d", "d":[]})");

inline Row row(const QString& code, const QString& price, const QString& volume,
               const QString& change, const QString& pct,
               const QString& market = QStringLiteral("REG")) {
    Row r;
    r.marketCode = market;
    r.symbolCode = code;
    r.lastTradePrice = price;
    r.volume = volume;
    r.netChange = change;
    r.netChangePercentage = pct;
    return r;
}

inline SymbolEntity symbol(const QString& code, const QString& name, const QString& sharia = "N",
                           const QString& market = "REG") {
    SymbolEntity s;
    s.market = market;
    s.symbolCode = code;
    s.symbolName = name;
    s.shariaStatus = sharia;
    return s;
}

// Joins code and market, so ABC in the default market reads "ABC/REG"; the overload for rows gives
// the code alone.
inline QStringList codesOf(const QList<SymbolEntity>& symbols) {
    QStringList out;
    for (const SymbolEntity& s : symbols)
        out << s.symbolCode + u'/' + s.market;
    return out;
}

inline QStringList codesOf(const QVector<Row>& rows) {
    QStringList out;
    for (const Row& r : rows)
        out << r.symbolCode;
    return out;
}

// The stored lists of the last write.
inline QJsonArray lastSavedGroups(const FakeWatchApi& api) {
    // Needs at least one recorded write. The lists travel as JSON text inside the request body, so
    // that text is parsed a second time; text that does not parse gives an empty array.
    const QString text = api.puts.last().second.value(QStringLiteral("user_fav_list")).toString();
    return QJsonDocument::fromJson(text.toUtf8())
        .object()
        .value(QStringLiteral("favorites"))
        .toArray();
}

struct Fixture {
    engine::FakeClock clock;
    FakeWatchApi api;
    FakeNotifier notifier;
    app::watch::WatchListStore store{watch_test::favouriteLoadsOver(api),
                                     notifier,
                                     clock,
                                     {"/api/public", kPrivate, "http://127.0.0.1"}};
    app::watch::SymbolMaster master;
    QStringList sent;
    QStringList dialogs;
    int dialogsClosed = 0;
    bool watchShown = true;
    QStringList indexNames;
    // How many texts had been sent at each request to connect the message server.
    QList<qsizetype> connectsAt;
    // Declared last: its initialiser uses the clock, the store and ports(), whose lambdas hold
    // this, so the fixture must stay where it was built.
    PageSetWatchController controller{clock, store, ports()};

    PageSetWatchController::Ports ports() {
        PageSetWatchController::Ports p;
        p.sendOnFeedServer = [this](const QString& t) {
            sent << t;
            return true;
        };
        p.master = [this] { return &master; };
        p.successDialog = [this](const QString& t) { dialogs << t; };
        p.closeSuccessDialog = [this] { ++dialogsClosed; };
        p.watchTabShown = [this] { return watchShown; };
        p.indexNames = [this] { return indexNames; };
        p.connectMessageServer = [this] { connectsAt << sent.size(); };
        return p;
    }
    void serverHolds(const QString& data) {
        api.replies[store.readPath()] =
            QJsonObject{{"success", true}, {"data", data}, {"execTime", 0}, {"errCode", 0}};
    }
    void start() {
        QCoro::waitFor(controller.start());
        QCoreApplication::processEvents();
    }
    void startWith(const QStringList& keys) {
        QStringList quoted;
        for (const QString& k : keys)
            quoted << u'"' + k + u'"';
        // The quotes become part of the stored string: key ABC is saved as "ABC" with its quote
        // characters, which the JSON then escapes.
        serverHolds(QJsonDocument(QJsonObject{{"favorites",
                                               QJsonArray{QJsonObject{
                                                   {"name", "Mine"},
                                                   {"list", QJsonArray::fromStringList(quoted)}}}}})
                        .toJson(QJsonDocument::Compact));
        start();
        // Forgets what the start itself sent and wrote, so a test counts what follows.
        sent.clear();
        api.puts.clear();
    }
    void settle() {
        // Repeats the loop so that work posted while one round runs is done as well.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace watch_fixture

using namespace watch_fixture;
