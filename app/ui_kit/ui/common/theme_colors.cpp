#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <functional>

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

namespace {

class PaletteFollower : public QObject {
public:
    PaletteFollower(QWidget* widget, std::function<void(QWidget*)> follow)
        : QObject(widget)
        , m_follow(std::move(follow)) {
        widget->installEventFilter(this);
        m_follow(widget);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::Polish ||
            event->type() == QEvent::ParentChange)
            m_follow(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget*)> m_follow;
};

} // namespace

void onPaletteChanges(QWidget* widget, std::function<void(QWidget*)> follow) {
    new PaletteFollower(widget, std::move(follow));
}

void keepCheckBoxOutlined(QWidget* box) {
    onPaletteChanges(box, [](QWidget* b) {
        // The outline is drawn from the Window role; the theme's own Window stays behind it.
        const QWidget* around = b->parentWidget() ? b->parentWidget() : b;
        const QColor muted = around->palette().color(QPalette::PlaceholderText);
        if (b->palette().color(QPalette::Window) == muted)
            return;
        QPalette p = b->palette();
        p.setColor(QPalette::Window, muted);
        b->setPalette(p);
    });
}

} // namespace app::ui_kit::ui
