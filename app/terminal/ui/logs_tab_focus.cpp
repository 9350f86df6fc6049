#include "app/terminal/ui/logs_tab_focus.h"

#include "app/workspace/ui/panel_frame.h"
#include "app/workspace/ui/terminal_ui.h"
#include "app/workspace/ui/workspace_canvas.h"

#include <QPointer>

namespace app::workspace::ui {

void focusLogsPanel(const WorkspaceCanvas& canvas) {
    PanelFrame* frame = canvas.frameOf(QStringLiteral("30"));
    if (!frame)
        return;
    QWidget* target = frame->body() ? frame->body() : frame;
    // A panel hidden or left with its page is not attached: nothing to focus.
    if (!target->isVisible())
        return;
    target->setFocus(Qt::OtherFocusReason);
}

void plugLogsTabFocus(TerminalWorkspaceUi& ui, WorkspaceCanvas& canvas) {
    QPointer<WorkspaceCanvas> guarded(&canvas);
    ui.setLogsFocus([guarded](int) {
        if (guarded)
            focusLogsPanel(*guarded);
    });
}

} // namespace app::workspace::ui
