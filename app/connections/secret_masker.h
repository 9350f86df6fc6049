#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace app::connections {

// Masks secrets in texts that go to the developer log or the socket log: socket tokens, PINs,
// order hashes, passwords and cookie values. It knows the usual places (JSON members and
// tag=value fields with those names, Cookie headers) and, in addition, every exact secret value
// it has been told about, wherever that value appears.
class SecretMasker {
public:
    static inline const QString kMask = QStringLiteral("****");

    SecretMasker();

    // Remembers one secret value (a token, a cookie value) to mask anywhere. Very short values
    // are ignored: masking every "1" would make the log useless and hide nothing.
    void addSecret(const QString& value);
    void clearSecrets() { m_secrets.clear(); }

    QString mask(const QString& text) const;

private:
    QRegularExpression m_jsonMember;
    QRegularExpression m_tagValue;
    QRegularExpression m_cookieHeader;
    QSet<QString> m_secrets;
};

} // namespace app::connections
