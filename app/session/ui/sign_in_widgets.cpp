#include "app/session/ui/sign_in_widgets.h"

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
namespace {

QString leadingIcon(SignInFieldKind kind) {
    switch (kind) {
    case SignInFieldKind::userId:
        return QStringLiteral("👤");
    case SignInFieldKind::email:
        return QStringLiteral("✉");
    case SignInFieldKind::password:
        return QStringLiteral("🔒");
    }
    return {};
}

} // namespace

SignInField::SignInField(SignInFieldKind kind, const QString& label, const QString& hint,
                         QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_input(new QLineEdit(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(du(20));
    auto* caption = new QLabel(label, this);
    QFont captionFont = caption->font();
    captionFont.setPixelSize(du(40));
    caption->setFont(captionFont);
    caption->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(caption);

    auto* row = new QHBoxLayout;
    row->setSpacing(du(20));
    auto* icon = new QLabel(leadingIcon(kind), this);
    row->addWidget(icon);
    m_input->setPlaceholderText(hint);
    m_input->setFrame(false);
    m_input->setObjectName(QStringLiteral("signInInput"));
    m_input->setStyleSheet(
        QStringLiteral("QLineEdit#signInInput { border-radius: %1px; padding: %2px; }")
            .arg(du(24))
            .arg(du(24)));
    row->addWidget(m_input, 1);
    if (kind == SignInFieldKind::password) {
        m_input->setEchoMode(QLineEdit::Password);
        m_eye = new QToolButton(this);
        m_eye->setAutoRaise(true);
        m_eye->setCursor(Qt::PointingHandCursor);
        m_eye->setObjectName(QStringLiteral("passwordEye"));
        connect(m_eye, &QToolButton::clicked, this, &SignInField::eyeClicked);
        row->addWidget(m_eye);
        setObscured(true);
    }
    column->addLayout(row);
    if (kind == SignInFieldKind::email) {
        m_error = new QLabel(this);
        m_error->setObjectName(QStringLiteral("fieldError"));
        m_error->setForegroundRole(QPalette::BrightText);
        m_error->hide();
        column->addWidget(m_error);
    }
    connect(m_input, &QLineEdit::returnPressed, this, &SignInField::submitted);
}

void SignInField::setObscured(bool obscured) {
    if (m_kind != SignInFieldKind::password)
        return;
    m_input->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    // A crossed-out eye while the text is hidden.
    m_eye->setText(obscured ? QStringLiteral("🙈") : QStringLiteral("👁"));
    m_eye->setToolTip(obscured ? tr("Show password") : tr("Hide password"));
}

void SignInField::setErrorText(const QString& text) {
    if (!m_error)
        return;
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

QString SignInField::errorText() const {
    return m_error ? m_error->text() : QString();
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
