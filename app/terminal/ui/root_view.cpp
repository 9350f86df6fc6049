#include "app/terminal/ui/root_view.h"

#include "app/core/app_instance.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/app_root_widget.h"
#include "app/core/root/ui/page_factories.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/ui/app_theme_style.h"
#include "app/core/theme/ui/disabled_look_style.h"
#include "app/core/theme/ui/popup_theme.h"
#include "app/desktop/ui/workspace_pages.h"
#include "app/page_set/ui/account_pages.h"
#include "app/page_set/ui/page_set_pages.h"
#include "app/session/pages/ui/page_set_session_pages.h"
#include "app/session/ui/session_pages.h"
#include "app/terminal/route_bindings.h"
#include "app/ui_kit/ui/common/paint_utils.h"

#include <QPointer>
#include <QVBoxLayout>

namespace app::terminal::ui {

using namespace app::core::ui;
using namespace app::core;

RootView::RootView(AppInstance& instance, QWidget* parent)
    : QWidget(parent)
    , m_instance(instance) {
    setObjectName(QStringLiteral("rootView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ThemeController& theme = m_instance.themeController();
    connect(&theme, &ThemeController::updated, this, [this](const QStringList& ids) {
        if (Updatable::concerns(ids, QString::fromLatin1(kAppearanceChangeTheme)))
            applyCurrentTheme();
    });
    DisabledLookStyle::install();
    applyCurrentTheme();
    new PopupThemeFollower(this);
    // The pages refer to the instance's services: they leave before those do.
    QPointer<RootView> self(this);
    m_instance.addTeardown([self] { delete self.data(); });
}

RootView::~RootView() = default;

void RootView::applyCurrentTheme() {
    QWidget* target = window() ? window() : this;
    applyTheme(target, m_instance.themeController().currentTheme());
    if (target != this)
        applyTheme(this, m_instance.themeController().currentTheme());
}

void RootView::start(const QString& initialRoute, const std::optional<QSizeF>& windowSize) {
    if (m_rootWidget)
        return;
    m_instance.setRouteBindings(app::terminal::routeBindings());
    AppRoot& root = m_instance.startRoot(initialRoute, windowSize);
    m_rootWidget = new AppRootWidget(root, buildPageFactories(m_instance), this);
    layout()->addWidget(m_rootWidget);
    // The window's texts follow its own text factor: the desktop's or the page set's over its
    // design; a secondary window keeps the design sizes (its factor stays 1).
    if (!windowSize) {
        QPointer<RootView> self(this);
        connect(m_rootWidget, &AppRootWidget::screenFactorsChanged, this,
                [self](const ScreenFactors& f) {
                    if (self)
                        app::ui_kit::ui::setWindowTextFactor(self->window(), f.text);
                });
        app::ui_kit::ui::setWindowTextFactor(window(), m_rootWidget->screenFactors().text);
    } else {
        // Said on the window itself, so that it never takes the factor of a window it is
        // opened from.
        app::ui_kit::ui::setWindowTextFactor(window(), 1.0);
    }
}

QString RootView::currentRoute() const {
    return m_instance.root() ? m_instance.root()->navigator().currentRouteName() : QString();
}

PageFactories buildPageFactories(AppInstance& instance) {
    PageFactories pages;
    session::ui::registerSessionPages(pages, instance);
    session::ui::registerPageSetSessionPages(pages, instance);
    app::page_set::ui::registerPageSetPages(pages, instance);
    app::page_set::ui::registerPageSetAccountPages(pages, instance);
    desktop::ui::registerWorkspacePages(pages, instance);
    return pages;
}

RootView* placeRootView(AppInstance& instance, QWidget* view) {
    auto* root = new RootView(instance, view);
    if (view) {
        if (!view->layout()) {
            auto* layout = new QVBoxLayout(view);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        view->layout()->addWidget(root);
    }
    return root;
}

} // namespace app::terminal::ui
