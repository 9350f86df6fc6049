#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/market/market_lists.h"
#include "engine/api/clock.h"

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app::market {

// The treemap page of the analytics address: its scheme, host and port with the path "/map";
// empty when the address is empty or cannot be read.
QString heatMapPageUrl(const QString& url);
// The script that removes the service's header, ticker and footer, locks the zoom once per page
// and stretches the treemap; it answers whether the treemap was there.
QString heatMapTrimScript();

// What the heat map remembers for the whole window: a web view was made before, and the page
// chrome has been dealt with (stripped, or given up on).
struct HeatMapInstanceFlags {
    bool webViewSeen = false;
    bool chromeStripped = false;
};

struct HeatMapDeps {
    std::function<QCoro::Task<AnalyticsInfo>(core::ApiRequestParams)> fetch;
    QString path; // signed-in prefix + "/third-party/analytics-info"
    core::DevLog log;
    std::function<bool()> online;
    std::function<void(const QString& path)> copyCookiesTo;
    std::function<void(const QString& text)> toast; // the plain 3-second notice
};

// The analytics address the heat map opens, and the state of the page that shows it.
class HeatMapController : public QObject {
    Q_OBJECT
public:
    static constexpr int kStripAttempts = 25;
    static constexpr int kStripRetryMs = 300;
    static constexpr int kStripSettleMs = 600;

    HeatMapController(HeatMapDeps deps, HeatMapInstanceFlags& flags, engine::Clock& clock,
                      QObject* parent = nullptr);

    const AnalyticsInfo& analyticsInfo() const { return m_info; }
    bool mapRequested() const { return m_mapRequested; }
    bool mapReady() const { return m_mapReady; }
    QCoro::Task<> loadHeatMapUrl();

    // What the page needs of its web view: run a script and hear its result (or failure), open
    // an address, and set the sign-in cookie for an address.
    struct ViewPorts {
        std::function<void(const QString& script,
                           std::function<void(const QVariant& result, const QString& failure)>)>
            run;
        std::function<void(const QUrl& url)> load;
        std::function<void(const QUrl& url)> setAppFromCookie;
    };
    // A new web view for the current address.
    void onHeatMapViewCreated(ViewPorts ports);
    void onHeatMapPageLoaded(const QUrl& address);

Q_SIGNALS:
    void analyticsInfoChanged();
    void mapReadyChanged(bool ready);

private:
    void setMapReady(bool ready);
    void stripHeatMapChrome();
    void attempt(int n, quint64 run);
    void finishStrip();

    HeatMapDeps m_d;
    HeatMapInstanceFlags& m_flags;
    engine::Clock& m_clock;
    AnalyticsInfo m_info;
    bool m_mapRequested = false;
    bool m_mapReady = false;
    ViewPorts m_view;
    quint64 m_stripRun = 0; // a new view or page ends the attempts of the last one
};

} // namespace app::market
