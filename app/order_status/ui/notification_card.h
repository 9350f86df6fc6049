#pragma once

#include "app/order_status/notifications.h"

#include <QWidget>

namespace app::order_status::ui {

// One trade confirmation of the Message Window's "Notifications" tab: a bar and an icon in the
// side's colour, then three lines (the symbol and the last line; the fill and the first line's
// value; the remaining quantity and the seventh line's value in the sell colour).
class NotificationCard : public QWidget {
    Q_OBJECT
public:
    explicit NotificationCard(const NotificationMessage& message, QWidget* parent = nullptr);
    const NotificationMessage& message() const { return m_message; }
    // The three lines as "left | right".
    QStringList lineTexts() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    NotificationMessage m_message;
    QStringList m_lines;
};

QList<QWidget*> notificationCards(const QList<NotificationMessage>& rows);

} // namespace app::order_status::ui
