#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

namespace engine {

// Options applied to a window when it is ready to show. Fields left empty are not applied.
struct WindowOptions {
    std::optional<QSizeF> size;
    std::optional<bool> centre;
    std::optional<QSizeF> minimumSize;
    std::optional<quint32> backgroundArgb;
    std::optional<QString> title;
    std::optional<QString> titleBarStyle; // "hidden" or "normal"
    std::optional<bool> windowButtonsVisible;
};

// Drives the top-level window of one engine.
class WindowManagerPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~WindowManagerPlugin() override;

    virtual void ensureInitialized() = 0;
    // When on, a close request emits closeRequested() instead of closing the window.
    virtual void setPreventClose(bool prevent) = 0;
    virtual bool isPreventClose() const = 0;
    virtual bool setIcon(const QString& path) = 0;
    // Leaves full-screen, maximised and minimised states, applies the options, then runs `ready`.
    virtual void waitUntilReadyToShow(const WindowOptions& options, std::function<void()> ready) = 0;

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void focus() = 0;
    virtual void centre() = 0;
    virtual void setHasShadow(bool shadow) = 0;
    virtual void setAsFrameless() = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isMinimized() const = 0;
    virtual bool isVisible() const = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void setSize(const QSizeF& size) = 0;
    virtual void setMinimumSize(const QSizeF& size) = 0;
    virtual void setBackgroundColor(quint32 argb) = 0;
    virtual void startDragging() = 0;
    // Closes the window for good (no close interception).
    virtual void destroy() = 0;
    virtual void close() = 0;

Q_SIGNALS:
    void closeRequested();
    void maximized();
    void unmaximized();
    void minimized();
    void restored();
    void focused();
    void blurred();
    void resized();
};

} // namespace engine
