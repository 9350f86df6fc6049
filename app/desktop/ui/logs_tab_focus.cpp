/*
 * Sends the keyboard to the Logs panel after a tab command. The function plugged into the terminal
 * turns the tab number into its controller, and focusLogsPanel looks for the visible view over
 * that controller, falling back to the panel's body or frame.
 */
#include "app/desktop/ui/logs_tab_focus.h"

#include "app/desktop/log_service_rows.h"
#include "app/order_status/logs/log_window_controller.h"
#include "app/order_status/ui/log_window.h"
#include "app/workspace/ui/panel_frame.h"
#include "app/workspace/ui/terminal_ui.h"
#include "app/workspace/ui/workspace_canvas.h"

#include <QPointer>
#include <QTableView>

namespace app::desktop::ui {

using namespace app::workspace::ui;
using namespace app::workspace;

void focusLogsPanel(const WorkspaceCanvas& canvas, const order_status::LogWindowController* tab) {
    PanelFrame* frame = canvas.frameOf(QStringLiteral("30"));
    if (!frame)
        return;
    QWidget* target = frame->body() ? frame->body() : frame;
    // A panel hidden or left with its page is not attached: nothing to focus.
    if (!target->isVisible())
        return;
    if (tab)
        for (auto* view : frame->findChildren<order_status::ui::LogWindow*>())
            if (view->controller() == tab && view->isVisible()) {
                // A hidden view over the same controller does not end the search; if no visible
                // one turns up, the line after the loop takes over.
                view->grid()->setFocus(Qt::OtherFocusReason);
                return;
            }
    target->setFocus(Qt::OtherFocusReason);
}

void plugLogsTabFocus(TerminalWorkspaceUi& ui, WorkspaceCanvas& canvas,
                      core::ServiceRegistry* registry) {
    QPointer<WorkspaceCanvas> guarded(&canvas);
    ui.setLogsFocus([guarded, registry](int tab) {
        if (!guarded)
            return;
        // This share keeps the controller alive during the search, where it is compared by
        // address.
        std::shared_ptr<order_status::LogWindowController> controller =
            registry ? desktop::logsControllerForTab(*registry, tab) : nullptr;
        focusLogsPanel(*guarded, controller.get());
    });
}

} // namespace app::desktop::ui
