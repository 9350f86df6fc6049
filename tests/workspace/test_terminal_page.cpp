/*
 * Runs a whole terminal page under synthetic mouse and key events and compares the two sides of
 * it: the panel state held by the controller and the widgets on the canvas. Every test body makes
 * its own Terminal, so panels, pages and focus do not carry over from one test to the next.
 * Controller state is mostly read straight after an action, while frames are read after settle(),
 * because they follow the state later. The Escape tests send keys to window handles so that Qt's
 * own order of popup, shortcut override and shortcut decides who gets them, and two small helper
 * classes play the widgets that compete with the page for that key.
 */
#include "app/ui_kit/ui/common/window_scale.h"
#include "commands_fixture.h"
#include "terminal_fixture.h"

#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/app_root_widget.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/ui/app_theme_style.h"
#include "app/desktop/ui/logs_tab_focus.h"
#include "app/desktop/ui/workspace_pages.h"
#include "app/ui_kit/ui/common/material_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/caption_controls.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/ui_kit/ui/feedback/modal_route.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/workspace/home_preset_apply.h"
#include "app/workspace/panel_catalogue.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/panel_frame.h"
#include "app/workspace/ui/terminal_ui.h"
#include "app/workspace/ui/toolbar_page_button.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "support/accessible_names.h"
#include "support/build_paths.h"
#include "support/fake_plugins.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>

using namespace app::workspace;
using namespace app::workspace::ui;
using app::desktop::ui::plugLogsTabFocus;
using app::desktop::ui::workspacePanelBodies;
using app::ui_kit::ui::CaptionMaximiseButton;
using workspace_test::InRootWindow;
using workspace_test::Terminal;

