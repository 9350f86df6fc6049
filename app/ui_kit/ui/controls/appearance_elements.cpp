/*
 * Draws and wires the controls for choosing a look, along with a masked text input. A click on a
 * swatch, a tile or the eye goes to the owner's callback and does not itself change the state
 * shown. Swatches and the input follow when the owner calls their setters, while a tile shows what
 * its fields say. Palette colours are read at paint time, except for the padlock, which is kept as
 * a pixmap and redrawn when the palette changes.
 */
#include "app/ui_kit/ui/controls/appearance_elements.h"

#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/desktop/desktop_selectors.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtMath>

namespace app::ui_kit::ui {

namespace {
// The clear space between disc and ring, and the ring's line width. Both the ring's radius and the
// swatch's fixed size are worked out from them.
constexpr double kRingGap = 2.0;
constexpr double kRingWidth = 2.0;
} // namespace

void paintThemeOptionIcon(QPainter& p, int option, const QRectF& box, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = box.center();
    // Lengths below are shares of r, so the icon scales with its box. The sun's rays end at 0.92 r
    // plus a round cap of 0.07 r, just inside the edge.
    const double r = std::min(box.width(), box.height()) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    switch (option) {
    case 0: { // a sun: a disc with eight rays
        p.drawEllipse(c, r * 0.42, r * 0.42);
        p.setPen(QPen(colour, r * 0.14, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.62,
                       c + QPointF(std::cos(a), std::sin(a)) * r * 0.92);
        }
        break;
    }
    case 1: // a full circle
        p.drawEllipse(c, r * 0.8, r * 0.8);
        break;
    default: { // a crescent, thinner for the darker theme
        QPainterPath moon;
        moon.addEllipse(c, r * 0.8, r * 0.8);
        QPainterPath bite;
        // The crescent is the disc minus a smaller disc set off to the upper right. The nearer
        // that second disc is to the centre, the thinner the rest: at r = 10 it moves 5.5 right
        // for option 2 and 3.8 for the other values that get here, and 2.5 up for both.
        const double shift = option == 2 ? 0.55 : 0.38;
        bite.addEllipse(c + QPointF(r * shift, -r * 0.25), r * 0.7, r * 0.7);
        p.drawPath(moon.subtracted(bite));
        break;
    }
    }
    p.restore();
}

ColourSwatch::ColourSwatch(const QColor& colour, double plainSize, double chosenSize,
                           bool withCheck, QWidget* parent)
    : QAbstractButton(parent)
    , m_colour(colour)
    , m_plain(plainSize)
    , m_chosenSize(chosenSize)
    , m_withCheck(withCheck)
    , m_diameter(plainSize)
    , m_grow(new QVariantAnimation(this)) {
    setCursor(Qt::PointingHandCursor);
    setCheckable(false);
    m_grow->setDuration(HighlightColorSwatchRow::kGrowMs);
    m_grow->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_diameter = v.toDouble();
        update();
    });
    // The widget has room for the chosen state from the start, so growing never moves its
    // neighbours. A chosen size of 30 gives 30 + 2 * (2 + 2) = 38, plus 2 spare, so 40.
    const int box = int(std::ceil(chosenSize + 2 * (kRingGap + kRingWidth))) + 2;
    setFixedSize(box, box);
}

QSize ColourSwatch::sizeHint() const {
    return size();
}

