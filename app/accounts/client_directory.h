#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/ui_kit/columns/column_layout_store.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace app::accounts {

// One client account of the dealer's directory; every field is a text, never absent.
struct ClientDirectoryEntry {
    QString clientCode;
    QString clientName;
    QString email;
    QString cnicNo;
    QString mobileNo;
    QString dealerName;
    QString cdcId;
    QString address;
    QString shariaStatus;
    QString raastId;
    bool operator==(const ClientDirectoryEntry&) const = default;
};

struct AccountListDetailResponse {
    bool success = false;
    QList<ClientDirectoryEntry> rows;
    QString msg;
};

// Readers; a missing or non-boolean "success", or a mistyped "execTime", "msg" or "errCode",
// throws app::session::ReplyFormatError.
AccountListDetailResponse parseAccountListDetailResponse(const QJsonObject& reply);
ClientDirectoryEntry readClientDirectoryEntry(const QJsonObject& row);
// The docked-out window's launch argument: {"clientCode", ... "raastId"} per entry.
ClientDirectoryEntry entryFromLaunchObject(const QJsonObject& o);
QJsonObject entryToLaunchObject(const ClientDirectoryEntry& e);

// The query prepared once (trimmed, upper case); matches code, name, e-mail, CNIC, mobile,
// dealer, CDC id and Raast id, never the address or the Shariah flag.
bool directorySearchMatches(const ClientDirectoryEntry& e, const QString& preparedQuery);
QList<ClientDirectoryEntry> filterDirectory(const QList<ClientDirectoryEntry>& rows,
                                            const QString& searchText);

struct AccountListColumn {
    QString title;
    double defaultWidth;
    QString ClientDirectoryEntry::*field;
};
const QList<AccountListColumn>& accountListColumns();

class AccountListService {
public:
    virtual ~AccountListService() = default;
    virtual QCoro::Task<AccountListDetailResponse> requestAccountList(core::ApiRequestParams p) = 0;
};

// GET /client/list-detail; an HTTP client failure is logged and thrown as "AccountList ...".
class AccountListRepositoryImpl : public AccountListService {
public:
    AccountListRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<AccountListDetailResponse> getAccountListDetail(core::ApiRequestParams p);
    QCoro::Task<AccountListDetailResponse> requestAccountList(core::ApiRequestParams p) override {
        return getAccountListDetail(std::move(p));
    }

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

struct AccountDirectoryDeps {
    std::shared_ptr<AccountListService> service;
    core::DevLog log;
    QString path; // signed-in prefix + "/client/list-detail"
    std::function<bool()> networkAvailable;
    std::function<void(const QString& path)> copyCookiesTo;
    ui_kit::columns::ColumnLayoutStore* layout = nullptr;
    double horizontalScale = 1.0; // the screen adaptation's factor for default widths
};

// The dealer's client directory, one per application instance; the Account List window and
// the account lookup read it. Closed with the signed-in route: nothing of the user stays.
class AccountDirectoryController : public QObject {
    Q_OBJECT
public:
    static inline const QString kTableKey = QStringLiteral("accountList");
    static constexpr double kMinWidth = 60;
    static constexpr double kMaxWidth = 500;

    explicit AccountDirectoryController(AccountDirectoryDeps deps, QObject* parent = nullptr);

    void onStart(); // restores the saved column widths
    void onClose();

    const AccountListDetailResponse& directory() const { return m_directory; }
    bool isLoading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    int version() const { return m_version; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QList<ClientDirectoryEntry> filteredDirectoryRows() const;

    double accountListColumnWidth(int column) const;
    void setAccountListColumnWidth(const QString& title, double width);
    double accountListTotalWidth() const;

    QCoro::Task<> loadAccountDirectory();

    // The docked-out window: the launch argument ("w", "h", "accounts") and its reading.
    QJsonObject launchArgument(double width, double height) const;
    void initDockedOutAccountList(const QJsonObject& launch);

Q_SIGNALS:
    void changed(); // directory, version, search text, widths, loading or error text

private:
    AccountDirectoryDeps m_d;
    AccountListDetailResponse m_directory;
    bool m_loading = false;
    QString m_errorText;
    int m_version = 0;
    QString m_searchText;
    QHash<QString, double> m_widths;
    quint64 m_generation = 0;
};

// The directory rows of the instance's controller, or none when it is not there.
QList<ClientDirectoryEntry> accountListOrEmpty(const AccountDirectoryController* controller);

} // namespace app::accounts
