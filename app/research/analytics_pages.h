#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app::research {

// The reply of "/third-party/analytics-info": the address of the page to show. An empty url
// means "not loaded yet".
struct AnalyticsInfoResponse {
    bool success = false;
    QString msg;
    QString url;
};
// Throws std::runtime_error when "success" is not a truth value, "execTime" is missing or not a
// number, "errorCode" is not a whole number, or "msg" or "url" is not a text.
AnalyticsInfoResponse parseAnalyticsInfoResponse(const QJsonObject& reply);

inline constexpr auto kAnalyticsInfoPath = "/third-party/analytics-info";

// The query of the charting page for `item` in a dark or light theme.
QString tradingViewQuery(const QString& item, bool dark);
// The analytics page's query: the second route argument when there are two or more.
QString analyticsQuery(const QStringList& arguments);
// The title: the third argument when there are three or more, else "Analytics".
QString analyticsPageTitle(const QStringList& arguments);
// The address shown: the reply's url, followed by "&symbol=" and the first argument when that is
// not empty.
QString analyticsShownUrl(const QString& infoUrl, const QStringList& arguments);

// The controller of the charting ("TradingView") or analytics ("Analytics") page: asks for the
// page address when it starts and keeps it.
class AnalyticsPageController : public QObject {
    Q_OBJECT
public:
    struct Ports {
        // GET of a path under the signed-in prefix, after the sign-in cookies were copied to
        // the analytics-info path; the reply map.
        std::function<QCoro::Task<QJsonObject>(QString fullPath)> get;
        std::function<bool()> isNetworkAvailable;
        std::function<void(const QString&)> showPlainToast;
        std::function<void(const QString&)> log;
    };
    // `word` is "TradingView" or "Analytics"; `query` the page's query.
    AnalyticsPageController(QString word, QString query, Ports ports, QObject* parent = nullptr);

    const AnalyticsInfoResponse& info() const { return m_info; }
    QCoro::Task<> load();

Q_SIGNALS:
    void changed();

private:
    QString m_word;
    QString m_query;
    Ports m_ports;
    AnalyticsInfoResponse m_info;
};

} // namespace app::research
