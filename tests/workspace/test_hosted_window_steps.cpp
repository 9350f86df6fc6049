// The small start, focus and input steps that hosted windows rest on: the insights account
// prefill, the Account Statement's first focus, Enter in a grouped-number field and the movers
// table's focus target.

#include "app/accounts/account_codes.h"
#include "app/accounts/insights_account_prefill.h"
#include "app/accounts/ui/statement_focus.h"
#include "app/session/session_store.h"
#include "app/session/user_entity.h"
#include "app/ui_kit/ui/controls/grouped_number_field.h"
#include "app/ui_kit/ui/desktop/top_movers_table_frame.h"
#include "session/session_fakes.h"
#include "session/session_fixtures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace app;

// Qt Test runs each slot once for each row of the slot with the same name plus _data, so the
// column names and types there have to match the QFETCH lines.
class TestHostedWindowSteps : public QObject {
    Q_OBJECT
private slots:
    void insightsAccountPrefill_data();
    void insightsAccountPrefill();
    void statementFocusAfterTheFirstFrame_data();
    void statementFocusAfterTheFirstFrame();
    void enterCommitsThenHandsOn_data();
    void enterCommitsThenHandsOn();
    void moversTableSizesAndKeys();
};

// The field is filled only when the record is accepted and a default is stored. The last three
// rows store a default as well, to show that it is not enough by itself.
void TestHostedWindowSteps::insightsAccountPrefill_data() {
    QTest::addColumn<QString>("record"); // "none", "ok", "refused", "unreadable"
    QTest::addColumn<bool>("defaultStored");
    QTest::addColumn<QString>("field");
    QTest::newRow("signed in with a default") << "ok" << true << "C10001";
    QTest::newRow("signed in without a default") << "ok" << false << "";
    QTest::newRow("record refused") << "refused" << true << "";
    QTest::newRow("no record") << "none" << true << "";
    QTest::newRow("unreadable record") << "unreadable" << true << "";
}

void TestHostedWindowSteps::insightsAccountPrefill() {
    QFETCH(QString, record);
    QFETCH(bool, defaultStored);
    QFETCH(QString, field);
    SessionFixture f;
    // Rows without a readable record still need some name to store the default under. This one
    // belongs to no saved user, so the field must stay empty.
    QString username = QStringLiteral("nobody");
    if (record == "ok" || record == "refused") {
        QJsonObject reply = fullSignInReply();
        // The refused reply differs from the accepted one in this flag alone, so an empty field
        // can only be due to the refusal.
        if (record == "refused")
            reply.insert("success", false);
        const session::UserEntity user = session::parseLoginResponse(reply);
        username = user.username;
        f.store.saveUserEntity(user);
    } else if (record == "unreadable") {
        // Written straight to the preferences, because saveUserEntity() takes a whole entity and
        // not raw text.
        f.prefs.setString(session::keys::userEntity, "{not json");
    }
    // Defaults are kept per username, so this has to come after the record has settled the name.
    if (defaultStored)
        f.store.writeDefaultAccount(username, "C10001");
    const accounts::InsightsAccountPrefill got = accounts::prefillInsightsAccount(f.store);
    QCOMPARE(got.accountField, field);
    // A refused record still comes back as a user while its field is empty, so having a user does
    // not mean having an account to fill in.
    QCOMPARE(got.user.has_value(), record == "ok" || record == "refused");
}

// Exactly one code sends the focus past the account field. Three codes, no source and an unloaded
// source all leave the user to choose there.
void TestHostedWindowSteps::statementFocusAfterTheFirstFrame_data() {
    QTest::addColumn<QString>("source"); // "none", "unloaded", or the codes joined by ","
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("focus"); // "account", "after", "untouched"
    QTest::newRow("one account: the input after it") << "C10001" << true << "after";
    QTest::newRow("a dealer's many accounts") << "D20001,D20002,D20003" << true << "account";
    QTest::newRow("no client-list service") << "none" << true << "account";
    QTest::newRow("list not loaded") << "unloaded" << true << "account";
    QTest::newRow("window closed before the frame") << "C10001" << false << "untouched";
}

void TestHostedWindowSteps::statementFocusAfterTheFirstFrame() {
    QFETCH(QString, source);
    QFETCH(bool, shown);
    QFETCH(QString, focus);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* account = new QLineEdit(&window);
    auto* after = new QLineEdit(&window);
    for (QWidget* w : {other, account, after})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The focus starts on a third input, so a step that does nothing can be told from one that
    // picks either field.
    other->setFocus();

    // Only a pointer to the source is handed over, so it has to live until pending() has run.
    accounts::FixedAccountSource codes;
    // "unloaded" keeps a source that was never given a list, while "none" passes a null pointer
    // further down. They are two separate cases with the same result.
    if (source != "unloaded" && source != "none")
        codes.setList({true, source.split(','), {}});
    // The scheduler below stores the step here instead of running it, which lets the test look at
    // the focus both before and after the first frame.
    std::function<void()> pending;
    accounts::ui::focusStatementFieldAfterFirstFrame(
        [&pending](std::function<void()> step) { pending = std::move(step); },
        source == "none" ? nullptr : &codes, {&window, account, after});
    QCOMPARE(QApplication::focusWidget(), other); // nothing before the frame is drawn
    QVERIFY(pending);
    // Hiding comes between scheduling and running, so the step itself has to notice that the
    // window is gone.
    if (!shown)
        window.hide();
    pending();
    QWidget* expected = focus == "after" ? after : focus == "account" ? account : other;
    // A hidden window may no longer hold the application's focus, so that row asks the two fields
    // directly.
    if (shown)
        QCOMPARE(QApplication::focusWidget(), expected);
    else
        QVERIFY(!account->hasFocus() && !after->hasFocus());
}

