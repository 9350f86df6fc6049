#pragma once

#include "app/core/net/api_request.h"

#include <QJsonObject>
#include <qcoro/qcorotask.h>

namespace app::watch {

// The market watch's endpoints as repositories over the window's shared HTTP client. Each gives
// the wrapper's result map: the symbol list and the cap and lock rates can be read only with the
// market types table, which the reader of the reply holds, so the reading stays with it
// (ReferenceDataLoader, WatchListStore).
class WatchReplyRepository {
public:
    explicit WatchReplyRepository(core::SharedHttpClientHolder http)
        : m_http(http) {}
    QCoro::Task<QJsonObject> get(core::ApiRequestParams p);

protected:
    core::SharedHttpClientHolder m_http;
};

// "/exchange/market-types".
class MarketTypeImpl : public WatchReplyRepository {
public:
    using WatchReplyRepository::WatchReplyRepository;
};

// "/exchange/item-list".
class SymbolListImpl : public WatchReplyRepository {
public:
    using WatchReplyRepository::WatchReplyRepository;
};

// "/exchange/cap-lock-rs".
class CapLockRSImpl : public WatchReplyRepository {
public:
    using WatchReplyRepository::WatchReplyRepository;
};

// "/exchange/feed-by-watch-type?feedType=C".
class CapWatchRepositoryImpl : public WatchReplyRepository {
public:
    using WatchReplyRepository::WatchReplyRepository;
};

// The stored watch lists: read with get(), written with write() (a PUT of the lists' body).
class FavouritePreferRepository : public WatchReplyRepository {
public:
    using WatchReplyRepository::WatchReplyRepository;
    QCoro::Task<QJsonObject> write(core::ApiRequestParams p);
};

} // namespace app::watch
