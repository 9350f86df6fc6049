#pragma once

#include "engine/api/plugins/simple_plugins.h"

#include <functional>

namespace platform {

// Opens https links with the desktop's handler; every other scheme is refused.
class DesktopUrlLauncher final : public engine::UrlLauncherPlugin {
    Q_OBJECT
public:
    using Opener = std::function<bool(const QUrl&)>;
    explicit DesktopUrlLauncher(QObject* parent = nullptr, Opener opener = {});
    bool canLaunch(const QUrl& url) const override;
    bool launch(const QUrl& url) override;

private:
    Opener m_opener;
};

} // namespace platform
