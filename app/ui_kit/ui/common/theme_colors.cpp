/*
 * Reads theme colours from widget palettes, works out legible inks from luminance contrast, and
 * keeps palette tweaks alive when the theme changes. readableOn and inkOn both rest on
 * contrastRatio. onPaletteChanges attaches a PaletteFollower, an event filter that reruns a
 * callback, and keepCheckBoxOutlined is built on it.
 */
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>

namespace app::ui_kit::ui {

QColor withAlpha(const QColor& c, double fraction) {
    QColor out = c;
    out.setAlphaF(float(std::clamp(fraction, 0.0, 1.0)));
    return out;
}

namespace {
// Undoes the sRGB curve of each channel before weighting, since luminance adds up only in linear
// light. Alpha is ignored.
double relativeLuminance(const QColor& c) {
    const auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}
} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The order of the arguments does not matter. Black on white gives 1.05 / 0.05 = 21, and the
    // added 0.05 keeps the divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& ink, const QColor& ground) {
    const QColor opaque = ink.toRgb();
    if (contrastRatio(opaque, ground) >= kReadableContrast)
        return opaque;
    // At a luminance of 0.18 both poles pass 4.5: black gives 0.23 / 0.05 = 4.6 and white 1.05 /
    // 0.23, about 4.57. Moving this threshold much would leave some grounds without a readable
    // pole.
    const QColor pole = relativeLuminance(ground) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // The contrast grows steadily along the mix toward the pole: halve toward the least mix
    // that reads. The pole itself always reads on a ground that is this dark or this light.
    double lo = 0, hi = 1;
    for (int i = 0; i < 16; ++i) {
        const double mid = (lo + hi) / 2;
        (contrastRatio(mixed(opaque, pole, mid), ground) >= kReadableContrast ? hi : lo) = mid;
    }
    // `hi` is the pole or a mix that passed the test, so it is returned rather than `lo`, which
    // may fall just short.
    return mixed(opaque, pole, hi);
}

QColor ThemeColors::inkOn(const QColor& fill) const {
    QColor best = heading;
    // The comparison is strict, so the heading wins a tie.
    for (const QColor& c : {text, background})
        if (contrastRatio(c, fill) > contrastRatio(best, fill))
            best = c;
    return best;
}

bool isLightPalette(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() > 0.5;
}

ThemeColors ThemeColors::fromPalette(const QPalette& p) {
    ThemeColors t;
    t.background = p.color(QPalette::Window);
    t.surface = p.color(QPalette::Base);
    t.border = p.color(QPalette::Mid);
    t.muted = p.color(QPalette::PlaceholderText);
    t.accent = p.color(QPalette::Highlight);
    t.text = p.color(QPalette::Text);
    t.heading = p.color(QPalette::WindowText);
    t.light = isLightPalette(p);
    return t;
}

ThemeColors ThemeColors::of(const QWidget* widget) {
    return fromPalette(widget ? widget->palette() : QPalette());
}

void makeEditTransparent(QWidget* edit) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    edit->setPalette(p);
}

ThemeColors themeAround(const QWidget* edit) {
    const QWidget* source = edit->parentWidget() ? edit->parentWidget() : edit;
    ThemeColors t = ThemeColors::fromPalette(source->palette());
    return t;
}

namespace {

// Owned by the widget it watches, so it goes away with it.
class PaletteFollower : public QObject {
public:
    PaletteFollower(QWidget* widget, std::function<void(QWidget*)> follow)
        : QObject(widget)
        , m_follow(std::move(follow)) {
        // The filter is in place before the first run, so a palette set by that run already calls
        // m_follow again, nested inside it.
        widget->installEventFilter(this);
        m_follow(widget);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::Polish ||
            event->type() == QEvent::ParentChange)
            m_follow(static_cast<QWidget*>(watched));
        // The event is passed on, so the widget still handles it itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget*)> m_follow;
};

} // namespace

void onPaletteChanges(QWidget* widget, std::function<void(QWidget*)> follow) {
    // Nothing replaces an earlier follower: a second call on the same widget adds another, and
    // both run.
    new PaletteFollower(widget, std::move(follow));
}

void keepCheckBoxOutlined(QWidget* box) {
    onPaletteChanges(box, [](QWidget* b) {
        // The outline is drawn from the Window role; the theme's own Window stays behind it.
        const QWidget* around = b->parentWidget() ? b->parentWidget() : b;
        const QColor muted = around->palette().color(QPalette::PlaceholderText);
        // Without this stop, setPalette below would trigger the callback again without end.
        if (b->palette().color(QPalette::Window) == muted)
            return;
        QPalette p = b->palette();
        p.setColor(QPalette::Window, muted);
        b->setPalette(p);
    });
}

} // namespace app::ui_kit::ui
