#pragma once

class QLineEdit;

namespace app::session {
class ClientListService;
}

namespace app::services::ui {

// The account field of a screen that waits for the account list to fill it says that the list
// is loading, for as long as `list` has a load on its way and the field is empty.
void noteAccountsLoading(QLineEdit* field, session::ClientListService* list);

} // namespace app::services::ui
