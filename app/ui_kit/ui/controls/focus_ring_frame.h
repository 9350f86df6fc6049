#pragma once

#include <QWidget>

class QVariantAnimation;

namespace app::ui_kit::ui {

// Draws an accent outline around its content while keyboard focus is anywhere inside it. The
// outline fades in and out over 120 ms; focus moving between two fields inside keeps it lit.
class FocusRingFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 120;
    static constexpr double kRingWidth = 1.8;

    FocusRingFrame(QWidget* content, double radius, int spacing, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    bool isFocusedInside() const { return m_focused; }
    // 0 (transparent) .. 1 (full accent).
    double ringOpacity() const { return m_opacity; }
    bool isFading() const;

Q_SIGNALS:
    void focusedChanged(bool focused);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void onFocusChanged(QWidget* old, QWidget* now);

    QWidget* m_content;
    double m_radius;
    int m_spacing;
    bool m_focused = false;
    double m_opacity = 0;
    QVariantAnimation* m_anim;
};

} // namespace app::ui_kit::ui
