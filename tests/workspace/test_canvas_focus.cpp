// The keyboard follows the panel a command or a click brings forward: the keys typed next go
// into that panel, not to the control that had the focus in the panel behind it.

#include "app/workspace/ui/panel_bodies.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "workspace_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace app::workspace::ui;

namespace {

// A body of two fields; when told, it moves the focus to its second field itself once shown,
// as the order ticket and the cancel window do.
class TwoFields : public QWidget {
public:
    explicit TwoFields(bool focusesSecond, QWidget* parent)
        : QWidget(parent)
        , m_focusesSecond(focusesSecond) {
        auto* box = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        first->setAccessibleName(QStringLiteral("First"));
        second->setAccessibleName(QStringLiteral("Second"));
        box->addWidget(first);
        box->addWidget(second);
    }
    QLineEdit* first;
    QLineEdit* second;

protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        if (m_focusesSecond)
            QTimer::singleShot(0, second, [s = second] { s->setFocus(Qt::OtherFocusReason); });
    }

private:
    bool m_focusesSecond;
};

struct Canvas : workspace_test::Workspace {
    QHash<QString, TwoFields*> built;
    std::unique_ptr<WorkspaceCanvas> canvas;
    explicit Canvas(bool accountPanelFocusesSecond = false) {
        for (const QString& id : {QStringLiteral("2"), QStringLiteral("17")})
            if (ctl->isPanelVisible(id))
                ctl->togglePanel(id);
        PanelBodyFactories bodies;
        bodies.add("2", [this](QWidget* p) { return built["2"] = new TwoFields(false, p); });
        bodies.add("17", [this, accountPanelFocusesSecond](QWidget* p) {
            return built["17"] = new TwoFields(accountPanelFocusesSecond, p);
        });
        canvas = std::make_unique<WorkspaceCanvas>(*ctl, bodies);
        canvas->resize(1600, 900);
        canvas->show();
        canvas->activateWindow();
    }
    TwoFields* body(const QString& id) const { return built.value(id); }
    void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace

class TestCanvasFocus : public QObject {
    Q_OBJECT
private slots:
    void broughtForwardPanelTakesTheKeyboard_data() {
        QTest::addColumn<bool>("bodyFocusesItself");
        QTest::newRow("first field") << false;
        QTest::newRow("the body's own choice") << true;
    }
    void broughtForwardPanelTakesTheKeyboard() {
        QFETCH(bool, bodyFocusesItself);
        Canvas c(bodyFocusesItself);
        QVERIFY(QTest::qWaitForWindowActive(c.canvas.get()));
        c.ctl->showAndFocusPanel("2");
        c.settle();
        QTRY_VERIFY(c.body("2"));
        c.body("2")->second->setFocus();
        c.ctl->showAndFocusPanel("17"); // the Account Position key
        c.settle();
        QVERIFY(c.body("17"));
        QLineEdit* expected = bodyFocusesItself ? c.body("17")->second : c.body("17")->first;
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(expected));
        QTest::keyClicks(QApplication::focusWidget(), "C10001");
        QCOMPARE(expected->text(), QStringLiteral("C10001"));
        QVERIFY(c.body("2")->second->text().isEmpty());

        // Back to the first panel: its field that had the keyboard has it again.
        c.ctl->showAndFocusPanel("2");
        c.settle();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.body("2")->second));
    }
};

QTEST_MAIN(TestCanvasFocus)
#include "test_canvas_focus.moc"
