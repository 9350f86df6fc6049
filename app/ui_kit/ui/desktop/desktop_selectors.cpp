/*
 * Handles input and drawing for a keyboard-driven segment selector, an animated check box, a
 * colour picker and a small grid-line preview. They differ in who owns the state: the selector
 * moves its own index and then reports it, the check box only reports a tap and waits for
 * setChecked, and the picker writes through a setter and then reads the getter back. The check box
 * and the picker draw their tick from a progress value between 0 and 1 that is repainted on each
 * animation step.
 */
#include "app/ui_kit/ui/desktop/desktop_selectors.h"

#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/focus_ring_frame.h"
#include "engine/api/clock.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

namespace dr = app::ui_kit::display_rules;

// Wraps child, which must not be null, in a focus ring and takes keyboard focus in its place;
// child gives up focus so that the keys arrive here. With no segments the wrapper cannot be
// focused either.
KeyboardSegmentedSelector::KeyboardSegmentedSelector(int count, int selected,
                                                     std::function<void(int)> onChange,
                                                     QWidget* child, std::function<void()> onTab,
                                                     QWidget* parent)
    : QWidget(parent)
    , m_count(count)
    , m_selected(selected)
    , m_onChange(std::move(onChange))
    , m_onTab(std::move(onTab)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new FocusRingFrame(child, 10, 1));
    child->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(count >= 1 ? Qt::StrongFocus : Qt::NoFocus);
}

bool KeyboardSegmentedSelector::event(QEvent* e) {
    // Tab would otherwise move focus before keyPressEvent sees it.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab) {
        // Tab is consumed even without a callback, so focus moves on only if onTab moves it.
        // Shift+Tab arrives as Key_Backtab and takes the normal route.
        if (m_onTab) {
            m_onTab();
        }
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

void KeyboardSegmentedSelector::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
        const int next = dr::segmentAfterArrow(m_count, m_selected, e->key() == Qt::Key_Right);
        // A negative result means there is no segment to move to. The index is stored before the
        // callback runs, and the arrow is accepted either way so that it does not reach a parent.
        if (next >= 0) {
            m_selected = next;
            if (m_onChange) {
                m_onChange(next);
            }
        }
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// m_t starts at its end value, so a box created checked shows its tick at once. The curve eases in
// and out symmetrically.
AnimatedCheckBox::AnimatedCheckBox(double size, double radius, bool checked,
                                   std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
    , m_radius(radius)
    , m_checked(checked)
    , m_t(checked ? 1 : 0)
    , m_onTap(std::move(onTap))
    , m_anim(new QVariantAnimation(this)) {
    // A fractional size is rounded up, so 17.5 gives an 18 px widget.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    setCursor(Qt::PointingHandCursor);
    m_anim->setDuration(kMs);
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    m_anim->setEasingCurve(c);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_t = v.toDouble();
        update();
    });
}

void AnimatedCheckBox::setChecked(bool checked) {
    if (checked == m_checked) {
        return;
    }
    m_checked = checked;
    // Toggling again mid-way reverses from where it is: one tick at most.
    m_anim->stop();
    m_anim->setStartValue(m_t);
    m_anim->setEndValue(checked ? 1.0 : 0.0);
    m_anim->start();
}

// Follows the target state, not m_t, so it changes as soon as setChecked is called, before the
// animation ends.
QString AnimatedCheckBox::contentKey() const {
    return m_checked ? QStringLiteral("CheckBox_Icon") : QStringLiteral("Empty");
}

// Does not toggle the box; the tick moves only when the owner answers with setChecked.
void AnimatedCheckBox::mouseReleaseEvent(QMouseEvent*) {
    if (m_onTap) {
        m_onTap();
    }
}

void AnimatedCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    // Half of the 1.5 px pen, so the outline stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QColor outline = t.border;
    // Mixes each channel in proportion to m_t: a border red of 0.2 and an accent red of 0.8 give
    // 0.5 halfway.
    outline = QColor::fromRgbF(outline.redF() + (t.accent.redF() - outline.redF()) * m_t,
                               outline.greenF() + (t.accent.greenF() - outline.greenF()) * m_t,
                               outline.blueF() + (t.accent.blueF() - outline.blueF()) * m_t);
    p.setPen(QPen(outline, 1.5));
    p.setBrush(withAlpha(t.accent, m_t));
    p.drawRoundedRect(r, m_radius, m_radius);
    if (m_t > 0.01) {
        // The tick grows from the centre: an 18 px box at m_t 0.5 draws it (18 - 5) * 0.5 = 6.5 px
        // wide.
        const double s = (m_size - 5) * m_t;
        QRectF tick(0, 0, s, s);
        tick.moveCenter(r.center());
        paintKitIcon(p, KitIcon::check, tick, withAlpha(Qt::white, m_t));
    }
}

// The tween starts at 1, so the first refresh shows a finished check mark. Each item's data says
// what it stands for: -1 no colour, -2 a colour outside the named list, 0 and up an index into
// that list.
WatchColorPicker::WatchColorPicker(Getter get, Setter set, QWidget* parent)
    : QComboBox(parent)
    , m_get(std::move(get))
    , m_set(std::move(set))
    , m_tick(new paint_math::ClockTween(engine::SystemClock::instance(), kTickMs, {}, 1, this)) {
    connect(m_tick, &paint_math::ClockTween::valueChanged, this, [this] { paintCurrentSwatch(); });
    refresh();
    // activated fires on a user's choice and not on setCurrentIndex, so the refresh below cannot
    // trigger it again.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const int value = itemData(index).toInt();
        if (value == -2) {
            return; // the custom colour stays
        }
        if (m_set) {
            m_set(value == -1
                      ? std::nullopt
                      : std::optional<quint32>(dr::namedWatchColours()[size_t(value)].argb));
        }
        // Reads the getter again instead of trusting the choice, so the picker shows what was
        // actually stored.
        refresh();
    });
}

