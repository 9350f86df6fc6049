/*
 * Checks a link and then passes it to an opener that the creator of the object can replace.
 */
#include "platform/plugins/url_launcher/desktop_url_launcher.h"

#include <QDesktopServices>

namespace platform {

DesktopUrlLauncher::DesktopUrlLauncher(QObject* parent, Opener opener)
    : engine::UrlLauncherPlugin(parent), m_opener(std::move(opener)) {
    // Fills in an empty opener, so launch can call it without a test.
    if (!m_opener)
        m_opener = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}

bool DesktopUrlLauncher::canLaunch(const QUrl& url) const {
    // QUrl lowercases the scheme, so HTTPS passes too.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool DesktopUrlLauncher::launch(const QUrl& url) {
    if (!canLaunch(url))
        return false;
    return m_opener(url);
}

} // namespace platform
