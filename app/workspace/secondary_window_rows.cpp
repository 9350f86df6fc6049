/*
 * Supplies the factories from which the service registry builds a secondary window's objects. Each
 * factory reaches the application instance through SecondaryWindowServices and dereferences it at
 * once, so that entry must be registered, with its pointer set, before a factory runs. The window
 * controller takes the Account List directory if the registry has one, and the directory in turn
 * takes the repository, which sends its requests through the instance's HTTP client.
 */
#include "app/workspace/secondary_window_rows.h"

#include "app/accounts/client_directory.h"
#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/state/column_layout_store.h"
#include "app/workspace/secondary_window_controller.h"
#include "engine/api/app_host.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/plugins/multi_window.h"
#include "engine/api/plugins/plugin_names.h"
#include "engine/api/plugins/window_manager.h"
#include "engine/api/preference_store.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace app::workspace {

namespace {

using app::core::RegistrationMode;
using app::core::ServiceKind;
using app::core::ServiceRegistry;

// Null when the instance has no host, so callers must be ready to work without the plugin.
template <class T> T* pluginOf(app::core::AppInstance& app, QLatin1StringView name) {
    engine::AppHost* host = app.host();
    return host ? host->registrar().get<T>(QString(name)) : nullptr;
}

// The widths the user gave the Account List in the main window, without writing back: the
// main window owns the preference file, and a second writer would replace its newer state
// with this window's copy.
class ReadOnlyAccountListLayout : public app::core::MemoryColumnLayoutStore {
public:
    // Copies the stored widths into the in-memory base class once. Widths the user changes in this
    // window later stay in memory and end with it.
    explicit ReadOnlyAccountListLayout(engine::PreferenceStore& prefs) {
        // Only the user's name is needed; the main window has checked the record.
        const auto stored = prefs.getString(QStringLiteral("user_entity"));
        // A missing record, broken JSON or a record without "username" all end as an empty string,
        // because fromJson then gives a document whose object is empty. The layout then starts
        // without stored widths.
        const QString user = stored ? QJsonDocument::fromJson(stored->toUtf8())
                                          .object()
                                          .value(QStringLiteral("username"))
                                          .toString()
                                    : QString();
        if (user.isEmpty())
            return;
        // Only read: the key is the main window's.
        const app::core::PreferenceColumnLayoutStore source(
            prefs, QStringLiteral("desktop_column_layouts_") + user);
        const QString key = accounts::AccountDirectoryController::kTableKey;
        const auto widths = source.readTableColumnWidths(key);
        if (!widths.isEmpty())
            saveTableColumnWidths(key, widths);
        // The seeding above went through the ordinary save call, so the inherited `saves` is put
        // back to 0 afterwards.
        saves = 0;
    }
};

// Keeps the layout alive as long as the controller, which knows it only by raw pointer. Members
// are destroyed in reverse order, so the controller must stay declared after the layout to go
// first.
struct DirectoryHolder {
    std::unique_ptr<ReadOnlyAccountListLayout> layout;
    std::shared_ptr<accounts::AccountDirectoryController> controller;
};

std::shared_ptr<accounts::AccountDirectoryController> makeDirectory(ServiceRegistry& r) {
    app::core::AppInstance& app = *r.find<SecondaryWindowServices>()->app;
    auto holder = std::make_shared<DirectoryHolder>();
    holder->layout = std::make_unique<ReadOnlyAccountListLayout>(app.preferences());
    accounts::AccountDirectoryDeps d;
    d.service = r.find<accounts::AccountListRepositoryImpl>();
    d.log = app.log();
    d.path = app.config().privatePath(QStringLiteral("/client/list-detail"));
    d.layout = holder->layout.get();
    holder->controller = std::make_shared<accounts::AccountDirectoryController>(d);
    // This shared_ptr points at the controller but shares ownership of the holder. Returning
    // holder->controller itself would free the holder, and with it the layout, at the end of this
    // function.
    return {holder, holder->controller.get()};
}

std::shared_ptr<SecondaryWindowController> makeController(ServiceRegistry& r) {
    app::core::AppInstance& app = *r.find<SecondaryWindowServices>()->app;
    SecondaryWindowDeps d;
    // Without the plugin the channel stays null: the controller then answers no calls, and docking
    // in or closing only writes a log line.
    if (auto* multi = pluginOf<engine::MultiWindowPlugin>(app, engine::plugins::kMultiWindow))
        d.channel = std::make_unique<PluginWindowChannel>(*multi);
    d.windowManager = pluginOf<engine::WindowManagerPlugin>(app, engine::plugins::kWindowManager);
    d.panelId = app.currentWindowId();
    d.launch = app.secondaryWindowConfig();
    // tryFind allows for a missing directory; onStart then skips filling the list.
    d.directory = r.tryFind<accounts::AccountDirectoryController>();
    d.log = [](const QString& line) { qDebug().noquote() << line; };
    return std::make_shared<SecondaryWindowController>(std::move(d));
}

} // namespace

// The row order is not the order of need: the factory of row 1 looks up row 2, whose factory looks
// up row 4. The dependencies are met by these lookups, not by the position in the list.
std::vector<app::core::ServiceRow> secondaryWindowRows() {
    constexpr auto kRecreate = RegistrationMode::Recreate;
    return {
        app::core::wiredRow<SecondaryWindowController>(1, ServiceKind::Controller,
                                                       QStringLiteral("SecondaryWindowController"),
                                                       {}, kRecreate, makeController),
        app::core::wiredRow<accounts::AccountDirectoryController>(
            2, ServiceKind::Controller, QStringLiteral("AccountListWindowController"), {},
            kRecreate, makeDirectory),
        app::core::ServiceRow{
            3, ServiceKind::UseCase, QStringLiteral("AccountListUseCase"), {}, kRecreate, {}},
        // Over the window's own HTTP client, as in the main window's wiring.
        app::core::wiredRow<accounts::AccountListRepositoryImpl>(
            4, ServiceKind::Repository, QStringLiteral("AccountListRepositoryImpl"), {}, kRecreate,
            [](ServiceRegistry& r) {
                // The repository's holder gets the address of the instance's client, so the
                // instance must outlive the repository.
                app::core::SharedHttpClient& http = r.find<SecondaryWindowServices>()->app->http();
                return std::make_shared<accounts::AccountListRepositoryImpl>(
                    app::core::SharedHttpClientHolder{&http}, http.log());
            }),
    };
}

} // namespace app::workspace
