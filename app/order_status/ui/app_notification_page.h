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

class AlertColumn;

// One order alert of the page: a bar in the alert's colour whose height follows the length of
// the message and time, the message in that colour, and under it on the right the date and time
// to the second.
class PageAlertRow final : public QWidget {
    Q_OBJECT
public:
    PageAlertRow(const QString& time, const QString& message, const QColor& colour,
                 QWidget* parent = nullptr);
    int barHeight() const { return m_bar; }
    QString shownTime() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_colour;
    int m_bar;
};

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
    // The alert rows sit in blocks of kAlertBlock, newest block first: a new alert is laid out
    // with its own block's rows and moves the other blocks, never every row of the day.
    static constexpr int kAlertBlock = 64;
    AlertColumn* m_alertList;
    QVBoxLayout* m_newestBlock = nullptr;
    int m_newestBlockRows = 0;
    qsizetype m_shownAlerts = 0;
    NotificationLogos m_logos;
};

} // namespace app::order_status::ui
