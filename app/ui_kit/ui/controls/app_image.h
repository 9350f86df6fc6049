#pragma once

#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/display_rules/image_source.h"
#include "app/ui_kit/screen_scale.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QSvgRenderer;

namespace app::ui_kit::ui {

// What an image control needs from its window: the shared HTTP client (network images go
// through its cache), where the packaged assets are, and the folders the program writes itself.
struct ImageContext {
    QPointer<QNetworkAccessManager> network;
    AssetLocator assets = AssetLocator::forInstalledProgram();
    QStringList trustedLocalRoots;
    ScreenScale scale;
};

// Shows any image path: a web address (raster or SVG), a packaged asset (raster or SVG, SVG
// tinted when asked), a file the program wrote, or a placeholder for anything else.
class AppImage : public QWidget {
    Q_OBJECT
public:
    enum class State { empty, loading, shown, failed, placeholder };

    AppImage(const ImageContext& context, const QString& path,
             std::optional<QSize> size = std::nullopt, QWidget* parent = nullptr);
    ~AppImage() override;

    ImageSource source() const { return m_source; }
    State state() const { return m_state; }
    void setTint(std::optional<QColor> tint);
    std::optional<QColor> tint() const { return m_tint; }
    void setFit(Qt::AspectRatioMode fit) {
        m_fit = fit;
        update();
    }
    double loadFraction() const { return m_fraction; }
    const QImage& image() const { return m_image; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void stateChanged(State state);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void load();
    void setState(State s);
    void takeRaster(const QByteArray& bytes);

    ImageContext m_context;
    QString m_path;
    std::optional<QSize> m_size;
    ImageSource m_source;
    State m_state = State::empty;
    std::optional<QColor> m_tint;
    Qt::AspectRatioMode m_fit = Qt::KeepAspectRatio;
    QImage m_image;
    QSvgRenderer* m_svg = nullptr;
    QPointer<QNetworkReply> m_reply;
    double m_fraction = -1;
};

} // namespace app::ui_kit::ui
