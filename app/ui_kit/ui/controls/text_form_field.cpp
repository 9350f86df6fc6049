#include "app/ui_kit/ui/controls/text_form_field.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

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
}
void FieldBox::setIdleOutline(std::optional<QColor> c) {
    m_idle = c;
    update();
}
void FieldBox::setFocusColour(std::optional<QColor> c) {
    m_focus = c;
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
    static_cast<QHBoxLayout*>(layout())->addWidget(w);
}
void FieldBox::addLeading(QWidget* w) {
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, w);
}

QColor FieldBox::currentOutline() const {
    const ThemeColors theme = ThemeColors::of(this);
    if (m_error) {
        return QColor(0xFFFF5252);
    }
    if (m_edit->hasFocus()) {
        return m_focus.value_or(theme.accent);
    }
    if (m_borderOutline) {
        return theme.border;
    }
    return m_idle.value_or(QColor(128, 128, 128, 0));
}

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
    p.setBrush(currentFill());
    const QColor outline = currentOutline();
    p.setPen(outline.alpha() ? QPen(outline, 1) : Qt::NoPen);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

AppTextFormField::AppTextFormField(ScreenScale scale, QWidget* parent)
    : QWidget(parent)
    , m_scale(scale)
    , m_edit(new QLineEdit) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setForegroundRole(QPalette::PlaceholderText);
    m_label->setFont(kitFont(14, 400));
    m_label->hide();
    col->addWidget(m_label);
    m_box = new FieldBox(m_edit, this);
    m_box->setRadius(scale.r(10));
    m_box->setPadding(int(std::lround(scale.w(5))), int(std::lround(scale.h(12))));
    col->addWidget(m_box);
    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setStyleSheet(QStringLiteral("color: #FF5252;"));
    m_error->setFont(kitFont(12, 400));
    m_error->hide();
    col->addWidget(m_error);
    setTextSize(14);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& t) {
        validate();
        if (m_onChanged) {
            m_onChanged(t);
        }
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_onSubmitted) {
            m_onSubmitted(m_edit->text());
        }
        // Ending the edit hides the keyboard: focus leaves the field.
        m_edit->clearFocus();
    });
}

void AppTextFormField::setTextSize(double size) {
    m_edit->setFont(kitFont(size, 400));
    applyTextColour();
}

void AppTextFormField::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange) {
        applyTextColour(); // white on dark themes, black on the light one
    }
    QWidget::changeEvent(e);
}

void AppTextFormField::applyTextColour() {
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Text, ThemeColors::of(this).light ? Qt::black : Qt::white);
    p.setColor(QPalette::Base, Qt::transparent);
    m_edit->setPalette(p);
}

void AppTextFormField::setHint(const QString& hint) {
    m_edit->setPlaceholderText(hint);
}

void AppTextFormField::setLabel(const QString& label) {
    m_label->setText(label);
    m_label->setVisible(!label.isEmpty());
}

void AppTextFormField::setObscured(bool obscured) {
    m_edit->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
}

QString AppTextFormField::errorText() const {
    return m_error->isVisible() ? m_error->text() : QString();
}

void AppTextFormField::validate() {
    const QString message = m_validator ? m_validator(m_edit->text()) : QString();
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_box->setError(!message.isEmpty());
}

} // namespace app::ui_kit::ui
