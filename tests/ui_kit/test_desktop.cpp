#include "app/ui_kit/display_rules/maximized_flag.h"
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/desktop/desktop_boxes.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/ui_kit/ui/desktop/desktop_selectors.h"
#include "app/ui_kit/ui/desktop/message_panels.h"
#include "engine/api/plugins/window_manager.h"
#include "palette_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace app::ui_kit;
using namespace app::ui_kit::ui;

namespace {
// Keeps toast requests in the order they arrive, so a test can check their number and content.
// Closing does nothing, so once one request has come in, a toast counts as showing for the rest of
// the test.
class RecordingToasts : public ToastPresenter {
public:
    QList<ToastRequest> shown;
    void showToast(const ToastRequest& r) override { shown << r; }
    void closeToast() override {}
    bool isToastShowing() const override { return !shown.isEmpty(); }
};

// Counts close and minimize requests and answers the other calls with fixed values or nothing. A
// test emits the inherited signals itself, because no method here emits one: setting maximizedNow
// alone notifies nobody.
class FakeWindowManager : public engine::WindowManagerPlugin {
public:
    int closes = 0, minimizes = 0;
    // What isMaximized() reports. Set it before building an object that reads the state in its
    // constructor.
    bool maximizedNow = false;
    void ensureInitialized() override {}
    void setPreventClose(bool) override {}
    bool isPreventClose() const override { return false; }
    bool setIcon(const QString&) override { return true; }
    void waitUntilReadyToShow(const engine::WindowOptions&, std::function<void()> r) override {
        // Runs the callback at once, inside the call, so no event loop is needed to reach the
        // ready state.
        r();
    }
    void show() override {}
    void hide() override {}
    void focus() override {}
    void centre() override {}
    void setHasShadow(bool) override {}
    void setAsFrameless() override {}
    void maximize() override {}
    void unmaximize() override {}
    void minimize() override { ++minimizes; }
    void restore() override {}
    bool isMaximized() const override { return maximizedNow; }
    bool isMinimized() const override { return false; }
    bool isVisible() const override { return true; }
    void setTitle(const QString&) override {}
    void setSize(const QSizeF&) override {}
    void setMinimumSize(const QSizeF&) override {}
    void setBackgroundColor(quint32) override {}
    void startDragging() override {}
    void destroy() override {}
    void close() override { ++closes; }
};
} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

    static void showActive(QWidget* w) {
        w->show();
        // A widget only reports hasFocus() while its window is active, so the focus checks in the
        // callers depend on this activation and on the wait after it.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

private Q_SLOTS:
    void copyTile() {
        RecordingToasts toasts;
        // A value of three spaces counts as empty: the tile takes no room (0 x 0) and has no copy
        // button, so copyButton() must be tested for null before use.
        CopyableInfoTile blank(KitIcon::phone, "Phone", "   ", &toasts);
        QVERIFY(blank.isEmptyTile());
        QCOMPARE(blank.sizeHint(), QSize(0, 0));
        QVERIFY(!blank.copyButton());
        // Blank detection must not trim a real value. The two leading spaces survive both in the
        // label and on the clipboard, while the toast text is built from the tile's title: "Phone"
        // gives "Phone copied".
        CopyableInfoTile tile(KitIcon::phone, "Phone", "  021 111 222", &toasts);
        QCOMPARE(tile.findChild<QLabel*>("value")->text(), QString("  021 111 222"));
        tile.copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(), QString("  021 111 222"));
        QCOMPARE(toasts.shown.size(), 1);
        QCOMPARE(toasts.shown[0].message, QString("Phone copied"));
        QVERIFY(toasts.shown[0].argb.has_value());
    }

    void passwordFieldToggleAndEnter() {
        QWidget w;
        ui_kit_test::applyTheme(&w, ui_kit_test::Theme::lightDark);
        auto* l = new QVBoxLayout(&w);
        bool obscured = true;
        // Declared before the field is built so that the toggle callback can capture it by
        // reference. The callback reads it only on a click, when it already points to the field.
        DesktopPasswordField* current = nullptr;
        current = new DesktopPasswordField(
            "Current Password", obscured,
            [&] {
                // The field does not own the obscured state here: the callback flips the caller's
                // flag and hands it back through setObscured(), which changes both the icon and
                // the echo mode.
                obscured = !obscured;
                current->setObscured(obscured);
            },
            true);
        auto* next = new DesktopPasswordField("New Password", true, {});
        l->addWidget(current);
        l->addWidget(next);
        int submits = 0;
        auto* submit = new AppButton("Update Password");
        submit->setOnTap([&] { ++submits; });
        l->addWidget(submit);
        showActive(&w);
        QTRY_VERIFY(current->edit()->hasFocus()); // takes focus first
        QCOMPARE(current->toggleIcon(), KitIcon::eyeOff);
        QCOMPARE(current->edit()->echoMode(), QLineEdit::Password);
        current->toggleButton()->click();
        QCOMPARE(current->toggleIcon(), KitIcon::eye);
        QCOMPARE(current->edit()->echoMode(), QLineEdit::Normal);
        // Return in the first field moves on to the next one and does not press the submit button,
        // hence the count of 0 below.
        QTest::keyClick(current->edit(), Qt::Key_Return);
        QVERIFY(next->edit()->hasFocus());
        QCOMPARE(submits, 0);
        DesktopPasswordField pin("New Pin", true, {});
        // Typing "12x3456" drops the x as a non-digit, takes 1, 2, 3 and 4, and refuses 5 and 6
        // because the limit of four is reached.
        pin.setDigitsOnly(4);
        QTest::keyClicks(pin.edit(), "12x3456");
        QCOMPARE(pin.edit()->text(), QString("1234"));
    }

    void framesCloseWithoutSubmit() {
        int submits = 0;
        DesktopFormDialog form("Change Pin", "Update Pin", {new QLineEdit}, [&] { ++submits; });
        // open() returns at once, unlike exec(), so the button can be clicked from the same
        // function.
        form.open();
        form.closeButton()->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(submits, 0);
        // The same dialog is opened again after being rejected. The count then goes from 0 to 1,
        // which shows that only the submit button runs the callback.
        form.open();
        form.submitButton()->click();
        QCOMPARE(submits, 1);
        DesktopInfoDialog info("About Us", new LoadingBox);
        info.open();
        QCOMPARE(info.title(), QString("About Us"));
        info.closeButton()->click();
        QVERIFY(!info.isVisible());
        int retries = 0;
        ErrorRetryBox err("Server is not responding.", [&] { ++retries; });
        err.retryButton()->click();
        QCOMPARE(retries, 1);
        EmptyStateBox empty(KitIcon::bellOff, "No market alerts yet",
                            "Order updates and market status\nwill appear here live.");
        QCOMPARE(empty.findChild<QLabel*>("text")->text(),
                 QString("Order updates and market status\nwill appear here live."));
    }

    void keyboardSelector() {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        QList<int> changes;
        int tabs = 0;
        // Eight segments with the last one, index 7, selected. Right has nowhere to go, so it
        // reports nothing and keeps the focus; Left then reports 6.
        auto* sel = new KeyboardSegmentedSelector(
            8, 7, [&](int i) { changes << i; }, new QLabel("tabs"), [&] { ++tabs; });
        auto* one = new KeyboardSegmentedSelector(
            1, 0, [&](int i) { changes << i; }, new QLabel("one"), [&] { ++tabs; });
        // With no segments there is nothing to select, so the selector stays out of the focus
        // chain and can be given empty callbacks.
        auto* none = new KeyboardSegmentedSelector(0, 0, {}, new QLabel("none"), {});
        l->addWidget(sel);
        l->addWidget(one);
        l->addWidget(none);
        showActive(&w);
        QCOMPARE(none->focusPolicy(), Qt::NoFocus);
        sel->setFocus();
        QTest::keyClick(sel, Qt::Key_Right);
        QVERIFY(changes.isEmpty());
        QVERIFY(sel->hasFocus());
        QTest::keyClick(sel, Qt::Key_Left);
        QCOMPARE(changes, QList<int>{6});
        QTest::keyRelease(sel, Qt::Key_Left); // a release alone changes nothing
        QCOMPARE(changes.size(), 1);
        // Auto-repeat moves one segment per repeat.
        sel->setSelected(0);
        // Cleared after the selection is reset, so the list holds only what the repeats below
        // report.
        changes.clear();
        for (int i = 0; i < 10; ++i) {
            // The last argument marks the press as auto-repeat, which QTest::keyClick cannot do
            // since it sends a plain press and release. sendEvent() does not take ownership, so
            // the event may live on the stack.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(sel, &repeat);
        }
        // Ten repeats from index 0 report 1 to 7; the last three meet the end of the eight
        // segments and are silent.
        QCOMPARE(changes, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        one->setFocus();
        QTest::keyClick(one, Qt::Key_Right);
        QTest::keyClick(one, Qt::Key_Left);
        // A single segment has no neighbour on either side, so both arrows leave the seven earlier
        // entries as they were.
        QVERIFY(changes.size() == 7);
        // Tab goes to the callback and the selector does not move focus by itself, so the owner
        // decides where focus goes next.
        QTest::keyClick(one, Qt::Key_Tab);
        QCOMPARE(tabs, 1);
        QVERIFY(one->hasFocus());
    }

    void checkBoxAndColourPicker() {
        int taps = 0;
        AnimatedCheckBox box(18, 4, false, [&] { ++taps; });
        QCOMPARE(box.contentKey(), QString("Empty"));
        QTest::mouseClick(&box, Qt::LeftButton);
        QCOMPARE(taps, 1);
        box.setChecked(true);
        box.setChecked(false);
        box.setChecked(true); // within 200 ms: ends in the last state
        QCOMPARE(box.contentKey(), QString("CheckBox_Icon"));
        // The content key above already names the final state while the animation may still be
        // running, so progress is polled until it reaches its end.
        QTRY_COMPARE(box.progress(), 1.0);

        std::optional<quint32> slot = 0xFF1E40AFu; // "Royal Blue"
        // The picker reads and writes the colour through these two functions; the value itself
        // stays in slot, which must outlive the picker.
        WatchColorPicker picker([&] { return slot; }, [&](std::optional<quint32> c) { slot = c; });
        QCOMPARE(picker.currentText(), QString("Royal Blue"));
        QCOMPARE(picker.count(), 37);
        slot = 0xFF123456u;
        // Changing slot directly does not tell the picker, so it has to be asked to read the value
        // again. A colour that matches no named entry then shows as "Custom" in row 0, with -2 as
        // its marker value.
        picker.refresh();
        QCOMPARE(picker.itemText(0), QString("Custom"));
        QCOMPARE(picker.shownValue(), -2);
        // A combo box emits activated() for a user's choice and not for setCurrentIndex(), so the
        // test emits the signal itself to act as the user.
        Q_EMIT picker.activated(0); // choosing "Custom" keeps it
        QCOMPARE(slot, std::optional<quint32>(0xFF123456u));
        // Looked up by text because the position of a row is not fixed knowledge here. "Default"
        // is stored as no value at all, not as a particular colour.
        Q_EMIT picker.activated(picker.findText("Default"));
        QVERIFY(!slot.has_value());
        QCOMPARE(picker.currentText(), QString("Default"));
    }

    // "Market Al…" in the Message Window of a narrow Portfolio Desk tile: the tab's label
    // takes a smaller size, within its floor, and shows whole beside its badge.
    void tabLabelShowsWhole_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("fullSize");
        // At 115 wide with a badge, and at 100 without one, the label has to shrink; at 220 it
        // keeps its full size even beside the wider "99+" badge.
        QTest::newRow("portfolio desk tile") << 115 << 12 << false;
        QTest::newRow("no badge, narrow") << 100 << 0 << false;
        QTest::newRow("wide panel") << 220 << 100 << true;
    }
    void tabLabelShowsWhole() {
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(bool, fullSize);
        CountTabItem tab(0, "Market Alerts", count, true, {});
        tab.resize(width, 36);
        const QFont f = tab.shownLabelFont();
        // Measured with the font the tab really uses, so a label that shrank too little fails
        // here, and one that shrank below the floor fails on the next check.
        QVERIFY(QFontMetricsF(f).horizontalAdvance("Market Alerts") <= tab.labelRoom());
        QVERIFY(f.pixelSize() >= CountTabItem::kMinLabelPixels);
        // Compares two booleans, so it works both ways: a narrow tab must really have shrunk, and
        // a wide one must not have.
        QCOMPARE(f.pixelSize() == CountTabItem::kLabelPixels, fullSize);
    }

    void cellsAndPills() {
        QWidget w;
        ui_kit_test::applyTheme(&w, ui_kit_test::Theme::light);
        auto* zero = new ChangePill("0.00%", 0, false, &w);
        auto* down = new ChangePill("0.01%", -0.01, true, &w);
        auto* longer = new ChangePill("12,345.67%", 3, false, &w);
        // A zero change takes the ordinary text colour from the palette, which is why the theme is
        // applied to the parent first.
        QCOMPARE(zero->signColour(), w.palette().color(QPalette::Text));
        QCOMPARE(down->signColour(), QColor(0xFFBE2233));
        // The text passed in, "0.01%", carries no sign. The direction comes from the value -0.01
        // and appears as a leading down triangle, U+25BC.
        QVERIFY(down->shownText().startsWith(QChar(0x25BC)));
        QVERIFY(zero->sizeHint().width() >= zero->minimumPillWidth());
        QVERIFY(longer->sizeHint().width() >= zero->sizeHint().width());

        CountTabItem tab(0, "Market Alerts", 100, false, {});
        // The badge shows at most two digits: 100 becomes "99+", 99 is shown as it is, and 0 gives
        // an empty text.
        QCOMPARE(tab.badgeText(), QString("99+"));
        tab.setCount(99);
        QCOMPARE(tab.badgeText(), QString("99"));
        tab.setCount(0);
        QCOMPARE(tab.badgeText(), QString());

        AlertRow row("2026-01-05T14:03:09", "Order filled", QColor(0xFF26A474));
        // The time part of the ISO stamp is shown on a twelve-hour clock with two-digit hours, so
        // 14:03:09 reads 02:03:09 PM.
        QCOMPARE(row.timeText(), QString("02:03:09 PM"));
        row.resize(300, 40);
        row.show();
        // Enter and leave events are sent by hand, so the result does not depend on where the real
        // pointer is. The hover flag changes at once, while the fill is polled until it arrives.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&row, &enter);
        QVERIFY(row.isHovered());
        QTRY_COMPARE(row.currentFill().alphaF(), withAlphaCheck(0.07));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&row, &leave);
        QVERIFY(!row.isHovered());
        QTRY_COMPARE(row.currentFill().alpha(), 0);
    }

    // A market alert shows its whole message, wrapped into as many lines as the row's width
    // needs, and a row is only as tall as its lines.
    void alertRowsShowTheirWholeMessage() {
        const QString text = "Order 55012 for 12,500 OGDC at 98.50 was rejected by the exchange: "
                             "price outside the day's band";
        AlertRow row("2026-01-05T14:03:09", text, QColor(0xFFDD5F60));
        // Without this flag a layout would not ask for heightForWidth(), and wrapped lines would
        // not get their extra height.
        QVERIFY(row.hasHeightForWidth());
        const QStringList narrow = row.messageLines(280);
        QVERIFY2(narrow.size() >= 3, qPrintable(narrow.join('|')));
        // Joining the lines must give back the full text, so nothing was cut or elided.
        // simplified() removes doubled spaces left where a line broke after a space.
        QCOMPARE(narrow.join(' ').simplified(), text);
        QVERIFY(row.heightForWidth(280) > row.heightForWidth(900));
        AlertRow oneLine("2026-01-05T14:03:09", "Order filled", QColor(0xFF26A474));
        QCOMPARE(oneLine.messageLines(360).size(), 1);
        QVERIFY(oneLine.heightForWidth(360) < 36);

        // The Message Window at its home size shows more than one alert: 150 high, and 95 in
        // the classic desk's bottom cell of a 1536 x 864 window (under its title and phase).
        // Hosted as a child, as in its frame: a window of its own would not go below its
        // layout's minimum.
        // 75 in the same cell of a 1280 x 720 window.
        for (const int height : {150, 95, 75}) {
            QWidget host;
            host.resize(400, 300);
            auto* panel = new MessageWindowPanel(&host);
            panel->setAlerts({{"2026-01-05T14:03:09", "Order filled", QColor(0xFF26A474)},
                              {"2026-01-05T14:03:10", "Market open", QColor(0xFF26A474)},
                              {"2026-01-05T14:03:11", "Order accepted", QColor(0xFF26A474)}});
            panel->setGeometry(0, 0, 375, height);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            // Compact mode starts strictly below the limit: a panel exactly kCompactBelow high is
            // not compact.
            QCOMPARE(panel->compact(), height < MessageWindowPanel::kCompactBelow);
            QScrollArea* list = nullptr;
            // The panel can hold more than one scroll area, so the alert list is recognised by
            // being shown in the panel and by having alert rows inside.
            for (auto* area : panel->findChildren<QScrollArea*>())
                if (area->isVisibleTo(panel) && area->widget()->findChild<AlertRow*>())
                    list = area;
            QVERIFY(list);
            int whole = 0;
            for (auto* r : list->widget()->findChildren<AlertRow*>()) {
                // The row's rectangle is moved into viewport coordinates, which include the scroll
                // offset. Only a row that lies entirely inside counts, so a half-visible one does
                // not help to reach two of the three.
                const QRect inView(r->mapTo(list->viewport(), QPoint()), r->size());
                if (list->viewport()->rect().contains(inView))
                    ++whole;
            }
            QVERIFY2(whole >= 2, qPrintable(QStringLiteral("%1 high: %2").arg(height).arg(whole)));
        }
    }

    // An empty-state box shows what fits and never draws its lines over its icon: the icon
    // gives way first, then the text.
    void emptyStateBoxFitsItsHeight_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("text");
        // The heights step through the order in which parts give way: 240 keeps both, 70 loses the
        // icon, and 30 loses the text as well.
        QTest::newRow("tall") << 240 << true << true;
        QTest::newRow("short message window") << 70 << false << true;
        QTest::newRow("one line") << 30 << false << false;
    }
    void emptyStateBoxFitsItsHeight() {
        QFETCH(int, height);
        QFETCH(bool, icon);
        QFETCH(bool, text);
        QWidget host;
        auto* box = new EmptyStateBox(KitIcon::mailUnread, "No notifications",
                                      "Enter an account number and tap Get\nto load its "
                                      "notifications.",
                                      &host);
        box->setGeometry(0, 0, 330, height);
        host.resize(330, height);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(box->showsIcon(), icon);
        QCOMPARE(box->showsText(), text);
        // Starts as a null rectangle, which intersects nothing, so the first visible part passes.
        // After that, each visible part is compared with the visible one before it.
        QRect previous;
        for (QWidget* part : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!part->isVisible())
                continue;
            QVERIFY2(box->rect().contains(part->geometry()),
                     qPrintable(QStringLiteral("%1 cut").arg(part->metaObject()->className())));
            QVERIFY(!part->geometry().intersects(previous));
            previous = part->geometry();
        }
    }

    // In the desk's short bottom cell the notifications list keeps most of the panel's body:
    // the account row and divider take only their own height.
    void shortMessageWindowLeavesRoomForNotifications() {
        QWidget host;
        host.resize(400, 300);
        auto* panel = new MessageWindowPanel(&host);
        auto* row = new QLabel("ORD 1 BUY 50 APL");
        row->setFixedHeight(30);
        panel->setNotifications({row});
        panel->setGeometry(0, 0, 375, 120);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The notifications are behind the second tab, so the row becomes visible only after this
        // switch.
        panel->selectTab(1);
        QTRY_VERIFY(row->isVisible());
        QScrollArea* list = nullptr;
        for (auto* area : panel->findChildren<QScrollArea*>())
            if (area->accessibleName() == "Notifications")
                list = area;
        QVERIFY(list);
        // Of the panel's 120 pixels at least 50 must be left for the list, enough for the 30 pixel
        // row to be seen whole without scrolling.
        QVERIFY2(list->viewport()->height() >= 50,
                 qPrintable(QString::number(list->viewport()->height())));
        QVERIFY(list->viewport()->rect().contains(
            QRect(row->mapTo(list->viewport(), QPoint()), row->size())));
    }

    void windowControls() {
        FakeWindowManager wm;
        CaptionButton close(CaptionButton::Kind::close, &wm);
        QTest::mouseClick(&close, Qt::LeftButton);
        QCOMPARE(wm.closes, 1);
        int custom = 0;
        // A callback replaces the default action and is not added to it: custom rises to 1 while
        // the window manager's close count stays at 1 from the first button.
        CaptionButton closeWith(CaptionButton::Kind::close, &wm, [&] { ++custom; });
        QTest::mouseClick(&closeWith, Qt::LeftButton);
        QCOMPARE(custom, 1);
        QCOMPARE(wm.closes, 1);
        CaptionButton minimise(CaptionButton::Kind::minimize, &wm);
        QTest::mouseClick(&minimise, Qt::LeftButton);
        QCOMPARE(wm.minimizes, 1);

        UpdateOverlayHost host(new QLabel("routes"), new QLabel("Updating"));
        host.resize(400, 300);
        host.show();
        QVERIFY(!host.layerShown());
        // Each stage other than idle shows the layer, a failed update included, so only a return
        // to idle uncovers the content.
        for (auto s : {UpdateOverlayHost::Stage::downloading, UpdateOverlayHost::Stage::installing,
                       UpdateOverlayHost::Stage::failed}) {
            host.setStage(s);
            QVERIFY(host.layerShown());
        }
        host.setStage(UpdateOverlayHost::Stage::idle);
        QVERIFY(!host.layerShown());

        // Without content the host lies over its parent: gone while idle, so that it takes no
        // click, and covering the parent through its resizes otherwise.
        QWidget screens;
        screens.resize(500, 400);
        auto* over = new UpdateOverlayHost(nullptr, new QLabel("Updating"), &screens);
        screens.show();
        QVERIFY(!over->isVisible());
        QVERIFY(!over->layerShown());
        over->setStage(UpdateOverlayHost::Stage::downloading);
        QVERIFY(over->isVisible() && over->layerShown());
        QCOMPARE(over->geometry(), screens.rect());
        // The overlay follows the parent's resize by itself; no call on the overlay comes between
        // this line and the check.
        screens.resize(640, 480);
        QCOMPARE(over->geometry(), screens.rect());
        over->setStage(UpdateOverlayHost::Stage::idle);
        QVERIFY(!over->isVisible());

        WorkspaceBackground bg(nullptr, false);
        bg.resize(200, 100);
        // Applied before both grabs so that they share one palette, and the images can differ only
        // through glass mode. grab() renders the widget without it being shown.
        ui_kit_test::applyTheme(&bg, ui_kit_test::Theme::fullDark);
        const QImage classic = bg.grab().toImage();
        bg.setGlassMode(true);
        const QImage glass = bg.grab().toImage();
        QVERIFY(classic != glass);
    }

    void maximizedFlagRebuildsOnChangeOnly() {
        FakeWindowManager wm;
        wm.maximizedNow = true;
        QList<bool> rebuilds;
        // The constructor reads the current state and reports it once, which accounts for the
        // first entry in rebuilds.
        MaximizedFlag flag(&wm, [&](bool v) { rebuilds << v; });
        QVERIFY(flag.value());
        QCOMPARE(rebuilds, QList<bool>{true});
        Q_EMIT wm.maximized(); // same value: no rebuild
        QCOMPARE(rebuilds.size(), 1);
        // The fake still answers true to isMaximized() here, yet the flag turns false: it follows
        // the signal and does not ask the window manager again. The unmaximized signal that
        // follows finds it false already and adds nothing.
        Q_EMIT wm.restored();
        QCOMPARE(rebuilds, (QList<bool>{true, false}));
        Q_EMIT wm.unmaximized();
        QCOMPARE(rebuilds.size(), 2);
    }

private:
    // A colour stores its alpha as a 16-bit integer, so 0.07 comes back as 4587 / 65535, about
    // 0.06999. Passing the expected value through the same rounding lets the test compare for
    // equality.
    static float withAlphaCheck(double a) {
        QColor c;
        c.setAlphaF(float(a));
        return c.alphaF();
    }
};

// Runs the private slots in the order they are declared; a slot with a matching _data function
// runs once for each row of its table.
QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
