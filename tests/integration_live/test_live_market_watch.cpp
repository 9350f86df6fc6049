// The live connections and the market watch end to end against a sandbox on loopback: sign-in,
// the three sockets, the real reference and watch-list loads, ticks into the grid rows, the
// watch list saved on the server and read back after signing in again, and silence after
// sign-out.
#include "app/connections/socket_messages.h"
#include "app/core/registry/service_registry.h"
#include "app/desktop/ui/market_watch_panel_body.h"
#include "app/desktop/watch_depth_link.h"
#include "app/orders/depth_panel_feed.h"
#include "app/watch/live_market_watch.h"
#include "app/watch/watch_columns.h"
#include "app/workspace/order_opening.h"
#include "live_window.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace app::watch;
using app::connections::FeedMessage;
using app::connections::ServerKind;
using app::connections::SocketState;
using app::desktop::ui::createMarketWatchPanelBody;
using app::desktop::ui::MarketWatchPanelBody;
using livetest::kWaitMs;
using livetest::LiveWindow;

namespace {

const QString kUser = QStringLiteral("CUST01");
const QString kPassword = QStringLiteral("Velmora#2026");

// Frames the sandbox received, with their channel and event, from its request log.
struct LoggedFrame {
    QString channel;
    QString event;
    QString frame;
};

QList<LoggedFrame> socketLog(const QString& file) {
    QList<LoggedFrame> out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.contains(QStringLiteral("channel")) && o.value("channel").toString() != "http")
            out.append({o.value("channel").toString(), o.value("event").toString(),
                        o.value("frame").toString()});
    }
    return out;
}

int requestCount(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count("\"path\""));
}

} // namespace

class TestLiveMarketWatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void ticksReachTheirOwnRows();
    void addedSymbolIsSavedAndThereAfterSigningInAgain();
    void closingEverythingSendsNothingMore();
    void sameWindowSignsInAgain();
    void panelBodyShowsLiveRows();
    void hidingTheWatchSparesSymbolsThePositionsShow_data();
    void hidingTheWatchSparesSymbolsThePositionsShow();
    void cleanupTestCase();

private:
    QString prefsFile(const QString& name) const { return m_dir.filePath(name + ".json"); }
    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
};

void TestLiveMarketWatch::initTestCase() {
    QVERIFY(m_dir.isValid());
    // A lively book so that every watched symbol prints within a few seconds.
    QString error;
    m_config = livetest::startSandbox(m_dir, m_sandbox,
                                      QStringList{QStringLiteral("--market-open"),
                                                  QStringLiteral("--speed"), QStringLiteral("20"),
                                                  QStringLiteral("--seed"), QStringLiteral("7")},
                                      &error);
    QVERIFY2(!m_config.isEmpty(), qPrintable(error));
}

void TestLiveMarketWatch::cleanupTestCase() {
    m_sandbox.reset();
}

