#pragma once

#include <QAbstractButton>
#include <QColor>
#include <functional>
#include <optional>

namespace app::ui_kit::ui {

// The application's filled rounded button. Colours default to the palette's accent with white
// text; a disabled button shows the accent at 50 % and ignores taps.
class AppButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppButton(const QString& label, QWidget* parent = nullptr);

    void setOnTap(std::function<void()> fn) { m_onTap = std::move(fn); }
    void setBackgroundColour(std::optional<QColor> c);
    void setTextColour(std::optional<QColor> c);
    void setCornerRadius(double r);
    void setShadow(bool on);
    void setPadding(int horizontal, int vertical);
    void setFontSpec(double pixelSize, int weight);
    void setDisabled(bool disabled);
    // The drop shadow's strength (default black at 30 %, offset 2, blur 3, spread 1).
    void setShadowOpacity(double opacity) {
        m_shadowOpacity = opacity;
        update();
    }

    bool hasShadow() const { return m_shadow; }
    // The fill shown now (accent at 50 % while disabled).
    QColor effectiveFill() const;
    bool shadowVisible() const { return m_shadow && isEnabled(); }
    int outerMargin() const { return m_shadow ? m_shadowMargin : 0; }
    // The room kept around a shadowed button for its shadow: 5 unless set.
    void setShadowMargin(int margin) {
        m_shadowMargin = margin;
        updateGeometry();
        update();
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    std::function<void()> m_onTap;
    std::optional<QColor> m_background;
    std::optional<QColor> m_textColour;
    double m_radius = 10;
    bool m_shadow = false;
    int m_shadowMargin = 5;
    int m_padH = 20;
    int m_padV = 8;
    double m_fontSize = 16;
    int m_weight = 700;
    bool m_hover = false;
    double m_shadowOpacity = 0.30;
};

} // namespace app::ui_kit::ui
