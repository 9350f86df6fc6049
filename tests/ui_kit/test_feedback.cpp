/*
 * Drives toasts, the loading overlay and modal dialogs on real widgets. Each test builds a window
 * and then puts its hosts on it. Toast time comes from a fake clock, so a toast moves from
 * entering to shown to leaving only when the test advances it, and exact milliseconds can be
 * checked. A modal stack that is given the toast host offers a back action to the toast before its
 * own dialog.
 */
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/hover_outline_box.h"
#include "app/ui_kit/ui/feedback/confirm_dialogs.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"
#include "app/ui_kit/ui/feedback/modal_route.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "engine/api/clock.h"
#include "palette_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace app::ui_kit;
using namespace app::ui_kit::ui;

class TestFeedback : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window(int w, int h) {
        // The tests declare this window before the hosts placed on it. Locals are destroyed in
        // reverse order, so the window outlives the hosts that hold a plain pointer to it.
        auto win = std::make_unique<QWidget>();
        ui_kit_test::applyTheme(win.get(), ui_kit_test::Theme::fullDark);
        win->resize(w, h);
        win->show();
        return win;
    }

private Q_SLOTS:
    // The card is 420 wide but keeps 16 free on either side, and it sits at the right. For 1000
    // the left edge is 1000 - 16 - 420 = 564. For 300 the width shrinks to 300 - 32 = 268. 452 is
    // the narrowest window that still fits the full 420.
    void placement_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1000 << 564 << 420;
        QTest::newRow("narrow") << 300 << 16 << 268;
        QTest::newRow("exact") << 452 << 16 << 420;
    }
    void placement() {
        QFETCH(int, windowWidth);
        QFETCH(int, left);
        QFETCH(int, width);
        engine::FakeClock clock;
        auto win = window(windowWidth, 600);
        ToastHost host(win.get(), clock);
        showPlainToast(host, QStringLiteral("Saved"));
        QVERIFY(host.currentWidget());
        // The entrance takes one second. Read earlier, the geometry would be that of a card still
        // on its way in.
        clock.advance(1000);
        const QRect card = host.currentWidget()->cardGeometry();
        QCOMPARE(card.left(), left);
        QCOMPARE(card.width(), width);
        QCOMPARE(card.top(), 16);
    }

    // A host told to rest its notices above the bottom edge centres them there, clear of the
    // window's top corners and of a bottom tab bar, and brings them in from below.
    void placementAboveBottom_data() {
        // The card is centred here: (1165 - 420) / 2 is 372.5, cut to 372. In the narrow window
        // the two 16 margins decide again, giving 268.
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::newRow("page-set window") << 1165 << 900 << 372 << 420;
        QTest::newRow("narrow") << 300 << 600 << 16 << 268;
    }
    void placementAboveBottom() {
        QFETCH(int, windowWidth);
        QFETCH(int, windowHeight);
        QFETCH(int, left);
        QFETCH(int, width);
        engine::FakeClock clock;
        auto win = window(windowWidth, windowHeight);
        ToastHost host(win.get(), clock);
        // Set before the toast is shown, because the direction of the entrance is checked as well
        // as the resting place.
        host.setRestAboveBottom(true);
        showPlainToast(host, QStringLiteral("Regular market is opened"));
        QVERIFY(host.currentWidget());
        // Coming in, it rises from below the window.
        QVERIFY(host.currentWidget()->cardGeometry().top() >= windowHeight - kToastBottomClearance);
        clock.advance(1000);
        const QRect card = host.currentWidget()->cardGeometry();
        QCOMPARE(card.left(), left);
        QCOMPARE(card.width(), width);
        // QRect::bottom() is top + height - 1, so one is added to get the real lower edge.
        QCOMPARE(card.bottom() + 1, windowHeight - kToastBottomClearance);
        const QRect topRight(windowWidth - 240, 0, 240, 120);
        QVERIFY(!card.intersects(topRight));
        // A window too short for the clearance keeps the card below the top margin.
        QCOMPARE(toastPlacementAboveBottom(400, 100, 60).top, 16);
    }

    // The information icon sits on its tinted box (the toast colour at 15 %), 16 in from the
    // card's left edge and centred on a one-line message.
    void iconOnItsTintedBox() {
        engine::FakeClock clock;
        auto win = window(1000, 600);
        ToastHost host(win.get(), clock);
        ToastRequest r;
        r.message = QStringLiteral("Saved");
        // A colour with full blue, so that even a 15 % tint raises the blue channel above that of
        // the dark card.
        r.argb = 0xFF0080FF;
        host.showToast(r);
        clock.advance(1000);
        ToastWidget* w = host.currentWidget();
        QVERIFY(w);
        const QImage shot = w->grab().toImage();
        // The card's geometry is in the window's coordinates while the image starts at the toast
        // widget's own corner, so the point must be mapped before pixels are read.
        const QPoint card = w->mapFromParent(w->cardGeometry().topLeft());
        const int boxTop = (w->cardGeometry().height() - 30) / 2;
        // A corner of the 30-unit box, clear of its rounding and of the ring.
        const QColor tint = shot.pixelColor(card + QPoint(16 + 4, boxTop + 15));
        // Eight units in lies inside the 16-unit margin before the icon box, so this is the bare
        // card colour that the other samples are compared with.
        const QColor surface = shot.pixelColor(card + QPoint(8, w->cardGeometry().height() / 2));
        QVERIFY2(tint != surface, qPrintable(tint.name() + " " + surface.name()));
        QVERIFY2(tint.blue() > surface.blue(), qPrintable(tint.name() + " " + surface.name()));
        // Past the box and its gap of 10 the text begins: the surface shows between them.
        const QColor gap = shot.pixelColor(card + QPoint(16 + 30 + 4, boxTop + 15));
        // The sample lies 16 + 30 + 4 = 50 units in, inside the gap that runs from 46 to 56. A
        // tint found here would mean that the box is too wide or shifted.
        QCOMPARE(gap.rgb(), surface.rgb());
    }

    // A null and an empty title both leave the title out, while an empty message is replaced by a
    // fixed text so that the card is never blank.
    void texts_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("shownTitle");
        QTest::newRow("empty message") << QString() << QString() << "No message" << QString();
        QTest::newRow("empty title")
            << "Field is required" << QString("") << "Field is required" << QString();
        QTest::newRow("titled") << "Saved"
                                << "Error"
                                << "Saved"
                                << "Error";
    }
    void texts() {
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, firstLine);
        QFETCH(QString, shownTitle);
        engine::FakeClock clock;
        auto win = window(1000, 600);
        ToastHost host(win.get(), clock);
        showToast(host, message, 3000, title);
        // value(0) gives an empty string when there are no lines, so a toast without text fails
        // the comparison instead of reading past the list.
        QCOMPARE(host.currentWidget()->shownLines().value(0), firstLine);
        QCOMPARE(host.currentWidget()->shownTitle(), shownTitle);
    }

    // Line breaks in the message count as lines. Of nine, six stay, and the sixth ends in an
    // ellipsis to show that text is missing.
    void longMessageIsCutAfterSixLines() {
        engine::FakeClock clock;
        auto win = window(1000, 600);
        ToastHost host(win.get(), clock);
        QStringList lines;
        for (int i = 1; i <= 9; ++i) {
            lines << QStringLiteral("line %1").arg(i);
        }
        showPlainToast(host, lines.join('\n'));
        const QStringList shown = host.currentWidget()->shownLines();
        QCOMPARE(shown.size(), 6);
        QVERIFY(shown.last().endsWith(QChar(0x2026)));
        QVERIFY(shown.first() == "line 1");
    }

    void colourDefaultsToAccent() {
        engine::FakeClock clock;
        auto win = window(1000, 600);
        ToastHost host(win.get(), clock);
        showInfoToast(host, "x");
        QCOMPARE(host.currentWidget()->colour(), QColor(0xFFF37922));
        // The first toast must be gone by now. Otherwise "y" would wait in the queue and the
        // widget checked next would still be the one for "x".
        clock.advance(5000);
        showToast(host, "y", 3000, {}, 0xFFFF0000u);
        QCOMPARE(host.currentWidget()->colour(), QColor(Qt::red));
    }

    // A toast takes one second to enter, its own duration at rest and one second to leave. "a"
    // therefore ends at 1 + 3 + 1 = 5 s, and only then does "b" begin.
    void queueShowsOneAfterAnotherForEachDuration() {
        engine::FakeClock clock;
        auto win = window(1000, 600);
        ToastHost host(win.get(), clock);
        QSignalSpy shown(&host, &ToastHost::toastShown);
        showToast(host, "a", 3000);
        showToast(host, "b", 4000);
        showToast(host, "c", 3000);
        // The first toast starts inside its own call, while the other two only join the queue.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(host.phase(), ToastHost::Phase::Entering);
        clock.advance(1000);
        QCOMPARE(host.phase(), ToastHost::Phase::Shown);
        // Stopping one millisecond short and then adding it pins the exact end of the rest. One
        // jump of 3000 would also pass if the toast left too early.
        clock.advance(2999);
        QCOMPARE(host.phase(), ToastHost::Phase::Shown);
        clock.advance(1);
        QCOMPARE(host.phase(), ToastHost::Phase::Leaving);
        clock.advance(1000);
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.last().first().toString(), QString("b"));
        // "b" lives 1 s + 4 s + 1 s.
        clock.advance(5999);
        QCOMPARE(shown.count(), 2);
        clock.advance(1);
        QCOMPARE(shown.count(), 3);
        // "c" needs 1 + 3 + 1 = 5 s, so this single advance has to carry it through all three
        // phases.
        clock.advance(5000);
        QVERIFY(!host.isToastShowing());
        QCOMPARE(host.queuedCount(), 0);
    }

    void tapClosesAndDropsTheQueue() {
        engine::FakeClock clock;
        auto win = window(1000, 600);
        ToastHost host(win.get(), clock);
        QSignalSpy shown(&host, &ToastHost::toastShown);
        showToast(host, "a");
        showToast(host, "b");
        showToast(host, "c");
        // 200 ms past the entrance, so the tap meets a resting card.
        clock.advance(1200);
        ToastWidget* w = host.currentWidget();
        // mouseClick takes widget coordinates, but the card's geometry is given in those of the
        // window.
        const QPoint inCard = w->mapFromParent(w->cardGeometry().center());
        QTest::mouseClick(w, Qt::LeftButton, {}, inCard);
        // The tap starts the way out at once, without waiting for the rest of the duration. The
        // widget itself goes only after the leaving second.
        QCOMPARE(host.phase(), ToastHost::Phase::Leaving);
        clock.advance(1000);
        QVERIFY(!host.isToastShowing());
        // Time enough for a queued toast to appear. The count staying at 1 shows that "b" and "c"
        // were dropped, not delayed.
        clock.advance(20000);
        QCOMPARE(shown.count(), 1);
    }

    void dismissKeepsTheQueue() {
        engine::FakeClock clock;
        auto win = window(1000, 600);
        ToastHost host(win.get(), clock);
        QSignalSpy shown(&host, &ToastHost::toastShown);
        showToast(host, "a");
        showToast(host, "b");
        // Unlike a tap, this ends only the toast on screen. It is called while "a" is still
        // entering, so a dismissal must work in that phase too, and "b" follows after the leaving
        // second.
        host.dismissShownToast();
        clock.advance(1000);
        QCOMPARE(shown.count(), 2);
    }

    // Shows are not counted: after two of them a single hide removes the overlay. The second show
    // reuses the widget and only sends it another status, so a caller must not expect nested
    // pairs.
    void overlayPairing() {
        auto win = window(1600, 900);
        LoadingOverlayHolder holder(win.get());
        holder.hideLoadingOverlay(); // nothing to hide: no effect
        QVERIFY(!holder.isLoadingOverlayShown());

        holder.showLoadingOverlay();
        // A QPointer turns null when its widget is deleted. That lets the test tell a deleted
        // overlay from one that is merely hidden.
        QPointer<LoadingOverlay> first = holder.current();
        holder.showLoadingOverlay();
        QCOMPARE(holder.current(), first.data());
        QCOMPARE(first->statusEvents(), 2);
        QCOMPARE(win->findChildren<LoadingOverlay*>().size(), 1);
        QCOMPARE(first->cardGeometry().width(), 320);
        QVERIFY(first->cardGeometry().height() <= 720);
        QCOMPARE(first->geometry(), win->rect());

        holder.hideLoadingOverlay();
        QVERIFY(!holder.isLoadingOverlayShown());
        // The holder reports the overlay as gone at once, but the widget may be deleted later by
        // the event loop, so this check waits.
        QTRY_VERIFY(first.isNull());

        holder.showLoadingOverlay();
        QVERIFY(holder.current());
        QCOMPARE(holder.current()->status(), QString("loading"));
        // The count is 1 again, which shows that this is a new overlay and not the old one brought
        // back.
        QCOMPARE(holder.current()->statusEvents(), 1);
        holder.hideLoadingOverlay();
    }

    void overlayHiddenOnFailurePathBeforeToast() {
        // A controller's failure path: hide first, then report; the toast is never under the
        // overlay.
        engine::FakeClock clock;
        auto win = window(800, 600);
        LoadingOverlayHolder holder(win.get());
        ToastHost toasts(win.get(), clock);
        holder.showLoadingOverlay();
        // The lambda takes the two presenter interfaces rather than the concrete classes, so it
        // can use only what they offer.
        auto failure = [&](LoadingOverlayPresenter& o, ToastPresenter& t) {
            o.hideLoadingOverlay();
            showPlainToast(t, QStringLiteral("Cash Withdrawal Server is not responding."));
        };
        failure(holder, toasts);
        QVERIFY(!holder.isLoadingOverlayShown());
        QVERIFY(toasts.isToastShowing());
    }

    void confirmDefaults() {
        engine::FakeClock clock;
        auto win = window(1280, 800);
        ToastHost toasts(win.get(), clock);
        // The stack gets the toast host here, so that the last steps can show a dialog's own
        // button working while a toast is up.
        ModalStack stack(win.get(), {}, &toasts);
        int confirmed = 0;
        // The fields left empty take the default texts, which the checks below read back. The
        // action does not close the route, so the dialog stays up for the second click.
        ModalRoute* route = showConfirmDialog(
            stack,
            {QStringLiteral("Close"), {}, {}, {}, true, [&](ModalRoute&) { ++confirmed; }, {}});
        QCOMPARE(stack.count(), 1);
        auto labels = route->findChildren<QLabel*>();
        QStringList texts;
        for (auto* l : labels) {
            texts << l->text();
        }
        QVERIFY(texts.contains("Close"));
        QVERIFY(texts.contains("Are you sure you want to close this\n window?"));
        // Buttons are found by object name, not by their text. Renaming the objects would make
        // findChild return null.
        auto* confirm = route->findChild<AppButton*>("confirm");
        auto* cancel = route->findChild<AppButton*>("cancel");
        QCOMPARE(confirm->text(), QString("Confirm"));
        QCOMPARE(cancel->text(), QString("Cancel"));
        // Each button stands in a hover outline box that outlines it under the mouse.
        for (AppButton* b : {confirm, cancel}) {
            auto* box = qobject_cast<HoverOutlineBox*>(b->parentWidget());
            QVERIFY(box);
            QVERIFY(!box->hovered());
            // Hover is set by a call, so the result does not depend on where the mouse pointer
            // happens to be.
            box->setOutlineBoxHovered(true);
            QVERIFY(box->hovered());
        }
        // The barrier swallows taps and keeps the dialog.
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(stack.count(), 1);
        // Confirm runs once, even clicked twice while its action leaves the dialog open.
        confirm->click();
        confirm->click();
        QCOMPARE(confirmed, 1);
        // Cancel closes its own dialog, even while a toast shows.
        showPlainToast(toasts, "busy");
        cancel->click();
        // The route is still read after it has closed, so it must outlive the click that closed
        // it. The stack has already stopped counting it.
        QVERIFY(route->isClosing());
        QCOMPARE(stack.count(), 0);
        QVERIFY(toasts.isToastShowing());
    }

    void singleButtonReadsOk() {
        auto win = window(1280, 800);
        ModalStack stack(win.get());
        int confirmed = 0;
        ConfirmDialogOptions o;
        o.title = "Error";
        o.twoButtons = false;
        // The confirm action has to close the route itself, since the dialog does not do that
        // after running it.
        o.onConfirm = [&](ModalRoute& r) {
            ++confirmed;
            r.close();
        };
        ModalRoute* route = showConfirmDialog(stack, o);
        QVERIFY(!route->findChild<AppButton*>("cancel"));
        auto* ok = route->findChild<AppButton*>("confirm");
        QCOMPARE(ok->text(), QString("Ok"));
        ok->click();
        // This click arrives after the route was closed. The button must still exist, and the
        // action must not run a second time.
        ok->click();
        QCOMPARE(confirmed, 1);
        QCOMPARE(stack.count(), 0);
    }

    void backActionClosesToastFirst() {
        engine::FakeClock clock;
        auto win = window(1280, 800);
        ToastHost toasts(win.get(), clock);
        // Without the toast host the stack could not know of a toast, and the first back action
        // would close the dialog.
        ModalStack stack(win.get(), {}, &toasts);
        showYesNoDialog(
            stack,
            {"Confirmation", "Are you sure you want to cancel this order?", nullptr, {}, {}});
        showPlainToast(toasts, "one");
        showPlainToast(toasts, "two");
        stack.closeCurrentRoute();
        // The first back action was spent on the toast, so the dialog is still there.
        QCOMPARE(stack.count(), 1);
        clock.advance(1000);
        QVERIFY(toasts.isToastShowing()); // the waiting toast still shows
        // Lets the second toast run out. If it were still up, the next back action would go to it
        // and the dialog would stay.
        clock.advance(6000);
        stack.closeCurrentRoute();
        QCOMPARE(stack.count(), 0);
        stack.closeCurrentRoute(); // nothing left: no effect
    }

    void cardOutlineByTheme_data() {
        // The theme travels as an int, which a test table can hold without registering the enum as
        // a meta type.
        QTest::addColumn<int>("theme");
        QTest::addColumn<QColor>("outline");
        // The alpha values are the percentages on a scale of 255: 8 % is 20.4, rounded to 20, and
        // 10 % is 25.5, rounded to 26. The mixed theme uses the dark outline.
        QTest::newRow("light") << int(ui_kit_test::Theme::light) << QColor(0, 0, 0, 20);
        QTest::newRow("lightDark")
            << int(ui_kit_test::Theme::lightDark) << QColor(255, 255, 255, 26);
        QTest::newRow("fullDark") << int(ui_kit_test::Theme::fullDark) << QColor(255, 255, 255, 26);
    }
    void cardOutlineByTheme() {
        QFETCH(int, theme);
        QFETCH(QColor, outline);
        const ThemeColors t =
            ThemeColors::fromPalette(ui_kit_test::themePalette(ui_kit_test::Theme(theme)));
        QCOMPARE(t.cardOutline(), outline); // black at 8 % on light, white at 10 % on dark
        QCOMPARE(t.light, theme == int(ui_kit_test::Theme::light));
    }

    // The two answers differ. "Yes" hands the route to its action, which decides when to close.
    // "No" runs its action without a route and closes the dialog itself.
    void yesNoButtons() {
        auto win = window(1280, 800);
        ModalStack stack(win.get());
        int yes = 0, no = 0;
        YesNoDialogOptions o{"Unbind Device", "Do you want to unbind this device", nullptr,
                             [&](ModalRoute&) { ++yes; }, [&] { ++no; }};
        ModalRoute* route = showYesNoDialog(stack, o);
        route->findChild<AppButton*>("yes")->click();
        QCOMPARE(yes, 1);
        QCOMPARE(stack.count(), 1); // "Yes" leaves closing to its action
        route->findChild<AppButton*>("no")->click();
        QCOMPARE(no, 1);
        QCOMPARE(stack.count(), 0);
    }

    // While a dialog shows, the keys are its own: typing reaches nothing underneath, Tab goes
    // round its buttons, Enter presses the focused one, and the keys go back when it closes.
    void dialogHoldsTheKeys() {
        auto win = window(1280, 800);
        auto* field = new QLineEdit(win.get());
        field->show();
        win->activateWindow();
        // Qt gives keyboard focus only within the active window, so hasFocus() would stay false
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(win.get()));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        ModalStack stack(win.get());
        int yes = 0, no = 0;
        YesNoDialogOptions o{"Logout", "Are you sure you want to logout?", nullptr,
                             [&](ModalRoute& r) {
                                 ++yes;
                                 r.close();
                             },
                             [&] { ++no; }};
        ModalRoute* route = showYesNoDialog(stack, o);
        auto* yesButton = route->findChild<AppButton*>("yes");
        auto* noButton = route->findChild<AppButton*>("no");
        // The dialog takes the focus on its own and puts it on "Yes", which is why Enter alone
        // would confirm.
        QTRY_VERIFY(yesButton->hasFocus());
        // The keys go to whatever holds the focus, as real typing does. Sending them to a fixed
        // widget would hide a leak into the field below.
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(noButton->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(yesButton->hasFocus()); // round, never out to the field
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(yes, 1);
        QCOMPARE(no, 0);
        QVERIFY(field->text().isEmpty());
        // The focus may come back only once the event loop has run, hence the retry.
        QTRY_VERIFY(field->hasFocus());
    }
};

QTEST_MAIN(TestFeedback)
#include "test_feedback.moc"
