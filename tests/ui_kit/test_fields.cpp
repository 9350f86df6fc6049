/*
 * Exercises input controls by typing, clicking and moving the focus as a user would: number, text
 * and date fields, the month and year picker, chips, a PIN row and a market list. The controls
 * report through callbacks that the tests set, and some callbacks answer with a value that the
 * control then shows. Many checks turn on focus, so those tests show and activate their window
 * before they act. A second plain input often serves only to take the focus away.
 */
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/focus_ring_frame.h"
#include "app/ui_kit/ui/controls/grouped_number_field.h"
#include "app/ui_kit/ui/controls/month_year_picker.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/desktop/date_input_field.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "engine/api/clock.h"
#include "palette_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace app::ui_kit;
using namespace app::ui_kit::ui;
namespace tr = app::ui_kit::text_rules;

class TestFields : public QObject {
    Q_OBJECT

    static void showActive(QWidget* w) {
        // Focus changes are delivered only in an active window. Without this step the setFocus()
        // calls in the tests would not start or end an edit.
        w->show();
        QApplication::setActiveWindow(w);
        // QVERIFY returns from this helper only. After a failure the calling slot runs on, with
        // the test already marked as failed.
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    std::unique_ptr<QWidget> host() {
        auto w = std::make_unique<QWidget>();
        ui_kit_test::applyTheme(w.get(), ui_kit_test::Theme::halfDark);
        // The layout installs itself on the window, so no pointer is kept and the tests reach it
        // through layout(). Widgets added to it become children of the window and are deleted with
        // it.
        new QVBoxLayout(w.get());
        w->resize(500, 300);
        return w;
    }

private Q_SLOTS:
    void groupedNumberEditCycle() {
        auto w = host();
        auto* field = new GroupedNumberField(1234567);
        auto* other = new QLineEdit;
        w->layout()->addWidget(field);
        w->layout()->addWidget(other);
        QCOMPARE(field->text(), QString("1,234,567"));
        showActive(w.get());
        // The focus starts elsewhere, so that the later setFocus() on the number field is a real
        // gain and is counted.
        other->setFocus();
        QList<qint64> commits;
        int gained = 0, submitted = 0;
        // The value returned here, not the typed one, is what the field shows afterwards. 5000
        // comes back as 1000 and appears as "1,000".
        field->setOnCommit([&](qint64 v) {
            commits << v;
            return std::min<qint64>(v, 1000); // the parent caps
        });
        field->setOnFocusGained([&] { ++gained; });
        field->setOnSubmitted([&] { ++submitted; });
        field->setFocus();
        QCOMPARE(gained, 1);
        // Gaining the focus removes the grouping and selects everything, so the first key typed
        // replaces the old number.
        QCOMPARE(field->text(), QString("1234567"));
        QCOMPARE(field->selectedText(), QString("1234567"));
        // A parent update while editing leaves the text alone.
        field->setValue(99);
        QCOMPARE(field->text(), QString("1234567"));
        QTest::keyClicks(field, "25");
        QCOMPARE(field->text(), QString("25"));
        other->setFocus();
        // Leaving the field commits what was typed. The 99 set during the edit neither replaced it
        // nor caused a commit of its own.
        QCOMPARE(commits, QList<qint64>{25});
        QCOMPARE(field->text(), QString("25"));
        // Cap applies; Enter commits then submits.
        field->setFocus();
        QTest::keyClicks(field, "007");
        // Leading zeros stay while typing. They go at the commit, where "007" is read as 7.
        QCOMPARE(field->text(), QString("007"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(commits.last(), qint64(7));
        QCOMPARE(submitted, 1);
        // Enter commits but leaves the focus in the field, so no new gain selects the text. It has
        // to be selected here, or "5000" would be added to the old digits.
        field->selectAll();
        QTest::keyClicks(field, "5000");
        other->setFocus();
        QCOMPARE(field->text(), QString("1,000"));
    }

    void groupedNumberRejectsAndRestores() {
        auto w = host();
        auto* field = new GroupedNumberField(1500);
        auto* other = new QLineEdit;
        w->layout()->addWidget(field);
        w->layout()->addWidget(other);
        showActive(w.get());
        int commits = 0;
        field->setOnCommit([&](qint64 v) {
            ++commits;
            return v;
        });
        field->setFocus();
        field->clear();
        other->setFocus();
        // Empty text is no number. The callback is not run and the last value comes back with its
        // grouping.
        QCOMPARE(commits, 0);
        QCOMPARE(field->text(), QString("1,500"));
        // Pasted "1,500": the comma cannot enter.
        field->setFocus();
        field->selectAll();
        QApplication::clipboard()->setText("1,500");
        field->paste();
        // The paste is filtered rather than refused: the comma is dropped and the four digits
        // stay.
        QCOMPARE(field->text(), QString("1500"));
        other->setFocus();
        QCOMPARE(field->text(), QString("1,500"));
        // Idle updates replace the text; an equal one keeps it untouched.
        field->setValue(0);
        QCOMPARE(field->text(), QString("0"));
        // The selection serves as a marker. Writing the text again would clear it, so its survival
        // shows that an equal value did not touch the field.
        field->setSelection(0, 1);
        field->setValue(0);
        QVERIFY(field->hasSelectedText());
    }

    void formFieldValidatesOnEditOnly() {
        auto w = host();
        auto* f = new AppTextFormField;
        // A null string means that the text is valid, and any other string is the message to show.
        f->setValidator([](const QString& t) {
            return t.isEmpty() ? QStringLiteral("Field is required") : QString();
        });
        w->layout()->addWidget(f);
        showActive(w.get());
        QCOMPARE(f->errorText(), QString()); // nothing on first display
        QTest::keyClicks(f->edit(), "a");
        QCOMPARE(f->errorText(), QString());
        // The text is empty again, as it was on first display, but now the field has been edited,
        // so the same check shows its message.
        QTest::keyClick(f->edit(), Qt::Key_Backspace);
        QCOMPARE(f->errorText(), QString("Field is required"));
        QCOMPARE(f->box()->currentOutline(), QColor(0xFFFF5252));
    }

    // A form that checks when asked shows its text on the same line a failed check uses.
    void formFieldShowsTheFormsErrorText() {
        auto w = host();
        auto* f = new AppTextFormField;
        w->layout()->addWidget(f);
        showActive(w.get());
        f->setErrorText(QStringLiteral("Invalid email address."));
        QCOMPARE(f->errorText(), QString("Invalid email address."));
        QCOMPARE(f->box()->currentOutline(), QColor(0xFFFF5252));
        // Without a check of its own an edit leaves the screen's text in place.
        QTest::keyClicks(f->edit(), "a");
        QCOMPARE(f->errorText(), QString("Invalid email address."));
        f->setErrorText({});
        QCOMPARE(f->errorText(), QString());
        // An empty error text also ends the error state, so the red outline does not stay behind
        // without a message.
        QVERIFY(!f->box()->hasError());
    }

    // The field around a caller's input keeps that input; hint and label name it for a screen
    // reader unless the caller named it.
    void formFieldAdoptsAndNamesItsInput() {
        auto w = host();
        auto* input = new QLineEdit;
        auto* f = new AppTextFormField({}, input, w.get());
        // The field must use the very input it was given. A caller holding that pointer would
        // otherwise read text from a widget that nobody types into.
        QCOMPARE(f->edit(), input);
        QVERIFY(f->isAncestorOf(input));
        f->setHint(QStringLiteral("Pin"));
        QCOMPARE(input->accessibleName(), QString("Pin"));
        f->setLabel(QStringLiteral("Account"));
        // The label outranks the hint: once it is set, it replaces the name taken from the hint.
        QCOMPARE(input->accessibleName(), QString("Account"));
        input->setAccessibleName(QStringLiteral("Order PIN"));
        f->setHint(QStringLiteral("PIN"));
        // A name set by the caller survives a later hint. The field therefore has to tell a name
        // it gave itself from one it found.
        QCOMPARE(input->accessibleName(), QString("Order PIN"));
        f->setFontWeight(700);
        QCOMPARE(input->font().weight(), QFont::Bold);
        f->setTextAlignment(Qt::AlignHCenter);
        // The alignment also carries vertical bits, so only the horizontal part is compared.
        QCOMPARE(input->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

    // Underlined: no box, a line that takes the border colour, the focus colour and red.
    void underlinedFieldDrawsALine() {
        auto w = host();
        auto* f = new AppTextFormField;
        auto* other = new QLineEdit;
        w->layout()->addWidget(f);
        w->layout()->addWidget(other);
        f->box()->setUnderlined(true);
        showActive(w.get());
        // Without this the field could hold the focus from the moment the window opens, and the
        // line would already have the accent colour.
        other->setFocus();
        const ThemeColors theme = ThemeColors::of(f);
        QCOMPARE(f->box()->currentOutline(), theme.border);
        f->edit()->setFocus();
        QCOMPARE(f->box()->currentOutline(), theme.accent);
        const QImage shot = f->box()->grab().toImage();
        // Above the line the box is not filled: the window shows through.
        QVERIFY(f->box()->currentFill().rgb() != f->palette().color(QPalette::Window).rgb());
        // The check above first makes sure that fill and window colours differ, or this one would
        // prove nothing. The image's own size is used because a grab may hold more pixels than the
        // widget has units.
        QCOMPARE(shot.pixelColor(shot.width() / 2, 1).rgb(),
                 f->palette().color(QPalette::Window).rgb());
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() - 1).rgb(), theme.accent.rgb());
        // The input still has the focus here, so red has to win over the focus colour.
        f->setErrorText(QStringLiteral("Required"));
        QCOMPARE(f->box()->currentOutline(), QColor(0xFFFF5252));
    }

    // Text on the theme's own fill: white on the dark themes. A caller's light fill keeps it
    // readable: black there, also in a dark theme.
    void formFieldTextStaysReadableOnAFixedFill() {
        auto w = host();
        auto* f = new AppTextFormField;
        w->layout()->addWidget(f);
        QCOMPARE(f->edit()->palette().color(QPalette::Text), QColor(Qt::white));
        f->box()->setFill(QColor(0xFFF3F5F7));
        QCOMPARE(f->edit()->palette().color(QPalette::Text), QColor(Qt::black));
        // No value means back to the theme's own fill, and the text colour has to follow it back.
        f->box()->setFill(std::nullopt);
        QCOMPARE(f->edit()->palette().color(QPalette::Text), QColor(Qt::white));
    }

    void focusRingStaysBetweenInnerFields() {
        auto w = host();
        auto* inner = new QWidget;
        auto* l = new QVBoxLayout(inner);
        auto* a = new QLineEdit;
        auto* b = new QLineEdit;
        l->addWidget(a);
        l->addWidget(b);
        // The frame wraps a container and not a single input, so it has to follow the focus among
        // all the widgets inside.
        auto* ring = new FocusRingFrame(inner, 10, 2);
        auto* outside = new QLineEdit;
        w->layout()->addWidget(ring);
        w->layout()->addWidget(outside);
        showActive(w.get());
        outside->setFocus();
        QTRY_VERIFY(!ring->isFocusedInside());
        // The spy is attached only after the focus has settled outside. Changes caused by
        // activating the window would otherwise be counted too.
        QSignalSpy changes(ring, &FocusRingFrame::focusedChanged);
        a->setFocus();
        QVERIFY(ring->isFocusedInside());
        // Qt sends the focus-out of the first input before the focus-in of the second. A ring that
        // reacted to the first event alone would go off and on again, giving three signals instead
        // of one.
        b->setFocus();
        QVERIFY(ring->isFocusedInside());
        QCOMPARE(changes.count(), 1); // no flicker between the two fields
        outside->setFocus();
        QVERIFY(!ring->isFocusedInside());
        QVERIFY(ring->isFading()); // fades out over 120 ms
        QCOMPARE(changes.count(), 2);
    }

    void dateFieldInputAndPicker() {
        // A fixed date keeps the range handed to the picker the same on any day the test runs.
        engine::FakeClock clock(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
        auto w = host();
        auto* field = new DateInputField(clock, tr::DDateMode::date, "From", false);
        w->layout()->addWidget(field);
        showActive(w.get());
        QCOMPARE(field->label()->text(), QString("From:"));
        QCOMPARE(field->edit()->placeholderText(), QString("dd/mm/yyyy"));
        // Letters and the dash are dropped one by one while digits and slashes stay. Of the 14
        // keys, ten characters remain, the full length of a date.
        QTest::keyClicks(field->edit(), "1a5-/03/2009xx");
        QCOMPARE(field->edit()->text(), QString("15/03/2009"));
        QTest::keyClicks(field->edit(), "9");
        QCOMPARE(field->edit()->text(), QString("15/03/2009")); // eleventh refused
        tr::PickerRange seen;
        // The picker answers by calling done, here before it returns. The field must therefore be
        // ready for the answer inside the button's click.
        field->setPicker([&](tr::DDateMode, const tr::PickerRange& r, auto done) {
            seen = r;
            done(QStringLiteral("02/01/2016"));
        });
        field->calendarButton()->click();
        // The field holds a date in 2009, yet the picker is not opened there but on 1 January
        // 2015.
        QCOMPARE(seen.initial, QDate(2015, 1, 1));
        QCOMPARE(field->edit()->text(), QString("02/01/2016"));
        // A cancelled picker leaves the text.
        field->setPicker(
            [](tr::DDateMode, const tr::PickerRange&, auto done) { done(std::nullopt); });
        field->calendarButton()->click();
        QCOMPARE(field->edit()->text(), QString("02/01/2016"));
        int submits = 0;
        field->setOnSubmit([&] { ++submits; });
        QTest::keyClick(field->edit(), Qt::Key_Return);
        QCOMPARE(submits, 1);
        // An empty label creates no label widget, so callers have to check label() for null.
        DateInputField bare(clock, tr::DDateMode::year, "");
        QVERIFY(!bare.label());
    }

    void monthPickerAnswers() {
        MonthYearPickerDialog d(false, QDate(2024, 5, 3), 2015, 2025);
        // open() returns at once, unlike exec(), so the test can go on to click inside the dialog.
        d.open();
        // Its own rounded card is the frame: no title bar around it.
        QVERIFY(d.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(d.backButton()->isEnabled());
        const auto tiles = d.tiles();
        QCOMPARE(tiles.size(), 12);
        // Tiles count from 0 and months from 1: May is tile 4, and tile 2 answers "03/2024". One
        // click both gives the answer and accepts the dialog.
        QVERIFY(tiles[4]->isSelected());
        tiles[2]->click();
        QCOMPARE(d.answer().value_or(""), QString("03/2024"));
        QCOMPARE(d.result(), int(QDialog::Accepted));

        MonthYearPickerDialog y(true, QDate(2019, 1, 1), 2015, 2025);
        y.open();
        // The first argument switched the dialog to years. They run from newest to oldest, and
        // both limits are included.
        QCOMPARE(y.tiles().first()->text(), QString("2025"));
        QCOMPARE(y.tiles().last()->text(), QString("2015"));
        y.findChild<QAbstractButton*>("cancel")->click();
        // Cancelling leaves the answer without a value, which a caller can tell apart from any
        // chosen year.
        QVERIFY(!y.answer());
    }

    void pillsAndSegments() {
        auto w = host();
        int taps = 0;
        auto* disabled =
            makeToggleChip("Cancel All", KitIcon::close, false, false, [&] { ++taps; });
        auto* selected = makeToggleChip("Refresh", KitIcon::check, true, true, [&] { ++taps; });
        w->layout()->addWidget(disabled);
        w->layout()->addWidget(selected);
        showActive(w.get());
        QTest::mouseClick(disabled, Qt::LeftButton);
        // The disabled chip was given a callback as well, so a count of 0 shows that the click was
        // blocked and not merely unheard.
        QCOMPARE(taps, 0);
        QCOMPARE(disabled->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(disabled->inkColour(), w->palette().color(QPalette::PlaceholderText));
        QTest::mouseClick(selected, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QCOMPARE(selected->fillColour(), w->palette().color(QPalette::Highlight));
        QCOMPARE(selected->inkColour(), QColor(Qt::white));

        bool remember = true;
        auto* pin = new PinEntryRow(remember, [&](bool v) { remember = v; });
        w->layout()->addWidget(pin);
        QTest::keyClicks(pin->pinEdit(), "12a345");
        // The letter is dropped first and the limit of four applies to the digits: "12a345"
        // becomes "1234", without the 5.
        QCOMPARE(pin->pinEdit()->text(), QString("1234"));
        QCOMPARE(pin->pinEdit()->echoMode(), QLineEdit::Password);
        QTest::mouseClick(pin->rememberCheck(), Qt::LeftButton);
        // The row received its start value and a callback, and one click on the check reports
        // false. The local variable is changed by that callback alone.
        QVERIFY(!remember);
        QVERIFY(!pin->rememberCheck()->isSelected());
    }

    void marketDropdown() {
        QString picked;
        MarketFilterDropdown d(std::nullopt, [&](const QString& c) { picked = c; });
        // With no market chosen beforehand, the list still has all nine entries. The count and the
        // two ends pin its size and order.
        QCOMPARE(d.combo()->count(), 9);
        QCOMPARE(d.combo()->itemText(0), QString("ALL"));
        QCOMPARE(d.combo()->itemText(8), QString("NDM"));
    }

    void choiceChips() {
        QString chosen;
        ChoiceChipRow row({"Leaders", "Advancers", "Decliners"}, "Leaders",
                          [&](const QString& o) { chosen = o; });
        row.show();
        QVERIFY(row.chips()[0]->isSelected());
        row.chips()[2]->click();
        QCOMPARE(chosen, QString("Decliners"));
        // A click reports the choice through the callback, and the owner of the row sets the
        // selection. The test plays the owner here and passes the new choice back.
        row.setSelected("Decliners");
        QVERIFY(row.chips()[2]->isSelected());
        // Selecting one chip has to release the one before it, since the row shows a single
        // choice.
        QVERIFY(!row.chips()[0]->isSelected());
    }
};

// This main creates the QApplication that must exist before a widget is built.
QTEST_MAIN(TestFields)
#include "test_fields.moc"
