// The Themes dialog and the appearance elements: a choice is stored and repaints the open window
// at once, every card previews its own theme, and the secret input hides and shows its text.

#include "app/core/registry/service_registry.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/ui/app_theme_style.h"
#include "app/ui_kit/ui/appearance/appearance_panel.h"
#include "app/ui_kit/ui/common/window_scale.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/appearance_elements.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "app/ui_kit/ui/desktop/credential_form.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/ui_kit/ui/desktop/desktop_selectors.h"
#include "engine/api/preference_store.h"
#include "support/accessible_names.h"
#include "support/build_paths.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using app::core::ThemeController;
using app::core::ThemeType;
using app::ui_kit::ui::AppearancePanel;

namespace {

// A window that follows its controller as the terminal's root does.
struct ThemedWindow {
    // Members are destroyed in reverse order, so the window and the panel inside it go before the
    // controller, the registry and the store they work with. Keep the window after them.
    engine::PreferenceStore prefs;
    app::core::ServiceRegistry registry;
    std::shared_ptr<ThemeController> theme;
    QWidget window;
    AppearancePanel* panel = nullptr;
    ThemedWindow() {
        theme = app::core::findOrCreateThemeController(registry, prefs);
        // The window is the connection's context, so the connection ends with it. The lambda holds
        // this, so the struct has to stay where it was built.
        QObject::connect(theme.get(), &ThemeController::updated, &window,
                         [this] { app::core::ui::applyTheme(&window, theme->currentTheme()); });
        // The signal reports later changes; the starting theme has to be applied by hand.
        app::core::ui::applyTheme(&window, theme->currentTheme());
        window.resize(1000, 700);
        window.show();
        // The panel is a child of the window, which deletes it, so the struct keeps a plain
        // pointer.
        panel = new AppearancePanel(theme, &window);
        panel->show();
    }
    // Reads the palette in use on the window, not the controller's value, so it shows whether the
    // repaint took place.
    QColor windowColour() const { return window.palette().color(QPalette::Window); }
};

} // namespace

class TestAppearance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void themeCardStoresAndRepaints_data();
    void themeCardStoresAndRepaints();
    void swatchStoresAndRecolours();
    void controllerMadeWhenNoneIsRegistered();
    void cardsPreviewTheirOwnTheme();
    void everyControlIsNamed();
    void pageTilesAndSwatches();
    void panelFollowsTheScaleAndTextStyles();
    void pageHeadingsGridAndBar();
    void secretInputHidesAndShows();
    void credentialDialogForgetsItsTexts();
};

void TestAppearance::themeCardStoresAndRepaints_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QString>("storedMode");
    // Each choice is stored under two keys, the exact type and a light or dark mode. The three
    // dark types share one mode, so the type is needed to tell them apart.
    QTest::newRow("Sunlight") << 0 << "light"
                              << "is_theme_light";
    QTest::newRow("Full Moon") << 1 << "lightDark"
                               << "is_theme_dark";
    QTest::newRow("Half Moon") << 2 << "halfDark"
                               << "is_theme_dark";
    // Clicking the card that is already chosen has to leave the same stored values as a real
    // change.
    QTest::newRow("New Moon, already selected") << 3 << "fullDark"
                                                << "is_theme_dark";
}

void TestAppearance::themeCardStoresAndRepaints() {
    QFETCH(int, option);
    QFETCH(QString, storedType);
    QFETCH(QString, storedMode);
    ThemedWindow w;
    QCOMPARE(w.panel->cards().size(), 4);
    QTest::mouseClick(w.panel->cards()[option], Qt::LeftButton);
    // A missing key reads as an empty string here, which matches no row and so fails the
    // comparison.
    QCOMPARE(w.prefs.getString("current_theme_type").value_or(""), storedType);
    QCOMPARE(w.prefs.getString("current_theme").value_or(""), storedMode);
    // The option number is also the index into kThemeTypes, so the cards and that array must keep
    // the same order.
    const auto type = app::core::kThemeTypes[size_t(option)];
    QCOMPARE(w.windowColour(),
             QColor::fromRgba(
                 ThemeController::buildAppTheme(w.theme->accent(), type == ThemeType::light, type)
                     .background));
    // The dialog stays open, in the new theme, and shows the new choice.
    QVERIFY(w.panel->isVisible());
    QCOMPARE(w.panel->palette().color(QPalette::Base), w.window.palette().color(QPalette::Base));
    // Widgets given to deleteLater() stay until the event loop runs, and this test runs none.
    // Delivering those events here means that the count and the flags below come from the cards
    // that remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.panel->cards().size(), 4);
    for (auto* card : w.panel->cards())
        QCOMPARE(card->isSelectedOption(), card->option() == option);
}

