/*
 * Builds the sign-in, settings, device, default-account and credential pages over faked services
 * and checks what they show, send and open. SessionFixture supplies the store, the notifier, the
 * navigator and an API whose replies are set by path. A test sets the replies or the stored record
 * first, then builds the controller and the page on top of it, so the page is destroyed before the
 * objects it was given. Where timing matters the API is held, the state in between is checked, and
 * release() lets the call finish. Results are read through the pages' accessors, the notifier's
 * texts and dialogs, and the recorded calls.
 */
#include "app/accounts/default_account_controller.h"
#include "app/accounts/pages/ui/set_default_account_page.h"
#include "app/connections/server_links.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/navigator.h"
#include "app/core/root/preferences_page_controller.h"
#include "app/core/root/route_table.h"
#include "app/core/root/settings_controller.h"
#include "app/page_set/ui/base_page_header.h"
#include "app/page_set/ui/change_credential_page.h"
#include "app/page_set/ui/navigation_bar.h"
#include "app/page_set/ui/settings_pages.h"
#include "app/services/ui/accounts_loading.h"
#include "app/session/account_security_controller.h"
#include "app/session/client_list_service.h"
#include "app/session/forgot_password.h"
#include "app/session/pages/login_market_summary.h"
#include "app/session/pages/ui/device_pages.h"
#include "app/session/pages/ui/forget_password_page.h"
#include "app/session/pages/ui/login_top_section.h"
#include "app/session/pages/ui/sign_in_page.h"
#include "app/session/sign_in_controller.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/accounts_loading_notice.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/app_image.h"
#include "app/ui_kit/ui/controls/appearance_elements.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/controls/strip_controls.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "session/session_fakes.h"
#include "support/accessible_names.h"

#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "support/enclosing_widget.h"
#include <QCompleter>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>

using namespace app::session;

namespace {

// A Qt message handler is a plain function and cannot capture, so it reaches the running test's
// list through this pointer. While it is null, lines are dropped.
QStringList* g_logged = nullptr;
void keepLogLine(QtMsgType, const QMessageLogContext&, const QString& line) {
    if (g_logged)
        g_logged->append(line);
}

// The third field is built from the id, so device("_x") carries "Device _x". The type is the same
// unless given, which makes two records with one id equal field by field.
BoundDevice device(const QString& id, const QString& type = QStringLiteral("d")) {
    return BoundDevice{type, id, QStringLiteral("Device ") + id, QString()};
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row with a fixture of its own.
class TestPageSetPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A bound device reads "Login" only while it also holds a session.
    void boundDeviceStatus_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("word");
        QTest::newRow("signed in there too") << "_a"
                                             << "Login";
        QTest::newRow("not signed in") << "_b"
                                       << "Logout";
    }
    void boundDeviceStatus() {
        QFETCH(QString, id);
        QFETCH(QString, word);
        // The list holds "_a" and "_c", so "_a" is found and reads "Login", while "_b" is bound
        // but missing here and reads "Logout".
        const QList<BoundDevice> concurrent{device("_a"), device("_c")};
        ui::BoundDeviceRow row(device(id), concurrent, [] {});
        QCOMPARE(row.statusWord(), word);
        // The row widget and the free function must give the same word, as either can be asked for
        // it.
        QCOMPARE(ui::boundDeviceStatusWord(device(id), concurrent), word);
    }

