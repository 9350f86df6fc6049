#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace app::accounts {
class AccountCodeSource;
struct ClientInfoResponse;
struct ProfileSection;
} // namespace app::accounts
namespace app::ui_kit::ui {
class AccountNumberRow;
}
namespace app::page_set {
class ProfileController;
}

namespace app::page_set::ui {

// The page set's "My Profile" body under its header: the account row (only for a user with
// several accounts), the header card (avatar, name with the pencil to Update KYC, the account
// type chip, "TRD - " and the account), then one card per section, over the page set's own
// profile state.
class ProfilePage final : public QWidget {
    Q_OBJECT
public:
    struct Deps {
        // The page set's profile rules: own accounts only, the overlay, "Profile " toasts.
        page_set::ProfileController* profile = nullptr;
        const accounts::AccountCodeSource* codes = nullptr; // suggestions
        std::function<bool()> severalAccounts;              // none: one account
        std::function<void(const QString&)> toast;
        std::function<void()> openUpdateKyc;
        std::function<QDateTime()> now; // none: the wall clock
        QString assetFolder;            // where "assets/images/..." lives
        // Asked before every load: without a network nothing is loaded and nothing is told.
        // None: always online.
        std::function<bool()> networkAvailable;
    };
    static constexpr int kGap = 15;
    static constexpr int kAvatar = 80;
    static constexpr int kWrapAt = 45; // a longer value wraps
    static inline const QColor kGreen{0x4C, 0xAF, 0x50};
    static inline const QColor kRed{0xF4, 0x43, 0x36};
    static inline const QColor kOrange{0xFF, 0xAB, 0x40};

    explicit ProfilePage(Deps deps, QWidget* parent = nullptr);

    ui_kit::ui::AccountNumberRow* accountRow() const { return m_row; }
    // What the list shows now: the section titles, "label: value" of the rows, the header's
    // name, account type chip and "TRD - " line (empty without a profile).
    QStringList sectionTitles() const;
    QStringList rowTexts() const;
    QString headerText(const QString& part) const;
    QToolButton* editButton() const;
    // "Copied to clipboard" after putting the value there.
    void copyProfileValue(const QString& value);

    // The account row's Get and Enter.
    void get();
    // Rebuilds the list from the state; called on its changes and when the account list arrives.
    void rebuild();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool online() const;
    bool accountChosen() const;
    const accounts::ClientInfoResponse* shownReply() const;
    QWidget* headerCard(QWidget* parent);
    QWidget* sectionCard(const accounts::ProfileSection& section, QWidget* parent);

    Deps m_d;
    QPointer<page_set::ProfileController> m_p;
    ui_kit::ui::AccountNumberRow* m_row;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_column;
    bool m_pickPending = false; // the one account is about to be loaded
};

} // namespace app::page_set::ui
