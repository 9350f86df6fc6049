#pragma once

#include "app/session/session_services.h"
#include "app/session/sign_in_flow.h"

#include <QObject>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::session {

// The page-set sign-in controller of "/Login".
class SignInController : public QObject {
    Q_OBJECT
public:
    // Gives the version text the server requires, or an empty text when the check failed.
    using RequiredVersionCheck = std::function<QCoro::Task<QString>()>;

    explicit SignInController(const SessionServices& services, QObject* parent = nullptr);

    // Loads the stored switches and credentials; the constructor can't await the credential store.
    QCoro::Task<> load();
    // Prefills the inputs, awaits the version check and, when this build is at least the required
    // version, tries the biometric sign-in where it can succeed (see biometricSignInCanStart).
    QCoro::Task<> startSignInController(QString installedVersion, RequiredVersionCheck check = {});
    // The ready step: the session record stored by an earlier sign-in and, from it, the devices
    // the page lists (the concurrent sessions while the concurrent-session flag is on, else the
    // bound devices). Nothing stored keeps both empty; a stored text that can't be read throws.
    void readStoredSession();
    QCoro::Task<> loginWithBiometrics();
    QCoro::Task<> loginWithCredentials(std::optional<QString> userId = std::nullopt,
                                       std::optional<QString> password = std::nullopt);

    QString userIdInput;
    QString passwordInput;

    QString firmTitle() const { return QStringLiteral("Dalvoran Sennick Securities"); }
    QString appVersionText() const { return m_appVersion; }
    QString deviceUniqueId() const { return m_deviceId; }
    QString pushToken() const { return m_pushToken; }
    bool passwordObscured() const { return m_obscured; }
    void togglePasswordObscured() { m_obscured = !m_obscured; }
    bool remember() const { return m_remember; }
    void setRemember(bool on) { m_remember = on; }
    bool fingerprintEnabled() const { return m_fingerprint; }
    // The fingerprint switch is stored at once; "Remember" only with the next accepted sign-in.
    void setFingerprintEnabled(bool on);
    bool hasStoredCredentials() const { return m_storedUserId && m_storedPassword; }
    bool concurrentSession() const { return m_concurrentSession; }
    void setConcurrentSession(bool on) { m_concurrentSession = on; }
    const std::optional<UserEntity>& session() const { return m_session; }
    const QList<BoundDevice>& devices() const { return m_devices; }

Q_SIGNALS:
    void changed();
    // A sign-in was accepted with more sessions than the user may hold, on the sign-in page:
    // the page lists devices() (the stored record's concurrent sessions) in its sheet.
    void concurrentDevicesAsked();

private:
    bool biometricSignInCanStart() const;
    QCoro::Task<> routeAfterSignIn(UserEntity entity, QString signInId);
    // Bound, or binding declined: "/Base", or the concurrent sessions first.
    void goOnWithoutBinding(const UserEntity& entity);

    SessionServices m_s;
    SignInFlow m_flow;
    QString m_appVersion, m_deviceId, m_pushToken;
    bool m_obscured = true;
    bool m_remember = true;
    bool m_fingerprint = true;
    std::optional<QString> m_storedUserId;
    std::optional<QString> m_storedPassword;
    bool m_concurrentSession = false;
    std::optional<UserEntity> m_session;
    QList<BoundDevice> m_devices;
};

} // namespace app::session
