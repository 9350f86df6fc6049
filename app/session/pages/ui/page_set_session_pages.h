#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}

namespace app::session::ui {

// Gives the page set's session routes their pages: "/Login", "/ForgetPassword",
// "/DeviceBinding", "/DeviceConcurrent", "/VerifyEmail" and "/VerifiedEmail". They share the
// session services that the desktop sign-in pages installed.
void registerPageSetSessionPages(core::ui::PageFactories& pages, core::AppInstance& instance);

// "Update App ?" over the page held by `page` (nothing once it has gone); "Update Now" opens the
// store's listing of this program. Called with the server's and the installed version.
std::function<void(const QString&, const QString&)>
updateOfferOver(std::shared_ptr<QPointer<QWidget>> page, core::AppInstance* app);

} // namespace app::session::ui
