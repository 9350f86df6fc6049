/*
 * Fetches the analytics address, steers a web view to that service's map page and runs a trimming
 * script there until the treemap is found or the attempts run out. The loaded reply supplies the
 * address used both for a new view's cookie and for the navigation, and page-load reports then
 * either navigate or start the trimming. Each trimming run has its own number, so callbacks left
 * from an earlier run stop without effect. The flags shared across the window let a later view be
 * shown at once.
 */
#include "app/market/heat_map.h"

#include "app/portfolio/reply_fields.h"

#include <QPointer>

namespace app::market {

QString heatMapPageUrl(const QString& url) {
    const QUrl u(url, QUrl::StrictMode);
    if (url.isEmpty() || !u.isValid() || u.scheme().isEmpty() || u.host().isEmpty())
        return {};
    // Built from an empty URL so that the user info, query and fragment of the original are not
    // carried over. An address without a port reports -1, which leaves the port out here too.
    QUrl map;
    map.setScheme(u.scheme());
    map.setHost(u.host());
    // The port stays: a service on a port of its own is reached there.
    map.setPort(u.port());
    map.setPath(QStringLiteral("/map"));
    return map.toString();
}

QString heatMapTrimScript() {
    // The script can run many times on one page: the window flag keeps the zoom listeners from
    // being added twice, while the removals and the treemap check are repeated. A false answer
    // makes attempt() try again. The wheel listener must be non-passive, or preventDefault would
    // be ignored.
    return QStringLiteral(
        "(function(){"
        "['.cs-header-wrapper','#csTicker','#cs-footer'].forEach(function(s){"
        "var e=document.querySelector(s);if(e)e.remove();});"
        "if(!window.__dNoZoom){window.__dNoZoom=true;"
        "window.addEventListener('wheel',function(e){if(e.ctrlKey)e.preventDefault();},"
        "{passive:false,capture:true});"
        "window.addEventListener('keydown',function(e){if((e.ctrlKey||e.metaKey)&&"
        "['+','-','=','0'].indexOf(e.key)>=0)e.preventDefault();},true);"
        "window.addEventListener('gesturestart',function(e){e.preventDefault();},true);"
        "var m=document.querySelector('meta[name=viewport]');"
        "if(!m){m=document.createElement('meta');m.name='viewport';document.head.appendChild(m);}"
        "m.content='width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no';}"
        "var t=document.querySelector('#cs-sector-treemap');if(!t)return false;"
        "t.style.marginTop='0';t.style.height='100%';return true;})()");
}

HeatMapController::HeatMapController(HeatMapDeps deps, HeatMapInstanceFlags& flags,
                                     engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps))
    , m_flags(flags)
    , m_clock(clock) {}

QCoro::Task<> HeatMapController::loadHeatMapUrl() {
    QPointer<HeatMapController> self(this);
    // The coroutine works from this copy and the guarded pointer, because the controller may be
    // destroyed while the fetch is suspended. Members are touched again only after the check on
    // self.
    const HeatMapDeps d = m_d;
    auto fetch = d.fetch;
    QString failure;
    std::optional<AnalyticsInfo> reply;
    try {
        if (d.copyCookiesTo)
            d.copyCookiesTo(d.path);
        // Offline ends quietly: the last address stays, and neither a signal nor a notice goes
        // out.
        if (d.online && !d.online())
            co_return;
        core::ApiRequestParams params{d.path, std::nullopt};
        AnalyticsInfo r = co_await fetch(std::move(params));
        reply = std::move(r);
    } catch (const std::exception& e) {
        failure = portfolio::failureText(e);
    }
    if (!self)
        co_return; // the panel's route ended while the reply was on its way
    if (!failure.isNull()) {
        core::logMessage(d.log, QStringLiteral("HeatMap ") + failure);
        if (d.toast)
            d.toast(QStringLiteral("Heat Map ") + failure);
        co_return;
    }
    // A refused reply shows its own message and keeps the address loaded before.
    if (!reply->success) {
        if (d.toast)
            d.toast(QStringLiteral("Heat Map ") + reply->msg);
        co_return;
    }
    m_info = *reply;
    Q_EMIT analyticsInfoChanged();
}

