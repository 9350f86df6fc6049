// Timed looks of the kit, stepped on a fake clock: pill fades, tab label styles, the message
// window's sliding highlight and body cross-fade, cards, dialogs, swatches and index pages.
#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/controls/cross_fade_stack.h"
#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/desktop/desktop_boxes.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/ui_kit/ui/desktop/desktop_selectors.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/desktop/message_panels.h"
#include "app/workspace/ui/preferences_dialog.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"
#include "palette_fixture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace app::ui_kit;
using namespace app::ui_kit::ui;
using app::ui_kit::paint_math::ClockTween;
using app::workspace::ui::DesktopPreferencesDialog;

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for its namesake. Every test has its own fake clock, gives it to the widget through setClock or
// to the tween directly, and steps it by hand, so no animation needs real time to move. The clock
// is declared before the widgets, so it is destroyed after them and outlives the tweens that still
// have frames pending on it.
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
        // The bounds check the curve as well as the timing: an ease-in-out is still short of one
        // half just before its midpoint.
        QVERIFY(t.value() > 0.4 && t.value() < 0.5);
        // Turned back half-way: the new run starts from the value shown.
        const double mid = t.value();
        t.animateTo(0.0);
        clock.advance(16);
        QVERIFY(t.value() < mid && t.value() > 0);
        // Another 200 ms covers whatever the turned run has left, so the value must stop at
        // exactly 0 and not run past it.
        clock.advance(200);
        QCOMPARE(t.value(), 0.0);
        QVERIFY(!t.isRunning());
        // Only the run that reached its goal reports finished. The first was cut short by the turn
        // at 96 ms, so the count is 1 and not 2.
        QCOMPARE(finished.count(), 1);
        // A tween at rest keeps no frame pending; one left behind would go on waking the clock for
        // nothing.
        QCOMPARE(clock.pendingCount(), 0);
        // Asking for where it already is starts nothing.
        t.animateTo(0.0);
        QVERIFY(!t.isRunning());
    }

    void pillsFadeIn120ms_data() {
        QTest::addColumn<int>("style");
        // The style travels as an int, a type that test columns take without registration, and the
        // test casts it back.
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
        // The pill is visible from here on, so a change of state fades from the colour on screen
        // instead of jumping.
        pill->setSelected(true);
        // fillColour gives the goal of the fade and shownFillColour what is painted now. No frame
        // has run yet, so the shown colour must still be the old one.
        const QColor on = pill->fillColour();
        QCOMPARE(pill->shownFillColour(), off);
        clock.advance(PillButton::kFadeMs / 2);
        const QColor half = pill->shownFillColour();
        QVERIFY(half != off && half != on);
        // Half of 120 ms is 60 ms, but the last 16 ms frame fell at 48 ms, so the fade is nearer
        // 40 % than 50 %. The 0.15 leaves room for that.
        QVERIFY(std::abs(half.alphaF() - (off.alphaF() + on.alphaF()) / 2) < 0.15);
        clock.advance(PillButton::kFadeMs / 2);
        // 120 is no multiple of 16 (seven frames end at 112 ms), so this holds only if a last
        // frame lands on the end of the fade itself.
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
        // Eight whole frames: 128 of 260 ms is 49 % of the time. Stopping on a frame keeps the
        // shown value level with the clock.
        clock.advance(128);
        // The curve (0.645, 0.045, 0.355, 1) is at its midpoint half-way through.
        QVERIFY(std::abs(tab->selectedness() - 0.5) < 0.05);
        // The weight goes from 500 to 700, so its midpoint is 600 and the bounds allow 50 either
        // side.
        QVERIFY(tab->shownLabelWeight() > 550 && tab->shownLabelWeight() < 650);
        clock.advance(64);
        // At 192 ms 74 % of the time is gone, but the steep middle of the curve has already
        // carried the label past 90 % of the way.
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
        // The alignment is -1 with the highlight on the first tab and 1 with it on the second, so
        // its place can be checked without measuring pixels.
        QCOMPARE(panel.highlightAlignment(), -1.0);
        panel.selectTab(1);
        // The new body is live at once; the old one's picture fades out over 180 ms.
        QCOMPARE(panel.body()->currentIndex(), 1);
        QCOMPARE(panel.body()->leavingOpacity(), 1.0);
        clock.advance(MessageWindowPanel::kBodyFadeMs / 2);
        // The last frame before 90 ms lands at 80 ms, where a linear fade would show 1 - 80/180 =
        // 0.56. The wide bounds do not tie the fade to one curve.
        QVERIFY(panel.body()->leavingOpacity() > 0.3 && panel.body()->leavingOpacity() < 0.7);
        QVERIFY(panel.highlightAlignment() > -1.0 && panel.highlightAlignment() < 1.0);
        clock.advance(MessageWindowPanel::kBodyFadeMs / 2);
        QCOMPARE(panel.body()->leavingOpacity(), 0.0);
        QVERIFY(!panel.body()->isFading());
        // The slide takes longer than the fade, so the highlight must still be on its way when the
        // old body has gone.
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
        // The event is sent straight to the button, so the hover does not depend on where the real
        // pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(close, &enter);
        QCOMPARE(close->hoverFill().alpha(), 0);
        clock.advance(CaptionButton::kHoverMs / 2);
        // Half of the full alpha of 31 is about 15, and the bounds sit around that.
        QVERIFY(close->hoverFill().alpha() > 10 && close->hoverFill().alpha() < 21);
        clock.advance(CaptionButton::kHoverMs / 2);
        QCOMPARE(close->hoverFill(), QColor(255, 255, 255, 31));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(close, &leave);
        clock.advance(CaptionButton::kHoverMs);
        QCOMPARE(close->hoverFill().alpha(), 0);

        QCOMPARE(dots->dotDiameter(0), 10.0);
        // Dot 0 shrinks from 10 to 6 while dot 2 grows from 6 to 10, so both pass 8 in the middle.
        // Dot 1 lies between them but must stay at 6: the change goes from the old dot to the new
        // one, not along the row.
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

    void cardEasesItsStyleOver500msLinearly() {
        engine::FakeClock clock;
        QWidget host;
        ui_kit_test::applyTheme(&host, ui_kit_test::Theme::light);
        AppCardContainer::Style from;
        from.colour = QColor(0, 0, 0);
        from.size = QSize(100, 60);
        auto* card = new AppCardContainer(new QLabel("x"), from, &host);
        card->setClock(clock);
        AppCardContainer::Style to = from;
        to.colour = QColor(200, 100, 0);
        to.paddingH = 30;
        to.size = QSize(200, 60);
        to.radius = 20;
        // Not shown yet: the new style holds at once.
        card->setStyle(to);
        QCOMPARE(card->size(), QSize(200, 60));
        // Goes back to the start style while still hidden, so that the animated run below begins
        // at a width of 100 and not 200.
        card->setStyle(from);
        host.show();
        card->setStyle(to);
        QCOMPARE(card->shownStyle().size, std::optional<QSize>(QSize(100, 60)));
        clock.advance(AppCardContainer::kAnimationMs / 2);
        // Linear: the last frame before 250 ms lands at 240 ms, 48 % of the way.
        const AppCardContainer::Style mid = card->shownStyle();
        // 100 + 0.48 * 100 = 148. The other fields follow the same fraction: red is 0.48 * 200 =
        // 96, and a radius of 14.8 is 10 + 0.48 * 10.
        QCOMPARE(mid.size, std::optional<QSize>(QSize(148, 60)));
        // The widget itself is resized with each frame, so its layout neighbours see the growth
        // and not only the final size.
        QCOMPARE(card->width(), 148);
        QCOMPARE(mid.paddingH, 20);
        QVERIFY(std::abs(mid.radius - 14.8) < 1e-9);
        QCOMPARE(mid.colour->red(), 96);
        clock.advance(AppCardContainer::kAnimationMs / 2);
        QCOMPARE(card->shownStyle().colour, to.colour);
        QCOMPARE(card->size(), QSize(200, 60));
        // The layout margin is the padding plus 2 px, so the content is inset a little further
        // than paddingH says.
        QCOMPARE(card->layout()->contentsMargins().left(), 30 + 2);
        QCOMPARE(clock.pendingCount(), 0);
    }

    void infoDialogMovesToItsNewInsetIn100ms() {
        engine::FakeClock clock;
        QWidget window;
        window.setGeometry(100, 100, 900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The dialog is a stack object with a stack parent. Declared after the window, it is
        // destroyed first and leaves the parent's child list; the other way round, the window
        // would try to delete it.
        DesktopInfoDialog dialog("About Us", new QLabel("text"), &window);
        dialog.setClock(clock);
        dialog.show();
        QApplication::processEvents();
        const QPoint start = dialog.pos();
        window.resize(1300, 900);
        // Lets the resize reach the dialog, which then knows its new goal while it still stands at
        // the old place.
        QApplication::processEvents();
        const QPoint end = dialog.centredPosition();
        QVERIFY(end != start);
        QCOMPARE(dialog.pos(), start);
        clock.advance(48);
        // Decelerating: 48 % of the time covers 1 - 0.52^2 = 73 % of the way.
        const double done = double(dialog.pos().x() - start.x()) / (end.x() - start.x());
        // Widening the window by 400 moves its centre by 200, so rounding to whole pixels shifts
        // the fraction by about 0.0025, well inside the 0.01 allowed.
        QVERIFY2(std::abs(done - 0.7296) < 0.01, qPrintable(QString::number(done)));
        clock.advance(DesktopDialogFrame::kInsetMs);
        QCOMPARE(dialog.pos(), end);
        QCOMPARE(clock.pendingCount(), 0);
    }

    void preferencesFadeInAndSectionFill() {
        engine::FakeClock clock;
        engine::PreferenceStore store;
        DesktopPreferencesDialog d(store);
        ui_kit_test::applyTheme(&d, ui_kit_test::Theme::halfDark);
        // The clock goes in before show, because showing the dialog starts the opening fade and
        // that fade must run on the fake clock.
        d.setClock(clock);
        d.resize(1000, 640);
        d.show();
        QCOMPARE(d.openingProgress(), 0.0);
        QCOMPARE(d.windowOpacity(), 0.0);
        clock.advance(48);
        QVERIFY(d.openingProgress() > 0.5 && d.openingProgress() < 0.9); // ease-out
        clock.advance(DesktopPreferencesDialog::kOpenMs);
        QCOMPARE(d.openingProgress(), 1.0);
        QCOMPARE(d.windowOpacity(), 1.0);
        // The selected section sits on the accent at 14 % over the list's own background.
        auto* list = d.findChild<QListWidget*>();
        QVERIFY(list);
        const QImage img = list->viewport()->grab().toImage();
        const QRect item = list->visualItemRect(list->item(0));
        const QRect other = list->visualItemRect(list->item(1));
        // Both samples are taken at the same distance from the right edge, one on an unselected
        // row and one on the selected row, so the selection fill is what sets them apart.
        const QColor base = img.pixelColor(other.right() - 8, other.center().y());
        const QColor fill = img.pixelColor(item.right() - 8, item.center().y());
        const QColor accent = d.palette().color(QPalette::Highlight);
        // Blending rounds each channel, so a difference of up to 3 passes. With a base of 30 and
        // an accent of 200 the sum is 30 * 0.86 + 200 * 0.14 = 53.8, and 51 to 56 are accepted.
        auto near = [](int a, double b) { return std::abs(a - b) <= 3; };
        QVERIFY2(near(fill.red(), base.red() * 0.86 + accent.red() * 0.14) &&
                     near(fill.green(), base.green() * 0.86 + accent.green() * 0.14) &&
                     near(fill.blue(), base.blue() * 0.86 + accent.blue() * 0.14),
                 qPrintable(fill.name() + " over " + base.name()));
    }

    void swatchTicksIn120ms() {
        engine::FakeClock clock;
        std::optional<quint32> colour;
        QWidget host;
        ui_kit_test::applyTheme(&host, ui_kit_test::Theme::light);
        // The picker reads and writes the colour only through these two callbacks. The variable
        // they capture is declared before the host, so it outlives the picker.
        auto* picker = new WatchColorPicker([&] { return colour; },
                                            [&](std::optional<quint32> c) { colour = c; }, &host);
        picker->setClock(clock);
        QCOMPARE(picker->tickProgress(), 1.0);
        host.show();
        const QImage before = picker->itemIcon(picker->findText("Royal Blue")).pixmap(14).toImage();
        // A combo box emits activated for a user's choice and not for an index set in code, so the
        // signal is sent by hand. Emitting it moves no index by itself; the picker has to take up
        // the value.
        Q_EMIT picker->activated(picker->findText("Royal Blue"));
        QCOMPARE(picker->shownValue(), picker->itemData(picker->findText("Royal Blue")).toInt());
        QCOMPARE(picker->tickProgress(), 0.0);
        clock.advance(WatchColorPicker::kTickMs / 2);
        QVERIFY(std::abs(picker->tickProgress() - 48.0 / 120) < 1e-9);
        clock.advance(WatchColorPicker::kTickMs / 2);
        QCOMPARE(picker->tickProgress(), 1.0);
        // The chosen swatch now carries its check mark; the one it left shows none.
        const QImage after = picker->itemIcon(picker->currentIndex()).pixmap(14).toImage();
        QVERIFY(after != before);
        // Taken while Royal Blue is chosen, so this is Default without its mark, to compare with
        // once it is picked.
        const QImage left = picker->itemIcon(picker->findText("Default")).pixmap(14).toImage();
        Q_EMIT picker->activated(picker->findText("Default"));
        clock.advance(WatchColorPicker::kTickMs);
        QVERIFY(picker->itemIcon(picker->currentIndex()).pixmap(14).toImage() != left);
        QCOMPARE(picker->itemIcon(picker->findText("Royal Blue")).pixmap(14).toImage(), before);
    }

    void indexPagesSlideIn300ms() {
        engine::FakeClock clock;
        const QList<CompactIndexEntry> rows{
            {"KSE100", 1, 1, 1}, {"KSE30", 2, -1, -1}, {"KMI30", 3, 0, 0}};
        QList<int> pages;
        IndexSliderCarousel slider(
            rows, [&](int i) { pages << i; }, 0, IndexSliderCarousel::Options::compact(800));
        ui_kit_test::applyTheme(&slider, ui_kit_test::Theme::fullDark);
        slider.setClock(clock);
        // The offset is counted in pixels of the slider's width, so the width is fixed first: 80 %
        // of 400 is 320, and 280 to 360 pass.
        slider.resize(400, slider.height());
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        slider.goToPage(1);
        // The stack and the callback turn at once; the picture follows.
        QCOMPARE(slider.currentIndex(), 1);
        // One entry only: building the slider on page 0 has reported nothing.
        QCOMPARE(pages, QList<int>{1});
        clock.advance(IndexSliderCarousel::kSlideMs / 2);
        // Ease (0.25, 0.1, 0.25, 1) is about 80 % of the way at half time, going left.
        QVERIFY2(slider.slideOffset() < -0.7 * 400 && slider.slideOffset() > -0.9 * 400,
                 qPrintable(QString::number(slider.slideOffset())));
        clock.advance(IndexSliderCarousel::kSlideMs / 2);
        // The offset ends at 0 and not at -400, because the stack already holds the new page and
        // only the moving picture was displaced.
        QCOMPARE(slider.slideOffset(), 0.0);
        QCOMPARE(clock.pendingCount(), 0);
        slider.goToPage(0);
        clock.advance(IndexSliderCarousel::kSlideMs / 2);
        // Turning back slides the other way, so the offset is now positive.
        QVERIFY(slider.slideOffset() > 0.7 * 400);
        clock.advance(IndexSliderCarousel::kSlideMs);
        QCOMPARE(slider.slideOffset(), 0.0);
    }
};

// Creates the QApplication that widgets need before any test runs. The .moc include below is
// required because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestMotion)
#include "test_motion.moc"
