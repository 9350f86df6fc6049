/*
 * Checks how Tab behaves in a panel's search box, once on the key handler alone and twice on a
 * built widget. The handler test passes a bare key event and counting hooks to
 * handleDepthSearchKey, so it needs no window. The widget tests first register a body factory,
 * then let addDepthSearchKeys add the handling, and only then build and show the body. They need a
 * shown, active window because they judge the result by where the keyboard focus ends up.
 */
#include "app/workspace/ui/depth_search_keys.h"
#include "app/workspace/ui/panel_bodies.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using app::workspace::ui::DepthSearchTabKeys;
using app::workspace::ui::PanelBodyFactories;

namespace {

// A body like a depth panel's: the search box, then another field.
void addSearchBody(PanelBodyFactories& bodies) {
    bodies.add("3", [](QWidget* parent) {
        auto* body = new QWidget(parent);
        auto* box = new QLineEdit(body);
        box->setObjectName("depthSearch");
        auto* layout = new QVBoxLayout(body);
        layout->addWidget(box);
        auto* chips = new QLineEdit(body);
        // A second focusable field gives Tab somewhere to go: with Qt's plain handling the focus
        // would move here.
        chips->setObjectName("chips");
        layout->addWidget(chips);
        return body;
    });
}

// Builds panel "3" into a shown, active window.
QWidget* showBody(PanelBodyFactories& bodies, QWidget& window) {
    auto* layout = new QVBoxLayout(&window);
    QWidget* body = bodies.build("3", &window);
    layout->addWidget(body);
    window.show();
    // A widget has the focus only while its window is the active one. A failed activation just
    // warns, and the callers' focus checks then decide the test.
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window did not become active");
    return body;
}

} // namespace

class TestDepthSearchKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabStaysOrJumpsToTheChips_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("recent");
        QTest::addColumn<bool>("consumed");
        QTest::addColumn<bool>("jumps");
        // With 0 recent symbols the key is still consumed but no focus request follows, so the
        // focus stays where it is.
        QTest::newRow("tab, no recent symbol")
            << int(QEvent::KeyPress) << int(Qt::Key_Tab) << 0 << true << false;
        QTest::newRow("tab, recent symbols")
            << int(QEvent::KeyPress) << int(Qt::Key_Tab) << 2 << true << true;
        QTest::newRow("shift+tab")
            << int(QEvent::KeyPress) << int(Qt::Key_Backtab) << 1 << true << true;
        // A release must pass through untouched even with 2 recent symbols, or one keystroke could
        // act twice.
        QTest::newRow("tab released")
            << int(QEvent::KeyRelease) << int(Qt::Key_Tab) << 2 << false << false;
        QTest::newRow("other key")
            << int(QEvent::KeyPress) << int(Qt::Key_A) << 2 << false << false;
    }
    void tabStaysOrJumpsToTheChips() {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(int, recent);
        QFETCH(bool, consumed);
        QFETCH(bool, jumps);
        int focusRequests = 0;
        const DepthSearchTabKeys::Hooks hooks{[recent] { return recent; },
                                              [&focusRequests] { ++focusRequests; }};
        const QKeyEvent event(QEvent::Type(type), key, Qt::NoModifier);
        QCOMPARE(DepthSearchTabKeys::handleDepthSearchKey(event, hooks), consumed);
        QCOMPARE(focusRequests, jumps ? 1 : 0);
    }

    // The depth panels' bodies get the handling: Tab leaves the focus and the text in the box.
    void depthPanelBoxesKeepTheFocus() {
        PanelBodyFactories bodies;
        addSearchBody(bodies);
        app::workspace::ui::addDepthSearchKeys(bodies);
        QVERIFY(!bodies.has("4"));
        QWidget window;
        QWidget* body = showBody(bodies, window);
        auto* box = body->findChild<QLineEdit*>("depthSearch");
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(box->hasFocus());
        // Here Shift+Tab arrives as Key_Tab with a modifier, while the table above sends
        // Key_Backtab.
        QTest::keyClick(box, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(box->hasFocus());
        QVERIFY(box->text().isEmpty());
        // Ordinary letters must still reach the box once the Tab handling is in place.
        QTest::keyClicks(box, "ogdc");
        QCOMPARE(box->text(), QStringLiteral("ogdc"));
    }

    // The hooks that the terminal gives a built body take Tab to its chips.
    void bodyHooksTakeTabToTheChips() {
        PanelBodyFactories bodies;
        addSearchBody(bodies);
        QWidget* hooked = nullptr;
        app::workspace::ui::addDepthSearchKeys(bodies, [&hooked](QWidget* body) {
            hooked = body;
            auto* chips = body->findChild<QLineEdit*>("chips");
            // A count of 1 is enough for the jump. The chips pointer is captured by value because
            // the hook runs long after this lambda has returned.
            return DepthSearchTabKeys::Hooks{[] { return 1; }, [chips] { chips->setFocus(); }};
        });
        QWidget window;
        QWidget* body = showBody(bodies, window);
        QCOMPARE(hooked, body);
        auto* box = body->findChild<QLineEdit*>("depthSearch");
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(body->findChild<QLineEdit*>("chips")->hasFocus());
    }
};

QTEST_MAIN(TestDepthSearchKeys)
#include "test_depth_search_keys.moc"
