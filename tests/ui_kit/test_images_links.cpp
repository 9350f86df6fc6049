/*
 * Covers how a picture path or a server-supplied link is judged before it is used, and what the
 * user sees when it fails. Paths are sorted into an ImageSource, then AppImage is built on
 * packaged files and on a local HTTP server to check the state it ends in. Links go through
 * LinkOpener with a fake launcher and a recording toast presenter, so a test can count launches
 * and read messages without opening a browser. WebOriginPolicy is checked separately, URL by URL.
 */
#include "app/ui_kit/display_rules/image_source.h"
#include "app/ui_kit/links/link_opener.h"
#include "app/ui_kit/links/web_origin_policy.h"
#include "app/ui_kit/ui/controls/app_image.h"
#include "engine/api/plugins/simple_plugins.h"
#include "support/build_paths.h"

#include <QBuffer>
#include <QDir>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotask.h>
#include <stdexcept>

using namespace app::ui_kit;
using namespace app::ui_kit::ui;

namespace {
// Keeps the messages in order so that tests can compare the whole list. Closing does nothing, so
// isToastShowing stays true after the first message.
class RecordingToasts : public ToastPresenter {
public:
    QStringList shown;
    void showToast(const ToastRequest& r) override { shown << r.message; }
    void closeToast() override {}
    bool isToastShowing() const override { return !shown.isEmpty(); }
};

// Records the URL before returning the preset result, so a launch that fails still counts as one
// attempt. An empty list therefore means that the opener never got as far as the launcher.
class FakeLauncher : public engine::UrlLauncherPlugin {
public:
    bool result = true;
    QList<QUrl> launched;
    bool canLaunch(const QUrl&) const override { return true; }
    bool launch(const QUrl& url) override {
        launched << url;
        return result;
    }
};

// Encodes a real 40 by 20 PNG in memory, so the network test needs no image file.
QByteArray pngBytes() {
    QImage img(40, 20, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}
} // namespace

class TestImagesLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sources_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("source");
        QTest::newRow("empty") << "" << int(ImageSource::none);
        QTest::newRow("https raster")
            << "https://cdn.example/logo.png" << int(ImageSource::networkRaster);
        QTest::newRow("https svg")
            << "https://cdn.example/logo.svg" << int(ImageSource::networkVector);
        // The suffix match is case-sensitive, so .SVG goes the raster way.
        QTest::newRow("capital SVG is raster")
            << "https://cdn.example/logo.SVG" << int(ImageSource::networkRaster);
        QTest::newRow("packaged vector")
            << "assets/vectors/fullscreen.svg" << int(ImageSource::packagedVector);
        // For packaged files the folder counts as well as the suffix: an .svg under assets/images
        // is still raster.
        QTest::newRow("svg under images is raster")
            << "assets/images/x.svg" << int(ImageSource::packagedRaster);
        QTest::newRow("server path to a system file")
            << "/etc/passwd" << int(ImageSource::placeholder);
        QTest::newRow("file scheme") << "file:///etc/hosts" << int(ImageSource::placeholder);
        QTest::newRow("not a web scheme") << "httpx://a/b.png" << int(ImageSource::placeholder);
        QTest::newRow("trusted folder")
            << "/tmp/velmora-own/avatar.png" << int(ImageSource::localFile);
        // The text starts with the listed folder, but the .. leads to /tmp/x.png, so a plain
        // prefix match would give the wrong answer here.
        QTest::newRow("outside trusted")
            << "/tmp/velmora-own/../x.png" << int(ImageSource::placeholder);
    }
    void sources() {
        QFETCH(QString, path);
        QFETCH(int, source);
        // The list holds the folder from which an absolute path may be loaded. The enum is
        // compared as int because the data column is int.
        QCOMPARE(int(imageSourceFor(path, {"/tmp/velmora-own"})), source);
    }
    void decodeSize() {
        // With no box size a height alone comes back, 100 at a factor of 2, and the width stays
        // unset.
        QCOMPARE(imageDecodeSize(std::nullopt, 2).height, std::optional<int>(100));
        QVERIFY(!imageDecodeSize(std::nullopt, 2).width);
        // A given box is multiplied by the factor: 40 * 1.5 = 60.
        QCOMPARE(imageDecodeSize(QSize(40, 40), 1.5).width, std::optional<int>(60));
    }

    void emptyPathTakesNoSpace() {
        ImageContext ctx;
        AppImage img(ctx, "");
        QCOMPARE(img.size(), QSize(0, 0));
        QCOMPARE(img.sizeHint(), QSize(0, 0));
    }

    void packagedAssets() {
        ImageContext ctx;
        // The locator is pointed at the source tree, so the packaged paths below are looked up
        // there and need no installed build.
        ctx.assets = AssetLocator(testing::sourceDir());
        AppImage raster(ctx, "assets/images/empty.png", QSize(100, 100));
        QCOMPARE(raster.state(), AppImage::State::shown);
        QCOMPARE(raster.image().width(), 100); // decoded at the box's width
        AppImage vector(ctx, "assets/vectors/fullscreen.svg", QSize(20, 20));
        QCOMPARE(vector.state(), AppImage::State::shown);
        // Two different ends: a packaged path that yields no picture is failed, while
        // /etc/hostname, which is no permitted source, ends in the placeholder state.
        AppImage missing(ctx, "assets/images/none.png", QSize(20, 20));
        QCOMPARE(missing.state(), AppImage::State::failed);
        AppImage refused(ctx, "/etc/hostname", QSize(20, 20));
        QCOMPARE(refused.state(), AppImage::State::placeholder);
    }

    void networkImages() {
        QHttpServer server;
        const QByteArray png = pngBytes();
        // The bytes are captured by value, so the handler has its own copy.
        server.route("/logo.png", [png] { return QHttpServerResponse("image/png", png); });
        server.route("/missing.png",
                     [] { return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound); });
        // No port is given, so the system picks a free one; 0 means that listening failed.
        const quint16 port = server.listen(QHostAddress::LocalHost);
        QVERIFY(port > 0);
        // Declared before the images that use it, so it is destroyed after them.
        QNetworkAccessManager nam;
        ImageContext ctx;
        ctx.network = &nam;
        ctx.scale.width = 0.5;
        ctx.scale.height = 0.5;
        AppImage ok(ctx, QStringLiteral("http://127.0.0.1:%1/logo.png").arg(port), QSize(80, 40));
        QCOMPARE(ok.size(), QSize(40, 20)); // network rasters scale once more
        // The event loop has not run since construction, so the reply can't have been handled yet.
        QCOMPARE(ok.state(), AppImage::State::loading);
        QTRY_COMPARE(ok.state(), AppImage::State::shown);
        AppImage bad(ctx, QStringLiteral("http://127.0.0.1:%1/missing.png").arg(port),
                     QSize(40, 40));
        QTRY_COMPARE(bad.state(), AppImage::State::failed);
        ImageContext offline;
        // This context has no network client, so the image has failed by the end of its
        // constructor and no wait is needed.
        AppImage noClient(offline, "https://127.0.0.1:1/x.png", QSize(10, 10));
        QCOMPARE(noClient.state(), AppImage::State::failed);
    }

    // The launches column counts calls to the launcher, not browsers opened, and an empty toast
    // means that none is shown. A refused link has 0 launches, while a launch that fails has 1;
    // both leave a message.
    void openLinkFromApi_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("launcherWorks");
        QTest::addColumn<int>("launches");
        QTest::addColumn<QString>("toast");
        // The back office's own fields: "success", "msg", "errorCode", "execTime" and "url".
        auto reply = [](bool success, const char* msg, const char* url) {
            return QJsonObject{{"success", success},
                               {"msg", msg},
                               {"errorCode", 0},
                               {"execTime", 0.2},
                               {"url", url}};
        };
        // success is true here, yet with no url there is nothing to open, so msg is shown after
        // the title.
        QTest::newRow("empty link")
            << reply(true, "No link", "") << true << 0 << "Research Portal No link";
        // A usable link is present, but success is false, so it isn't opened.
        QTest::newRow("failure") << reply(false, "Denied", "https://r.example/p") << true << 0
                                 << "Research Portal Denied";
        QTest::newRow("https opens")
            << reply(true, "", "https://r.example/p") << true << 1 << QString();
        QTest::newRow("http refused") << reply(true, "", "http://r.example/p") << true << 0
                                      << "Research Portal — the link was refused";
        QTest::newRow("javascript refused") << reply(true, "", "javascript:alert(1)") << true << 0
                                            << "Research Portal — the link was refused";
        QTest::newRow("launch fails") << reply(true, "", "https://r.example/p") << false << 1
                                      << "Research Portal — could not open the browser";
        // Other services' names are not this reply's: no link in them.
        QTest::newRow("foreign names")
            << QJsonObject{{"success", true}, {"message", "m"}, {"link", "https://r.example/p"}}
            << true << 0 << "Research Portal ";
    }
    void openLinkFromApi() {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, launcherWorks);
        QFETCH(int, launches);
        QFETCH(QString, toast);
        FakeLauncher launcher;
        launcher.result = launcherWorks;
        RecordingToasts toasts;
        LinkOpener opener(&launcher, toasts);
        QString askedPath;
        int prepared = 0;
        // The coroutine refers to locals of the test, which holds because waitFor below blocks
        // until the task has ended.
        auto fetch = [&](const QString& path) -> QCoro::Task<QJsonObject> {
            askedPath = path;
            co_return reply;
        };
        QCoro::waitFor(opener.openLinkFromApi(
            fetch, [&] { ++prepared; }, researchPortalSuffix(true), "Research Portal"));
        // The callback runs once for every row, also for replies that open nothing.
        QCOMPARE(prepared, 1);
        // The suffix supplies everything from the question mark on; a call with an empty suffix
        // asks for the bare path.
        QCOMPARE(askedPath, QString("/third-party/analytics-info?page=client-research&theme=dark"));
        QCOMPARE(launcher.launched.size(), launches);
        // value(0) gives an empty string when the list is empty, so the row that opens its link
        // needs no special case.
        QCOMPARE(toasts.shown.value(0), toast);
    }

    // The analytics page of a symbol: the plain analytics-info path, the symbol appended to the
    // server's link as it stands; a failing reply still names the page.
    void analyticsLinkCarriesTheSymbol() {
        FakeLauncher launcher;
        RecordingToasts toasts;
        LinkOpener opener(&launcher, toasts);
        QJsonObject reply{{"success", true}, {"msg", ""}, {"url", "https://a.example/v?t=9"}};
        QStringList asked;
        auto fetch = [&](const QString& path) -> QCoro::Task<QJsonObject> {
            asked << path;
            // reply is captured by reference, so reassigning it below changes what the second call
            // receives.
            co_return QJsonObject(reply);
        };
        QCoro::waitFor(
            opener.openLinkFromApi(fetch, {}, {}, "Analytics", analyticsSymbolTail("OGDC")));
        QCOMPARE(asked, QStringList{"/third-party/analytics-info"});
        // The tail for OGDC is &symbol=OGDC, which joins as a further parameter because the link
        // already has a query.
        QCOMPARE(launcher.launched, QList<QUrl>{QUrl("https://a.example/v?t=9&symbol=OGDC")});
        reply = {{"success", false}, {"msg", "Not subscribed"}, {"url", ""}};
        QCoro::waitFor(
            opener.openLinkFromApi(fetch, {}, {}, "Analytics", analyticsSymbolTail("OGDC")));
        // One toast after two calls: the successful first call shows none, and the failing second
        // one adds no launch.
        QCOMPARE(toasts.shown, QStringList{"Analytics Not subscribed"});
        QCOMPARE(launcher.launched.size(), 1);
    }

    void openLinkCatchesFailures() {
        FakeLauncher launcher;
        RecordingToasts toasts;
        LinkOpener opener(&launcher, toasts);
        auto fetch = [](const QString&) -> QCoro::Task<QJsonObject> {
            throw std::runtime_error("boom");
            // Never reached, but without a co_return the lambda would not be a coroutine, and the
            // exception would leave the call itself instead of being held in the task until it is
            // awaited.
            co_return QJsonObject{};
        };
        QCoro::waitFor(opener.openLinkFromApi(fetch, {}, {}, "Analytics"));
        QCOMPARE(toasts.shown, QStringList{"Analytics boom"});
        QVERIFY(launcher.launched.isEmpty());
    }

    void webOrigins_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("firm") << "https://research.orvex.example/page" << true;
        QTest::newRow("firm root") << "https://orvex.example" << true;
        QTest::newRow("plain http") << "http://research.orvex.example" << false;
        QTest::newRow("look-alike") << "https://orvex.example.evil.test" << false;
        // The host ends in the same letters as orvex.example, but a subdomain needs a dot before
        // that name.
        QTest::newRow("suffix trick") << "https://notorvex.example" << false;
        QTest::newRow("other") << "https://example.org" << false;
    }
    void webOrigins() {
        QFETCH(QString, url);
        QFETCH(bool, trusted);
        // An entry may be a full origin or a bare host.
        const WebOriginPolicy policy({"https://orvex.example", "analytics.partner.example"});
        QCOMPARE(policy.isFirmOrigin(QUrl(url)), trusted);
        QVERIFY(policy.isFirmOrigin(QUrl("https://analytics.partner.example/x")));
        // An empty policy accepts none of the rows, including those that the filled policy
        // accepts.
        QVERIFY(!WebOriginPolicy().isFirmOrigin(QUrl(url)));
    }

    void updateLink() {
        FakeLauncher launcher;
        RecordingToasts toasts;
        LinkOpener opener(&launcher, toasts, {"orvex.example"});
        // The list names orvex.example, and its subdomain is accepted as well.
        QVERIFY(opener.launchUpdateLink("https://downloads.orvex.example/setup.exe"));
        QVERIFY(!opener.launchUpdateLink("https://evil.example/setup.exe"));
        QVERIFY(!opener.launchUpdateLink("http://orvex.example/setup.exe"));
        QVERIFY(!opener.launchUpdateLink(""));
        QCOMPARE(launcher.launched.size(), 1);
        // The three refusals, the empty link included, give one message each and never reach the
        // launcher; the accepted link gives none.
        QCOMPARE(toasts.shown.size(), 3);
        QCOMPARE(toasts.shown[0], QString("Could not launch https://evil.example/setup.exe"));
        // An accepted link whose launch fails returns false with the same wording as a refused
        // one.
        launcher.result = false;
        QVERIFY(!opener.launchUpdateLink("https://orvex.example/a"));
        QCOMPARE(toasts.shown.last(), QString("Could not launch https://orvex.example/a"));
    }
};

QTEST_MAIN(TestImagesLinks)
#include "test_images_links.moc"
