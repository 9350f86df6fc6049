#pragma once

#include "app/accounts/brokerage_info.h"
#include "app/core/net/parsed_get_repository.h"

namespace app::accounts {

// The brokerage's About Us text.
class AboutUsRepository : public core::ParsedGetRepository<&parseBrokerageInfo> {
public:
    using ParsedGetRepository::ParsedGetRepository;
};

// The brokerage's contact details.
class ContactUsRepositoryImpl : public core::ParsedGetRepository<&parseContactUsResponse> {
public:
    using ParsedGetRepository::ParsedGetRepository;
};

} // namespace app::accounts
