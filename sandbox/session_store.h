#pragma once

#include <QByteArray>
#include <QString>

namespace sandbox {

class Storage;

// Sign-in sessions (a cookie) and socket tokens. Only digests of both secrets are stored.
class SessionStore {
public:
    explicit SessionStore(Storage& storage)
        : storage_(storage) {}

    static constexpr const char* kCookieName = "VELMORA_SESSION";

    struct Lookup {
        QString userId;
        QString sessionHash;
    };

    // Returns the cookie value of a new session; empty when it could not be stored.
    QString createSession(const QString& userId, const QString& deviceId);
    Lookup sessionFromCookies(const QByteArray& cookieHeader) const;
    // Empty when the token could not be stored.
    QString issueSocketToken(const QString& userId, const QString& sessionHash);
    QString userOfSocketToken(const QString& token) const;
    // False when the database would not take the change (the session then stays valid).
    bool endSession(const QString& sessionHash);

private:
    Storage& storage_;
};

QString randomSecret(int bytes = 32);

} // namespace sandbox
