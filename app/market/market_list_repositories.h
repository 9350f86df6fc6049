#pragma once

#include "app/market/market_lists.h"

namespace app::market {

// The market panels' endpoints, one repository each over the shared client; each serves its own
// request of the market lists client.
class AnalyticsRepositoryImpl : public MarketListsRepositoryImpl {
public:
    using MarketListsRepositoryImpl::MarketListsRepositoryImpl;
};
class GainerLooserRepositoryImpl : public MarketListsRepositoryImpl {
public:
    using MarketListsRepositoryImpl::MarketListsRepositoryImpl;
};
class SectorPerformanceRepositoryImpl : public MarketListsRepositoryImpl {
public:
    using MarketListsRepositoryImpl::MarketListsRepositoryImpl;
};
class NetAssetValueRepositoryImpl : public MarketListsRepositoryImpl {
public:
    using MarketListsRepositoryImpl::MarketListsRepositoryImpl;
};
class PreviousIndicesRepositoryImpl : public MarketListsRepositoryImpl {
public:
    using MarketListsRepositoryImpl::MarketListsRepositoryImpl;
};

} // namespace app::market