// The sandbox's own "mf" ticks, as they came off the feed socket, against the grid rows right
// after each 40 ms batch: every watched key carries the last price its own market printed; a
// futures contract and its regular symbol never mix.
void TestLiveMarketWatch::ticksReachTheirOwnRows() {
    LiveWindow w(m_config, prefsFile("w1"));
    QVERIFY(w.signInAndConnect(kUser, kPassword));
    QTRY_VERIFY_WITH_TIMEOUT(w.connections->manager().links().feedLink(), kWaitMs); // "hf" "1"
    // The sandbox saw feed, message and chart open in that order, each greeted with the token
    // first, and "mktStatus" after the greeting on the message server.
    QStringList opens;
    QHash<QString, QStringList> sent;
    for (const auto& f : socketLog(m_sandbox->logFile())) {
        if (f.event == QLatin1String("open"))
            opens.append(f.channel);
        else if (f.event == QLatin1String("frame"))
            sent[f.channel].append(f.frame);
    }
    QCOMPARE(opens, QStringList({"feed", "message", "chart"}));
    for (const QString& channel : opens) {
        QVERIFY(!sent.value(channel).isEmpty());
        QVERIFY2(sent.value(channel).first().startsWith("{\"a\":\"authStatus\""),
                 qPrintable(sent.value(channel).first()));
    }
    QCOMPARE(sent.value("message").value(1), app::connections::socket_messages::marketStatus());

    // The depth panels' slots, one of them already showing a symbol (a restored layout).
    auto depth = w.app.registry().put<app::orders::DepthPanelFeed>(
        std::make_shared<app::orders::DepthPanelFeed>([](const QString&) { return true; }));
    depth->setKey(app::orders::DepthPanelFeed::ByPrice, QStringLiteral("REG_HUBC"));
    LiveMarketWatch watch(w.app, *w.connections);
    app::core::ServiceRegistry* registry = &w.app.registry();
    watch.setDepthSeeder([registry](const QStringList& keys) {
        app::desktop::seedEmptyDepthSlots(*registry, keys);
    });
    QAbstractItemModelTester tester(&watch.controller().model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCoro::waitFor(watch.reference().loader().loadAll()); // the home start's loads
    QCoro::waitFor(watch.start());
    QVERIFY(watch.master().isLoaded());
    // The lists came after the master list: the empty slot takes the first key's symbol.
    QCOMPARE(depth->key(app::orders::DepthPanelFeed::ByOrder),
             watch.store().selectedKeys().value(0));
    QCOMPARE(depth->key(app::orders::DepthPanelFeed::ByPrice), QStringLiteral("REG_HUBC"));
    QVERIFY(!watch.master().findSymbolByMarket("REG", "OGDC").isEmpty());
    QVERIFY(!watch.capLock().findSymbolInfoByMarket("REG", "OGDC").uval.isEmpty());
    // A new user has no lists: the first is seeded from the top movers and saved.
    QCOMPARE(watch.store().groups().size(), 1);
    QCOMPARE(watch.store().groups().first().name, QStringLiteral("Watchlist 1"));
    const QStringList seeded = watch.store().groups().first().keys;
    QCOMPARE(seeded.size(), WatchListStore::kSeedKeys);
    // The top movers the seeding asked for are released, except the seeded ones.
    // The sandbox logs a frame once it has read it, which may be a moment after it was sent.
    QString release;
    const bool released = QTest::qWaitFor([&] {
        for (const auto& f : socketLog(m_sandbox->logFile()))
            if (f.frame.contains("\"unSubMf\""))
                release = f.frame;
        return !release.isEmpty();
    });
    QVERIFY(released);
    for (const QString& k : seeded)
        QVERIFY2(!release.contains('"' + k + '"'), qPrintable(k));

    // The regular symbol beside two of its futures contracts.
    QStringList keys = watch.store().selectedKeys();
    for (const char* k : {"REG_OGDC", "FUT_OGDC-JAN", "FUT_OGDC-FEB"})
        if (!keys.contains(k))
            keys.append(k);
    watch.store().setSelectedKeys(keys);
    watch.controller().showSelectedList();

    QHash<QString, QString> lastRaw; // key -> last traded price text as the feed sent it
    w.connections->manager().dispatcher().on(QStringLiteral("mf"), [&](const FeedMessage& m) {
        for (const auto& q : m.quotes)
            lastRaw.insert(q.key(), q.lastTradePrice);
    });
    int checkedBatches = 0;
    QStringList mismatches;
    QSet<QString> seen;
    const int priceColumn = watchColumnOf(QuoteField::lastTradePrice);
    connect(&w.connections->router().ticks(), &app::connections::TickBatcher::batchDelivered, this,
            [&](int) {
                ++checkedBatches;
                WatchGridModel& model = watch.controller().model();
                for (auto it = lastRaw.cbegin(); it != lastRaw.cend(); ++it) {
                    const int row = model.rowOfKey(it.key());
                    if (row < 0)
                        continue; // not watched (another list's tick)
                    seen.insert(it.key());
                    const int at = watch.controller().findWatchRowIndex(it.key().section('_', 0, 0),
                                                                        it.key().section('_', 1));
                    const QuoteTick& q = watch.controller().quoteRows().at(at);
                    const double shown =
                        model.data(model.index(row, priceColumn), WatchGridModel::NumberRole)
                            .toDouble();
                    if (q.key() != it.key() || q.get(QuoteField::lastTradePrice) != it.value() ||
                        !qFuzzyCompare(shown, quoteNumber(it.value())))
                        mismatches.append(it.key() + " row " + q.key() + " " +
                                          q.get(QuoteField::lastTradePrice) + " / feed " +
                                          it.value());
                }
            });
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains("REG_OGDC") && seen.contains("FUT_OGDC-JAN") &&
                                 seen.size() >= 6 && checkedBatches >= 20,
                             30000);
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join("\n")));
    QVERIFY(watch.appliedBatches() > 0);
    qInfo("%d batches checked, %d watched keys priced from the feed", checkedBatches,
          int(seen.size()));
    // Both markets priced, and differently: the futures print never landed on the regular row.
    const auto& rows = watch.controller().quoteRows();
    const QuoteTick reg = rows.at(watch.controller().findWatchRowIndex("REG", "OGDC"));
    const QuoteTick fut = rows.at(watch.controller().findWatchRowIndex("FUT", "OGDC-JAN"));
    QCOMPARE(reg.get(QuoteField::symbolName),
             watch.master().findSymbolByMarket("REG", "OGDC").symbolName);
    QVERIFY(!reg.get(QuoteField::lastTradePrice).isEmpty());
    QVERIFY(!fut.get(QuoteField::lastTradePrice).isEmpty());
    QCOMPARE(reg.marketCode(), QStringLiteral("REG"));
    QCOMPARE(fut.marketCode(), QStringLiteral("FUT"));
    QVERIFY(w.signOut());
}

