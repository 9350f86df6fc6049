// The deposit view before the page address is known: the desktop waits on a progress circle,
// the page set on an empty view.

#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/ui/fund_deposit_view.h"

#include <QtTest>

using namespace app::cash_reports;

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
};

QTEST_MAIN(TestFundDepositView)
#include "test_fund_deposit_view.moc"
