#include "app/cash_reports/fund_deposit.h"

#include "app/core/net/repository_error.h"
#include "app/portfolio/reply_fields.h"
#include "app/ui_kit/links/web_origin_policy.h"
#include "engine/api/preference_store.h"

#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <cmath>

namespace app::cash_reports {

namespace reply = app::portfolio::reply;

FundDepositUrlInfo parseFundDepositUrl(const QJsonObject& r) {
    FundDepositUrlInfo info;
    info.success = reply::requiredBool(r, QStringLiteral("success"));
    info.msg = reply::text(r, QStringLiteral("msg"));
    info.url = reply::text(r, QStringLiteral("url"));
    info.userType = reply::text(r, QStringLiteral("userType"));
    reply::checkInteger(r, QStringLiteral("errorCode"));
    reply::checkNumber(r, QStringLiteral("execTime"));
    return info;
}

QCoro::Task<FundDepositUrlInfo> FundDepositRepositoryImpl::getFundDepositUrl(QString path) {
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(m_log,
                                             {QStringLiteral("get"),
                                              QStringLiteral("FundDepositRepositoryImpl"),
                                              QStringLiteral("FundDepositRepositoryImpl")},
                                             core::apiGet(*c, c->fixedRequestHeaders(), path));
    const QJsonObject result = co_await std::move(guarded);
    co_return parseFundDepositUrl(result);
}

std::optional<QString> fundDepositDarkModeColor(core::ThemeType theme) {
    quint32 base = 0;
    quint32 background = 0;
    switch (theme) {
    case core::ThemeType::light:
        return std::nullopt;
    case core::ThemeType::lightDark:
        base = 0x222E3C;
        background = 0x233245;
        break;
    case core::ThemeType::halfDark:
        base = 0x181B25;
        background = 0x192030;
        break;
    case core::ThemeType::fullDark:
        base = 0x0C0D12;
        background = 0x0E131E;
        break;
    }
    const auto channel = [](int b, int bg) {
        const double v = 0.1 * (b / 255.0) + 0.9 * (bg / 255.0);
        // Halves round away from zero.
        const int c = int(std::round(v * 255.0));
        return QStringLiteral("%1").arg(std::clamp(c, 0, 255), 2, 16, QLatin1Char('0')).toUpper();
    };
    QString out;
    for (int shift : {16, 8, 0})
        out += channel(int((base >> shift) & 0xFF), int((background >> shift) & 0xFF));
    return out;
}

QString buildFundDepositUrl(const FundDepositUrlInfo& info, core::ThemeType theme) {
    QString url = info.url;
    if (url.isEmpty())
        return url;
    if (info.userType == QLatin1String("D") || info.userType == QLatin1String("B"))
        url +=
            url.endsWith(QLatin1Char('/')) ? QStringLiteral("dealer/") : QStringLiteral("/dealer/");
    const auto colour = fundDepositDarkModeColor(theme);
    if (!colour)
        return url;
    url += url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return url + QStringLiteral("darkModeColor=") + *colour;
}

FundDepositController::FundDepositController(FundDepositDeps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {}

FundDepositController::~FundDepositController() {
    wipeLogin();
}

void FundDepositController::wipeLogin() {
    m_loginPassword.fill(QLatin1Char('\0'));
    m_loginPassword.clear();
    m_loginUserId.clear();
}

core::ThemeType FundDepositController::theme() const {
    if (m_d.themeType)
        return m_d.themeType();
    return m_d.prefs ? core::readStoredThemeType(*m_d.prefs) : core::ThemeType::fullDark;
}

QString fundDepositUrlFileFolder(const QString& localAppData) {
    if (localAppData.isEmpty())
        return {};
    return QDir(localAppData).filePath(QStringLiteral("Velmora"));
}

QString FundDepositController::depositAddress() const {
    return buildFundDepositUrl(m_info, theme());
}

QCoro::Task<> FundDepositController::readLogin() {
    QPointer<FundDepositController> self(this);
    const QString userId = m_d.userId ? m_d.userId() : QString();
    if (userId.isEmpty() || !m_d.storedPassword)
        co_return;
    const std::optional<QString> password = co_await m_d.storedPassword();
    if (self && password) {
        m_loginUserId = userId;
        m_loginPassword = *password;
    }
}

QCoro::Task<> FundDepositController::start() {
    QPointer<FundDepositController> self(this);
    co_await readLogin();
    if (!self)
        co_return;
    co_await loadFundDepositUrl();
    if (self)
        Q_EMIT changed();
}

bool FundDepositController::isSignedIn(const DepositPageScripts* scripts) const {
    for (const auto& signedIn : m_signedIn)
        if (signedIn.lock().get() == scripts)
            return true;
    return false;
}

void FundDepositController::updateFundDepositThemeSignature() {
    const QString signature = fundDepositDarkModeColor(theme()).value_or(QStringLiteral("LIGHT"));
    if (!m_d.prefs || m_d.prefs->getString(kThemeKey) == signature)
        return;
    m_d.prefs->setString(kThemeKey, signature);
    if (!m_d.prefs->flush()) {
        logMessage(m_d.log, QStringLiteral("FundDeposit clearCache the preference was not saved"));
        return;
    }
    logMessage(m_d.log, QStringLiteral("FundDeposit: theme signature updated (") + signature + ')');
}

void FundDepositController::writeFundDepositUrlFile() const {
    if (m_d.urlFileFolder.isEmpty())
        return;
    // The folder is not created here: without it the write fails, silently.
    QSaveFile f(QDir(m_d.urlFileFolder).filePath(QStringLiteral("fund_deposit_url.txt")));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(depositAddress().toUtf8());
    f.commit();
}

QCoro::Task<> FundDepositController::loadFundDepositUrl() {
    if (m_d.copyCookiesTo)
        m_d.copyCookiesTo(m_d.path);
    if (m_d.networkAvailable && !m_d.networkAvailable())
        co_return;
    m_themeFlag = theme() == core::ThemeType::light ? QStringLiteral("L") : QStringLiteral("D");
    updateFundDepositThemeSignature();
    QPointer<FundDepositController> self(this);
    auto service = m_d.service;
    const core::DevLog log = m_d.log;
    const auto toast = m_d.toast;
    try {
        const FundDepositUrlInfo info = co_await service->getFundDepositUrl(m_d.path);
        if (!self)
            co_return;
        if (info.success) {
            m_info = info;
            writeFundDepositUrlFile();
            Q_EMIT changed();
        } else if (toast) {
            toast(QStringLiteral("FundDeposit ") + info.msg);
        }
    } catch (const std::exception& e) {
        const QString text = portfolio::failureText(e);
        logMessage(log, QStringLiteral("FundDeposit ") + text);
        if (toast)
            toast(QStringLiteral("FundDeposit ") + text);
    }
}

QCoro::Task<>
FundDepositController::injectFundDepositLogin(QUrl loaded,
                                              std::shared_ptr<DepositPageScripts> scripts) {
    // Each page view signs in once: its later loads never call the login again.
    if (!scripts || isSignedIn(scripts.get()))
        co_return;
    QPointer<FundDepositController> self(this);
    const core::DevLog log = m_d.log;
    ++m_injecting;
    // The sign-in is wiped once a view has it; another view of the page (the Funds page beside
    // the deposit window) reads it again from the credential store.
    if (!m_loginPending && m_loginUserId.isEmpty()) {
        co_await readLogin();
        if (!self)
            co_return;
    }
    const auto done = [this] {
        if (--m_injecting == 0)
            wipeLogin();
    };
    for (int attempt = 0; attempt < kLoginAttempts; ++attempt) {
        if (!self)
            co_return;
        if (isSignedIn(scripts.get())) {
            done();
            co_return;
        }
        QString error;
        const std::optional<QVariant> present = co_await scripts->evaluate(
            QStringLiteral("typeof loginWebView === 'function'"), &error);
        if (!self)
            co_return;
        if (!present) {
            logMessage(log, QStringLiteral("FundDeposit inject attempt %1: ").arg(attempt) + error);
        } else if ((present->typeId() == QMetaType::Bool && present->toBool()) ||
                   present->toString() == QLatin1String("true")) {
            // The remembered sign-in goes only to an https page of the firm; elsewhere the page
            // gets empty texts and the user signs in by hand.
            const bool fill = m_d.mayFillCredentials && m_d.mayFillCredentials(loaded);
            const QString script =
                QStringLiteral("loginWebView(%1, %2, %3, %4)")
                    .arg(ui_kit::javaScriptStringLiteral(fill ? m_loginUserId : QString()),
                         ui_kit::javaScriptStringLiteral(fill ? m_loginPassword : QString()),
                         ui_kit::javaScriptStringLiteral(m_info.userType),
                         ui_kit::javaScriptStringLiteral(m_themeFlag));
            QString callError;
            const auto called = co_await scripts->evaluate(script, &callError);
            if (!self)
                co_return;
            if (!called) {
                logMessage(log, QStringLiteral("FundDeposit inject attempt %1: ").arg(attempt) +
                                    callError);
            } else {
                logMessage(
                    log,
                    QStringLiteral("FundDeposit: loginWebView injected (attempt %1)").arg(attempt));
                m_loginPending = false;
                m_signedIn.append(scripts);
                done();
                co_return;
            }
        }
        if (m_d.pause)
            co_await m_d.pause(kLoginRetryMs);
    }
    if (!self)
        co_return;
    logMessage(log, QStringLiteral("FundDeposit: loginWebView never appeared on ") +
                        loaded.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    // Kept for a later load of the page while no view has signed in.
    if (--m_injecting == 0 && !m_loginPending)
        wipeLogin();
}

} // namespace app::cash_reports
