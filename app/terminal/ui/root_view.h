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

// The root of a window's screen tree: applies the theme (and follows "AppearanceChangeTheme") and
// hosts the navigator's pages.
class RootView : public QWidget {
    Q_OBJECT
public:
    RootView(AppInstance& instance, QWidget* parent = nullptr);
    ~RootView() override;

    // No initial route means "/DLogin". A window size is given only for a secondary window.
    void start(const QString& initialRoute, const std::optional<QSizeF>& windowSize);
    QString currentRoute() const;
    AppRootWidget* rootWidget() const { return m_rootWidget; }

private:
    void applyCurrentTheme();
    AppInstance& m_instance;
    AppRootWidget* m_rootWidget = nullptr;
};

// A root view that fills the host's view, as every window of the application shows it; a null
// view gives a root of its own.
RootView* placeRootView(AppInstance& instance, QWidget* view);

// The page builders of the screens that exist; every other route shows its placeholder.
PageFactories buildPageFactories(AppInstance& instance);

} // namespace app::core::ui
