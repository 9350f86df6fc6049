#pragma once

#include "app/order_status/order_status_fields.h"

#include <QString>
#include <optional>

namespace app::order_status {

// The notice of one order event: the fields it shows, copied from the parsed event (the order id
// under "exch_order_id", the exec type under "exec_type", the text under "msgJsObj").
using NoticeMap = QHash<QString, QString>;

NoticeMap buildNoticeMap(const OrderStatusFields& event);
// The notice's side followed directly by its exec type: "10" buy queued, "2F" sell fill,
// "CANORDREJ" a refused cancel (no side).
QString noticeSelectionKey(const NoticeMap& notice);

enum class NoticeBuilder {
    Queued,
    StopAccepted,
    Fill,
    Cancelled,
    Changed,
    Rejected,
    ZeroReject,
    CancelRefused,
    ChangeRefused,
    OffHourAccepted,
    NullOrEmpty,
};

enum class NoticeColour {
    SellQueued,
    BuyQueued,
    SellStopAccepted,
    SellFill,
    BuyFill,
    BuyCancelled,
    SellCancelled,
    BuyChanged,
    SellChanged,
    Reject,
};

struct NoticeSelection {
    NoticeBuilder builder;
    NoticeColour colour;
    bool success; // the success animation of the page set; the cancel animation otherwise
};

// The builder of a selection key; none for a key that shows nothing ("80", "1CANORDREJ", ...).
std::optional<NoticeSelection> selectNotice(const QString& key);

// Opaque ARGB colours. The reject colour follows the theme: white on dark, black on light.
quint32 noticeColourArgb(NoticeColour colour, bool darkTheme);

// Which screen set shows the notice: each writes its builders' failures under its own names.
enum class NoticeScreens { Desktop, PageSet };

// The builder's name as the developer log writes it: "_dQueuedCase" on the desktop,
// "queuedCase" on the page set, where a refused cancel logs nothing (an empty name).
QString noticeBuilderLogName(NoticeBuilder builder, NoticeScreens screens = NoticeScreens::Desktop);

// The one-line text of a notice. None when a figure the builder formats is missing or is not a
// number; that failure is logged under the builder's name and nothing is shown.
std::optional<QString> composeNoticeText(NoticeBuilder builder, const NoticeMap& notice,
                                         NoticeScreens screens = NoticeScreens::Desktop);

} // namespace app::order_status
