// A panel's body comes from its builder; a builder whose services are not there yet (a page
// restored before the terminal's wiring is done) is asked again, so the panel is never left
// empty for the session.

#include "app/workspace/ui/panel_bodies.h"
#include "app/workspace/ui/panel_frame.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "workspace_fixture.h"

#include <QLabel>
#include <QTest>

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
};

QTEST_MAIN(TestCanvasBodies)
#include "test_canvas_bodies.moc"