    // An account field that the list fills says that the list is loading while the load is on
    // its way and the field is empty; its own placeholder comes back when the load ended, also
    // when it failed.
    void accountFieldSaysTheListIsLoading_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fails");
        QTest::newRow("empty field") << "" << false;
        QTest::newRow("load fails") << "" << true;
        QTest::newRow("typed account") << "C1001" << false;
    }
    void accountFieldSaysTheListIsLoading() {
        QFETCH(QString, typed);
        QFETCH(bool, fails);
        SessionFixture f;
        if (fails)
            f.api.failWith = QStringLiteral("Connection refused");
        // Holding the reply keeps the load under way for as long as the test needs. The failing
        // row is held too, so it also passes through the loading state before it ends in an error.
        f.api.hold = true;
        app::session::ClientListService list(f.services());
        QLineEdit field;
        field.setPlaceholderText(QStringLiteral("Account Number"));
        // The text goes in before the notice is attached, so the notice has to look at what the
        // field already holds and not only at later edits.
        field.setText(typed);
        app::services::ui::noteAccountsLoading(&field, &list);
        QCOMPARE(field.placeholderText(), QStringLiteral("Account Number"));
        // The returned task is not waited for: with the API held it could not finish, and the
        // checks below need the load half done.
        list.loadClientListAndDefaultAccount();
        QVERIFY(list.isLoading());
        QCOMPARE(field.placeholderText(), typed.isEmpty()
                                              ? app::ui_kit::ui::AccountsLoadingNotice::kText
                                              : QStringLiteral("Account Number"));
        f.api.release();
        // The end of the load arrives through the event loop, so the test polls. isLoading() must
        // drop after a failure as well, or the field would go on saying that the list is loading.
        QTRY_VERIFY(!list.isLoading());
        QCOMPARE(field.placeholderText(), QStringLiteral("Account Number"));
    }

    // Two quick taps on "Logout" ask once; the page shows the record's sessions only once read.
    void concurrentPageAsksOnce() {
        SessionFixture f;
        UserEntity record;
        record.success = true;
        record.deviceBinded = true;
        record.maxConLogin = true;
        record.conLogin = {device("_x"), device("_y")};
        f.store.saveUserEntity(record);
        // Holds the logout request so that the second tap arrives while the first is still under
        // way. The two rows appear all the same, so load(true) takes them from the saved record
        // without waiting for a reply.
        f.api.hold = true;
        // Two answers are queued, so a second question would be answered as well and would show up
        // as a second dialog in the count below.
        f.notifier.answers = {true, true};
        AccountSecurityController c(f.services(),
                                    AccountSecurityController::Flavour::PageSetConcurrent);
        ui::ConcurrentDevicesPage page(c);
        // The record is already in the store here, yet building the page reads nothing from it.
        QVERIFY(page.rows().isEmpty());
        c.load(true);
        QCOMPARE(page.rows().size(), 2);
        page.rows().at(1)->actionButton()->click();
        page.rows().at(1)->actionButton()->click();
        QCOMPARE(f.notifier.dialogs.size(), 1);
        QVERIFY(f.notifier.dialogs.first().startsWith(
            "Logout Device|Do you want to logout this device"));
        f.api.release();
        // Row 1 was "_y". Once its logout has gone through it leaves the list, and "_x" moves up
        // as the only row.
        QTRY_COMPARE(page.rows().size(), 1);
        QCOMPARE(page.rows().first()->actionButton()->accessibleName(),
                 QStringLiteral("Logout Device _x"));
        page.continueButton()->click();
        QCOMPARE(f.navigator.current, QStringLiteral("/Base"));
    }

    // The bar shows the owner's selection; one outside the tabs leaves all unselected.
    void navigationBarSelection_data() {
        QTest::addColumn<int>("selected");
        // The bar has four tabs, 0 to 3, so 0 and 3 are the edges and 7 lies outside.
        QTest::newRow("first") << 0;
        QTest::newRow("last") << 3;
        QTest::newRow("none") << 7;
    }
    void navigationBarSelection() {
        QFETCH(int, selected);
        QList<int> taps;
        app::page_set::ui::PageSetNavigationBar bar({"Home", "Watchlist", "Account", "Logs"},
                                                    {"", "", "", ""}, [&](int i) { taps << i; });
        bar.setSelected(selected, Qt::red, Qt::gray);
        // With 7 selected no index matches, so all four tabs must be gray and not bold. The loop
        // covers that case without a branch of its own.
        for (int i = 0; i < 4; ++i) {
            QToolButton* tab = bar.tabButton(i);
            QCOMPARE(tab->palette().color(QPalette::ButtonText),
                     QColor(i == selected ? Qt::red : Qt::gray));
            QCOMPARE(tab->font().bold(), i == selected);
        }
        // A tap is only reported to the owner. The colours and the selected index change when the
        // owner calls setSelected again.
        bar.tabButton(2)->click();
        QCOMPARE(taps, QList<int>{2});
        QCOMPARE(bar.selected(), selected); // the bar keeps no selection of its own
        QVERIFY(testing::unnamedControls(&bar).isEmpty());
    }

    // The header's market line and connection tile follow the links.
    void headerFollowsTheLinks() {
        // Freshly built links have no market phase and both connections down, which the header
        // shows as a dash, "offline" and "off".
        app::connections::ServerLinks links;
        int searches = 0, bells = 0;
        // The first callback belongs to the search tile and the second to the bell. Separate
        // counters would show it if the two were swapped.
        app::page_set::ui::BasePageHeader header(links, {[&] { ++searches; }, [&] { ++bells; }});
        QCOMPARE(header.marketLineText(), QStringLiteral("MKT: —"));
        QCOMPARE(header.connectionTipLines(), (QStringList{"●  Server offline", "●  Feed off"}));
        // The links change after the header was built and the header itself is not called, so the
        // new texts can only come from its following the links.
        links.setMarketPhase(QStringLiteral("POST-CLOSE"));
        links.setMessageLink(true);
        links.setFeedLink(true);
        QCOMPARE(header.marketLineText(), QStringLiteral("MKT: POST-CLOSE"));
        QCOMPARE(header.connectionTipLines(), (QStringList{"●  Server connected", "●  Feed live"}));
        QVERIFY(!header.badgeShown());
        // The badge is driven by this state and not by the links: it was still hidden after all
        // three link changes.
        header.setState({QStringLiteral("cust01"), 2});
        QVERIFY(header.badgeShown());
        header.searchTile()->click();
        header.bell()->click();
        QCOMPARE(searches, 1);
        QCOMPARE(bells, 1);
        QVERIFY(testing::unnamedControls(&header).isEmpty());
    }

    // Remove Account shows only for several accounts and only works while a default is saved.
    void defaultAccountPage() {
        SessionFixture f;
        UserEntity user;
        user.success = true;
        user.username = QStringLiteral("ahmed");
        f.store.saveUserEntity(user);
        const QStringList codes{"C10001", "C10002"};
        app::accounts::DefaultAccountController c(
            {&f.store, &f.notifier, [&] { return codes; }, {}});
        // The controller is started before either page is built, with a user in the store but no
        // default account saved.
        c.start();
        // Built with one code and false, the page has no remove button at all: the accessor gives
        // null, so callers must check it before use.
        app::accounts::ui::SetDefaultAccountPage single(c, {"C10001"}, false);
        QVERIFY(!single.removeButton());
        app::accounts::ui::SetDefaultAccountPage page(c, codes, true);
        // With two codes the button exists, but stays disabled until a default has been saved.
        QVERIFY(!page.removeButton()->isEnabled());
        // The page set's account field: only A-Z and 0-9 come in, the codes holding the text are
        // offered.
        auto* field =
            testing::enclosing<app::ui_kit::ui::AllPageSuggestionField>(page.accountField());
        // Looked up from the inner line edit outwards; null would mean that the page uses some
        // other kind of field.
        QVERIFY(field);
        // The lowercase "c" and the hyphen are dropped and "2" stays. Matching looks inside the
        // code and not only at its start: "C10002" contains a 2, "C10001" does not.
        QTest::keyClicks(page.accountField(), QStringLiteral("c-2"));
        QCOMPARE(page.accountField()->text(), QStringLiteral("2"));
        QCOMPARE(field->suggestions(), QStringList{"C10002"});
        // Picking a suggestion must reach the controller's input as well as the visible text,
        // because that input is what gets saved.
        field->pick(0);
        QCOMPARE(c.accountInput, QStringLiteral("C10002"));
        // The same code is now typed by hand, so saving is checked for typed text and not only for
        // a picked suggestion.
        page.accountField()->clear();
        QTest::keyClicks(page.accountField(), QStringLiteral("C10002"));
        page.doneButton()->click();
        QCOMPARE(f.notifier.texts().last(), QStringLiteral("Default Account saved."));
        // The page was not rebuilt, so saving has to enable the button in place; removing the
        // default disables it again and empties the field.
        QVERIFY(page.removeButton()->isEnabled());
        page.removeButton()->click();
        QCOMPARE(f.notifier.texts().last(), QStringLiteral("Default Account removed."));
        QVERIFY(page.accountField()->text().isEmpty());
        QVERIFY(!page.removeButton()->isEnabled());
        QVERIFY(testing::unnamedControls(&page).isEmpty());
    }

    // "Get" pressed while the account suggestions show closes them and gets, in one press.
    void getWhileSuggestionsShow() {
        QWidget window;
        int gets = 0;
        // The window is the row's parent and deletes it, so the test must not.
        auto* row = new app::ui_kit::ui::AccountNumberRow({[&] { ++gets; }, {}, 25}, &window);
        row->setAccountCodes({"C10001", "C10002"});
        window.resize(480, 120);
        row->resize(480, 60);
        window.show();
        window.activateWindow();
        // Keyboard focus and the completer's list depend on an active window, so going on earlier
        // would make the test depend on timing.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        row->accountField()->setFocus();
        // "C1" begins both codes, so there is something to offer and the list opens.
        QTest::keyClicks(row->accountField(), QStringLiteral("C1"));
        QTRY_VERIFY(row->suggestionField()->isListShown());
        // While the list is open it takes every press, as the window system hands it the grab.
        QWidget* list = row->suggestionField()->findChild<QCompleter*>()->popup();
        // The button's centre is turned into screen coordinates and then into the list's own, as
        // the two are separate top-level windows. The press thus reaches the list at a point that
        // lies outside it and over the button.
        const QPoint onGet = row->getButton()->mapToGlobal(row->getButton()->rect().center());
        // The press goes to the list and the release to the button, as happens when a popup closes
        // on a press. The button itself sees no press, so a plain click handler alone would miss
        // this tap.
        QTest::mousePress(list, Qt::LeftButton, {}, list->mapFromGlobal(onGet));
        QTest::mouseRelease(row->getButton(), Qt::LeftButton, {},
                            row->getButton()->rect().center());
        // Polled, since the action may only run once the event loop turns.
        QTRY_COMPARE(gets, 1);
        QVERIFY(!row->suggestionField()->isListShown());
    }

    // The sign-in page's market summary, by what the two loads returned.
    void loginTopSection_data() {
        QTest::addColumn<QJsonArray>("indexRows");
        QTest::addColumn<bool>("indexOk");
        QTest::addColumn<QString>("changeLine");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("tone"); // 1 rising, 0 neutral, -1 falling
        // A refused index reply leaves no change line, and the arrow keeps its starting look: up,
        // in the neutral colour.
        QTest::newRow("no index data yet") << QJsonArray{} << false << "" << true << 0;
        // -12.5 on an index of 1250 is -1.00 percent. The sign shows both in the change and in the
        // percentage.
        QTest::newRow("a fall of one percent") << QJsonArray{QJsonArray{"1250", "-12.5", "1500000"}}
                                               << true << "-12.50 (-1.00%)" << false << -1;
        // 12.5 on 1000 is 1.25 percent, and a rise is written without a plus sign.
        QTest::newRow("a rise") << QJsonArray{QJsonArray{"1000", "12.5", "10"}} << true
                                << "12.50 (1.25%)" << true << 1;
        // A percentage of zero cannot be worked out, so it reads "0.0%" and the colour is neutral.
        // The arrow still points up, because its direction follows the change of 5 and not the
        // percentage.
        QTest::newRow("an index of zero")
            << QJsonArray{QJsonArray{"0", "5", "10"}} << true << "5.00 (0.0%)" << true << 0;
    }
    void loginTopSection() {
        QFETCH(QJsonArray, indexRows);
        QFETCH(bool, indexOk);
        QFETCH(QString, changeLine);
        QFETCH(bool, up);
        QFETCH(int, tone);
        SessionFixture f;
        // Names the columns of the rows above in their order: index, change, volume. The figures
        // are text, which the loader insists on.
        const QJsonArray header{"current_index", "net_change", "volume_traded"};
        f.api.reply("/pub/exchange/single-exst",
                    indexOk
                        ? QJsonObject{{"success", true},
                                      {"execTime", 0.1},
                                      {"header", header},
                                      {"data", indexRows}}
                        : QJsonObject{{"success", false}, {"execTime", 0.1}, {"msg", "closed"}});
        // The leaders reply succeeds with no rows, so it adds no toast of its own and the toast
        // list checked at the end holds the index error alone.
        f.api.reply("/pub/exchange/top-leaders",
                    QJsonObject{{"success", true},
                                {"execTime", 0.1},
                                {"header", QJsonArray{"symbol", "price", "volume", "net_change"}},
                                {"data", QJsonArray{}}});
        LoginMarketSummary summary(f.services());
        // Built before the loads run, so it has to pick up their results as they come in.
        ui::LoginTopSection top(summary);
        // The two loads are independent, and each is run to its end before anything is compared.
        QCoro::waitFor(summary.loadSingleExchangeIndex());
        QCoro::waitFor(summary.loadTopLeaders());
        QCOMPARE(top.arrowUp(), up);
        // The expected colours are taken from the widget's own theme, so the check holds whichever
        // theme is active.
        const app::ui_kit::ui::ThemeColors c = app::ui_kit::ui::ThemeColors::of(&top);
        QCOMPARE(top.arrowColour(), tone > 0 ? c.rising() : tone < 0 ? c.falling() : c.neutral());
        // The packaged arrow, drawn in that colour: no text character stands in for it.
        QCOMPARE(top.arrowImagePath(),
                 up ? QStringLiteral("assets/vectors/rounded_arrow_up.svg")
                    : QStringLiteral("assets/vectors/rounded_arrow_down.svg"));
        QVERIFY(top.arrow()->text().isEmpty());
        const QImage arrow = top.arrow()->pixmap().toImage();
        // Counts pixels that are fully opaque and of exactly the arrow's colour. Blended edge
        // pixels are left out, and the low bound of 20 only has to tell a drawn arrow from an
        // empty or wrongly tinted picture.
        int inked = 0;
        for (int y = 0; y < arrow.height(); ++y)
            for (int x = 0; x < arrow.width(); ++x)
                inked += arrow.pixelColor(x, y).alpha() == 255 &&
                         arrow.pixelColor(x, y).rgb() == top.arrowColour().rgb();
        QVERIFY2(inked > 20, qPrintable(QString::number(inked)));
        QVERIFY(top.leaderLines().isEmpty());
        if (indexOk) {
            // Three lines in a fixed order, with the change and its percentage in the middle.
            QCOMPARE(top.indexLines().size(), 3);
            QCOMPARE(top.indexLines().at(1), changeLine);
            // "Volume" and its figure stand apart, each a label of its own.
            auto* volume = top.findChild<QWidget*>(QStringLiteral("indexVolume"));
            // Found by object name, so renaming that widget breaks this lookup.
            QVERIFY(volume);
            QCOMPARE(volume->findChildren<QLabel*>().size(), 2);
            QCOMPARE(volume->findChildren<QLabel*>().first()->text(), QStringLiteral("Volume"));
        } else {
            // A refused load leaves the lines empty and raises one toast made of the load's own
            // prefix and the server's message.
            QVERIFY(top.indexLines().isEmpty());
            QCOMPARE(f.notifier.texts(), QStringList{"KSE100 Error: closed"});
        }
    }

    // The account-opening choices: each picture in a round avatar above its label.
    // The page set's sign-in form draws the kit field underlined, with its icons and the eye;
    // Enter on the Login ID moves on to the password.
    void signInFormUsesTheKitField() {
        SessionFixture f;
        SignInController c(f.services());
        LoginMarketSummary market(f.services());
        // The page needs a navigator, but nothing in this test navigates, so an empty table and
        // registry are enough.
        const app::core::RouteTable table;
        app::core::ServiceRegistry registry;
        app::core::Navigator nav(table, registry);
        ui::SignInPage page(c, market, nav, {}, f.clock);
        page.resize(480, 900);
        page.show();
        // Focus can only move in a window that is really shown, and the last check reads the
        // application's focus widget.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        for (ui::SignInField* field : {page.userIdField(), page.passwordField()}) {
            // Goes from the line edit out to the field that encloses it. Null means that the input
            // is not inside the shared kit field.
            auto* kit = testing::enclosing<app::ui_kit::ui::AppTextFormField>(field->input());
            QVERIFY(kit);
            QVERIFY(kit->box()->isUnderlined());
        }
        // The eye must sit inside the field's own box and not beside it.
        QVERIFY(
            page.passwordField()->field()->box()->isAncestorOf(page.passwordField()->eyeButton()));
        QCOMPARE(page.passwordField()->input()->echoMode(), QLineEdit::Password);
        // One click on the eye shows the password by switching the echo mode; the text itself is
        // not touched.
        page.passwordField()->eyeButton()->click();
        QCOMPARE(page.passwordField()->input()->echoMode(), QLineEdit::Normal);
        page.userIdField()->input()->setFocus();
        QTest::keyClicks(page.userIdField()->input(), QStringLiteral("cust01"));
        // The controller follows the typing key by key, before any submit.
        QCOMPARE(c.userIdInput, QStringLiteral("cust01"));
        // On the Login ID, Return moves the focus on. The password field was clicked on its eye
        // only, so the focus found there comes from this key.
        QTest::keyClick(page.userIdField()->input(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), page.passwordField()->input());
    }

    // "/ForgetPassword": the kit field in its own box; the e-mail check runs on each edit and
    // shows on the field's error line; Enter on the Login ID moves to the e-mail.
    void forgetPasswordPageUsesTheKitField() {
        SessionFixture f;
        ForgotPasswordPageController c(f.services());
        ui::ForgetPasswordPage page(c);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The cast gives null when the button is of another class, so this pins the shared back
        // arrow.
        QVERIFY(qobject_cast<app::ui_kit::ui::BackArrowButton*>(page.backButton()));
        for (ui::SignInField* field : {page.userIdField(), page.emailField()}) {
            auto* kit = testing::enclosing<app::ui_kit::ui::AppTextFormField>(field->input());
            QVERIFY(kit);
            // The opposite of the sign-in form, where the same field is drawn underlined.
            QVERIFY(!kit->box()->isUnderlined());
        }
        page.userIdField()->input()->setFocus();
        QTest::keyClick(page.userIdField()->input(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), page.emailField()->input());
        // The text stops after one letter of the address's ending, which is refused at once,
        // without Return or a loss of focus. The two letters typed next complete it and clear the
        // error.
        QTest::keyClicks(page.emailField()->input(), QStringLiteral("ayesha@example.c"));
        QCOMPARE(page.emailField()->field()->errorText(), QStringLiteral("Invalid email address."));
        QVERIFY(page.emailField()->field()->box()->hasError());
        QTest::keyClicks(page.emailField()->input(), QStringLiteral("om"));
        QVERIFY(page.emailField()->errorText().isEmpty());
        // The controller holds the completed text, so the earlier error did not keep the edits
        // from reaching it.
        QCOMPARE(c.emailText, QStringLiteral("ayesha@example.com"));
    }

    void accountChoiceIsARoundPictureOverItsLabel_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("size");
        QTest::newRow("digital") << "Digital Account"
                                 << "assets/images/digital_account_opening_icon.png" << 50;
        // The second picture is larger than the first, 60 against 50, so a fixed size inside the
        // button would fail one of the rows.
        QTest::newRow("asaan") << "Asaan Connect"
                               << "assets/images/asaan_connect_icon.png" << 60;
    }
    void accountChoiceIsARoundPictureOverItsLabel() {
        QFETCH(QString, label);
        QFETCH(QString, image);
        QFETCH(int, size);
        QWidget sheet;
        QToolButton* choice = ui::accountChoiceButton(label, image, size, &sheet);
        QCOMPARE(choice->text(), label);
        QCOMPARE(choice->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // Rendered at the button's own icon size, so the pixels checked are those that the button
        // shows.
        const QImage avatar = choice->icon().pixmap(choice->iconSize()).toImage();
        // The avatar is larger than its picture on both sides, which leaves a rim for the round
        // background.
        QVERIFY(avatar.width() > size && avatar.height() > size);
        // Round: the corners are clear, the middle is the picture.
        QCOMPARE(avatar.pixelColor(1, 1).alpha(), 0);
        // Taken two pixels in from the far edge, matching (1, 1) at the near one. A square
        // background would be opaque at both points.
        QCOMPARE(avatar.pixelColor(avatar.width() - 2, avatar.height() - 2).alpha(), 0);
        QCOMPARE(avatar.pixelColor(avatar.width() / 2, avatar.height() / 2).alpha(), 255);
    }

    void leadersLines() {
        SessionFixture f;
        // Two rows, one in thousands and one in millions, cover both volume suffixes.
        f.api.reply("/pub/exchange/top-leaders",
                    QJsonObject{{"success", true},
                                {"execTime", 0.1},
                                {"header", QJsonArray{"symbol", "price", "volume", "net_change"}},
                                {"data", QJsonArray{QJsonArray{"OGDC", "101.5", "2500", "-1.5"},
                                                    QJsonArray{"HBL", "90", "1200000", "0.5"}}}});
        LoginMarketSummary summary(f.services());
        ui::LoginTopSection top(summary);
        QCoro::waitFor(summary.loadTopLeaders());
        // The price gets two decimals and the volume is scaled: 2500 reads "2.50K" and 1200000
        // reads "1.20M". The net change is part of the table but not of the line.
        QCOMPARE(top.leaderLines(), (QStringList{"OGDC 101.50 2.50K", "HBL 90.00 1.20M"}));
    }

    // A sign-in table of another shape fails its load whole: the toast says so, the log line
    // carries the load's error prefix, and what was shown stays.
    void loginSummaryRefusesMisshapenReplies_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("toast");
        const QJsonArray index{"current_index", "net_change", "volume_traded"};
        const QJsonArray leaders{"symbol", "price", "volume", "net_change"};
        // The first row is good and only the second has a bare 5 where text is expected. One bad
        // cell has to refuse the whole table and not just its own row.
        QTest::newRow("index figure as a number")
            << "/pub/exchange/single-exst"
            << QJsonObject{{"success", true},
                           {"execTime", 0.1},
                           {"header", index},
                           {"data",
                            QJsonArray{QJsonArray{"1000", "5", "10"}, QJsonArray{"1000", 5, "10"}}}}
            << "KSE100 failed: ";
        // "success" alone is not enough: without execTime the reply counts as malformed and not as
        // an empty result.
        QTest::newRow("index without execTime")
            << "/pub/exchange/single-exst" << QJsonObject{{"success", true}} << "KSE100 failed: ";
        QTest::newRow("leader price as a number")
            << "/pub/exchange/top-leaders"
            << QJsonObject{{"success", true},
                           {"execTime", 0.1},
                           {"header", leaders},
                           {"data", QJsonArray{QJsonArray{"OGDC", 101.5, "2500", "-1.5"}}}}
            << "Movers failed: ";
        // A well-formed refusal is a different case: the toast says "Error" with the server's
        // message, where a malformed reply says "failed".
        QTest::newRow("leaders refused")
            << "/pub/exchange/top-leaders"
            << QJsonObject{{"success", false}, {"execTime", 0.1}, {"msg", "later"}}
            << "Movers Error: later";
    }
    void loginSummaryRefusesMisshapenReplies() {
        QFETCH(QString, path);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, toast);
        SessionFixture f;
        f.api.reply(path, reply);
        LoginMarketSummary summary(f.services());
        QStringList logged;
        // The pointer is set before the handler goes in, so the first line logged is already kept.
        g_logged = &logged;
        const QtMessageHandler previous = qInstallMessageHandler(keepLogLine);
        // A failing QVERIFY returns from the test at once. The guard puts the old handler back in
        // that case too; otherwise later messages would be written into a list that no longer
        // exists. The handler is replaced first and the pointer cleared after it.
        const auto restore = qScopeGuard([previous] {
            qInstallMessageHandler(previous);
            g_logged = nullptr;
        });
        // Only the load that belongs to the row's path is run, since only that path has a reply.
        if (path.endsWith(u"single-exst"))
            QCoro::waitFor(summary.loadSingleExchangeIndex());
        else
            QCoro::waitFor(summary.loadTopLeaders());
        // The summary is new, so both flags start out false and must still be false after the
        // refused reply.
        QVERIFY(!summary.indexLoaded() && !summary.leadersLoaded());
        QCOMPARE(f.notifier.texts().size(), 1);
        QVERIFY2(f.notifier.texts().first().startsWith(toast),
                 qPrintable(f.notifier.texts().first()));
        // Only malformed replies are looked up in the log. The prefix is made from the toast's
        // first word, so "Movers failed: " becomes "Movers Error: ".
        if (toast.endsWith(u"failed: ")) {
            const QString prefix = toast.section(u' ', 0, 0) + QStringLiteral(" Error: ");
            QVERIFY2(std::any_of(logged.cbegin(), logged.cend(),
                                 [&](const QString& l) { return l.startsWith(prefix); }),
                     qPrintable(logged.join(u'|')));
        }
    }

    // Toggling a switch rebuilds only its own row.
    void preferencesRows() {
        engine::PreferenceStore prefs;
        app::core::PreferencesPageController c(prefs);
        app::page_set::ui::PreferencesPage page(c, {});
        // Nothing is stored yet, so these are the defaults: the slide switch on and the leverage
        // switch off.
        QVERIFY(page.slideSwitch()->value());
        QVERIFY(!page.leverageSwitch()->value());
        QTest::mouseClick(page.leverageSwitch(), Qt::LeftButton);
        QVERIFY(page.leverageSwitch()->value());
        // The counters leave out the first build, which is why the untouched row stands at 0 and
        // the toggled one at 1.
        QCOMPARE(page.leverageRowBuilds(), 1);
        QCOMPARE(page.slideRowBuilds(), 0);
        // The optional tells a stored true from a key that was not written, so this proves that
        // the toggle was saved and not just shown.
        QCOMPARE(prefs.getBool("is_Leverage"), std::optional<bool>(true));
        QVERIFY(testing::unnamedControls(&page).isEmpty());
    }

    // The settings entries open their routes.
    void settingsEntries() {
        QStringList opened;
        app::page_set::ui::SettingsPage page([&](const QString& r) { opened << r; }, {});
        // findChildren returns children in the order they were created, and the list of routes
        // expected at the end relies on that order.
        const auto tiles = page.findChildren<app::ui_kit::ui::SettingsMenuTile*>();
        QCOMPARE(tiles.size(), 5);
        for (auto* tile : tiles) {
            // White line icons show only in the accent tint.
            auto* icon = tile->findChild<app::ui_kit::ui::AppImage*>();
            QVERIFY(icon);
            // Compared with the tile's own palette, so the tint has to follow the theme and may
            // not be missing.
            QCOMPARE(icon->tint(),
                     std::optional<QColor>(tile->palette().color(QPalette::Highlight)));
            tile->click();
        }
        QCOMPARE(opened, (QStringList{"/Appearance", "/ChangePassword", "/ChangePin",
                                      "/Preferences", "/DefaultAccount"}));
        QVERIFY(testing::unnamedControls(&page).isEmpty());
    }

    // Five taps on the picture ask for the day's socket-log code: a wrong code gives nothing and
    // stays in the field (also when the dialog is asked for again), the right one opens the log.
    void hiddenSocketLogEntry() {
        // Any key will do here, as the test works out the expected code from the same one.
        const QByteArray key("sandbox-socket-log-key");
        QStringList opened;
        app::page_set::ui::SettingsPage page([&](const QString& r) { opened << r; }, {}, key);
        page.show();
        const auto tapPicture = [&](int times) {
            for (int i = 0; i < times; ++i)
                QTest::mouseClick(page.settingsPicture(), Qt::LeftButton);
        };
        // Four taps must do nothing visible. The fifth opens the dialog and sets the count back to
        // 0, so the next opening again takes five.
        tapPicture(4);
        QVERIFY(!page.codeDialog());
        tapPicture(1);
        QVERIFY(page.codeDialog());
        QCOMPARE(page.controller().taps(), 0);
        auto* field = page.codeDialog()->findChild<QLineEdit*>();
        auto* ok = page.codeDialog()->findChild<app::ui_kit::ui::AppButton*>();
        QVERIFY(field && ok);
        QVERIFY(testing::unnamedControls(page.codeDialog()).isEmpty());
        // Uses the same function and the same date source as a real entry, so the test does not
        // depend on the day it runs.
        const QString code = app::core::socketLogAccessCode(key, QDate::currentDate());
        // The day's code could happen to be 123456, in which case the other number is used; the
        // wrong code is therefore wrong on any day.
        const QString wrong = code == QLatin1String("123456") ? "654321" : "123456";
        // Types "123x-456"; the field drops the letter and the hyphen and keeps "123456".
        QTest::keyClicks(field, wrong.left(3) + "x-" + wrong.mid(3)); // digits only
        QCOMPARE(field->text(), wrong);
        ok->click();
        // After a wrong code the dialog stays open and no route is opened.
        QVERIFY(page.codeDialog());
        QVERIFY(opened.isEmpty());
        page.codeDialog()->close();
        // Closing ends in the event loop, so the pointer is polled until the page reports no
        // dialog.
        QTRY_VERIFY(!page.codeDialog());
        tapPicture(5);
        QVERIFY(page.codeDialog());
        // Looked up afresh, because the earlier pointer belonged to the dialog that was closed.
        // The wrong code is back in the new field, so it was kept by the controller and not by the
        // dialog.
        field = page.codeDialog()->findChild<QLineEdit*>();
        QCOMPARE(field->text(), wrong);
        field->setText(code);
        // Return confirms just as the button does.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(opened, QStringList{"/WebSocketLogs"});
        QTRY_VERIFY(!page.codeDialog());
        // Only a code that was accepted is wiped, so the next opening starts with an empty field.
        QVERIFY(page.controller().typedCode().isEmpty());
    }

    // The day's code: six digits from the key and the date; no key, no code.
    void socketLogAccessCodeRule() {
        // A fixed day and fixed keys give the same codes on each run. This matters for the checks
        // that two codes differ, as two six-digit codes could coincide by chance for other inputs.
        const QDate day(2027, 1, 1);
        const QString code = app::core::socketLogAccessCode("k1", day);
        QCOMPARE(code.size(), 6);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch());
        // The same key and day must give the same code again, since the dialog's check works it
        // out anew.
        QCOMPARE(app::core::socketLogAccessCode("k1", day), code);
        QVERIFY(app::core::socketLogAccessCode("k1", day.addDays(1)) != code);
        QVERIFY(app::core::socketLogAccessCode("k2", day) != code);
        QVERIFY(app::core::socketLogAccessCode({}, day).isEmpty());
        app::core::SettingsController none({});
        none.setTypedCode(QString());
        // Without a key the day's code is empty and so is the typed one. Both being equal must not
        // count as a match, or an empty entry would open the log.
        QVERIFY(!none.confirmCode(day));
        none.setTypedCode(QStringLiteral("000000"));
        QVERIFY(!none.confirmCode(day));
    }

    // The two change pages: their inputs in order (the PIN ones in clear), what is sent from
    // what was typed, and that only a change that went through empties them and says so.
    void credentialPages_data() {
        // The typed texts follow the order of the page's inputs: three for a password, four for a
        // PIN, where the current password comes first.
        QTest::addColumn<bool>("pin");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QByteArray>("reply"); // empty: nothing is sent
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("password changed")
            << false << QStringList{"Old#1", "New#2", "New#2"}
            << QByteArray("{\"success\":true,\"msg\":\"\"}")
            << QByteArray("{\"oldPass\":\"Old#1\",\"newPass\":\"New#2\",\"conPass\":\"New#2\"}")
            << QStringList{} // the page's success dialog, no toast besides
            << QStringList{"Password Changed|Your password has been successfully changed|OK"};
        // The mismatch is found on the page, so no reply is set up and no call is expected.
        QTest::newRow("passwords differ")
            << false << QStringList{"Old#1", "New#2", "New#3"} << QByteArray() << QByteArray()
            << QStringList{"Passwords do not match"} << QStringList{};
        QTest::newRow("pin changed")
            << true << QStringList{"Secret#1", "1111", "2222", "2222"}
            << QByteArray("{\"success\":true,\"msg\":\"\"}")
            << QByteArray("{\"pass\":\"Secret#1\",\"oldPin\":\"1111\",\"newPin\":\"2222\","
                          "\"conPin\":\"2222\"}")
            << QStringList{} << QStringList{"Change Pin|Your pin has been successfully changed|OK"};
        // The request goes out as for a good change, but the server's message comes back as a
        // toast and the success dialog must not appear.
        QTest::newRow("pin refused")
            << true << QStringList{"Secret#1", "1111", "2222", "2222"}
            << QByteArray("{\"success\":false,\"msg\":\"Current PIN is incorrect\"}")
            << QByteArray("{\"pass\":\"Secret#1\",\"oldPin\":\"1111\",\"newPin\":\"2222\","
                          "\"conPin\":\"2222\"}")
            << QStringList{"Current PIN is incorrect"} << QStringList{};
        // The page has no length rule of its own: the server judges the PIN.
        QTest::newRow("pin of three digits")
            << true << QStringList{"Secret#1", "1111", "222", "222"}
            << QByteArray("{\"success\":true,\"msg\":\"\"}")
            << QByteArray("{\"pass\":\"Secret#1\",\"oldPin\":\"1111\",\"newPin\":\"222\","
                          "\"conPin\":\"222\"}")
            << QStringList{} << QStringList{"Change Pin|Your pin has been successfully changed|OK"};
    }
    void credentialPages() {
        QFETCH(bool, pin);
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, sent);
        QFETCH(QStringList, toasts);
        QFETCH(QStringList, dialogs);
        SessionFixture f;
        QStringList savedPasswords, replacedPins;
        CredentialChangeDeps d;
        d.api = &f.api;
        // Both paths are given, and the reply set below lies under the second one, so a request
        // sent to the other would not be counted.
        d.paths = {"/pub", "/priv"};
        d.network = &f.network;
        d.notifier = &f.notifier;
        // The parameter is taken by value because this is a coroutine, which may outlive the
        // caller's string. Returning true reports the password as saved.
        d.saveStoredPassword = [&](QString p) -> QCoro::Task<bool> {
            savedPasswords << p;
            co_return true;
        };
        d.replaceRememberedPin = [&](const QString& p) { replacedPins << p; };
        const QString path = pin ? "/priv/auth/pin" : "/priv/auth/password";
        // With no reply set up, the call count of 0 further down is what shows that nothing was
        // sent.
        if (!reply.isEmpty())
            f.api.reply(path, QJsonDocument::fromJson(reply).object());
        using Page = app::page_set::ui::ChangeCredentialPage;
        Page page(pin ? Page::Kind::pin : Page::Kind::password, d, [] {});
        page.resize(480, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QStringList labels;
        QList<bool> obscured;
        for (const auto* field : page.fields()) {
            labels << field->label();
            // Read before anything is clicked, so these are the states in which the page opens.
            obscured << field->isObscured();
        }
        const QStringList expectedLabels =
            pin ? QStringList{"Current Password", "Old Pin", "New Pin", "Confirm Pin"}
                : QStringList{"Current Password", "New Password", "Confirm Password"};
        const QList<bool> expectedObscured =
            pin ? QList<bool>{true, false, false, false} : QList<bool>{true, true, true};
        QCOMPARE(labels, expectedLabels);
        QCOMPARE(obscured, expectedObscured);
        // The inputs are the shared secret field: its eye flips its own input, and a PIN input
        // takes four digits only.
        auto* first = page.fields().first();
        QTest::mouseClick(first->eyeButton(), Qt::LeftButton);
        QVERIFY(!first->isObscured());
        QCOMPARE(first->input()->echoMode(), QLineEdit::Normal);
        // The second input is the new password on one page, hidden, and the old PIN on the other,
        // in clear. Either way it must not have changed with the first one's eye.
        QVERIFY(page.fields().at(1)->isObscured() == !pin);
        QTest::mouseClick(first->eyeButton(), Qt::LeftButton);
        QCOMPARE(first->input()->echoMode(), QLineEdit::Password);
        if (pin) {
            QLineEdit* oldPin = page.fields().at(1)->input();
            // The "a" is dropped and the fifth digit is refused, so "12a345" leaves "1234". The
            // field is cleared afterwards so that the row's texts start from an empty page.
            QTest::keyClicks(oldPin, "12a345");
            QCOMPARE(oldPin->text(), QString("1234"));
            oldPin->clear();
        }
        // The row has as many texts as the page has inputs, so the index is valid on both pages.
        for (int i = 0; i < typed.size(); ++i)
            page.fields().at(i)->input()->setText(typed.at(i));
        QTest::mouseClick(page.updateButton(), Qt::LeftButton);
        // Waits for the dialog, then for the toast. In rows that expect no dialog the first wait
        // passes at once and the second does the waiting; the dialogs are therefore compared again
        // below, to catch one that came up meanwhile.
        QTRY_COMPARE(f.notifier.dialogs, dialogs);
        QTRY_COMPARE(f.notifier.texts(), toasts);
        QCOMPARE(f.api.countCalls(path), sent.isEmpty() ? 0 : 1);
        // The body is compared byte for byte, so the order of the members counts as well as their
        // values.
        if (!sent.isEmpty())
            QCOMPARE(f.api.calls.last().body, sent);
        QCOMPARE(f.notifier.dialogs, dialogs);
        // Only the rows with a successful change expect a dialog, so its presence stands for
        // success in the checks that follow.
        const bool changed = !dialogs.isEmpty();
        QStringList left;
        for (const auto* field : page.fields())
            left << field->input()->text();
        // After a change each input is empty; after a refusal or a mismatch the texts stay, so the
        // user can correct them without typing all again.
        QCOMPARE(left, changed ? QStringList(typed.size(), QString()) : typed);
        // The remembered secrets follow a change that went through, and only that.
        QCOMPARE(savedPasswords, changed && !pin ? QStringList{typed.at(1)} : QStringList{});
        // The new PIN is at index 2, as the PIN page's list starts with the password and the old
        // PIN; on the password page the new password is at index 1. Each page must leave the
        // other's secret alone.
        QCOMPARE(replacedPins, changed && pin ? QStringList{typed.at(2)} : QStringList{});
        QVERIFY(!page.updateButton()->accessibleName().isEmpty());
    }
};

// The pages are widgets and need a full QApplication, which this macro creates before running the
// slots.
QTEST_MAIN(TestPageSetPages)
#include "test_page_set_pages.moc"
