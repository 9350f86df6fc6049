#pragma once

#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

namespace app::session {

// Named routes over the window's page stack.
class Navigator {
public:
    virtual ~Navigator();
    // Replaces the whole stack with the route.
    virtual void offAllNamed(const QString& route, const QVariant& argument = {}) = 0;
    virtual QString currentRouteName() const = 0;
};

enum class ToastTone { Default, Accent, Positive, Negative };

// Notices, dialogs and the loading overlay, as the session flows need them.
class Notifier {
public:
    virtual ~Notifier();
    virtual void showToast(const QString& message, int durationMs, ToastTone tone) = 0;
    // A modal question; true when the confirm button was chosen.
    virtual QCoro::Task<bool> confirm(QString title, QString message, QString confirmText,
                                      QString cancelText) = 0;
    // A modal message with one button; resumes when it is pressed.
    virtual QCoro::Task<> inform(QString title, QString message, QString buttonText) = 0;
    virtual void showLoadingOverlay() = 0;
    virtual void hideLoadingOverlay() = 0;
    // The page set's error card ("Error", the message, "OK"); resumes when "OK" is pressed. One
    // card at a time: a further message while it shows replaces its text. Without a card of its
    // own a notifier informs with the same texts.
    virtual QCoro::Task<> showErrorCard(QString message);

    // The 3-second notice in the default colour.
    void showToastDefault(const QString& m) { showToast(m, 3000, ToastTone::Default); }
    // The 3-second notice in the theme's accent colour.
    void showPlainToast(const QString& m) { showToast(m, 3000, ToastTone::Accent); }
};

// Connection state of the machine.
class NetworkStatus {
public:
    virtual ~NetworkStatus();
    // True when any connection kind other than none is up.
    virtual bool isNetworkAvailable() const = 0;
    // Checks that the internet can be reached.
    virtual QCoro::Task<bool> probeInternet() = 0;
};

// Fingerprint or face checks. This platform has none: the default reports them unavailable.
class BiometricAuthenticator {
public:
    virtual ~BiometricAuthenticator();
    virtual bool canCheckBiometrics() const { return false; }
    virtual QCoro::Task<bool> authenticate(QString reason);
};

} // namespace app::session
