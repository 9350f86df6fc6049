// Design sizes at the factors of their own window. Each window's root sets its factors on the
// window; a widget's constraints, its layout's margins and spacing, its icon size and a grid's
// row height are given in design units and brought to the factors of the window that shows them,
// so the screens name design sizes only and two windows of different sizes each keep their own.
#include "app/ui_kit/ui/common/window_scale.h"

#include "app/ui_kit/ui/common/paint_utils.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace app::ui_kit::ui {

namespace {

// On the top-level window: its four factors.
const char* const kWindowScale = "kitWindowScale";
// On a widget or layout brought to the factors: each length's design value and the value it was
// given. A value found different from the one given was set again by its screen, in design units.
const char* const kMinDesign = "kitMinDesign";
const char* const kMinShown = "kitMinShown";
const char* const kMaxDesign = "kitMaxDesign";
const char* const kMaxShown = "kitMaxShown";
const char* const kIconDesign = "kitIconDesign";
const char* const kIconShown = "kitIconShown";
const char* const kRowDesign = "kitRowDesign";
const char* const kRowShown = "kitRowShown";
const char* const kMarginsDesign = "kitMarginsDesign";
const char* const kMarginsShown = "kitMarginsShown";
const char* const kSpacingDesign = "kitSpacingDesign";
const char* const kSpacingShown = "kitSpacingShown";
const char* const kPictureDesign = "kitPictureDesign";
const char* const kPictureShown = "kitPictureShown";
// On a widget that sizes itself in window pixels.
const char* const kKeepsPixels = "kitKeepsWindowPixels";

bool isIdentity(const ScreenScale& s) {
    return s.width == 1.0 && s.height == 1.0 && s.text == 1.0;
}

// A length at a factor: 0 (and the "no limit" of a maximum) stays, any other at least 1.
int scaleLength(int design, double factor) {
    if (design <= 0 || design >= QWIDGETSIZE_MAX)
        return design;
    return std::max(1, int(std::lround(design * factor)));
}

QSize scaleSize(QSize design, double wf, double hf) {
    return {scaleLength(design.width(), wf), scaleLength(design.height(), hf)};
}

// The value `current` brought to the factors through `scale`, remembering its design value on
// `owner`. Nothing is recorded while a window stays at the design's factors.
template <typename T, typename Scale>
T bring(QObject* owner, const char* designKey, const char* shownKey, const T& current,
        bool identity, Scale scale) {
    const QVariant design = owner->property(designKey);
    if (!design.isValid() && identity)
        return current;
    const QVariant shown = owner->property(shownKey);
    const T base = design.isValid() && shown.isValid() && shown.value<T>() == current
                       ? design.value<T>()
                       : current;
    const T target = scale(base);
    // A length the factors leave as it is needs no record until it is changed.
    if (!design.isValid() && target == base)
        return current;
    owner->setProperty(designKey, QVariant::fromValue(base));
    owner->setProperty(shownKey, QVariant::fromValue(target));
    return target;
}

void bringLayout(QLayout* layout, const ScreenScale& s, bool identity) {
    if (!layout)
        return;
    const QMargins margins = bring(
        layout, kMarginsDesign, kMarginsShown, layout->contentsMargins(), identity,
        [&](const QMargins& m) {
            return QMargins(scaleLength(m.left(), s.width), scaleLength(m.top(), s.height),
                            scaleLength(m.right(), s.width), scaleLength(m.bottom(), s.height));
        });
    if (margins != layout->contentsMargins())
        layout->setContentsMargins(margins);
    // Spacing across and down; a box lays its items out one way only.
    double across = s.text;
    double down = s.text;
    QPoint spacing;
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        const bool horizontal = box->direction() == QBoxLayout::LeftToRight ||
                                box->direction() == QBoxLayout::RightToLeft;
        across = down = horizontal ? s.width : s.height;
        spacing = QPoint(box->spacing(), box->spacing());
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        across = s.width;
        down = s.height;
        spacing = QPoint(grid->horizontalSpacing(), grid->verticalSpacing());
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        across = s.width;
        down = s.height;
        spacing = QPoint(form->horizontalSpacing(), form->verticalSpacing());
    } else {
        spacing = QPoint(layout->spacing(), layout->spacing());
    }
    const QPoint target =
        bring(layout, kSpacingDesign, kSpacingShown, spacing, identity, [&](const QPoint& p) {
            return QPoint(scaleLength(p.x(), across), scaleLength(p.y(), down));
        });
    if (target != spacing) {
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            grid->setHorizontalSpacing(target.x());
            grid->setVerticalSpacing(target.y());
        } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            form->setHorizontalSpacing(target.x());
            form->setVerticalSpacing(target.y());
        } else {
            layout->setSpacing(target.x());
        }
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayoutItem* item = layout->itemAt(i); item && item->layout())
            bringLayout(item->layout(), s, identity);
}

