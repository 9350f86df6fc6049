#include "app/connections/socket_log_page_controller.h"

#include "app/connections/socket_log.h"

namespace app::connections {

void SocketLogPageController::startSocketLogPageController(SocketLog* homeLog) {
    m_shownLog = homeLog;
    m_scrollPending = true;
}

} // namespace app::connections