void TestAppearance::swatchStoresAndRecolours() {
    ThemedWindow w;
    // This pointer is good up to the click. A new colour may rebuild the row, so the loop below
    // asks the panel for it again.
    auto* row = w.panel->swatchRow();
    QCOMPARE(row->swatches().size(), 8);
    QTest::mouseClick(row->swatches()[5], Qt::LeftButton);
    // The store holds the swatch's index as text, not its colour: swatch 5 is stored as "5" and
    // stands for kHighlightColours[5].
    QCOMPARE(w.prefs.getString("current_color").value_or(""), QString("5"));
    QCOMPARE(w.window.palette().color(QPalette::Highlight),
             QColor::fromRgba(app::core::kHighlightColours[5]));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(w.panel->swatchRow()->swatches()[i]->isChosen(), i == 5);
}

void TestAppearance::controllerMadeWhenNoneIsRegistered() {
    engine::PreferenceStore prefs;
    // Stored before the controller exists, because the saved choice is taken up when the
    // controller is made.
    prefs.setString("current_theme_type", "halfDark");
    prefs.setString("current_color", "2");
    app::core::ServiceRegistry registry;
    QVERIFY(!registry.isRegistered<ThemeController>());
    auto made = app::core::findOrCreateThemeController(registry, prefs);
    QCOMPARE(made->themeType(), ThemeType::halfDark);
    QCOMPARE(made->highlightIndex(), 2);
    // The shared pointers are compared, so the registry must hold the same object, and a second
    // call must return it rather than make another.
    QCOMPARE(registry.tryFind<ThemeController>(), made);
    QCOMPARE(app::core::findOrCreateThemeController(registry, prefs), made);
}

