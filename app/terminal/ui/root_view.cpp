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
#include "app/ui_kit/ui/common/window_scale.h"

#include <QPointer>
#include <QVBoxLayout>

namespace app::terminal::ui {

using namespace app::core::ui;
using namespace app::core;

namespace {
app::ui_kit::ScreenScale kitScale(const ScreenFactors& f) {
    app::ui_kit::ScreenScale s;
    s.width = f.width;
    s.height = f.height;
    s.text = f.text;
    s.radius = f.radius;
    return s;
}
} // namespace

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
    // The desktop's window brings every size to its factors, texts and lengths alike; the page
    // set's window scales its texts over its own design (its pages keep the widths they are laid
    // out for, in a column of at least that width); a secondary window keeps the design sizes.
    if (!windowSize) {
        QPointer<RootView> self(this);
        const bool sizesToo = !root.isPageSet();
        const auto apply = [self, sizesToo](const ScreenFactors& f) {
            if (!self)
                return;
            if (sizesToo)
                app::ui_kit::ui::setWindowScale(self->window(), kitScale(f));
            else
                app::ui_kit::ui::setWindowTextFactor(self->window(), f.text);
        };
        connect(m_rootWidget, &AppRootWidget::screenFactorsChanged, this, apply);
        apply(m_rootWidget->screenFactors());
    } else {
        // Said on the window itself, so that it never takes the factors of a window it is
        // opened from.
        app::ui_kit::ui::setWindowScale(window(), app::ui_kit::ScreenScale{});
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
