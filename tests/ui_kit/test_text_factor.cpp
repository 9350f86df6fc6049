// Kit fonts follow the text factor of their own window: made before the factor is set (a page
// built before the window's first layout) or after it, set again while shown, moved between
// windows; two windows of different sizes keep their own factors, and the page set scales over
// its own design.
#include "app/core/app_instance.h"
#include "app/terminal/ui/app_main.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "engine/api/clock.h"
#include "support/fake_app_host.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using app::ui_kit::ScreenScale;
using app::ui_kit::ui::kitFont;
using app::ui_kit::ui::setWindowTextFactor;
using app::ui_kit::ui::windowTextFactor;

namespace {

QLabel* kitLabel(double designPixels, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("Text"), parent);
    l->setFont(kitFont(designPixels, 700));
    return l;
}

} // namespace

class TestTextFactor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fontsFollowTheWindowSize_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("factor");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1.0;
        QTest::newRow("2560 x 1440 never scales up") << QSize(2560, 1440) << 1.0;
        // The smaller of 1280 / 1920 and 700 / 1080 (the height counts as at least 700).
        QTest::newRow("1280 x 600") << QSize(1280, 600) << 700.0 / 1080.0;
        QTest::newRow("1600 x 900") << QSize(1600, 900) << 1600.0 / 1920.0;
    }
    void fontsFollowTheWindowSize() {
        QFETCH(QSize, window);
        QFETCH(double, factor);
        QWidget root;
        auto* title = new QLabel(QStringLiteral("Title"), &root);
        title->setFont(kitFont(20, 700));
        auto* button = new app::ui_kit::ui::AppButton(QStringLiteral("Save"), &root);
        button->setFontSpec(15, 600);
        const double text =
            std::min(1.0, ScreenScale::forReferenceSize(std::min(window.width(), 1920),
                                                        std::min(window.height(), 1080))
                              .text);
        QCOMPARE(text, factor);

        setWindowTextFactor(&root, text);
        QCOMPARE(windowTextFactor(&root), factor);
        QCOMPARE(kitFont(&root, 14).pixelSize(), qRound(14 * factor));
        QCOMPARE(title->font().pixelSize(), qRound(20 * factor));
        QCOMPARE(title->font().weight(), QFont::Bold);
        QCOMPARE(button->font().pixelSize(), qRound(15 * factor));
        // A second change starts from the design sizes, not from the rounded ones.
        setWindowTextFactor(&root, 0.5);
        QCOMPARE(title->font().pixelSize(), 10);
        setWindowTextFactor(&root, 1.0);
        QCOMPARE(title->font().pixelSize(), 20);
        QCOMPARE(kitFont(&root, 14).pixelSize(), 14);
    }

    // Two windows in one process, each with its own factor: fonts made before and after, set
    // again while shown, derived from the shown one, of a dialog over a window, moved across.
    void eachWindowKeepsItsOwnFactor() {
        QWidget a;
        QWidget b;
        QLabel* early = kitLabel(20, &a);
        setWindowTextFactor(&a, 0.75);
        setWindowTextFactor(&b, 0.5);
        QCOMPARE(early->font().pixelSize(), 15);
        // Made after the factor, as a page opened later builds its labels.
        QLabel* inA = kitLabel(20, &a);
        QLabel* inB = kitLabel(20, &b);
        a.show();
        b.show();
        QCOMPARE(inA->font().pixelSize(), 15);
        QCOMPARE(inB->font().pixelSize(), 10);
        QCOMPARE(kitFont(inA, 14).pixelSize(), 11);
        QCOMPARE(kitFont(inB, 14).pixelSize(), 7);
        // A kit font set again on a shown label is a design size too.
        inA->setFont(kitFont(12, 400));
        QCOMPARE(inA->font().pixelSize(), 9);
        // A font derived from the shown one is at the window's factor already: made italic, or
        // a size smaller to fit its text.
        QFont italic = inA->font();
        italic.setItalic(true);
        inA->setFont(italic);
        QCOMPARE(inA->font().pixelSize(), 9);
        QVERIFY(inA->font().italic());
        QLabel* fitted = kitLabel(20, &a);
        QCOMPARE(fitted->font().pixelSize(), 15);
        QFont smaller = fitted->font();
        smaller.setPixelSize(12);
        fitted->setFont(smaller);
        QCOMPARE(fitted->font().pixelSize(), 12);
        // A dialog opened over a window takes that window's factor.
        QWidget dialog(&a, Qt::Dialog);
        QLabel* inDialog = kitLabel(20, &dialog);
        dialog.show();
        QCOMPARE(windowTextFactor(&dialog), 0.75);
        QCOMPARE(inDialog->font().pixelSize(), 15);
        // A label moved to the other window takes that one's factor, from its design size.
        inA->setParent(&b);
        QCOMPARE(inA->font().pixelSize(), 6);
        // A window's factor change leaves the other window alone.
        setWindowTextFactor(&a, 1.0);
        QCOMPARE(early->font().pixelSize(), 20);
        QCOMPARE(fitted->font().pixelSize(), 16);
        QCOMPARE(inDialog->font().pixelSize(), 20);
        QCOMPARE(inB->font().pixelSize(), 10);
        // A widget outside any factored window keeps its design size.
        QWidget plain;
        QLabel* unscaled = kitLabel(20, &plain);
        plain.show();
        QCOMPARE(unscaled->font().pixelSize(), 20);
        QCOMPARE(windowTextFactor(unscaled), 1.0);
    }

    // The program's windows: the desktop main window over the 1920 x 1080 design, the page set
    // over its 480 x 900 design, a secondary window unscaled, each laid out at its own size.
    void desktopAndPageSetWindows_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("factor");
        QTest::newRow("desktop 1600 x 900") << QStringList{} << QSize(1600, 900) << 1600.0 / 1920;
        QTest::newRow("desktop 1920 x 1080") << QStringList{} << QSize(1920, 1080) << 1.0;
        QTest::newRow("page set at its design")
            << QStringList{"--page-set"} << QSize(480, 900) << 1.0;
        QTest::newRow("page set, wider and taller: not scaled up")
            << QStringList{"--page-set"} << QSize(1440, 1000) << 1.0;
        QTest::newRow("page set 360 wide") << QStringList{"--page-set"} << QSize(360, 900) << 0.75;
        QTest::newRow("page set 480 x 720")
            << QStringList{"--page-set"} << QSize(480, 720) << 720.0 / 900;
        QTest::newRow("secondary window, small: unscaled")
            << QStringList{"multi_window", "2", R"({"w":900,"h":500})"} << QSize(900, 500) << 1.0;
    }
    void desktopAndPageSetWindows() {
        QFETCH(QStringList, args);
        QFETCH(QSize, size);
        QFETCH(double, factor);
        QTemporaryDir dir;
        engine::FakeClock clock;
        // A second window beside it at another size keeps its own factor.
        testing::FakeAppHost other;
        app::terminal::ui::startApplication(&other, clock, dir.path());
        other.view()->resize(1280, 720);
        other.view()->show();
        testing::FakeAppHost host(args);
        app::terminal::ui::startApplication(&host, clock, dir.path());
        QLabel* label = kitLabel(20, host.view());
        host.view()->resize(size);
        host.view()->show();
        QTRY_COMPARE(windowTextFactor(host.view()), factor);
        QCOMPARE(label->font().pixelSize(), qRound(20 * factor));
        QCOMPARE(windowTextFactor(other.view()), 1280.0 / 1920);
    }
};

QTEST_MAIN(TestTextFactor)
#include "test_text_factor.moc"