void TestAppearance::cardsPreviewTheirOwnTheme() {
    ThemedWindow w; // dark, "New Moon"
    // With one dark theme in force, a card that took its fill from the window instead of its own
    // option would fail for the others.
    for (auto* card : w.panel->cards()) {
        // Drawn on nothing, so only the card's own fill is seen.
        QImage img(card->size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves the widget's plain background out;
        // otherwise the window colour would be mixed into the pixel.
        card->render(&img, {}, {}, QWidget::DrawChildren);
        // Inside the card, clear of its border, its preview block and its texts.
        const QColor seen = img.pixelColor(8, img.height() / 2);
        // card->option() picks the theme, so the check does not depend on the order in which the
        // cards are listed.
        const QColor own = QColor::fromRgba(
            app::core::themePalette(app::core::kThemeTypes[size_t(card->option())]).background);
        // The fill is slightly see-through, alpha 240 of 255. Alpha may be off by 2 and each
        // colour by 11, which leaves room for rounding in the blend.
        QVERIFY2(qAbs(seen.alpha() - 240) < 3 && qAbs(seen.red() - own.red()) < 12 &&
                     qAbs(seen.green() - own.green()) < 12 && qAbs(seen.blue() - own.blue()) < 12,
                 qPrintable(card->objectName() + " " + seen.name()));
    }
}

void TestAppearance::everyControlIsNamed() {
    ThemedWindow w;
    // Compared with an empty list rather than counted, so a failure prints the controls at fault.
    QCOMPARE(testing::unnamedControls(w.panel), QStringList{});
}

void TestAppearance::pageTilesAndSwatches() {
    ThemedWindow w;
    int backs = 0;
    // The page shares its controller with the panel that ThemedWindow already shows, so both
    // follow a choice made on either.
    app::ui_kit::ui::AppearancePage page(
        w.theme, [&] { ++backs; }, &w.window);
    page.show();
    QCOMPARE(page.tiles().size(), 4);
    QTest::mouseClick(page.tiles()[2], Qt::LeftButton);
    QCOMPARE(w.prefs.getString("current_theme_type").value_or(""), QString("halfDark"));
    // Clears out any tiles replaced by the click before the loop reads them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only the chosen tile carries the check badge; the cards keep their fixed option colours.
    for (auto* tile : page.tiles()) {
        // Tile 2, clicked above, is the one titled "Half Moon"; going by title also ties the index
        // to the label.
        const bool chosen = tile->fields().title == "Half Moon";
        QCOMPARE(tile->fields().selected, chosen);
        QCOMPARE(tile->checkBadge() != nullptr, chosen);
        if (chosen)
            QCOMPARE(tile->checkBadge()->objectName(), QString("theme_checkbox"));
    }
    QCOMPARE(page.tiles()[0]->fields().background, QColor(0xFFFFFFFF));
    // The row is fetched after the theme change, so the click lands on a swatch now in use.
    QTest::mouseClick(page.swatchRow()->swatches()[6], Qt::LeftButton);
    QCOMPARE(w.prefs.getString("current_color").value_or(""), QString("6"));
    // Checked last, so that controls rebuilt by the two choices need their names as well.
    QCOMPARE(testing::unnamedControls(&page), QStringList{});
}

// The dialog is 640 wide and its cards 170 high at the design size, both scaled with the
// window; its title is text style 3 (20, weight 600).
void TestAppearance::panelFollowsTheScaleAndTextStyles() {
    ThemedWindow w;
    QCOMPARE(w.panel->width(), 640);
    QCOMPARE(w.panel->cards().first()->minimumHeight(), 170);
    QCOMPARE(w.panel->titleLabel()->font().pixelSize(), 20);
    QCOMPARE(w.panel->titleLabel()->font().weight(), QFont::DemiBold);
    // Width and height get different factors, so using the wrong one shows: 640 x 0.75 = 480 wide,
    // where the height factor would give 320, and 170 x 0.5 = 85 high.
    app::ui_kit::ScreenScale small;
    small.width = 0.75;
    small.height = 0.5;
    small.text = 0.5;
    small.radius = 0.5;
    // Set on the window before the second panel is made, so that panel is laid out at this scale
    // from the start.
    app::ui_kit::ui::setWindowScale(&w.window, small);
    AppearancePanel scaled(w.theme, &w.window);
    scaled.show();
    QCOMPARE(scaled.width(), 480);
    QCOMPARE(scaled.cards().first()->minimumHeight(), 85);
}

// The page: "Appearance" in text style 1 (28/700), its headings in style 2 (24/700), the theme
// tiles in the kit's two-column grid, and the shared titled bar with its back control.
void TestAppearance::pageHeadingsGridAndBar() {
    ThemedWindow w;
    int backs = 0;
    app::ui_kit::ui::AppearancePage page(
        w.theme, [&] { ++backs; }, &w.window);
    // Takes the font of the first label with exactly this text. If there is none it returns a
    // default font, so a missing heading is not a null pointer.
    auto fontOf = [&](const QString& text) {
        for (const QLabel* l : page.findChildren<QLabel*>())
            if (l->text() == text)
                return l->font();
        return QFont();
    };
    QCOMPARE(fontOf("Appearance").pixelSize(), 28);
    QCOMPARE(fontOf("Appearance").weight(), QFont::Bold);
    for (const char* heading : {"Theme", "HighLight Colors"}) {
        QCOMPARE(fontOf(heading).pixelSize(), 24);
        QCOMPARE(fontOf(heading).weight(), QFont::Bold);
    }
    QVERIFY(page.themeGrid());
    // Counts the tiles inside the grid, so tiles placed elsewhere on the page would not pass.
    QCOMPARE(page.themeGrid()->findChildren<app::ui_kit::ui::ThemeOptionTile*>().size(), 4);
    auto* bar = page.findChild<app::ui_kit::ui::TitledPageBar*>();
    QVERIFY(bar);
    // On this page the bar's title is not a control, so the back button is the one tested.
    QVERIFY(!bar->titleControl());
    bar->backButton()->click();
    QCOMPARE(backs, 1);
}

void TestAppearance::secretInputHidesAndShows() {
    QWidget host;
    int toggles = 0;
    // Made without a parent and handed to the field, which puts it inside its own box, as the
    // checks below confirm.
    auto* input = new QLineEdit;
    app::ui_kit::ui::SecretInputField field(
        "Current Password", input, [&] { ++toggles; }, true,
        app::ui_kit::AssetLocator(testing::sourceDir()), &host);
    QVERIFY(field.hasLeadingIcon());
    // The input is the app's standard text field, the padlock and the eye inside its box.
    QVERIFY(field.formField() && field.formField()->edit() == input);
    // The eye must sit inside the text box, not beside it.
    QVERIFY(field.formField()->box()->isAncestorOf(field.eyeButton()));
    QCOMPARE(input->placeholderText(), QString("Current Password"));
    QCOMPARE(input->echoMode(), QLineEdit::Password);
    QTest::mouseClick(field.eyeButton(), Qt::LeftButton);
    // The eye reports the click through the callback. Its owner then sets the new state with
    // setObscured(), which the test does next by hand.
    QCOMPARE(toggles, 1);
    field.setObscured(false);
    QCOMPARE(input->echoMode(), QLineEdit::Normal);
    // The name tells what the next click will do: with the text visible, the eye offers to hide
    // it.
    QCOMPARE(field.eyeButton()->accessibleName(), QString("Hide Current Password"));
}

void TestAppearance::credentialDialogForgetsItsTexts() {
    using app::ui_kit::ui::DesktopSecretField;
    QWidget window;
    window.show();
    auto* pw = new DesktopSecretField("Password", true, {}, {});
    auto* pin = new DesktopSecretField("New Pin", true, {}, DesktopSecretField::pinOptions());
    int submitted = 0;
    app::ui_kit::ui::CredentialFormDialog dialog(
        "Change Pin", "Update Pin", {pw, pin}, [&] { ++submitted; }, &window);
    dialog.show();
    // The pin options drop the letter and stop at four digits, so six keys leave 1234.
    QTest::keyClicks(pin->edit(), "12a345");
    QCOMPARE(pin->edit()->text(), QString("1234"));
    pw->edit()->setText("secret");
    QTest::mouseClick(dialog.submitButton(), Qt::LeftButton);
    QCOMPARE(submitted, 1);
    // Texts come in the order the fields were given, password first. They are still there after
    // submitting, so the submit callback can read them.
    QCOMPARE(dialog.texts(), (QStringList{"secret", "1234"}));
    dialog.reject();
    // Rejecting empties both fields but keeps them, so the list still has two entries. The dialog
    // object lives on after it closes, and without this the password and pin would stay readable
    // in it.
    QCOMPARE(dialog.texts(), (QStringList{"", ""}));
}

QTEST_MAIN(TestAppearance)
#include "test_appearance.moc"
