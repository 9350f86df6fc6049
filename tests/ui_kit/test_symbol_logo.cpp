#include "app/core/app_instance.h"
#include "app/core/net/logo_image_cache.h"
#include "app/core/net/shared_http_client.h"
#include "app/order_status/ui/notification_card.h"
#include "app/session/session_context.h"
#include "app/ui_kit/ui/controls/order_event_card.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"
#include "core_net/scripted_http_server.h"
#include "engine/api/clock.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using app::core::LogoImageCache;
using app::ui_kit::ui::SymbolLogo;

namespace {

QByteArray solidPng(QColor colour) {
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

// A loopback server answering logo paths, the window's HTTP client over it, and its cache.
struct LogoFixture {
    ScriptedHttpServer server;
    std::unique_ptr<app::core::SharedHttpClient> client;
    std::unique_ptr<LogoImageCache> cache;
    QByteArray red = solidPng(Qt::red);

    LogoFixture() {
        server.setHandler([this](const RecordedRequest& r) -> std::optional<QByteArray> {
            if (r.target == "/assets/logos/OGDC.png")
                return ScriptedHttpServer::response(200, red, "image/png");
            if (r.target == "/assets/logos/JUNK.png")
                return ScriptedHttpServer::response(200, "not an image", "image/png");
            if (r.target == "/assets/logos/BUSY.png")
                return ScriptedHttpServer::response(503, "{}");
            return ScriptedHttpServer::response(404, "{}");
        });
        app::core::AppConfig config;
        config.apiOrigin = server.origin();
        config.fixedHeaderName = QStringLiteral("x-test-channel");
        client = std::make_unique<app::core::SharedHttpClient>(
            config, app::core::DevLog([](const app::core::DevLogEntry&) {}),
            [] { return QString(); });
        cache = std::make_unique<LogoImageCache>(*client);
    }
    QString url(const QString& symbol) const {
        return server.origin() + QStringLiteral("/assets/logos/") + symbol + QStringLiteral(".png");
    }
    int requestsFor(const QString& symbol) const {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.target == "/assets/logos/" + symbol.toUtf8() + ".png";
        return n;
    }
    bool settle(const QString& url) {
        return QTest::qWaitFor([&] {
            const auto s = cache->state(url);
            return s == LogoImageCache::State::ready || s == LogoImageCache::State::failed;
        });
    }
};

QColor centre(QWidget& w) {
    const QImage shot = w.grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

bool isRed(const QColor& c) {
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

} // namespace

class TestSymbolLogo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two logos of one symbol on two screens cost one fetch, sent with the fixed header; a
    // third made later shows the kept image at once.
    void oneFetchPerUrlAcrossWidgets() {
        LogoFixture f;
        SymbolLogo first(f.cache.get(), f.url("OGDC"), 36);
        SymbolLogo second(f.cache.get(), f.url("OGDC"), 48);
        QVERIFY(!first.showsImage());
        QVERIFY(QTest::qWaitFor([&] { return first.showsImage() && second.showsImage(); }));
        QCOMPARE(f.requestsFor("OGDC"), 1);
        QVERIFY(f.server.requests().first().headers.contains("x-test-channel"));
        SymbolLogo later(f.cache.get(), f.url("OGDC"), 36);
        QVERIFY(later.showsImage());
        later.setUrl(f.url("OGDC"));
        QCOMPARE(f.requestsFor("OGDC"), 1);
        QCOMPARE(f.cache->fetchCount(), 1);
    }

    // A screen of new symbols fetches its logos a few at a time, the others waiting their turn,
    // so the client keeps connections for the calls the screens wait for.
    void fetchesAFewAtATime() {
        LogoFixture f;
        const QStringList symbols{"OGDC", "PPL", "MARI", "POL", "PSO"};
        for (const QString& s : symbols)
            f.cache->request(f.url(s));
        QCOMPARE(f.cache->runningFetches(), LogoImageCache::kMaxParallel);
        QCOMPARE(f.cache->fetchCount(), LogoImageCache::kMaxParallel);
        QCOMPARE(f.cache->state(f.url("PSO")), LogoImageCache::State::fetching);
        int most = 0;
        QVERIFY(QTest::qWaitFor([&] {
            most = qMax(most, f.cache->runningFetches());
            return f.cache->state(f.url("PSO")) != LogoImageCache::State::fetching;
        }));
        QVERIFY(QTest::qWaitFor([&] { return f.cache->runningFetches() == 0; }));
        QVERIFY(most <= LogoImageCache::kMaxParallel);
        QCOMPARE(f.cache->fetchCount(), int(symbols.size()));
        QCOMPARE(f.cache->state(f.url("OGDC")), LogoImageCache::State::ready);
    }

    // A logo that cannot be had is asked for once: later requests (each quote of the row) and
    // new widgets leave it as it is, showing the letters.
    void failureRemembered_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("offOrigin");
        QTest::addColumn<int>("fetches");
        QTest::newRow("not found") << "NOSUCH" << false << 1;
        QTest::newRow("server busy") << "BUSY" << false << 1;
        QTest::newRow("not an image") << "JUNK" << false << 1;
        QTest::newRow("other host") << "OGDC" << true << 0;
    }
    void failureRemembered() {
        QFETCH(QString, symbol);
        QFETCH(bool, offOrigin);
        QFETCH(int, fetches);
        LogoFixture f;
        const QString url = offOrigin ? QStringLiteral("https://logos.example/assets/logos/") +
                                            symbol + QStringLiteral(".png")
                                      : f.url(symbol);
        SymbolLogo logo(f.cache.get(), url, 36);
        QVERIFY(f.settle(url));
        for (int quote = 0; quote < 5; ++quote)
            f.cache->request(url);
        SymbolLogo again(f.cache.get(), url, 36);
        QTest::qWait(50);
        QVERIFY(!logo.showsImage());
        QVERIFY(!again.showsImage());
        QCOMPARE(f.cache->fetchCount(), fetches);
        QCOMPARE(f.requestsFor(symbol), fetches);
    }

    // The letters on the white disc until the image comes, then the image clipped round.
    void lettersThenImage() {
        LogoFixture f;
        QWidget host;
        QPalette palette = host.palette();
        palette.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0xAB));
        host.setPalette(palette);
        auto* logo = new SymbolLogo(f.cache.get(), f.url("OGDC"), 40, &host);
        const QImage before = logo->grab().toImage();
        int accent = 0, red = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                const QColor c = before.pixelColor(x, y);
                accent += c.blue() > 150 && c.red() < 80;
                red += isRed(c);
            }
        QVERIFY2(accent > 5, "the letters are drawn in the accent colour");
        QCOMPARE(red, 0);
        QVERIFY(QTest::qWaitFor([&] { return isRed(centre(*logo)); }));
        // Round: the corners stay outside the disc.
        const QImage after = logo->grab().toImage();
        QVERIFY(!isRed(after.pixelColor(SymbolLogo::kShadowMargin, SymbolLogo::kShadowMargin)));
        QCOMPARE(logo->accessibleName(), QStringLiteral("OGDC logo"));
    }

    // Emptying (sign-out) forgets logos and failures, drops a fetch still under way, and puts
    // the letters back; the next user's screens fetch afresh.
    void clearForgetsEverything() {
        LogoFixture f;
        SymbolLogo logo(f.cache.get(), f.url("OGDC"), 36);
        QVERIFY(QTest::qWaitFor([&] { return logo.showsImage(); }));
        f.cache->request(f.url("NOSUCH"));
        QVERIFY(f.settle(f.url("NOSUCH")));
        f.cache->request(f.url("PPL"));
        f.cache->clear();
        QVERIFY(!logo.showsImage());
        QCOMPARE(f.cache->state(f.url("OGDC")), LogoImageCache::State::unknown);
        QCOMPARE(f.cache->state(f.url("NOSUCH")), LogoImageCache::State::unknown);
        QVERIFY(QTest::qWaitFor([&] { return f.requestsFor("PPL") == 1; }));
        QTest::qWait(50);
        QCOMPARE(f.cache->state(f.url("PPL")), LogoImageCache::State::unknown);
        SymbolLogo next(f.cache.get(), f.url("OGDC"), 36);
        QVERIFY(QTest::qWaitFor([&] { return next.showsImage(); }));
        QCOMPARE(f.requestsFor("OGDC"), 2);
    }

    // The order screens' symbol header shows the logo under the market; the header is made
    // anew for every quote, and the next one shows the kept image without a fetch.
    void headerLogoNotRefetchedPerQuote() {
        LogoFixture f;
        app::ui_kit::ui::SymbolHeaderQuote q;
        q.marketCode = QStringLiteral("REG");
        q.symbolCode = QStringLiteral("OGDC");
        app::ui_kit::ui::OrderDetailsSymbolHeader first(q, f.url("OGDC"), f.cache.get());
        QVERIFY(first.logo());
        QVERIFY(QTest::qWaitFor([&] { return first.logo()->showsImage(); }));
        for (const QString& price : {QStringLiteral("120.5"), QStringLiteral("121")}) {
            q.lastTradePrice = price;
            app::ui_kit::ui::OrderDetailsSymbolHeader next(q, f.url("OGDC"), f.cache.get());
            QVERIFY(next.logo()->showsImage());
        }
        QCOMPARE(f.requestsFor("OGDC"), 1);
    }

    // A trade notification shows the logo of its symbol word's symbol, a future's suffix left
    // out; the card keeps the whole word.
    void notificationCardLogo() {
        LogoFixture f;
        app::order_status::NotificationMessage m;
        m.sideWord = QStringLiteral("Bought");
        m.symbolWord = QStringLiteral("OGDC-JAN");
        const app::order_status::ui::NotificationLogos logos{
            f.cache.get(), LogoImageCache::folderOf(f.server.origin())};
        QCOMPARE(logos.urlFor(m.symbolWord), f.url("OGDC"));
        const QList<QWidget*> cards = app::order_status::ui::notificationCards({m}, logos);
        QCOMPARE(cards.size(), 1);
        std::unique_ptr<QWidget> card(cards.first());
        auto* logo = card->findChild<SymbolLogo*>();
        QVERIFY(logo);
        QVERIFY(QTest::qWaitFor([&] { return logo->showsImage(); }));
        QVERIFY(card->accessibleName().contains(QStringLiteral("OGDC-JAN")));
    }

    // One cache per window, and the window's sign-out hook empties it.
    void windowCacheAndSignOutHook() {
        engine::FakeClock clock;
        app::core::AppInstance one(nullptr, clock);
        app::core::AppInstance two(nullptr, clock);
        LogoImageCache& cache = app::core::logoImageCacheOf(one);
        QCOMPARE(&app::core::logoImageCacheOf(one), &cache);
        QVERIFY(&app::core::logoImageCacheOf(two) != &cache);
        const QString url = QStringLiteral("https://elsewhere.example/assets/logos/OGDC.png");
        cache.request(url);
        app::core::logoImageCacheOf(two).request(url);
        QCOMPARE(cache.state(url), LogoImageCache::State::failed);
        app::session::windowImageCacheClearer(one)();
        QCOMPARE(cache.state(url), LogoImageCache::State::unknown);
        QCOMPARE(app::core::logoImageCacheOf(two).state(url), LogoImageCache::State::failed);
    }
};

QTEST_MAIN(TestSymbolLogo)
#include "test_symbol_logo.moc"
