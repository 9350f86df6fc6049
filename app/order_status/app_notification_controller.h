#pragma once

#include "app/order_status/notifications.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace app::order_status {

// What the page-set Notifications page needs from the window.
struct AppNotificationPorts {
    std::function<bool()> networkAvailable; // none counts as online
    // The account check, on the text as typed (true only for one of the user's loaded codes).
    std::function<bool(const QString& account)> isOwnClientCode;
    std::function<QCoro::Task<NotificationsResponse>(QString clientCode)> fetch;
    // The saved default account of the stored session record's user, when the record allows one.
    std::function<std::optional<QString>()> storedDefaultAccount;
    std::function<void()> showOverlay;
    std::function<void()> hideOverlay;
    std::function<void(const QString&)> toast;
    std::function<void(const QString&)> log;
};

// "/AppNotification": the two notify types ("Market Alerts", "Notifications"), the account the
// server messages are asked for and the last successful reply. Made fresh each time the route
// opens, so nothing of an earlier visit or user is kept.
class AppNotificationController final : public QObject {
    Q_OBJECT
public:
    // The view ids `updated` names.
    static constexpr auto kNotifyTypeId = "AppNotificationsPageNotifyType";
    static constexpr auto kAccountSectionId = "AppNotificationPageAccountSection";
    static constexpr auto kMessagesId = "AppNotificationsPageMessagesList";

    explicit AppNotificationController(AppNotificationPorts ports, QObject* parent = nullptr);

    static const QStringList& notifyTypes();
    int notifyType() const { return m_type; }
    void selectNotifyType(int index);

    QString accountText() const { return m_account; }
    void setAccountText(const QString& text) { m_account = text; }
    const NotificationsResponse& lastReply() const { return m_last; }

    // Puts the default account into the field, then loads when that account is the user's.
    QCoro::Task<> startNotificationsPage();
    void restoreNotificationsDefaultAccount();
    // Loads for the field's text: an empty text is sent as it is, any other must be one of the
    // user's accounts; it goes out upper-cased as typed (not trimmed).
    QCoro::Task<> loadNotificationsMobile();

Q_SIGNALS:
    void updated(const QStringList& ids);

private:
    AppNotificationPorts m_ports;
    int m_type = 0;
    QString m_account;
    NotificationsResponse m_last;
};

} // namespace app::order_status
