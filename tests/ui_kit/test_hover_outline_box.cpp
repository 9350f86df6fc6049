/*
 * Drives a HoverOutlineBox through its setter and through enter and leave events, then reads back
 * the hover flag and the outline colour. The flag follows a report at once, while the colour's
 * alpha moves over a fade. The tests therefore read the flag directly and poll for the final
 * alpha, which keeps the event loop running meanwhile.
 */
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/hover_outline_box.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using app::ui_kit::ui::HoverOutlineBox;

class TestHoverOutlineBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The outline eases to the accent while hovered and back to transparent; a report equal to
    // the state changes nothing, not even a running fade.
    void hoverReports_data() {
        QTest::addColumn<QList<bool>>("reports");
        QTest::addColumn<bool>("hovered");
        QTest::newRow("never hovered") << QList<bool>{false} << false;
        QTest::newRow("hovered") << QList<bool>{true} << true;
        QTest::newRow("hovered twice") << QList<bool>{true, true} << true;
        QTest::newRow("in and out") << QList<bool>{true, false} << false;
        QTest::newRow("out, in, out, in") << QList<bool>{false, true, false, true} << true;
    }
    void hoverReports() {
        QFETCH(QList<bool>, reports);
        QFETCH(bool, hovered);
        // Made without a parent: the box adopts the label, so the label is freed with the box.
        auto* child = new QLabel(QStringLiteral("Confirm"));
        HoverOutlineBox box(child, 8, 4);
        QCOMPARE(box.child(), child);
        QCOMPARE(child->parentWidget(), &box);
        // The reports follow each other with no event loop turn between them, so the last one
        // decides where the fade ends.
        for (const bool r : reports)
            box.setOutlineBoxHovered(r);
        QCOMPARE(box.hovered(), hovered);
        const QColor accent = app::ui_kit::ui::ThemeColors::of(&box).accent;
        QTRY_COMPARE(box.outlineColour().alpha(), hovered ? accent.alpha() : 0);
        // rgb() leaves alpha out, so even a fully transparent outline must keep the accent's red,
        // green and blue.
        QCOMPARE(box.outlineColour().rgb(), accent.rgb());
    }

    // The fade takes its 120 ms: half-way the outline is partly drawn.
    void outlineEasesIn() {
        HoverOutlineBox box(new QLabel(QStringLiteral("Cancel")), 8, 4);
        // Started before the hover report, so the measured span covers the whole fade.
        QElapsedTimer since;
        since.start();
        box.setOutlineBoxHovered(true);
        QTest::qWait(HoverOutlineBox::kFadeMs / 2);
        const int alpha = box.outlineColour().alpha();
        QVERIFY2(alpha > 0 && alpha < 255, qPrintable(QString::number(alpha)));
        QTRY_COMPARE(box.outlineColour().alpha(), 255);
        QVERIFY(since.elapsed() >= HoverOutlineBox::kFadeMs);
    }

    // The mouse entering and leaving the box reports to it.
    void mouseRegionReports() {
        QWidget window;
        auto* box = new HoverOutlineBox(new QLabel(QStringLiteral("Ok")), 8, 4, &window);
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The event is built by hand, so no real pointer has to move.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(box, &enter);
        QVERIFY(box->hovered());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(box, &leave);
        QVERIFY(!box->hovered());
    }
};

QTEST_MAIN(TestHoverOutlineBox)
#include "test_hover_outline_box.moc"