void bringConstraints(QWidget* w, const ScreenScale& s, bool identity) {
    if (w->property(kKeepsPixels).toBool())
        return;
    const QLayout::SizeConstraint constraint =
        w->layout() ? w->layout()->sizeConstraint() : QLayout::SetDefaultConstraint;
    // A layout that sizes its widget sets these from sizes that already follow the factors.
    const bool layoutSetsMin = constraint == QLayout::SetFixedSize ||
                               constraint == QLayout::SetMinimumSize ||
                               constraint == QLayout::SetMinAndMaxSize;
    const bool layoutSetsMax = constraint == QLayout::SetFixedSize ||
                               constraint == QLayout::SetMaximumSize ||
                               constraint == QLayout::SetMinAndMaxSize;
    // A window's own minimum is its layout's unless the window is fixed by its screen.
    const bool fixed = w->minimumSize() == w->maximumSize() && w->minimumWidth() > 0 &&
                       w->maximumWidth() < QWIDGETSIZE_MAX;
    if (w->isWindow() && !fixed)
        return;
    const auto scale = [&](const QSize& v) { return scaleSize(v, s.width, s.height); };
    if (!layoutSetsMin) {
        const QSize min = bring(w, kMinDesign, kMinShown, w->minimumSize(), identity, scale);
        if (min != w->minimumSize())
            w->setMinimumSize(min);
    }
    if (!layoutSetsMax) {
        const QSize max = bring(w, kMaxDesign, kMaxShown, w->maximumSize(), identity, scale);
        if (max != w->maximumSize())
            w->setMaximumSize(max);
    }
}

// A picture made for a fixed box follows the box: shown whole, fitted into it, from the picture
// the screen gave.
void fitPicture(QLabel* label, bool identity) {
    const QPixmap current = label->pixmap();
    if (current.isNull() || label->hasScaledContents() ||
        label->minimumSize() != label->maximumSize())
        return;
    const QVariant design = label->property(kPictureDesign);
    if (!design.isValid() && identity)
        return;
    const bool ours =
        design.isValid() && label->property(kPictureShown).toLongLong() == current.cacheKey();
    const QPixmap base = ours ? design.value<QPixmap>() : current;
    const QSize box = label->maximumSize();
    const bool fits = base.width() <= box.width() && base.height() <= box.height();
    if (!design.isValid() && fits)
        return;
    const QPixmap shown =
        fits ? base : base.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setProperty(kPictureDesign, base);
    if (shown.cacheKey() != current.cacheKey())
        label->setPixmap(shown);
    label->setProperty(kPictureShown, label->pixmap().cacheKey());
}

