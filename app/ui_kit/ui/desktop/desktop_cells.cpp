/*
 * Paints and lays out a set of small desktop widgets, from change pills and count tabs to the
 * update overlay. Setters and mouse handlers change a field or start an animation; each
 * animation's value signal calls update(), and paintEvent draws whatever state holds at that
 * moment. Theme colours are looked up at paint time rather than stored, so a repaint is enough to
 * pick up another theme. Size hints and painting measure text separately, so fonts, gaps and
 * paddings have to be changed in both places together. Taps go out through callbacks or the window
 * manager, and the owner decides what follows.
 */
#include "app/ui_kit/ui/desktop/desktop_cells.h"

#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "engine/api/clock.h"
#include "engine/api/plugins/window_manager.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

namespace dr = app::ui_kit::display_rules;

paint_math::ClockTween::Curve tabStyleCurve() {
    return paint_math::ClockTween::cubic(0.645, 0.045, 0.355, 1.0);
}

// The shown text, arrow included, is built once here from text and change; there is no setter for
// it, so a new value needs a new pill.
ChangePill::ChangePill(const QString& text, double change, bool filled, QWidget* parent)
    : QWidget(parent)
    , m_change(change)
    , m_filled(filled)
    , m_shown(dr::changePillText(text, change)) {
    setFont(kitFont(13, 600));
}

QColor ChangePill::signColour() const {
    const ThemeColors t = ThemeColors::of(this);
    switch (dr::changeSign(m_change)) {
    case dr::ChangeSign::rising:
        return t.rising();
    case dr::ChangeSign::falling:
        return t.falling();
    case dr::ChangeSign::flat:
        return t.text;
    }
    // Reached only if changeSign returned something outside the three cases; it falls back to the
    // flat colour.
    return t.text;
}

int ChangePill::minimumPillWidth() const {
    return measureChangePillWidth(font());
}

QSize ChangePill::sizeHint() const {
    const QFontMetricsF fm(font());
    return QSize(changePillWidth(font(), m_shown), int(std::ceil(fm.height())) + 4);
}

void ChangePill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // An override set by setTextColour replaces the ink only; the fill of a filled pill keeps the
    // sign colour.
    const QColor sign = signColour();
    paintChangePill(p, QRectF(rect()), m_shown, sign, m_filled, m_textColour.value_or(sign),
                    font());
}

// Widths are remembered per QFont::key(), so pills of one style get the same minimum without
// measuring again. The table is a function static without a lock, so calls have to stay on one
// thread.
int measureChangePillWidth(const QFont& font) {
    static QHash<QString, int> measured;
    const QString key = font.key();
    auto it = measured.constFind(key);
    if (it != measured.constEnd())
        return *it;
    // The check runs before the insert, so the table holds at most 65 entries; the next new font
    // then empties it, and widths are measured again on demand.
    if (measured.size() > 64)
        measured.clear(); // a handful of styles in practice
    const QFontMetricsF fm(font);
    const int w =
        int(std::ceil(fm.horizontalAdvance(QString(QChar(0x25B2)) + QStringLiteral(" +10.00")))) +
        12;
    measured.insert(key, w);
    return w;
}

int changePillWidth(const QFont& font, const QString& shown) {
    const QFontMetricsF fm(font);
    // The 12 is the 6 px at each side that paintChangePill cuts off before drawing. Text 41.3 wide
    // gives 42 + 12 = 54, but if the reference width is 60 the pill stays at 60, which keeps a
    // column aligned.
    return std::max(int(std::ceil(fm.horizontalAdvance(shown))) + 12, measureChangePillWidth(font));
}

void paintChangePill(QPainter& p, const QRectF& box, const QString& shown, const QColor& sign,
                     bool filled, const QColor& ink, const QFont& font) {
    // The painter belongs to the caller, which may be painting a whole grid, so pen, brush, font
    // and render hint are restored at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(sign, 0.14));
        p.drawRoundedRect(box, 4, 4);
    }
    p.setPen(ink);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const QRectF text = box.adjusted(6, 0, -6, 0);
    // A box narrower than 12 px leaves a negative text width; the clamp to 0 keeps that out of
    // elidedText.
    p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
               fm.elidedText(shown, Qt::ElideRight, std::max(0.0, text.width())));
    p.restore();
}

