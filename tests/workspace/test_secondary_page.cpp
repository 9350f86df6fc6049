/*
 * Drives both ends of docking a panel out into its own window, with the multi-window plugin faked.
 * One half starts a secondary window's application from launch arguments that carry a panel id and
 * account rows, then checks the body it builds, the dock_in message it sends and that the
 * preference file stays as it was. The other half runs the main window's host over the fake
 * plugin, so a dock-out shows as creation arguments and a dock-in as a call to the plugin's
 * handler. The two halves share no state and meet only in the JSON they exchange.
 */
#include "workspace_fixture.h"

#include "app/accounts/client_directory.h"
#include "app/accounts/ui/account_list_window.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/desktop/ui/secondary_window_page.h"
#include "app/terminal/ui/app_main.h"
#include "app/workspace/ui/secondary_windows_host.h"
#include "support/fake_app_host.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace app::workspace;

namespace {

// Each account has just two fields here. The dock-out test counts ten per account on the way out,
// so the directory's records are fuller than this input.
QJsonArray twoAccounts() {
    return QJsonArray{QJsonObject{{"clientCode", "C001"}, {"clientName", "Asma"}},
                      QJsonObject{{"clientCode", "C002"}, {"clientName", "Bilal"}}};
}

// Searches the whole subtree and returns the first exact match of the text, or null. Tests rely on
// the null to prove that a button is absent.
QPushButton* buttonNamed(QWidget* root, const QString& text) {
    for (auto* b : root->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// A secondary window's application started as the multi-window plugin starts it.
struct SecondaryApp {
    // Declared first and so destroyed last: the directory with the preference file outlives the
    // host and the clock.
    QTemporaryDir dir;
    engine::FakeClock clock;
    testing::FakeAppHost host;
    // Set at the end of the constructor and not deleted by this struct.
    app::core::AppInstance* instance = nullptr;

    explicit SecondaryApp(const QJsonObject& config, const QByteArray& preferences = {})
        : host({"multi_window", "2",
                QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact))}) {
        // The same id as the second launch argument. It comes back later as windowId "2" in the
        // dock_in message and as the window the plugin is told to close.
        host.multiWindow->definition = engine::WindowDefinition{2, {}};
        if (!preferences.isEmpty()) {
            QDir().mkpath(dir.filePath("Velmora"));
            // The file object ends with this block, which closes the file and writes out its
            // buffer before the application starts and reads its preferences.
            QFile f(preferencesFile());
            f.open(QIODevice::WriteOnly);
            f.write(preferences);
        }
        // Has to come last: the plugin's window definition and the preference file must be in
        // place when the application starts.
        instance = app::terminal::ui::startApplication(&host, clock, dir.path());
    }
    app::desktop::ui::DSecondaryPage* page() const {
        return host.view()->findChild<app::desktop::ui::DSecondaryPage*>();
    }
    QString preferencesFile() const { return dir.filePath("Velmora/preferences.json"); }
};

// The main window's host over the fake plugin, with the directory registered or not.
struct MainWindow : workspace_test::Workspace {
    // The plugin and the registry are declared before the host, so the host is destroyed first,
    // while the objects it was built on still exist.
    testing::FakeMultiWindow plugin;
    app::core::ServiceRegistry registry;
    QStringList notices;
    // Held by pointer so that a test can destroy the host early and look at the workspace without
    // it.
    std::unique_ptr<ui::SecondaryWindowsHost> host;

    explicit MainWindow(bool withDirectory = true) {
        if (withDirectory) {
            auto directory = std::make_shared<app::accounts::AccountDirectoryController>(
                app::accounts::AccountDirectoryDeps());
            // Fills the directory from the same "accounts" key that a secondary window's launch
            // configuration uses.
            directory->initDockedOutAccountList(QJsonObject{{"accounts", twoAccounts()}});
            registry.put<app::accounts::AccountDirectoryController>(directory);
        }
        host = std::make_unique<ui::SecondaryWindowsHost>(
            *ctl, plugin, registry, clock, [this](const QString& n) { notices << n; },
            [](const QString&) {});
    }
    // The index counts every window created so far, closed ones included. Text that isn't a JSON
    // object gives an empty object.
    QJsonObject created(int i) const {
        return QJsonDocument::fromJson(plugin.created.at(i).toUtf8()).object();
    }
};

} // namespace

class TestSecondaryPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bodyFollowsThePanelId_data() {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<bool>("accountList");
        QTest::newRow("account list")
            << QJsonObject{{"name", "Account List"}, {"id", "31"}, {"accounts", twoAccounts()}}
            << true;
        QTest::newRow("other panel") << QJsonObject{{"name", "Buy"}, {"id", "13"}} << false;
        // The right name without an id still gives the placeholder, so the name doesn't choose the
        // body.
        QTest::newRow("no id") << QJsonObject{{"name", "Account List"}} << false;
    }
    void bodyFollowsThePanelId() {
        QFETCH(QJsonObject, config);
        QFETCH(bool, accountList);
        SecondaryApp app(config);
        QVERIFY(app.page());
        // Both casts are made up front because the body is one type or the other, and the null
        // result tells which.
        auto* list = qobject_cast<app::accounts::ui::AccountListWindow*>(app.page()->body());
        auto* label = qobject_cast<QLabel*>(app.page()->body());
        QCOMPARE(list != nullptr, accountList);
        if (accountList) {
            // The rows come from the launch configuration; no reload in this window.
            QVERIFY(buttonNamed(list, "Dock In"));
            QVERIFY(!buttonNamed(list, "Dock Out"));
            QVERIFY(!list->refreshButton());
            QCOMPARE(list->table()->model()->rowCount(), 2);
            QCOMPARE(list->table()->model()->index(1, 0).data().toString(), QStringLiteral("C002"));
        } else {
            QVERIFY(label);
            QCOMPARE(label->text(), QStringLiteral("Nothing to show"));
            QVERIFY(label->alignment() & Qt::AlignCenter);
        }
    }

    void dockInTellsTheMainWindowAndEndsTheWindow() {
        SecondaryApp app({{"name", "Account List"}, {"id", "31"}, {"accounts", twoAccounts()}});
        testing::FakeMultiWindow& plugin = *app.host.multiWindow;
        QVERIFY(plugin.handler);
        // The main window synchronises first.
        QCOMPARE(plugin.handler(0, "window_id", QStringLiteral("0")),
                 QVariant("Window ID synchronized in child window"));
        QCOMPARE(plugin.handler(0, "update_velocity", 0.0),
                 QVariant("Velocity synchronized in child window"));
        // An unknown method is answered with an invalid QVariant, which tells it apart from a
        // handled one.
        QVERIFY(!plugin.handler(0, "other", 1).isValid());

        buttonNamed(app.page(), "Dock In")->click();
        // Spins the event loop until the message is recorded, so it may be sent after the click
        // has returned.
        QTRY_COMPARE(plugin.invoked.size(), 1);
        const auto& [target, method, argument] = plugin.invoked.first();
        QCOMPARE(target, 0);
        QCOMPARE(method, QStringLiteral("dock_in"));
        // Compared as text, so the spaces after the colons and the comma count, and both ids are
        // strings, not numbers.
        QCOMPARE(argument.toString(), QStringLiteral(R"({"panel": "31", "windowId": "2"})"));
        QCOMPARE(plugin.closed, QList<qint64>({2}));

        // The window's own close button ends it too.
        Q_EMIT app.host.windowManager->closeRequested();
        // The fake records each close request without merging repeats: one 2 from the dock-in and
        // one from the close button.
        QCOMPARE(plugin.closed, QList<qint64>({2, 2}));
    }

    // The two rows differ in key and in shape: the first wraps its tables in an object with a "v"
    // number, the second has the table names at the top level. Both must yield a width of 150.
    void dockedOutWidthsNeverReachThePreferenceFile_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("layout");
        QTest::newRow("the user's layout")
            << "column_widths_DEALER01"
            << R"({"v":1,"tables":{"accountList":{"w":{"Client Code":150}}}})";
        QTest::newRow("an earlier build's layout")
            << "desktop_column_layouts_DEALER01"
            << R"({"accountList":{"w":{"Client Code":150}}})";
    }
    // The main window owns the preference file: the docked-out list starts from the user's
    // widths there and keeps its own changes to itself.
    void dockedOutWidthsNeverReachThePreferenceFile() {
        QFETCH(QString, key);
        QFETCH(QString, layout);
        // user_entity and the layout are JSON texts stored as plain strings, so they are escaped
        // inside the outer object. These exact bytes are compared again at the end.
        const QByteArray prefs = QJsonDocument(QJsonObject{
                                                   {"user_id", "dealer01"},
                                                   {"user_entity", R"({"username":"DEALER01"})"},
                                                   {key, layout},
                                               })
                                     .toJson(QJsonDocument::Compact);
        SecondaryApp app({{"name", "Account List"}, {"id", "31"}, {"accounts", twoAccounts()}},
                         prefs);
        auto* list = qobject_cast<app::accounts::ui::AccountListWindow*>(app.page()->body());
        QVERIFY(list);
        // The 150 can only come from the file, so this proves the layout was read before the test
        // changes it.
        QCOMPARE(list->table()->columnWidth(0), 150);
        list->table()->setColumnWidth(0, 240);
        QCOMPARE(list->table()->columnWidth(0), 240);
        app.clock.advance(5000); // well past the column store's quiet period
        QCoreApplication::processEvents();
        // Forces out anything still waiting in memory. Without it, a width wrongly queued for
        // saving could go unnoticed in the comparison below.
        app.instance->preferences().flush();
        QFile f(app.preferencesFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), prefs);
    }

    void dockOutOpensTheAccountListWindow_data() {
        QTest::addColumn<bool>("directory");
        QTest::addColumn<bool>("panel31");
        QTest::addColumn<bool>("opens");
        QTest::newRow("directory and panel") << true << true << true;
        QTest::newRow("no directory") << false << true << false;
        QTest::newRow("no panel 31") << true << false << false;
    }
    void dockOutOpensTheAccountListWindow() {
        QFETCH(bool, directory);
        QFETCH(bool, panel31);
        QFETCH(bool, opens);
        MainWindow w(directory);
        if (panel31) {
            w.ctl->togglePanel("31"); // shown, so that docking out has to hide it
        } else {
            PanelList panels = w.ctl->panels();
            panels.removeIf([](const PanelWindow& p) { return p.id == "31"; });
            w.ctl->setPanels(panels);
        }
        // Taken after the setup, because the rows differ: with panel 31 present it has just been
        // toggled on, and a refused dock-out must leave it so.
        const bool visibleBefore = w.ctl->isPanelVisible("31");

        w.ctl->dockOutAccountList();
        QCOMPARE(w.plugin.created.size(), opens ? 1 : 0);
        if (!opens) {
            QCOMPARE(w.ctl->isPanelVisible("31"), visibleBefore);
            return;
        }
        const QJsonObject args = w.created(0);
        QCOMPARE(args.value("name").toString(), QStringLiteral("Account List"));
        QCOMPARE(args.value("id").toString(), QStringLiteral("31"));
        QCOMPARE(args.value("w").toDouble(), 1920.0);
        QCOMPARE(args.value("h").toDouble(), 1080.0);
        const QJsonArray accounts = args.value("accounts").toArray();
        QCOMPARE(accounts.size(), 2);
        QCOMPARE(accounts.at(0).toObject().value("clientCode").toString(), QStringLiteral("C001"));
        QCOMPARE(accounts.at(0).toObject().size(), 10);
        QVERIFY(!w.ctl->isPanelVisible("31"));
        QCOMPARE(w.host->windows().records().size(), 1);
    }

    void secondDockOutRaisesAndAClosedWindowGivesThePanelBack() {
        MainWindow w;
        w.ctl->dockOutAccountList();
        w.ctl->dockOutAccountList();
        // The first call creates window 1 and shows it. The second finds it still open, so it
        // creates nothing, shows it again and adds a notice.
        QCOMPARE(w.plugin.created.size(), 1);
        QCOMPARE(w.plugin.shown, QList<qint64>({1, 1})); // shown when opened, raised again
        QCOMPARE(w.notices, QStringList({"Account List is already docked out"}));

        // The user closes the window: the plugin tells the main window, the panel comes back.
        w.plugin.closed << 1;
        Q_EMIT w.plugin.windowsChanged();
        QVERIFY(w.host->windows().records().isEmpty());
        QVERIFY(w.ctl->isPanelVisible("31"));
        // Docking out again opens a new window.
        w.ctl->dockOutAccountList();
        QCOMPARE(w.plugin.created.size(), 2);
    }

    void theHostAnswersDockIn() {
        MainWindow w;
        w.ctl->dockOutAccountList();
        QVERIFY(w.plugin.handler);
        // Window 1 is the one just created. The host closes it through the plugin, then shows and
        // focuses panel 31 in the main window.
        QCOMPARE(w.plugin.handler(1, "dock_in", R"({"panel": "31", "windowId": "1"})"),
                 QVariant("docked-in"));
        QCOMPARE(w.plugin.closed, QList<qint64>({1}));
        QVERIFY(w.ctl->isPanelVisible("31"));
        QCOMPARE(w.ctl->focusedPanelId(), QStringLiteral("31"));
        // Without its host the workspace's "Dock Out" does nothing.
        w.host.reset();
        QVERIFY(!w.plugin.handler);
        w.ctl->dockOutAccountList();
        QCOMPARE(w.plugin.created.size(), 1);
    }
};

// The tests build real widgets, so this main creates a full QApplication.
QTEST_MAIN(TestSecondaryPage)
#include "test_secondary_page.moc"
