/*
 * Drives the desktop sign-in, email-check and account-security widgets, and the credential
 * dialogs, with simulated clicks and key presses, then reads the result from the widgets and from
 * the fakes behind them. The usual path is a fixture, a controller built on its services, and a
 * page built on the controller; the input goes to the page, and the outcome shows in recorded API
 * calls, the navigator, the notifier or the fake window manager. Turns, slides and countdowns run
 * on a fake clock that a test advances by hand, so their timings are checked without waiting.
 * Focus, window exposure and Qt's own property animations still depend on the real event loop,
 * which is why many tests wait for the window first.
 */
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/ui/app_theme_style.h"
#include "app/session/account_opening.h"
#include "app/session/account_security_controller.h"
#include "app/session/credential_change.h"
#include "app/session/desktop_sign_in_controller.h"
#include "app/session/pages/ui/verify_email_pages.h"
#include "app/session/ui/account_opening_panel.h"
#include "app/session/ui/account_security_page.h"
#include "app/session/ui/credential_dialogs.h"
#include "app/session/ui/desktop_sign_in_page.h"
#include "app/session/ui/error_card_overlay.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/session/ui/turning_card.h"
#include "app/session/ui/verify_email_pages.h"
#include "app/session/ui/window_notifier.h"
#include "app/session/verify_email_controller.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/desktop/credential_form.h"
#include "session/session_fakes.h"
#include "session/session_fixtures.h"
#include "support/accessible_names.h"
#include "support/enclosing_widget.h"
#include "support/fake_plugins.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <cmath>

using namespace app::session;
using namespace app::session::ui;

