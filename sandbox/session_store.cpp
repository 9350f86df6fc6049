/*
 * Creates session and socket secrets and resolves them back to users. The plain secret goes only
 * to the caller, while Storage is keyed by its digest. A socket token is tied to the session it
 * was issued for, so ending that session ends the token too.
 */
#include "sandbox/session_store.h"

#include "sandbox/storage.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace sandbox {

// Draws from the operating system's generator and returns two hex characters per byte: 32 bytes
// give 64 characters.
QString randomSecret(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i)
        raw[i] = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

QString SessionStore::createSession(const QString& userId, const QString& deviceId) {
    const QString token = randomSecret();
    // A cookie whose session was never stored would fail on the next request with "not signed
    // in": no token is handed out unless it was written.
    if (!storage_.addSession(sha256Hex(token), {userId, deviceId,
                                                QDateTime::currentDateTimeUtc().toString(
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"))}))
        return {};
    return token;
}

SessionStore::Lookup SessionStore::sessionFromCookies(const QByteArray& cookieHeader) const {
    for (const QByteArray& part : cookieHeader.split(';')) {
        const QByteArray trimmed = part.trimmed();
        const int eq = trimmed.indexOf('=');
        // Skips parts without "=" or with nothing before it.
        if (eq <= 0 || trimmed.left(eq) != kCookieName)
            continue;
        const QString hash = sha256Hex(QString::fromLatin1(trimmed.mid(eq + 1)));
        StoredSession s;
        // A cookie that matches no active session does not end the search; a later one of the same
        // name may still match.
        if (storage_.findSession(hash, s))
            return {s.userId, hash};
    }
    return {};
}

QString SessionStore::issueSocketToken(const QString& userId, const QString& sessionHash) {
    const QString token = randomSecret(24);
    if (!storage_.addSocketToken(sha256Hex(token), userId, sessionHash))
        return {};
    return token;
}

QString SessionStore::userOfSocketToken(const QString& token) const {
    // Issued tokens are 48 characters long, so oversized input is turned away before any hashing
    // or query.
    if (token.isEmpty() || token.size() > 256)
        return {};
    return storage_.userOfSocketToken(sha256Hex(token));
}

// Takes the digest from Lookup::sessionHash, not the cookie value.
bool SessionStore::endSession(const QString& sessionHash) {
    return storage_.endSession(sessionHash);
}

} // namespace sandbox
