#pragma once

#include <QSizeF>
#include <QWidget>
#include <optional>

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class AppRootWidget;
class PageFactories;
} // namespace app::core::ui

namespace app::terminal::ui {

// The root of a window's screen tree: applies the theme (and follows "AppearanceChangeTheme") and
// hosts the navigator's pages.
class RootView : public QWidget {
    Q_OBJECT
public:
    RootView(core::AppInstance& instance, QWidget* parent = nullptr);
    ~RootView() override;

    // No initial route means "/DLogin". A window size is given only for a secondary window.
    void start(const QString& initialRoute, const std::optional<QSizeF>& windowSize);
    QString currentRoute() const;
    core::ui::AppRootWidget* rootWidget() const { return m_rootWidget; }

private:
    void applyCurrentTheme();
    core::AppInstance& m_instance;
    core::ui::AppRootWidget* m_rootWidget = nullptr;
};

// A root view that fills the host's view, as every window of the application shows it; a null
// view gives a root of its own.
RootView* placeRootView(core::AppInstance& instance, QWidget* view);

// The page builders of the screens that exist; every other route shows its placeholder.
core::ui::PageFactories buildPageFactories(core::AppInstance& instance);

} // namespace app::terminal::ui
