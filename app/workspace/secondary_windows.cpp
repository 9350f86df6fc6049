/*
 * Holds both ends of the talk between the main window and the panels docked out of it.
 * SecondaryWindows, in the main window, opens a window, records it and pushes "window_id" and then
 * "update_velocity" until the new window answers. SecondaryWindowState, in the other window,
 * stores both values and uses the stored id to send "dock_in" back. Everything passes through a
 * WindowChannel, whose plugin version turns numeric ids into text and failures into error texts.
 * Docking in therefore needs an earlier successful "window_id" call.
 */
#include "app/workspace/secondary_windows.h"

#include "app/workspace/desktop_workspace_controller.h"
#include "engine/api/clock.h"
#include "engine/api/plugins/multi_window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace app::workspace {

namespace {
using Answer = WindowChannel::Answer;

// A text as a JSON string literal, quotes and escapes included.
QString jsonString(const QString& text) {
    // QJsonDocument writes only arrays and objects at the top level, so the text is wrapped in an
    // array and the brackets are cut off: 31 becomes ["31"], 6 bytes, and mid(1, 4) leaves "31"
    // with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}
} // namespace

WindowChannel::~WindowChannel() = default;

PluginWindowChannel::PluginWindowChannel(engine::MultiWindowPlugin& plugin)
    : m_plugin(&plugin) {}

std::optional<QString> PluginWindowChannel::currentWindowId() const {
    if (!m_plugin)
        return std::nullopt;
    const auto d = m_plugin->currentWindowDefinition();
    if (!d)
        return std::nullopt;
    return QString::number(d->windowId);
}

std::optional<QString> PluginWindowChannel::createHidden(const QString& arguments) {
    if (!m_plugin)
        return std::nullopt;
    const qint64 id = m_plugin->createWindow(arguments);
    // A negative id is the plugin's sign that no window was created.
    if (id < 0)
        return std::nullopt;
    return QString::number(id);
}

bool PluginWindowChannel::show(const QString& windowId) {
    bool ok = false;
    // toLongLong gives 0 for text that is not a number, so without `ok` a bad id would address
    // window 0.
    const qint64 id = windowId.toLongLong(&ok);
    if (!ok || !m_plugin)
        return false;
    m_plugin->showWindow(id);
    // True means that the request was handed to the plugin, not that the window is seen on screen.
    return true;
}

bool PluginWindowChannel::hide(const QString& windowId) {
    bool ok = false;
    const qint64 id = windowId.toLongLong(&ok);
    if (!ok || !m_plugin)
        return false;
    m_plugin->closeWindow(id);
    return true;
}

QStringList PluginWindowChannel::windowIds() const {
    QStringList out;
    if (!m_plugin)
        return out;
    for (qint64 id : m_plugin->windowIds())
        out.append(QString::number(id));
    return out;
}

// syncOne searches these error texts to decide whether to retry, so they must change together with
// it. An invalid answer counts as an unregistered channel, even when a handler is set but refused
// the message.
WindowChannel::Answer PluginWindowChannel::invoke(const QString& windowId, const QString& method,
                                                  const QVariant& argument) {
    bool ok = false;
    const qint64 id = windowId.toLongLong(&ok);
    if (!ok || !m_plugin)
        return {{}, QStringLiteral("window %1 is not accessible").arg(windowId)};
    const QVariant answer = m_plugin->invokeMethod(id, method, argument);
    if (!answer.isValid())
        return {{}, QStringLiteral("CHANNEL_UNREGISTERED")};
    return {answer, {}};
}

void PluginWindowChannel::setHandler(Handler handler) {
    if (!m_plugin)
        return;
    // Wrapped in the lambda below, an empty handler would look like a set one and throw on the
    // first call.
    if (!handler) {
        m_plugin->setMethodHandler({});
        return;
    }
    m_plugin->setMethodHandler(
        [handler = std::move(handler)](qint64, const QString& method, const QVariant& argument) {
            return handler(method, argument);
        });
}

// Workspace, channel and clock are kept as references and must outlive this object. `log` is
// called without a test and must be set, while `notice` may be empty.
SecondaryWindows::SecondaryWindows(DesktopWorkspaceController& workspace, WindowChannel& channel,
                                   engine::Clock& clock, Log log, Notice notice, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_channel(channel)
    , m_clock(clock)
    , m_log(std::move(log))
    , m_notice(std::move(notice)) {}

void SecondaryWindows::openPanelInSecondaryWindow(const PanelWindow& panel,
                                                  const QVariantMap& extra) {
    // Asked for before anything is created, because the new window could not dock in without
    // learning this id.
    const auto mainId = m_channel.currentWindowId();
    if (!mainId) {
        m_log(QStringLiteral("Error opening window: Failed to get window definition"));
        return;
    }
    QJsonObject args{{QStringLiteral("name"), panel.title}, {QStringLiteral("id"), panel.id}};
    // insert replaces an existing key, so an "id" or "name" in `extra` wins over the panel's own.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        args.insert(it.key(), QJsonValue::fromVariant(it.value()));
    const QString text = QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact));
    const auto id = m_channel.createHidden(text);
    if (!id) {
        m_log(QStringLiteral("Error opening window: the window could not be created"));
        return;
    }
    if (!m_channel.show(*id)) {
        m_log(QStringLiteral("Error opening window: the window could not be shown"));
        return;
    }
    m_records.append({*id, panel.title});
    syncSecondaryWindows(0.0, *mainId);
}

