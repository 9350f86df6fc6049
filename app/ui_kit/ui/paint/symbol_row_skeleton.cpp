/*
 * Lays out and paints placeholder cards, and runs the animation that moves the light band over
 * them. blocks() derives the rectangles from the card alone, and paint() fills them twice, first
 * in the base colour and then with the band's gradient. SkeletonSweep holds the band position for
 * a whole view and repaints the viewport on each step. This code does not listen to the model, so
 * follow() has to be called after the rows change.
 */
#include "app/ui_kit/ui/paint/symbol_row_skeleton.h"

#include <QAbstractItemView>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

namespace {

constexpr double kPad = 12;
constexpr double kGap = 10;
constexpr double kBar = 10;

} // namespace

QColor SymbolRowSkeleton::baseColour(const ThemeColors& theme) {
    return theme.light ? QColor(128, 128, 128, 56) : withAlpha(theme.border, 0.55);
}

QColor SymbolRowSkeleton::highlightColour(const ThemeColors& theme) {
    return theme.light ? QColor(255, 255, 255, 140) : withAlpha(theme.border.lighter(140), 0.35);
}

// Splits the padded inside 1 : 3 : 3 with two gaps. A 324 x 64 card leaves 300 x 40, so a unit is
// (300 - 20) / 7 = 40 and the columns are 40, 120 and 120 wide. The order of the result matters:
// paint() takes index 1 for the circle.
QList<QRectF> SymbolRowSkeleton::blocks(const QRectF& card) {
    const QRectF inner = card.adjusted(kPad, kPad, -kPad, -kPad);
    const double unit = (inner.width() - 2 * kGap) / 7.0;
    const double h = inner.height();
    const QRectF left(inner.left(), inner.top(), unit, h);
    const QRectF middle(left.right() + kGap, inner.top(), 3 * unit, h);
    const QRectF right(middle.right() + kGap, inner.top(), 3 * unit, h);
    // Fits below the short bar with 4 between them: min(40, 40 - 10 - 4) = 26 in that example. On
    // a very low card it stops at 0 instead of going negative.
    const double circle = std::max(0.0, std::min(left.width(), h - kBar - 4));
    const double line = (h - 2 * 4) / 3.0;
    const double half = (middle.width() - kGap) / 2;
    QList<QRectF> out;
    out << QRectF(left.left(), left.top(), left.width() * 0.8, kBar)
        << QRectF(left.left(), left.bottom() - circle, circle, circle);
    for (int i = 0; i < 2; ++i) {
        // Centres each bar in its line. With h = 40 a line is 10.67 high, so the two bars start
        // about 0.33 and 15 below the top.
        const double y = middle.top() + i * (line + 4) + (line - kBar) / 2;
        out << QRectF(middle.left(), y, half * (i == 0 ? 0.9 : 0.7), kBar)
            << QRectF(middle.left() + half + kGap, y, half * (i == 0 ? 0.6 : 0.8), kBar);
    }
    out << QRectF(middle.left(), middle.bottom() - kBar, middle.width(), kBar);
    const double priceHeight = h - kBar - 6;
    out << QRectF(right.right() - right.width() * 0.6, right.top(), right.width() * 0.6,
                  priceHeight)
        << QRectF(right.right() - right.width() * 0.45, right.bottom() - kBar, right.width() * 0.45,
                  kBar);
    return out;
}

void SymbolRowSkeleton::paint(QPainter& p, const QRectF& card, const ThemeColors& theme,
                              double sweep) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme.cardOutline(), 1));
    p.setBrush(theme.surface);
    // The half-pixel inset puts the 1 wide outline on whole pixels and inside the card.
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    QPainterPath shapes;
    const QList<QRectF> parts = blocks(card);
    for (int i = 0; i < parts.size(); ++i) {
        if (i == 1) // the logo
            shapes.addEllipse(parts.at(i));
        else
            shapes.addRoundedRect(parts.at(i), 4, 4);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(baseColour(theme));
    p.drawPath(shapes);
    // The band: a third of the card wide, from just left of the card to just right of it.
    const double band = card.width() / 3;
    // At 300 wide the band is 100: sweep 0 puts it at -100, 0.5 at 100 and 1 at 300, so it is off
    // the card at both ends and the loop restarts unseen.
    const double x = card.left() - band + sweep * (card.width() + band);
    QLinearGradient light(QPointF(x, 0), QPointF(x + band, 0));
    const QColor high = highlightColour(theme);
    light.setColorAt(0.0, withAlpha(high, 0.0));
    light.setColorAt(0.5, high);
    light.setColorAt(1.0, withAlpha(high, 0.0));
    p.setBrush(light);
    // Filling the same path again keeps the band on the blocks; the card between them stays as it
    // is. Beyond the band the gradient continues its clear end colours.
    p.drawPath(shapes);
    p.restore();
}

SkeletonSweep::SkeletonSweep(QAbstractItemView* view)
    : QObject(view)
    , m_view(view)
    , m_anim(new QVariantAnimation(this)) {
    // of() finds an existing sweep by this name, so both strings must stay the same.
    setObjectName(QStringLiteral("skeletonSweep"));
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    m_anim->setDuration(SymbolRowSkeleton::kSweepMs);
    // Loops without end, so it runs until follow() stops it.
    m_anim->setLoopCount(-1);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_value = v.toDouble();
        m_view->viewport()->update();
    });
}

SkeletonSweep* SkeletonSweep::of(QAbstractItemView* view) {
    if (auto* sweep = view->findChild<SkeletonSweep*>(QStringLiteral("skeletonSweep"),
                                                      Qt::FindDirectChildrenOnly))
        return sweep;
    return new SkeletonSweep(view);
}

bool SkeletonSweep::isRunning() const {
    return m_anim->state() == QAbstractAnimation::Running;
}

void SkeletonSweep::follow() {
    const QAbstractItemModel* model = m_view->model();
    bool placeholders = false;
    // Looks at column 0 of the top-level rows and ends at the first placeholder. A view without a
    // model counts as having none, which stops the band.
    for (int r = 0; model && r < model->rowCount() && !placeholders; ++r)
        placeholders = model->index(r, 0).data(SymbolRowSkeleton::kRole).toBool();
    if (placeholders && !isRunning())
        m_anim->start();
    else if (!placeholders)
        m_anim->stop();
}

} // namespace app::ui_kit::ui
