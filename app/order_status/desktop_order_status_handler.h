#pragma once

#include "app/order_status/order_status_fields.h"
#include "app/order_status/order_status_parser.h"

#include <QJsonValue>
#include <QObject>
#include <functional>
#include <optional>

namespace app::order_status {

class DActivityLogsStore;
class DOutstandingLogsStore;
class MessageWindowQueue;

// The message-window line of an "mr", "or" or "br" reply that refuses an order outright; none
// for an order-status text or another kind. The order forms show the same words.
std::optional<QString> desktopOrderReplyLine(const QString& kind, const QJsonValue& payload);

// Where the desktop message socket's order traffic ends: "pm" order-status texts feed the
// activity store, then the outstanding store, then (for orders entered at this terminal) the
// message window; "mr", "or" and "br" replies and "ht" market-status lines become message-window
// lines, and the regular market's phase follows the server.
class DesktopOrderStatusHandler : public QObject {
    Q_OBJECT
public:
    using TextSource = std::function<QString()>;
    using ThemeQuery = std::function<bool()>; // true while a dark theme is on

    DesktopOrderStatusHandler(MessageWindowQueue& messages, DActivityLogsStore* activity,
                              DOutstandingLogsStore* outstanding, TextSource currentUserId,
                              ThemeQuery darkTheme = {}, QObject* parent = nullptr);

    void handleOrderStatusDesktop(const QString& payload);
    void handleOrderReplyDesktop(const QString& kind, const QJsonValue& payload);
    void handleMarketStatusMessageDesktop(const QJsonValue& payload);

    QString regularMarketPhase() const { return m_regularPhase; }
    // The colour of market-status lines (a colour of the current theme).
    void setStatusLineColour(quint32 argb) { m_statusColour = argb; }

Q_SIGNALS:
    // Every parsed order event, whoever entered it (order forms end their wait on it).
    void orderEventReceived(const app::order_status::OrderStatusFields& event);
    // A reply that refuses an order outright ("mr", "or", "br" that are no order-status text).
    void orderReplyReceived(const QString& kind);
    void regularMarketPhaseChanged(const QString& phase);

private:
    quint32 rejectColour();

    MessageWindowQueue& m_messages;
    DActivityLogsStore* m_activity;
    DOutstandingLogsStore* m_outstanding;
    TextSource m_userId;
    ThemeQuery m_darkTheme;
    std::optional<quint32> m_rejectColour;
    quint32 m_statusColour = 0xFF3D7BD9;
    QString m_regularPhase;
    OrderTextPool m_texts; // a day's repeated ids, symbols and figures shared between events
};

} // namespace app::order_status
