#pragma once

#include "app/workspace/panel_window.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace engine {
class Clock;
class MultiWindowPlugin;
} // namespace engine

namespace app::workspace {

class DesktopWorkspaceController;

// The multi-window support as the workspace uses it. Window ids are texts here.
class WindowChannel {
public:
    struct Answer {
        QVariant value;
        QString error; // empty when the call was answered
    };
    using Handler = std::function<QVariant(const QString& method, const QVariant& argument)>;
    virtual ~WindowChannel();
    // This window's id, or none when the support has no definition for it.
    virtual std::optional<QString> currentWindowId() const = 0;
    // A new window with the argument text, hidden at launch; its id, or none.
    virtual std::optional<QString> createHidden(const QString& arguments) = 0;
    virtual bool show(const QString& windowId) = 0;
    virtual bool hide(const QString& windowId) = 0;
    virtual QStringList windowIds() const = 0;
    virtual Answer invoke(const QString& windowId, const QString& method,
                          const QVariant& argument) = 0;
    // Answers the calls addressed to this window; an empty handler stops answering.
    virtual void setHandler(Handler handler) = 0;
};

// Over the platform plugin. A window whose application has not set its handler yet answers
// nothing, which reads as the channel not being ready; hiding closes the window (the plugin
// has no hidden state), and showing raises a window that is already on screen (a new one shows
// itself once its page is drawn).
class PluginWindowChannel : public WindowChannel {
public:
    explicit PluginWindowChannel(engine::MultiWindowPlugin& plugin);
    std::optional<QString> currentWindowId() const override;
    std::optional<QString> createHidden(const QString& arguments) override;
    bool show(const QString& windowId) override;
    bool hide(const QString& windowId) override;
    QStringList windowIds() const override;
    Answer invoke(const QString& windowId, const QString& method,
                  const QVariant& argument) override;
    void setHandler(Handler handler) override;

private:
    // The plugin goes with the window's engine, which may be before this channel's owner.
    QPointer<engine::MultiWindowPlugin> m_plugin;
};

struct SecondaryWindowRecord {
    QString id;
    QString name;
};

// The main window's side: panels taken out into windows of their own, their synchronisation,
// the dock-in and the clean-up when such a window disappears.
class SecondaryWindows : public QObject {
    Q_OBJECT
public:
    static constexpr int kSyncAttempts = 10;
    static constexpr int kRetryMs = 2000;
    using Log = std::function<void(const QString&)>;
    using Notice = std::function<void(const QString&)>;
    // The Account List window's launch entries ("w", "h", "accounts") for a screen size.
    using AccountListArgument = std::function<QVariantMap(const QSizeF& screen)>;

    SecondaryWindows(DesktopWorkspaceController& workspace, WindowChannel& channel,
                     engine::Clock& clock, Log log, Notice notice, QObject* parent = nullptr);

    const QList<SecondaryWindowRecord>& records() const { return m_records; }

    // Arguments {"name": title, "id": panel id, ...extra}; the record is kept once the window
    // is created and shown, then every window is synchronised again.
    void openPanelInSecondaryWindow(const PanelWindow& panel, const QVariantMap& extra = {});
    void syncSecondaryWindows(double velocity, const QString& mainWindowId);
    // The Account List's "Dock Out". An open Account List window is brought forward with the
    // notice "Account List is already docked out"; otherwise panel "31" leaves the workspace
    // and opens in a window of its own with the directory. Without a directory (`argument`
    // empty) or without panel "31" nothing happens.
    void dockOutAccountList(const AccountListArgument& argument);
    // The handler of the main window's channel.
    QVariant handleSecondaryWindowMessage(const QString& method, const QVariant& argument);
    // On every change of the process's windows: a closed Account List window brings panel
    // "31" back into the main window.
    void reconcileSecondaryWindows();

private:
    void syncOne(QString windowId, double velocity, QString mainId, int remaining);

    DesktopWorkspaceController& m_workspace;
    WindowChannel& m_channel;
    engine::Clock& m_clock;
    Log m_log;
    Notice m_notice;
    QList<SecondaryWindowRecord> m_records;
};

// A secondary window's side.
class SecondaryWindowState {
public:
    QString mainWindowId() const { return m_mainWindowId; }
    double velocity() const { return m_velocity; }
    QVariant handleMainWindowMessage(const QString& method, const QVariant& argument);
    // Tells the main window to take `panelId` back and hides this window, even when the notice
    // failed. Failures go to `log`.
    void dockInToMainWindow(WindowChannel& channel, const QString& panelId,
                            const std::function<void(const QString&)>& log);

private:
    QString m_mainWindowId;
    double m_velocity = 0;
};

} // namespace app::workspace
