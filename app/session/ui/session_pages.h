#pragma once

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}

namespace app::session::ui {

// Gives "/DLogin", "/DDeviceBindingConcurrent", "/DVerifyEmail" and "/DVerified" their pages. The
// instance's session services are installed here with the window's notices, dialogs and loading
// overlay; each page takes its controller from the registry, as its route's binding registered
// it, and runs the controller's start step when it is built.
void registerSessionPages(core::ui::PageFactories& pages, core::AppInstance& instance);

} // namespace app::session::ui
