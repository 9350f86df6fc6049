/*
 * Builds the small controls of filter bars and forms: a self-painted pill button, factories that
 * set it up as a check, chip or badge, a market dropdown, a PIN row and a scrolling row of
 * choices. A pill keeps two things apart: the selected flag, which changes at once, and a fade
 * value between 0 and 1, by which the painter blends the unselected and selected colours. A click
 * on a pill only runs its tap callback, and whoever set that callback calls setSelected to change
 * the look. The setters of the composite widgets change the display without calling back, so an
 * owner can push state in without an echo.
 */
#include "app/ui_kit/ui/desktop/form_kit.h"

#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/focus_ring_frame.h"
#include "app/ui_kit/ui/controls/text_form_field.h"

#include "engine/api/clock.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

namespace {

// Changes one answer of the platform style, the mask character of line edits, and forwards the
// other hints, so the field otherwise looks native.
class PinMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return 0x2022;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

} // namespace

void maskPinWithBullets(QLineEdit* field) {
    auto* style = new PinMaskStyle;
    // QWidget::setStyle does not take ownership, so the field is made the style's parent and
    // deletes it when it goes.
    style->setParent(field);
    field->setStyle(style);
}

namespace pm = app::ui_kit::paint_math;

// The text is upper-cased once, here; a later setText on the label would show its argument as
// given.
FieldLabel::FieldLabel(const QString& text, QWidget* parent)
    : QLabel(text.toUpper(), parent) {
    QFont f = kitFont(11, 700);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    setFont(f);
    setContentsMargins(2, 0, 0, 3);
}

// A badge is only a label in pill form, so it gets the arrow pointer and no keyboard focus. The
// font and height set here are defaults: ChoiceChipRow replaces both on its own chips.
PillButton::PillButton(Style style, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_style(style)
    , m_fade(new pm::ClockTween(engine::SystemClock::instance(), kFadeMs, {}, 0, this)) {
    connect(m_fade, &pm::ClockTween::valueChanged, this, [this] { update(); });
    setText(label);
    setCursor(style == Style::badge ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setFocusPolicy(style == Style::badge ? Qt::NoFocus : Qt::StrongFocus);
    setFont(kitFont(12, style == Style::chip || style == Style::badge ? 700 : 600));
    setFixedHeight(30);
    // m_onTap is looked up at click time, so setOnTap may be called, or called again, after
    // construction. The button is not checkable and does not change m_selected itself.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap) {
            m_onTap();
        }
    });
}

// m_selected takes the new state immediately, so fillColour and its siblings return the end
// colours while the shown ones still travel. Reversing in mid-fade only gives the tween a new
// target.
void PillButton::setSelected(bool s) {
    m_selected = s;
    // A pill that is not on screen yet takes its state at once; a shown one fades to it.
    if (isVisible())
        m_fade->animateTo(s ? 1.0 : 0.0);
    else
        m_fade->jumpTo(s ? 1.0 : 0.0);
    update();
}

void PillButton::setClock(engine::Clock& clock) {
    m_fade->setClock(clock);
}

void PillButton::setAccent(std::optional<QColor> c) {
    m_accent = c;
    update();
}

// Without an accent of its own the pill reads the palette's highlight on each call, so it follows
// a palette change instead of keeping an old colour.
QColor PillButton::accent() const {
    return m_accent.value_or(palette().color(QPalette::Highlight));
}

QColor PillButton::fillColour() const {
    return fillFor(m_selected);
}

QColor PillButton::outlineColour() const {
    return outlineFor(m_selected);
}

QColor PillButton::inkColour() const {
    return inkFor(m_selected);
}

// The three shown colours blend from the unselected to the selected end by the fade value: at 0
// they equal the unselected colour, at 1 the selected one. Both ends are worked out afresh at each
// call, so an accent or enabled change shows in the middle of a fade too.
QColor PillButton::shownFillColour() const {
    return blendColours(fillFor(false), fillFor(true), m_fade->value());
}

QColor PillButton::shownOutlineColour() const {
    return blendColours(outlineFor(false), outlineFor(true), m_fade->value());
}

