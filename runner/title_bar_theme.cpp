#include "runner/title_bar_theme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>
#include <QWidget>

namespace runner {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

void applyScheme(QWidget* window, const QVariant& value) {
    if (const auto dark = prefersDarkFromSchemeValue(value))
        window->setProperty(kTitleBarDarkProperty, *dark);
}

// Receives the portal's SettingChanged for one window and lives as long as the window.
class SchemeWatch : public QObject {
    Q_OBJECT
public:
    explicit SchemeWatch(QWidget* window)
        : QObject(window)
        , m_window(window) {}

public Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
        if (group == kAppearance && key == kColorScheme && m_window)
            applyScheme(m_window, value.variant());
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

std::optional<bool> prefersDarkFromSchemeValue(QVariant value) {
    // The value comes wrapped in one or two variants.
    while (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok || (scheme != 1 && scheme != 2))
        return std::nullopt;
    return scheme == 1;
}

void followTitleBarTheme(QWidget* window) {
    if (!window)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto* watch = new SchemeWatch(window);
    bus.connect(kPortalService, kPortalPath, kSettings, QStringLiteral("SettingChanged"), watch,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettings,
                                                       QStringLiteral("Read"));
    read << kAppearance << kColorScheme;
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(read), watch);
    QObject::connect(pending, &QDBusPendingCallWatcher::finished, watch,
                     [window = QPointer<QWidget>(window)](QDBusPendingCallWatcher* call) {
                         call->deleteLater();
                         const QDBusMessage reply = call->reply();
                         if (!window || reply.type() != QDBusMessage::ReplyMessage ||
                             reply.arguments().isEmpty())
                             return;
                         applyScheme(window, reply.arguments().constFirst());
                     });
}

} // namespace runner

#include "title_bar_theme.moc"