// The style tween starts at its end value, 1 for a selected tab and 0 otherwise, so a new tab
// appears in its final look without easing.
CountTabItem::CountTabItem(int index, const QString& label, int count, bool selected,
                           std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent)
    , m_index(index)
    , m_label(label)
    , m_count(count)
    , m_selected(selected)
    , m_onTap(std::move(onTap))
    , m_style(new paint_math::ClockTween(engine::SystemClock::instance(), kStyleMs, tabStyleCurve(),
                                         selected ? 1.0 : 0.0, this)) {
    setCursor(Qt::PointingHandCursor);
    connect(m_style, &paint_math::ClockTween::valueChanged, this, [this] { update(); });
}

QString CountTabItem::badgeText() const {
    return dr::countBadgeText(m_count);
}

// The badge's width is part of the size hint, so a new count needs a new layout as well as a
// repaint.
void CountTabItem::setCount(int count) {
    m_count = count;
    updateGeometry();
    update();
}

void CountTabItem::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    // A tab that is not visible, also because a parent is hidden, takes the new look at once;
    // otherwise it would be caught mid-animation when shown.
    if (isVisible())
        m_style->animateTo(selected ? 1.0 : 0.0);
    else
        m_style->jumpTo(selected ? 1.0 : 0.0);
    update();
}

void CountTabItem::setClock(engine::Clock& clock) {
    m_style->setClock(clock);
}

double CountTabItem::selectedness() const {
    return m_style->value();
}

QColor CountTabItem::shownLabelColour() const {
    return blendColours(ThemeColors::of(this).text, Qt::white, m_style->value());
}

// The weight follows the tween: 500 at rest, 600 halfway, 700 when selected.
int CountTabItem::shownLabelWeight() const {
    return int(std::lround(500 + 200 * m_style->value()));
}

// Takes the badge with its 12 px padding and a further 14 px off the tab's width, of which 6 is
// the gap that paintEvent puts before the badge. A 100 px tab with badge text 14 wide leaves 100 -
// 26 - 14 = 60 for the label.
double CountTabItem::labelRoom() const {
    const QString badge = badgeText();
    const double badgeW =
        badge.isEmpty() ? 0 : QFontMetricsF(kitFont(this, 11, 700)).horizontalAdvance(badge) + 12;
    return width() - badgeW - 14.0;
}

// Steps down one pixel at a time from 13 until the label fits labelRoom(). It stops at 10 even if
// the label is still too wide, and paintEvent then cuts it with an ellipsis. The returned font
// carries the current animated weight, while the fit is tested at 700.
QFont CountTabItem::shownLabelFont() const {
    const double room = labelRoom();
    int px = kLabelPixels;
    QFont f = kitFont(this, px, shownLabelWeight());
    // Sized for the selected (boldest) weight, so the label keeps its size when selected.
    while (px > kMinLabelPixels &&
           QFontMetricsF(kitFont(this, px, 700)).horizontalAdvance(m_label) > room) {
        --px;
        f = kitFont(this, px, shownLabelWeight());
    }
    return f;
}

// Measured at the boldest weight, so selecting a tab does not change its hint. At the hinted width
// labelRoom() is at least the label's full width: without a badge it is label + 16 - 14, so the
// font stays at 13.
QSize CountTabItem::sizeHint() const {
    const QFontMetricsF fm(kitFont(this, kLabelPixels, 700));
    double w = fm.horizontalAdvance(m_label) + 16;
    if (!badgeText().isEmpty()) {
        w += 6 + fm.horizontalAdvance(badgeText()) + 12;
    }
    return QSize(int(std::ceil(w)), 36);
}

void CountTabItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const double v = m_style->value();
    const QFont f = shownLabelFont();
    const QFontMetricsF fm(f);
    const QString badge = badgeText();
    const QFont bf = kitFont(this, 11, 700);
    const QFontMetricsF bfm(bf);
    const double badgeW = badge.isEmpty() ? 0 : bfm.horizontalAdvance(badge) + 12;
    const double labelW = std::min(fm.horizontalAdvance(m_label), labelRoom());
    // Label, gap and badge are centred as one group. With a width of 100, a label of 40 and a
    // badge of 20, x is (100 - 40 - 26) / 2 = 17 and the badge starts at 17 + 40 + 6 = 63.
    double x = (width() - labelW - (badge.isEmpty() ? 0 : 6 + badgeW)) / 2;
    p.setFont(f);
    p.setPen(shownLabelColour());
    // The extra pixel keeps rounding from eliding a label that fits exactly.
    p.drawText(QRectF(x, 0, labelW + 1, height()), Qt::AlignVCenter,
               fm.elidedText(m_label, Qt::ElideRight, labelW + 1));
    if (!badge.isEmpty()) {
        x += labelW + 6;
        const QRectF b(x, (height() - bfm.height() - 2) / 2, badgeW, bfm.height() + 2);
        p.setPen(Qt::NoPen);
        // The badge's fill and text turn from accent to white with the same v as the label, so all
        // parts of the tab change together.
        p.setBrush(blendColours(withAlpha(t.accent, 0.15), withAlpha(Qt::white, 0.25), v));
        p.drawRoundedRect(b, 10, 10);
        p.setFont(bf);
        p.setPen(blendColours(t.accent, Qt::white, v));
        p.drawText(b, Qt::AlignCenter, badge);
    }
}

// Only reports the index; the tab does not select itself, so the owner has to call setSelected for
// the look to change.
void CountTabItem::mouseReleaseEvent(QMouseEvent*) {
    if (m_onTap) {
        m_onTap(m_index);
    }
}

// One animation drives m_t between 0 and 1 in both directions; m_t scales the hover tint and
// nothing else in the row.
AlertRow::AlertRow(const QString& time, const QString& message, const QColor& colour,
                   QWidget* parent)
    : QWidget(parent)
    , m_time(time)
    , m_message(message)
    , m_colour(colour)
    , m_anim(new QVariantAnimation(this)) {
    m_anim->setDuration(120);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_t = v.toDouble();
        update();
    });
    setAttribute(Qt::WA_Hover);
}

QString AlertRow::timeText() const {
    return dr::alertTimeText(m_time);
}

// Fully hovered the row has 7 % of its own colour, halfway 3.5 %, and at rest the fill is fully
// transparent.
QColor AlertRow::currentFill() const {
    return withAlpha(m_colour, 0.07 * m_t);
}

namespace {

// The row's inner space: 8 at the sides, 6 above and below (3 in a compact list); the bar, 3 wide,
// and the gaps of 8 after it and 10 before the time.
constexpr double kAlertSide = 8, kAlertBarAndGap = 3 + 8, kAlertTimeGap = 10;
constexpr double kAlertLineHeight = 1.3;

} // namespace

// Gives the left edge, top and width of the text column; the height is 0 because callers step down
// by lineHeight() themselves. For a row 360 wide with a time 30 wide, left is 8 + 11 = 19 and the
// width is 360 - 19 - 10 - 30 - 8 = 293. The minimum of 1 keeps the wrapping width positive in a
// very narrow row.
QRectF AlertRow::messageRect(double width) const {
    const QFontMetricsF sfm(kitFont(this, 11, 400));
    const double timeW = sfm.horizontalAdvance(timeText());
    const double left = kAlertSide + kAlertBarAndGap;
    return QRectF(left, m_vertical,
                  std::max(1.0, width - left - kAlertTimeGap - timeW - kAlertSide), 0);
}

