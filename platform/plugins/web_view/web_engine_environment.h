#pragma once

#include "engine/api/plugins/simple_plugins.h"

#include <QPointer>

namespace platform {

// The embedded browser's environment: one profile per engine whose data folder is the one the
// application names. Without an environment, web views use the default profile. The profile, and
// with it the web engine, is made (by the application's maker) only when the first web view asks
// for it: a terminal that never opens a web page never starts the engine.
class WebEngineEnvironment final : public engine::WebViewPlugin {
    Q_OBJECT
public:
    using engine::WebViewPlugin::WebViewPlugin;
    ~WebEngineEnvironment() override;
    bool createEnvironment(const QString& userDataFolder) override;
    bool hasEnvironment() const override { return !m_folder.isEmpty(); }
    QString userDataFolder() const override { return m_folder; }
    QObject* profile() const override;
    // Whether a web view has asked for the profile yet.
    bool isStarted() const { return m_profile != nullptr; }

private:
    mutable QObject* m_profile = nullptr;
    QString m_folder;
};

} // namespace platform
