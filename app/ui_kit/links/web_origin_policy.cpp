/*
 * Decides which addresses belong to the configured hosts, and prepares cookies and text for use
 * with web pages. The constructor reduces its entries to lowercase host names once, and
 * isFirmOrigin compares each address with that list. The cookie and literal helpers are
 * independent of the policy and consult no host list.
 */
#include "app/ui_kit/links/web_origin_policy.h"

namespace app::ui_kit {

WebOriginPolicy::WebOriginPolicy(QStringList firmOrigins) {
    for (const QString& o : firmOrigins) {
        // Entries may be written as origins ("https://research.firm.example") or bare hosts.
        const QUrl u =
            o.contains(QLatin1String("://")) ? QUrl(o) : QUrl(QStringLiteral("https://") + o);
        if (!u.host().isEmpty()) {
            m_hosts << u.host().toLower();
        }
    }
}

bool WebOriginPolicy::isFirmOrigin(const QUrl& url) const {
    if (url.scheme() != QLatin1String("https")) {
        return false;
    }
    const QString host = url.host().toLower();
    if (host.isEmpty()) {
        return false;
    }
    for (const QString& h : m_hosts) {
        // With "firm.example" listed, "research.firm.example" matches and "notfirm.example" does
        // not, because of the dot.
        if (host == h || host.endsWith(QLatin1Char('.') + h)) {
            return true;
        }
    }
    return false;
}

QString cookieTextFor(const QList<QNetworkCookie>& cookies, const QUrl& url) {
    const QString host = url.host().toLower();
    QStringList parts;
    for (const QNetworkCookie& c : cookies) {
        // A leading dot is dropped so that ".firm.example" and "firm.example" compare alike; both
        // then match the host itself and its subdomains.
        QString domain = c.domain().toLower();
        if (domain.startsWith(QLatin1Char('.')))
            domain.remove(0, 1);
        const bool hostMatches =
            domain.isEmpty() || host == domain || host.endsWith(QLatin1Char('.') + domain);
        const bool pathMatches = c.path().isEmpty() || url.path().startsWith(c.path());
        // A secure cookie is left out unless the address is https. When no cookie qualifies the
        // result is an empty text.
        if (hostMatches && pathMatches && (!c.isSecure() || url.scheme() == QLatin1String("https")))
            parts << QString::fromUtf8(c.name() + '=' + c.value());
    }
    return parts.join(QStringLiteral("; "));
}

// The result carries its own quotes, so it goes into a script without further quoting: it's <b>
// becomes 'it\'s \x3Cb>'. An empty text gives ''.
QString javaScriptStringLiteral(const QString& text) {
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\'':
            out += QStringLiteral("\\'");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        // U+2028 and U+2029 count as line terminators in JavaScript, and older engines end a
        // string literal at them.
        case 0x2028:
            out += QStringLiteral("\\u2028");
            break;
        case 0x2029:
            out += QStringLiteral("\\u2029");
            break;
        case '<':
            // "</script>" inside a literal would end an inline script.
            out += QStringLiteral("\\x3C");
            break;
        default:
            // Other control characters are not allowed raw in a literal.
            out += c.unicode() < 0x20
                       ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                       : QString(c);
        }
    }
    out += QLatin1Char('\'');
    return out;
}

} // namespace app::ui_kit
