// A panel's body comes from its builder; a builder whose services are not there yet (a page
// restored before the terminal's wiring is done) is asked again, so the panel is never left
// empty for the session.

#include "app/workspace/ui/panel_bodies.h"
#include "app/workspace/ui/panel_frame.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "workspace_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace app::workspace::ui;

class TestCanvasBodies : public QObject {
    Q_OBJECT
private slots:
    void aBodyWithoutItsServicesYetIsBuiltOnceTheyExist() {
        workspace_test::Workspace w;
        bool servicesReady = false;
        int asked = 0;
        PanelBodyFactories bodies;
        bodies.add("7", [&](QWidget* parent) -> QWidget* {
            ++asked;
            return servicesReady ? new QLabel(QStringLiteral("indices"), parent) : nullptr;
        });
        w.ctl->selectPage(3); // the Indices Summary page, as a saved layout restores it
        WorkspaceCanvas canvas(*w.ctl, bodies);
        canvas.resize(1600, 900);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QVERIFY(canvas.frameOf("7"));
        QVERIFY(!canvas.frameOf("7")->body());

        servicesReady = true;
        canvas.sync();
        QWidget* body = canvas.frameOf("7")->body();
        QVERIFY(body);
        QVERIFY(body->isVisible());
        QCOMPARE(body->parentWidget(), canvas.frameOf("7"));
        QVERIFY(body->geometry().width() > 1000);
        const int built = asked;
        canvas.sync(); // a body once built is kept
        QCOMPARE(asked, built);
        QCOMPARE(canvas.frameOf("7")->body(), body);
    }

    // A covered panel stays shown (it keeps working) but nobody can see it: Tab passes over its
    // fields.
    void tabPassesOverACoveredPanel() {
        workspace_test::Workspace w;
        for (const QString& id : w.visibleIds())
            w.ctl->togglePanel(id);
        PanelBodyFactories bodies;
        const auto twoFields = [](QWidget* parent) {
            auto* body = new QWidget(parent);
            auto* box = new QVBoxLayout(body);
            for (int i = 0; i < 2; ++i)
                box->addWidget(new QLineEdit(body));
            return body;
        };
        bodies.add("17", twoFields);
        bodies.add("2", twoFields);
        WorkspaceCanvas canvas(*w.ctl, bodies);
        canvas.resize(1600, 900);
        canvas.show();
        canvas.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&canvas));
        w.ctl->showAndFocusPanel("17");
        w.ctl->updatePanelGeometry("17", QRectF(100, 100, 500, 300));
        w.ctl->showAndFocusPanel("2");
        w.ctl->updatePanelGeometry("2", QRectF(50, 50, 800, 500));
        canvas.sync();
        QVERIFY(canvas.frameOf("17")->isCovered());
        QVERIFY(!canvas.frameOf("2")->isCovered());
        canvas.frameOf("2")->body()->findChild<QLineEdit*>()->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(!canvas.frameOf("17")->isAncestorOf(QApplication::focusWidget()));
        }
    }
};

QTEST_MAIN(TestCanvasBodies)
#include "test_canvas_bodies.moc"
