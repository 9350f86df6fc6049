#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QStringList>
#include <QUrl>

namespace app::ui_kit {

// Which web addresses the embedded browser deals with: only https addresses on the hosts the
// configuration names (the host itself or one of its subdomains). Pages load only from them; a
// download or a yes-or-no question is allowed only from them; everything else is refused.
class WebOriginPolicy {
public:
    explicit WebOriginPolicy(QStringList firmOrigins = {});
    bool isFirmOrigin(const QUrl& url) const;
    const QStringList& firmHosts() const { return m_hosts; }

    // Whether the remembered password may be filled into the page at `url`: an https page on a
    // configured host whose certificate was valid.
    bool mayFillPassword(const QUrl& url, bool certificateValid) const {
        return certificateValid && isFirmOrigin(url);
    }

private:
    QStringList m_hosts;
};

// The cookies of `cookies` that go with a request to `url` (domain, path and secure flag as a
// browser applies them), as "name=value" joined by "; ".
QString cookieTextFor(const QList<QNetworkCookie>& cookies, const QUrl& url);

// A JavaScript single-quoted string literal of `text`: quotes, backslashes, line breaks and the
// characters that could end a script block are escaped.
QString javaScriptStringLiteral(const QString& text);

} // namespace app::ui_kit