void ColourSwatch::setChosen(bool chosen, bool animate) {
    // Repeating the current choice does nothing once the disc is at rest. During a run the call
    // goes on, so one without animation can still snap the disc to its end size.
    if (chosen == m_chosen && m_grow->state() != QAbstractAnimation::Running)
        return;
    m_chosen = chosen;
    const double target = chosen ? m_chosenSize : m_plain;
    // A run still going would overwrite the diameter set in the branch without animation.
    m_grow->stop();
    if (animate && isVisible()) {
        // Starting from the present diameter lets a reversed choice turn back midway without a
        // jump.
        m_grow->setStartValue(m_diameter);
        m_grow->setEndValue(target);
        m_grow->start();
    } else {
        m_diameter = target;
        update();
    }
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    if (m_chosen) {
        p.setPen(QPen(m_colour, kRingWidth));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so half the line width is added to keep the whole gap. At
        // a diameter of 30 the path's radius is 15 + 2 + 1 = 18 and the ring ends at 19, inside
        // the 40 wide box.
        const double ring = m_diameter / 2 + kRingGap + kRingWidth / 2;
        p.drawEllipse(c, ring, ring);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(m_colour);
    p.drawEllipse(c, m_diameter / 2, m_diameter / 2);
    if (m_chosen && m_withCheck) {
        const double s = m_diameter * 0.55;
        paintKitIcon(p, KitIcon::check, QRectF(c.x() - s / 2, c.y() - s / 2, s, s), Qt::white);
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

HighlightColorSwatchRow::HighlightColorSwatchRow(const QList<QColor>& colours,
                                                 std::function<void(int)> onSelect,
                                                 int selectedIndex, QWidget* parent)
    : HighlightColorSwatchRow(colours, std::move(onSelect), selectedIndex, 25, 30, false, parent) {}

HighlightColorSwatchRow::HighlightColorSwatchRow(const QList<QColor>& colours,
                                                 std::function<void(int)> onSelect,
                                                 int selectedIndex, double plainSize,
                                                 double chosenSize, bool withCheck, QWidget* parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
    , m_selected(selectedIndex) {
    setAccessibleName(QStringLiteral("Highlight colours"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(10);
    for (int i = 0; i < colours.size(); ++i) {
        auto* s = new ColourSwatch(colours[i], plainSize, chosenSize, withCheck, this);
        s->setObjectName(QStringLiteral("swatch_%1").arg(i));
        s->setAccessibleName(QStringLiteral("Highlight colour %1").arg(i + 1));
        // Set without animation, so the choice is at full size when the row first appears. An
        // index outside the list, such as -1, leaves all swatches plain.
        s->setChosen(i == selectedIndex, false);
        // The click only reports the index; the ring moves when the owner calls
        // setSelectedIndex().
        connect(s, &QAbstractButton::clicked, this, [this, i] {
            if (m_onSelect)
                m_onSelect(i);
        });
        row->addWidget(s);
        m_swatches.append(s);
    }
    row->addStretch();
}

void HighlightColorSwatchRow::setSelectedIndex(int index) {
    m_selected = index;
    // Each swatch is told, so the old choice is cleared along with setting the new one.
    for (int i = 0; i < m_swatches.size(); ++i)
        m_swatches[i]->setChosen(i == index);
}

DesktopHighlightSwatchRow::DesktopHighlightSwatchRow(const QList<QColor>& colours,
                                                     std::function<void(int)> onSelect,
                                                     int selectedIndex, QWidget* parent)
    : HighlightColorSwatchRow(colours, std::move(onSelect), selectedIndex, 26, 30, true, parent) {
    // 40 is the box a swatch takes at a chosen size of 30; change the two together.
    setFixedHeight(40);
}

ThemeOptionTile::ThemeOptionTile(Fields fields, QWidget* parent)
    : QAbstractButton(parent)
    , m_fields(std::move(fields)) {
    setAccessibleName(m_fields.title);
    setObjectName(m_fields.title);
    setCheckable(true);
    setChecked(m_fields.selected);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(140, 150);
    if (m_fields.selected) {
        m_badge = new AnimatedCheckBox(20, 6, true, {}, this);
        m_badge->setObjectName(QStringLiteral("theme_checkbox"));
        m_badge->setAccessibleName(QStringLiteral("Selected"));
        // Clicks on the badge pass through to the tile beneath it.
        m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_badge->move(8, 8);
    }
    // A checkable button has already flipped itself when clicked arrives, so the check is put back
    // before the owner is told.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The tile shows the controller's choice, not its own toggling.
        setChecked(m_fields.selected);
        if (m_fields.onTap)
            m_fields.onTap();
    });
}

void ThemeOptionTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the outer half of the 2 wide selection border.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = m_fields.background;
    fill.setAlpha(240);
    p.setBrush(fill);
    p.setPen(m_fields.selected ? QPen(palette().color(QPalette::Highlight), 2) : Qt::NoPen);
    p.drawRoundedRect(r, 14, 14);
    // The icon on its round plate.
    const double plate = std::min(r.width(), r.height()) * 0.32;
    // The parts below hang from one another. At the minimum of 140 x 150 the plate is 138 * 0.32 =
    // 44.16 across and ends at 61.16, the name ends at 89.16, the block at 117.16 and the lower
    // bar at 129.16, above the tile's inner edge at 149. Larger gaps may need a larger minimum.
    const QRectF plateBox(r.center().x() - plate / 2, r.top() + 16, plate, plate);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fields.iconBackground);
    p.drawEllipse(plateBox);
    paintThemeOptionIcon(p, m_fields.icon,
                         plateBox.adjusted(plate * 0.2, plate * 0.2, -plate * 0.2, -plate * 0.2),
                         m_fields.iconColour);
    // The name.
    p.setPen(m_fields.titleColour);
    p.setFont(kitFont(this, 14, 600));
    const QRectF nameBox(r.left(), plateBox.bottom() + 6, r.width(), 22);
    p.drawText(nameBox, Qt::AlignCenter, m_fields.title);
    // A small preview: a block with a short bar and an accent dot, a full-width bar under it.
    const QRectF block(r.left() + 14, nameBox.bottom() + 6, r.width() - 28, 22);
    p.setBrush(m_fields.iconBackground);
    p.drawRoundedRect(block, 6, 6);
    QColor bar = m_fields.background;
    p.setBrush(bar);
    p.drawRoundedRect(QRectF(block.left() + 8, block.center().y() - 3, block.width() * 0.45, 6), 3,
                      3);
    p.setBrush(palette().color(QPalette::Highlight));
    p.drawEllipse(QPointF(block.right() - 12, block.center().y()), 4, 4);
    p.setBrush(m_fields.iconBackground);
    p.drawRoundedRect(QRectF(block.left(), block.bottom() + 6, block.width(), 6), 3, 3);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 12, 12);
    }
}

