/*
 * Turns a tag=value order payload into a notice map, selects a notice by the map's key and
 * composes its text, then adds an alert and emits the dialog signal. A payload with no matching
 * notice or no text leaves the alerts and the unread counter as they were. Order replies come in
 * through addOrderReplyAlert, and both paths meet in addOrderAlert, where the list and the counter
 * grow together.
 */
#include "app/order_status/page_set_order_notices.h"

#include "app/order_status/order_notices.h"
#include "app/order_status/order_status_parser.h"
#include "app/order_status/page_set_order_replies.h"

namespace app::order_status {

PageSetOrderNotices::PageSetOrderNotices(Ports ports, QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports)) {}

void PageSetOrderNotices::handleOrderStatusMobile(const QString& payload) {
    const OrderStatusFields event = parseTagValueOrderMessage(QStringView(payload));
    const NoticeMap notice = buildNoticeMap(event);
    const auto selection = selectNotice(noticeSelectionKey(notice));
    if (!selection)
        return;
    if (selection->builder == NoticeBuilder::Queued && m_ports.log)
        m_ports.log(QStringLiteral("Queued"));
    const auto text = composeNoticeText(selection->builder, notice, NoticeScreens::PageSet);
    if (!text)
        return;
    // Placed after the text check, so a cancel that yields no text removes no outstanding row.
    if (selection->builder == NoticeBuilder::Cancelled) {
        const QString id = notice.value(QStringLiteral("exch_order_id"));
        if (!id.isEmpty())
            Q_EMIT outstandingRemoved(id);
    }
    const quint32 colour = selection->colour == NoticeColour::Reject
                               ? rejectColour()
                               : noticeColourArgb(selection->colour, false);
    addOrderAlert(colour, *text);
    Q_EMIT noticeShown(text->isEmpty() ? QStringLiteral(" ") : *text, selection->success);
}

// A theme change after the first reject leaves later ones in the old colour. Without a darkTheme
// port the theme counts as not dark.
quint32 PageSetOrderNotices::rejectColour() {
    // Decided once, at the first reject of the run.
    if (!m_rejectColour)
        m_rejectColour =
            noticeColourArgb(NoticeColour::Reject, m_ports.darkTheme && m_ports.darkTheme());
    return *m_rejectColour;
}

std::optional<QString> PageSetOrderNotices::addOrderReplyAlert(const QString& kind,
                                                               const QJsonValue& payload) {
    const std::optional<QString> message = pageSetOrderReplyMessage(kind, payload);
    // A reply without a message still adds an alert, with empty text; the caller sees the
    // difference in the returned nullopt.
    addOrderAlert(kind == u"mr" ? rejectColour() : 0, message.value_or(QString()));
    return message;
}

void PageSetOrderNotices::addOrderAlert(quint32 colour, const QString& text) {
    const QDateTime now = m_ports.now ? m_ports.now() : QDateTime::currentDateTime();
    // Year first down to the millisecond; the clock gives no microseconds, whose three further
    // digits are written only when they are not zero. The page shows the first 19 characters.
    m_alerts.append({now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")), text, colour});
    ++m_unread;
    Q_EMIT alertsChanged();
}

void PageSetOrderNotices::clearUnread() {
    // Alerts stay in the list; a call with nothing unread emits no signal.
    if (std::exchange(m_unread, 0) != 0)
        Q_EMIT alertsChanged();
}

} // namespace app::order_status