namespace {

// A field whose suggestion list is a window of its own rather than a popup, as the symbol
// suggestion field's is: it claims Escape while the list shows.
class OwnListField : public QLineEdit {
public:
    explicit OwnListField(QWidget* parent)
        : QLineEdit(parent) {
        // The list only has to be visible to count, so a fixed size without content is enough.
        list.resize(120, 40);
    }
    // A window of type ToolTip is not a Qt popup: QApplication::activePopupWidget() does not
    // report it and it grabs no keys. Escape therefore reaches the focused field, which has to
    // claim it. The null parent is fine for ownership because the member dies with the field.
    QFrame list{nullptr, Qt::ToolTip};

protected:
    // Qt sends ShortcutOverride before it tries shortcuts. Accepting it here makes the key arrive
    // as an ordinary press in keyPressEvent(); without that, the page's Escape shortcut would take
    // it. With the list hidden the event goes to QLineEdit, so Escape is free for the shortcut
    // again.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride && list.isVisible() &&
            static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            e->accept();
            return true;
        }
        return QLineEdit::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && list.isVisible()) {
            // Returning without the base call leaves the key event accepted, so it does not travel
            // on to the parent widgets.
            list.hide();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

// A popup that closes while Qt asks who wants the key (the override), so the press itself is
// delivered after it is gone, to the field that has the focus.
class ClosesOnOverride : public QObject {
public:
    // The filter is a child of the popup it watches, so m_popup cannot outlive its use: both go
    // together, and Qt drops a destroyed filter from the objects it was installed on.
    explicit ClosesOnOverride(QWidget* popup)
        : QObject(popup)
        , m_popup(popup) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The type is tested before the cast, since only then is the event known to be a
        // QKeyEvent. The visibility test makes the filter act once: after the popup is hidden, a
        // later Escape passes through untouched.
        if (event->type() != QEvent::ShortcutOverride || !m_popup->isVisible() ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        // Hiding comes during the override, so no popup is left when the key press itself is
        // delivered. Accepting claims the key, and returning true keeps the watched widget from
        // handling the override as well.
        m_popup->hide();
        event->accept();
        return true;
    }

private:
    QWidget* m_popup;
};

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data fills the rows for the
// slot of the same name, which then runs once per row.
class TestTerminalPage : public QObject {
    Q_OBJECT
private slots:
    void homeFrameGrab();
    void pointerMovesResizesFocusesAndCloses();
    void pageSwitchAndFrameFlags();
    void logsTabCommandFocusesTheLogsPanel();
    void keysReachTheShortcutHost();
    void tableShortcutsActBehindADialog();
    void escapeClosingAPopupGoesNoFurther_data();
    void escapeClosingAPopupGoesNoFurther();
    void escapeAFieldTakesStaysWithIt();
    void captionControls();
    void presetNoticeCoversNoControl_data();
    void presetNoticeCoversNoControl();
    void frameControlsCarryNames();
    void dockedHomeTilesAndSplitHandle();
    void railAndIconsFollowTheWindowScale();
    void everyPanelAndPageIconIsAGlyph();
};

void TestTerminalPage::homeFrameGrab() {
    Terminal t;
    QVERIFY(t.ctl->workspaceInitialised());
    QCOMPARE(t.ctl->workspaceArea(), QSizeF(t.page->canvas()->size()));
    // Panels 1 to 5 are the ones Home opens with; the frame count below shows that no sixth frame
    // exists.
    for (const char* id : {"1", "2", "3", "4", "5"}) {
        PanelFrame* f = t.frame(id);
        QVERIFY2(f && f->isVisible(), id);
        QCOMPARE(f->findChild<QLabel*>("panelTitle")->text(), panelTitle(id));
        QVERIFY(f->closeButton()->isVisible());
    }
    QCOMPARE(t.page->canvas()->frameCount(), 5); // hidden panels build nothing
    QVERIFY(t.page->findChild<QWidget*>("topBar")->isVisible());
    QVERIFY(t.page->findChild<QWidget*>("pageToolBar")->isVisible());
    QVERIFY(t.page->findChild<QWidget*>("indicesStrip")->isVisible());
    QVERIFY(t.page->findChild<QWidget*>("statusBar")->isVisible());
    // Index Chart over Market Watch: frames sit at the panels' rectangles plus the margin.
    const QRect r1 = t.frame("1")->geometry();
    // A panel at the origin gets its frame at (-6, -6): the margin lies outside the panel's
    // rectangle and hangs over the canvas edge.
    QCOMPARE(r1.topLeft(), QPoint(-6, -6));
    QVERIFY(t.frame("2")->geometry().top() > r1.top());
    const QString out = QDir(QCoreApplication::applicationDirPath()).filePath("terminal_home.png");
    // The picture is written beside the test program for a person to look at. Only the saving is
    // checked, not the pixels.
    QVERIFY(t.page->grab().save(out));
    qInfo().noquote() << "grab:" << out;
}

void TestTerminalPage::pointerMovesResizesFocusesAndCloses() {
    Terminal t;
    t.ctl->showAndFocusPanel("9");
    t.settle();
    PanelFrame* f = t.frame("9");
    QVERIFY(f);
    // A copy, not a reference, so the position and size from before the drags stay available for
    // the comparisons below.
    const PanelWindow before = t.panel("9");
    // Dragging the title bar upwards stops at the top edge.
    t.drag(f, QPoint(200, 15), QPoint(260, -2000));
    // The pointer travels 60 to the right and 2015 up. The vertical part is clamped at 0 while the
    // horizontal part is applied in full, so hitting one limit does not cancel the other axis.
    QCOMPARE(t.panel("9").top, 0.0);
    QCOMPARE(t.panel("9").left, before.left + 60);
    QVERIFY(t.ctl->isSavePending());
    // Resizing from the bottom-right corner grows the panel.
    const QSize fs = t.frame("9")->size();
    // The grip point is 3 pixels inside the corner. Going from width - 3 to width + 47 is 50
    // pixels, and from height - 3 to height + 17 is 20, which are the growths expected below.
    t.drag(t.frame("9"), QPoint(fs.width() - 3, fs.height() - 3),
           QPoint(fs.width() + 47, fs.height() + 17));
    QCOMPARE(t.panel("9").width, before.width + 50);
    QCOMPARE(t.panel("9").height, before.height + 20);

    // A press on another frame's body focuses it and brings it to the top.
    QWidget* f1 = t.frame("1");
    // Only a press is sent: focus and stacking must change without waiting for the release.
    QTest::mousePress(f1, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(t.ctl->focusedPanelId(), QString("1"));
    QCOMPARE(t.order().last(), QString("1"));
    // The order ticket cannot take another height.
    t.ctl->showAndFocusPanel("13");
    t.settle();
    const QSize ts = t.frame("13")->size();
    t.drag(t.frame("13"), QPoint(ts.width() / 2, ts.height() - 3),
           QPoint(ts.width() / 2, ts.height() + 200));
    // The bottom edge was pulled down by 203 pixels, yet the height remains the ticket's fixed
    // share, 0.285 of the workspace height.
    QCOMPARE(t.panel("13").height, 0.285 * t.ctl->workspaceArea().height());

    QTest::mouseClick(t.frame("1")->closeButton(), Qt::LeftButton);
    // The state changes with the click; the frame follows after settle(). The frame is then still
    // found and merely hidden, so closing a panel does not remove its widget.
    QVERIFY(!t.panel("1").isVisible);
    t.settle();
    QVERIFY(!t.frame("1")->isVisible());
}

void TestTerminalPage::logsTabCommandFocusesTheLogsPanel() {
    Terminal t;
    // The focus hook goes into the same workspace UI object that the commands below are given, and
    // must be there before they run.
    plugLogsTabFocus(t.page->workspaceUi(), *t.page->canvas());
    const WorkspaceCommands commands(*t.ctl, {}, t.page->workspaceUi());
    // On Home the Logs panel is not on screen: the tab changes and the focus stays.
    QWidget* before = t.page->focusWidget();
    commands.selectLogsPageTab(1);
    t.settle();
    QCOMPARE(t.ctl->logsTabIndex(), 1);
    QCOMPARE(t.page->focusWidget(), before);
    // On the Logs page a log command picks its tab and the panel takes the keyboard.
    t.ctl->selectPage(2);
    t.settle();
    PanelFrame* logs = t.frame("30");
    QVERIFY(logs && logs->isVisible());
    // A frame without a body takes the keyboard focus itself.
    QWidget* target = logs->body() ? logs->body() : logs;
    // Makes sure the focus is elsewhere first; otherwise the last comparison would pass even if
    // the command moved nothing.
    QVERIFY(t.page->focusWidget() != target);
    commands.openLogPanelOrTab("12");
    // Log panel id 12 maps to tab index 3. The index is set at once, whereas the focus is compared
    // only after settle().
    QCOMPARE(t.ctl->logsTabIndex(), 3);
    t.settle();
    QCOMPARE(t.page->focusWidget(), target);
}

void TestTerminalPage::pageSwitchAndFrameFlags() {
    Terminal t;
    QTest::mouseClick(t.page->findChild<QToolButton*>("pageButton_3"), Qt::LeftButton);
    QCOMPARE(t.ctl->currentPage(), 3);
    t.settle();
    PanelFrame* f = t.frame("7");
    QVERIFY(f && f->isVisible());
    QVERIFY(f->state().pagePanel);
    QVERIFY(!f->findChild<QLabel*>("panelTitle")->isVisible());
    // A page panel fills the canvas exactly from (0, 0), without the 6 pixel margin that Home
    // frames have around them, and hides its title.
    QCOMPARE(f->geometry(), QRect(QPoint(0, 0), t.page->canvas()->size()));
    QVERIFY(!t.frame("1")->isVisible());
    t.ctl->toggleStatusBar();
    t.ctl->toggleToolBar();
    QVERIFY(!t.page->findChild<QWidget*>("statusBar")->isVisible());
    QVERIFY(!t.page->findChild<QWidget*>("pageToolBar")->isVisible());
    // resetLayout() returns a callable, hence the second pair of parentheses. Running it must
    // bring back both bars that were toggled off.
    t.page->commands().resetLayout()();
    QVERIFY(t.page->findChild<QWidget*>("statusBar")->isVisible());
    QVERIFY(t.page->findChild<QWidget*>("pageToolBar")->isVisible());
}

void TestTerminalPage::keysReachTheShortcutHost() {
    Terminal t;
    // The field holds the focus throughout, so each key has to get past a text editor that would
    // like it before it can act as a shortcut.
    auto* field = new QLineEdit(t.page.get());
    field->show();
    field->setFocus();
    QApplication::setActiveWindow(t.page.get());
    t.settle();
    QTest::keyClick(field, Qt::Key_F4);
    QVERIFY(t.panel("13").isVisible);
    QCOMPARE(t.panel("13").title, QString("Buy"));
    // The modifier decides here: Ctrl+S opens a panel, while the plain letters typed next must
    // stay text.
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(t.panel("26").isVisible);
    QTest::keyClicks(field, "ogdc");
    QCOMPARE(field->text(), QString("ogdc"));               // plain letters reach the field
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); // not a shortcut: select all
    QCOMPARE(field->selectedText(), QString("ogdc"));
    QTest::keyClick(field, Qt::Key_F8, Qt::ShiftModifier); // Shift+F8 is F8
    QVERIFY(t.panel("14").isVisible);
}

void TestTerminalPage::escapeClosingAPopupGoesNoFurther_data() {
    QTest::addColumn<QString>("popup");
    QTest::newRow("suggestion list") << "completer";
    QTest::newRow("menu") << "menu";
    QTest::newRow("dropdown") << "combo";
    // This name matches none of the named branches in the test, so it takes the final one, which
    // builds a bare popup with the closing filter.
    QTest::newRow("closed at the override") << "override";
}

void TestTerminalPage::escapeClosingAPopupGoesNoFurther() {
    QFETCH(QString, popup);
    Terminal t;
    // Panel 5 is focused so that it is the panel Escape would close; its staying open is what
    // shows that the key went no further.
    t.ctl->showAndFocusPanel("5");
    t.settle();
    QWidget* body = t.frame("5");
    auto* field = new QLineEdit(body);
    field->move(40, 60);
    auto* completer = new QCompleter(new QStringListModel({"C10001", "C10002"}, field), field);
    // Unfiltered completion lists all entries, so the popup opens although nothing has been typed
    // in the field.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    field->setCompleter(completer);
    auto* combo = new QComboBox(body);
    combo->addItems({"KSE100", "KMI30"});
    combo->move(40, 100);
    field->show();
    combo->show();
    QApplication::setActiveWindow(t.page.get());
    QVERIFY(QTest::qWaitForWindowActive(t.page.get()));
    field->setFocus();
    QWidget* shown = nullptr;
    if (popup == "completer") {
        completer->complete();
        shown = completer->popup();
    } else if (popup == "menu") {
        auto* menu = new QMenu(field);
        menu->addAction("Copy");
        menu->popup(field->mapToGlobal(QPoint(0, field->height())));
        shown = menu;
    } else if (popup == "combo") {
        combo->setFocus();
        combo->showPopup();
        // The view sits inside a container that is the real popup window, and that window is what
        // gets exposed, receives the key and is hidden.
        shown = combo->view()->window();
    } else {
        shown = new QFrame(field, Qt::Popup);
        shown->resize(120, 40);
        auto* closer = new ClosesOnOverride(shown);
        // The override may be offered to the popup or to the focused field, so the filter watches
        // both.
        field->installEventFilter(closer);
        shown->installEventFilter(closer);
        shown->move(field->mapToGlobal(QPoint(0, field->height())));
        shown->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // Confirms that Qt itself regards this widget as the open popup. If it did not, Escape would
    // take another route and the row would test nothing.
    QCOMPARE(QApplication::activePopupWidget(), shown);
    // As the window system delivers it: to the window with the keyboard, routed by Qt (the
    // popup that closed first leaves the press to the terminal's own window).
    QTest::keyClick(popup == "override" ? t.page->windowHandle() : shown->windowHandle(),
                    Qt::Key_Escape);
    t.settle();
    QVERIFY(!shown->isVisible());
    QVERIFY2(t.panel("5").isVisible, "Escape that closed the popup closed the panel too");
    // The next Escape, with no popup, is the shortcut again.
    QTest::keyClick(t.page->windowHandle(), Qt::Key_Escape);
    // Proves that the shortcut was live all along, and that the panel stayed open earlier because
    // the popup used up the key.
    QVERIFY(!t.panel("5").isVisible);
}

// With a dialog window open over the terminal (Preferences), the table shortcuts still act on
// the workspace behind it; Escape is the dialog's.
void TestTerminalPage::tableShortcutsActBehindADialog() {
    Terminal t;
    QApplication::setActiveWindow(t.page.get());
    auto* dialog = new QDialog(t.page.get());
    // Closing has to destroy the dialog, because the test recognises the closing by the guarded
    // pointer turning null.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* field = new QLineEdit(dialog);
    // open() returns at once, unlike exec(), so the test can go on sending keys while the dialog
    // is up.
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F4);
    QVERIFY2(t.panel("13").isVisible, "F4 in a dialog did not open Buy behind it");
    QTest::keyClicks(field, "ogdc");
    QCOMPARE(field->text(), QString("ogdc"));
    QPointer<QDialog> open(dialog);
    QTest::keyClick(field, Qt::Key_Escape);
    // Delete-on-close uses a deferred delete, which needs the event loop to run before the pointer
    // is cleared.
    t.settle();
    QVERIFY2(!open, "Escape did not reach the dialog");
    QVERIFY2(t.panel("13").isVisible, "Escape meant for the dialog closed a panel");
}

// A field with a list of its own (not a popup) takes Escape by accepting its shortcut override:
// the list closes and the panel stays.
void TestTerminalPage::escapeAFieldTakesStaysWithIt() {
    Terminal t;
    t.ctl->showAndFocusPanel("5");
    t.settle();
    auto* field = new OwnListField(t.frame("5"));
    field->move(40, 60);
    field->show();
    QApplication::setActiveWindow(t.page.get());
    QVERIFY(QTest::qWaitForWindowActive(t.page.get()));
    field->setFocus();
    field->list.show();
    // The key goes to the page's window and not straight to the field, so it passes through Qt's
    // shortcut handling, where the field's accepted override has to win.
    QTest::keyClick(t.page->windowHandle(), Qt::Key_Escape);
    t.settle();
    QVERIFY(!field->list.isVisible());
    QVERIFY2(t.panel("5").isVisible, "Escape that closed the field's list closed the panel too");
    // With the list hidden the field no longer claims the key, so the same press now closes the
    // panel.
    QTest::keyClick(t.page->windowHandle(), Qt::Key_Escape);
    QVERIFY(!t.panel("5").isVisible);
}

void TestTerminalPage::presetNoticeCoversNoControl_data() {
    QTest::addColumn<QSize>("window");
    // A default QSize is (-1, -1) and so not valid, which the test reads as running the page
    // without a root window.
    QTest::newRow("page alone") << QSize();
    QTest::newRow("1280 x 720 window") << QSize(1280, 720);
}

void TestTerminalPage::presetNoticeCoversNoControl() {
    QFETCH(QSize, window);
    Terminal t;
    // Declared after the terminal so that it is destroyed first, while the terminal it was given
    // still exists.
    std::unique_ptr<InRootWindow> root;
    if (window.isValid())
        root = std::make_unique<InRootWindow>(t, window);
    applyHomePreset(*t.ctl, t.page->commands().orders(), t.page->workspaceUi(),
                    DHomeLayout::trader);
    auto* toast = t.page->workspaceUi().toasts().currentWidget();
    QVERIFY(toast);
    QVERIFY(toast->shownLines().join(' ').endsWith("applied"));
    toast->setProgress(1.0); // at rest
    const QRect card = toast->cardGeometry();
    QVERIFY(QRect(QPoint(0, 0), t.page->size()).contains(card));
    // Select Home, the window buttons, the menu titles and everything else that takes a click.
    QStringList covered;
    for (QWidget* w : t.page->findChildren<QWidget*>()) {
        // The maximise button is asked for by its own type, so it counts even if it is neither a
        // QAbstractButton nor able to take focus.
        const bool control = qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<CaptionMaximiseButton*>(w) ||
                             w->focusPolicy() != Qt::NoFocus;
        // The notice's own controls lie on its card by design and would otherwise be reported as
        // covered.
        if (!control || !w->isVisible() || toast->isAncestorOf(w))
            continue;
        // Both rectangles have to be in page coordinates; a widget's own geometry is relative to
        // its parent, hence the mapping.
        if (QRect(w->mapTo(t.page.get(), QPoint(0, 0)), w->size()).intersects(card))
            covered << w->objectName();
    }
    // A covered control without an object name adds an empty string, which still makes the list
    // non-empty and fails the test.
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(", ")));
}

