#include "app/session/pages/ui/page_set_widgets.h"

#include "app/session/ui/sign_in_widgets.h"

#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>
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

void startFadeIn(QWidget* w, int ms, const QString& name) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(0);
    auto* fade = new QPropertyAnimation(effect, "opacity", w);
    fade->setObjectName(name);
    fade->setDuration(ms);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void setShownFading(QWidget* w, bool shown, int ms) {
    if (!shown || w->isVisibleTo(w->parentWidget())) {
        w->setVisible(shown);
        return;
    }
    startFadeIn(w, ms, QStringLiteral("fadeIn"));
    w->setVisible(true);
}

} // namespace app::session::ui
