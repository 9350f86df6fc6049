#pragma once

#include "app/session/session_ports.h"
#include "app/session/session_services.h"
#include "app/session/user_entity.h"

#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

namespace app::session {

// Compares dotted versions by their numeric components ("1.2.10" is older than "1.3.0"); a
// missing component counts as 0 and so does one that is not a number. Gives <0, 0 or >0.
int compareVersions(const QString& a, const QString& b);

// Texts of the sign-in checks and outcomes.
namespace signInTexts {
inline constexpr auto noInternet = "No Internet Connection";
inline constexpr auto fieldRequired = "Field is required";
inline constexpr auto deviceIdError = "Device ID Error";
inline constexpr auto deviceTokenError = "Device Token Error";
inline constexpr auto bindTitle = "Device Binding";
inline constexpr auto bindQuestion = "Do you want to bind?";
inline constexpr auto firstTimeRequired = "First Time ID & Password Required";
inline constexpr auto biometricCancelled = "Biometric authentication cancelled";
inline constexpr auto biometricReason = "Scan your fingerprint to authenticate";
// Shown when "Remember me" is on but the platform has no keyring to hold the password.
inline constexpr auto notRemembered = "Password not remembered: no keyring is available";
// Shown when the keyring did not answer in time while the sign-in page asked for the password.
inline constexpr auto keyringSilent = "The keyring is not answering: type the password";
} // namespace signInTexts

// The steps both sign-in controllers share.
class SignInFlow {
public:
    SignInFlow(const SessionServices& services, ToastTone tone)
        : m_s(services)
        , m_tone(tone) {}

    // No network: "No Internet Connection"; an empty input: "Field is required".
    bool validateSignInInputs(const QString& userId, const QString& password) const;

    // Stores an accepted sign-in: the record, a fresh socket-token cache, the user id as sent, the
    // password only when remember is on (forgotten otherwise) and the remember switch.
    QCoro::Task<> storeSession(UserEntity entity, QString userId, QString password,
                               bool remember) const;

    void toast(const QString& text) const;

private:
    SessionServices m_s;
    ToastTone m_tone;
};

} // namespace app::session
