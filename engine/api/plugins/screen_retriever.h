#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSizeF>

namespace engine {

struct DisplayInfo {
    QString id;
    QString name;
    QSizeF size;          // logical pixels
    QRectF visibleArea;   // logical pixels, without task bars
    double scaleFactor = 1.0;
};

class ScreenRetrieverPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ScreenRetrieverPlugin() override;
    // May throw std::runtime_error when the platform cannot answer.
    virtual QList<DisplayInfo> getAllDisplays() const = 0;
    virtual DisplayInfo primaryDisplay() const = 0;
};

} // namespace engine