QStringList AlertRow::messageLines(double width) const {
    // Wrapped at word boundaries into the message's width; every line is shown, however many.
    QStringList lines;
    const QFont body = kitFont(this, 13, 500);
    QTextLayout layout(m_message, body);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    const double w = messageRect(width).width();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line's text range is settled only once it has a width, so this has to come before
        // textStart and textLength are read and before the next createLine. Trimming drops the
        // space left at a wrap point.
        line.setLineWidth(w);
        lines << m_message.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Rounded up to whole pixels and used by both heightForWidth and paintEvent, so the height asked
// for matches the lines drawn.
double AlertRow::lineHeight() const {
    return std::ceil(QFontMetricsF(kitFont(this, 13, 500)).height() * kAlertLineHeight);
}

void AlertRow::setVerticalPadding(double padding) {
    if (m_vertical == padding)
        return;
    m_vertical = padding;
    updateGeometry();
    update();
}

bool AlertRow::hasHeightForWidth() const {
    return true;
}

// Three lines at a line height of 21 with padding 6 give 63 + 12 = 75. An empty line list counts
// as one line, and the time's height, with the 2 px it is pushed down when painted, sets a floor.
int AlertRow::heightForWidth(int width) const {
    const int lines = std::max<int>(1, int(messageLines(width).size()));
    const double time = QFontMetricsF(kitFont(this, 11, 400)).height() + 2;
    return int(std::ceil(std::max(lines * lineHeight(), time) + 2 * m_vertical));
}

QSize AlertRow::sizeHint() const {
    // Before the first layout there may be no width yet; 360 stands in so that the wrapped height
    // is still plausible.
    const int w = width() > 0 ? width() : 360;
    return QSize(360, heightForWidth(w));
}

void AlertRow::enterEvent(QEnterEvent*) {
    m_hover = true;
    // Restarting from the current m_t avoids a jump when the pointer returns mid-fade: left at
    // 0.4, the tint climbs from 0.4 to 1. leaveEvent mirrors this towards 0.
    m_anim->stop();
    m_anim->setStartValue(m_t);
    m_anim->setEndValue(1.0);
    m_anim->start();
}

void AlertRow::leaveEvent(QEvent*) {
    m_hover = false;
    m_anim->stop();
    m_anim->setStartValue(m_t);
    m_anim->setEndValue(0.0);
    m_anim->start();
}

void AlertRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    p.setPen(Qt::NoPen);
    p.setBrush(currentFill());
    p.drawRoundedRect(QRectF(rect()), 6, 6);
    p.setBrush(m_colour);
    // The literal 8 and 3 repeat kAlertSide and the bar width inside kAlertBarAndGap; change them
    // together or the text drifts from the bar.
    p.drawRoundedRect(QRectF(8, m_vertical, 3, height() - 2 * m_vertical), 3, 3);
    const QFont small = kitFont(this, 11, 400);
    const QFontMetricsF sfm(small);
    const QString time = timeText();
    const double timeW = sfm.horizontalAdvance(time);
    p.setFont(kitFont(this, 13, 500));
    // The notice colours are fixed (a deep blue for a buy fill): the text takes the theme's
    // readable form of its colour, the bar keeps the colour itself.
    p.setPen(t.readable(m_colour));
    const QRectF msg = messageRect(width());
    const double lh = lineHeight();
    const QStringList lines = messageLines(width());
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRectF(msg.left(), msg.top() + i * lh, msg.width(), lh),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    p.setFont(small);
    p.setPen(t.text);
    p.drawText(QRectF(width() - kAlertSide - timeW, m_vertical + 2, timeW + 1, lh),
               Qt::AlignVCenter, time);
}

// A shadowed card has a fixed radius of 16, whatever radius was passed in. Its layout margins grow
// to 40 at the sides and 26 on top, against 12 for a plain card, because the shadow is drawn
// inside the widget's own rectangle.
GlassCard::GlassCard(QWidget* content, double radius, const QColor& tint, bool shadowed,
                     QWidget* parent)
    : QWidget(parent)
    , m_radius(shadowed ? 16 : radius)
    , m_tint(tint)
    , m_shadowed(shadowed) {
    auto* l = new QVBoxLayout(this);
    const int m = shadowed ? 28 : 0; // room for the shadow
    l->setContentsMargins(m + 12, m / 2 + 12, m + 12, m + 20);
    if (content) {
        l->addWidget(content);
    }
}

void GlassCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    QRectF card = QRectF(rect());
    if (m_shadowed) {
        // This inset has to agree with the constructor's margins: 40 - 28 and 26 - 14 both leave
        // the content 12 px inside the card's sides and top.
        card = card.adjusted(28, 14, -28, -44);
        drawSoftShadow(p, card, m_radius, QColor(0, 0, 0, t.light ? 46 : 115), QPointF(0, 12), 32);
    }
    // The blur behind the card is left out: a translucent fill of the same tint reads the same
    // at a fraction of the cost on the software raster.
    p.setPen(QPen(t.cardOutline(), 1));
    p.setBrush(withAlpha(m_tint, 0.72));
    // The outline is 1 px wide and centred on the path, so a half-pixel inset keeps it within the
    // card and on whole pixels.
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

WorkspaceBackground::WorkspaceBackground(QWidget* content, bool glassMode, QWidget* parent)
    : QWidget(parent)
    , m_glass(glassMode) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (content) {
        l->addWidget(content);
    }
}

void WorkspaceBackground::setGlassMode(bool on) {
    if (on != m_glass) {
        m_glass = on;
        update();
    }
}

// Layers are painted bottom up: an opaque surface first, then in glass mode a vertical glow, then
// side fades that cover the glow's edges. The order matters because each fill covers the ones
// before it.
void WorkspaceBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ThemeColors t = ThemeColors::of(this);
    p.fillRect(rect(), t.surface);
    if (!m_glass) {
        return;
    }
    // Scales each glow stop for light themes: the top one falls from 0.62 to 0.186.
    const double k = t.light ? 0.3 : 1.0;
    QLinearGradient v(0, 0, 0, height());
    v.setColorAt(0, withAlpha(QColor(0xFFB8F0EA), 0.62 * k));
    v.setColorAt(0.05, withAlpha(QColor(0xFFB8F0EA), 0.40 * k));
    v.setColorAt(0.13, withAlpha(QColor(0xFF17A398), 0.30 * k));
    v.setColorAt(0.28, withAlpha(QColor(0xFF17A398), 0.14 * k));
    v.setColorAt(0.42, withAlpha(QColor(0xFF17A398), 0.04 * k));
    // The fade ends in the same teal at alpha 0, so it thins out without shifting in hue.
    v.setColorAt(0.58, withAlpha(QColor(0xFF17A398), 0));
    v.setColorAt(1.0, withAlpha(QColor(0xFF17A398), 0));
    p.fillRect(rect(), v);
    // Opaque surface at both edges and clear between 18 % and 66 % of the width, so the glow shows
    // mainly in the middle, with a longer fade on the right.
    QLinearGradient h(0, 0, width(), 0);
    h.setColorAt(0, t.surface);
    h.setColorAt(0.18, withAlpha(t.surface, 0));
    h.setColorAt(0.66, withAlpha(t.surface, 0));
    h.setColorAt(1.0, t.surface);
    p.fillRect(rect(), h);
    if (!t.light) {
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0.4, QColor(0, 0, 0, 0));
        shade.setColorAt(0.75, QColor(0x14000000));
        shade.setColorAt(1.0, QColor(0x2B000000));
        p.fillRect(rect(), shade);
    }
}

CaptionButton::CaptionButton(Kind kind, engine::WindowManagerPlugin* windowManager,
                             std::function<void()> onTap, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_wm(windowManager)
    , m_onTap(std::move(onTap))
    , m_fill(new paint_math::ClockTween(engine::SystemClock::instance(), kHoverMs, {}, 0, this)) {
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    connect(m_fill, &paint_math::ClockTween::valueChanged, this, [this] { update(); });
}

void CaptionButton::setClock(engine::Clock& clock) {
    m_fill->setClock(clock);
}

QColor CaptionButton::hoverFill() const {
    const bool light = ThemeColors::of(this).light;
    const QColor full = light ? QColor(0, 0, 0, 20) : QColor(255, 255, 255, 31);
    // The full tint's own alpha is scaled by the tween, so 31 of 255 becomes about 6 % halfway
    // through the fade.
    return withAlpha(full, full.alphaF() * m_fill->value());
}

void CaptionButton::enterEvent(QEnterEvent*) {
    m_hover = true;
    m_fill->animateTo(1.0);
}

void CaptionButton::leaveEvent(QEvent*) {
    m_hover = false;
    m_fill->animateTo(0.0);
}

// For the close button a callback replaces the window manager's close, which serves as the
// fallback. m_wm is a QPointer and reads as null once the plugin is destroyed, so a late click
// then does nothing.
void CaptionButton::mouseReleaseEvent(QMouseEvent*) {
    if (m_kind == Kind::close) {
        if (m_onTap) {
            m_onTap();
        } else if (m_wm) {
            m_wm->close();
        }
    } else if (m_wm) {
        m_wm->minimize();
    }
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool light = ThemeColors::of(this).light;
    if (m_fill->value() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(hoverFill());
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
    // In a 20 x 20 button the close icon gets 20 px and the minus 16.
    const double side = std::min(width(), height()) * (m_kind == Kind::close ? 1.0 : 0.8);
    QRectF icon(0, 0, side, side);
    icon.moveCenter(QRectF(rect()).center());
    paintKitIcon(p, m_kind == Kind::close ? KitIcon::close : KitIcon::minus, icon,
                 light ? QColor(0xDD000000) : QColor(0xB3FFFFFF));
}

namespace {
// Darkens whatever lies beneath; the banner is laid out on top of it as a child.
class DimLayer : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 140));
    }
};
} // namespace

