#include "app/core/theme/theme_controller.h"
#include "app/core/theme/ui/app_theme_style.h"
#include "engine/api/preference_store.h"

#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

using namespace app::core;

class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedTexts() {
        for (ThemeType t : kThemeTypes)
            QCOMPARE(themeTypeByName(themeTypeStoredText(t)), std::optional<ThemeType>(t));
        QCOMPARE(themeTypeTextForm(ThemeType::halfDark), QStringLiteral("ThemeType.halfDark"));
        QCOMPARE(themeTypeDisplayName(ThemeType::light), QStringLiteral("Sunlight"));
        QCOMPARE(themeTypeDisplayName(ThemeType::fullDark), QStringLiteral("New Moon"));
        QVERIFY(!themeTypeByName("dark").has_value());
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
        QTest::newRow("light type, no mode") << "light"
                                             << "" << int(ThemeType::light) << true << 0xFFEDEFF2u;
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
        if (!type.isEmpty())
            prefs.setString(kCurrentThemeTypeKey, type);
        if (!mode.isEmpty())
            prefs.setString(kCurrentThemeKey, mode);
        ThemeController c(prefs);
        QCOMPARE(int(c.themeType()), expectedType);
        QCOMPARE(c.themeMode() == ThemeMode::light, light);
        QCOMPARE(c.isLightTheme(), light);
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

    void textScale() {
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
