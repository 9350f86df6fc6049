#include "app/core/net/silent_relogin.h"

#include "app/core/net/device_identity.h"
#include "app/core/net/shared_http_client.h"
#include "engine/api/preference_store.h"

#include <QJsonDocument>
#include <qcoro/qcorosignal.h>

namespace app::core {

CredentialReader::~CredentialReader() = default;
SignInPort::~SignInPort() = default;
ReloginHome::~ReloginHome() = default;

SilentRelogin::SilentRelogin(CredentialReader& credentials, SignInPort& signIn,
                             engine::PreferenceStore& preferences, DevLog log, Settings settings,
                             QObject* parent)
    : QObject(parent)
    , m_credentials(credentials)
    , m_signIn(signIn)
    , m_preferences(preferences)
    , m_log(std::move(log))
    , m_settings(std::move(settings))
    , m_normalise([](const QString& id) { return id.toUpper(); })
    , m_pushToken(&fetchPushToken) {}

SilentRelogin::~SilentRelogin() = default;

void SilentRelogin::start(ReloginHome& home, QPointer<QObject> guard) {
    // The task runs on by itself once dropped; its outcome is handled inside.
    auto task = reloginWithStoredCredentials(home, guard);
    Q_UNUSED(task);
}

QCoro::Task<> SilentRelogin::reloginWithStoredCredentials(ReloginHome& home,
                                                          QPointer<QObject> guard) {
    if (m_running) {
        co_await qCoro(this, &SilentRelogin::finished);
        co_return;
    }
    m_running = true;
    ++m_runs;
    QPointer<SilentRelogin> self(this);
    try {
        co_await runOnce(home, guard);
    } catch (const std::exception& e) {
        if (self)
            logLongText(m_log,
                        QStringLiteral("Silent re-login failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        if (self)
            logLongText(m_log, QStringLiteral("Silent re-login failed"));
    }
    if (!self)
        co_return;
    m_running = false;
    Q_EMIT finished();
}

QCoro::Task<> SilentRelogin::runOnce(ReloginHome& home, QPointer<QObject> guard) {
    const bool guarded = !guard.isNull();
    QPointer<SilentRelogin> self(this);
    const std::optional<RememberedCredentials> stored =
        co_await m_credentials.readRememberedCredentials();
    if (!self || !stored || stored->userId.isEmpty() || stored->password.isEmpty())
        co_return;

    ReloginRequest request;
    request.path = m_settings.authPath;
    request.userId = m_normalise(stored->userId);
    request.password = stored->password;
    request.deviceUniqueId = deviceUniqueIdFor(request.userId, m_settings.deviceIdentityKey);
    std::optional<QString> token;
    if (m_pushToken) {
        try {
            token = m_pushToken();
        } catch (...) {
            token.reset();
        }
    }
    request.playerId = token.value_or(QStringLiteral("xyz"));

    const QJsonObject session = co_await m_signIn.signIn(std::move(request));
    if (!self || (guarded && guard.isNull()))
        co_return;
    // A refused sign-in ends the re-login: the stored session record stays the last accepted one.
    if (!session.value(QLatin1String("success")).toBool()) {
        logLongText(m_log, QStringLiteral("Silent re-login refused: ") +
                               session.value(QLatin1String("msg")).toString());
        co_return;
    }

    home.keepSessionRecord(session);
    m_preferences.setString(
        QStringLiteral("user_entity"),
        QString::fromUtf8(QJsonDocument(session).toJson(QJsonDocument::Compact)));
    if (session.value(QLatin1String("maxConLogin")).toBool())
        home.openDeviceConcurrentDialog();
    else
        home.restartSocketConnections();
}

void connectForbiddenToRelogin(SharedHttpClient& client, SilentRelogin& relogin,
                               std::function<ReloginHomeRef()> findHome) {
    QPointer<SilentRelogin> target(&relogin);
    client.setForbiddenHandler([target, findHome = std::move(findHome)] {
        if (!target || !findHome)
            return false;
        const ReloginHomeRef ref = findHome();
        if (!ref.home)
            return false;
        target->start(*ref.home, ref.guard);
        return true;
    });
}

} // namespace app::core
