#pragma once

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QRectF>
#include <QWidget>

class QAbstractItemView;
class QPainter;
class QVariantAnimation;

namespace app::ui_kit::ui {

// The grey placeholder card of a symbol row, shown while its list is still empty: on the left
// a short bar over a circle (the logo), in the middle two lines of two bars over a long bar, on
// the right a large block (the price) over a bar, in the shares 1 : 3 : 3 of a symbol row.
// A lighter band sweeps across it from left to right.
struct SymbolRowSkeleton {
    static constexpr int kHeight = 64;
    static constexpr int kSweepMs = 1500;
    // Marks a list item that stands in for a row (a truth value under this role).
    static constexpr int kRole = Qt::UserRole + 0x5E1;

    // The block and band colours of the theme: a theme colour and a fainter tint of it on the
    // dark themes, a translucent grey and a translucent white on the light one.
    static QColor baseColour(const ThemeColors& theme);
    static QColor highlightColour(const ThemeColors& theme);
    // The blocks inside `card`, left column first.
    static QList<QRectF> blocks(const QRectF& card);
    // Draws one placeholder card; `sweep` (0..1) is where the band stands across it.
    static void paint(QPainter& p, const QRectF& card, const ThemeColors& theme, double sweep);
};

// Keeps the band of a view's placeholder rows moving: repaints the viewport on every step while
// any item of the view carries SymbolRowSkeleton::kRole, and stops once none does.
class SkeletonSweep final : public QObject {
    Q_OBJECT
public:
    explicit SkeletonSweep(QAbstractItemView* view);
    // The sweep of the view, made on first use and owned by the view.
    static SkeletonSweep* of(QAbstractItemView* view);
    double value() const { return m_value; }
    bool isRunning() const;
    // Starts or stops the band after the view's rows changed.
    void follow();

private:
    QAbstractItemView* m_view;
    QVariantAnimation* m_anim;
    double m_value = 0;
};

} // namespace app::ui_kit::ui