void SecondaryWindows::dockOutAccountList(const AccountListArgument& argument) {
    static const QString kTitle = QStringLiteral("Account List");
    static const QString kPanel = QStringLiteral("31");
    // Drops the record of a window the user has closed, which would otherwise count as still
    // docked out. It also shows panel "31" again, so the visibility test further down sees the
    // current state.
    reconcileSecondaryWindows();
    for (const SecondaryWindowRecord& r : std::as_const(m_records))
        if (r.name == kTitle) {
            m_channel.show(r.id); // a window that cannot be raised still gets the notice
            if (m_notice)
                m_notice(QStringLiteral("Account List is already docked out"));
            return;
        }
    if (!argument)
        return;
    const PanelWindow* found = m_workspace.panel(kPanel);
    if (!found)
        return;
    // A copy: hiding the panel changes the workspace's list.
    const PanelWindow panel = *found;
    if (panel.isVisible)
        m_workspace.togglePanel(kPanel);
    openPanelInSecondaryWindow(panel, argument(m_workspace.screenSize()));
}

void SecondaryWindows::syncSecondaryWindows(double velocity, const QString& mainWindowId) {
    // Windows opened earlier are synchronised again.
    for (const SecondaryWindowRecord& r : std::as_const(m_records))
        syncOne(r.id, velocity, mainWindowId, kSyncAttempts);
}

// The texts are taken by value because a retry runs long after the caller's strings may be gone.
// The velocity is sent only after the id was accepted, and a retry starts again with the id, which
// does no harm as the receiver just overwrites it.
void SecondaryWindows::syncOne(QString windowId, double velocity, QString mainId, int remaining) {
    Answer answer = m_channel.invoke(windowId, QStringLiteral("window_id"), mainId);
    if (answer.error.isEmpty())
        answer = m_channel.invoke(windowId, QStringLiteral("update_velocity"), velocity);
    if (answer.error.isEmpty())
        return;
    // Only a window that is still starting is worth waiting for; any other error ends the attempts
    // at once.
    const bool notReady = answer.error.contains(QLatin1String("CHANNEL_UNREGISTERED")) ||
                          answer.error.contains(QLatin1String("not accessible"));
    if (!notReady) {
        m_log(QStringLiteral("Failed to sync with window %1 due to non-channel error: %2")
                  .arg(windowId, answer.error));
        return;
    }
    // With kSyncAttempts at 10, the first failure leaves 9 and the tenth leaves 0, which stops the
    // chain: ten tries with nine pauses of 2000 ms, about 18 seconds.
    --remaining;
    m_log(QStringLiteral("Window %1 channel abhi ready nahi hai. Retrying... Remaining: %2")
              .arg(windowId)
              .arg(remaining));
    if (remaining <= 0)
        return;
    QPointer<SecondaryWindows> self(this);
    m_clock.singleShot(kRetryMs, this, [self, windowId, velocity, mainId, remaining] {
        if (self)
            self->syncOne(windowId, velocity, mainId, remaining);
    });
}

