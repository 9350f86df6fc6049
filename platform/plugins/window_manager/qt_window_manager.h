#pragma once

#include "engine/api/plugins/window_manager.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// Window manager over a QWidget top-level window.
class QtWindowManager final : public engine::WindowManagerPlugin {
    Q_OBJECT
public:
    explicit QtWindowManager(QWidget* window, QObject* parent = nullptr);

    void ensureInitialized() override;
    void setPreventClose(bool prevent) override { m_preventClose = prevent; }
    bool isPreventClose() const override { return m_preventClose; }
    bool setIcon(const QString& path) override;
    void waitUntilReadyToShow(const engine::WindowOptions& options,
                              std::function<void()> ready) override;
    void show() override;
    void hide() override;
    void focus() override;
    void centre() override;
    void setHasShadow(bool shadow) override;
    void setAsFrameless() override;
    void maximize() override;
    void unmaximize() override;
    void minimize() override;
    void restore() override;
    bool isMaximized() const override;
    bool isMinimized() const override;
    bool isVisible() const override;
    void setTitle(const QString& title) override;
    void setSize(const QSizeF& size) override;
    void setMinimumSize(const QSizeF& size) override;
    void setBackgroundColor(quint32 argb) override;
    void startDragging() override;
    void destroy() override;
    void close() override;

    // What was last asked of the window (the offscreen platform ignores moves and maximise, so
    // tests look at the request).
    const engine::WindowOptions& lastOptions() const { return m_lastOptions; }
    bool hasShadow() const { return m_shadow; }
    bool centreRequested() const { return m_centreRequested; }
    bool maximizeRequested() const { return m_maximizeRequested; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyOptions(const engine::WindowOptions& options);
    QPointer<QWidget> m_window;
    bool m_preventClose = false;
    bool m_closing = false;
    bool m_shadow = true;
    bool m_centreRequested = false;
    bool m_maximizeRequested = false;
    bool m_showPending = false;
    bool m_focusPending = false;
    engine::WindowOptions m_lastOptions;
};

} // namespace platform
