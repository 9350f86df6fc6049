/*
 * Holds the state behind the notifications page and names the changed view ids through updated.
 * Opening the page puts the stored account into the field and loads when the ownership check
 * accepts it. The load checks the account again, awaits the fetch port under the overlay, then
 * keeps a successful reply or shows the failure as a toast.
 */
#include "app/order_status/app_notification_controller.h"

#include <QPointer>

namespace app::order_status {

AppNotificationController::AppNotificationController(AppNotificationPorts ports, QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports)) {}

const QStringList& AppNotificationController::notifyTypes() {
    static const QStringList labels{QStringLiteral("Market Alerts"),
                                    QStringLiteral("Notifications")};
    return labels;
}

void AppNotificationController::selectNotifyType(int index) {
    m_type = index;
    Q_EMIT updated({QLatin1String(kNotifyTypeId)});
}

void AppNotificationController::restoreNotificationsDefaultAccount() {
    if (!m_ports.storedDefaultAccount)
        return;
    // No value leaves the field as it is; an empty stored account overwrites it, and
    // startNotificationsPage then loads nothing.
    if (const std::optional<QString> account = m_ports.storedDefaultAccount()) {
        m_account = *account;
        Q_EMIT updated({QLatin1String(kAccountSectionId)});
    }
}

QCoro::Task<> AppNotificationController::startNotificationsPage() {
    restoreNotificationsDefaultAccount();
    if (!m_account.isEmpty() && m_ports.isOwnClientCode && m_ports.isOwnClientCode(m_account))
        co_await loadNotificationsMobile();
}

QCoro::Task<> AppNotificationController::loadNotificationsMobile() {
    // The copy lives in the coroutine frame, so the overlay, log and toast callbacks stay usable
    // if the controller is destroyed during the fetch.
    const AppNotificationPorts ports = m_ports;
    if (!ports.fetch || (ports.networkAvailable && !ports.networkAvailable()))
        co_return;
    const auto toast = [&ports](const QString& text) {
        if (ports.toast)
            ports.toast(text);
    };
    if (!m_account.isEmpty() && !(ports.isOwnClientCode && ports.isOwnClientCode(m_account))) {
        toast(QStringLiteral("Please enter account number"));
        co_return;
    }
    QPointer<AppNotificationController> self(this);
    if (ports.showOverlay)
        ports.showOverlay();
    auto task = ports.fetch(m_account.toUpper());
    const NotificationsResponse reply = co_await std::move(task);
    if (ports.hideOverlay)
        ports.hideOverlay();
    const QString prefix = QStringLiteral("Notifications ");
    if (!reply.error.isEmpty()) {
        if (ports.log)
            ports.log(prefix + reply.error);
        toast(prefix + reply.error);
        co_return;
    }
    if (!reply.success) {
        toast(prefix + reply.msg);
        co_return;
    }
    // Members are touched from here on, so a controller that went away during the await ends the
    // load. Failed replies returned earlier and left m_last unchanged.
    if (!self)
        co_return;
    self->m_last = reply;
    Q_EMIT self->updated({QLatin1String(kMessagesId)});
}

} // namespace app::order_status
