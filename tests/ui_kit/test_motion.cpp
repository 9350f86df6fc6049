// Timed looks of the kit, stepped on a fake clock: pill fades, tab label styles, the message
// window's sliding highlight and body cross-fade.
#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/controls/cross_fade_stack.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/desktop/message_panels.h"
#include "engine/api/clock.h"
#include "palette_fixture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace app::ui_kit;
using namespace app::ui_kit::ui;
using app::ui_kit::paint_math::ClockTween;

class TestMotion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tweenFollowsTheClockAndItsCurve() {
        engine::FakeClock clock;
        ClockTween t(clock, 200, ClockTween::easeInOutCubic());
        QSignalSpy finished(&t, &ClockTween::finished);
        t.animateTo(1.0);
        QVERIFY(t.isRunning());
        clock.advance(96);
        // Frames land every 16 ms; at 96 ms the eased value of 0.48 shows.
        QCOMPARE(t.value(), t.eased(96.0 / 200.0));
        QVERIFY(t.value() > 0.4 && t.value() < 0.5);
        // Turned back half-way: the new run starts from the value shown.
        const double mid = t.value();
        t.animateTo(0.0);
        clock.advance(16);
        QVERIFY(t.value() < mid && t.value() > 0);
        clock.advance(200);
        QCOMPARE(t.value(), 0.0);
        QVERIFY(!t.isRunning());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(clock.pendingCount(), 0);
        // Asking for where it already is starts nothing.
        t.animateTo(0.0);
        QVERIFY(!t.isRunning());
    }

    void pillsFadeIn120ms_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("chip") << int(PillButton::Style::chip);
        QTest::newRow("remember") << int(PillButton::Style::remember);
        QTest::newRow("segment") << int(PillButton::Style::segment);
    }
    void pillsFadeIn120ms() {
        QFETCH(int, style);
        engine::FakeClock clock;
        QWidget host;
        ui_kit_test::applyTheme(&host, ui_kit_test::Theme::halfDark);
        auto* pill = new PillButton(PillButton::Style(style), "Buy", &host);
        pill->setClock(clock);
        // Set before it is shown: no fade.
        pill->setSelected(false);
        const QColor off = pill->shownFillColour();
        host.show();
        pill->setSelected(true);
        const QColor on = pill->fillColour();
        QCOMPARE(pill->shownFillColour(), off);
        clock.advance(PillButton::kFadeMs / 2);
        const QColor half = pill->shownFillColour();
        QVERIFY(half != off && half != on);
        QVERIFY(std::abs(half.alphaF() - (off.alphaF() + on.alphaF()) / 2) < 0.15);
        clock.advance(PillButton::kFadeMs / 2);
        QCOMPARE(pill->shownFillColour(), on);
        QCOMPARE(pill->shownInkColour(), pill->inkColour());
    }

    void tabLabelEases260ms() {
        engine::FakeClock clock;
        QWidget host;
        ui_kit_test::applyTheme(&host, ui_kit_test::Theme::light);
        auto* tab = new CountTabItem(1, "Notifications", 3, false, {}, &host);
        tab->setClock(clock);
        host.show();
        QCOMPARE(tab->shownLabelWeight(), 500);
        QCOMPARE(tab->shownLabelColour(), host.palette().color(QPalette::Text));
        tab->setSelected(true);
        clock.advance(128);
        // The curve (0.645, 0.045, 0.355, 1) is at its midpoint half-way through.
        QVERIFY(std::abs(tab->selectedness() - 0.5) < 0.05);
        QVERIFY(tab->shownLabelWeight() > 550 && tab->shownLabelWeight() < 650);
        clock.advance(64);
        QVERIFY(tab->selectedness() > 0.9);
        clock.advance(CountTabItem::kStyleMs);
        QCOMPARE(tab->shownLabelWeight(), 700);
        QCOMPARE(tab->shownLabelColour(), QColor(Qt::white));
    }

    void messageWindowSlidesAndCrossFades() {
        engine::FakeClock clock;
        MessageWindowPanel panel;
        ui_kit_test::applyTheme(&panel, ui_kit_test::Theme::fullDark);
        panel.setClock(clock);
        panel.resize(480, 360);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.highlightAlignment(), -1.0);
        panel.selectTab(1);
        // The new body is live at once; the old one's picture fades out over 180 ms.
        QCOMPARE(panel.body()->currentIndex(), 1);
        QCOMPARE(panel.body()->leavingOpacity(), 1.0);
        clock.advance(MessageWindowPanel::kBodyFadeMs / 2);
        QVERIFY(panel.body()->leavingOpacity() > 0.3 && panel.body()->leavingOpacity() < 0.7);
        QVERIFY(panel.highlightAlignment() > -1.0 && panel.highlightAlignment() < 1.0);
        clock.advance(MessageWindowPanel::kBodyFadeMs / 2);
        QCOMPARE(panel.body()->leavingOpacity(), 0.0);
        QVERIFY(!panel.body()->isFading());
        QVERIFY(panel.highlightAlignment() < 1.0);
        clock.advance(MessageWindowPanel::kSlideMs);
        QCOMPARE(panel.highlightAlignment(), 1.0);
        QVERIFY(panel.tab(1)->isSelected() && !panel.tab(0)->isSelected());
        QCOMPARE(panel.tab(1)->selectedness(), 1.0);
        // Tapping the selected tab again starts nothing.
        panel.selectTab(1);
        QVERIFY(!panel.body()->isFading());
    }

    void captionHoverAndPageDots() {
        engine::FakeClock clock;
        QWidget host;
        ui_kit_test::applyTheme(&host, ui_kit_test::Theme::lightDark);
        auto* close = new CaptionButton(CaptionButton::Kind::close, nullptr, {}, {20, 20}, &host);
        close->setClock(clock);
        auto* dots = new GridRowsBox(4, 0, &host);
        dots->setClock(clock);
        dots->move(0, 30);
        host.show();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(close, &enter);
        QCOMPARE(close->hoverFill().alpha(), 0);
        clock.advance(CaptionButton::kHoverMs / 2);
        QVERIFY(close->hoverFill().alpha() > 10 && close->hoverFill().alpha() < 21);
        clock.advance(CaptionButton::kHoverMs / 2);
        QCOMPARE(close->hoverFill(), QColor(255, 255, 255, 31));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(close, &leave);
        clock.advance(CaptionButton::kHoverMs);
        QCOMPARE(close->hoverFill().alpha(), 0);

        QCOMPARE(dots->dotDiameter(0), 10.0);
        dots->setCurrent(2);
        QCOMPARE(dots->dotDiameter(0), 10.0);
        clock.advance(GridRowsBox::kMoveMs / 2);
        QVERIFY(std::abs(dots->dotDiameter(0) - 8) < 0.3);
        QVERIFY(std::abs(dots->dotDiameter(2) - 8) < 0.3);
        QCOMPARE(dots->dotDiameter(1), 6.0);
        clock.advance(GridRowsBox::kMoveMs / 2);
        QCOMPARE(dots->dotDiameter(0), 6.0);
        QCOMPARE(dots->dotDiameter(2), 10.0);
    }
};

QTEST_MAIN(TestMotion)
#include "test_motion.moc"
