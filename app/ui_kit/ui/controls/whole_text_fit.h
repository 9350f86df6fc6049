#pragma once

class QLineEdit;

namespace app::ui_kit::ui {

// Keeps the whole text of a line edit in view. A line edit scrolls a text wider than its box to
// keep the cursor visible, so a quantity of "12,500" in a narrow box reads "500". Installed on
// an edit, this steps its font down (never below `minPixelSize`) until the text fits; when even
// that font is too wide, the edit asks its layout for the width the text needs.
void keepWholeTextInView(QLineEdit* edit, int minPixelSize = 9);

// The width a line edit's text may take: its contents box less its text margins and the inner
// margin the line edit keeps on each side.
int textRoomOf(const QLineEdit* edit);

} // namespace app::ui_kit::ui
