#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace engine {

struct WindowDefinition {
    qint64 windowId = 0; // 0 is the main window
    QString arguments;   // the launch argument (a JSON text) of a secondary window
};

// Secondary windows in the same process, each with its own engine and application instance, and
// method calls between windows.
class MultiWindowPlugin : public QObject {
    Q_OBJECT
public:
    using MethodHandler = std::function<QVariant(qint64 fromWindowId, const QString& method,
                                                 const QVariant& arguments)>;
    using QObject::QObject;
    ~MultiWindowPlugin() override;

    // Opens a new window whose application starts with {"multi_window", id, arguments}.
    // Returns the new window's id, or -1 when it could not be created.
    virtual qint64 createWindow(const QString& arguments) = 0;
    virtual std::optional<WindowDefinition> currentWindowDefinition() const = 0;
    virtual QList<qint64> windowIds() const = 0;
    // Calls `method` on the target window's handler; an unknown window gives an invalid QVariant.
    virtual QVariant invokeMethod(qint64 targetWindowId, const QString& method,
                                  const QVariant& arguments) = 0;
    virtual void setMethodHandler(MethodHandler handler) = 0;
    // Brings an open window to the front; a window still waiting for its first frame shows
    // itself then.
    virtual void showWindow(qint64 windowId) = 0;
    // Ends the window and its application on a later turn of the event loop, so that a window
    // may close itself (or be closed) from inside one of its own calls.
    virtual void closeWindow(qint64 windowId) = 0;

Q_SIGNALS:
    // A window of the process opened or ended; raised on every other window's plugin.
    void windowsChanged();
};

} // namespace engine
