/*
 * Makes the centred texts and the fade-in shared by the session pages. setShownFading() decides
 * whether a change of visibility needs a fade and leaves the fade itself to startFadeIn().
 */
#include "app/session/pages/ui/page_set_widgets.h"

#include "app/session/ui/sign_in_widgets.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

namespace app::session::ui {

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
    // A widget has one graphics effect at a time, so an opacity effect already there is used
    // again.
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
    // Asks about the widget's own state relative to its parent, so a widget already shown does not
    // fade again just because its page is not on screen yet.
    if (!shown || w->isVisibleTo(w->parentWidget())) {
        w->setVisible(shown);
        return;
    }
    // Started before the widget is shown, so that it first appears clear.
    startFadeIn(w, ms, QStringLiteral("fadeIn"));
    w->setVisible(true);
}

} // namespace app::session::ui