void TestLiveMarketWatch::addedSymbolIsSavedAndThereAfterSigningInAgain() {
    {
        LiveWindow w(m_config, prefsFile("w2"));
        QVERIFY(w.signInAndConnect(kUser, kPassword));
        LiveMarketWatch watch(w.app, *w.connections);
        QCoro::waitFor(watch.reference().loader().loadAll()); // the home start's loads
        QCoro::waitFor(watch.start());
        QVERIFY(!watch.store().selectedKeys().isEmpty()); // saved by the first test's seeding
        QVERIFY(!watch.store().selectedKeys().contains("REG_HUBC"));
        // Typed into the grid's "+ Add symbol" row.
        watch.controller().applyWatchSymbolEdit(WatchGridModel::kBlankRowKey, "hubc");
        QVERIFY(watch.store().selectedKeys().contains("REG_HUBC"));
        QVERIFY(watch.controller().model().rowOfKey("REG_HUBC") >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.store().isSaving(), kWaitMs);
        // The server holds it: read back through a separate call.
        RestWatchApi api(w.app);
        const QJsonObject reply = QCoro::waitFor(api.get(watch.store().readPath()));
        QVERIFY(reply.value("success").toBool());
        QVERIFY2(reply.value("data").toString().contains("REG_HUBC"),
                 qPrintable(reply.value("data").toString()));
        // And the new row is priced from the feed.
        QTRY_VERIFY_WITH_TIMEOUT(!watch.controller()
                                      .quoteRows()
                                      .at(watch.controller().findWatchRowIndex("REG", "HUBC"))
                                      .get(QuoteField::lastTradePrice)
                                      .isEmpty(),
                                 kWaitMs);
        QVERIFY(w.signOut());
    }
    LiveWindow again(m_config, prefsFile("w3"));
    QVERIFY(again.signInAndConnect(kUser, kPassword));
    LiveMarketWatch watch(again.app, *again.connections);
    QCoro::waitFor(watch.reference().loader().loadAll()); // the home start's loads
    QCoro::waitFor(watch.start());
    QVERIFY(watch.store().selectedKeys().contains("REG_HUBC"));
    QVERIFY(watch.controller().model().rowOfKey("REG_HUBC") >= 0);
    QVERIFY(again.signOut());
}

// After sign-out the three sockets are closed for good: no retry is armed, and what the watch
// still tries to send goes nowhere (the sandbox's own log shows nothing after the closes).
void TestLiveMarketWatch::closingEverythingSendsNothingMore() {
    LiveWindow w(m_config, prefsFile("w4"));
    QVERIFY(w.signInAndConnect(kUser, kPassword));
    LiveMarketWatch watch(w.app, *w.connections);
    QCoro::waitFor(watch.reference().loader().loadAll()); // the home start's loads
    QCoro::waitFor(watch.start());
    const auto closes = [&] {
        int n = 0;
        for (const auto& f : socketLog(m_sandbox->logFile()))
            n += f.event == QLatin1String("close");
        return n;
    };
    const int closedBefore = closes();
    QVERIFY(w.signOut());
    QCOMPARE(w.control->desktopManagerId(), quint64(0));
    auto& m = w.connections->manager();
    for (ServerKind s : {ServerKind::Feed, ServerKind::Message, ServerKind::Chart})
        QCOMPARE(m.stateOf(s), SocketState::Disconnected);
    // Barrier: the sandbox has seen our three sockets close.
    QTRY_VERIFY_WITH_TIMEOUT(closes() >= closedBefore + 3, kWaitMs);
    const int framesBefore = int(socketLog(m_sandbox->logFile()).size());

    // Everything that would send: a subscription, an edit, a raw text, a tick flush.
    watch.controller().applyWatchSymbolEdit(WatchGridModel::kBlankRowKey, "LUCK");
    watch.feed().subscribe({"REG_ENGRO"}, "wl");
    QVERIFY(!m.sendOnFeedServer(app::connections::socket_messages::marketStatus()));
    QVERIFY(!m.sendOnMessageServer(app::connections::socket_messages::marketStatus()));
    w.connections->router().ticks().flush();

    // Barrier: a REST call made now is logged after anything sent before it.
    const int requestsBefore = requestCount(m_sandbox->logFile());
    RestWatchApi api(w.app);
    QCoro::waitFor(api.get(w.app.config().publicPath("/common/app-version")));
    QTRY_VERIFY_WITH_TIMEOUT(requestCount(m_sandbox->logFile()) > requestsBefore, kWaitMs);
    const QList<LoggedFrame> after = socketLog(m_sandbox->logFile()).mid(framesBefore);
    QStringList extra;
    for (const auto& f : after)
        extra.append(f.channel + " " + f.event + " " + f.frame.left(80));
    QVERIFY2(after.isEmpty(), qPrintable(extra.join("\n")));
    for (ServerKind s : {ServerKind::Feed, ServerKind::Message, ServerKind::Chart})
        QCOMPARE(m.stateOf(s), SocketState::Disconnected); // not Retrying
}

