#include "app/ui_kit/ui/common/theme_colors.h"

#include <QWidget>
#include <algorithm>

namespace app::ui_kit::ui {

QColor withAlpha(const QColor& c, double fraction) {
    QColor out = c;
    out.setAlphaF(float(std::clamp(fraction, 0.0, 1.0)));
    return out;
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

} // namespace app::ui_kit::ui
