/*
 * Gives the engine the desktop's displays through Qt and keeps no state of its own between calls.
 */
#pragma once

#include "engine/api/plugins/screen_retriever.h"

namespace platform {

class QtScreenRetriever final : public engine::ScreenRetrieverPlugin {
    Q_OBJECT
public:
    using engine::ScreenRetrieverPlugin::ScreenRetrieverPlugin;
    QList<engine::DisplayInfo> getAllDisplays() const override;
    engine::DisplayInfo primaryDisplay() const override;
};

} // namespace platform
