// The window manager plugin over a top-level widget: the window flags it sets reach the window
// without taking a shown window off the screen.

#include "platform/plugins/window_manager/qt_window_manager.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

// Counts the times the window is hidden (a flag change through QWidget hides it first).
class HideCounter : public QObject {
public:
    int hides = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

using Step = std::function<void(platform::QtWindowManager&)>;

} // namespace

Q_DECLARE_METATYPE(Step)

class TestWindowFlags : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void flagsOfAShownWindowKeepItShown_data();
    void flagsOfAShownWindowKeepItShown();
    void flagsOfAHiddenWindowWaitForItsShow();
};

void TestWindowFlags::flagsOfAShownWindowKeepItShown_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("on");
    QTest::newRow("frameless") << Step([](platform::QtWindowManager& m) { m.setAsFrameless(); })
                               << int(Qt::FramelessWindowHint) << true;
    QTest::newRow("no shadow") << Step([](platform::QtWindowManager& m) { m.setHasShadow(false); })
                               << int(Qt::NoDropShadowWindowHint) << true;
    QTest::newRow("shadow again") << Step([](platform::QtWindowManager& m) {
        m.setHasShadow(false);
        m.setHasShadow(true);
    }) << int(Qt::NoDropShadowWindowHint)
                                  << false;
}

void TestWindowFlags::flagsOfAShownWindowKeepItShown() {
    QFETCH(Step, step);
    QFETCH(int, flag);
    QFETCH(bool, on);
    QWidget window;
    platform::QtWindowManager manager(&window);
    window.resize(400, 300);
    manager.show();
    // The manager maps a hidden window at the next turn of the event loop.
    QTRY_VERIFY(window.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    HideCounter counter;
    window.installEventFilter(&counter);
    step(manager);
    QCOMPARE(counter.hides, 0);
    QVERIFY(window.isVisible());
    const auto f = static_cast<Qt::WindowType>(flag);
    QCOMPARE(window.windowFlags().testFlag(f), on);
    QCOMPARE(window.windowHandle()->flags().testFlag(f), on);
}

void TestWindowFlags::flagsOfAHiddenWindowWaitForItsShow() {
    QWidget window;
    platform::QtWindowManager manager(&window);
    manager.setAsFrameless();
    QVERIFY(!window.isVisible());
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    manager.show();
    // The manager maps a hidden window at the next turn of the event loop.
    QTRY_VERIFY(window.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.windowHandle()->flags().testFlag(Qt::FramelessWindowHint));
}

QTEST_MAIN(TestWindowFlags)
#include "test_window_flags.moc"
