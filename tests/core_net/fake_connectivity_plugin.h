#pragma once

#include "engine/api/plugins/connectivity.h"

#include <stdexcept>

// A connectivity plugin whose kinds the test sets; it can be told to fail like a platform query.
class FakeConnectivityPlugin final : public engine::ConnectivityPlugin {
    Q_OBJECT
public:
    QList<engine::ConnectivityKind> kinds{engine::ConnectivityKind::none};
    bool failQuery = false;
    int queries = 0;

    QList<engine::ConnectivityKind> checkConnectivity() override {
        ++queries;
        if (failQuery)
            throw std::runtime_error("platform query failed");
        return kinds;
    }
    void change(const QList<engine::ConnectivityKind>& k) {
        kinds = k;
        Q_EMIT connectivityChanged(k);
    }
};
