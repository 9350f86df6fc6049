#include "app/core/theme/ui/app_theme_style.h"

#include <QFont>
#include <QWidget>

namespace app::core::ui {

namespace {
QString css(Argb argb) {
    const QColor c = toColor(argb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}
} // namespace

QPalette paletteFor(const AppThemeValues& t) {
    QPalette p;
    const QColor bg = toColor(t.background), surface = toColor(t.surface),
                 border = toColor(t.border), muted = toColor(t.muted), accent = toColor(t.primary);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, bg);
        p.setColor(group, QPalette::Base, surface);
        p.setColor(group, QPalette::AlternateBase, toColor(t.baseSurfaceShade));
        p.setColor(group, QPalette::Button, surface);
        p.setColor(group, QPalette::Mid, border);
        p.setColor(group, QPalette::Dark, toColor(t.baseSurfaceShade));
        p.setColor(group, QPalette::Shadow, border);
        p.setColor(group, QPalette::PlaceholderText, muted);
        p.setColor(group, QPalette::Highlight, accent);
        p.setColor(group, QPalette::HighlightedText, toColor(t.buttonLabel));
        p.setColor(group, QPalette::Link, accent);
        p.setColor(group, QPalette::WindowText, toColor(t.headingText));
        p.setColor(group, QPalette::Text, toColor(t.bodyText));
        p.setColor(group, QPalette::ButtonText, toColor(t.labelText));
        p.setColor(group, QPalette::BrightText, toColor(t.headingText));
        p.setColor(group, QPalette::ToolTipBase, surface);
        p.setColor(group, QPalette::ToolTipText, toColor(t.bodyText));
    }
    p.setColor(QPalette::Disabled, QPalette::Text, muted);
    p.setColor(QPalette::Disabled, QPalette::WindowText, muted);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, muted);
    return p;
}

QString styleSheetFor(const AppThemeValues& t, double textFactor, double heightFactor) {
    const int pad = qRound(8 * heightFactor);
    const int radius = qRound(6 * textFactor);
    const int buttonFont = qMax(1, qRound(16 * textFactor));
    const int sep = qMax(1, qRound(2 * heightFactor));
    QColor pressed = toColor(t.primary);
    pressed.setAlphaF(0.5f);
    QColor selection = toColor(t.primary);
    selection.setAlphaF(0.2f);
    return QStringLiteral(
               "QWidget { font-family: 'Inter', 'Segoe UI', 'Roboto', 'Helvetica Neue', 'Arial'; "
               "}\n"
               "QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
               " padding: %4px 12px; font-size: %5px; font-weight: 700; }\n"
               "QPushButton:pressed { background: %6; }\n"
               "QPushButton:disabled { background: %7; color: black; }\n"
               "QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"] { color: %8; max-height: %9px; "
               "}\n"
               "QLineEdit, QPlainTextEdit, QTextEdit { selection-background-color: %10; }\n"
               "QTabBar::tab:selected { border-bottom: 2px solid %1; }\n")
        .arg(css(t.primary), css(t.buttonLabel))
        .arg(radius)
        .arg(pad)
        .arg(buttonFont)
        .arg(css(pressed.rgba()), css(t.buttonDisabled), css(t.border))
        .arg(sep)
        .arg(css(selection.rgba()));
}

void applyTheme(QWidget* root, const AppThemeValues& theme, double textFactor,
                double heightFactor) {
    if (!root)
        return;
    QFont f(QStringLiteral("Inter"));
    f.setFamilies({QStringLiteral("Inter"), QStringLiteral("Segoe UI"), QStringLiteral("Roboto"),
                   QStringLiteral("Helvetica Neue"), QStringLiteral("Arial")});
    root->setFont(f);
    root->setPalette(paletteFor(theme));
    root->setAutoFillBackground(true);
    root->setStyleSheet(styleSheetFor(theme, textFactor, heightFactor));
}

} // namespace app::core::ui
