/*
 * Checks that toasts, confirm dialogs, error lines and field errors are announced as accessibility
 * alerts with the right text. Each test creates its AlertCapture before it triggers a notice,
 * since an alert raised earlier would be missed, and then compares the collected texts in order.
 * Toasts run on a FakeClock, so the queue moves on when the test advances the time. The toast and
 * error line tests also query the widget's accessible interface for its role and name.
 */
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/common/accessible_alert.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/feedback/confirm_dialogs.h"
#include "app/ui_kit/ui/feedback/modal_route.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "engine/api/clock.h"
#include "support/alert_capture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

using namespace app::ui_kit;
using namespace app::ui_kit::ui;

// Notices are painted; these read them through QAccessible, as a screen reader does.
class TestAccessibleAlerts : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window() {
        // The caller owns the window and keeps it to the end of the test, because the widgets
        // under test are given it as a bare pointer.
        auto win = std::make_unique<QWidget>();
        win->resize(1000, 700);
        win->show();
        return win;
    }

private Q_SLOTS:
    void toastIsAnAlertWithItsText_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("heard");
        // With no title the message is heard alone, with no blank line before it.
        QTest::newRow("refused sign-in") << ""
                                         << "Login : The server certificate is invalid."
                                         << "Login : The server certificate is invalid.";
        QTest::newRow("lost connection")
            << "" << QString::fromUtf8("Internet connection lost \u2014 please login again")
            << QString::fromUtf8("Internet connection lost \u2014 please login again");
        // Title and message are joined by a line break into one alert.
        QTest::newRow("refused order, titled") << "Error"
                                               << "Order not sent"
                                               << "Error\nOrder not sent";
        // An empty message is replaced, so the alert has something to say.
        QTest::newRow("empty message") << ""
                                       << ""
                                       << "No message";
    }
    void toastIsAnAlertWithItsText() {
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, heard);
        AlertCapture alerts;
        engine::FakeClock clock;
        auto win = window();
        // Declared after the clock and the window, so it is destroyed before both. The other way
        // round, the window could try to delete a child that lives on the stack.
        ToastHost host(win.get(), clock);
        // The message comes before the title here, the reverse of the table's columns.
        showTitledToast(host, message, title);
        QCOMPARE(alerts.texts, QStringList{heard});
        // The alert has to name the toast itself as its source, because a screen reader goes to
        // that object for the text. value(0) gives a null pointer when there is none, where an
        // index would assert.
        QCOMPARE(alerts.sources.value(0).data(), static_cast<QObject*>(host.currentWidget()));
        QCOMPARE(host.currentWidget()->accessibleName(), heard);
        // Reads the name and role back through the interface, as the alert event alone does not
        // prove that the widget can be asked for them.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(host.currentWidget());
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::AlertMessage);
        QCOMPARE(iface->text(QAccessible::Name), heard);
    }

    // A queued notice is heard when it shows, not when it is asked for.
    void queuedToastIsHeardWhenItShows() {
        AlertCapture alerts;
        engine::FakeClock clock;
        auto win = window();
        ToastHost host(win.get(), clock);
        showPlainToast(host, QStringLiteral("First"));
        showPlainToast(host, QStringLiteral("Second"));
        QCOMPARE(alerts.texts, QStringList{"First"});
        // "First" takes kTransitionMs to come in and then stays for 3000 ms. After that it is
        // still on its way out, so "Second" is not heard until another kTransitionMs has passed.
        clock.advance(ToastHost::kTransitionMs);
        clock.advance(3000);
        QCOMPARE(alerts.texts, QStringList{"First"});
        clock.advance(ToastHost::kTransitionMs);
        QCOMPARE(alerts.texts, (QStringList{"First", "Second"}));
    }

    void dialogTextIsAnAlert() {
        AlertCapture alerts;
        auto win = window();
        ModalStack stack(win.get());
        ConfirmDialogOptions o;
        o.title = QStringLiteral("Order");
        o.message = QStringLiteral("Order rejected: price out of band");
        showConfirmDialog(stack, o);
        // Title and message make one alert of two lines; two separate alerts would fail.
        QCOMPARE(alerts.texts, QStringList{"Order\nOrder rejected: price out of band"});
    }

    void errorLineAnnouncesEachNewText() {
        AlertCapture alerts;
        // The line is never shown in this test, so its alerts come from the change of text alone.
        ErrorLine line;
        line.setText(QStringLiteral("Order failed: not sent"));
        line.setText(QStringLiteral("Order failed: not sent")); // unchanged: heard once
        line.setText(QString());                                // cleared: nothing to hear
        line.setText(QStringLiteral("Cancel failed: not connected"));
        // Four calls give two alerts. The clearing call adds no empty entry to the list.
        QCOMPARE(alerts.texts,
                 (QStringList{"Order failed: not sent", "Cancel failed: not connected"}));
        QCOMPARE(line.text(), QStringLiteral("Cancel failed: not connected"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&line);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::AlertMessage);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Cancel failed: not connected"));
    }

    // A field's own error text is a notice too: typed wrong, the user hears why.
    void fieldErrorsAreHeard() {
        AlertCapture alerts;
        auto win = window();
        app::session::ui::SignInField email(app::session::ui::SignInFieldKind::email,
                                            QStringLiteral("Email"), QString(), win.get());
        // Setting the error by hand is enough to be heard; nothing is typed into this field.
        email.setErrorText(QStringLiteral("Please enter a valid email"));
        QCOMPARE(alerts.texts, QStringList{"Please enter a valid email"});

        AppTextFormField field({}, win.get());
        // The validator returns an empty string for text it accepts, so "abc" would clear the
        // error.
        field.setValidator([](const QString& t) {
            return t.size() < 3 ? QStringLiteral("At least 3 characters") : QString();
        });
        field.show();
        // Both "a" and "ab" are under three characters, so the field is in error from the first
        // key on.
        QTest::keyClicks(field.edit(), QStringLiteral("ab"));
        // Entry 0 is the email alert from above, which puts this field's alert at 1. value() gives
        // an empty string if it never came, so the comparison fails instead of the program
        // stopping.
        QCOMPARE(alerts.texts.value(1), QStringLiteral("At least 3 characters"));
        QCOMPARE(field.errorText(), QStringLiteral("At least 3 characters"));
    }
};

QTEST_MAIN(TestAccessibleAlerts)
#include "test_accessible_alerts.moc"
