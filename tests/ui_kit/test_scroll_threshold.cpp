#include "app/ui_kit/ui/controls/scroll_threshold.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using app::ui_kit::ui::isScrolledPastThreshold;
using app::ui_kit::ui::makeBackToTopButton;

class TestScrollThreshold : public QObject {
    Q_OBJECT

    // A view whose content scrolls well past the threshold.
    static std::unique_ptr<QScrollArea> tallView() {
        auto view = std::make_unique<QScrollArea>();
        auto* content = new QWidget;
        content->setFixedSize(200, 2000);
        view->setWidget(content);
        view->resize(220, 300);
        view->show();
        QCoreApplication::processEvents();
        return view;
    }

private Q_SLOTS:
    void threshold_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("past");
        QTest::newRow("top") << 0 << false;
        QTest::newRow("exactly 304") << 304 << false;
        QTest::newRow("305") << 305 << true;
        QTest::newRow("far down") << 1500 << true;
    }
    void threshold() {
        QFETCH(int, offset);
        QFETCH(bool, past);
        auto view = tallView();
        view->verticalScrollBar()->setValue(offset);
        QCOMPARE(view->verticalScrollBar()->value(), offset);
        QCOMPARE(isScrolledPastThreshold(view->verticalScrollBar()), past);
    }

    // A bar that drives no view, or no bar at all, is never past the threshold.
    void detachedControllerIsNeverPast() {
        QVERIFY(!isScrolledPastThreshold(nullptr));
        QScrollBar loose(Qt::Vertical);
        loose.setRange(0, 2000);
        loose.setValue(1000);
        QCOMPARE(loose.value(), 1000);
        QVERIFY(!isScrolledPastThreshold(&loose));
        // The horizontal bar of a view is not its list offset.
        auto view = tallView();
        view->widget()->setFixedSize(3000, 2000);
        QCoreApplication::processEvents();
        view->horizontalScrollBar()->setValue(1000);
        QCOMPARE(view->horizontalScrollBar()->value(), 1000);
        QVERIFY(!isScrolledPastThreshold(view->horizontalScrollBar()));
    }

    // The button appears past the threshold, hides again at it, and a click returns to the top.
    void backToTopFollowsTheOffset() {
        auto view = tallView();
        QWidget host;
        QToolButton* button = makeBackToTopButton(view.get(), &host);
        QVERIFY(!button->accessibleName().isEmpty());
        QVERIFY(button->isHidden());
        view->verticalScrollBar()->setValue(305);
        QVERIFY(!button->isHidden());
        view->verticalScrollBar()->setValue(304);
        QVERIFY(button->isHidden());
        view->verticalScrollBar()->setValue(900);
        QVERIFY(!button->isHidden());
        button->click();
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QVERIFY(button->isHidden());
    }
};

QTEST_MAIN(TestScrollThreshold)
#include "test_scroll_threshold.moc"
