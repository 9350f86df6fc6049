/*
 * Shows the one panel that a detached window holds. The page builder finds the window's controller
 * in the registry, the page shares its ownership, and the body is chosen from the controller's
 * window id. The services are registered up front, while the controller is looked up only when the
 * page is built.
 */
#include "app/desktop/ui/secondary_window_page.h"

#include "app/accounts/ui/account_list_window.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/ui/page_factories.h"
#include "app/workspace/secondary_window_controller.h"
#include "app/workspace/secondary_window_rows.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace app::desktop::ui {

using namespace app::workspace;

DSecondaryPage::DSecondaryPage(std::shared_ptr<SecondaryWindowController> controller,
                               QWidget* parent)
    : QWidget(parent)
    , m_controller(std::move(controller)) {
    setObjectName(QStringLiteral("secondaryWindowPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // The id is read once, here, so a later change of it leaves this body in place.
    m_body = buildSecondaryWindowBody(*m_controller, this);
    layout->addWidget(m_body);
}

DSecondaryPage::~DSecondaryPage() = default;

QWidget* buildSecondaryWindowBody(SecondaryWindowController& controller, QWidget* parent) {
    if (controller.currentWindowId() == QLatin1String("31")) {
        auto* list = new app::accounts::ui::AccountListWindow(controller.directory(), true, parent);
        // The controller is also the connection's context object, so a queued press is dropped if
        // the controller ends first.
        QPointer<SecondaryWindowController> c(&controller);
        // After the press: docking in ends this window, and with it the button.
        QObject::connect(
            list, &app::accounts::ui::AccountListWindow::dockRequested, &controller,
            [c] {
                if (c)
                    c->dockInToMainWindow();
            },
            Qt::QueuedConnection);
        return list;
    }
    auto* nothing = new QLabel(QStringLiteral("Nothing to show"), parent);
    nothing->setObjectName(QStringLiteral("nothingToShow"));
    nothing->setAlignment(Qt::AlignCenter);
    return nothing;
}

void registerSecondaryWindowPage(app::core::ui::PageFactories& pages,
                                 app::core::AppInstance& instance) {
    app::core::ServiceRegistry& registry = instance.registry();
    // A main window gets no such services, and a repeated call keeps the ones already registered.
    if (instance.secondaryLaunch() && !registry.isRegistered<SecondaryWindowServices>()) {
        auto services = std::make_shared<SecondaryWindowServices>();
        services->app = &instance;
        registry.put<SecondaryWindowServices>(services, {}, true);
    }
    pages.add(QStringLiteral("/DSecondary"), [&instance]() -> QWidget* {
        return new DSecondaryPage(instance.registry().find<SecondaryWindowController>());
    });
}

} // namespace app::desktop::ui
