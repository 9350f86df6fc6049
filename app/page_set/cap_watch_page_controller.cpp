/*
 * Loads the day's capped and locked symbols in one request and splits them into an upper and a
 * lower list. The reply is parsed first, then its success flag is read, and only a good reply
 * replaces the stored result and both lists together before the view is told to rebuild.
 */
#include "app/page_set/cap_watch_page_controller.h"

#include <QPointer>

namespace app::page_set {

CapWatchPageController::CapWatchPageController(watch::WatchLoad load,
                                               std::function<bool()> isOnline,
                                               watch::WatchEndpoints endpoints,
                                               std::function<void(const QString&)> toast,
                                               watch::WatchLogFn log, QObject* parent)
    : QObject(parent)
    , m_load(std::move(load))
    , m_isOnline(std::move(isOnline))
    , m_endpoints(std::move(endpoints))
    , m_toast(std::move(toast))
    , m_log(std::move(log)) {}

QCoro::Task<> CapWatchPageController::loadUpperLowerLists() {
    if (m_isOnline && !m_isOnline())
        co_return;
    // The page can close while the request is out; members may be used after the wait only if this
    // is still set.
    QPointer<CapWatchPageController> self(this);
    // A named request: braced temporaries inside a co_await are not safe with this compiler.
    const core::ApiRequestParams request{
        m_endpoints.publicPrefix + QStringLiteral("/exchange/feed-by-watch-type?feedType=C"),
        std::nullopt};
    const QJsonObject reply = co_await m_load(request);
    if (!self)
        co_return;
    QString error;
    const auto parsed = watch::capWatchItemsFromResponse(reply, m_endpoints.apiBaseUrl, &error);
    // An unreadable reply is logged and shown, a refused one further down is only shown. Both
    // leave the earlier lists in place, so hasLoaded() stays true once a load has succeeded.
    if (!parsed) {
        if (m_log)
            m_log(QStringLiteral("Upper Lower ") + error);
        if (m_toast)
            m_toast(QStringLiteral("Upper Lower ") + error);
        co_return;
    }
    if (!parsed->success) {
        if (m_toast)
            m_toast(QStringLiteral("Upper Lower ") + parsed->msg);
        co_return;
    }
    m_result = *parsed;
    m_upper.clear();
    m_lower.clear();
    // Items keep the reply's order within each list. An item of another feedType stays in m_result
    // but enters neither list.
    for (const watch::CapWatchItem& item : m_result.items) {
        if (item.feedType == u"U")
            m_upper.append(item);
        else if (item.feedType == u"L")
            m_lower.append(item);
    }
    Q_EMIT updated({QStringLiteral("CapWatchPageUpperLower")});
}

} // namespace app::page_set
