#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace app::order_status {

// One entry of the page set's order alert list.
struct OrderAlert {
    QString time;
    QString text;
    quint32 colour = 0;
};

// The page set's end of every order-status message: a notice text chosen by side and exec type,
// an alert in the list with the unread counter raised, and the result dialog of the notice.
class PageSetOrderNotices : public QObject {
    Q_OBJECT
public:
    struct Ports {
        std::function<QDateTime()> now;
        std::function<bool()> darkTheme;
        std::function<void(const QString&)> log;
    };
    explicit PageSetOrderNotices(Ports ports, QObject* parent = nullptr);

    void handleOrderStatusMobile(const QString& payload);
    // Also used for the message server's other answers, with or without a text.
    void addOrderAlert(quint32 colour, const QString& text);
    // The alert of an order reply ("mr", "or", "br") that is not an order-status text, a
    // rejected order's in the reject colour; gives the reply's text for its result dialog.
    std::optional<QString> addOrderReplyAlert(const QString& kind, const QJsonValue& payload);

    const QList<OrderAlert>& alerts() const { return m_alerts; }
    int unread() const { return m_unread; }
    void clearUnread();

Q_SIGNALS:
    // The dialog of a notice: its text (a blank when there is none) and its animation.
    void noticeShown(const QString& text, bool success);
    void alertsChanged();
    // A cancelled order leaves the outstanding list.
    void outstandingRemoved(const QString& exchangeOrderId);

private:
    Ports m_ports;
    QList<OrderAlert> m_alerts;
    int m_unread = 0;
    quint32 rejectColour();

    std::optional<quint32> m_rejectColour;
};

} // namespace app::order_status