SecretInputField::SecretInputField(const QString& label, QLineEdit* input,
                                   std::function<void()> onToggleVisibility, bool obscured,
                                   const AssetLocator& assets, QWidget* parent)
    : QWidget(parent)
    , m_input(input)
    , m_iconFile(assets.resolve(QStringLiteral("assets/vectors/change_pass_icon.svg")))
    , m_label(label)
    , m_obscured(obscured) {
    // The app's standard text input, with the padlock in front and the eye behind.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The line edit comes from the caller. It must not be null and has to live as long as this
    // control, as setObscured() uses it directly.
    m_field = new AppTextFormField({}, m_input, this);
    m_field->setHint(label);
    m_input->setAccessibleName(label);
    m_input->setObjectName(label);
    row->addWidget(m_field, 1);
    m_icon = new QLabel(m_field->box());
    m_icon->setFixedSize(kIconSize, kIconSize);
    m_icon->setAccessibleName(QStringLiteral("Padlock"));
    m_field->box()->addLeading(m_icon);
    auto* eye = new KitIconButton(obscured ? KitIcon::eyeOff : KitIcon::eye, QPalette::Text, 20,
                                  m_field->box());
    // Clicking the eye leaves the keyboard focus in the input, and Tab passes it by.
    eye->setFocusPolicy(Qt::NoFocus);
    m_eye = eye;
    connect(eye, &QToolButton::clicked, this, [onToggleVisibility] {
        if (onToggleVisibility)
            onToggleVisibility();
    });
    m_field->box()->addTrailing(eye);
    setFocusProxy(m_input);
    // This needs m_input and m_eye, and refreshIcon() needs m_icon, so both calls come after the
    // parts are built.
    setObscured(obscured);
    refreshIcon();
}

void SecretInputField::setObscured(bool obscured) {
    m_obscured = obscured;
    m_input->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    static_cast<KitIconButton*>(m_eye)->setKitIcon(obscured ? KitIcon::eyeOff : KitIcon::eye);
    // The name tells what a click is for, not the present state: with the label "PIN", an obscured
    // field's eye is named "Show PIN".
    m_eye->setAccessibleName((obscured ? QStringLiteral("Show ") : QStringLiteral("Hide ")) +
                             m_label);
}

bool SecretInputField::event(QEvent* e) {
    // The icon is drawn in the accent, which follows the window's theme.
    if (e->type() == QEvent::PaletteChange)
        refreshIcon();
    return QWidget::event(e);
}

// Renders the SVG into a pixmap and then swaps its colours for the palette's highlight, keeping
// only its alpha. If the file cannot be drawn, the label keeps its fixed size and its path is
// dropped.
void SecretInputField::refreshIcon() {
    QSvgRenderer svg(m_iconFile);
    if (!svg.isValid()) {
        m_iconFile.clear();
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // At a device ratio of 2 the pixmap has twice kIconSize pixels per side; the ratio set next
    // lets the drawing below keep using logical units.
    QPixmap pix(QSize(kIconSize, kIconSize) * dpr);
    pix.setDevicePixelRatio(dpr);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    svg.render(&p, QRectF(0, 0, kIconSize, kIconSize));
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRectF(0, 0, kIconSize, kIconSize), palette().color(QPalette::Highlight));
    p.end();
    m_icon->setPixmap(pix);
}

} // namespace app::ui_kit::ui