// The returned value travels back to the calling window. An invalid one, for an unknown method or
// a malformed argument, reaches it as an error.
QVariant SecondaryWindows::handleSecondaryWindowMessage(const QString& method,
                                                        const QVariant& argument) {
    if (method == QLatin1String("message_from_secondary")) {
        if (m_notice)
            m_notice(QStringLiteral("Master sent: ") + argument.toString());
        return QStringLiteral("Acknowledged by Main Window");
    }
    if (method != QLatin1String("dock_in"))
        return {};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(argument.toString().toUtf8(), &error);
    const QJsonObject o = doc.object();
    // The parse error alone is not enough: an array parses well but gives an empty object, and
    // {"panel": "31", "windowId": 4} has a number where text is needed. Both fail the isString
    // tests.
    if (error.error != QJsonParseError::NoError || !o.value(QStringLiteral("panel")).isString() ||
        !o.value(QStringLiteral("windowId")).isString()) {
        // The secondary window logs the failed notice and hides itself anyway.
        m_log(QStringLiteral("dock_in: malformed argument"));
        return {};
    }
    const QString panel = o.value(QStringLiteral("panel")).toString();
    const QString windowId = o.value(QStringLiteral("windowId")).toString();
    // Only a recorded window is closed. An unknown id closes nothing, yet the panel is still
    // brought back below.
    for (const SecondaryWindowRecord& r : std::as_const(m_records))
        if (r.id == windowId) {
            m_channel.hide(r.id);
            break;
        }
    // With the record gone, a later reconcileSecondaryWindows no longer treats this window as one
    // that vanished.
    m_records.removeIf([&](const SecondaryWindowRecord& r) { return r.id == windowId; });
    if (const PanelWindow* p = m_workspace.panel(panel)) {
        // togglePanel flips the state, so calling it for a visible panel would hide it.
        if (!p->isVisible)
            m_workspace.togglePanel(panel);
        m_workspace.focusPanel(panel);
    }
    return QStringLiteral("docked-in");
}

void SecondaryWindows::reconcileSecondaryWindows() {
    const QStringList alive = m_channel.windowIds();
    QList<SecondaryWindowRecord> gone;
    for (const SecondaryWindowRecord& r : std::as_const(m_records))
        if (!alive.contains(r.id))
            gone.append(r);
    if (gone.isEmpty())
        return;
    // The records go before any panel is toggled, so a nested call from the workspace would find
    // nothing left to do. Example: with records 5 "Account List" and 6 "Orders" and only 1 and 6
    // alive, record 5 is removed and panel "31" is shown if hidden.
    m_records.removeIf([&](const SecondaryWindowRecord& r) { return !alive.contains(r.id); });
    for (const SecondaryWindowRecord& r : gone) {
        if (r.name != QLatin1String("Account List"))
            continue;
        const PanelWindow* p = m_workspace.panel(QStringLiteral("31"));
        if (p && !p->isVisible)
            m_workspace.togglePanel(QStringLiteral("31"));
    }
}

QVariant SecondaryWindowState::handleMainWindowMessage(const QString& method,
                                                       const QVariant& argument) {
    if (method == QLatin1String("update_velocity")) {
        // A QVariant holding text also claims to convert to double, so text is refused by its
        // type.
        if (!argument.canConvert<double>() || argument.typeId() == QMetaType::QString)
            return {};
        m_velocity = argument.toDouble();
        return QStringLiteral("Velocity synchronized in child window");
    }
    if (method == QLatin1String("window_id")) {
        if (argument.typeId() != QMetaType::QString)
            return {};
        m_mainWindowId = argument.toString();
        return QStringLiteral("Window ID synchronized in child window");
    }
    return {};
}

// `log` must be set, as it is called without a test. Hiding comes last because it closes the
// window from which the notice is sent.
void SecondaryWindowState::dockInToMainWindow(WindowChannel& channel, const QString& panelId,
                                              const std::function<void(const QString&)>& log) {
    const auto own = channel.currentWindowId();
    if (!own) {
        log(QStringLiteral("Dock in notify failed: Failed to get window definition"));
        return;
    }
    // Written as the main window reads it: one blank after each colon and after the comma.
    const QString text = QStringLiteral("{\"panel\": %1, \"windowId\": %2}")
                             .arg(jsonString(panelId), jsonString(*own));
    // An empty id means that no "window_id" message has arrived, so the error is made here without
    // a call.
    const Answer a = m_mainWindowId.isEmpty()
                         ? Answer{{}, QStringLiteral("the main window is not known yet")}
                         : channel.invoke(m_mainWindowId, QStringLiteral("dock_in"), text);
    // Any valid answer counts as success; its text is not compared with "docked-in".
    if (!a.error.isEmpty() || !a.value.isValid())
        log(QStringLiteral("Dock in notify failed: ") +
            (a.error.isEmpty() ? QStringLiteral("no answer") : a.error));
    if (!channel.hide(*own))
        log(QStringLiteral("Dock in hide failed: the window could not be hidden"));
}

} // namespace app::workspace
