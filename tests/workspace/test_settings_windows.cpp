// The terminal's settings windows are plugged into its menus: Themes, About Us and Contact Us
// open over the page, and the update check runs once per window instance, not per page.

#include "workspace_fixture.h"

#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/desktop/ui/settings_panel_bodies.h"
#include "app/ui_kit/ui/appearance/appearance_panel.h"
#include "app/ui_kit/ui/desktop/desktop_boxes.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/workspace/desktop_update.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/terminal_ui.h"
#include "app/workspace/ui/update_banner.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace app::workspace;
using namespace app::workspace::ui;

namespace {

// A window instance whose back office is a closed loopback port: every request fails at once.
struct Terminal : workspace_test::Workspace {
    QTemporaryDir dir;
    app::core::AppInstance app{nullptr, clock};
    std::unique_ptr<DesktopTerminalPage> page;

    Terminal() {
        const QString config = dir.filePath("velmora.json");
        QFile f(config);
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(QJsonObject{{"apiOrigin", "http://127.0.0.1:1"},
                                          {"apiPublicPrefix", "/pub"},
                                          {"apiPrivatePrefix", "/priv"},
                                          {"fixedHeaderName", "x-client-channel"},
                                          {"deviceIdentityKey", "k"},
                                          {"internetProbe", "127.0.0.1:1"}})
                    .toJson());
        f.close();
        app.openPreferenceStore(dir.filePath("prefs.json"));
        app.loadConfig(config);
        page = buildPage();
    }
    std::unique_ptr<DesktopTerminalPage> buildPage() {
        TerminalPageDeps deps;
        deps.workspace = ctl.get();
        deps.clock = &clock;
        auto p = std::make_unique<DesktopTerminalPage>(std::move(deps));
        app::desktop::ui::addSettingsPanelBodies(*p, app);
        p->resize(1400, 800);
        p->show();
        return p;
    }
    template <class T> T* shown(const QString& name) const {
        for (T* w : page->findChildren<T*>())
            if (w->objectName() == name && w->isVisible())
                return w;
        return nullptr;
    }
};

} // namespace

class TestSettingsWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuDialogsOpenOverThePage_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("name");
        QTest::newRow("Themes") << int(WorkspaceDialog::themes) << "Themes";
        QTest::newRow("About Us") << int(WorkspaceDialog::aboutUs) << "About Us";
        QTest::newRow("Contact Us") << int(WorkspaceDialog::contactUs) << "Contact Us";
    }
    void menuDialogsOpenOverThePage() {
        QFETCH(int, dialog);
        QFETCH(QString, name);
        Terminal t;
        QVERIFY(!t.shown<QDialog>(name));
        t.page->workspaceUi().openDialog(WorkspaceDialog(dialog));
        QDialog* open = t.shown<QDialog>(name);
        QVERIFY(open);
        QVERIFY(open->isModal());
        if (WorkspaceDialog(dialog) == WorkspaceDialog::themes)
            QCOMPARE(qobject_cast<app::ui_kit::ui::AppearancePanel*>(open)->cards().size(), 4);
        else
            // The texts are asked for at once; the closed port answers with an error and Retry.
            QTRY_VERIFY_WITH_TIMEOUT(open->findChild<app::ui_kit::ui::ErrorRetryBox*>(), 10000);
    }

    void updateCheckRunsOncePerInstance() {
        Terminal t;
        auto service = t.app.registry().tryFind<DesktopUpdateService>();
        QVERIFY(service);
        // The update card sits in the kit's overlay host over the page.
        auto* host = t.page->findChild<app::ui_kit::ui::UpdateOverlayHost*>();
        QVERIFY(host);
        QVERIFY(qobject_cast<UpdateBanner*>(host->banner()));
        // A failed version request leaves nothing on the screen.
        QTest::qWait(0);
        QCOMPARE(service->state(), DesktopUpdateService::State::idle);
        QVERIFY(!host->isVisible());
        QVERIFY(!host->layerShown());
        // A second terminal page of the same instance (a new sign-in) finds the same service.
        t.page = t.buildPage();
        QCOMPARE(t.app.registry().tryFind<DesktopUpdateService>(), service);
    }
};

QTEST_MAIN(TestSettingsWindows)
#include "test_settings_windows.moc"
