#pragma once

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

} // namespace app::session::ui
