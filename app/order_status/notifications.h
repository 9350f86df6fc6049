#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app::core {
class AppInstance;
}

namespace app::order_status {

// A trade confirmation as its eight lines give it.
struct NotificationMessage {
    QString line0Value, sideWord, secondWord, symbolWord, line3Value, amountText, line4Value,
        line5Value, line6Value, lastLine;
    bool operator==(const NotificationMessage&) const = default;
    bool bought() const { return sideWord == u"Bought"; }
    // The logo's symbol: the word before its first "-".
    QString logoSymbol() const { return symbolWord.section(u'-', 0, 0); }
};

struct NotificationsResponse {
    bool success = false;
    QList<NotificationMessage> rows;
    QString msg;
    // The fault of a reply that breaks the format (empty when it was read).
    QString error;
};

// Splits a "message_text" at "\r\n"; fewer than eight lines, or a second line of fewer than
// three blank-separated words, is an error (returned in `error`).
NotificationMessage parseNotificationMessage(const QString& text, QString* error);
NotificationsResponse parseNotificationsResponse(const QJsonObject& reply);

// GET "/common/notifications" for one account.
class NotificationsDataRepositoryImpl {
public:
    explicit NotificationsDataRepositoryImpl(core::AppInstance& app);
    QCoro::Task<NotificationsResponse> requestNotifications(QString clientCode);

private:
    core::AppInstance& m_app;
};

// The Message Window's "Notifications" tab: "Get" loads the account's messages and keeps the
// last successful reply; a refusal or a fault is a status toast and the list stays.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    struct Ports {
        std::function<bool()> online;
        std::function<QCoro::Task<NotificationsResponse>(QString clientCode)> fetch;
        std::function<void()> showOverlay;
        std::function<void()> hideOverlay;
        std::function<void(const QString&)> statusToast;
        std::function<void(const QString&)> log;
    };
    explicit DesktopNotifications(Ports ports, QObject* parent = nullptr);

    const NotificationsResponse& last() const { return m_last; }
    bool busy() const { return m_busy; }
    // The account text is trimmed and upper-cased; no account check is made here (the server
    // refuses an account that is not the user's).
    QCoro::Task<> loadNotificationsDesktop(QString accountText);

Q_SIGNALS:
    void notificationsChanged();
    void busyChanged();

private:
    Ports m_ports;
    NotificationsResponse m_last;
    bool m_busy = false;
};

} // namespace app::order_status
