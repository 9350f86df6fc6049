#pragma once

#include "app/accounts/client_info.h"

#include <QObject>
#include <functional>
#include <optional>

namespace engine {
class Clock;
}

namespace app::accounts {

class AccountCodeSource;

enum class ProfileTone { plain, good, bad, warning };
enum class ProfileIcon { none, check, warning };

struct ProfileRow {
    QString label{};
    QString value{};
    QString caption{}; // under the value; empty for none
    ProfileTone valueTone = ProfileTone::plain;
    ProfileTone captionTone = ProfileTone::plain;
    ProfileIcon icon = ProfileIcon::none;
    ProfileTone iconTone = ProfileTone::plain;
    bool copyable = false;
    bool dividerBefore = false; // between two bank accounts
    QString badge{};            // the page set's status pill; empty for none
    ProfileTone badgeTone = ProfileTone::plain;
};

struct ProfileSection {
    QString title;
    QList<ProfileRow> rows;
};

struct ProfileBadge {
    QString text;
    ProfileTone tone = ProfileTone::plain;
};

// The desktop profile's sections in their order: rows with a blank value are left out, and so
// is a section left without rows.
QList<ProfileSection> desktopProfileSections(const ClientInfoResponse& reply, const QDateTime& now);
// The header's badges: CDC status, Shariah, filer, each only when it applies.
QList<ProfileBadge> desktopProfileBadges(const ClientInfo& info);

struct ProfileViewerDeps {
    std::function<QCoro::Task<ClientInfoResponse>(core::ApiRequestParams)> fetch; // the use case
    QString path;                                           // prefix + /client/info
    std::function<void(const QString& path)> copyCookiesTo; // none: nothing to copy
    // The user's remembered default account; may throw when the user record cannot be read.
    std::function<std::optional<QString>()> rememberedDefault;
    const AccountCodeSource* accounts = nullptr; // none: no suggestions
    core::DevLog log;
};

// The desktop Profile panel's state: the account shown, the last good reply, loading and the
// error of the last fetch. The back office decides which accounts the user may see.
class ProfileViewerController : public QObject {
    Q_OBJECT
public:
    static inline const QString kFailed = QStringLiteral("Failed to load");
    static inline const QString kPrompt =
        QStringLiteral("Enter an account number to view its profile");

    explicit ProfileViewerController(ProfileViewerDeps deps, QObject* parent = nullptr);

    const ClientInfoResponse& reply() const { return m_reply; }
    bool loading() const { return m_loading; }
    std::optional<QString> errorText() const { return m_error; }
    std::optional<QString> loadedAccount() const { return m_account; }

    // The panel's first showing: takes the remembered default account; answers whether a fetch
    // should follow the first frame.
    bool initProfileViewer();
    // "Load profile" or Enter: the typed account, trimmed and upper case; a blank one is ignored.
    // Answers the text the field should now hold, or none.
    std::optional<QString> submitProfileAccount(const QString& typed);
    QCoro::Task<> fetchViewerProfile();
    // A closed panel drops the answer of a fetch still on its way; shown again after such a
    // drop, it asks again, so the kept reply never stands under another account's code.
    void setShown(bool shown);
    QStringList profileAccountSuggestions(const QString& typed) const;

Q_SIGNALS:
    void updated();

private:
    ProfileViewerDeps m_d;
    ClientInfoResponse m_reply = emptyClientInfoResponse();
    bool m_loading = false;
    bool m_shown = true;
    bool m_answerDropped = false;
    std::optional<QString> m_error;
    std::optional<QString> m_account;
};

} // namespace app::accounts
