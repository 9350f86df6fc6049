#pragma once

#include "app/connections/socket_token.h"
#include "app/core/net/parsed_get_repository.h"
#include "app/core/registry/use_case.h"

namespace app::connections {

// "/auth/socket-token" behind the signed-in prefix, read as a SocketTokenResponse.
class SocketTokenRepository : public core::ParsedGetRepository<&SocketTokenResponse::fromJson> {
public:
    using ParsedGetRepository::ParsedGetRepository;
};

// The socket token's load: its parameters go to the repository's GET unchanged.
using SocketTokenUseCase = core::UseCase<SocketTokenRepository, &SocketTokenRepository::get>;

} // namespace app::connections
