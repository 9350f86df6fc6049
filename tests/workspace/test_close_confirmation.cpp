/*
 * Follows a close request from the fake window manager through the confirmation dialog to the end
 * of the process, which is counted instead of carried out. Window holds the application instance,
 * the root widget and the close handler; a test emits closeRequested, inspects the handler's modal
 * stack and may press the confirm button. The cases differ in what is registered beforehand: the
 * workspace controller, the terminal page, the update service or nothing. The last ones show
 * whether the layout was saved, which dialog came up and whether the update folder was removed.
 */
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/ui/page_factories.h"
#include "app/desktop/ui/workspace_pages.h"
#include "app/terminal/desktop_services.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/feedback/modal_route.h"
#include "app/workspace/desktop_update.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/ui/close_confirmation.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/terminal_ui.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"
#include "support/fake_plugins.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace app::workspace;
using namespace app::workspace::ui;
using app::desktop::ui::registerWorkspacePages;

namespace {

class CountingProcess : public ProcessControl {
public:
    explicit CountingProcess(int* count)
        : m_count(count) {}
    // Returns to the caller, unlike a real termination, so a test can look at the state the exit
    // left behind and try to exit again.
    void terminateOwnProcess() override { ++*m_count; }

private:
    int* m_count;
};

struct Window {
    QTemporaryDir dir;
    engine::FakeClock clock;
    app::core::AppInstance instance{nullptr, clock};
    testing::FakeWindowManager wm;
    QWidget root;
    app::core::ui::PageFactories pages;
    int terminations = 0;
    MainWindowCloseHandler* handler = nullptr;

    Window() {
        instance.openPreferenceStore(dir.filePath("preferences.json"));
        // The id is lower case here, while the layout's key carries it in upper case:
        // workspace_layout_AB12.
        instance.preferences().setString("user_id", "ab12");
        registerWorkspacePages(pages, instance);
        // Stands for the interception being switched on; noInterceptionNoDialog turns it off again
        // before its request.
        wm.preventClose = true;
        root.resize(800, 600);
        root.show();
        handler = new MainWindowCloseHandler(
            instance, &root, &wm, std::make_unique<CountingProcess>(&terminations), &root);
        // The handler is the context object, so the connection ends with it and a late request
        // cannot reach a deleted handler.
        QObject::connect(&wm, &engine::WindowManagerPlugin::closeRequested, handler,
                         [this] { handler->onCloseRequested(); });
    }
    // A failed check in here returns from confirm() alone; the calling test carries on to its own
    // checks.
    void confirm() {
        app::ui_kit::ui::ModalRoute* top = handler->modalStack().top();
        QVERIFY(top);
        auto* button = top->findChild<app::ui_kit::ui::AppButton*>(QStringLiteral("confirm"));
        QVERIFY(button);
        button->click();
    }
};

} // namespace

class TestCloseConfirmation : public QObject {
    Q_OBJECT
private slots:
    void workspaceCloseSavesOnceAndNeverStacks();
    void signInCloseSavesNothing();
    void noInterceptionNoDialog();
    void altF4OnTheTerminalAsksForTheLogout_data();
    void altF4OnTheTerminalAsksForTheLogout();
    void exitRemovesTheUpdateFolder();
};

void TestCloseConfirmation::workspaceCloseSavesOnceAndNeverStacks() {
    Window w;
    // The "/DBase" wiring row builds the controller from the registry.
    app::terminal::registerDesktopServices(w.instance.registry());
    auto ws = w.instance.registry().find<DesktopWorkspaceController>();
    ws->setScreenSize(QSizeF(1600, 900));
    ws->initialiseWorkspace();
    ws->showAndFocusPanel("9");
    // The test never advances its clock, so the save stays pending until the exit runs. Without
    // this check, the later one for no pending save would prove nothing.
    QVERIFY(ws->isSavePending());

    Q_EMIT w.wm.closeRequested();
    Q_EMIT w.wm.closeRequested(); // a second click while the confirmation is open
    QCOMPARE(w.handler->modalStack().count(), 1);
    w.confirm();
    QCOMPARE(w.terminations, 1);
    QVERIFY(w.wm.calls.contains("hide"));
    QVERIFY(!ws->isSavePending());
    // The layout reached the file before the process would have ended.
    QFile file(w.dir.filePath("preferences.json"));
    // Reads the file on disk and not the store, because a value held just in memory would be lost
    // with the process.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("workspace_layout_AB12"));
    // Nothing runs twice.
    w.handler->exitSequence().exitApp({});
    // The direct call stands for a second way into the exit after the first has finished; the
    // count must stay at 1.
    QCOMPARE(w.terminations, 1);
}

