#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace engine {
class WindowManagerPlugin;
}

namespace app::ui_kit::ui {

// The caption of a full-window screen of the frameless main window: a strip 72 high across the
// top that moves the window when dragged (a double click does nothing), and the close button,
// 50 x 50, 10 in from the top right, which asks the window manager to close the window (its
// listener turns that into the close confirmation). Both follow the page's width and stay
// above its content.
class PageCaption : public QObject {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 72;
    static constexpr int kButtonSize = 50;
    static constexpr int kButtonInset = 10;

    // `namePrefix` names the two controls for tests ("securityDragStrip", ...).
    PageCaption(engine::WindowManagerPlugin* windowManager, QWidget& page,
                const QString& namePrefix);
    ~PageCaption() override;
    QWidget* dragStrip() const { return m_strip; }
    QWidget* closeButton() const { return m_close; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget& m_page;
    QPointer<QWidget> m_strip;
    QPointer<QWidget> m_close;
};

} // namespace app::ui_kit::ui
