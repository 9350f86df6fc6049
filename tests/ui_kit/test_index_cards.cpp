// Index slider and rows, volume cards, the wrapping row, the wheel date picker and bottom sheets.
#include "app/ui_kit/ui/controls/animated_number_text.h"
#include "app/ui_kit/ui/controls/date_wheel.h"
#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"
#include "engine/api/clock.h"
#include "palette_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <limits>

using namespace app::ui_kit;
using namespace app::ui_kit::ui;

namespace {

// A label of an exact size, so the layout sums below depend on no font. It has no parent yet;
// whoever receives it must adopt it.
QWidget* fixed(int w, int h) {
    auto* l = new QLabel;
    l->setFixedSize(w, h);
    return l;
}
const QList<CompactIndexEntry> kRows{{"KSE100", 118234.554, 512.3, 0.4379},
                                     {"KMI30", 180022.1, -210.75, -0.1166},
                                     {"ALLSHR", 73011.0, 0, 0}};
} // namespace

class TestIndexCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wrapRowOverlapsLinesByTen() {
        WrapRow row(5, [](int) { return fixed(100, 40); });
        // 3 * 100 + 2 * 10 = 320 fits in 330; a fourth item would need 430.
        const QList<QRect> r = row.itemRects(330);
        QCOMPARE(r.size(), 5);
        // Three fit in 330 with gaps of 10; the fourth starts a line 10 into the one above, which
        // the clear bands of 8 above and below each item take up.
        QCOMPARE(r[1].topLeft(), QPoint(110, 0));
        QCOMPARE(r[2].topLeft(), QPoint(220, 0));
        // An item's rectangle is 8 + 40 + 8 = 56 high, so the next line starts at 56 - 10 = 46.
        QCOMPARE(r[3].topLeft(), QPoint(0, 46));
        // Two lines take 46 + 56 = 102. At width 1000 the five items need 540, so one line of 56
        // is enough.
        QCOMPARE(row.heightForWidth(330), 102);
        QCOMPARE(row.heightForWidth(1000), 56);
        row.resize(330, 102);
        row.show();
        QWidget* fourth = row.findChildren<QLabel*>()[3];
        // The widget sits 8 below the top of its rectangle: 46 + 8 = 54. findChildren lists the
        // labels in the order they were added.
        QCOMPARE(fourth->geometry(), QRect(0, 54, 100, 40));
        // The first label ends at 8 + 40 = 48, so the gap seen between the lines is 8 + 8 - 10 =
        // 6. The + 1 is needed because QRect::bottom() is the last row inside the rectangle.
        QCOMPARE(row.findChildren<QLabel*>()[0]->geometry().bottom() + 1 + 6, 54);
        // With no items there is no line and so no clear bands either: the height is 0, not 16.
        WrapRow none(0, [](int) { return fixed(1, 1); });
        QCOMPARE(none.heightForWidth(100), 0);
    }

    void compactRowTextsAndColours_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("rising") << 0 << "118,234.55"
                                << "512.30 (0.44%)" << QColor(0xFF067A52);
        QTest::newRow("falling") << 1 << "180,022.10"
                                 << "-210.75 (-0.12%)" << QColor(0xFFBE2233);
        QTest::newRow("flat") << 2 << "73,011.00"
                              << "0.00 (0.00%)" << QColor(0xFF1A6B87);
    }
    void compactRowTextsAndColours() {
        QFETCH(int, index);
        QWidget host;
        ui_kit_test::applyTheme(&host, ui_kit_test::Theme::light);
        // A child of the themed host, which also owns it; the expected colours are those of the
        // light theme.
        auto* row = new CompactIndexCard(kRows, index, 1000, &host);
        QCOMPARE(row->codeText(), kRows[index].code);
        QTEST(row->valueText(), "value");
        QTEST(row->changeText(), "change");
        QTEST(row->changeColour(), "colour");
        // 5 % of the screen height.
        QCOMPARE(row->height(), 50);
        // A percentage that is not a number gives a text with one decimal, unlike the flat row's
        // 0.00%.
        QCOMPARE(parenPercentText(std::numeric_limits<double>::quiet_NaN()), QString("(0.0%)"));
    }

    void sliderPagesByKeysWheelAndSwipe() {
        QList<int> pages;
        // Starts on page 1. The compact height is 5 % of the screen height given: 800 * 0.05 = 40.
        IndexSliderCarousel slider(
            kRows, [&](int i) { pages << i; }, 1, IndexSliderCarousel::Options::compact(800));
        slider.resize(400, slider.height());
        slider.show();
        QCOMPARE(slider.height(), 40);
        QCOMPARE(slider.currentIndex(), 1);
        QVERIFY(qobject_cast<CompactIndexCard*>(slider.page(0)));
        QTest::keyClick(&slider, Qt::Key_Right);
        QTest::keyClick(&slider, Qt::Key_Right); // already the last page
        QTest::keyClick(&slider, Qt::Key_Left);
        // Three key presses but two reports: 1 to 2, nothing at the last page, then 2 to 1.
        QCOMPARE(pages, (QList<int>{2, 1}));
        // A drag of 200 pixels to the left turns to the next page, from 1 to 2.
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(300, 10));
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(slider.currentIndex(), 2);
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(200, 10));
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(180, 10)); // too short
        QCOMPARE(slider.currentIndex(), 2);

        // On the home tab each page is the chart card the caller builds, 472 high.
        int built = 0;
        IndexSliderCarousel home(kRows, {}, 0, IndexSliderCarousel::Options::home([&](int i) {
                                     ++built;
                                     return new QLabel(kRows[i].code);
                                 }));
        // The pages are all built in the constructor, one call per row, not when they are first
        // shown.
        QCOMPARE(built, 3);
        QCOMPARE(home.height(), IndexSliderCarousel::kHomeHeight);
        QCOMPARE(qobject_cast<QLabel*>(home.page(2))->text(), QString("ALLSHR"));
    }

    // A feed refresh for the same indices writes the new figures into the pages it has, so a
    // card that runs its figures goes on from what it showed; another count builds them anew.
    void sliderRefreshKeepsItsPages() {
        IndexSliderCarousel slider(kRows, {}, 1, IndexSliderCarousel::Options::compact(800));
        QWidget* first = slider.page(0);
        QList<CompactIndexEntry> next = kRows;
        next[0].current = 118300.0;
        // The number of rows is the same, so the pages stay. Comparing the pointers shows that the
        // widget was updated and not replaced.
        slider.setRows(next, 1);
        QCOMPARE(slider.page(0), first);
        QCOMPARE(qobject_cast<CompactIndexCard*>(slider.page(0))->valueText(),
                 QString("118,300.00"));
        QCOMPARE(slider.currentIndex(), 1);

        QList<int> refreshed;
        IndexSliderCarousel::Options home =
            IndexSliderCarousel::Options::home([](int i) { return new QLabel(kRows[i].code); });
        // The cards come from the caller's factory, so the caller also supplies the way to update
        // them. It is called for every row in order, even though row 0 alone has a new figure.
        home.refreshCard = [&](QWidget*, int i) { refreshed << i; };
        IndexSliderCarousel cards(kRows, {}, 0, home);
        QWidget* card = cards.page(2);
        cards.setRows(next, 2);
        QCOMPARE(refreshed, (QList<int>{0, 1, 2}));
        QCOMPARE(cards.page(2), card);
        QCOMPARE(cards.currentIndex(), 2);
        // Two rows against three pages, so the pages are rebuilt; pointers to the old ones must
        // not be used after this.
        cards.setRows(next.mid(0, 2), 0);
        QCOMPARE(cards.pageCount(), 2);
    }

    // On a tall page an up/down wheel is left to the screen; a sideways one turns the page.
    void tallSliderLeavesUpDownWheel() {
        IndexSliderCarousel::Options home =
            IndexSliderCarousel::Options::home([](int i) { return new QLabel(kRows[i].code); });
        home.verticalWheelTurns = false;
        IndexSliderCarousel cards(kRows, {}, 0, home);
        cards.resize(400, cards.height());
        QWheelEvent down(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, -120), Qt::NoButton, {},
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(&cards, &down);
        QCOMPARE(cards.currentIndex(), 0);
        // Qt passes an unaccepted wheel event on to the parent widget, which is how a page around
        // the slider gets to scroll.
        QVERIFY(!down.isAccepted());
        // One notch is 120 units; -120 on the x axis turns to the next page.
        QWheelEvent left(QPointF(10, 10), QPointF(10, 10), {}, QPoint(-120, 0), Qt::NoButton, {},
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(&cards, &left);
        QCOMPARE(cards.currentIndex(), 1);
    }

    void numberTexts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << 1234567.891 << 2 << "1,234,567.89";
        QTest::newRow("three digits") << 999.5 << 2 << "999.50";
        // Rounding comes before grouping: 999999.999 becomes 1000000.00 and so gains a third
        // group.
        QTest::newRow("rounds up a group") << 999999.999 << 2 << "1,000,000.00";
        QTest::newRow("negative") << -80123.4 << 2 << "-80,123.40";
        // The sign is dropped when the rounded value is zero, or this would read -0.00.
        QTest::newRow("rounds to zero") << -0.001 << 2 << "0.00";
        QTest::newRow("whole") << 4500.0 << 0 << "4,500";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 2 << "0.00";
    }
    void numberTexts() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        // The format holds the decimals, the group separator, the group size and the decimal mark,
        // in that order.
        QTEST(AnimatedNumberText::numberText(value, {decimals, u',', 3, u'.'}), "text");
    }

    // The first value shows at once; a new one runs there from the value shown, along the
    // curve, and a change mid-way starts from where the text stood.
    void numberRunsFromItsLastValue() {
        engine::FakeClock clock;
        AnimatedNumberText text(1000, 1000, paint_math::ClockTween::easeInOutCubic(), {});
        // Set before the first change, so that the run is timed by the fake clock and the test
        // needs no real waiting.
        text.setClock(clock);
        QCOMPARE(text.text(), QString("1,000.00"));
        text.setValue(2000);
        QCOMPARE(text.text(), QString("1,000.00"));
        // At 250 of 1000 ms a straight run would stand at 1250, above the upper bound checked
        // here.
        clock.advance(250);
        // (0.42, 0, 0.58, 1) is slow at its start: a quarter of the time is well under a
        // quarter of the way.
        QVERIFY2(text.shownValue() > 1000 && text.shownValue() < 1200, qPrintable(text.text()));
        clock.advance(250);
        // The curve is symmetric, so at 500 of 1000 ms it is half-way: 1000 + 0.5 * 1000 = 1500.
        QVERIFY2(qAbs(text.shownValue() - 1500) < 20, qPrintable(text.text()));
        // Turned round at about 1500. A run that began at the old target 2000 would show a jump,
        // which the bounds catch 16 ms later.
        text.setValue(1000);
        const double from = text.shownValue();
        clock.advance(16);
        QVERIFY(text.shownValue() <= from && text.shownValue() > 1400);
        // 16 + 1000 ms is past the end of the run, so the text must stand exactly on its target.
        clock.advance(1000);
        QCOMPARE(text.text(), QString("1,000.00"));
        QVERIFY(!text.isRunning());
    }

    void volumeCardCompactNumbers() {
        QWidget host;
        ui_kit_test::applyTheme(&host, ui_kit_test::Theme::light);
        // The figures arrive as text and are shortened to two decimals: 412345678 / 1000000 gives
        // 412.35M and 1500 / 1000 gives 1.50K.
        auto* card = new VolumeValueCard({"KSE100", "412345678", "1500"}, {}, &host);
        QCOMPARE(card->volumeText(), QString("412.35M"));
        QCOMPARE(card->valueText(), QString("1.50K"));
        QCOMPARE(card->sizeHint().width(), VolumeValueCard::kWidth);
        QCOMPARE(card->cardColour(), QColor(0xFFF3F5F7));
        ui_kit_test::applyTheme(&host, ui_kit_test::Theme::fullDark);
        // The same card is asked again: it must follow a theme change without being rebuilt.
        QCOMPARE(card->cardColour(), host.palette().color(QPalette::Base));
    }

    void dateWheelReportsEveryChange() {
        QList<QDateTime> seen;
        DateWheelSheetBody body(QDateTime(QDate(2026, 3, 31), QTime(9, 30)), WheelDateMode::date,
                                [&](const QDateTime& d) { seen << d; });
        QCOMPARE(body.height(), DateWheelSheetBody::kHeight);
        // A column that the mode doesn't use is null, so code that takes one must know the mode or
        // check first.
        QVERIFY(!body.hourColumn());
        body.show();
        // 31 March one month on is 30 April: the day wheel shrinks to the month.
        QTest::keyClick(body.monthColumn(), Qt::Key_Down);
        QCOMPARE(seen.last().date(), QDate(2026, 4, 30));
        QCOMPARE(body.dayColumn()->count(), 30);
        QTest::keyClick(body.yearColumn(), Qt::Key_Up);
        QCOMPARE(seen.last().date(), QDate(2025, 4, 30));
        QTest::keyClick(body.dayColumn(), Qt::Key_Up);
        // One report per key press: month, year and day make three.
        QCOMPARE(seen.size(), 3);
        QCOMPARE(body.current().date(), QDate(2025, 4, 29));
        // The wheel turns one entry per notch.
        QPoint c = body.dayColumn()->rect().center();
        QWheelEvent down(c, body.dayColumn()->mapToGlobal(c), {}, QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        // A notch down goes one day on, from 29 to 30, the last day of April.
        QApplication::sendEvent(body.dayColumn(), &down);
        QCOMPARE(body.current().date(), QDate(2025, 4, 30));

        DateWheelSheetBody time(QDateTime(QDate(2026, 1, 5), QTime(23, 59)), WheelDateMode::time,
                                [&](const QDateTime& d) { seen << d; });
        QVERIFY(!time.dayColumn());
        QTest::keyClick(time.minuteColumn(), Qt::Key_Down); // the last minute stays
        QTest::keyClick(time.hourColumn(), Qt::Key_Up);
        // The minute stays at 59 while the hour goes from 23 to 22. Had the minute wrapped to 0,
        // this would read 22:00.
        QCOMPARE(seen.last(), QDateTime(QDate(2026, 1, 5), QTime(22, 59)));
    }

    void bottomSheetRisesAndCloses() {
        engine::FakeClock clock;
        QWidget window;
        ui_kit_test::applyTheme(&window, ui_kit_test::Theme::halfDark);
        window.resize(500, 600);
        window.show();
        QDate picked;
        // QPointer becomes null when the sheet is deleted, which the check after closing relies
        // on.
        QPointer<BottomSheet> sheet =
            openDateWheelSheet(&window, clock, QDateTime(QDate(2026, 2, 10), {}),
                               WheelDateMode::date, [&](const QDateTime& d) { picked = d.date(); });
        QCOMPARE(sheet->accessibleName(), QString("Close Bottom Sheet"));
        // The rise is driven by the clock passed in, so it stands at 0 until the clock is
        // advanced.
        QCOMPARE(sheet->riseValue(), 0.0);
        clock.advance(BottomSheet::kOpenMs);
        QCOMPARE(sheet->riseValue(), 1.0);
        // QRect::bottom() is top plus height minus 1, so a sheet that touches the lower edge of
        // the 600 high window ends at 599.
        QCOMPARE(sheet->sheet()->geometry().bottom(), window.height() - 1);
        QCOMPARE(sheet->sheet()->height(), DateWheelSheetBody::kHeight);
        auto* body = qobject_cast<DateWheelSheetBody*>(sheet->content());
        QVERIFY(body);
        QTest::keyClick(body->dayColumn(), Qt::Key_Down);
        // The callback has the new date while the sheet is still open; no confirming step is
        // needed.
        QCOMPARE(picked, QDate(2026, 2, 11));
        // A click on the sheet keeps it; a click on the barrier closes it.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, sheet->sheet()->geometry().center());
        QVERIFY(!sheet->isClosing());
        // Must exist before the click that starts the closing, or the signal could be missed.
        QSignalSpy closed(sheet.data(), &BottomSheet::closed);
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(sheet->isClosing());
        clock.advance(BottomSheet::kCloseMs);
        QCOMPARE(closed.count(), 1);
        // Deletion is deferred to the event loop, which isn't running here, so the pending delete
        // events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(sheet.isNull());

        // Escape closes too; the rounded form carries its radius.
        QPointer<BottomSheet> second =
            showAppBottomSheet(&window, fixed(100, 120), {QColor(Qt::white), 30}, clock);
        clock.advance(BottomSheet::kOpenMs);
        QTest::keyClick(second, Qt::Key_Escape);
        clock.advance(BottomSheet::kCloseMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second.isNull());
    }
};

QTEST_MAIN(TestIndexCards)
#include "test_index_cards.moc"