// With content, the host wraps it in a layout and floats the dim layer above. Without content but
// with a parent, it lies over that parent and manages its own geometry. The layer is in no layout
// in either case, so setStage and resizeEvent have to size it by hand.
UpdateOverlayHost::UpdateOverlayHost(QWidget* content, QWidget* banner, QWidget* parent)
    : QWidget(parent)
    , m_layer(new DimLayer(this))
    , m_banner(banner)
    , m_overParent(!content && parent) {
    setObjectName(QStringLiteral("updateOverlayHost"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (content) {
        l->addWidget(content);
    }
    auto* centre = new QVBoxLayout(m_layer);
    if (banner) {
        centre->addWidget(banner, 0, Qt::AlignCenter);
    }
    // Clicks on the dimmed area end here instead of passing up to the parent widgets.
    m_layer->setAttribute(Qt::WA_NoMousePropagation);
    m_layer->hide();
    if (m_overParent) {
        // The parent's layout does not manage the host, so it watches the parent's resize events
        // to keep covering it.
        parent->installEventFilter(this);
        hide(); // idle: nothing over the screens, not even a transparent layer taking clicks
    }
}

void UpdateOverlayHost::setStage(Stage stage) {
    m_stage = stage;
    const bool shown = stage != Stage::idle;
    // The host takes its parent's size before the layer copies rect() below; the other way round
    // the layer would get the old size.
    if (m_overParent) {
        setVisible(shown);
        if (shown) {
            coverParent();
        }
    }
    m_layer->setVisible(shown);
    if (shown) {
        m_layer->setGeometry(rect());
        m_layer->raise();
    }
}

// Uses isHidden rather than isVisible, so the answer reflects the stage that was set even while
// the surrounding window is not on screen.
bool UpdateOverlayHost::layerShown() const {
    return !m_layer->isHidden() && !(m_overParent && isHidden());
}

void UpdateOverlayHost::coverParent() {
    setGeometry(parentWidget()->rect());
    raise();
}

void UpdateOverlayHost::resizeEvent(QResizeEvent*) {
    m_layer->setGeometry(rect());
}

// Resizes while idle are skipped, since setStage covers the parent afresh when it leaves idle. The
// event is only observed: the base result is returned, so the parent still handles it.
bool UpdateOverlayHost::eventFilter(QObject* watched, QEvent* event) {
    if (m_overParent && watched == parentWidget() && event->type() == QEvent::Resize &&
        m_stage != Stage::idle) {
        coverParent();
    }
    return QWidget::eventFilter(watched, event);
}

// Calls builder once per index in order and fills row by row: item 5 lands in row 2, column 1. An
// odd count leaves the last right-hand cell empty.
TwoColumnGrid::TwoColumnGrid(int count, const std::function<QWidget*(int)>& builder, int rowSpacing,
                             int columnSpacing, QWidget* parent)
    : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(rowSpacing);
    grid->setHorizontalSpacing(columnSpacing);
    for (int i = 0; i < count; ++i) {
        grid->addWidget(builder(i), i / 2, i % 2);
    }
}

} // namespace app::ui_kit::ui