QColor PillButton::shownInkColour() const {
    return blendColours(inkFor(false), inkFor(true), m_fade->value());
}

QColor PillButton::fillFor(bool selected) const {
    const ThemeColors t = ThemeColors::of(this);
    switch (m_style) {
    case Style::chip:
        // A disabled chip ignores the selected flag. Both ends of the blend are then the same
        // colour, so its look does not depend on the fade.
        if (!isEnabled()) {
            return Qt::transparent;
        }
        return selected ? accent() : withAlpha(accent(), 0.08);
    case Style::remember:
        return selected ? accent() : t.surface;
    case Style::badge:
        return withAlpha(accent(), 0.10);
    case Style::segment:
        return selected ? accent() : QColor(Qt::transparent);
    case Style::choice:
        return selected ? accent() : t.surface;
    }
    // Reached only if m_style holds none of the five listed values.
    return Qt::transparent;
}

QColor PillButton::outlineFor(bool selected) const {
    const ThemeColors t = ThemeColors::of(this);
    switch (m_style) {
    case Style::chip:
        if (!isEnabled()) {
            return t.border;
        }
        return selected ? accent() : withAlpha(accent(), 0.55);
    case Style::remember:
        return selected ? accent() : t.border;
    case Style::badge:
        return withAlpha(accent(), 0.35);
    case Style::segment:
    case Style::choice:
        // These two styles have no outline; paintEvent sees the zero alpha and draws without a
        // pen.
        return Qt::transparent;
    }
    return Qt::transparent;
}

QColor PillButton::inkFor(bool selected) const {
    const ThemeColors t = ThemeColors::of(this);
    switch (m_style) {
    case Style::chip:
        if (!isEnabled()) {
            return t.muted;
        }
        return selected ? QColor(Qt::white) : accent();
    case Style::remember:
    case Style::segment:
    case Style::choice:
        return selected ? QColor(Qt::white) : t.text;
    case Style::badge:
        return accent();
    }
    return t.text;
}

// The side padding is 24 for a chip (12 each side), 40 for a choice and 20 for the rest. A chip
// with an icon and a text 40 wide asks for 40 + 24 + 15 + 6 = 85. paintEvent measures the same
// parts again, so a change to a gap here has to be made there as well.
QSize PillButton::sizeHint() const {
    const QFontMetrics fm(font());
    int w = fm.horizontalAdvance(text()) +
            (m_style == Style::chip ? 24 : (m_style == Style::choice ? 40 : 20));
    if (m_icon || m_style == Style::remember) {
        w += 15 + (m_style == Style::chip ? 6 : 5);
    }
    if (!m_value.isEmpty()) {
        w += 6 + fm.horizontalAdvance(m_value);
    }
    return QSize(w, 30);
}

void PillButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the middle of the 1-wide outline on pixel centres; on the bare
    // rectangle half of the stroke would fall outside the widget and be cut off.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = m_style == Style::segment ? 0 : (m_style == Style::choice ? 12 : 9);
    const QColor outline = shownOutlineColour();
    p.setPen(outline.alpha() ? QPen(outline, 1) : Qt::NoPen);
    p.setBrush(shownFillColour());
    p.drawRoundedRect(r, radius, radius);
    const QColor ink = shownInkColour();
    double x = m_style == Style::chip ? 12 : 10;
    const QFontMetricsF fm(font());
    double contentW = fm.horizontalAdvance(text());
    if (!m_value.isEmpty()) {
        contentW += 6 + fm.horizontalAdvance(m_value);
    }
    const bool hasIcon = m_icon || m_style == Style::remember;
    if (hasIcon) {
        contentW += 15 + (m_style == Style::chip ? 6 : 5);
    }
    // Centres the content but never starts left of the padding. For a chip with content 61 wide, a
    // width of 85 gives x = 12 and a width of 105 gives 22; in a narrower pill x stays 12 and the
    // right end is cut.
    x = std::max(x, (width() - contentW) / 2);
    if (m_style == Style::remember) {
        const QRectF box(x, (height() - 15) / 2.0, 15, 15);
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        // The tick fades in with the colours. The opacity must go back to 1 afterwards, or the
        // label drawn below would be faded too.
        if (m_fade->value() > 0) {
            p.setOpacity(m_fade->value());
            paintKitIcon(p, KitIcon::check, box.adjusted(2, 2, -2, -2), ink);
            p.setOpacity(1);
        }
        // The box's 15 plus a gap of 5, as counted in contentW.
        x += 20;
    } else if (m_icon) {
        paintKitIcon(p, *m_icon, QRectF(x, (height() - 15) / 2.0, 15, 15), ink);
        x += 15 + 6;
    }
    p.setFont(font());
    // The caption of a badge is drawn slightly weaker than its value, which uses the full ink
    // below.
    p.setPen(m_style == Style::badge ? withAlpha(ink, 0.85) : ink);
    p.drawText(QRectF(x, 0, fm.horizontalAdvance(text()) + 1, height()), Qt::AlignVCenter, text());
    if (!m_value.isEmpty()) {
        x += fm.horizontalAdvance(text()) + 6;
        p.setPen(ink);
        p.drawText(QRectF(x, 0, fm.horizontalAdvance(m_value) + 1, height()), Qt::AlignVCenter,
                   m_value);
    }
}

