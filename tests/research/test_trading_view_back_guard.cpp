#include "app/research/ui/trading_view_back_guard.h"

#include <QPointer>
#include <QtTest>

using app::research::ui::TradingViewBackGuard;

class TestTradingViewBackGuard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A back request leaves the page open for 200 ms and then closes it once, however often
    // back is asked for meanwhile; Escape, the Back key sequence and the mouse's back button
    // all ask.
    void backClosesAfterTheDelay_data() {
        QTest::addColumn<int>("how"); // 0 Escape, 1 Alt+Left, 2 mouse back button
        QTest::newRow("escape") << 0;
        QTest::newRow("back keys") << 1;
        QTest::newRow("mouse back") << 2;
    }
    void backClosesAfterTheDelay() {
        QFETCH(int, how);
        QWidget page;
        int closed = 0;
        auto* guard = new TradingViewBackGuard(&page, [&closed] { ++closed; });
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        const auto ask = [&] {
            if (how == 0)
                QTest::keyClick(&page, Qt::Key_Escape);
            else if (how == 1)
                QTest::keyClick(&page, Qt::Key_Left, Qt::AltModifier);
            else
                QTest::mouseClick(&page, Qt::BackButton);
        };
        QElapsedTimer since;
        since.start();
        ask();
        QVERIFY(guard->leaving());
        ask();
        QTest::qWait(TradingViewBackGuard::kLeaveDelayMs / 2);
        QCOMPARE(closed, 0);
        QTRY_COMPARE(closed, 1);
        QVERIFY(since.elapsed() >= TradingViewBackGuard::kLeaveDelayMs);
        QTest::qWait(TradingViewBackGuard::kLeaveDelayMs + 50);
        QCOMPARE(closed, 1);
    }

    // A page closed by other means before the delay ends closes no second route.
    void pageGoneMeanwhileClosesNothing() {
        auto* page = new QWidget;
        int closed = 0;
        auto* guard = new TradingViewBackGuard(page, [&closed] { ++closed; });
        guard->requestBack();
        delete page;
        QTest::qWait(TradingViewBackGuard::kLeaveDelayMs + 100);
        QCOMPARE(closed, 0);
    }
};

QTEST_MAIN(TestTradingViewBackGuard)
#include "test_trading_view_back_guard.moc"
