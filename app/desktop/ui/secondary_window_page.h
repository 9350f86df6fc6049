#pragma once

#include <QWidget>

#include <memory>

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}
namespace app::workspace {
class SecondaryWindowController;
}

namespace app::desktop::ui {

// The only screen of a secondary window ("/DSecondary"): the Account List with "Dock In" when
// the window shows panel "31", the centred text "Nothing to show" for any other panel.
class DSecondaryPage : public QWidget {
    Q_OBJECT
public:
    explicit DSecondaryPage(std::shared_ptr<workspace::SecondaryWindowController> controller,
                            QWidget* parent = nullptr);
    ~DSecondaryPage() override;
    QWidget* body() const { return m_body; }

private:
    std::shared_ptr<workspace::SecondaryWindowController> m_controller;
    QWidget* m_body = nullptr;
};

// The body for the controller's window id, "Dock In" running its dock-in.
QWidget* buildSecondaryWindowBody(workspace::SecondaryWindowController& controller,
                                  QWidget* parent);

// The "/DSecondary" page builder and, in a secondary window, the services its binding builds
// from.
void registerSecondaryWindowPage(app::core::ui::PageFactories& pages,
                                 app::core::AppInstance& instance);

} // namespace app::desktop::ui
