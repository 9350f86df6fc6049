// Kit fonts follow the main window's text factor: made after the factor is set, or made before
// (a page built before the window's first layout) and brought along when it changes.
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/controls/app_button.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTest>

using app::ui_kit::ScreenScale;
using app::ui_kit::ui::applyKitTextFactor;
using app::ui_kit::ui::kitFont;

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
        const auto reset = qScopeGuard([] { applyKitTextFactor(nullptr, 1.0); });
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

        applyKitTextFactor(&root, text);
        QCOMPARE(kitFont(14).pixelSize(), qRound(14 * factor));
        QCOMPARE(title->font().pixelSize(), qRound(20 * factor));
        QCOMPARE(title->font().weight(), QFont::Bold);
        QCOMPARE(button->font().pixelSize(), qRound(15 * factor));
        // A second change starts from the design sizes, not from the rounded ones.
        applyKitTextFactor(&root, 0.5);
        QCOMPARE(title->font().pixelSize(), 10);
        applyKitTextFactor(&root, 1.0);
        QCOMPARE(title->font().pixelSize(), 20);
        QCOMPARE(kitFont(14).pixelSize(), 14);
    }
};

QTEST_MAIN(TestTextFactor)
#include "test_text_factor.moc"