PillButton* makeRememberCheck(bool checked, std::function<void()> onTap, QWidget* parent) {
    auto* b = new PillButton(PillButton::Style::remember, QStringLiteral("Remember"), parent);
    // The new pill is not visible yet, so a checked one starts with its tick in full instead of
    // fading in.
    b->setSelected(checked);
    b->setOnTap(std::move(onTap));
    return b;
}

PillButton* makeToggleChip(const QString& label, KitIcon icon, bool selected, bool enabled,
                           std::function<void()> onTap, std::optional<QColor> accent,
                           QWidget* parent) {
    auto* b = new PillButton(PillButton::Style::chip, label, parent);
    b->setIcon(icon);
    b->setSelected(selected);
    b->setAccent(accent);
    b->setEnabled(enabled);
    // The constructor chose the pointer by style alone, so the enabled state has to be applied
    // here. It is not updated if the chip is enabled or disabled later.
    b->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    b->setOnTap(std::move(onTap));
    return b;
}

PillButton* makeStatBadge(const QString& caption, const QString& value, const QColor& colour,
                          QWidget* parent) {
    auto* b = new PillButton(PillButton::Style::badge, caption.toUpper(), parent);
    b->setAccent(colour);
    b->setValueText(value);
    return b;
}

const QStringList& MarketFilterDropdown::marketCodes() {
    static const QStringList codes{"ALL", "REG", "FUT", "ODL", "SIF", "CSF", "BNB", "SQR", "NDM"};
    return codes;
}

// Shows no choice when nothing is selected or when the code is not in the list: indexOf then
// returns -1, which clears the combo just as the empty case does.
MarketFilterDropdown::MarketFilterDropdown(const std::optional<QString>& selected,
                                           std::function<void(const QString&)> onChange,
                                           QWidget* parent)
    : QWidget(parent)
    , m_combo(new QComboBox) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new FieldLabel(QStringLiteral("Market")));
    m_combo->addItems(marketCodes());
    m_combo->setFont(kitFont(12, 600));
    m_combo->setFixedHeight(32);
    if (selected) {
        m_combo->setCurrentIndex(int(marketCodes().indexOf(*selected)));
    } else {
        // Needed because QComboBox selects its first entry when it is filled; without this line an
        // unset market would show as "ALL".
        m_combo->setCurrentIndex(-1);
    }
    // activated comes from user choices and not from setCurrentIndex, so setting the combo in code
    // does not call onChange. It also comes when the user picks the entry already shown.
    connect(m_combo, &QComboBox::activated, this, [this, onChange](int index) {
        if (index >= 0 && onChange) {
            onChange(m_combo->itemText(index));
        }
    });
    col->addWidget(withFocusRing(m_combo, 10, 2));
}

