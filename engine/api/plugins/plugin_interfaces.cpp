// Out-of-line destructors give each interface one home for its vtable and meta-object.
#include "engine/api/plugins/connectivity.h"
#include "engine/api/plugins/multi_window.h"
#include "engine/api/plugins/screen_retriever.h"
#include "engine/api/plugins/simple_plugins.h"
#include "engine/api/plugins/window_manager.h"

namespace engine {
// These classes stay abstract, yet each destructor needs a body because a derived plugin's
// destructor calls it; without one, linking fails. An interface added with a declared destructor
// needs a line here too.
WindowManagerPlugin::~WindowManagerPlugin() = default;
ScreenRetrieverPlugin::~ScreenRetrieverPlugin() = default;
ConnectivityPlugin::~ConnectivityPlugin() = default;
MultiWindowPlugin::~MultiWindowPlugin() = default;
UrlLauncherPlugin::~UrlLauncherPlugin() = default;
WebViewPlugin::~WebViewPlugin() = default;
LocalAuthPlugin::~LocalAuthPlugin() = default;
PermissionsPlugin::~PermissionsPlugin() = default;
SharePlugin::~SharePlugin() = default;
PdfViewerPlugin::~PdfViewerPlugin() = default;
WindowTranslucencyPlugin::~WindowTranslucencyPlugin() = default;
// One interface serves both the core and the authentication plugin, which component() tells apart.
VendorSdkPlugin::~VendorSdkPlugin() = default;
} // namespace engine
