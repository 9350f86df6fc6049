/*
 * Attaches a loading notice to an account field and refreshes it whenever the client list service
 * reports a change of its loading state.
 */
#include "app/services/ui/accounts_loading.h"

#include "app/session/client_list_service.h"
#include "app/ui_kit/ui/controls/accounts_loading_notice.h"

#include <QLineEdit>
#include <QPointer>

namespace app::services::ui {

void noteAccountsLoading(QLineEdit* field, session::ClientListService* list) {
    // Either pointer may be null, and the field is then left without a notice.
    if (!field || !list)
        return;
    // The notice keeps this function and may ask after the service has been destroyed; the weak
    // pointer then makes the answer "not loading".
    QPointer<session::ClientListService> service(list);
    auto* notice = new ui_kit::ui::AccountsLoadingNotice(
        field, [service] { return service && service->isLoading(); });
    // With the notice as receiver, Qt drops the connection when either the service or the notice
    // is destroyed.
    QObject::connect(list, &session::ClientListService::loadingChanged, notice,
                     &ui_kit::ui::AccountsLoadingNotice::refresh);
}

} // namespace app::services::ui
