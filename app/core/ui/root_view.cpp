/*
 * Builds a widget whose page stack fills it edge to edge, themes it at construction and again on
 * each theme notice, and adds one page showing the route when it is started.
 */
#include "app/core/ui/root_view.h"

#include "app/core/app_instance.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/ui/app_theme_style.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace app::core::ui {

RootView::RootView(AppInstance& instance, QWidget* parent)
    : QWidget(parent)
    , m_instance(instance)
    , m_stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("appRoot"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    ThemeController& theme = m_instance.themeController();
    // `this` as the context object ends the connection with the view, so the lambda cannot run on
    // a destroyed one.
    connect(&theme, &ThemeController::updated, this, [this](const QStringList& ids) {
        if (Updatable::concerns(ids, QString::fromLatin1(kAppearanceChangeTheme)))
            applyCurrentTheme();
    });
    applyCurrentTheme();
}

void RootView::applyCurrentTheme() {
    QWidget* target = window() ? window() : this;
    applyTheme(target, m_instance.themeController().currentTheme());
    if (target != this)
        applyTheme(this, m_instance.themeController().currentTheme());
}

void RootView::start(const QString& initialRoute, const std::optional<QSizeF>&) {
    m_route = initialRoute.isEmpty() ? QStringLiteral("/DLogin") : initialRoute;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("placeholderPage"));
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(m_route, page);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    // The stack takes ownership here, so the page needs no parent before. A second start() adds
    // another page behind the first, which is why the current page is set explicitly.
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
}

} // namespace app::core::ui