void HeatMapController::setMapReady(bool ready) {
    if (ready == m_mapReady)
        return;
    m_mapReady = ready;
    Q_EMIT mapReadyChanged(ready);
}

void HeatMapController::onHeatMapViewCreated(ViewPorts ports) {
    m_view = std::move(ports);
    // Retries still pending for the previous view compare their number with this one and stop, so
    // they cannot run on the new view.
    ++m_stripRun;
    if (!m_flags.webViewSeen) {
        m_flags.webViewSeen = true;
        m_mapRequested = false;
        setMapReady(false);
        if (m_view.setAppFromCookie)
            m_view.setAppFromCookie(QUrl(m_info.url));
        return;
    }
    // Also true after the attempts were given up, so a later view is ready at once in that case as
    // well.
    if (m_flags.chromeStripped) {
        setMapReady(true);
        return;
    }
    setMapReady(false);
    stripHeatMapChrome();
}

void HeatMapController::onHeatMapPageLoaded(const QUrl& address) {
    if (address.path().toLower().startsWith(QLatin1String("/map"))) {
        stripHeatMapChrome();
        return;
    }
    setMapReady(false);
    const QString map = heatMapPageUrl(m_info.url);
    if (m_mapRequested || map.isEmpty())
        return;
    // Set before loading, so one navigation is made even if the service answers with some page
    // other than the map. Only the first view of the window clears it again.
    m_mapRequested = true;
    core::logMessage(m_d.log, QStringLiteral("HeatMap: navigating to ") + map);
    if (m_view.load)
        m_view.load(QUrl(map));
}

void HeatMapController::stripHeatMapChrome() {
    attempt(0, ++m_stripRun);
}

void HeatMapController::attempt(int n, quint64 run) {
    if (run != m_stripRun || !m_view.run)
        return;
    // Attempts 0 to 24 run the script, and 25 gives up. With 300 ms after each failure that is
    // about 7.5 seconds plus the script's own time, after which the page is shown as it is.
    if (n >= kStripAttempts) {
        core::logMessage(m_d.log, QStringLiteral("HeatMap: #cs-sector-treemap never appeared — "
                                                 "showing page unmodified"));
        finishStrip();
        return;
    }
    QPointer<HeatMapController> self(this);
    m_view.run(heatMapTrimScript(), [self, n, run](const QVariant& result, const QString& failure) {
        if (!self || run != self->m_stripRun)
            return;
        // The answer may arrive as a boolean or as text, and a reported failure overrules either.
        const bool stripped =
            failure.isEmpty() && (result.toBool() || result.toString() == QLatin1String("true"));
        if (stripped) {
            core::logMessage(self->m_d.log,
                             QStringLiteral("HeatMap: map chrome stripped (attempt %1)").arg(n));
            // Chrome that arrives late is removed by one more run.
            self->m_clock.singleShot(kStripSettleMs, self, [self, run] {
                if (!self || run != self->m_stripRun)
                    return;
                // An unchanged run number also means the view was not replaced, so the port
                // checked in attempt() is still set. The result is ignored, as the treemap was
                // already found.
                self->m_view.run(heatMapTrimScript(), [](const QVariant&, const QString&) {});
                self->finishStrip();
            });
            return;
        }
        if (!failure.isEmpty())
            core::logMessage(self->m_d.log,
                             QStringLiteral("HeatMap strip attempt %1: %2").arg(n).arg(failure));
        // A script failure and a missing treemap are retried alike, under the same run number.
        self->m_clock.singleShot(kStripRetryMs, self, [self, n, run] {
            if (self)
                self->attempt(n + 1, run);
        });
    });
}

void HeatMapController::finishStrip() {
    m_flags.chromeStripped = true;
    setMapReady(true);
}

} // namespace app::market