void bringWidget(QWidget* w, const ScreenScale& s) {
    const bool identity = isIdentity(s);
    bringConstraints(w, s, identity);
    const auto byText = [&](const QSize& v) { return scaleSize(v, s.text, s.text); };
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        const QSize icon = bring(w, kIconDesign, kIconShown, button->iconSize(), identity, byText);
        if (icon != button->iconSize())
            button->setIconSize(icon);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w);
               view && view->iconSize().isValid()) {
        const QSize icon = bring(w, kIconDesign, kIconShown, view->iconSize(), identity, byText);
        if (icon != view->iconSize())
            view->setIconSize(icon);
    }
    // A grid's rows: the vertical header's default and smallest section, in the height factor.
    if (auto* header = qobject_cast<QHeaderView*>(w);
        header && header->orientation() == Qt::Vertical) {
        const QPoint rows(header->defaultSectionSize(), header->minimumSectionSize());
        const QPoint target = bring(w, kRowDesign, kRowShown, rows, identity, [&](const QPoint& p) {
            return QPoint(scaleLength(p.x(), s.height), scaleLength(p.y(), s.height));
        });
        if (target != rows) {
            header->setMinimumSectionSize(std::min(target.y(), target.x()));
            header->setDefaultSectionSize(target.x());
            header->setMinimumSectionSize(target.y());
        }
    }
    if (auto* label = qobject_cast<QLabel*>(w))
        fitPicture(label, identity);
    bringLayout(w->layout(), s, identity);
}

void bringTree(QWidget* top) {
    bringWidget(top, windowScale(top));
    for (QWidget* w : top->findChildren<QWidget*>())
        bringWidget(w, windowScale(w));
}

bool hasScale(const QWidget* w) {
    for (const QWidget* win = w ? w->window() : nullptr; win;
         win = win->parentWidget() ? win->parentWidget()->window() : nullptr)
        if (win->property(kWindowScale).isValid())
            return true;
    return false;
}

// Sees every widget's first showing and each move to another parent, the moments its sizes may
// not be at its window's factors yet. It keeps nothing: the factors live on the windows.
class SizeFollower final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Polish && hasScale(w))
            bringWidget(w, windowScale(w));
        // A page is often built whole, and partly polished, before it is put in its window.
        else if (event->type() == QEvent::ParentChange && hasScale(w))
            bringTree(w);
        return false;
    }
};

void ensureFollower() {
    static QPointer<SizeFollower> follower;
    if (follower || !qApp)
        return;
    follower = new SizeFollower(qApp);
    qApp->installEventFilter(follower);
}

int scaledLength(double design, double factor, int minimum) {
    if (design <= 0)
        return 0;
    return std::max(minimum, int(std::lround(design * factor)));
}

} // namespace

ScreenScale windowScale(const QWidget* widget) {
    for (const QWidget* w = widget ? widget->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const QVariant v = w->property(kWindowScale);
        if (v.isValid()) {
            const QVariantList f = v.toList();
            ScreenScale s;
            s.width = f.value(0).toDouble();
            s.height = f.value(1).toDouble();
            s.text = f.value(2).toDouble();
            s.radius = f.value(3).toDouble();
            return s;
        }
    }
    return {};
}

void setWindowScale(QWidget* window, const ScreenScale& scale) {
    if (!window || scale.width <= 0 || scale.height <= 0 || scale.text <= 0)
        return;
    window = window->window();
    const QVariantList factors{scale.width, scale.height, scale.text, scale.radius};
    setWindowTextFactor(window, scale.text);
    if (window->property(kWindowScale).toList() == factors)
        return;
    window->setProperty(kWindowScale, factors);
    if (!isIdentity(scale))
        ensureFollower();
    bringTree(window);
}

int scaledWidth(const QWidget* widget, double designUnits, int minimum) {
    return scaledLength(designUnits, windowScale(widget).width, minimum);
}

int scaledHeight(const QWidget* widget, double designUnits, int minimum) {
    return scaledLength(designUnits, windowScale(widget).height, minimum);
}

QSize scaledSize(const QWidget* widget, QSize designUnits) {
    return {scaledWidth(widget, designUnits.width()), scaledHeight(widget, designUnits.height())};
}

void applyWindowScale(QWidget* widget) {
    if (widget && hasScale(widget))
        bringTree(widget);
}

void keepWindowPixels(QWidget* widget) {
    if (widget)
        widget->setProperty(kKeepsPixels, true);
}

} // namespace app::ui_kit::ui
