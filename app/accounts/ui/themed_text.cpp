#include "app/accounts/ui/themed_text.h"

#include "app/ui_kit/ui/common/paint_utils.h"

#include <QLabel>

namespace app::accounts::ui {

namespace {
constexpr double kBodyPixels = 14;
} // namespace

QLabel* buildThemedText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(app::ui_kit::ui::kitFont(kBodyPixels));
    // The label's own WindowText role comes from the window's palette, so a new theme
    // repaints it without a rebuild.
    label->setForegroundRole(QPalette::WindowText);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    return label;
}

} // namespace app::accounts::ui
