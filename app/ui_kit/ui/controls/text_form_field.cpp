/*
 * Builds the kit's text input from a label, a painted box around a frameless line edit, and an
 * error line. A user's edit runs the validator, whose message sets the error line and the box's
 * outline together, and then reaches the caller's callback. FieldBox works out its fill and
 * outline from its settings and the theme at each paint. The text colour lives in the line edit's
 * palette instead, so the field sets it again when the box's fill or the palette changes.
 */
#include "app/ui_kit/ui/controls/text_form_field.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

// Takes over the given edit, which must not be null: it becomes a child of the box and is deleted
// with it. As focus proxy it receives focus meant for the box.
FieldBox::FieldBox(QLineEdit* edit, QWidget* parent)
    : QWidget(parent)
    , m_edit(edit) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 12, 5, 12);
    row->setSpacing(6);
    edit->setParent(this);
    edit->setFrame(false);
    makeEditTransparent(edit);
    row->addWidget(edit, 1);
    // Focus changes arrive at the edit, but the outline that shows them is painted by the box, so
    // the box has to watch for them.
    edit->installEventFilter(this);
    setFocusProxy(edit);
}

void FieldBox::setRadius(double r) {
    m_radius = r;
    update();
}
void FieldBox::setFill(std::optional<QColor> fill) {
    m_fill = fill;
    update();
    // Lets the owning field choose black or white text again for the new fill.
    Q_EMIT fillChanged();
}
void FieldBox::setIdleOutline(std::optional<QColor> c) {
    m_idle = c;
    update();
}
void FieldBox::setFocusColour(std::optional<QColor> c) {
    m_focus = c;
    update();
}
void FieldBox::setUnderlined(bool underlined) {
    m_underlined = underlined;
    update();
}
void FieldBox::setError(bool error) {
    m_error = error;
    update();
}
void FieldBox::setPadding(int horizontal, int vertical) {
    layout()->setContentsMargins(horizontal, vertical, horizontal, vertical);
}
void FieldBox::addTrailing(QWidget* w) {
    // The cast relies on the row layout made in the constructor; the box must keep that layout.
    static_cast<QHBoxLayout*>(layout())->addWidget(w);
}
void FieldBox::addLeading(QWidget* w) {
    // Each leading widget goes in at the very start, so the last one added stands outermost.
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, w);
}

// The first match wins: error, focus, the theme's border, then the caller's idle colour. A field
// that has focus and an error therefore stays red. The last fallback has zero alpha, which
// paintEvent takes as no outline.
QColor FieldBox::currentOutline() const {
    const ThemeColors theme = ThemeColors::of(this);
    if (m_error) {
        return QColor(0xFFFF5252);
    }
    if (m_edit->hasFocus()) {
        return m_focus.value_or(theme.accent);
    }
    if (m_borderOutline || (m_underlined && !m_idle)) {
        return theme.border;
    }
    return m_idle.value_or(QColor(128, 128, 128, 0));
}

// The surface switch outranks a colour given to setFill, which in turn outranks the theme's
// default.
QColor FieldBox::currentFill() const {
    const ThemeColors theme = ThemeColors::of(this);
    if (m_surfaceFill) {
        return theme.surface;
    }
    return m_fill.value_or(theme.light ? QColor(0xFFF3F5F7) : theme.surface);
}

bool FieldBox::eventFilter(QObject* o, QEvent* e) {
    if (o == m_edit && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        update();
    }
    return QWidget::eventFilter(o, e);
}

void FieldBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline = currentOutline();
    if (m_underlined) {
        // Plain text over a line: no box, the line shows focus and errors as the box would.
        const double y = height() - 0.5;
        p.setPen(QPen(outline, 1));
        p.drawLine(QPointF(0, y), QPointF(width(), y));
        return;
    }
    p.setBrush(currentFill());
    p.setPen(outline.alpha() ? QPen(outline, 1) : Qt::NoPen);
    // The half pixel inset keeps the whole 1 px outline inside the widget and on pixel boundaries.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

AppTextFormField::AppTextFormField(ScreenScale scale, QWidget* parent)
    : AppTextFormField(scale, new QLineEdit, parent) {}

// The input may arrive without a parent; build() hands it to the box, so the field then owns it.
AppTextFormField::AppTextFormField(ScreenScale scale, QLineEdit* input, QWidget* parent)
    : QWidget(parent)
    , m_scale(scale)
    , m_edit(input) {
    build();
}

