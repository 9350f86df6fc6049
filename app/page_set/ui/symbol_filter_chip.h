#pragma once

#include <QAbstractButton>
#include <QIcon>

class QVariantAnimation;

namespace app::page_set::ui {

// The symbol search page's filter chip ("All", "Shariah Compliant"): a rounded, outlined chip
// that is filled and outlined in the accent colour while it is the active filter. The chip is
// checkable; a click anywhere on it is a tap.
class SymbolFilterChip final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kRadius = 20;
    static constexpr int kIconSize = 26;
    static constexpr int kIconGap = 12;
    static constexpr int kPadding = 14;
    static constexpr int kAnimationMs = 200;

    explicit SymbolFilterChip(const QString& label, const QIcon& icon = {},
                              QWidget* parent = nullptr);

    // Where the label starts: right after the padding without an icon.
    int labelLeft() const;
    // The colours of the current state's end (not of an animation step).
    QColor borderColor() const;
    QColor fillColor() const;
    QColor labelColor() const;
    QColor iconColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVariantAnimation* m_blend = nullptr;
};

} // namespace app::page_set::ui
