#pragma once

#include "app/ui_kit/feedback/toast_presenter.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <qcoro/qcorotask.h>

namespace engine {
class UrlLauncherPlugin;
}

namespace app::ui_kit {

// The analytics-info reply as the link opener reads it: "success", "msg" and "url".
struct LinkReply {
    bool success = false;
    QString message; // "msg"
    QString link;    // "url"
    static LinkReply fromResultMap(const QJsonObject& reply);
};

// Opens links that the server hands out, in the system browser. Only https links are opened
// (the update link only on the firm's hosts); anything refused or failing ends in a toast and
// never escapes to the caller.
class LinkOpener {
public:
    using Fetch = std::function<QCoro::Task<QJsonObject>(const QString& path)>;

    LinkOpener(engine::UrlLauncherPlugin* launcher, ToastPresenter& toasts,
               QStringList firmHosts = {});

    static bool isHttpsLink(const QUrl& url);
    bool isFirmHost(const QUrl& url) const;

    // Copies the sign-in cookies (prepare), asks the analytics endpoint for the link with the
    // suffix, and opens it with `linkTail` appended as it stands (a page's own query, such as
    // "&symbol=OGDC"); every failure is reported as "<title> <message>".
    QCoro::Task<void> openLinkFromApi(Fetch fetch, std::function<void()> prepare,
                                      const QString& suffix, const QString& title,
                                      const QString& linkTail = {});
    // The "Update Now" action: true when the launcher opened the link.
    bool launchUpdateLink(const QString& link);

private:
    QPointer<engine::UrlLauncherPlugin> m_launcher;
    ToastPresenter& m_toasts;
    QStringList m_firmHosts;
};

// "dark" or "light" suffixes of the research pages.
QString researchPortalSuffix(bool dark);
QString screenerSuffix(bool dark);
// What the analytics page of one symbol appends to the link: the symbol as it stands.
QString analyticsSymbolTail(const QString& symbol);
inline const char* analyticsInfoPath() {
    return "/third-party/analytics-info";
}

} // namespace app::ui_kit
