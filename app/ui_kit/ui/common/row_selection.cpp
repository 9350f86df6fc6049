/*
 * Copies the themed row selection colours into a view's own palette, through a callback that
 * onPaletteChanges runs now and on later palette events.
 */
#include "app/ui_kit/ui/common/row_selection.h"

#include "app/core/theme/ui/app_theme_style.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QAbstractItemView>

namespace app::ui_kit::ui {

void keepRowSelectionThemed(QAbstractItemView* view) {
    onPaletteChanges(view, [](QWidget* v) {
        // Read on each run, so the property can also be set after this call.
        if (v->property("customSelection").toBool())
            return;
        // The theme as the view's surroundings have it: the view's own Highlight is the selection.
        const QPalette theme = v->parentWidget() ? v->parentWidget()->palette() : v->palette();
        const QPalette rows = app::core::ui::withRowSelection(theme);
        QPalette p = v->palette();
        // Setting the palette raises another palette change, which runs this callback again;
        // stopping once the colours match ends that loop.
        if (p.color(QPalette::Active, QPalette::Highlight) ==
                rows.color(QPalette::Active, QPalette::Highlight) &&
            p.color(QPalette::Active, QPalette::HighlightedText) ==
                rows.color(QPalette::Active, QPalette::HighlightedText))
            return;
        // The Disabled group keeps its colours.
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(group, QPalette::Highlight, rows.color(group, QPalette::Highlight));
            p.setColor(group, QPalette::HighlightedText,
                       rows.color(group, QPalette::HighlightedText));
        }
        v->setPalette(p);
    });
}

} // namespace app::ui_kit::ui