void AppTextFormField::build() {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setForegroundRole(QPalette::PlaceholderText);
    m_label->hide();
    col->addWidget(m_label);
    m_box = new FieldBox(m_edit, this);
    m_box->setRadius(m_scale.r(10));
    m_box->setPadding(int(std::lround(m_scale.w(5))), int(std::lround(m_scale.h(12))));
    col->addWidget(m_box);
    connect(m_box, &FieldBox::fillChanged, this, &AppTextFormField::applyTextColour);
    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setStyleSheet(QStringLiteral("color: #FF5252;"));
    m_error->setFont(kitFont(12, 400));
    m_error->hide();
    col->addWidget(m_error);
    // Must come after the label, the box and the edit are made, since it ends in applyTextColour,
    // which reads the box.
    applyFonts();
    setFocusProxy(m_edit);
    // textEdited fires for the user's edits but not for setText, so filling the field from code
    // raises no error. Validation comes first so that the callback already sees the current
    // errorText().
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& t) {
        validate();
        if (m_onChanged) {
            m_onChanged(t);
        }
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_onSubmitted) {
            // The edit is used again after this call, so the callback must not delete the field on
            // the spot.
            m_onSubmitted(m_edit->text());
        }
        // Ending the edit hides the keyboard: focus leaves the field.
        m_edit->clearFocus();
    });
}

void AppTextFormField::setTextSize(double size) {
    m_textSize = size;
    applyFonts();
}

void AppTextFormField::setFontWeight(int weight) {
    m_weight = weight;
    applyFonts();
}

void AppTextFormField::applyFonts() {
    m_edit->setFont(kitFont(m_textSize, m_weight));
    // The label stays at size 14 whatever the text size; only its weight follows the field.
    m_label->setFont(kitFont(14, m_weight));
    applyTextColour();
}

void AppTextFormField::setTextAlignment(Qt::Alignment alignment) {
    m_edit->setAlignment(alignment | Qt::AlignVCenter);
}

void AppTextFormField::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange) {
        // This sets the palette of the child edit, not of the field, so it does not bring the
        // field back here.
        applyTextColour(); // white on dark themes, black on the light one
    }
    QWidget::changeEvent(e);
}

void AppTextFormField::applyTextColour() {
    // White on the dark themes' fill, black on the light one. A caller's own fill keeps the
    // text readable on it: a light fill in a dark theme takes black text.
    const bool lightFill = m_box->hasFixedFill() ? m_box->currentFill().lightness() >= 128
                                                 : ThemeColors::of(this).light;
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Text, lightFill ? Qt::black : Qt::white);
    // A clear base lets the fill painted by the box show through the edit.
    p.setColor(QPalette::Base, Qt::transparent);
    m_edit->setPalette(p);
}

void AppTextFormField::setHint(const QString& hint) {
    m_edit->setPlaceholderText(hint);
    nameInput();
}

void AppTextFormField::setLabel(const QString& label) {
    m_label->setText(label);
    m_label->setVisible(!label.isEmpty());
    nameInput();
}

void AppTextFormField::nameInput() {
    // A screen reader announces the input by its label, else by its hint; a name the caller
    // gave the input stays.
    if (!m_edit->accessibleName().isEmpty() && m_edit->accessibleName() != m_autoName) {
        return;
    }
    m_autoName = m_label->text().isEmpty() ? m_edit->placeholderText() : m_label->text();
    m_edit->setAccessibleName(m_autoName);
}

void AppTextFormField::setObscured(bool obscured) {
    m_edit->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
}

QString AppTextFormField::errorText() const {
    // isHidden tells whether the line itself was hidden, so a message can be read even while the
    // page around it is not on screen. isVisible would be false there.
    return m_error->isHidden() ? QString() : m_error->text();
}

void AppTextFormField::validate() {
    // Without a check of its own the field leaves the line to the screen (setErrorText).
    if (m_validator) {
        setErrorText(m_validator(m_edit->text()));
    }
}

// Text, visibility and outline change together here, so an empty message also clears the red
// outline.
void AppTextFormField::setErrorText(const QString& message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_box->setError(!message.isEmpty());
}

} // namespace app::ui_kit::ui
