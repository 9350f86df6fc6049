// The web engine lives in data/web.so, loaded when the first web page opens. This program links
// the application's UI layer and not the engine: no web-engine library is mapped until the module
// loads; a page whose module cannot be loaded says so in its place and does not crash; the build's
// own module loads with QLibrary and makes the engine's views.

#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/ui/fund_deposit_view.h"
#include "app/market/heat_map.h"
#include "app/market/ui/heat_map_panel.h"
#include "app/session/ui/account_opening_panel.h"
#include "app/ui_kit/ui/controls/web_engine_loader.h"
#include "app/ui_kit/ui/controls/web_page_view.h"
#include "engine/api/clock.h"
#include "support/build_paths.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using app::ui_kit::ui::WebPageView;

namespace {

// The web-engine libraries this process has mapped (from /proc/self/maps).
QStringList mappedWebEngineLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString file = QString::fromLatin1(line.mid(line.lastIndexOf('/') + 1));
        if (line.contains('/') && file.startsWith(u"libQt6WebEngine") && !found.contains(file))
            found << file;
    }
    return found;
}

class LoopbackDeposit : public app::cash_reports::FundDepositService {
public:
    QCoro::Task<app::cash_reports::FundDepositUrlInfo> getFundDepositUrl(QString) override {
        co_return app::cash_reports::FundDepositUrlInfo{
            true, {}, QStringLiteral("http://127.0.0.1:9/deposit"), "C"};
    }
};

QLabel* missingNotice(QWidget* page) {
    auto* label = page->findChild<QLabel*>(QStringLiteral("webEngineMissing"));
    return label && label->isVisible() ? label : nullptr;
}

} // namespace

class TestWebModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void noEngineMappedBeforeTheFirstPage();
    void missingModuleShowsANotice();
    void missingModuleOnEveryKindOfPage();
    void builtModuleLoadsTheEngine();

private:
    QTemporaryDir m_dir;
};

void TestWebModule::initTestCase() {
    QVERIFY(m_dir.isValid());
    // No module where this program looks: every page must cope.
    app::ui_kit::ui::setWebEngineModulePath(m_dir.filePath(QStringLiteral("data/web.so")));
}

void TestWebModule::noEngineMappedBeforeTheFirstPage() {
    WebPageView::Options options;
    WebPageView page(options);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.isWaiting());
    QCOMPARE(mappedWebEngineLibraries(), QStringList());
}

void TestWebModule::missingModuleShowsANotice() {
    WebPageView::Options options;
    options.title = QStringLiteral("Analytics");
    WebPageView page(options);
    page.resize(600, 400);
    page.show();
    QSignalSpy finished(&page, &WebPageView::loadFinished);
    page.setAddress(QUrl(QStringLiteral("https://127.0.0.1:9/pages/analytics")));
    QVERIFY(page.showsEngineMissing());
    QVERIFY(!page.isWaiting());
    QVERIFY(!page.page());
    QLabel* notice = missingNotice(&page);
    QVERIFY(notice);
    QCOMPARE(notice->text(), app::ui_kit::ui::webEngineMissingText());
    QCOMPARE(notice->accessibleName(), notice->text());
    QVERIFY(app::ui_kit::ui::webEngineError().contains(u"web.so"));
    // A later address changes nothing and ends no load.
    page.setAddress(QUrl(QStringLiteral("https://127.0.0.1:9/pages/other")));
    QCOMPARE(page.findChildren<QLabel*>(QStringLiteral("webEngineMissing")).size(), 1);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(mappedWebEngineLibraries(), QStringList());
}

void TestWebModule::missingModuleOnEveryKindOfPage() {
    // Fund Deposit once its address is known.
    app::cash_reports::FundDepositDeps d;
    d.service = std::make_shared<LoopbackDeposit>();
    d.networkAvailable = [] { return true; };
    app::cash_reports::FundDepositController c(d);
    QWidget window;
    auto* deposit =
        new app::cash_reports::ui::FundDepositView(&c, app::ui_kit::WebOriginPolicy(), &window);
    window.resize(400, 300);
    window.show();
    c.start();
    QTRY_VERIFY(deposit->showsEngineMissing());
    QVERIFY(!deposit->webView());
    QVERIFY(!deposit->webPage());
    QVERIFY(missingNotice(deposit));
    // The Heat Map once the analytics address is known.
    engine::FakeClock clock;
    app::market::HeatMapInstanceFlags flags;
    app::market::HeatMapDeps h;
    h.fetch = [](app::core::ApiRequestParams) -> QCoro::Task<app::market::AnalyticsInfo> {
        co_return app::market::AnalyticsInfo{true, {}, QStringLiteral("https://127.0.0.1:9/map")};
    };
    h.online = [] { return true; };
    app::market::HeatMapController map(h, flags, clock);
    auto* heatMap = new app::market::HeatMapPanel(map, app::ui_kit::WebOriginPolicy(), &window);
    heatMap->opened();
    QTRY_VERIFY(heatMap->showsEngineMissing());
    QVERIFY(!heatMap->view());
    QVERIFY(!heatMap->showsCover());
    // The next opening meets the same notice.
    heatMap->closed();
    heatMap->opened();
    QVERIFY(heatMap->showsEngineMissing());
    QCOMPARE(heatMap->findChildren<QLabel*>(QStringLiteral("webEngineMissing")).size(), 1);
    // The account opening's card content.
    std::unique_ptr<QWidget> account(app::session::ui::makeAccountWebView(
        QUrl(QStringLiteral("https://127.0.0.1:9/open-account"))));
    QVERIFY(account);
    QCOMPARE(account->objectName(), QStringLiteral("webEngineMissing"));
    QCOMPARE(mappedWebEngineLibraries(), QStringList());
}

void TestWebModule::builtModuleLoadsTheEngine() {
    QString error;
    app::ui_kit::ui::WebEngineModule* module = app::ui_kit::ui::loadWebEngineModule(
        testing::binPath(QStringLiteral("data/web.so")), &error);
    QVERIFY2(module, qPrintable(error));
    QVERIFY(!mappedWebEngineLibraries().filter(QStringLiteral("libQt6WebEngineCore")).isEmpty());
    app::ui_kit::ui::prepareWebViews();
    QWidget parent;
    app::ui_kit::ui::WebViewSpec spec;
    spec.ownProfile = true;
    app::ui_kit::ui::WebViewPort* view = module->makeView(spec, &parent);
    QVERIFY(view);
    QVERIFY(view->widget()->inherits("QWebEngineView"));
    QCOMPARE(view->widget()->parentWidget(), &parent);
    QVERIFY(view->profile());
    QVERIFY(view->profile()->inherits("QWebEngineProfile"));
}

int main(int argc, char** argv) {
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The offscreen screens make the shared context only at the application's start; the
    // program's screens make it when the first page opens.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWebModule t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_web_module.moc"