void TestTerminalPage::frameControlsCarryNames() {
    Terminal t;
    // Panel 9 is not among Home's five, so opening it brings one more floating frame into the
    // search for unnamed controls.
    t.ctl->showAndFocusPanel("9");
    t.settle();
    const QStringList unnamed = testing::unnamedControls(t.page.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
    QCOMPARE(t.frame("9")->accessibleName(), panelTitle("9"));
    QCOMPARE(t.frame("9")->closeButton()->accessibleName(), "Close " + panelTitle("9"));
    QCOMPARE(t.page->findChild<QWidget*>("selectHome")->accessibleName(), QString("Select Home"));
}

void TestTerminalPage::captionControls() {
    Terminal t;
    auto* max = t.page->findChild<CaptionMaximiseButton*>();
    QVERIFY(max && !max->isMaximisedShown());
    QTest::mouseClick(max, Qt::LeftButton);
    QCOMPARE(t.wm.calls.last(), QString("maximize"));
    // The test plays the window system's report that the window is now maximised. The double click
    // below depends on it: from this state it must ask for unmaximize, not maximize.
    Q_EMIT static_cast<engine::WindowManagerPlugin&>(t.wm).maximized();
    QVERIFY(max->isMaximisedShown());
    QWidget* drag = t.page->findChild<QWidget*>("captionDragArea");
    QTest::mouseDClick(drag, Qt::LeftButton);
    QCOMPARE(t.wm.calls.last(), QString("unmaximize")); // restores the maximised window
    // Moving 70 pixels across with the button held turns the press into a window drag, which is
    // handed to the window manager.
    t.drag(drag, QPoint(10, 10), QPoint(80, 20));
    QCOMPARE(t.wm.calls.last(), QString("startDragging"));
    // Minimise and close are the kit's caption buttons.
    using app::ui_kit::ui::CaptionButton;
    auto* close = t.page->findChild<CaptionButton*>("captionClose");
    auto* minimise = t.page->findChild<CaptionButton*>("captionMinimise");
    QVERIFY(close && minimise);
    QCOMPARE(minimise->accessibleName(), QString("Minimise"));
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(t.wm.calls.last(), QString("close"));
    QTest::mouseClick(minimise, Qt::LeftButton);
    QCOMPARE(t.wm.calls.last(), QString("minimize"));
}

void TestTerminalPage::dockedHomeTilesAndSplitHandle() {
    Terminal t;
    t.ctl->setHomeLayout(DHomeLayout::analyst);
    t.ctl->resetPageLayout();
    t.ctl->showAndFocusPanel("13");
    t.settle();
    for (const char* id : {"2", "1", "5", "3", "4"}) {
        PanelFrame* f = t.frame(id);
        QVERIFY2(f && f->isVisible() && f->state().docked, id);
        // Tiles take their place from the layout, so a docked frame offers neither a close button
        // nor dragging.
        QVERIFY(!f->closeButton()->isVisible());
        QVERIFY(!f->isMovable());
    }
    // The floating ticket stays above the tiles.
    const QObjectList& kids = t.page->canvas()->children();
    // Qt stacks sibling widgets in the order of children(), later ones on top, so a higher index
    // means the ticket is drawn above the tile.
    QVERIFY(kids.indexOf(t.frame("13")) > kids.indexOf(t.frame("4")));
    QWidget* handle = t.page->canvas()->findChild<QWidget*>("splitHandle_watch");
    QVERIFY(handle);
    const double extent = t.ctl->workspaceArea().width();
    // Pointer moves are whole pixels, so the tenth is rounded. With an extent of 1004 the step is
    // 100, and the expected share is 0.4 + 100 / 1004, about 0.4996, not 0.5; that is why the
    // check below uses step / extent.
    const int step = qRound(0.1 * extent);
    // One gesture of two steps, with the canvas rebuilt in between: the handle survives.
    const QPointF g0 = handle->mapToGlobal(QPointF(4, 50));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 50), g0, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    // Both offsets are measured from the press point: a step of 100 gives moves to +50 and then
    // +100, so the whole gesture is one step, not the sum of the two. No release is sent, so the
    // new share must already be in force during the drag.
    for (int k = 1; k <= 2; ++k) {
        QMouseEvent move(QEvent::MouseMove, QPointF(4 + k * step / 2.0, 50),
                         g0 + QPointF(k * step / 2.0, 0), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        t.settle();
    }
    // Comparing pointers shows that it is the same widget. A handle recreated between the moves
    // would lose the pressed state and break the gesture off.
    QCOMPARE(t.page->canvas()->findChild<QWidget*>("splitHandle_watch"), handle);
    const double f = t.ctl->splitFractionOverrides().value("analyst.watch");
    QVERIFY2(qAbs(f - (0.4 + step / extent)) < 1e-9, qPrintable(QString::number(f)));
    // The share is stored in the preferences under the layout and split name, with the same value
    // the controller holds.
    QCOMPARE(t.prefs.getDouble("desktop_desk_share_analyst.watch").value(), f);
}

// Only the class declaration is needed here, so test bodies may follow. The moc output is included
// by hand because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestTerminalPage)
#include "test_terminal_page.moc"

// The rail is laid out in design units of the 1920 x 1080 design: narrower and lower in a small
// window, never larger than the design in a big one; the selected page carries the accent bar.
void TestTerminalPage::railAndIconsFollowTheWindowScale() {
    Terminal t;
    InRootWindow window(t, QSize(1280, 800));
    QWidget* rail = t.page->findChild<QWidget*>("pageToolBar");
    auto* home = t.page->findChild<ToolbarPageButton*>("pageButton_0");
    auto* logs = t.page->findChild<ToolbarPageButton*>("pageButton_2");
    QVERIFY(rail && home && logs);
    // Width and height scale separately: 116 * 1280 / 1920 rounds to 77, and 72 * 800 / 1080
    // rounds to 53.
    QCOMPARE(rail->width(), qRound(116 * 1280 / 1920.0));
    QCOMPARE(home->height(), qRound(72 * 800 / 1080.0));
    QCOMPARE(home->width(), rail->width());
    QCOMPARE(home->toolTip(), QString("Home  (Alt+0)"));

    QVERIFY(home->isChecked());
    const QImage on = home->grab().toImage();
    const QImage off = logs->grab().toImage();
    const QColor accent = app::ui_kit::ui::ThemeColors::of(home).accent;
    // Column 0 at half height lies on the accent bar at the button's left edge. The same pixel of
    // an unselected button must differ, or the bar would say nothing about selection.
    QCOMPARE(on.pixelColor(0, on.height() / 2).rgb(), accent.rgb());
    QVERIFY(off.pixelColor(0, off.height() / 2).rgb() != accent.rgb());

    window.window.resize(2560, 1440);
    t.settle();
    // Plain scaling would give 155 by 96 in this window; the sizes stop at the design's 116 and
    // 72.
    QCOMPARE(rail->width(), 116);
    QCOMPARE(home->height(), 72);
}

// The title bars and the rail draw their icons from the Material font by name: a name the font
// does not know would be drawn as its letters.
void TestTerminalPage::everyPanelAndPageIconIsAGlyph() {
    using app::ui_kit::ui::MaterialIcons;
    // Checked first, so that a missing font is reported as such and not as a wrong icon name.
    QVERIFY2(MaterialIcons::available(), "the Material icon font is not installed");
    // Covers panel ids 1 to 37, including those that no test here opens.
    for (int i = 1; i <= 37; ++i) {
        const QString icon = panelIcon(QString::number(i));
        QVERIFY2(MaterialIcons::hasIcon(icon), qPrintable(QString::number(i) + " " + icon));
    }
    Terminal t;
    for (const ToolbarPage& page : toolbarPages(t.ctl.get()))
        QVERIFY2(MaterialIcons::hasIcon(page.icon), qPrintable(page.icon));
    // The counter-check: if hasIcon() accepted any name, the loops above would pass without
    // proving anything.
    QVERIFY(!MaterialIcons::hasIcon(QStringLiteral("no_such_icon_name")));
}
