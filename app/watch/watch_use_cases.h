#pragma once

#include "app/core/registry/use_case.h"
#include "app/watch/watch_repositories.h"

// The market watch's use cases: each passes its parameters to one operation of its repository
// and gives the reply's result map unchanged.
namespace app::watch {

using MarketTypeUseCase = core::UseCase<MarketTypeImpl, &WatchReplyRepository::get>;
using SymbolListUseCase = core::UseCase<SymbolListImpl, &WatchReplyRepository::get>;
using CapLockRSUseCase = core::UseCase<CapLockRSImpl, &WatchReplyRepository::get>;
using CapWatchUseCase = core::UseCase<CapWatchRepositoryImpl, &WatchReplyRepository::get>;
using LoadFavouritePreferUseCase =
    core::UseCase<FavouritePreferRepository, &WatchReplyRepository::get>;
using SaveFavouritePreferUseCase =
    core::UseCase<FavouritePreferRepository, &FavouritePreferRepository::write>;

} // namespace app::watch
