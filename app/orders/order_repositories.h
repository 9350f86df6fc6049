#pragma once

#include "app/core/net/parsed_get_repository.h"
#include "app/orders/buying_power.h"
#include "app/orders/symbol_wise_position.h"

namespace app::orders {

// The buying power of one account and symbol; none when the reply breaks its format.
class BuyingPowerRepositoryImpl : public core::ParsedGetRepository<&parseBuyingPower> {
public:
    using ParsedGetRepository::ParsedGetRepository;
};

// "/client/item-inventory": the holdings of one symbol across the dealer's clients.
class SymbolWiseRepositoryImpl : public core::ParsedGetRepository<&parseItemInventoryResponse> {
public:
    using ParsedGetRepository::ParsedGetRepository;
};

} // namespace app::orders
