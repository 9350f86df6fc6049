/*
 * Checks how a window size turns into the width, height, text and radius factors that design
 * lengths are multiplied by. A ScreenAdaptation remembers the last usable layout size as its
 * reference, so layouts that follow each other go through one object and a later result can depend
 * on an earlier one. The default design is 1920 x 1080, the page set's is 480 x 900, and a
 * secondary window stays unscaled.
 */
#include "app/core/root/screen_adaptation.h"

#include <QList>
#include <QSizeF>
#include <QTest>

#include <limits>

using app::core::ScreenAdaptation;
using app::core::ScreenFactors;

class TestScreenAdaptation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row lays a window out one or more times; the factors after the last layout count.
    void factors_data() {
        QTest::addColumn<bool>("secondary");
        QTest::addColumn<QList<QSizeF>>("layouts");
        QTest::addColumn<QSizeF>("reference");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("text");

        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("1600x900 scales everything down alike")
            << false << QList<QSizeF>{{1600, 900}} << QSizeF(1600, 900) << 1600.0 / 1920
            << 900.0 / 1080 << 900.0 / 1080;
        QTest::newRow("2560x1440 is clamped to the design, never scaled up")
            << false << QList<QSizeF>{{2560, 1440}} << QSizeF(1920, 1080) << 1.0 << 1.0 << 1.0;
        // Only the factor stops at 700: the reference keeps the real 600, while the height factor
        // is 700 / 1080, about 0.648, and not 600 / 1080.
        QTest::newRow("1280x600: heights stop shrinking at 700")
            << false << QList<QSizeF>{{1280, 600}} << QSizeF(1280, 600) << 1280.0 / 1920
            << 700.0 / 1080 << 700.0 / 1080;
        QTest::newRow("wide and short: text follows the smaller factor")
            << false << QList<QSizeF>{{1920, 810}} << QSizeF(1920, 810) << 1.0 << 0.75 << 0.75;
        QTest::newRow("a zero size on the first layout gives the design size")
            << false << QList<QSizeF>{{0, 900}} << QSizeF(1920, 1080) << 1.0 << 1.0 << 1.0;
        // 1200 x 0 has no usable height, so the whole size is dropped, width included: the width
        // factor stays 1600 / 1920 and does not become 1200 / 1920.
        QTest::newRow("a zero size keeps the previous reference")
            << false << QList<QSizeF>{{1600, 900}, {1200, 0}} << QSizeF(1600, 900) << 1600.0 / 1920
            << 900.0 / 1080 << 900.0 / 1080;
        QTest::newRow("an unbounded layout keeps the previous reference")
            << false << QList<QSizeF>{{1280, 600}, {inf, 800}} << QSizeF(1280, 600) << 1280.0 / 1920
            << 700.0 / 1080 << 700.0 / 1080;
        // The reference column is empty because it is not checked for a secondary window.
        QTest::newRow("secondary window, small: unscaled")
            << true << QList<QSizeF>{{800, 500}} << QSizeF() << 1.0 << 1.0 << 1.0;
        QTest::newRow("secondary window, large: unscaled")
            << true << QList<QSizeF>{{2560, 1440}} << QSizeF() << 1.0 << 1.0 << 1.0;
    }
    void factors() {
        QFETCH(bool, secondary);
        QFETCH(QList<QSizeF>, layouts);
        QFETCH(QSizeF, reference);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, text);

        // One object takes all layouts of the row; a new one per layout would have no previous
        // reference to fall back on.
        ScreenAdaptation adaptation;
        ScreenFactors f;
        for (const QSizeF& size : layouts)
            f = secondary ? adaptation.configureSecondaryWindow(size)
                          : adaptation.configureMainWindow(size);
        if (!secondary)
            QCOMPARE(adaptation.lastReferenceSize().value(), reference);
        QCOMPARE(f.width, width);
        QCOMPARE(f.height, height);
        QCOMPARE(f.text, text);
        // The radius follows the smaller factor: 1920 x 810 gives 1.0 and 0.75, so it is 0.75.
        QCOMPARE(f.radius, std::min(width, height));
        QCOMPARE(adaptation.factors().text, text);
        // Design lengths convert with the factors.
        QCOMPARE(adaptation.w(240), 240 * width);
        QCOMPARE(adaptation.sp(16), 16 * text);
    }

    // The page set lays its screens out over a window 480 x 900: the same rules over that size.
    void pageSetDesign_data() {
        QTest::addColumn<QSizeF>("layout");
        QTest::addColumn<QSizeF>("reference");
        QTest::addColumn<double>("text");
        QTest::newRow("at the design") << QSizeF(480, 900) << QSizeF(480, 900) << 1.0;
        QTest::newRow("a wide window is clamped, never scaled up")
            << QSizeF(1440, 1000) << QSizeF(480, 900) << 1.0;
        // 360 / 480 = 0.75 is below the height factor of 1.0, so the width decides the text; in
        // the next row 720 / 900 = 0.8 makes the height decide.
        QTest::newRow("narrower") << QSizeF(360, 900) << QSizeF(360, 900) << 0.75;
        QTest::newRow("lower") << QSizeF(480, 720) << QSizeF(480, 720) << 0.8;
        QTest::newRow("heights stop shrinking at 700")
            << QSizeF(480, 500) << QSizeF(480, 500) << 700.0 / 900;
    }
    void pageSetDesign() {
        QFETCH(QSizeF, layout);
        QFETCH(QSizeF, reference);
        QFETCH(double, text);
        ScreenAdaptation adaptation = ScreenAdaptation::forPageSet();
        const ScreenFactors f = adaptation.configureMainWindow(layout);
        QCOMPARE(adaptation.lastReferenceSize().value(), reference);
        QCOMPARE(f.text, text);
        // A 1440 wide layout is clamped to 480 first, so the expected width factor is 1.0 and not
        // 3.0.
        QCOMPARE(f.width, reference.width() / 480);
        // A first layout without a size takes the page set's design.
        ScreenAdaptation fresh = ScreenAdaptation::forPageSet();
        fresh.configureMainWindow(QSizeF(0, 0));
        QCOMPARE(fresh.lastReferenceSize().value(), QSizeF(480, 900));
    }
};

QTEST_GUILESS_MAIN(TestScreenAdaptation)
#include "test_screen_adaptation.moc"
