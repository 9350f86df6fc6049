#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace app::ui_kit::ui {

// A wrapper around one child: while the mouse is over it an outline 1.8 units wide in the
// theme's accent colour eases in over 120 ms around the child, and eases out to transparent when
// the mouse leaves. The corner radius and the padding between outline and child are the
// creator's.
class HoverOutlineBox final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 120;
    static constexpr double kOutlineWidth = 1.8;
    HoverOutlineBox(QWidget* child, double radius, int padding, QWidget* parent = nullptr);

    // The mouse region's report; one equal to the current state changes nothing.
    void setOutlineBoxHovered(bool hovered);
    bool hovered() const { return m_hovered; }
    // The outline's colour as drawn now (transparent when not hovered, once the fade is over).
    QColor outlineColour() const;
    QWidget* child() const { return m_child; }

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* m_child;
    double m_radius;
    bool m_hovered = false;
    double m_shown = 0; // 0 transparent .. 1 full accent
    QPointer<QVariantAnimation> m_fade;
};

} // namespace app::ui_kit::ui
