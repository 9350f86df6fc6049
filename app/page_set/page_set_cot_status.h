#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace app::connections {
class PageSetFeedRouter;
}
namespace app::watch {
class ReferenceData;
}

namespace app::page_set {

// The message server's "bh" rows change one symbol's COT status in the session's master list.
// The tables are looked up at each row (they are made at the start, after the router), and an
// order form open then reads the new status at its next send.
void followCotStatus(connections::PageSetFeedRouter& router,
                     std::function<std::shared_ptr<watch::ReferenceData>()> tables,
                     QObject* context);

} // namespace app::page_set
