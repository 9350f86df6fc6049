#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/core/theme/theme_type.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace engine {
class PreferenceStore;
}

namespace app::cash_reports {

struct FundDepositUrlInfo {
    bool success = false;
    QString msg;
    QString url;
    QString userType;
};
// "errorCode" here, where other replies carry "errCode".
FundDepositUrlInfo parseFundDepositUrl(const QJsonObject& reply);

class FundDepositService {
public:
    virtual ~FundDepositService() = default;
    virtual QCoro::Task<FundDepositUrlInfo> getFundDepositUrl(QString path) = 0;
};

// GET /common/fds-url; an HTTP client failure is logged and thrown as "FundDepositRepositoryImpl
// ...".
class FundDepositRepositoryImpl : public FundDepositService {
public:
    FundDepositRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<FundDepositUrlInfo> getFundDepositUrl(QString path) override;

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

// The dark themes' colour for the page: the theme's base at 10 % over its background, six
// upper-case hex digits; none in the light theme.
std::optional<QString> fundDepositDarkModeColor(core::ThemeType theme);
// The folder of "fund_deposit_url.txt": "Velmora" in the local application data folder (the
// LOCALAPPDATA value given); empty, so that nothing is written, when that is not set.
QString fundDepositUrlFileFolder(const QString& localAppData);
// The page address: the dealer section for user types "D" and "B", then the dark colour.
QString buildFundDepositUrl(const FundDepositUrlInfo& info, core::ThemeType theme);

// The page's scripts, as the controller reaches them; none when the evaluation failed (the
// reason in *error).
class DepositPageScripts {
public:
    virtual ~DepositPageScripts() = default;
    virtual QCoro::Task<std::optional<QVariant>> evaluate(QString script, QString* error) = 0;
};

struct FundDepositDeps {
    std::shared_ptr<FundDepositService> service;
    engine::PreferenceStore* prefs = nullptr;
    core::DevLog log;
    QString path; // signed-in prefix + "/common/fds-url"
    std::function<bool()> networkAvailable;
    std::function<void(const QString& path)> copyCookiesTo;
    std::function<core::ThemeType()> themeType;
    std::function<void(const QString&)> toast;
    // The remembered sign-in; none when the user is not remembered.
    std::function<QString()> userId;
    std::function<QCoro::Task<std::optional<QString>>()> storedPassword;
    // Whether the page may receive the remembered sign-in: an https page of the firm.
    std::function<bool(const QUrl& page)> mayFillCredentials;
    // The folder that receives "fund_deposit_url.txt" (the "Velmora" folder of the local
    // application data); empty: nothing is written.
    QString urlFileFolder;
    // The pause between two looks for the page's login function.
    std::function<QCoro::Task<>(int ms)> pause;
};

// The deposit page's address and its sign-in, once per page view, for both screen sets.
class FundDepositController : public QObject {
    Q_OBJECT
public:
    static constexpr int kLoginAttempts = 30;
    static constexpr int kLoginRetryMs = 400;
    static inline const QString kThemeKey = QStringLiteral("fund_deposit_theme");

    explicit FundDepositController(FundDepositDeps deps, QObject* parent = nullptr);
    ~FundDepositController() override;

    QCoro::Task<> start();
    QCoro::Task<> loadFundDepositUrl();
    // The page's scripts are shared: the view may close while a look is pending.
    QCoro::Task<> injectFundDepositLogin(QUrl loaded, std::shared_ptr<DepositPageScripts> scripts);

    const FundDepositUrlInfo& urlInfo() const { return m_info; }
    QString depositAddress() const;
    bool loginPending() const { return m_loginPending; }
    QString themeFlag() const { return m_themeFlag; }

Q_SIGNALS:
    void changed();

private:
    core::ThemeType theme() const;
    void updateFundDepositThemeSignature();
    void writeFundDepositUrlFile() const;
    void wipeLogin();
    QCoro::Task<> readLogin();
    bool isSignedIn(const DepositPageScripts* scripts) const;

    FundDepositDeps m_d;
    FundDepositUrlInfo m_info;
    bool m_loginPending = true; // no view has signed in yet
    QList<std::weak_ptr<DepositPageScripts>> m_signedIn;
    int m_injecting = 0;
    QString m_loginUserId;
    QString m_loginPassword;
    QString m_themeFlag;
};

} // namespace app::cash_reports
