#pragma once

#include "app/order_status/notifications.h"

#include <QWidget>

namespace app::core {
class LogoImageCache;
}

namespace app::order_status::ui {

// Where the cards' company logos come from: the window's logo cache and the address of the logo
// folder (ending in "/"). Without a cache the cards show the letters of the symbol.
struct NotificationLogos {
    core::LogoImageCache* cache = nullptr;
    QString folder;
    // The logo of a symbol word: the symbol before any "-" suffix ("OGDC-JAN" shows OGDC's).
    QString urlFor(const QString& symbolWord) const {
        return folder + symbolWord.section(QLatin1Char('-'), 0, 0) + QStringLiteral(".png");
    }
};

// One trade confirmation of the Message Window's "Notifications" tab: a bar and an icon in the
// side's colour, then three lines (the symbol and the last line; the fill and the first line's
// value; the remaining quantity and the seventh line's value in the sell colour).
class NotificationCard : public QWidget {
    Q_OBJECT
public:
    explicit NotificationCard(const NotificationMessage& message, QWidget* parent = nullptr);
    NotificationCard(const NotificationMessage& message, const NotificationLogos& logos,
                     QWidget* parent = nullptr);
    const NotificationMessage& message() const { return m_message; }
    // The three lines as "left | right".
    QStringList lineTexts() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    NotificationMessage m_message;
    QStringList m_lines;
};

QList<QWidget*> notificationCards(const QList<NotificationMessage>& rows,
                                  const NotificationLogos& logos = {});

} // namespace app::order_status::ui
