#pragma once

#include "app/order_status/ui/notification_card.h"

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace app::ui_kit::ui {
class AccountNumberRow;
}

namespace app::order_status {
class AppNotificationController;
class PageSetOrderNotices;
} // namespace app::order_status

namespace app::order_status::ui {

class AlertListView;

// "/AppNotification": the two notify-type chips; "Market Alerts" lists the order alerts of the
// run, newest first; "Notifications" has the account row and the server's trade confirmations of
// the last reply.
class AppNotificationPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppNotificationPage)
public:
    // `topBar` is the page set's titled bar; the page takes it. `accountCodes` are the user's
    // codes the field suggests.
    AppNotificationPage(AppNotificationController& controller, PageSetOrderNotices& alerts,
                        const QStringList& accountCodes, QWidget* topBar,
                        QWidget* parent = nullptr);

    ui_kit::ui::AccountNumberRow* accountRow() const { return m_accountRow; }
    int shownBody() const;
    // The alert messages as listed (newest first) and the number of message cards.
    QStringList shownAlertTexts() const;
    AlertListView* alertList() const { return m_alertList; }
    int messageCardCount() const;
    // The message cards' logos; set before the first reply shows.
    void setLogos(const NotificationLogos& logos) { m_logos = logos; }

private:
    void onUpdated(const QStringList& ids);
    void renderTypes();
    void renderAccount();
    void renderMessages();
    void renderAlerts();

    AppNotificationController& m_c;
    PageSetOrderNotices& m_alerts;
    QWidget* m_types;
    QStackedWidget* m_body;
    ui_kit::ui::AccountNumberRow* m_accountRow;
    QVBoxLayout* m_messages;
    // A new alert goes on top of the shown ones: never every row of the day again.
    AlertListView* m_alertList;
    qsizetype m_shownAlerts = 0;
    NotificationLogos m_logos;
};

} // namespace app::order_status::ui
