#pragma once

#include <QString>

namespace sandbox {

class ApiServer;
class MarketSimulator;
class OrderEngine;
class SessionStore;
class Storage;
struct DeploymentConfig;
struct SeedData;

// What the REST route families share.
struct SandboxContext {
    const DeploymentConfig& config;
    const SeedData& seed;
    Storage& storage;
    SessionStore& sessions;
    MarketSimulator& market;
    OrderEngine& engine;
    QString socketHost; // "ws://127.0.0.1" or "wss://127.0.0.1"
    quint16 feedPort = 0;
    quint16 messagePort = 0;
    quint16 chartPort = 0;
    bool secure = false;
};

void registerAuthRoutes(ApiServer& api, SandboxContext& ctx);
void registerReferenceRoutes(ApiServer& api, SandboxContext& ctx);
void registerClientRoutes(ApiServer& api, SandboxContext& ctx);
void registerLogRoutes(ApiServer& api, SandboxContext& ctx);

} // namespace sandbox
