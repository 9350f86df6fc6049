#pragma once

#include "app/ui_kit/ui/common/accessible_alert.h"
#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace app::accounts {
class ProfileViewerController;
}
namespace app::ui_kit::ui {
class SymbolSuggestionField;
}

namespace app::accounts::ui {

// The desktop "Profile" panel: an Account field with "Load profile", then the chosen account's
// profile (header card and the sections two to a line), a spinner, an error with "Retry" or the
// prompt to enter an account.
class ClientProfileViewer : public QWidget {
    Q_OBJECT
public:
    // `copied` shows the toast of a copied value; none: no toast.
    explicit ClientProfileViewer(ProfileViewerController* controller,
                                 std::function<void(const QString&)> copied = {},
                                 QWidget* parent = nullptr);

    QLineEdit* accountField() const { return m_account; }
    ui_kit::ui::SymbolSuggestionField* accountSuggestionField() const { return m_accountField; }
    QPushButton* loadButton() const { return m_load; }
    QPushButton* retryButton() const { return m_retry; }
    QLabel* messageLabel() const { return m_message; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* accountLabel() const { return m_loadedAccount; }
    QLabel* initialsLabel() const { return m_initials; }
    // The shown section titles and the badge texts, in order.
    QStringList sectionTitles() const;
    QStringList badgeTexts() const;
    // "label: value" of every shown row.
    QStringList rowTexts() const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void sync();
    void rebuildProfile();
    void submitAccount();

    QPointer<ProfileViewerController> m_controller;
    std::function<void(const QString&)> m_copied;
    ui_kit::ui::SymbolSuggestionField* m_accountField;
    QLineEdit* m_account;
    QPushButton* m_load;
    QStackedWidget* m_body;
    QWidget* m_spinnerPage;
    QWidget* m_messagePage;
    app::ui_kit::ui::ErrorLine* m_message;
    QPushButton* m_retry;
    QWidget* m_profilePage;
    QWidget* m_header;
    QLabel* m_initials;
    QLabel* m_name;
    QLabel* m_loadedAccount;
    QWidget* m_badges;
    QGridLayout* m_sections;
    bool m_initialised = false;
};

} // namespace app::accounts::ui
