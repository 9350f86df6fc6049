#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "palette_fixture.h"

#include <QImage>
#include <QTest>

using namespace app::ui_kit::ui;
using ui_kit_test::Theme;

// Fixed colours drawn as text (order notices, price tones) and figures on coloured fills must
// stay legible on every theme.
class TestReadableInk : public QObject {
    Q_OBJECT

    // The strongest contrast any pixel of `image` inside `area` has against `ground`.
    static double strongestContrast(const QImage& image, const QRect& area, const QColor& ground) {
        double best = 1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                best = std::max(best, contrastRatio(image.pixelColor(x, y), ground));
        return best;
    }

private slots:
    void contrastOfKnownPairs() {
        QCOMPARE(qRound(contrastRatio(Qt::black, Qt::white)), 21);
        QCOMPARE(contrastRatio(QColor(0xFF000096), QColor(0xFF000096)), 1.0);
        // Symmetric: which of the two is the ink does not matter.
        QCOMPARE(contrastRatio(QColor(0xFF26A474), QColor(0xFF111318)),
                 contrastRatio(QColor(0xFF111318), QColor(0xFF26A474)));
    }

    void readableOnEveryTheme_data() {
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("keptAsItIs");
        const auto row = [](const char* name, quint32 ink, Theme t, bool kept) {
            QTest::newRow(name) << QColor::fromRgba(ink) << int(t) << kept;
        };
        row("buy fill on full dark", 0xFF000096, Theme::fullDark, false);
        row("buy fill on half dark", 0xFF000096, Theme::halfDark, false);
        row("buy fill on light dark", 0xFF000096, Theme::lightDark, false);
        row("buy fill on light", 0xFF000096, Theme::light, true);
        row("sell stop on light", 0xFFCEB2B5, Theme::light, false);
        row("sell stop on full dark", 0xFFCEB2B5, Theme::fullDark, true);
        row("white reject on full dark", 0xFFFFFFFF, Theme::fullDark, true);
        row("buy cancelled on half dark", 0xFF7B7218, Theme::halfDark, false);
    }
    void readableOnEveryTheme() {
        QFETCH(QColor, ink);
        QFETCH(int, theme);
        QFETCH(bool, keptAsItIs);
        const ThemeColors t = ThemeColors::fromPalette(ui_kit_test::themePalette(Theme(theme)));
        const QColor shown = t.readable(ink);
        QVERIFY2(contrastRatio(shown, t.background) >= kReadableContrast, qPrintable(shown.name()));
        QCOMPARE(shown == ink, keptAsItIs);
        if (!keptAsItIs) {
            // Only as far from the colour as legibility needs, and its hue kept.
            QVERIFY(contrastRatio(shown, t.background) < kReadableContrast + 0.1);
            QCOMPARE(shown.hsvHue() / 10, ink.hsvHue() / 10);
        }
    }

    void inkOnFlashFills_data() {
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<int>("theme");
        QTest::newRow("pastel green on light") << QColor(0xFF82BCA8) << int(Theme::light);
        QTest::newRow("pastel red on light") << QColor(0xFFDE9099) << int(Theme::light);
        QTest::newRow("deep green on dark") << QColor(0xFF145A40) << int(Theme::halfDark);
        QTest::newRow("deep red on dark") << QColor(0xFF73302F) << int(Theme::fullDark);
    }
    void inkOnFlashFills() {
        QFETCH(QColor, fill);
        QFETCH(int, theme);
        const ThemeColors t = ThemeColors::fromPalette(ui_kit_test::themePalette(Theme(theme)));
        const QColor ink = t.inkOn(fill);
        QVERIFY(ink == t.heading || ink == t.text || ink == t.background);
        for (const QColor& other : {t.heading, t.text, t.background})
            QVERIFY(contrastRatio(ink, fill) >= contrastRatio(other, fill));
        // Stronger than the plain white these cells used to take.
        QVERIFY2(contrastRatio(ink, fill) >= kReadableContrast ||
                     contrastRatio(ink, fill) > contrastRatio(Qt::white, fill),
                 qPrintable(ink.name()));
    }

    // A buy-fill alert (deep blue) on a dark theme: its text is drawn in a colour that reads.
    void buyFillAlertReadsOnDark() {
        QWidget host;
        ui_kit_test::applyTheme(&host, Theme::fullDark);
        auto* row = new AlertRow("2026-01-05T14:03:09", "BUY 50 APL filled at 32.97 - remaining 0",
                                 QColor(0xFF000096), &host);
        row->setGeometry(0, 0, 420, row->heightForWidth(420));
        host.resize(420, row->height());
        const QImage image = host.grab().toImage();
        const QColor ground = host.palette().color(QPalette::Window);
        // The message runs from the bar to the time; the time is drawn in the body text.
        const QRect message(16, 0, 200, row->height());
        QVERIFY2(strongestContrast(image, message, ground) >= kReadableContrast,
                 qPrintable(QString::number(strongestContrast(image, message, ground))));
    }
};

QTEST_MAIN(TestReadableInk)
#include "test_readable_ink.moc"
