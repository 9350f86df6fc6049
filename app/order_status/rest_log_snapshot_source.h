#pragma once

#include "app/core/net/ordered_query.h"
#include "app/order_status/log_snapshot_source.h"

#include <QObject>

namespace app::core {
class AppInstance;
}

namespace app::order_status {

// The order stores' REST side over the window's HTTP client: every request copies the sign-in
// cookies to its own path first and goes through the GET wrapper, whose result map never throws.
// A reply that arrives after this object is gone is dropped.
class RestLogSnapshotSource : public QObject, public LogSnapshotSource {
    Q_OBJECT
public:
    explicit RestLogSnapshotSource(core::AppInstance& app, QObject* parent = nullptr);

    bool isNetworkAvailable() const override;
    void fetchOutstandingOrders(const LogQuery& query, Done done) override;
    void fetchActivityPage(const QString& lastRecordDateTime, const QString& recordMaxDateTime,
                           Done done) override;
    void fetchClientList(Done done) override;

    // The query of a log request as the GET wrapper sends it, its fields in their fixed order.
    // An unset field goes out empty: a query string has no null, and the server reads an absent
    // and an empty filter alike.
    static core::OrderedQuery queryOf(const LogQuery& query);

private:
    void get(const QString& ownPath, const core::OrderedQuery& query, Done done);

    core::AppInstance& m_app;
};

} // namespace app::order_status
