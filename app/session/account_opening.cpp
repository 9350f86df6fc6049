/*
 * Checks the configured origin first and only then adds a fixed path to it, so a bad origin ends
 * as the empty address and never as half of one.
 */
#include "app/session/account_opening.h"

namespace app::session {

namespace {
QUrl httpsOrigin(const QString& text) {
    QString t = text.trimmed();
    while (t.endsWith(QLatin1Char('/')))
        t.chop(1);
    const QUrl url(t, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") ||
        url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment())
        return {};
    return url;
}
} // namespace

QUrl accountChoiceAddress(int position, const AccountOpeningSites& sites) {
    if (position == 0) {
        QUrl url = httpsOrigin(sites.firmWebOrigin);
        if (url.isEmpty())
            return {};
        url.setPath(QStringLiteral("/login"));
        return url;
    }
    // The code "A+B" gives the query "intermediary=A%2BB".
    if (position == 1) {
        QUrl url = httpsOrigin(sites.depositoryGatewayOrigin);
        if (url.isEmpty())
            return {};
        url.setPath(QStringLiteral("/cdc/cgp/r/centralized-gateway-portal/login"));
        // Percent-encoded by hand: QUrlQuery would leave a "+" that servers read as a blank.
        url.setQuery(QStringLiteral("intermediary=") +
                         QString::fromLatin1(QUrl::toPercentEncoding(sites.intermediaryCode)),
                     QUrl::StrictMode);
        return url;
    }
    return {};
}

} // namespace app::session
