#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace app::accounts {

// The state of one opening of the KYC update page: the remembered user id and password for the
// site's own sign-in, and whether that call is still to be made. The call is made once, at the
// first completed load that may receive the password.
class UpdateKycController : public QObject {
    Q_OBJECT
public:
    explicit UpdateKycController(QUrl pageAddress, QObject* parent = nullptr);

    QUrl pageAddress() const { return m_address; }
    bool isLoginPending() const { return m_pending; }
    // The remembered credentials, kept only in memory and never logged.
    void setStoredLogin(const QString& id, const QString& password);

    // The script that signs in to the site: loginFromWebView('id', 'password') with both as
    // escaped single-quoted literals, giving true when the call did not fail.
    QString loginScript() const;
    // At a completed load: the script to run when the call is still pending and the page may
    // receive the password (`mayFill`), else an empty text.
    QString scriptForLoad(bool mayFill) const;
    // The call finished without failing: no further call is made.
    void markLoginDone() { m_pending = false; }

Q_SIGNALS:
    void changed();

private:
    QUrl m_address;
    bool m_pending = true;
    QString m_id;
    QString m_password;
};

} // namespace app::accounts
