#pragma once

#include "engine/api/app_host.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/services.h"
#include "support/fake_plugins.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace testing {

// An engine stand-in for application tests: a root view, a registrar with fake plugins (the ones a
// test needs), host services and the frame callbacks run by hand.
class FakeAppHost final : public engine::AppHost {
public:
    explicit FakeAppHost(QStringList args = {});
    ~FakeAppHost() override;

    engine::PluginRegistrar& registrar() override { return *m_registrar; }
    engine::PlatformServices& services() override { return m_services; }
    QObject* rootView() override { return m_view; }
    void addNextFrameCallback(std::function<void()> fn) override {
        m_frameCallbacks << std::move(fn);
    }
    void scheduleFrame() override { ++framesScheduled; }
    QString programFolder() const override { return programDir; }
    QString assetFolder() const override { return assetDir; }
    QStringList entryArguments() const override { return m_args; }
    void adoptApplication(QObject* instance) override;

    void runFrameCallbacks();
    QWidget* view() const { return m_view; }
    QObject* application() const { return m_application; }

    // The fakes, registered under their plugin names.
    FakeWindowManager* windowManager;
    FakeScreenRetriever* screens;
    FakeMultiWindow* multiWindow;
    FakeConnectivity* connectivity;
    FakeUrlLauncher* urlLauncher;
    FakeWebView* webView;
    std::shared_ptr<FakeWakeLock> wakeLock = std::make_shared<FakeWakeLock>();
    std::shared_ptr<FakeDeviceInfo> deviceInfo = std::make_shared<FakeDeviceInfo>();
    int framesScheduled = 0;
    QString programDir, assetDir;

private:
    QStringList m_args;
    QWidget* m_view;
    engine::PluginRegistrar* m_registrar;
    engine::PlatformServices m_services;
    QList<std::function<void()>> m_frameCallbacks;
    QPointer<QObject> m_application;
};

} // namespace testing