// Sign-out and sign-in again in one window, as the session side does it (the token cache is
// emptied at sign-in): a new token is fetched, the sockets authenticate again, and only what the
// new session subscribes goes out.
void TestLiveMarketWatch::sameWindowSignsInAgain() {
    LiveWindow w(m_config, prefsFile("w6"));
    QVERIFY(w.signInAndConnect(kUser, kPassword));
    {
        LiveMarketWatch first(w.app, *w.connections);
        QCoro::waitFor(first.reference().loader().loadAll());
        QCoro::waitFor(first.start());
        first.feed().subscribe({"REG_ENGRO"}, "wl");
        QVERIFY(w.signOut());
        QVERIFY(first.feed().keysOf("wl").isEmpty());
    }
    const auto tokenFetches = [&] {
        int n = 0;
        QFile f(m_sandbox->logFile());
        if (f.open(QIODevice::ReadOnly))
            n = int(f.readAll().count("/auth/socket-token"));
        return n;
    };
    const int fetchedBefore = tokenFetches();
    w.control->resetSocketTokenCache();
    QVERIFY(w.signInAndConnect(kUser, kPassword));
    QCOMPARE(tokenFetches(), fetchedBefore + 1);
    QCOMPARE(w.authenticated.size(), 6);
    QVERIFY(w.control->desktopManagerId() != 0);
    LiveMarketWatch second(w.app, *w.connections);
    QCoro::waitFor(second.reference().loader().loadAll());
    QCoro::waitFor(second.start());
    QTRY_VERIFY_WITH_TIMEOUT(second.appliedBatches() > 0, kWaitMs);
    QVERIFY(!second.feed().keysOf("wl").contains("REG_ENGRO"));
    QVERIFY(w.signOut());
}

// The panel body alone, offscreen, with live rows; the picture goes into the build folder.
void TestLiveMarketWatch::hidingTheWatchSparesSymbolsThePositionsShow_data() {
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("panel hidden") << false;
    QTest::newRow("panel destroyed") << true;
}

// Hidden or destroyed, the watch releases its rows, but not a symbol another screen shows.
void TestLiveMarketWatch::hidingTheWatchSparesSymbolsThePositionsShow() {
    QFETCH(bool, destroyed);
    LiveWindow w(m_config, prefsFile(destroyed ? "w5d" : "w5"));
    QVERIFY(w.signInAndConnect(kUser, kPassword));
    QTRY_VERIFY_WITH_TIMEOUT(w.connections->manager().links().feedLink(), kWaitMs);
    auto watch = std::make_unique<LiveMarketWatch>(w.app, *w.connections);
    QCoro::waitFor(watch->reference().loader().loadAll()); // the home start's loads
    QCoro::waitFor(watch->start());
    QStringList keys = watch->store().selectedKeys();
    for (const char* k : {"REG_OGDC", "REG_PPL"})
        if (!keys.contains(k))
            keys.append(k);
    watch->store().setSelectedKeys(keys);
    watch->controller().setPanelVisible(true);
    watch->controller().showSelectedList();
    // The account positions hold OGDC (as the position panel registers its rows).
    w.connections->subscriptions().subscribe(QStringLiteral("portfolio"), {"REG_OGDC"});

    const qsizetype before = socketLog(m_sandbox->logFile()).size();
    if (destroyed)
        watch.reset();
    else
        watch->controller().setPanelVisible(false);
    QString release;
    QVERIFY(QTest::qWaitFor([&] {
        const auto log = socketLog(m_sandbox->logFile());
        for (qsizetype i = before; i < log.size(); ++i)
            if (log[i].frame.contains("\"unSubMf\"") && log[i].frame.contains("\"REG_PPL\""))
                release = log[i].frame;
        return !release.isEmpty();
    }));
    QVERIFY2(!release.contains("\"REG_OGDC\""), qPrintable(release));
    QVERIFY(w.signOut());
}

