#include "app/session/pages/ui/page_set_widgets.h"

#include "app/session/ui/sign_in_widgets.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QSvgRenderer>
#include <QSvgWidget>

namespace app::session::ui {

QWidget* pageImage(const QString& assetPath, const QSize& size, QWidget* parent) {
    const QString file = assetFile(assetPath);
    QWidget* image = nullptr;
    if (assetPath.endsWith(QLatin1String(".svg")) && QFileInfo::exists(file)) {
        auto* svg = new QSvgWidget(file, parent);
        svg->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
        image = svg;
    } else {
        auto* label = new QLabel(parent);
        const QPixmap pixmap(file);
        if (!pixmap.isNull())
            label->setPixmap(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        label->setAlignment(Qt::AlignCenter);
        image = label;
    }
    image->setFixedSize(size);
    // A picture says nothing a reader needs; its name tells what it is.
    image->setAccessibleName(QFileInfo(assetPath).completeBaseName());
    return image;
}

QLabel* pageText(const QString& text, double size, int weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPixelSize(du(size));
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace app::session::ui
