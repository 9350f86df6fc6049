/*
 * Wraps the painter functions as widgets. Setters store the inputs and ask for an update, and
 * paintEvent() hands the stored inputs to the matching painter together with the widget's size.
 * Theme colours are looked up while painting rather than stored, so a repaint picks up the theme
 * of that moment. The split bar differs in that its ratio lives in a tween, whose steps drive the
 * repaints.
 */
#include "app/ui_kit/ui/paint/painter_views.h"

#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/paint_math/painter_geometry.h"
#include "app/ui_kit/paint_math/panel_preview.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/painters.h"
#include "engine/api/clock.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace app::ui_kit::ui {

ProgressRingView::ProgressRingView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("progressRing"));
    setAccessibleName(QStringLiteral("Progress ring"));
    setMinimumSize(12, 12);
}

void ProgressRingView::setValue(double value) {
    if (value == m_value)
        return;
    m_value = value;
    setAccessibleDescription(percentText(value));
    update();
}

// An empty optional brings back the theme default, which progressColour() and trackColour()
// resolve on each call.
void ProgressRingView::setColours(std::optional<QColor> progress, std::optional<QColor> track) {
    if (progress == m_progress && track == m_track)
        return;
    m_progress = progress;
    m_track = track;
    update();
}

QColor ProgressRingView::progressColour() const {
    return m_progress.value_or(ThemeColors::of(this).accent);
}

QColor ProgressRingView::trackColour() const {
    // The accent faded, so that the track shows on every surface the ring stands on.
    return m_track.value_or(withAlpha(ThemeColors::of(this).accent, 0.25));
}

QString ProgressRingView::percentText(double value) {
    // NaN and infinity read as "0.0%", so no "nan" or "inf" reaches the label or the accessible
    // description.
    const double shown = std::isfinite(value) ? value : 0.0;
    return QString::number(shown * 100, 'f', 1) + QLatin1Char('%');
}

void ProgressRingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintProgressRing(p, QSizeF(size()), m_value, progressColour(), trackColour());
}

// The bar starts at an even split of 0.5. The tween is a child of this widget, so it is freed with
// it.
SplitBarView::SplitBarView(QWidget* parent, ScreenScale scale)
    : QWidget(parent)
    , m_scale(scale)
    , m_slide(new paint_math::ClockTween(engine::SystemClock::instance(), kSlideMs,
                                         paint_math::ClockTween::easeInOutCubic(), 0.5, this)) {
    setObjectName(QStringLiteral("splitBar"));
    setAccessibleName(QStringLiteral("Split bar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The scaled height is rounded to whole pixels and kept at 1 or more, so a small screen factor
    // cannot make the bar vanish.
    setFixedHeight(std::max(1, int(std::lround(m_scale.h(4)))));
    connect(m_slide, &paint_math::ClockTween::valueChanged, this, [this] { update(); });
}

// Out-of-range ratios are clamped (1.3 becomes 1) and non-finite ones become 0. After this call
// ratio() gives the new target, while shownRatio() may still be on its way there.
void SplitBarView::setRatio(double ratio) {
    const double next = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0.0;
    if (!isVisible())
        m_slide->jumpTo(next); // nothing to watch slide yet
    else
        m_slide->animateTo(next);
    update();
}

double SplitBarView::ratio() const {
    return m_slide->target();
}

double SplitBarView::shownRatio() const {
    return m_slide->value();
}

void SplitBarView::setClock(engine::Clock& clock) {
    m_slide->setClock(clock);
}

QSize SplitBarView::sizeHint() const {
    return QSize(200, height());
}

void SplitBarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Draws the tween's current value, not its target; that is what makes the slide visible.
    paintSplitBar(p, QSizeF(size()), m_slide->value(), ThemeColors::of(this).surface, slant(),
                  dividerWidth(), m_scale.r(2));
}

SparklineView::SparklineView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sparkline"));
    setAccessibleName(QStringLiteral("Sparkline"));
    setMinimumHeight(24);
}

void SparklineView::setValues(const std::vector<double>& values, const QColor& line) {
    // Must be worked out before the members are overwritten, as it compares the old picture's
    // inputs with the new ones.
    const bool repaint =
        paint_math::sparklineNeedsRepaint(m_values, m_line.rgba(), values, line.rgba());
    // Stored even when no repaint is asked for, so values() and the next paint for another reason
    // use the newest data.
    m_values = values;
    m_line = line;
    if (repaint) {
        ++m_repaints;
        update();
    }
}

void SparklineView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSparkline(p, QSizeF(size()), m_values, m_line);
}

PanelPreviewView::PanelPreviewView(const QString& panelId, const QColor& accent, const QColor& ink,
                                   bool active, QWidget* parent)
    : QWidget(parent)
    , m_id(panelId)
    , m_accent(accent)
    , m_ink(ink)
    , m_active(active) {
    setObjectName(QStringLiteral("panelPreview_") + panelId);
    // The tile around it takes the clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PanelPreviewView::setLook(const QColor& accent, const QColor& ink, bool active) {
    // Both sides carry the same id, so only the colours and the active flag can differ here.
    const paint_math::PanelPreviewInputs before{m_id, m_accent.rgba(), m_ink.rgba(), m_active};
    const paint_math::PanelPreviewInputs after{m_id, accent.rgba(), ink.rgba(), active};
    m_accent = accent;
    m_ink = ink;
    m_active = active;
    if (paint_math::panelPreviewNeedsRepaint(before, after))
        update();
}

void PanelPreviewView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintPanelPreview(p, QSizeF(size()), m_id, m_accent, m_ink, m_active,
                      ThemeColors::of(this).light);
}

} // namespace app::ui_kit::ui