void WatchColorPicker::setClock(engine::Clock& clock) {
    m_tick->setClock(clock);
}

double WatchColorPicker::tickProgress() const {
    return m_tick->value();
}

namespace {
// A 14 x 14 swatch; `tick` (0..1) grows a check mark in from the centre, white on dark colours
// and black on light ones, in the text colour on the empty "Default" swatch.
QIcon swatch(std::optional<QColor> c, const QColor& border, const QColor& ink, double tick = 0) {
    // 28 device pixels at ratio 2 make a 14 x 14 swatch, and the drawing below uses the logical
    // 14.
    QPixmap pm(28, 28);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, 1));
    p.setBrush(c ? QBrush(*c) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
    // The sign for no colour gives way to the check mark once a tick is drawn.
    if (!c && tick <= 0) {
        paintKitIcon(p, KitIcon::noEntry, QRectF(2, 2, 10, 10), ink);
    }
    if (tick > 0) {
        const QColor mark = !c ? ink : (c->lightnessF() > 0.6 ? QColor(Qt::black) : Qt::white);
        // Centred on 7, the middle of the swatch: tick 0.5 gives a 5 px mark from 4.5 to 9.5 at
        // half opacity.
        const double side = 10 * tick;
        p.setOpacity(tick);
        paintKitIcon(p, KitIcon::check, QRectF(7 - side / 2, 7 - side / 2, side, side), mark);
    }
    p.end();
    return QIcon(pm);
}

// Turns an item's data back into its colour; current is used only for -2. Other values must be
// valid indexes into the named colours.
std::optional<QColor> swatchColour(int value, quint32 current) {
    if (value == -1)
        return std::nullopt;
    if (value == -2)
        return QColor::fromRgba(current);
    return QColor::fromRgba(dr::namedWatchColours()[size_t(value)].argb);
}
} // namespace

// Rebuilds the whole list from the getter's value. The comparison with the last shown colour has
// to come before m_shownColour is overwritten, or no change would be noticed.
void WatchColorPicker::refresh() {
    const std::optional<quint32> current = m_get ? m_get() : std::nullopt;
    const bool hasColour = current.has_value();
    const quint32 argb = current.value_or(0);
    const int named = hasColour ? dr::namedWatchColourIndex(argb) : -1;
    // A new colour grows its check mark in; the first build and hidden pickers show it at once.
    if (m_shownKnown && current != m_shownColour && isVisible()) {
        m_tick->jumpTo(0);
        m_tick->animateTo(1);
    }
    m_shownKnown = true;
    m_shownColour = current;
    const ThemeColors t = ThemeColors::of(this);
    // Clearing, filling and selecting would otherwise emit index changes to listeners, although
    // nobody picked anything.
    QSignalBlocker block(this);
    clear();
    // The extra entry exists only while the stored colour is not a named one, and it goes first.
    if (hasColour && named < 0) {
        addItem(swatch(QColor::fromRgba(argb), t.border, t.text), QStringLiteral("Custom"), -2);
    }
    addItem(swatch(std::nullopt, t.border, t.text), QStringLiteral("Default"), -1);
    const auto& list = dr::namedWatchColours();
    for (size_t i = 0; i < list.size(); ++i) {
        addItem(swatch(QColor::fromRgba(list[i].argb), t.border, t.text), list[i].name, int(i));
    }
    const int shown = hasColour ? (named < 0 ? -2 : named) : -1;
    // Looks the row up by its data, because rows and named indexes differ: named colour 3 sits in
    // row 4 after "Default", and an unnamed colour is found through -2 in row 0.
    setCurrentIndex(findData(shown));
    paintCurrentSwatch();
}

// Redraws only the selected item's icon with the tween's progress; the other items keep the plain
// swatch from refresh. It runs on each tween step and once after a rebuild.
void WatchColorPicker::paintCurrentSwatch() {
    const int i = currentIndex();
    if (i < 0)
        return;
    const ThemeColors t = ThemeColors::of(this);
    setItemIcon(i, swatch(swatchColour(itemData(i).toInt(), m_shownColour.value_or(0)), t.border,
                          t.text, m_tick->value()));
}

int WatchColorPicker::shownValue() const {
    return currentData().toInt();
}

GridLinePreview::GridLinePreview(Border border, QWidget* parent)
    : QWidget(parent)
    , m_border(border) {
    setFixedSize(sizeHint());
}

void GridLinePreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool light = ThemeColors::of(this).light;
    p.setPen(QPen(light ? QColor(0xDD000000) : QColor(0xB3FFFFFF), 1));
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            const QRectF cell(1.5 + c * 12, 1.5 + r * 9, 11, 8);
            const bool vertical = m_border == Border::all || m_border == Border::column;
            const bool horizontal = m_border == Border::all || m_border == Border::row;
            if (vertical) {
                p.drawLine(cell.topLeft(), cell.bottomLeft());
                p.drawLine(cell.topRight(), cell.bottomRight());
            }
            if (horizontal) {
                p.drawLine(cell.topLeft(), cell.topRight());
                p.drawLine(cell.bottomLeft(), cell.bottomRight());
            }
        }
    }
}

} // namespace app::ui_kit::ui
