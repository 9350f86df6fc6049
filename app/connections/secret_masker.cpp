/*
 * Replaces secret values in log texts in several passes over one working copy. Remembered values
 * go first, wherever they stand, then JSON members and tag=value fields by name, and last the
 * values in cookie headers.
 */
#include "app/connections/secret_masker.h"

#include <QStringList>

namespace app::connections {

namespace {
constexpr int kMinSecretLength = 4;
const char* const kSecretNames =
    "token|pin|orderpin|order_pin|password|pass|passwd|hash|orderhash|order_hash|cookie|"
    "authorization|secret";
} // namespace

SecretMasker::SecretMasker()
    // "token": "value"  (escaped quotes inside the value are part of it)
    : m_jsonMember(QStringLiteral("(\"(?:%1)\"\\s*:\\s*\")((?:[^\"\\\\]|\\\\.)*)(\")")
                       .arg(QLatin1String(kSecretNames)),
                   QRegularExpression::CaseInsensitiveOption)
    // PIN=1234|  in the tag=value order texts
    , m_tagValue(QStringLiteral("(\\b(?:%1)=)([^|;,\\s\"]*)").arg(QLatin1String(kSecretNames)),
                 QRegularExpression::CaseInsensitiveOption)
    // Cookie: a=b; c=d   (to the end of the line)
    , m_cookieHeader(QStringLiteral("(\\bcookies?\\s*:\\s*)([^\\r\\n]*)"),
                     QRegularExpression::CaseInsensitiveOption) {}

void SecretMasker::addSecret(const QString& value) {
    // Three characters are ignored, four are kept; an empty value never reaches the set, where it
    // would match everywhere.
    if (value.size() >= kMinSecretLength)
        m_secrets.insert(value);
}

QString SecretMasker::mask(const QString& text) const {
    QString out = text;
    for (const QString& s : m_secrets)
        out.replace(s, kMask);
    // The captured name and quotes are put back around the mask, so "pin":"1234" becomes
    // "pin":"****".
    out.replace(m_jsonMember, QStringLiteral("\\1") + kMask + QStringLiteral("\\3"));
    out.replace(m_tagValue, QStringLiteral("\\1") + kMask);

    // Cookie headers: keep the names, mask every value.
    QRegularExpressionMatchIterator it = m_cookieHeader.globalMatch(out);
    // The result is built apart from the searched text, because the match offsets refer to that
    // text unchanged.
    QString rebuilt;
    qsizetype last = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        rebuilt += QStringView(out).mid(last, m.capturedStart(2) - last);
        QStringList parts = m.captured(2).split(u';');
        for (QString& part : parts) {
            // Cutting at the first equals sign masks all that follows: "a=b=c" becomes "a=****". A
            // part without one stays as it is.
            const qsizetype eq = part.indexOf(u'=');
            if (eq >= 0)
                part = part.left(eq + 1) + kMask;
        }
        rebuilt += parts.join(u';');
        last = m.capturedEnd(2);
    }
    // A match ends beyond position 0, so zero means no cookie header was found and the text
    // stands.
    if (last > 0) {
        rebuilt += QStringView(out).mid(last);
        out = rebuilt;
    }
    return out;
}

} // namespace app::connections
