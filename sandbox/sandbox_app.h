/*
 * Declares the object that owns the servers, the simulated market and the storage for one run, and
 * that is started once and then asked for its ports.
 */
#pragma once

#include "sandbox/command_line.h"
#include "sandbox/deployment_config.h"
#include "sandbox/request_log.h"
#include "sandbox/seed_data.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace sandbox {

class ApiServer;
class ChartServer;
class FeedServer;
class MarketSimulator;
class MessageServer;
class OrderEngine;
class SessionStore;
class Storage;
struct SandboxContext;

// Builds and owns every part of the back office for one run.
class SandboxApp : public QObject {
    Q_OBJECT
public:
    explicit SandboxApp(SandboxOptions options, QObject* parent = nullptr);
    ~SandboxApp() override;

    // Returns false with the reason in error when a step fails.
    bool start(const QString& defaultSeedFile, QString& error);
    // {"http":N,"feed":N,"message":N,"chart":N}
    QByteArray portsLine() const;

private:
    SandboxOptions options_;
    DeploymentConfig config_;
    SeedData seed_;
    RequestLog log_;
    // Stays null when a data directory is given. It is declared before storage_ so that it is
    // destroyed after it, and the directory outlasts the storage using it.
    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<SessionStore> sessions_;
    std::unique_ptr<MarketSimulator> market_;
    std::unique_ptr<OrderEngine> engine_;
    std::unique_ptr<FeedServer> feed_;
    std::unique_ptr<MessageServer> message_;
    std::unique_ptr<ChartServer> chart_;
    std::unique_ptr<ApiServer> api_;
    std::unique_ptr<SandboxContext> context_;
    // Remains 0 until the REST server listens.
    quint16 httpPort_ = 0;
};

} // namespace sandbox
