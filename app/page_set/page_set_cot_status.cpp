#include "app/page_set/page_set_cot_status.h"

#include "app/connections/page_set_feed_router.h"
#include "app/watch/reference_data.h"

namespace app::page_set {

void followCotStatus(connections::PageSetFeedRouter& router,
                     std::function<std::shared_ptr<watch::ReferenceData>()> tables,
                     QObject* context) {
    QObject::connect(&router, &connections::PageSetFeedRouter::cotStatusChanged, context,
                     [tables = std::move(tables)](const QString& code, const QString& cot) {
                         if (const auto data = tables ? tables() : nullptr)
                             data->setCotStatus(code, cot);
                     });
}

} // namespace app::page_set
