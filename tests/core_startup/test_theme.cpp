/*
 * Checks the theme from the stored preference texts up to the pixels on screen. A ThemeController
 * reads and writes its choices in a PreferenceStore and turns them into theme values; paletteFor
 * and applyTheme turn those values into Qt palettes, and a follower hands a window's palette on to
 * its popups. The controller cases compare exact colours, while some widget cases also show real
 * windows and measure contrast or lightness in grabbed images. A theme value is a snapshot, so
 * applyTheme is called again after the controller changes.
 */
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/ui/app_theme_style.h"
#include "app/core/theme/ui/disabled_look_style.h"
#include "app/core/theme/ui/popup_theme.h"
#include "engine/api/preference_store.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidget>
#include <QtTest>
#include <cmath>

using namespace app::core;

namespace {

// The contrast ratio of two opaque colours (1 to 21) by the usual relative-luminance formula.
double contrast(const QColor& a, const QColor& b) {
    // Each channel is made linear and then weighted. The weights sum to 1, so black gives 0 and
    // white 1; alpha is not looked at.
    const auto lum = [](const QColor& c) {
        const auto lin = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    // The larger luminance goes on top, so the order of the arguments does not matter. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Builds the palette directly, without a controller or a store. highlight must be a valid index
// into kHighlightColours.
QPalette themed(ThemeType type, int highlight) {
    return ui::paletteFor(ThemeController::buildAppTheme(kHighlightColours[size_t(highlight)],
                                                         type == ThemeType::light, type));
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedTexts() {
        // Each type must survive the way to its stored text and back, or a saved choice would be
        // lost at the next start.
        for (ThemeType t : kThemeTypes)
            QCOMPARE(themeTypeByName(themeTypeStoredText(t)), std::optional<ThemeType>(t));
        QCOMPARE(themeTypeTextForm(ThemeType::halfDark), QStringLiteral("ThemeType.halfDark"));
        QCOMPARE(themeTypeDisplayName(ThemeType::light), QStringLiteral("Sunlight"));
        QCOMPARE(themeTypeDisplayName(ThemeType::fullDark), QStringLiteral("New Moon"));
        QVERIFY(!themeTypeByName("dark").has_value());
        // 7 is the highest index accepted here and 8 is already outside. 01 would be 1 as a
        // number, but only the exact stored form counts.
        QVERIFY(!highlightIndexByText("8").has_value());
        QVERIFY(!highlightIndexByText("01").has_value());
        QCOMPARE(highlightIndexByText("7"), std::optional<int>(7));
    }

    void storedState_data() {
        QTest::addColumn<QString>("type"); // "" = not stored
        QTest::addColumn<QString>("mode"); // "" = not stored
        QTest::addColumn<int>("expectedType");
        QTest::addColumn<bool>("light");
        QTest::addColumn<quint32>("background");
        QTest::newRow("fresh install is dark")
            << ""
            << "" << int(ThemeType::fullDark) << false << 0xFF030406u;
        QTest::newRow("halfDark") << "halfDark"
                                  << "is_theme_dark" << int(ThemeType::halfDark) << false
                                  << 0xFF090B0Eu;
        QTest::newRow("lightDark") << "lightDark"
                                   << "" << int(ThemeType::lightDark) << false << 0xFF111318u;
        QTest::newRow("light") << "light"
                               << "is_theme_light" << int(ThemeType::light) << true << 0xFFEDEFF2u;
        // The mode key may be missing; lightness then follows from the type alone.
        QTest::newRow("light type, no mode") << "light"
                                             << "" << int(ThemeType::light) << true << 0xFFEDEFF2u;
        // A type text that is not known gives the same result as a fresh install.
        QTest::newRow("unknown type") << "sepia"
                                      << "" << int(ThemeType::fullDark) << false << 0xFF030406u;
    }
    void storedState() {
        QFETCH(QString, type);
        QFETCH(QString, mode);
        QFETCH(int, expectedType);
        QFETCH(bool, light);
        QFETCH(quint32, background);
        engine::PreferenceStore prefs;
        // An empty cell leaves the key unset instead of storing an empty text, and both keys are
        // in place before the controller is built.
        if (!type.isEmpty())
            prefs.setString(kCurrentThemeTypeKey, type);
        if (!mode.isEmpty())
            prefs.setString(kCurrentThemeKey, mode);
        ThemeController c(prefs);
        QCOMPARE(int(c.themeType()), expectedType);
        QCOMPARE(c.themeMode() == ThemeMode::light, light);
        QCOMPARE(c.isLightTheme(), light);
        // The window background and the theme's own must agree, because the native window and the
        // pages would otherwise show two different colours.
        QCOMPARE(themeWindowBackground(c.themeType()), background);
        QCOMPARE(c.currentTheme().background, background);
        QCOMPARE(c.selectedOption(), expectedType);
    }

    void choosingHalfMoon() {
        engine::PreferenceStore prefs;
        ThemeController c(prefs);
        QSignalSpy spy(&c, &ThemeController::updated);
        c.applyThemeType(ThemeType::halfDark);
        QCOMPARE(prefs.getString(kCurrentThemeKey), std::optional<QString>("is_theme_dark"));
        QCOMPARE(prefs.getString(kCurrentThemeTypeKey), std::optional<QString>("halfDark"));
        const AppThemeValues v = c.currentTheme();
        QCOMPARE(v.background, 0xFF090B0Eu);
        QCOMPARE(v.surface, 0xFF131519u);
        QCOMPARE(v.border, 0xFF212429u);
        QCOMPARE(v.muted, 0xFF8A919Du);
        QCOMPARE(v.baseSurfaceShade, 0xFF181B25u);
        // Two keys are stored, but the choice is announced once.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{"AppearanceChangeTheme"});
    }

    void sunlightThenDark() {
        engine::PreferenceStore prefs;
        ThemeController c(prefs);
        c.applyThemeType(ThemeType::light);
        QCOMPARE(prefs.getString(kCurrentThemeKey), std::optional<QString>("is_theme_light"));
        QCOMPARE(c.currentTheme().background, 0xFFEDEFF2u);
        QCOMPARE(c.currentTheme().headingText, 0xFF06161Cu);
        c.applyThemeType(ThemeType::lightDark);
        QCOMPARE(c.currentTheme().background, 0xFF111318u);
        // A dark theme built while the stored type is light takes fullDark's palette.
        QCOMPARE(ThemeController::buildAppTheme(0xFFF37922, false, ThemeType::light).background,
                 0xFF030406u);
    }

    void highlightFollowsAtOnce() {
        engine::PreferenceStore prefs;
        ThemeController c(prefs);
        QCOMPARE(c.accent(), 0xFFF37922u);
        c.selectHighlightColour(5);
        // The index is stored as decimal text, the form highlightIndexByText accepts.
        QCOMPARE(prefs.getString(kCurrentColorKey), std::optional<QString>("5"));
        QCOMPARE(c.currentTheme().primary, 0xFFFF2D55u);
        c.selectHighlightColour(9); // out of range: ignored
        QCOMPARE(c.highlightIndex(), 5);
        // A new controller of the same instance reads the stored choice back.
        ThemeController again(prefs);
        QCOMPARE(again.highlightIndex(), 5);
    }

    void paletteFollowsTheme() {
        engine::PreferenceStore prefs;
        ThemeController c(prefs);
        QWidget w;
        ui::applyTheme(&w, c.currentTheme());
        QCOMPARE(w.palette().color(QPalette::Window), QColor::fromRgba(0xFF030406));
        QCOMPARE(w.palette().color(QPalette::Highlight), QColor::fromRgba(0xFFF37922));
        c.applyThemeType(ThemeType::light);
        c.selectHighlightColour(1);
        ui::applyTheme(&w, c.currentTheme());
        QCOMPARE(w.palette().color(QPalette::Window), QColor::fromRgba(0xFFEDEFF2));
        QCOMPARE(w.palette().color(QPalette::Highlight), QColor::fromRgba(0xFF0077B6));
    }

    // Selected rows and highlighted menu rows keep their text readable on every theme and
    // highlight colour, and still stand out from the rows around them.
    void rowSelectionReadsOnEveryTheme_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("highlight");
        // Each theme is paired with each highlight colour; a row is named like light-3.
        for (ThemeType t : kThemeTypes)
            for (int h = 0; h < int(kHighlightColours.size()); ++h)
                QTest::addRow("%s-%d", qPrintable(themeTypeStoredText(t)), h) << int(t) << h;
    }
    void rowSelectionReadsOnEveryTheme() {
        QFETCH(int, type);
        QFETCH(int, highlight);
        const QPalette theme = themed(ThemeType(type), highlight);
        const QPalette rows = ui::withRowSelection(theme);
        const QColor fill = rows.color(QPalette::Highlight);
        // contrast ignores alpha, so its result means something only for an opaque fill.
        QCOMPARE(fill.alpha(), 255);
        // 4.5 to 1 is the WCAG AA minimum for text of normal size.
        QVERIFY2(
            contrast(rows.color(QPalette::HighlightedText), fill) >= 4.5,
            qPrintable(QString::number(contrast(rows.color(QPalette::HighlightedText), fill))));
        QVERIFY(fill != theme.color(QPalette::Base));
        // The accent itself stays what the kit paints with.
        QCOMPARE(theme.color(QPalette::Highlight), QColor::fromRgba(kHighlightColours[highlight]));
    }

    // Disabled texts are drawn in the muted colour with no etched copy beneath (the style draws
    // that copy in the Light role), on every theme.
    void disabledTextsAreMutedAndFlat() {
        for (ThemeType t : kThemeTypes) {
            const QPalette p = themed(t, 0);
            // With alpha 0 the style may still draw its etched copy, but nothing of it shows.
            QCOMPARE(p.color(QPalette::Disabled, QPalette::Light).alpha(), 0);
            QCOMPARE(p.color(QPalette::Disabled, QPalette::Text),
                     p.color(QPalette::PlaceholderText));
            // On the dark themes the active Light role must not be plain white; the light theme is
            // exempt.
            QVERIFY(p.color(QPalette::Active, QPalette::Light) != QColor(Qt::white) ||
                    t == ThemeType::light);
        }
    }

    // Menus, drop-downs, suggestion lists and dialogs opened from a window take its theme.
    void popupsTakeTheWindowsTheme() {
        engine::PreferenceStore prefs;
        ThemeController c(prefs);
        QWidget root;
        ui::applyTheme(&root, c.currentTheme());
        // The follower is a child of root, which deletes it, so no pointer is kept.
        new ui::PopupThemeFollower(&root);
        auto* combo = new QComboBox(&root);
        combo->addItems({"REG", "FUT"});
        auto* field = new QLineEdit(&root);
        auto* completer = new QCompleter(QStringList{"OGDC", "OGTI"}, field);
        field->setCompleter(completer);
        root.resize(400, 200);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        const QColor window = QColor::fromRgba(0xFF030406);
        // window is fixed to the dark background, while the text and font are read from root at
        // each call. After the theme switch further down this check no longer fits, so the cases
        // there compare colours directly.
        const auto takesTheme = [&](QWidget* popup) {
            return popup->palette().color(QPalette::Window) == window &&
                   popup->palette().color(QPalette::Text) == root.palette().color(QPalette::Text) &&
                   popup->font().family() == root.font().family();
        };

        combo->showPopup();
        // The drop-down is a separate top-level window around the list, and it is that window's
        // palette that is tested.
        QWidget* dropDown = combo->view()->window();
        QTRY_VERIFY(dropDown->isVisible());
        QVERIFY(takesTheme(dropDown));
        // The selected row uses the readable row fill, not the raw accent.
        QCOMPARE(combo->view()->palette().color(QPalette::Highlight),
                 ui::rowSelectionFill(root.palette()));
        combo->hidePopup();

        QMenu menu(&root);
        menu.addAction("Buy");
        // popup returns at once, where exec would block the test.
        menu.popup(root.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu.isVisible());
        QVERIFY(takesTheme(&menu));
        menu.close();

        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // The field is empty, so the empty prefix matches both suggestions.
        completer->complete();
        QTRY_VERIFY(completer->popup()->isVisible());
        QVERIFY(takesTheme(completer->popup()));
        completer->popup()->hide();

        QDialog dialog(&root);
        auto* inDialog = new QComboBox(&dialog);
        inDialog->addItems({"Aurora (Glass)", "Classic"});
        dialog.show();
        QVERIFY(takesTheme(&dialog));
        // A drop-down of a dialog's own: nested windows reach the root's window too, also when
        // the combo box gave its drop-down a menu's default palette (as it does in the style
        // the program runs with).
        inDialog->view()->window()->setPalette(QMenu().palette());
        inDialog->showPopup();
        QTRY_VERIFY(inDialog->view()->window()->isVisible());
        QVERIFY(takesTheme(inDialog->view()->window()));
        // Its rows are drawn on the theme's surface, not on the menu's default grey.
        const QImage rows = inDialog->view()->window()->grab().toImage();
        // The first entry is the current one and would be drawn as selected, so the second row is
        // sampled.
        const QRect second = inDialog->view()->visualRect(inDialog->model()->index(1, 0));
        // visualRect is in viewport coordinates while the image covers the whole drop-down window,
        // hence the mapping. The 40 pixels to the right move the sample away from the row's
        // left-aligned text.
        const QPoint at = inDialog->view()->viewport()->mapTo(inDialog->view()->window(),
                                                              second.center() + QPoint(40, 0));
        QVERIFY2(rows.pixelColor(at).lightness() < 60, qPrintable(rows.pixelColor(at).name()));
        inDialog->hidePopup();
        dialog.close();

        // A theme switch reaches the next opening.
        c.applyThemeType(ThemeType::light);
        ui::applyTheme(&root, c.currentTheme());
        // The dialog was already given the dark palette at its first opening. That must not be
        // taken for a choice of its owner, as it is for the menu below.
        dialog.show();
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor::fromRgba(0xFFEDEFF2));

        // A popup whose owner chose its own palette keeps it.
        QMenu custom(&root);
        QPalette own;
        own.setColor(QPalette::Window, Qt::darkRed);
        custom.setPalette(own);
        custom.addAction("Sell");
        custom.popup(root.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(custom.isVisible());
        QCOMPARE(custom.palette().color(QPalette::Window), QColor(Qt::darkRed));
    }

    // A disabled control looks disabled, also where its owner gave its label a colour of its
    // own for every colour group (the outstanding log's red "Cancel All").
    void disabledControlsLookDisabled_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("ownColour");
        QTest::newRow("flat push button, own red label") << "push" << true;
        QTest::newRow("push button, theme label") << "push" << false;
        QTest::newRow("tool button, own red label") << "tool" << true;
        QTest::newRow("check box, own red label") << "check" << true;
    }
    void disabledControlsLookDisabled() {
        QFETCH(QString, kind);
        QFETCH(bool, ownColour);
        // The order matters: a later setStyle would replace the installed style. Fusion keeps the
        // drawing independent of the platform's default style.
        QApplication::setStyle(QStringLiteral("Fusion"));
        ui::DisabledLookStyle::install();
        QVERIFY(qobject_cast<ui::DisabledLookStyle*>(QApplication::style()));
        engine::PreferenceStore prefs;
        ThemeController c(prefs);
        QWidget root;
        ui::applyTheme(&root, c.currentTheme());
        QAbstractButton* control = nullptr;
        if (kind == u"push") {
            auto* b = new QPushButton(QStringLiteral("Cancel All"), &root);
            b->setFlat(ownColour);
            control = b;
        } else if (kind == u"tool") {
            auto* b = new QToolButton(&root);
            b->setText(QStringLiteral("Cancel All"));
            control = b;
        } else {
            control = new QCheckBox(QStringLiteral("Cancel All"), &root);
        }
        if (ownColour) {
            // Starting from the control's own palette changes the label roles alone. setColor
            // without a group also covers the disabled one, so the palette by itself would leave
            // the label fully red when disabled.
            QPalette p = control->palette();
            p.setColor(QPalette::ButtonText, QColor(0xFFDD5F60));
            // Check boxes draw their text with WindowText, buttons with ButtonText, so both are
            // set.
            p.setColor(QPalette::WindowText, QColor(0xFFDD5F60));
            control->setPalette(p);
        }
        control->setGeometry(10, 10, 160, 32);
        root.resize(180, 52);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        const QColor ground = root.palette().color(QPalette::Window);
        // Gives the highest contrast of any pixel to the window background. It starts at 1, the
        // value of two equal colours, so a control that blends in completely gives 1.
        const auto strongest = [&] {
            const QImage image = control->grab().toImage();
            double best = 1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    best = std::max(best, contrast(image.pixelColor(x, y), ground));
            return best;
        };
        const double live = strongest();
        control->setEnabled(false);
        const double off = strongest();
        // Contrast 1 means invisible, so only the part above 1 is scaled. With live at 6 the limit
        // is 1 + 5 * 0.6 = 4.
        QVERIFY2(off < 1 + (live - 1) * 0.6,
                 qPrintable(QStringLiteral("%1 -> %2").arg(live).arg(off)));
        // Still there to read.
        QVERIFY2(off > 1.3, qPrintable(QString::number(off)));
    }

    void textScale() {
        // Not every number has a style: one such as 4 comes back marked as not defined.
        QVERIFY(!textStyle(4).defined);
        QVERIFY(!textStyle(16).defined);
        QCOMPARE(textStyle(1).size, 28.0);
        QCOMPARE(textStyle(1).weight, 700);
        QCOMPARE(textStyle(14).letterSpacingFraction, 0.01);
        QCOMPARE(int(textStyle(13).colour), int(TextColourRole::label));
    }
};

QTEST_MAIN(TestTheme)
#include "test_theme.moc"