// Qt Test calls the private slots as tests, and a slot named with the suffix _data fills the table
// for the test of the same name, which then runs once per row. The class has no fields, so no test
// can depend on what another left behind. Where a test has a fixture, controller and page as
// locals, they are declared in that order, because destruction runs backwards and the page must go
// before the controller it refers to.
class TestSignInPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A password filled in from storage must not become readable on screen, whereas one the user
    // has just typed may be. The test goes through both states of the same field.
    void rememberedPasswordStaysHidden() {
        SessionFixture f;
        f.prefs.setString("user_id", "AHMED");
        f.credentials.entries.insert("user_pass", "Secret#1");
        DesktopSignInController c(f.services());
        DesktopSignInPage page(c);
        // The page already exists when start() runs, so the stored ID and password have to reach
        // fields that are already built. waitFor spins the event loop until the coroutine ends.
        QCoro::waitFor(c.start("1.0.15"));
        QLineEdit* password = page.passwordField()->input();
        QCOMPARE(page.userIdField()->input()->text(), QStringLiteral("AHMED"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QVERIFY(!page.passwordField()->eyeButton()->isEnabled());
        // A disabled button ignores click(), so the echo mode must still be Password afterwards.
        // This checks the effect as well as the enabled flag.
        page.passwordField()->eyeButton()->click();
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        // Typing starts a new password; only that one can be revealed.
        password->setFocus();
        // The cursor goes to the end so that an ordinary insertion would append to the remembered
        // text. The expected result is "z" alone, in the field and in the controller, which proves
        // that the first key replaces the remembered password instead of extending it.
        password->end(false);
        QTest::keyClick(password, Qt::Key_Z);
        QCOMPARE(password->text(), QStringLiteral("z"));
        QCOMPARE(c.passwordText(), QStringLiteral("z"));
        QVERIFY(page.passwordField()->eyeButton()->isEnabled());
        page.passwordField()->eyeButton()->click();
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        page.passwordField()->eyeButton()->click();
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }

    // Return in the ID field moves the focus to the password, and Return there submits. The count
    // of exactly one call covers both halves: the first Return must not sign in, and the second
    // must not do so twice.
    void enterMovesOnThenSignsIn() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        DesktopSignInPage page(c);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::keyClicks(page.userIdField()->input(), "ahmed");
        QTest::keyClick(page.userIdField()->input(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), page.passwordField()->input());
        QTest::keyClicks(page.passwordField()->input(), "Secret#1");
        QTest::keyClick(page.passwordField()->input(), Qt::Key_Return);
        QCOMPARE(f.api.countCalls("/pub/auth"), 1);
        // Rendering the page after the submit exercises its paint code in that state; the picture
        // itself is not compared with anything.
        QVERIFY(!page.grab().isNull());
    }

    // Remember me starts ticked. A click on the label beside the box must leave it so, and only
    // the box itself changes the controller's value, with the box's own state following.
    void rememberOnlyByTheBox() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        DesktopSignInPage page(c);
        page.show();
        QVERIFY(c.remember());
        QTest::mouseClick(page.rememberLabel(), Qt::LeftButton);
        QVERIFY(c.remember());
        page.rememberBox()->click();
        QVERIFY(!c.remember());
        QVERIFY(!page.rememberBox()->isChecked());
    }

    // The unticked Remember me box is drawn as a box on every theme, not as empty space (and,
    // ticked, a bare tick).
    void rememberBoxIsOutlinedOnEveryTheme() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        QWidget root;
        // The page is a child of a plain root so that a theme applied to the root reaches it in
        // the way a window's theme would. One page goes through all the themes, so it also has to
        // restyle itself after it was built.
        auto* page = new DesktopSignInPage(c, &root);
        root.resize(1280, 720);
        page->resize(root.size());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        for (app::core::ThemeType type : app::core::kThemeTypes) {
            const auto theme = app::core::ThemeController::buildAppTheme(
                app::core::kHighlightColours[0], type == app::core::ThemeType::light, type);
            app::core::ui::applyTheme(&root, theme);
            QCheckBox* box = page->rememberBox();
            box->setChecked(false);
            // Drawn over the card, with a little of the card around it.
            const QRect area(box->mapTo(page, QPoint(-3, -3)), box->size() + QSize(6, 6));
            const QImage image = page->grab(area).toImage();
            // The corner pixel lies in the margin, outside the box, so it stands for the
            // background that the outline must stand out from.
            const QColor under = image.pixelColor(0, 0);
            int outline = 0;
            // Counts the pixels whose lightness, on a scale of 0 to 255, differs from the
            // background by more than 40. On a background of 30, a pixel of 80 counts and one of
            // 60 does not. Taking the absolute difference lets the same test serve light and dark
            // themes.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (std::abs(image.pixelColor(x, y).lightness() - under.lightness()) > 40)
                        ++outline;
            // The box is unticked, so a tick cannot supply these pixels. The message names the
            // theme and the count, since the loop would otherwise not show which theme failed.
            QVERIFY2(outline >= 12, qPrintable(app::core::themeTypeStoredText(type) +
                                               QStringLiteral(": %1").arg(outline)));
        }
    }

    // Follows one turn to the back and one to the front, stopping just before and just after the
    // half-way point, where the visible side changes.
    void forgotCardTurnsAndFocuses() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        DesktopSignInPage page(c);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.shownSide(), 0);
        QTest::mouseClick(page.forgotLink(), Qt::LeftButton);
        // The card turns over 1.2 s; the back shows from half-way.
        QVERIFY(page.card()->isTurning());
        QCOMPARE(page.shownSide(), 0);
        // With a turn of 1200 ms this stops at 584 ms, 16 ms short of half-way, so the front still
        // shows although the flip value is already above 0.45. The next 32 ms reach 616 ms and the
        // back shows; 84 more make 700 ms, by which time the focus has moved to the back's first
        // field. The last 600 ms pass the end of the turn.
        f.clock.advance(TurningCard::kTurnMs / 2 - 16);
        QCOMPARE(page.shownSide(), 0);
        QVERIFY(page.card()->flipValue() > 0.45);
        f.clock.advance(32);
        QCOMPARE(page.shownSide(), 1);
        f.clock.advance(84);
        QCOMPARE(QApplication::focusWidget(), page.forgotUserIdField()->input());
        f.clock.advance(TurningCard::kTurnMs / 2);
        QVERIFY(!page.card()->isTurning());
        QVERIFY(page.forgotUserIdField()->isVisible());
        QVERIFY(!page.userIdField()->isVisible());

        QTest::keyClicks(page.emailField()->input(), "a@b.c");
        QCOMPARE(page.emailField()->errorText(), QStringLiteral("Invalid email address."));
        // The check's text is on the kit field's error line, which outlines the box in red.
        QCOMPARE(page.emailField()->field()->errorText(), QStringLiteral("Invalid email address."));
        QVERIFY(page.emailField()->field()->box()->hasError());
        // With the user ID filled in, the bad email is the only thing left to hold the request
        // back, so the empty call list shows that the invalid field blocks sending.
        QTest::keyClicks(page.forgotUserIdField()->input(), "ahmed");
        page.sendButton()->click();
        QVERIFY(f.api.calls.isEmpty());

        QTest::mouseClick(page.backLink(), Qt::LeftButton);
        // On the way back 700 ms is again past half-way, so the front shows and has the focus
        // while the card is still moving. The full turn time that follows is more than enough to
        // finish, and the flip value must then rest at 0.
        f.clock.advance(700);
        QCOMPARE(page.shownSide(), 0);
        QCOMPARE(QApplication::focusWidget(), page.userIdField()->input());
        f.clock.advance(TurningCard::kTurnMs);
        QCOMPARE(page.card()->flipValue(), 0.0);
        QVERIFY(page.userIdField()->isVisible());
    }

    // Both sides of the card build their inputs on the kit's standard text field, in the
    // card's own boxed look; the eye sits inside the password's field.
    void cardFieldsAreTheKitField() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        DesktopSignInPage page(c);
        const QList<SignInField*> fields{page.userIdField(), page.passwordField(),
                                         page.forgotUserIdField(), page.emailField()};
        for (SignInField* field : fields) {
            // Looks up the kit field from the raw line edit and compares it with the field's own
            // accessor, so a line edit placed beside the kit field, and not inside it, would fail.
            auto* kit = testing::enclosing<app::ui_kit::ui::AppTextFormField>(field->input());
            QVERIFY(kit);
            QCOMPARE(kit, field->field());
            QVERIFY(!kit->box()->isUnderlined());
        }
        QVERIFY(
            page.passwordField()->field()->box()->isAncestorOf(page.passwordField()->eyeButton()));
        // The page holds exactly these four line edits, two per side. An input added later outside
        // this list makes the test fail, so it cannot escape the checks above.
        QCOMPARE(page.findChildren<QLineEdit*>().size(), fields.size());
    }

    // As in the program's window: the page is built inside a view that takes the focus as the
    // window is made, and only then does the window open. The Login ID has the keys the moment
    // it opens, again after each turn of the card, and again when the page is shown once more.
    void loginIdHasTheKeysWhenTheWindowOpens() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        QWidget window;
        auto* view = new QWidget(&window);
        view->setFocusPolicy(Qt::StrongFocus);
        auto* page = new DesktopSignInPage(c, view);
        // The view takes the focus before the window is shown, so the page cannot count on being
        // the first widget to ask for it. It has to claim the focus when it is shown.
        view->setFocus();
        window.resize(1200, 800);
        view->resize(window.size());
        page->resize(window.size());
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus belongs to the active window only, so exposure is not enough here: the window must
        // be active before focusWidget() means anything.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), page->userIdField()->input());
        QTest::keyClicks(QApplication::focusWidget(), "cust01");
        QCOMPARE(c.userIdText(), QStringLiteral("cust01"));

        QTest::mouseClick(page->forgotLink(), Qt::LeftButton);
        f.clock.advance(700);
        QCOMPARE(QApplication::focusWidget(), page->forgotUserIdField()->input());
        QTest::mouseClick(page->backLink(), Qt::LeftButton);
        f.clock.advance(700);
        QCOMPARE(QApplication::focusWidget(), page->userIdField()->input());

        // Away (the terminal shown in its place) and back, as after a sign-out.
        page->passwordField()->input()->setFocus();
        page->hide();
        view->setFocus();
        page->show();
        QCOMPARE(QApplication::focusWidget(), page->userIdField()->input());
    }

    // Controls without an accessible name are collected and joined one per line into the failure
    // message, so a failure names the widgets at fault and not just their number.
    void everyControlHasAName() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        testing::FakeWindowManager wm;
        DesktopSignInPage page(c);
        page.setWindowManager(&wm);
        page.show();
        const QStringList unnamed = testing::unnamedControls(&page);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
    }

    // The rows give a flip value, the side to show, and whether the card's left edge should be
    // left of centre. Half-way already counts as the back, and a value that is not a number is
    // treated as the back, fully turned, so that it still yields a usable transform.
    void turnTransformMirrorsTheBack_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("edgeOnLeft");
        QTest::newRow("front") << 0.0 << 0 << true;
        QTest::newRow("quarter") << 0.25 << 0 << true;
        QTest::newRow("half") << 0.5 << 1 << false;
        QTest::newRow("back") << 1.0 << 1 << true;
        QTest::newRow("not a number") << std::nan("") << 1 << true;
    }
    void turnTransformMirrorsTheBack() {
        QFETCH(double, value);
        QFETCH(int, side);
        QFETCH(bool, edgeOnLeft);
        QCOMPARE(TurningCard::sideFor(value), side);
        // The card's left edge stays left of its centre on either side read the right way round;
        // exactly half-way the card stands edge-on.
        const QTransform t = TurningCard::turnTransform(QSizeF(400, 600), value);
        const QPointF left = t.map(QPointF(0, 300));
        if (edgeOnLeft)
            QVERIFY(left.x() < 200);
        else
            QVERIFY(std::abs(left.x() - 200) < 1);
        if (value == 0.25)
            QVERIFY(left.x() > 0); // foreshortened
    }

    // Position 0 is the web site's own login page, position 1 the gateway's portal, and any
    // address that may not be opened comes back empty. The web address must be https and have no
    // path: a lone trailing slash is accepted without being doubled, while "/a" is refused.
    void accountChoiceAddresses_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("address");
        const QString gw = "https://gw.example.test";
        QTest::newRow("digital") << 0 << "https://web.example.test/"
                                 << "https://web.example.test/login";
        // The intermediary "AB+1 X" becomes "AB%2B1%20X". The plus has to be escaped, because many
        // servers read a bare plus in a query as a space.
        QTest::newRow("depository") << 1 << "https://web.example.test"
                                    << gw + "/cdc/cgp/r/centralized-gateway-portal/login"
                                            "?intermediary=AB%2B1%20X";
        QTest::newRow("other") << 2 << "https://web.example.test"
                               << "";
        QTest::newRow("plain http") << 0 << "http://web.example.test"
                                    << "";
        QTest::newRow("with a path") << 0 << "https://web.example.test/a"
                                     << "";
    }
    void accountChoiceAddresses() {
        QFETCH(int, position);
        QFETCH(QString, web);
        const AccountOpeningSites sites{web, "https://gw.example.test", "AB+1 X"};
        // QTEST compares with the row's "address" column. FullyEncoded is needed because the
        // default form of toString() decodes some escapes, such as %20, and would hide how the
        // address is really sent.
        QTEST(accountChoiceAddress(position, sites).toString(QUrl::FullyEncoded), "address");
    }

    // The frameless window's own controls on the page, and the theme's "Powered By" picture.
    void frameControlsAndPoweredBy() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        DesktopSignInPage page(c);
        testing::FakeWindowManager wm;
        page.setWindowManager(&wm);
        page.resize(1600, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QWidget* strip = page.dragStrip();
        QWidget* close = page.closeButton();
        QVERIFY(strip && close);
        QCOMPARE(strip->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(strip->width(), page.width());
        // QRect::right() is left + width - 1, hence the extra 1: on a page 1600 wide the button's
        // last pixel column is 1589, which leaves 10 free pixels.
        QCOMPARE(close->geometry().right(), page.width() - 10 - 1);
        QCOMPARE(close->y(), 10);
        // Dragging the strip moves the window; a double click does not maximise on this page.
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(400, 20));
        QTest::mouseMove(strip, QPoint(460, 40));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(460, 40));
        QVERIFY(wm.calls.contains("startDragging"));
        QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(400, 20));
        QVERIFY(!wm.maximized);
        // The close button's default action closes the window.
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(wm.calls.contains("close"));

        // The starting palette comes from the machine running the test and may be light or dark,
        // so the expected picture is worked out from it first. Both cases are then forced below.
        QCOMPARE(page.poweredByImagePath(),
                 page.palette().color(QPalette::Window).lightness() < 128
                     ? QStringLiteral("assets/images/powered_by_dark.png")
                     : QStringLiteral("assets/images/powered_by.png"));
        QPalette dark = page.palette();
        // Lightness below 128 counts as dark. This colour comes to 18 and the light one further
        // down to 245, so both are far from the limit. Setting the palette on the live page also
        // shows that the picture follows a later theme change.
        dark.setColor(QPalette::Window, QColor(0x10, 0x10, 0x14));
        page.setPalette(dark);
        QCOMPARE(page.poweredByImagePath(), QStringLiteral("assets/images/powered_by_dark.png"));
        QPalette light = page.palette();
        light.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
        page.setPalette(light);
        QCOMPARE(page.poweredByImagePath(), QStringLiteral("assets/images/powered_by.png"));
        QVERIFY(page.findChild<QLabel*>("poweredByImage"));
    }

    void accountPanelSlidesAndOpensTheChoice() {
        SessionFixture f;
        DesktopSignInController c(f.services());
        DesktopSignInPage page(c);
        page.resize(1600, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QList<QUrl> opened;
        page.setAccountOpeningSites({"https://web.example.test", "https://gw.example.test", "77"});
        // The factory stands between the page and a real web view: it records the address asked
        // for and hands back a plain label, so the test needs neither a browser engine nor a
        // network.
        page.setWebViewFactory([&](const QUrl& u) {
            opened << u;
            return new QLabel("web page");
        });
        AccountOpeningPanel* panel = page.accountPanel();
        QVERIFY(!panel->isVisible());
        c.toggleAccountPanel();
        QVERIFY(panel->isVisible());
        // The offset tells how far the panel's outer edge is from its parent's. The panel starts
        // out of sight at 300 and slides to 20, so half-way through it must lie strictly between
        // the two.
        QCOMPARE(panel->outerEdgeOffset(), 300.0);
        f.clock.advance(AccountOpeningPanel::kSlideMs / 2);
        QVERIFY(panel->outerEdgeOffset() < 300 && panel->outerEdgeOffset() > 20);
        f.clock.advance(AccountOpeningPanel::kSlideMs / 2);
        QCOMPARE(panel->outerEdgeOffset(), 20.0);
        // At rest the panel still reaches past its parent's right edge, by du(20). The 1 is added
        // because QRect::right() names the last pixel inside the rectangle.
        QCOMPARE(panel->geometry().right() + 1, panel->parentWidget()->width() + du(20));
        QCOMPARE(panel->choices().size(), 2);
        QCOMPARE(panel->choices()[1]->objectName(), QString("Asaan Account"));

        // The choice at index 1 is expected to open the address that accountChoiceAddress gives
        // for position 1, with the intermediary "77" in the query, so the order of the choices and
        // those positions must stay in step.
        QTest::mouseClick(panel->choices()[1], Qt::LeftButton);
        // The panel hides first, then the dialog rises with the depository's page.
        QVERIFY(!c.accountPanelShown());
        QCOMPARE(opened, (QList<QUrl>{QUrl("https://gw.example.test/cdc/cgp/r/"
                                           "centralized-gateway-portal/login?intermediary=77")}));
        // A QPointer turns null when the dialog is deleted, which is what lets the test check
        // below that closing really destroys it.
        QPointer<AccountWebDialog> dialog = page.webDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->riseValue(), 0.0);
        f.clock.advance(AccountWebDialog::kRiseMs / 2);
        // Half-way up, the card is narrower than the dialog and its top is below the dialog's top.
        // At the end it fills the dialog exactly.
        const QRectF mid =
            AccountWebDialog::cardRectAt(QSizeF(dialog->size()), dialog->riseValue());
        QVERIFY(mid.width() < dialog->width() && mid.top() > 0);
        f.clock.advance(AccountWebDialog::kRiseMs / 2);
        QCOMPARE(dialog->card()->geometry(), dialog->rect());
        f.clock.advance(AccountOpeningPanel::kSlideMs);
        QVERIFY(!panel->isVisible()); // slid out, takes no input
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        // deleteLater() only posts an event, and a test function that does not return to the event
        // loop would never see it handled. Sending the DeferredDelete events by hand completes the
        // deletion now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());

        // Not while the card shows the forgotten password, and gone as soon as it turns.
        c.toggleAccountPanel();
        QVERIFY(panel->isVisible());
        c.toggleForgotPasswordCard();
        f.clock.advance(16);
        QVERIFY(!panel->isVisible());
        f.clock.advance(TurningCard::kTurnMs);
        // The forgotten-password side is now fully turned to the front, and asking for the panel
        // there must have no effect.
        c.toggleAccountPanel();
        QVERIFY(!panel->isVisible());
    }

    // Follows the countdown from the first mail, which start() sends, to a resend. The number of
    // calls shows when a click on the link is really acted on.
    void verifyEmailScreens() {
        SessionFixture f;
        f.store.saveStoredUserId("AHMED");
        VerifyEmailController c(f.services(), VerifyEmailController::Flavour::Desktop);
        VerifyEmailPage page(c);
        page.show();
        QCoro::waitFor(c.start("AHMED"));
        // The full minute is shown as "0:60", not "1:00". After 55 seconds "0:05" is left, with
        // the seconds padded to two digits.
        QCOMPARE(page.countdownLabel()->text(), QStringLiteral("0:60"));
        f.clock.advance(55000);
        QCOMPARE(page.countdownLabel()->text(), QStringLiteral("0:05"));
        QTest::mouseClick(page.resendLink(), Qt::LeftButton); // ignored while counting
        QCOMPARE(f.api.countCalls("/pub/auth/device-bind-email"), 1);
        // These 5 seconds complete the 60, so the label goes away and the link works: the call
        // count rises from 1 to 2 and the countdown starts again from the top.
        f.clock.advance(5000);
        QVERIFY(!page.countdownLabel()->isVisible());
        QTest::mouseClick(page.resendLink(), Qt::LeftButton);
        QCOMPARE(f.api.countCalls("/pub/auth/device-bind-email"), 2);
        QCOMPARE(page.countdownLabel()->text(), QStringLiteral("0:60"));

        // The verified page needs no mail or timer: its button only asks the navigator for the
        // next route.
        VerifiedController verified(f.services(), true);
        VerifiedPage done(verified);
        done.continueButton()->click();
        QCOMPARE(f.navigator.current, QStringLiteral("/DBase"));
    }

    // The countdown comes back with a resend fading in over 500 ms, on both screen sets.
    void countdownFadesInOnResend_data() {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("page set") << false;
    }
    void countdownFadesInOnResend() {
        QFETCH(bool, desktop);
        SessionFixture f;
        f.store.saveStoredUserId("AHMED");
        VerifyEmailController c(f.services(), desktop ? VerifyEmailController::Flavour::Desktop
                                                      : VerifyEmailController::Flavour::PageSet);
        // The two screen sets have unrelated accessors, so the label and link are taken from the
        // concrete type before the page is kept as a plain QWidget. The page is declared after the
        // controller and is therefore destroyed before it.
        std::unique_ptr<QWidget> page;
        QLabel* countdown = nullptr;
        HoverLink* resend = nullptr;
        if (desktop) {
            auto* p = new VerifyEmailPage(c);
            countdown = p->countdownLabel();
            resend = p->resendLink();
            page.reset(p);
        } else {
            auto* p = new EmailSentPage(c, "AHMED");
            countdown = p->countdownLabel();
            resend = p->resendLink();
            page.reset(p);
        }
        page->show();
        QCoro::waitFor(c.start("AHMED"));
        f.clock.advance(61000); // the page set's timer stops on the tick after 0
        QVERIFY(!countdown->isVisible());
        QTest::mouseClick(resend, Qt::LeftButton);
        QVERIFY(countdown->isVisible());
        // The fade has only just begun, so the opacity must still be below 1. It is a Qt property
        // animation and does not move with the fake clock, which is why its length and state are
        // read and not stepped through.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(countdown->graphicsEffect());
        QVERIFY(effect);
        QVERIFY(effect->opacity() < 1.0);
        auto* fade = countdown->findChild<QPropertyAnimation*>("fadeIn");
        QVERIFY(fade);
        QCOMPARE(fade->duration(), 500);
        QCOMPARE(fade->state(), QAbstractAnimation::Running);
        // The resend has started a new countdown, so the controller is closed while that is still
        // running, before it goes out of scope.
        c.close();
    }

    // The page set's error card: centred, a fifth of the window wide, over the barrier; one at
    // a time, the newest message shown; "OK" lets every waiting caller go on.
    void errorCardIsOneCardOverTheWindow() {
        QWidget window;
        window.resize(1000, 800);
        window.show();
        engine::FakeClock clock;
        WindowNotifier notifier(clock, [&window] { return &window; });
        int resumed = 0;
        // A QCoro task starts at once, so a call runs up to the co_await before it returns, and
        // its card is already up. The message is taken by value to stay alive in the suspended
        // coroutine. The captures live in the lambda object itself, so it must be a named local
        // that outlasts both waits.
        auto wait = [&](QString m) -> QCoro::Task<> {
            co_await notifier.showErrorCard(m);
            ++resumed;
        };
        // Two callers are now waiting on one card, which shows the second message. Neither may go
        // on until "OK" is pressed, and then both must; a caller forgotten when its message was
        // replaced would stay suspended and leave the count at 1.
        wait("Link expired");
        wait("Device not found");
        QCOMPARE(window.findChildren<ErrorCardOverlay*>().size(), 1);
        ErrorCardOverlay* card = ErrorCardOverlay::shownOver(&window);
        QVERIFY(card);
        QCOMPARE(card->message(), QStringLiteral("Device not found"));
        QCOMPARE(card->geometry(), window.rect());
        // A fifth of the 1000 pixel window is 200. The height limit of 640 is four fifths of its
        // 800.
        QCOMPARE(card->card()->width(), 200);
        QVERIFY(card->card()->height() <= 640);
        QCOMPARE(card->card()->geometry().center().x(), window.rect().center().x());
        auto* appear = card->findChild<QPropertyAnimation*>("appear");
        QVERIFY(appear);
        QCOMPARE(appear->duration(), 200);
        QCOMPARE(resumed, 0);
        card->okButton()->click();
        QCoreApplication::processEvents();
        QCOMPARE(resumed, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ErrorCardOverlay::shownOver(&window));
    }

    // Pairs a stored device type with its label and picture. The match is case-sensitive: "a" is
    // an Android device while "A" falls through to the web device, as does an empty type, so
    // changing the case of the value first would alter the result.
    void deviceKinds_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("image");
        QTest::newRow("0") << "0"
                           << "Android Device"
                           << "assets/images/android_device_img.png";
        QTest::newRow("a") << "a"
                           << "Android Device"
                           << "assets/images/android_device_img.png";
        QTest::newRow("i") << "i"
                           << "Ios Device"
                           << "assets/images/ios_device_img.png";
        QTest::newRow("2") << "2"
                           << "Desktop Device"
                           << "assets/images/desktop_device_img.png";
        QTest::newRow("upper A") << "A"
                                 << "Web Device"
                                 << "assets/images/web_device_img.png";
        QTest::newRow("empty") << ""
                               << "Web Device"
                               << "assets/images/web_device_img.png";
    }
    void deviceKinds() {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(QString, image);
        QCOMPARE(deviceKindLabel(type), label);
        QCOMPARE(deviceKindImage(type), image);
    }

    // Binding mode: one row per bound device, "Logged in" only where the device also holds a
    // session; a removal drops the row and the count.
    void accountSecurityScreen() {
        SessionFixture f;
        // The parsed sign-in reply is put in the store before load(), because that is where the
        // controller gets its two devices. The page is built last and finds them already there.
        f.store.saveUserEntity(parseLoginResponse(fullSignInReply()));
        AccountSecurityController c(f.services(), AccountSecurityController::Flavour::Desktop);
        c.load(false);
        AccountSecurityPage page(c);
        QCOMPARE(page.subtitle()->text(), QStringLiteral("Binding Device"));
        QCOMPARE(page.countPill()->text(), QStringLiteral("2 Binded"));
        QCOMPARE(page.rowActions().size(), 2);
        QCOMPARE(page.rowActions().first()->text(), QStringLiteral("Remove"));
        QStringList pills;
        // The count at the top is a StatusPill too, so it is skipped to leave one pill per device
        // row. The list then reads in row order: the first device has no session, the second has
        // one.
        for (auto* pill : page.findChildren<StatusPill*>())
            if (pill != page.countPill())
                pills << pill->text();
        QCOMPARE(pills, (QStringList{"Logout", "Logged in"}));

        // A removal asks for confirmation first, and this queues one "yes" for the notifier to
        // give. The click on the second row must then name "_dev2" in the request; QTRY_COMPARE
        // keeps the event loop going until the row is gone.
        f.notifier.answers = {true};
        page.rowActions().at(1)->click();
        QTRY_COMPARE(page.countPill()->text(), QStringLiteral("1 Binded"));
        QCOMPARE(page.rowActions().size(), 1);
        QCOMPARE(f.api.calls.last().path, QStringLiteral("/priv/auth/device"));
        QVERIFY(f.api.calls.last().body.contains("_dev2"));
        page.continueButton()->click();
        QCOMPARE(f.navigator.current, QStringLiteral("/DVerifyEmail"));
    }

    // The window has no title bar: its own strip moves it and its own button closes it.
    void accountSecurityFrame() {
        SessionFixture f;
        AccountSecurityController c(f.services(), AccountSecurityController::Flavour::Desktop);
        AccountSecurityPage page(c);
        testing::FakeWindowManager wm;
        page.setWindowManager(&wm);
        page.resize(1400, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.dragStrip()->geometry(), QRect(0, 0, 1400, 72));
        // A 50 by 50 button set 10 pixels in from the top and right: 1400 - 10 - 50 puts it at x =
        // 1340, and after the resize to 1000 at x = 940. The second check shows that it is placed
        // again on resize and not only when first shown.
        QCOMPARE(page.closeButton()->geometry(), QRect(1400 - 10 - 50, 10, 50, 50));
        QTest::mousePress(page.dragStrip(), Qt::LeftButton, {}, QPoint(300, 30));
        QTest::mouseMove(page.dragStrip(), QPoint(360, 50));
        QTest::mouseRelease(page.dragStrip(), Qt::LeftButton, {}, QPoint(360, 50));
        QVERIFY(wm.calls.contains("startDragging"));
        QTest::mouseDClick(page.dragStrip(), Qt::LeftButton, {}, QPoint(300, 30));
        QVERIFY(!wm.maximized);
        // Checked before the close button is clicked, since the fake keeps all its calls: this
        // proves that neither the drag nor the double click closed the window.
        QVERIFY(!wm.calls.contains("close"));
        QTest::mouseClick(page.closeButton(), Qt::LeftButton);
        QVERIFY(wm.calls.contains("close"));
        page.resize(1000, 700);
        QCOMPARE(page.closeButton()->x(), 1000 - 10 - 50);
        QCOMPARE(page.dragStrip()->width(), 1000);
    }

    // The user waits for the mail on these pages of the frameless window: they too carry the
    // strip that moves it and the button that closes it.
    void emailCheckPagesCarryTheCaption_data() {
        QTest::addColumn<bool>("verified");
        QTest::newRow("Check Your Email") << false;
        QTest::newRow("Email Bound Successfully") << true;
    }
    void emailCheckPagesCarryTheCaption() {
        QFETCH(bool, verified);
        SessionFixture f;
        VerifyEmailController check(f.services(), VerifyEmailController::Flavour::Desktop);
        VerifiedController done(f.services(), true);
        // Both pages share the CaptionedPage base, so the checks below are written once against
        // it. Both controllers are built for either row, and only one of them gets a page.
        std::unique_ptr<CaptionedPage> page;
        if (verified)
            page = std::make_unique<VerifiedPage>(done);
        else
            page = std::make_unique<VerifyEmailPage>(check);
        testing::FakeWindowManager wm;
        page->setWindowManager(&wm);
        page->resize(1400, 800);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QVERIFY(page->dragStrip() && page->closeButton());
        QCOMPARE(page->dragStrip()->geometry(), QRect(0, 0, 1400, 72));
        QCOMPARE(page->closeButton()->geometry(), QRect(1400 - 10 - 50, 10, 50, 50));
        QCOMPARE(page->closeButton()->accessibleName(), QStringLiteral("Close"));
        // Above the page's own content, which was laid out before.
        QCOMPARE(page->childAt(QPoint(300, 30)), page->dragStrip());
        QTest::mousePress(page->dragStrip(), Qt::LeftButton, {}, QPoint(300, 30));
        QTest::mouseMove(page->dragStrip(), QPoint(360, 50));
        QTest::mouseRelease(page->dragStrip(), Qt::LeftButton, {}, QPoint(360, 50));
        QVERIFY(wm.calls.contains("startDragging"));
        QVERIFY(!wm.calls.contains("close"));
        QTest::mouseClick(page->closeButton(), Qt::LeftButton);
        QVERIFY(wm.calls.contains("close"));
        page->resize(1000, 700);
        QCOMPARE(page->closeButton()->x(), 1000 - 10 - 50);
        QCOMPARE(page->dragStrip()->width(), 1000);
    }

    // A refused change keeps the dialog open and says why inside it, where the user is looking;
    // the card grows to hold the line and its button stays whole.
    void credentialDialogsSayWhyInside_data() {
        // The inputs go into the dialog's fields in order, three for a password and four for a
        // PIN. In the rows with "sent" false the fault is found before any request, as with the
        // PINs "5678" and "5679". The others get a reply with success false, and its msg must
        // appear word for word.
        QTest::addColumn<bool>("pin");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("sent");
        const QByteArray ok = R"({"success":true,"msg":""})";
        QTest::newRow("password: empty fields")
            << false << QStringList{"", "", ""} << ok << "Field is required" << false;
        QTest::newRow("password: mismatch") << false << QStringList{"old", "new1", "new2"} << ok
                                            << "Passwords do not match" << false;
        QTest::newRow("password: wrong current password")
            << false << QStringList{"wrong", "new", "new"}
            << QByteArray(R"({"success":false,"msg":"Current password is incorrect"})")
            << "Current password is incorrect" << true;
        QTest::newRow("pin: empty fields")
            << true << QStringList{"", "", "", ""} << ok << "Field is required" << false;
        QTest::newRow("pin: mismatch") << true << QStringList{"pw", "1234", "5678", "5679"} << ok
                                       << "Pin do not match" << false;
        QTest::newRow("pin: wrong password")
            << true << QStringList{"wrong", "1234", "5678", "5678"}
            << QByteArray(R"({"success":false,"msg":"Invalid password"})") << "Invalid password"
            << true;
    }
    void credentialDialogsSayWhyInside() {
        QFETCH(bool, pin);
        QFETCH(QStringList, inputs);
        QFETCH(QByteArray, reply);
        QFETCH(QString, notice);
        QFETCH(bool, sent);
        SessionFixture f;
        // The reply is set up for every row, even where no request is expected, so a request sent
        // by mistake would get a normal answer and be caught by the call count.
        const QString path = pin ? "/priv/auth/pin" : "/priv/auth/password";
        f.api.reply(path, QJsonDocument::fromJson(reply).object());
        CredentialChangeDeps d;
        d.api = &f.api;
        d.paths = {"/pub", "/priv"};
        d.network = &f.network;
        d.notifier = &f.notifier;
        QWidget host;
        host.resize(1280, 720);
        // The QPointer lets the test ask later whether the dialog still exists. An ordinary
        // pointer could not tell a kept dialog from one that was deleted after the submit.
        host.show();
        QPointer<app::ui_kit::ui::CredentialFormDialog> dialog =
            pin ? openChangePinDialog(d, &host) : openChangePasswordDialog(d, &host);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
        for (int i = 0; i < inputs.size(); ++i)
            dialog->fields().at(i)->edit()->setText(inputs.at(i));
        // The size is taken before the submit, while there is no notice, so that the growth can be
        // measured against it.
        const QSize before = dialog->size();
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        // A local fault may show at once, but a refusal arrives through the event loop, so the
        // text is polled for. The same text must also be the line's accessible name, for a screen
        // reader.
        QTRY_COMPARE(dialog->noticeText(), notice);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->noticeLine()->accessibleName(), notice);
        QCOMPARE(f.api.countCalls(path), sent ? 1 : 0);
        QVERIFY(f.notifier.toasts.isEmpty()); // said once, in the dialog
        QTRY_VERIFY(dialog->height() > before.height());
        QVERIFY(dialog->height() >= dialog->sizeHint().height());
        // The button's rectangle is converted to the dialog's coordinates, since its parent may be
        // a widget further in. The whole of it must lie inside the dialog, which fails if the new
        // line pushes the button past the lower edge.
        const QRect button(dialog->submitButton()->mapTo(dialog.data(), QPoint(0, 0)),
                           dialog->submitButton()->size());
        QVERIFY(dialog->rect().contains(button));
        // Typing again takes the line away.
        QTest::keyClick(dialog->fields().at(0)->edit(), Qt::Key_A);
        QCOMPARE(dialog->noticeText(), QString());
        dialog->reject();
    }

    void statusPillAndBadge() {
        VerifiedBadge badge;
        QCOMPARE(badge.text(), QStringLiteral("Verified"));
        // No layout sizes a badge that stands alone, so it is given its own preferred size before
        // it is painted.
        badge.resize(badge.sizeHint());
        QVERIFY(!badge.grab().isNull());
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSignInPage)
#include "test_sign_in_page.moc"
