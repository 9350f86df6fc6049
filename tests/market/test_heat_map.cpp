// The heat map page on a fake clock and a fake web view: the one move to the map page, the
// chrome trim tried until the treemap is there (or given up after 25 tries), the cover lifted
// at once for a later view, and the analytics address load with its notices.
#include "app/market/heat_map.h"
#include "app/portfolio/reply_fields.h"

#include <QtTest>

using app::market::AnalyticsInfo;
using app::market::HeatMapController;

namespace {

struct FakeAnalytics {
    AnalyticsInfo answer{true, {}, QStringLiteral("https://127.0.0.1:8733/heatmap?t=1")};
    bool fail = false;
    QCoro::Task<AnalyticsInfo> fetch(app::core::ApiRequestParams) {
        if (fail)
            throw app::portfolio::ReplyFormatError(QStringLiteral("url is not a text"));
        co_return AnalyticsInfo(answer); // a copy: the next call answers the same
    }
};

struct Fixture {
    engine::FakeClock clock;
    app::market::HeatMapInstanceFlags flags;
    FakeAnalytics service;
    QStringList toasts;
    QStringList log;
    QList<QUrl> loads;
    QList<QUrl> cookies;
    int scripts = 0;
    // The script's answers in turn; past the list it answers false.
    QList<QVariant> answers;
    std::unique_ptr<HeatMapController> c;

    Fixture() {
        app::market::HeatMapDeps d;
        d.fetch = [this](app::core::ApiRequestParams p) { return service.fetch(std::move(p)); };
        d.toast = [this](const QString& t) { toasts << t; };
        d.log = app::core::DevLog([this](const app::core::DevLogEntry& e) { log << e.text; });
        c = std::make_unique<HeatMapController>(d, flags, clock);
    }
    HeatMapController::ViewPorts ports() {
        HeatMapController::ViewPorts p;
        p.run = [this](const QString&, std::function<void(const QVariant&, const QString&)> done) {
            const QVariant answer = scripts < answers.size() ? answers[scripts] : QVariant(false);
            ++scripts;
            done(answer, {});
        };
        p.load = [this](const QUrl& u) { loads << u; };
        p.setAppFromCookie = [this](const QUrl& u) { cookies << u; };
        return p;
    }
};

} // namespace

class TestHeatMap : public QObject {
    Q_OBJECT
private slots:
    void mapAddress_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("map");
        QTest::newRow("query and path dropped") << "https://maps.example.test/login?x=1#f"
                                                << "https://maps.example.test/map";
        QTest::newRow("port kept") << "https://127.0.0.1:8733/heatmap"
                                   << "https://127.0.0.1:8733/map";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("no host") << "not a url"
                                 << "";
    }
    void mapAddress() {
        QFETCH(QString, url);
        QFETCH(QString, map);
        QCOMPARE(app::market::heatMapPageUrl(url), map);
    }

    void firstViewMovesOnceToTheMapAndTrims() {
        Fixture f;
        f.c->loadHeatMapUrl();
        QCOMPARE(f.c->analyticsInfo().url, f.service.answer.url);
        f.c->onHeatMapViewCreated(f.ports());
        QCOMPARE(f.cookies, QList<QUrl>{QUrl(f.service.answer.url)});
        f.c->onHeatMapPageLoaded(QUrl(f.service.answer.url));
        QCOMPARE(f.loads, QList<QUrl>{QUrl("https://127.0.0.1:8733/map")});
        f.c->onHeatMapPageLoaded(QUrl("https://127.0.0.1:8733/elsewhere"));
        QCOMPARE(f.loads.size(), 1); // only one move

        f.answers = {false, false, QStringLiteral("true")};
        f.c->onHeatMapPageLoaded(QUrl("https://127.0.0.1:8733/MAP"));
        QCOMPARE(f.scripts, 1);
        QVERIFY(!f.c->mapReady());
        f.clock.advance(600); // two retries 300 ms apart
        QCOMPARE(f.scripts, 3);
        QVERIFY(f.log.contains(QStringLiteral("HeatMap: map chrome stripped (attempt 2)")));
        QVERIFY(!f.c->mapReady());
        f.clock.advance(600); // the run for late chrome, then the cover goes
        QCOMPARE(f.scripts, 4);
        QVERIFY(f.c->mapReady());
        QVERIFY(f.flags.chromeStripped);

        // A later view of this window is shown at once.
        f.c->onHeatMapViewCreated(f.ports());
        QVERIFY(f.c->mapReady());
        QCOMPARE(f.scripts, 4);
    }

    void givesUpAfterTwentyFiveTries() {
        Fixture f;
        f.c->loadHeatMapUrl();
        f.c->onHeatMapViewCreated(f.ports());
        f.c->onHeatMapPageLoaded(QUrl("https://127.0.0.1:8733/map"));
        f.clock.advance(24 * 300);
        QCOMPARE(f.scripts, 25);
        QVERIFY(!f.c->mapReady());
        f.clock.advance(300);
        QVERIFY(f.c->mapReady());
        QVERIFY(f.log.last().contains(QStringLiteral("never appeared")));
        f.clock.advance(5000);
        QCOMPARE(f.scripts, 25);
    }

    void notices() {
        Fixture f;
        f.service.answer = {false, QStringLiteral("not allowed"), {}};
        f.c->loadHeatMapUrl();
        f.service.fail = true;
        f.c->loadHeatMapUrl();
        QCOMPARE(f.toasts, (QStringList{"Heat Map not allowed", "Heat Map url is not a text"}));
        QVERIFY(f.log.contains(QStringLiteral("HeatMap url is not a text")));
        QVERIFY(f.c->analyticsInfo().url.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHeatMap)
#include "test_heat_map.moc"
