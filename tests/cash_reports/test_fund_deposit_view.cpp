// The deposit view before the page address is known: the desktop waits on a progress circle,
// the page set on an empty view; the page, until it paints, shows the theme's background.

#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/ui/fund_deposit_view.h"
#include "integration/web_engine_main.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

using namespace app::cash_reports;

namespace {

// The address of a page on loopback that answers nothing.
class LoopbackDeposit : public FundDepositService {
public:
    QCoro::Task<FundDepositUrlInfo> getFundDepositUrl(QString) override {
        co_return FundDepositUrlInfo{true, {}, QStringLiteral("http://127.0.0.1:9/deposit"), "C"};
    }
};

// The web module's view of a deposit view (the test links the engine to look into it).
QWebEngineView* engineView(ui::FundDepositView* view) {
    return qobject_cast<QWebEngineView*>(view->webView());
}

QPalette windowColoured(const QColor& colour) {
    QPalette p;
    p.setColor(QPalette::Window, colour);
    return p;
}

} // namespace

class TestFundDepositView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void waitingLook_data() {
        QTest::addColumn<bool>("progress");
        QTest::newRow("desktop: progress circle") << true;
        QTest::newRow("page set: nothing") << false;
    }
    void waitingLook() {
        QFETCH(bool, progress);
        FundDepositDeps d;
        d.networkAvailable = [] { return false; }; // the address never arrives
        FundDepositController c(d);
        c.start();
        ui::FundDepositView view(&c, app::ui_kit::WebOriginPolicy(), nullptr, progress);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* circle = nullptr;
        for (QWidget* w : view.findChildren<QWidget*>())
            if (w->accessibleName() == u"Loading")
                circle = w;
        QVERIFY(circle);
        QCOMPARE(circle->isVisible(), progress);
        QVERIFY(!view.webView());
    }

    // The browser would paint the page white until it loads; it paints the theme's background,
    // and follows a theme change.
    void pageTakesTheThemeBackground() {
        FundDepositDeps d;
        d.service = std::make_shared<LoopbackDeposit>();
        d.networkAvailable = [] { return true; };
        d.themeType = [] { return app::core::ThemeType::fullDark; };
        FundDepositController c(d);
        QWidget window;
        const QColor dark(0x03, 0x04, 0x06);
        window.setPalette(windowColoured(dark));
        auto* view = new ui::FundDepositView(&c, app::ui_kit::WebOriginPolicy(), &window);
        window.resize(300, 200);
        window.show();
        c.start();
        QTRY_VERIFY(view->webView());
        QCOMPARE(engineView(view)->page()->backgroundColor(), dark);
        window.setPalette(windowColoured(Qt::white));
        QCOMPARE(engineView(view)->page()->backgroundColor(), QColor(Qt::white));
    }

    // A theme change opens the page again on the address with the new theme's colours; a
    // palette change that leaves the address as it was does not reload it.
    void themeChangeReloadsInTheNewColours() {
        FundDepositDeps d;
        d.service = std::make_shared<LoopbackDeposit>();
        d.networkAvailable = [] { return true; };
        auto theme = std::make_shared<app::core::ThemeType>(app::core::ThemeType::fullDark);
        d.themeType = [theme] { return *theme; };
        FundDepositController c(d);
        QWidget window;
        auto* view = new ui::FundDepositView(&c, app::ui_kit::WebOriginPolicy(), &window);
        window.resize(300, 200);
        window.show();
        c.start();
        QTRY_VERIFY(view->webView());
        QCOMPARE(view->shownAddress(),
                 QStringLiteral("http://127.0.0.1:9/deposit?darkModeColor=0E121D"));
        *theme = app::core::ThemeType::light;
        window.setPalette(windowColoured(Qt::white));
        QCOMPARE(view->shownAddress(), QStringLiteral("http://127.0.0.1:9/deposit"));
        *theme = app::core::ThemeType::halfDark;
        window.setPalette(windowColoured(Qt::black));
        QCOMPARE(view->shownAddress(),
                 QStringLiteral("http://127.0.0.1:9/deposit?darkModeColor=19202F"));
    }

    // Every deposit view, on either screen set, opens its page in the one shared profile.
    void depositViewsShareOneProfile() {
        FundDepositDeps d;
        d.service = std::make_shared<LoopbackDeposit>();
        d.networkAvailable = [] { return true; };
        FundDepositController c(d);
        QWidget window;
        auto* desktop = new ui::FundDepositView(&c, app::ui_kit::WebOriginPolicy(), &window);
        auto* pageSet = new ui::FundDepositView(&c, app::ui_kit::WebOriginPolicy(), &window, false);
        window.show();
        c.start();
        QTRY_VERIFY(desktop->webView() && pageSet->webView());
        QVERIFY(engineView(desktop)->page()->profile() == ui::FundDepositView::sharedProfile());
        QVERIFY(engineView(pageSet)->page()->profile() == ui::FundDepositView::sharedProfile());
    }
};

int main(int argc, char** argv) {
    return integrationtest::runWithWebEngine<TestFundDepositView>(argc, argv);
}
#include "test_fund_deposit_view.moc"
