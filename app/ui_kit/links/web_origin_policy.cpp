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
        if (host == h || host.endsWith(QLatin1Char('.') + h)) {
            return true;
        }
    }
    return false;
}

} // namespace app::ui_kit
