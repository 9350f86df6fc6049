#pragma once

#include <QWidget>

class QCompleter;
class QLineEdit;

namespace app::ui_kit::ui {
class AppButton;
}

namespace app::accounts {
class DefaultAccountController;
}

namespace app::accounts::ui {

// "/DefaultAccount": the account field with the user's codes, "Remove Account" (only for a user
// with several accounts, enabled while a default is saved) and "Done".
class SetDefaultAccountPage final : public QWidget {
    Q_OBJECT
public:
    SetDefaultAccountPage(DefaultAccountController& controller, const QStringList& accountCodes,
                          bool severalAccounts, QWidget* parent = nullptr);

    QLineEdit* accountField() const { return m_field; }
    ui_kit::ui::AppButton* removeButton() const { return m_remove; } // null for one account
    ui_kit::ui::AppButton* doneButton() const { return m_done; }

Q_SIGNALS:
    void backRequested();

private:
    void sync();
    DefaultAccountController& m_c;
    QLineEdit* m_field;
    ui_kit::ui::AppButton* m_remove = nullptr;
    ui_kit::ui::AppButton* m_done;
};

} // namespace app::accounts::ui
