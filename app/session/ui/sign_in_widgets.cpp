#include "app/session/ui/sign_in_widgets.h"

#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/controls/text_form_field.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::session::ui {

QString assetFile(const QString& assetPath) {
    return ui_kit::AssetLocator::forInstalledProgram().resolve(assetPath);
}

namespace {

// The icons take their colour from the palette when painted, so they follow the theme that is
// applied after the page was built.
QColor iconColour(const QWidget& w) {
    QColor c = w.palette().color(QPalette::WindowText);
    c.setAlphaF(0.7f);
    return c;
}

int fieldIconSize() {
    return std::max(18, du(56));
}

// The kit has no person icon: a head and shoulders in the kit's line style.
void paintPerson(QPainter& p, const QRectF& box, const QColor& colour) {
    const double u = box.width() / 24.0;
    p.setPen(QPen(colour, 2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(box.left() + 12 * u, box.top() + 8 * u), 4 * u, 4 * u);
    QPainterPath shoulders;
    shoulders.moveTo(box.left() + 4 * u, box.top() + 21 * u);
    shoulders.cubicTo(box.left() + 4 * u, box.top() + 15 * u, box.left() + 20 * u,
                      box.top() + 15 * u, box.left() + 20 * u, box.top() + 21 * u);
    p.drawPath(shoulders);
}

class FieldIcon final : public QWidget {
public:
    FieldIcon(SignInFieldKind kind, QWidget* parent)
        : QWidget(parent)
        , m_kind(kind) {
        setFixedSize(fieldIconSize(), fieldIconSize());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        switch (m_kind) {
        case SignInFieldKind::userId:
            paintPerson(p, box, iconColour(*this));
            break;
        case SignInFieldKind::email:
            ui_kit::ui::paintKitIcon(p, ui_kit::ui::KitIcon::email, box, iconColour(*this));
            break;
        case SignInFieldKind::password:
            ui_kit::ui::paintKitIcon(p, ui_kit::ui::KitIcon::lock, box, iconColour(*this));
            break;
        }
    }

private:
    SignInFieldKind m_kind;
};

// The eye: crossed out while the password is hidden.
class EyeButton final : public QToolButton {
public:
    explicit EyeButton(QWidget* parent)
        : QToolButton(parent) {
        setFixedSize(fieldIconSize() + 8, fieldIconSize() + 8);
    }
    void setObscured(bool obscured) {
        m_obscured = obscured;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = iconColour(*this);
        if (!isEnabled())
            c.setAlphaF(0.3f);
        ui_kit::ui::paintKitIcon(
            p, m_obscured ? ui_kit::ui::KitIcon::eyeOff : ui_kit::ui::KitIcon::eye,
            QRectF(rect()).adjusted(4, 4, -4, -4), c);
    }

private:
    bool m_obscured = true;
};

} // namespace

SignInField::SignInField(SignInFieldKind kind, const QString& label, const QString& hint,
                         QWidget* parent, Look look)
    : QWidget(parent)
    , m_kind(kind)
    , m_field(new ui_kit::ui::AppTextFormField({}, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(du(20));
    if (look == Look::card) {
        // The desktop card captions its fields above the box, in the label colour.
        auto* caption = new QLabel(label, this);
        QFont captionFont = caption->font();
        captionFont.setPixelSize(du(40));
        caption->setFont(captionFont);
        caption->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(caption);
        m_field->box()->setRadius(du(24));
        m_field->box()->setPadding(du(24), du(24));
    } else if (look == Look::underlined) {
        m_field->box()->setUnderlined(true);
    }
    column->addWidget(m_field);

    QLineEdit* edit = m_field->edit();
    m_field->setHint(hint);
    edit->setObjectName(QStringLiteral("signInInput"));
    edit->setAccessibleName(label);
    m_field->box()->addLeading(new FieldIcon(kind, m_field->box()));
    if (kind == SignInFieldKind::password) {
        m_eye = new EyeButton(m_field->box());
        m_eye->setAutoRaise(true);
        m_eye->setCursor(Qt::PointingHandCursor);
        m_eye->setObjectName(QStringLiteral("passwordEye"));
        connect(m_eye, &QToolButton::clicked, this, &SignInField::eyeClicked);
        m_field->box()->addTrailing(m_eye);
        setObscured(true);
    }
    m_field->setOnSubmitted([this](const QString&) { Q_EMIT submitted(); });
    setFocusProxy(edit);
}

QLineEdit* SignInField::input() const {
    return m_field->edit();
}

void SignInField::setObscured(bool obscured) {
    if (m_kind != SignInFieldKind::password)
        return;
    m_field->setObscured(obscured);
    // A crossed-out eye while the text is hidden.
    static_cast<EyeButton*>(m_eye)->setObscured(obscured);
    m_eye->setToolTip(obscured ? tr("Show password") : tr("Hide password"));
    m_eye->setAccessibleName(m_eye->toolTip()); // an icon only: named by what it does
}

void SignInField::setErrorText(const QString& text) {
    if (m_kind != SignInFieldKind::email)
        return;
    m_field->setErrorText(text);
}

QString SignInField::errorText() const {
    return m_field->errorText();
}

HoverLink::HoverLink(const QString& text, double size, int weight, QWidget* parent)
    : QLabel(text, parent) {
    QFont f = font();
    f.setPixelSize(du(size));
    f.setWeight(QFont::Weight(weight));
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    applyColour(false);
}

void HoverLink::applyColour(bool hovered) {
    setForegroundRole(hovered ? QPalette::Highlight : QPalette::WindowText);
}

void HoverLink::enterEvent(QEnterEvent* event) {
    applyColour(true);
    QLabel::enterEvent(event);
}

void HoverLink::leaveEvent(QEvent* event) {
    applyColour(false);
    QLabel::leaveEvent(event);
}

void HoverLink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

StatusPill::StatusPill(const QString& text, const QString& icon, QColor colour, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_icon(icon)
    , m_colour(colour) {}

QSize StatusPill::sizeHint() const {
    QFont f = font();
    f.setBold(true);
    const QFontMetrics fm(f);
    const QString shown = m_icon.isEmpty() ? m_text : m_icon + QStringLiteral("  ") + m_text;
    return {fm.horizontalAdvance(shown) + 2 * du(30), fm.height() + 2 * du(10)};
}

void StatusPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a colour of its own the pill takes the palette's positive colour (the link colour).
    const QColor colour = m_colour.isValid() ? m_colour : palette().color(QPalette::Link);
    QColor fill = colour;
    fill.setAlphaF(0.10);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(colour, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    const QString shown = m_icon.isEmpty() ? m_text : m_icon + QStringLiteral("  ") + m_text;
    p.drawText(rect(), Qt::AlignCenter, shown);
}

RoundedClipPanel::RoundedClipPanel(QWidget* child, int radius, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void RoundedClipPanel::resizeEvent(QResizeEvent* event) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), du(m_radius), du(m_radius));
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    QWidget::resizeEvent(event);
}

} // namespace app::session::ui
