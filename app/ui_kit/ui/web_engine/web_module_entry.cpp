// The web module's entry (data/web.so), exported for the application, which loads it with
// QLibrary when its first web page opens. Everything else here stays hidden.
#include "app/ui_kit/ui/web_engine/engine_web_view.h"

#include <QWebEngineProfile>

namespace app::ui_kit::ui {

namespace {

class EngineModule final : public WebEngineModule {
public:
    QObject* makeProfile(const QString& name, const QString& storageFolder,
                         const QString& cacheFolder, QObject* parent) override {
        auto* profile =
            name.isEmpty() ? new QWebEngineProfile(parent) : new QWebEngineProfile(name, parent);
        if (!storageFolder.isEmpty())
            profile->setPersistentStoragePath(storageFolder);
        if (!cacheFolder.isEmpty())
            profile->setCachePath(cacheFolder);
        return profile;
    }
    WebViewPort* makeView(const WebViewSpec& spec, QWidget* parent) override {
        return new EngineWebView(spec, parent);
    }
};

} // namespace

} // namespace app::ui_kit::ui

extern "C" __attribute__((visibility("default"))) app::ui_kit::ui::WebEngineModule*
velmoraWebEngine() {
    static app::ui_kit::ui::EngineModule module;
    return &module;
}