void TestLiveMarketWatch::panelBodyShowsLiveRows() {
    LiveWindow w(m_config, prefsFile("w5"));
    QVERIFY(w.signInAndConnect(kUser, kPassword));
    std::unique_ptr<MarketWatchPanelBody> body(
        createMarketWatchPanelBody(w.app, *w.connections, nullptr));
    body->resize(1400, 420);
    body->show();
    QVERIFY(QTest::qWaitForWindowExposed(body.get()));
    QCoro::waitFor(body->watch().reference().loader().loadAll());
    QCoro::waitFor(body->start());
    WatchController& c = body->controller();
    QVERIFY(c.model().rowCount() > 5);
    const auto pricedRows = [&] {
        int n = 0;
        for (const QuoteTick& q : c.quoteRows())
            n += !q.get(QuoteField::lastTradePrice).isEmpty();
        return n;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pricedRows() >= 5 && c.model().flashingRowCount() > 0, kWaitMs);
    const QImage shot = body->grab().toImage();
    QVERIFY(!shot.isNull());
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../market_watch_live.png");
    QVERIFY(shot.save(file));
    qInfo("grab: %s", qPrintable(QDir::cleanPath(file)));

    // The window's selection, as the order keys read it, follows the grid's current row.
    auto selection = w.app.registry().tryFind<app::workspace::MarketWatchSelection>();
    QVERIFY(selection);
    const int row = 2;
    body->grid().setCurrentIndex(c.model().index(row, watchColumnOf(QuoteField::lastTradePrice)));
    const QString key = c.model().rowKey(row);
    QCOMPARE(app::workspace::selectedMarketWatchInstrument(*selection),
             (std::optional<app::workspace::Instrument>(
                 {key.section(u'_', 0, 0), key.section(u'_', 1)})));
    // "Delete All" asks first; a "no" keeps the list.
    const QStringList keysBefore = body->watch().store().selectedKeys();
    int asked = 0;
    body->setRemoveAllConfirm([&](int count, const QString&) {
        asked = count;
        return false;
    });
    body->onMenuChoice("deleteAll", {}, QString(), QString());
    QCOMPARE(asked, int(keysBefore.size()));
    QCOMPARE(body->watch().store().selectedKeys(), keysBefore);

    // Capwatch: the day's cap and lock lists from the server fill the two grids.
    body->tabStrip().tabSelected(WatchController::Capwatch);
    QCOMPARE(body->currentView(), &body->capWatchView());
    QTRY_VERIFY_WITH_TIMEOUT(c.upperCapModel().rowCount() + c.lowerLockModel().rowCount() > 0,
                             kWaitMs);
    QCOMPARE(c.upperCapModel().rowCount(), int(c.capWatchSets().upperCapped.size()));
    QVERIFY(body->capWatchView().upperTitle().startsWith("Upper Capped: "));
    // Adding a capped symbol to the first list from its row menu.
    WatchGridModel& capped =
        c.upperCapModel().rowCount() > 0 ? c.upperCapModel() : c.lowerLockModel();
    const QString capKey = capped.rowKey(0);
    const QString capSymbol = capKey.section(u'_', 1);
    body->onMenuChoice("fav:0", {{capKey.section(u'_', 0, 0), capSymbol}}, QString(), capSymbol);
    const QString listName = body->watch().store().groups().first().name;
    QVERIFY2(body->toastText() == "Added 1 to " + listName ||
                 body->toastText() == "Already in " + listName,
             qPrintable(body->toastText()));
    QVERIFY(body->watch().store().groups().first().keys.contains(capKey));

    // The card style on the Favourite tab lists the same rows.
    body->tabStrip().tabSelected(WatchController::Favourite);
    body->appearance().setWatchStyle(DWatchStyle::modern);
    QCOMPARE(body->currentView(), &body->cardView());
    QTRY_COMPARE_WITH_TIMEOUT(body->cardModel().rowCount(), int(c.quoteRows().size()), kWaitMs);
    QVERIFY(selection->isCardStyle());
    body->appearance().setWatchStyle(DWatchStyle::classic);
    body->onMenuChoice("delete", {}, capKey.section(u'_', 0, 0), capSymbol);
    QVERIFY(!body->watch().store().selectedKeys().contains(capKey));
    QVERIFY(w.signOut());
}

QTEST_MAIN(TestLiveMarketWatch)
#include "test_live_market_watch.moc"
