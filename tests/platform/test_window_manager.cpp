// The top-level window's manager: the start sequence (show, focus, centre, no shadow, frameless)
// maps the window once, with its final flags, so a window manager never sees the quick unmap and
// map again that a flag change on a mapped window makes.

#include "platform/plugins/window_manager/qt_window_manager.h"

#include <QApplication>
#include <QEvent>
#include <QtTest>

namespace {

class MapCounter : public QObject {
public:
    int shows = 0;
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show)
            ++shows;
        else if (e->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startSequenceMapsOnceWithItsFinalFlags() {
        QWidget window;
        MapCounter counter;
        window.installEventFilter(&counter);
        platform::QtWindowManager wm(&window);

        wm.show();
        wm.focus();
        wm.centre();
        wm.setHasShadow(false);
        wm.setAsFrameless();
        QVERIFY(wm.isVisible());

        QTRY_VERIFY(window.isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(counter.shows, 1);
        QCOMPARE(counter.hides, 0);
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.windowFlags().testFlag(Qt::NoDropShadowWindowHint));

        // Once mapped, a flag change still takes effect and leaves the window shown.
        wm.setHasShadow(true);
        QVERIFY(!window.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
        QVERIFY(window.isVisible());
    }

    void closeOrHideBeforeTheMapKeepsTheWindowHidden_data() {
        QTest::addColumn<bool>("close");
        QTest::newRow("hide") << false;
        QTest::newRow("close") << true;
    }
    void closeOrHideBeforeTheMapKeepsTheWindowHidden() {
        QFETCH(bool, close);
        QWidget window;
        platform::QtWindowManager wm(&window);
        wm.show();
        if (close)
            wm.close();
        else
            wm.hide();
        QVERIFY(!wm.isVisible());
        QTest::qWait(20);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestWindowManager)
#include "test_window_manager.moc"
