#pragma once

#include <QScrollArea>

namespace app::workspace {
class DesktopWorkspaceController;
}

namespace app::workspace::ui {

// The body of panel "28": every shortcut, grouped, read-only.
class ShortcutKeysPage : public QScrollArea {
    Q_OBJECT
public:
    explicit ShortcutKeysPage(const DesktopWorkspaceController* workspace,
                              QWidget* parent = nullptr);
};

} // namespace app::workspace::ui
