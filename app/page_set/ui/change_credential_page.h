#pragma once

#include "app/session/credential_change.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

namespace app::ui_kit::ui {
class AppButton;
class SecretInputField;
} // namespace app::ui_kit::ui

namespace app::page_set::ui {

// The page set's "/ChangePassword" and "/ChangePin": the header, the illustration, the title,
// "Make Sure You Remember Your Password", the inputs and the button. A change follows the rules
// and texts of the desktop dialogs; once it goes through the inputs are emptied and the success
// dialog is shown, a refused one keeps what was typed.
class ChangeCredentialPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangeCredentialPage)
public:
    enum class Kind { password, pin };
    ChangeCredentialPage(Kind kind, session::CredentialChangeDeps deps,
                         std::function<void()> onBack, QWidget* parent = nullptr);
    ~ChangeCredentialPage() override;

    const QList<ui_kit::ui::SecretInputField*>& fields() const { return m_fields; }
    ui_kit::ui::AppButton* updateButton() const { return m_button; }
    // Empties every input, also when the page leaves, so no typed secret outlives it.
    void clearInputs();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void submit();

    Kind m_kind;
    session::CredentialChangeDeps m_deps;
    std::shared_ptr<session::DesktopCredentialChange> m_state;
    QList<ui_kit::ui::SecretInputField*> m_fields;
    bool m_shownOnce = false;
    ui_kit::ui::AppButton* m_button = nullptr;
};

} // namespace app::page_set::ui
