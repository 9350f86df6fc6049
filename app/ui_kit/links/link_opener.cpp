/*
 * Fetches links from the server, checks them and hands them to the system browser. openLinkFromApi
 * runs the preparation, awaits the reply, reads it through LinkReply, then checks and launches the
 * link; launchUpdateLink starts from a link it is given and also checks its host. Both report
 * refusals and failed launches through the shared ToastPresenter, which is held by reference and
 * must outlive the opener.
 */
#include "app/ui_kit/links/link_opener.h"

#include "engine/api/plugins/simple_plugins.h"

#include <QJsonValue>

namespace app::ui_kit {

LinkReply LinkReply::fromResultMap(const QJsonObject& reply) {
    // The analytics-info reply: {"success", "msg", "errorCode", "execTime", "url"}.
    LinkReply r;
    // Missing or mistyped fields read as false or empty text, so an empty reply counts as a
    // failure.
    r.success = reply.value(QStringLiteral("success")).toBool();
    r.message = reply.value(QStringLiteral("msg")).toString();
    r.link = reply.value(QStringLiteral("url")).toString();
    return r;
}

LinkOpener::LinkOpener(engine::UrlLauncherPlugin* launcher, ToastPresenter& toasts,
                       QStringList firmHosts)
    : m_launcher(launcher)
    , m_toasts(toasts)
    , m_firmHosts(std::move(firmHosts)) {}

bool LinkOpener::isHttpsLink(const QUrl& url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool LinkOpener::isFirmHost(const QUrl& url) const {
    const QString host = url.host().toLower();
    for (const QString& h : m_firmHosts) {
        const QString firm = h.toLower();
        if (host == firm || host.endsWith(QLatin1Char('.') + firm)) {
            return true;
        }
    }
    return false;
}

QCoro::Task<void> LinkOpener::openLinkFromApi(Fetch fetch, std::function<void()> prepare,
                                              const QString& suffix, const QString& title,
                                              const QString& linkTail) {
    try {
        // Runs before the request, so that the request can rely on what it sets up. It is
        // optional, and a std::exception it throws ends in the toast below.
        if (prepare) {
            prepare();
        }
        const QJsonObject reply = co_await fetch(QString::fromLatin1(analyticsInfoPath()) + suffix);
        const LinkReply r = LinkReply::fromResultMap(reply);
        if (!r.success || r.link.isEmpty()) {
            showPlainToast(m_toasts, title + QLatin1Char(' ') + r.message);
            co_return;
        }
        // The tail is joined before the check, so the address that is checked is the one that is
        // launched.
        const QUrl url(r.link + linkTail);
        // A link from the server is opened only over https.
        if (!isHttpsLink(url)) {
            showPlainToast(m_toasts, title + QStringLiteral(" — the link was refused"));
            co_return;
        }
        // The QPointer turns null if the launcher is destroyed, which can happen while the reply
        // is awaited; that case is reported like a failed launch.
        if (!m_launcher || !m_launcher->launch(url)) {
            showPlainToast(m_toasts, title + QStringLiteral(" — could not open the browser"));
        }
    } catch (const std::exception& e) {
        qWarning("%s %s", qPrintable(title), e.what());
        showPlainToast(m_toasts, title + QLatin1Char(' ') + QString::fromLocal8Bit(e.what()));
    }
}

bool LinkOpener::launchUpdateLink(const QString& link) {
    const QUrl url(link);
    if (!isHttpsLink(url) || !isFirmHost(url)) {
        showPlainToast(m_toasts, QStringLiteral("Could not launch ") + link);
        return false;
    }
    if (!m_launcher || !m_launcher->launch(url)) {
        // A failed launch is shown, not left to escape.
        showPlainToast(m_toasts, QStringLiteral("Could not launch ") + link);
        return false;
    }
    return true;
}

// Starts with "?" because it goes straight after analyticsInfoPath, giving
// "/third-party/analytics-info?page=client-research&theme=dark".
QString researchPortalSuffix(bool dark) {
    return QStringLiteral("?page=client-research&theme=") +
           (dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

// Starts with "&", so it continues a query that the link already has.
QString analyticsSymbolTail(const QString& symbol) {
    return QStringLiteral("&symbol=") + symbol;
}

QString screenerSuffix(bool dark) {
    return QStringLiteral("?page=screener&theme=") +
           (dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

} // namespace app::ui_kit