// "given" lists what the commit callback received before the submit; an empty list means it was
// not called. For " 1,250 " the callback gets 1250, answers 1000, and the field shows "1,000".
void TestHostedWindowSteps::enterCommitsThenHandsOn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("given");
    QTest::addColumn<QString>("shownAtSubmit");
    // Built with 500; the owner caps at 1,000.
    QTest::newRow("grouped with blanks") << " 1,250 " << QList<qint64>{1250} << "1,000";
    QTest::newRow("under the cap") << "750" << QList<qint64>{750} << "750";
    QTest::newRow("empty: the built value") << "" << QList<qint64>{} << "500";
    QTest::newRow("a letter: the built value") << "12a" << QList<qint64>{} << "500";
}

void TestHostedWindowSteps::enterCommitsThenHandsOn() {
    QFETCH(QString, text);
    QFETCH(QList<qint64>, given);
    QFETCH(QString, shownAtSubmit);
    // Before the window: its end takes the focus away, which commits once more.
    QList<qint64> values;
    QStringList seenAtSubmit;
    QWidget window;
    auto* field = new ui_kit::ui::GroupedNumberField(500, &window);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // The callback's answer, not its argument, is what the field shows afterwards, so the owner
    // can correct a value as it is committed.
    field->setOnCommit([&values](qint64 v) {
        values << v;
        return std::min<qint64>(v, 1000);
    });
    // The text is read inside the callback, because a check after the key press could not tell
    // whether the commit or the submit came first.
    field->setOnSubmitted([&] { seenAtSubmit << field->text(); });
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(values, given);
    // The submit step ran last, with the committed value already shown.
    QCOMPARE(seenAtSubmit, QStringList{shownAtSubmit});
    // The grouped text reads back as the same number: a second Enter commits it again.
    if (!given.isEmpty()) {
        // For the first row the field now reads "1,000", so the values become 1250 and then 1000.
        // With 750 they are 750 twice.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(values.size(), 2);
        QCOMPARE(values.last(), std::min<qint64>(given.first(), 1000));
    }
}

void TestHostedWindowSteps::moversTableSizesAndKeys() {
    using ui_kit::ui::TopMoversTableMetrics;
    const TopMoversTableMetrics plain = TopMoversTableMetrics::forScale({});
    QCOMPARE(plain.rowHeight, 30.0);
    QCOMPARE(plain.headerHeight, 40.0);
    // Only the height factor changes. Rows go from 30 to 60, the header from 40 to 80 and the
    // bottom inset from 8 to 16, while the side insets stay at 10.
    ui_kit::ScreenScale tall;
    tall.height = 2;
    const TopMoversTableMetrics doubled = TopMoversTableMetrics::forScale(tall);
    QCOMPARE(doubled.rowHeight, 60.0);
    QCOMPARE(doubled.headerHeight, 80.0);
    QCOMPARE(doubled.insets, QMargins(10, 0, 10, 16));
    QCOMPARE(doubled.cornerRadius, 12.0);

    QList<int> handled;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    layout->addWidget(before);
    auto* table = new QTableWidget(5, 2);
    auto* frame = new ui_kit::ui::TopMoversTableFrame(
        table,
        [&handled](const QKeyEvent& e) {
            // Recorded before answering, so keys that the handler turns down are seen too.
            handled << e.key();
            return e.key() == Qt::Key_Down; // the handler's answer is the frame's
        },
        {}, &window);
    layout->addWidget(frame, 1);
    window.resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // At the default scale the insets are 10 left, 0 top, 10 right and 8 bottom.
    QCOMPARE(table->geometry(), frame->rect().adjusted(10, 0, -10, -8));
    QCOMPARE(frame->focusPolicy(), Qt::NoFocus);
    // Tab never lands in the table; until a row is clicked the arrows are not its.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(!table->hasFocus());
    QVERIFY(handled.isEmpty());
    // The click goes to the viewport, which receives a table's mouse events and whose coordinates
    // visualRect() uses.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    QVERIFY(table->hasFocus());
    // Sent by hand because sendEvent() returns the receiver's answer, which QTest::keyClick() does
    // not give.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QVERIFY(QApplication::sendEvent(table, &down));
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(table, &right); // not handled: the table's own handling follows
    QCOMPARE(handled, (QList<int>{Qt::Key_Down, Qt::Key_Right}));
    // The click made row 1 current; had the view taken Down as well, this would be row 2.
    QCOMPARE(table->currentIndex().row(), 1); // Down went to the handler, not the view
}

// Widgets and focus need the QApplication that this macro creates.
QTEST_MAIN(TestHostedWindowSteps)
#include "test_hosted_window_steps.moc"
