/*
 * Turns order and market-status payloads into store updates, message-window lines and signals. An
 * order-status text is parsed once and the same event goes to the activity store, the outstanding
 * store and the signal's listeners before it is considered for a notice. Replies that carry such a
 * text join that path, while outright refusals become a line in the reject colour. Market-status
 * payloads add a line and keep the regular market's phase current.
 */
#include "app/order_status/desktop_order_status_handler.h"

#include "app/order_status/activity_store.h"
#include "app/order_status/exchange_codes.h"
#include "app/order_status/message_window.h"
#include "app/order_status/order_notices.h"
#include "app/order_status/order_status_log.h"
#include "app/order_status/order_status_parser.h"
#include "app/order_status/outstanding_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace app::order_status {

namespace {
// Numbers are written with up to 17 significant digits and no padding, so a numeric 20008 becomes
// "20008" and matches the text keys of the reject table. Null and undefined give an empty text.
QString textFormOf(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
        return QString::number(v.toDouble(), 'g', 17);
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}
} // namespace

// An "mr" payload of "20008" gives "Rejected Order Price should be an integral multiple of price
// tick."; a code without a table entry appears as received. For "or", a payload that is no object
// converts to an empty object, so msg is undefined and the line is "Order Rejected".
std::optional<QString> desktopOrderReplyLine(const QString& kind, const QJsonValue& payload) {
    if (isTagValueOrderMessage(payload))
        return std::nullopt;
    const QString reason = exchangeRejectReasonText(textFormOf(payload));
    const QJsonObject object = payload.toObject();
    if (kind == u"mr")
        return QStringLiteral("Rejected Order ") + reason;
    if (kind == u"or") {
        const QJsonValue msg = object.value(QLatin1String("msg"));
        return msg.isUndefined() || msg.isNull() ? QStringLiteral("Order Rejected")
                                                 : textFormOf(msg);
    }
    if (kind == u"br")
        return textFormOf(object.value(QLatin1String("msg"))) + QStringLiteral(" ( ") + reason +
               QStringLiteral(" )");
    return std::nullopt;
}

DesktopOrderStatusHandler::DesktopOrderStatusHandler(MessageWindowQueue& messages,
                                                     DActivityLogsStore* activity,
                                                     DOutstandingLogsStore* outstanding,
                                                     TextSource currentUserId, ThemeQuery darkTheme,
                                                     QObject* parent)
    : QObject(parent)
    , m_messages(messages)
    , m_activity(activity)
    , m_outstanding(outstanding)
    , m_userId(std::move(currentUserId))
    , m_darkTheme(std::move(darkTheme)) {}

quint32 DesktopOrderStatusHandler::rejectColour() {
    // Decided once, at first use, for the rest of the run.
    if (!m_rejectColour)
        m_rejectColour = noticeColourArgb(NoticeColour::Reject, m_darkTheme && m_darkTheme());
    return *m_rejectColour;
}

void DesktopOrderStatusHandler::handleOrderStatusDesktop(const QString& payload) {
    const OrderStatusFields event = parseTagValueOrderMessage(QStringView(payload), &m_texts);
    if (m_activity)
        m_activity->applyActivityFeedMessage(event);
    if (m_outstanding)
        m_outstanding->applyOutstandingFeedMessage(event);
    // Emitted before the terminal check below, so listeners also hear of orders entered elsewhere,
    // and after both stores have been handed the event.
    Q_EMIT orderEventReceived(event);

    // Orders entered at another terminal update the stores but show no notice here.
    const QString terminal = event.value(fields::kTerminalNo).trimmed();
    const QString user = m_userId ? m_userId().trimmed() : QString();
    // The notice is held back when both names are known and differ. With an empty terminal or user
    // it still appears, and "ab1" matches "AB1".
    if (!terminal.isEmpty() && !user.isEmpty() && terminal.compare(user, Qt::CaseInsensitive) != 0)
        return;

    const NoticeMap notice = buildNoticeMap(event);
    const auto selection = selectNotice(noticeSelectionKey(notice));
    if (!selection)
        return;
    const auto text = composeNoticeText(selection->builder, notice);
    if (!text)
        return;
    const quint32 colour = selection->colour == NoticeColour::Reject
                               ? rejectColour()
                               : noticeColourArgb(selection->colour, false);
    m_messages.appendMessageWindowEntry(*text, colour);
}

void DesktopOrderStatusHandler::handleOrderReplyDesktop(const QString& kind,
                                                        const QJsonValue& payload) {
    // Whatever its kind, a reply with tag-value text is handled as an order event;
    // orderReplyReceived is then not emitted.
    if (isTagValueOrderMessage(payload)) {
        handleOrderStatusDesktop(payload.toString());
        return;
    }
    const std::optional<QString> line = desktopOrderReplyLine(kind, payload);
    if (!line)
        return;
    m_messages.appendMessageWindowEntry(*line, rejectColour());
    Q_EMIT orderReplyReceived(kind);
}

void DesktopOrderStatusHandler::handleMarketStatusMessageDesktop(const QJsonValue& payload) {
    const std::optional<QStringList> line = liveMarketStatusParts(payload.toObject());
    if (!line)
        return;
    const QStringList& parts = *line;
    m_messages.appendMessageWindowEntry(parts.at(2), m_statusColour);
    if (parts.at(0) == u"REG") {
        const QString phase = marketPhaseName(parts.at(1));
        // The phase is stored before the signal, so a listener reading regularMarketPhase gets the
        // new one. A repeated status adds its line again but does not signal.
        if (phase != m_regularPhase) {
            m_regularPhase = phase;
            Q_EMIT regularMarketPhaseChanged(phase);
        }
    }
}

} // namespace app::order_status
