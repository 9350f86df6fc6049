#pragma once

#include "app/session/credential_change.h"

#include <memory>

class QWidget;

namespace app::ui_kit::ui {
class CredentialFormDialog;
}

namespace app::session::ui {

// The desktop Change Password and Change Pin dialogs, modal over `parent`, deleted when closed.
// Each open dialog has its own state: inputs empty and obscured, not busy.
app::ui_kit::ui::CredentialFormDialog* openChangePasswordDialog(CredentialChangeDeps deps,
                                                                QWidget* parent);
app::ui_kit::ui::CredentialFormDialog* openChangePinDialog(CredentialChangeDeps deps,
                                                           QWidget* parent);

} // namespace app::session::ui
