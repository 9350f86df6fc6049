#pragma once

#include "app/core/net/api_request.h"
#include "app/orders/buying_power.h"
#include "app/orders/order_form_ports.h"
#include "app/watch/watch_api.h"

#include <QCoroTask>
#include <QObject>

namespace app::orders {

// "/client/power" and "/client/list" over the window's REST client. Both are GETs whose
// parameters travel in the query string; answers arrive on the UI thread, and an answer that
// comes after this object has gone is dropped.
class RestBuyingPowerSource : public QObject, public BuyingPowerSource {
    Q_OBJECT
public:
    // The power load through the window's use case; the request's path carries the query.
    using PowerFetch =
        std::function<QCoro::Task<std::optional<BuyingPowerEntity>>(core::ApiRequestParams)>;

    RestBuyingPowerSource(watch::WatchApi& api, QString privatePrefix, QObject* parent = nullptr);

    // Without one, the power is a GET of the api.
    void setPowerFetch(PowerFetch fetch) { m_powerFetch = std::move(fetch); }

    bool isNetworkAvailable() const override;
    void fetchBuyingPower(const Request& request, Done done) override;
    void fetchAccountCodes(
        std::function<void(const std::optional<QStringList>& codes, const QString& error)> done)
        override;

    QString powerPath(const Request& request) const;
    QString listPath() const;

private:
    QCoro::Task<> runPower(Request request, Done done);
    QCoro::Task<>
    runList(std::function<void(const std::optional<QStringList>&, const QString&)> done);

    watch::WatchApi& m_api;
    QString m_prefix;
    PowerFetch m_powerFetch;
};

} // namespace app::orders
