#pragma once

#include <QProxyStyle>

namespace app::core::ui {

// The style the program's own controls are drawn with: the application's style, with one look
// for a disabled button, tool button, check box or radio button wherever it sits. Many controls
// take a colour of their own for their label (a red "Cancel All"), set for every colour group,
// so the palette's muted disabled text never reaches them and a disabled control looked live.
// Here a disabled one is drawn at kDisabledOpacity, whatever its colours.
class DisabledLookStyle final : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr double kDisabledOpacity = 0.4;
    explicit DisabledLookStyle(QStyle* base = nullptr);

    // Puts this style in front of the application's style once; later calls do nothing.
    static void install();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

} // namespace app::core::ui
