#pragma once

#include <QPointer>
#include <QWidget>

namespace engine {
class WindowManagerPlugin;
}

namespace app::ui_kit::ui {

// The maximise / restore button of the main window's own title bar. Its flag follows the window
// from the first moment (it asks the window manager at once) and through its events.
class CaptionMaximiseButton : public QWidget {
    Q_OBJECT
public:
    CaptionMaximiseButton(engine::WindowManagerPlugin* wm, int width, int height,
                          QWidget* parent = nullptr);
    bool isMaximisedShown() const { return m_maximised; }
    bool isHovered() const { return m_hovered; }
    // Stores the window's state; repaints only when it differs.
    void setMaximisedFlag(bool maximised);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPointer<engine::WindowManagerPlugin> m_wm;
    bool m_hovered = false;
    bool m_maximised = false;
};

// The caption drag area: dragging moves the window (unless full screen), a double click toggles
// maximise when allowed. Presses still reach the views behind it.
class CaptionDragArea : public QWidget {
    Q_OBJECT
public:
    CaptionDragArea(engine::WindowManagerPlugin* wm, bool doubleClickToMaximise,
                    QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QPointer<engine::WindowManagerPlugin> m_wm;
    bool m_doubleClick;
    bool m_pressed = false;
    QPointF m_pressPos;
};

} // namespace app::ui_kit::ui
