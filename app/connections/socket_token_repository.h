#pragma once

#include "app/connections/socket_token.h"
#include "app/core/net/parsed_get_repository.h"

namespace app::connections {

// "/auth/socket-token" behind the signed-in prefix, read as a SocketTokenResponse.
class SocketTokenRepository : public core::ParsedGetRepository<&SocketTokenResponse::fromJson> {
public:
    using ParsedGetRepository::ParsedGetRepository;
};

} // namespace app::connections