// A tap on the check flips the flag, shows it and then reports the new value: with remember false,
// one tap sets it to true and calls back with true.
PinEntryRow::PinEntryRow(bool remember, std::function<void(bool)> onRememberChanged,
                         QWidget* parent)
    : QWidget(parent)
    , m_pin(new QLineEdit)
    , m_rememberValue(remember)
    , m_onRemember(std::move(onRememberChanged)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_pin->setObjectName(QStringLiteral("pinEntry"));
    m_pin->setAccessibleName(QStringLiteral("PIN"));
    m_pin->setEchoMode(QLineEdit::Password);
    // The echo mode hides the digits; the style installed here decides which character stands in
    // for them.
    maskPinWithBullets(m_pin);
    m_pin->setMaxLength(4);
    // The pattern also accepts fewer than four digits and an empty field, so passing the validator
    // does not mean that the PIN is complete.
    m_pin->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_pin));
    m_pin->setPlaceholderText(QStringLiteral("PIN"));
    m_pin->setInputMethodHints(Qt::ImhDigitsOnly);
    QFont f = kitFont(12, 700);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3.0);
    m_pin->setFont(f);
    // The box draws the outline and the padlock; the input inside it has no frame of its own.
    auto* box = new FieldBox(m_pin);
    box->setRadius(9);
    box->setPadding(10, 0);
    box->useBorderOutline(true);
    box->useSurfaceFill(true);
    auto* lock = new KitIconButton(KitIcon::lock, QPalette::Text, 14, box);
    lock->setFocusPolicy(Qt::NoFocus);
    // The padlock is decoration: mouse events pass through it to the box, and without focus it
    // adds no Tab stop.
    lock->setAttribute(Qt::WA_TransparentForMouseEvents);
    lock->setAccessibleName(QStringLiteral("PIN"));
    box->addLeading(lock);
    box->setFixedSize(96, 30);
    row->addWidget(withFocusRing(box, 11, 2));
    m_remember = makeRememberCheck(remember, [this] {
        setRemember(!m_rememberValue);
        if (m_onRemember) {
            m_onRemember(m_rememberValue);
        }
    });
    m_remember->setAccessibleName(QStringLiteral("Remember"));
    m_remember->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(withFocusRing(m_remember, 11, 1));
    row->addStretch();
}

// Keeps the flag and the drawn check in step. It does not call m_onRemember, so an owner can use
// it from its own change handling without a loop.
void PinEntryRow::setRemember(bool on) {
    m_rememberValue = on;
    m_remember->setSelected(on);
}

ChoiceChipRow::ChoiceChipRow(const QStringList& options, const QString& selected,
                             std::function<void(const QString&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , m_strip(new QWidget) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(QStringLiteral("Choices"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* row = new QHBoxLayout(m_strip);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);
    for (const QString& o : options) {
        auto* chip = new PillButton(PillButton::Style::choice, o, m_strip);
        // The option is stored on the chip because setSelected compares it to find the chip to
        // mark.
        chip->setProperty("option", o);
        chip->setOnTap([onSelect, o] {
            if (onSelect) {
                onSelect(o);
            }
        });
        chip->setFont(kitFont(16, 500));
        // With the strip's margins of 10 above and below, the chip needs 34 + 20 = 54, which fits
        // the scroll area's maximum of 55.
        chip->setFixedHeight(34);
        row->addWidget(chip);
    }
    row->addStretch();
    scroll->setWidget(m_strip);
    scroll->setMaximumHeight(55);
    outer->addWidget(scroll);
    // Comes last because it works on the chips created above.
    setSelected(selected);
}

// Marks each chip whose option equals the given one and clears the rest; an unknown or empty
// option that matches no chip leaves none selected.
void ChoiceChipRow::setSelected(const QString& option) {
    for (PillButton* c : chips()) {
        c->setSelected(c->property("option").toString() == option);
    }
}

// Reads the strip's direct children instead of a separate list; they come in creation order, which
// is the order of the options.
QList<PillButton*> ChoiceChipRow::chips() const {
    return m_strip->findChildren<PillButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// The frame is created without a parent; the caller's layout adopts it.
FocusRingFrame* withFocusRing(QWidget* w, double radius, int spacing) {
    return new FocusRingFrame(w, radius, spacing);
}

} // namespace app::ui_kit::ui
