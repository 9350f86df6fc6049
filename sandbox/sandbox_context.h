#pragma once

#include <QString>

namespace sandbox {

class ApiServer;
struct ApiRequest;
struct ApiReply;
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
    // "https://127.0.0.1:8443": where the pages and the update package this sandbox serves live.
    QString httpOrigin;
    // The version the app-version record offers as newer ("" offers none).
    QString offerUpdate;
    // A user (upper case) who, right after a first sign-in here, signs in on as many other
    // devices as the user may hold sessions: the next sign-in from here finds one too many.
    QString signedInElsewhere;
};

// The account text trimmed and upper-cased when it is one of the session user's, else empty: every
// account-bound endpoint checks through here and refuses with accountRefused().
QString ownAccount(const ApiRequest& req, SandboxContext& ctx, const QString& account);
ApiReply accountRefused();
// The answer when the database would not take a change (a full disk): nothing was changed.
ApiReply storageRefused();

void registerPortfolioRoutes(ApiServer& api, SandboxContext& ctx);
void registerMarketRoutes(ApiServer& api, SandboxContext& ctx);
void registerCashRoutes(ApiServer& api, SandboxContext& ctx);
void registerDepositRoutes(ApiServer& api, SandboxContext& ctx);
void registerAuthRoutes(ApiServer& api, SandboxContext& ctx);
void registerReferenceRoutes(ApiServer& api, SandboxContext& ctx);
void registerClientRoutes(ApiServer& api, SandboxContext& ctx);
void registerLogRoutes(ApiServer& api, SandboxContext& ctx);
// The firm's texts, the pages of the embedded browser and the update package.
void registerWebRoutes(ApiServer& api, SandboxContext& ctx);
// "/lookup" of the stand-in app store; once the origin is known.
void registerStoreLookup(ApiServer& api, const SandboxContext& ctx);
// "/assets/logos/<SYMBOL>.png" for the seed's symbols; any other logo is not found.
void registerSymbolLogos(ApiServer& api, const SeedData& seed);
// "/assets/news/1.png" to "3.png": the pictures of the company news items.
void registerNewsPictures(ApiServer& api);

} // namespace sandbox
