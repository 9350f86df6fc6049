#pragma once

#include "app/core/log/dev_log.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace engine {
class PreferenceStore;
}

namespace app::core {

// The push-message token of this device. The push-message service is never initialised in this
// program, so there is none; callers send their placeholder.
inline std::optional<QString> fetchPushToken() {
    return std::nullopt;
}

struct RememberedCredentials {
    QString userId;
    QString password;
};

// Reads the remembered sign-in from the platform's credential store.
class CredentialReader {
public:
    virtual ~CredentialReader();
    // None, or entries with empty texts, when nothing is remembered.
    virtual QCoro::Task<std::optional<RememberedCredentials>> readRememberedCredentials() = 0;
};

// What the re-login sends through the sign-in use case.
struct ReloginRequest {
    QString path; // public prefix + "/auth"
    QString userId;
    QString password;
    QString playerId;
    QString deviceUniqueId;
};

// The sign-in use case: posts the request and gives the sign-in reply (the session record as
// JSON). May throw; a failure ends the re-login and nothing is stored.
class SignInPort {
public:
    virtual ~SignInPort();
    virtual QCoro::Task<QJsonObject> signIn(ReloginRequest request) = 0;
};

// The page-set home controller as the re-login sees it.
class ReloginHome {
public:
    virtual ~ReloginHome();
    virtual void keepSessionRecord(const QJsonObject& userEntity) = 0;
    // The concurrent-devices screen as a dialog that tapping outside does not dismiss.
    virtual void openDeviceConcurrentDialog() = 0;
    virtual void restartSocketConnections() = 0;
};

// The silent re-login after a GET reply with errCode 403. One runs at a time per application
// instance: a 403 that arrives while one runs waits for it instead of starting another, so a
// burst of expired-session replies signs in once.
class SilentRelogin : public QObject {
    Q_OBJECT
public:
    struct Settings {
        QString authPath;          // public prefix + "/auth"
        QString deviceIdentityKey; // keys deviceUniqueIdFor
    };

    SilentRelogin(CredentialReader& credentials, SignInPort& signIn,
                  engine::PreferenceStore& preferences, DevLog log, Settings settings,
                  QObject* parent = nullptr);
    ~SilentRelogin() override;

    // The sign-in's normalisation of a typed user id (upper case) by default.
    void setUserIdNormaliser(std::function<QString(const QString&)> fn) {
        m_normalise = std::move(fn);
    }
    // The push-message token; none gives the placeholder "xyz".
    void setPushTokenSource(std::function<std::optional<QString>()> fn) {
        m_pushToken = std::move(fn);
    }

    // Runs the re-login, or joins the one that runs. `guard`, when given, is the home
    // controller's object: once it is gone nothing more is done with `home`.
    QCoro::Task<> reloginWithStoredCredentials(ReloginHome& home, QPointer<QObject> guard = {});
    // Starts it without waiting.
    void start(ReloginHome& home, QPointer<QObject> guard = {});

    bool isRunning() const { return m_running; }
    int startedRuns() const { return m_runs; }

Q_SIGNALS:
    void finished();

private:
    QCoro::Task<> runOnce(ReloginHome& home, QPointer<QObject> guard);

    CredentialReader& m_credentials;
    SignInPort& m_signIn;
    engine::PreferenceStore& m_preferences;
    DevLog m_log;
    Settings m_settings;
    std::function<QString(const QString&)> m_normalise;
    std::function<std::optional<QString>()> m_pushToken;
    bool m_running = false;
    int m_runs = 0;
};

class SharedHttpClient;

// The page-set home controller when it is registered (with its object, to notice when it is
// gone); no home on the desktop.
struct ReloginHomeRef {
    ReloginHome* home = nullptr;
    QPointer<QObject> guard;
};

// Makes a GET reply with errCode 403 start the re-login where `findHome` finds the page-set
// home; elsewhere the reply is returned unchanged.
void connectForbiddenToRelogin(SharedHttpClient& client, SilentRelogin& relogin,
                               std::function<ReloginHomeRef()> findHome);

} // namespace app::core
