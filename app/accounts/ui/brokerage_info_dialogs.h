#pragma once

#include "app/accounts/brokerage_info.h"
#include "app/ui_kit/display_rules/asset_locator.h"

class QWidget;

namespace app::ui_kit {
class ToastPresenter;
}
namespace app::ui_kit::ui {
class DesktopInfoDialog;
}

namespace app::accounts::ui {

// The desktop About Us or Contact Us dialog, modal over `parent` and deleted when closed. It
// starts its load at once; the body shows the loading box, the error with "Retry", or the text.
app::ui_kit::ui::DesktopInfoDialog* openBrokerageInfoDialog(BrokerageInfoLoader::Kind kind,
                                                            BrokerageInfoLoader::Fetch fetch,
                                                            const app::ui_kit::AssetLocator& assets,
                                                            app::ui_kit::ToastPresenter* toasts,
                                                            QWidget* parent);

} // namespace app::accounts::ui
