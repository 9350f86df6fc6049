#pragma once

#include "app/accounts/kyc_update.h"
#include "app/ui_kit/ui/controls/web_page_view.h"

#include <memory>

namespace app::accounts::ui {

// "/UpdateKYC": the firm's KYC page with the "appFrom" cookie set when the view is made; at the
// first completed load that may receive the password the site's sign-in call is made, once.
app::ui_kit::ui::WebPageView* makeUpdateKycPage(std::shared_ptr<UpdateKycController> controller,
                                                app::ui_kit::ui::WebPageView::Options options,
                                                QWidget* parent = nullptr);
// "/AccountOpening": the address given by the sign-in page's choice.
app::ui_kit::ui::WebPageView* makeAccountOpeningPage(const QUrl& address,
                                                     app::ui_kit::ui::WebPageView::Options options,
                                                     QWidget* parent = nullptr);

} // namespace app::accounts::ui