// No desktop services are registered, as before a sign-in. The exit has to work without a
// workspace controller and must not store a layout.
void TestCloseConfirmation::signInCloseSavesNothing() {
    Window w;
    Q_EMIT w.wm.closeRequested();
    QCOMPARE(w.handler->modalStack().count(), 1);
    w.confirm();
    QCOMPARE(w.terminations, 1);
    QVERIFY(!w.instance.preferences().contains("workspace_layout_AB12"));
}

void TestCloseConfirmation::noInterceptionNoDialog() {
    Window w;
    // With the flag off the handler leaves the request alone: no dialog opens, and it does not end
    // the process either.
    w.wm.preventClose = false;
    Q_EMIT w.wm.closeRequested();
    QCOMPARE(w.handler->modalStack().count(), 0);
    QCOMPARE(w.terminations, 0);
}

void TestCloseConfirmation::altF4OnTheTerminalAsksForTheLogout_data() {
    // The modifiers travel as an int and are turned back into Qt::KeyboardModifiers in the test.
    // Only Alt by itself asks for the logout; Alt together with Ctrl gets the exit dialog.
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("button");
    QTest::newRow("Alt+F4: logout") << int(Qt::AltModifier) << "yes";
    QTest::newRow("close button: exit") << int(Qt::NoModifier) << "confirm";
    QTest::newRow("Ctrl+Alt: exit") << int(Qt::AltModifier | Qt::ControlModifier) << "confirm";
}

void TestCloseConfirmation::altF4OnTheTerminalAsksForTheLogout() {
    QFETCH(int, held);
    QFETCH(QString, button);
    Window w;
    app::terminal::registerDesktopServices(w.instance.registry());
    auto ws = w.instance.registry().find<DesktopWorkspaceController>();
    ws->setScreenSize(QSizeF(1600, 900));
    TerminalPageDeps deps;
    deps.workspace = ws.get();
    deps.clock = &w.clock;
    deps.windowManager = &w.wm;
    auto* page = new DesktopTerminalPage(std::move(deps), &w.root);
    page->resize(w.root.size());
    page->show();
    // Replaces the handler's view of the keyboard, so the keys held come from the data row and not
    // from the machine running the test.
    w.handler->setModifierQuery([held] { return Qt::KeyboardModifiers(held); });

    // The window system turns Alt+F4 into a close request before any key reaches the page.
    Q_EMIT w.wm.closeRequested();
    // Compares addresses: with a terminal page present, the handler uses the page's own modal
    // stack, so its dialog and the page's dialogs count as one stack.
    QCOMPARE(&w.handler->modalStack(), &page->workspaceUi().modalStack());
    QCOMPARE(w.handler->modalStack().count(), 1);
    app::ui_kit::ui::ModalRoute* top = w.handler->modalStack().top();
    QVERIFY(top->findChild<app::ui_kit::ui::AppButton*>(button));
    Q_EMIT w.wm.closeRequested(); // a second Alt+F4 while the dialog is open does nothing
    QCOMPARE(w.handler->modalStack().count(), 1);
    QCOMPARE(w.terminations, 0);
}

// The process ends without running destructors: the update's private folder must go first.
void TestCloseConfirmation::exitRemovesTheUpdateFolder() {
    Window w;
    auto update = w.instance.registry().put<DesktopUpdateService>(
        std::make_shared<DesktopUpdateService>(DesktopUpdateDeps{}), {}, true);
    const QString folder = update->packageFolder();
    QVERIFY(QFileInfo(folder).isDir());
    // A file inside makes the folder non-empty, so a removal that handles just empty folders would
    // fail the last check.
    QFile package(folder + "/orvex-update-1.0.16.zip");
    QVERIFY(package.open(QIODevice::WriteOnly));
    package.close();
    Q_EMIT w.wm.closeRequested();
    w.confirm();
    QCOMPARE(w.terminations, 1);
    QVERIFY(!QFileInfo::exists(folder));
}

QTEST_MAIN(TestCloseConfirmation)
#include "test_close_confirmation.moc"
