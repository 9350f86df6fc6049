#pragma once

#include <QSizeF>
#include <QWidget>
#include <optional>

class QStackedWidget;

namespace app::core {
class AppInstance;
}

namespace app::core::ui {

// The root of a window's screen tree: applies the theme (and follows "AppearanceChangeTheme") and
// shows the route on top of the navigation stack.
class RootView : public QWidget {
    Q_OBJECT
public:
    RootView(AppInstance& instance, QWidget* parent = nullptr);

    // No initial route means "/DLogin". A window size is given only for a secondary window.
    void start(const QString& initialRoute, const std::optional<QSizeF>& windowSize);
    QString currentRoute() const { return m_route; }

private:
    void applyCurrentTheme();
    AppInstance& m_instance;
    QStackedWidget* m_stack;
    QString m_route;
};

} // namespace app::core::ui
