// Kit fonts at the text factor of their own window. Each window's root sets its factor on the
// window; a font set on a widget is given at its design size and brought to the factor of the
// window that shows it, so two windows of different sizes each keep their own.
#include "app/ui_kit/ui/common/paint_utils.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace app::ui_kit::ui {

namespace {

// On the top-level window: its text factor.
const char* const kWindowTextFactor = "kitWindowTextFactor";
// On a widget whose kit font was brought to a factor: that factor, the font's design size and
// the pixel size it was given (which spares the design size the rounding of repeated changes).
const char* const kFontFactor = "kitFontFactor";
const char* const kDesignPixels = "kitDesignPixelSize";
const char* const kShownPixels = "kitShownPixelSize";

QStringList kitFamilies() {
    return {QStringLiteral("Inter"), QStringLiteral("Segoe UI"), QStringLiteral("Roboto"),
            QStringLiteral("Helvetica Neue"), QStringLiteral("Arial")};
}

// A font brought to a factor ends its fallbacks with the generic family, which never comes into
// play while Inter is there. A font copied from it (made bold, or a size smaller to fit its
// text) keeps the mark and so is known to be at its window's factor already; kitFont's own
// fonts, at their design sizes, never carry it.
const QString kScaledMark = QStringLiteral("sans-serif");

bool carriesMark(const QFont& f) {
    const QStringList families = f.families();
    return families.size() > kitFamilies().size() && families.last() == kScaledMark;
}

bool isKitFont(const QWidget* w) {
    if (!w->testAttribute(Qt::WA_SetFont))
        return false;
    const QFont f = w->font();
    return f.pixelSize() > 0 && f.family() == QLatin1String("Inter");
}

void bringToFactor(QWidget* w, double factor) {
    if (!isKitFont(w))
        return;
    QFont f = w->font();
    const bool marked = carriesMark(f);
    // A design font is right as it is at the design factor.
    if (!marked && factor == 1.0)
        return;
    double design = f.pixelSize();
    if (marked) {
        const QVariant madeAt = w->property(kFontFactor);
        const double at = madeAt.isValid() ? madeAt.toDouble() : 1.0;
        if (at == factor)
            return;
        const QVariant shown = w->property(kShownPixels);
        design = shown.isValid() && shown.toInt() == f.pixelSize()
                     ? w->property(kDesignPixels).toDouble()
                     : f.pixelSize() / at;
    }
    const int target = std::max(1, int(std::lround(design * factor)));
    w->setProperty(kFontFactor, factor);
    w->setProperty(kDesignPixels, design);
    w->setProperty(kShownPixels, target);
    f.setPixelSize(target);
    if (!marked)
        f.setFamilies(kitFamilies() << kScaledMark);
    w->setFont(f);
}

void bringTreeToFactor(QWidget* top, double factor) {
    bringToFactor(top, factor);
    for (QWidget* w : top->findChildren<QWidget*>())
        bringToFactor(w, windowTextFactor(w));
    top->update();
}

// Sees every widget's first showing, each later font set and each move to another parent, the
// moments a kit font may not be at its window's factor yet. It keeps nothing: the factors live on
// the windows.
class KitFontFollower final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::FontChange:
            if (watched->isWidgetType()) {
                auto* w = static_cast<QWidget*>(watched);
                bringToFactor(w, windowTextFactor(w));
            }
            break;
        case QEvent::ParentChange:
            // Widgets polished elsewhere take the factor of the window they now belong to.
            if (watched->isWidgetType()) {
                auto* w = static_cast<QWidget*>(watched);
                if (w->testAttribute(Qt::WA_WState_Polished))
                    bringTreeToFactor(w, windowTextFactor(w));
            }
            break;
        default:
            break;
        }
        return false;
    }
};

// Installed with the first factor other than 1; until then every font is at its design size.
void ensureFollower() {
    static QPointer<KitFontFollower> follower;
    if (follower || !qApp)
        return;
    follower = new KitFontFollower(qApp);
    qApp->installEventFilter(follower);
}

} // namespace

QFont kitFont(double pixelSize, int weight) {
    QFont f(QStringLiteral("Inter"));
    f.setFamilies(kitFamilies());
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    return f;
}

QFont kitFont(const QWidget* widget, double pixelSize, int weight) {
    return kitFont(pixelSize * windowTextFactor(widget), weight);
}

double windowTextFactor(const QWidget* widget) {
    for (const QWidget* w = widget ? widget->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const QVariant factor = w->property(kWindowTextFactor);
        if (factor.isValid())
            return factor.toDouble();
    }
    return 1.0;
}

void setWindowTextFactor(QWidget* window, double factor) {
    if (!window || factor <= 0)
        return;
    window = window->window();
    const QVariant old = window->property(kWindowTextFactor);
    if (old.isValid() && old.toDouble() == factor)
        return;
    window->setProperty(kWindowTextFactor, factor);
    if (factor != 1.0)
        ensureFollower();
    bringTreeToFactor(window, factor);
}

} // namespace app::ui_kit::ui
