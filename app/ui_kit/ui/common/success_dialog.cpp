/*
 * Shows a card with an animated success mark above a message. SuccessMark's animation writes
 * m_progress and asks for a repaint, and its paintEvent derives the whole picture from that one
 * number. SuccessDialog lays out the mark and the label, and open() places the card over a window.
 */
#include "app/ui_kit/ui/common/success_dialog.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

namespace app::ui_kit::ui {

namespace {
constexpr double kCardRadius = 40;
// The ring takes the first 60 % of the play, the check mark the rest.
constexpr double kRingShare = 0.6;
} // namespace

SuccessMark::SuccessMark(QWidget* parent)
    : QWidget(parent)
    , m_play(new QVariantAnimation(this)) {
    setAccessibleName(QStringLiteral("Success"));
    setFixedSize(kSize, kSize);
    m_play->setDuration(kPlayMs);
    m_play->setStartValue(0.0);
    m_play->setEndValue(1.0);
    // The ring and check shares are measured on this eased value, not on time: OutCubic passes 0.6
    // after about 237 of the 900 ms.
    m_play->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_play, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progress = v.toDouble();
        update();
    });
}

void SuccessMark::showEvent(QShowEvent*) {
    // Progress stays above 0 after a play, so hiding and showing the widget again does not replay
    // it.
    if (m_play->state() == QAbstractAnimation::Stopped && m_progress == 0)
        m_play->start();
}

void SuccessMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green = ThemeColors::of(this).rising();
    const double s = std::min(width(), height());
    const QRectF ring(s * 0.18, s * 0.18, s * 0.64, s * 0.64);
    // At progress 0.3 the ring is half closed and the check is at 0; at 0.8 the ring is whole and
    // the check half drawn.
    const double ringPart = std::clamp(m_progress / kRingShare, 0.0, 1.0);
    const double checkPart = std::clamp((m_progress - kRingShare) / (1 - kRingShare), 0.0, 1.0);
    // A soft disc grows behind the ring as it closes.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(green, 0.15 * ringPart));
    p.drawEllipse(ring);
    p.setPen(QPen(green, s * 0.05, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Starts at twelve o'clock, and the negative span runs clockwise.
    p.drawArc(ring, 90 * 16, -int(360 * 16 * ringPart));
    if (checkPart <= 0)
        return;
    QPainterPath check;
    check.moveTo(s * 0.36, s * 0.51);
    check.lineTo(s * 0.46, s * 0.61);
    check.lineTo(s * 0.65, s * 0.41);
    // Stroke the check up to its share of its length.
    const double length = check.length() * checkPart;
    QPainterPath shown;
    shown.moveTo(check.pointAtPercent(0));
    const int steps = 40;
    // Short steps along the path follow the bend of the check. percentAtLength turns each distance
    // into the percentage pointAtPercent wants.
    for (int i = 1; i <= steps; ++i) {
        const double at = length * i / steps;
        shown.lineTo(check.pointAtPercent(check.percentAtLength(at)));
    }
    p.setPen(QPen(green, s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shown);
}

SuccessDialog::SuccessDialog(const QString& text, QWidget* parent)
    : QFrame(parent)
    , m_text(text) {
    setObjectName(QStringLiteral("successDialog"));
    setAccessibleName(text);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 24);
    m_mark = new SuccessMark(this);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("successMessage"));
    label->setAccessibleName(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(m_mark, 0, Qt::AlignHCenter);
    column->addWidget(label);
    // Lets the window show through outside the rounded corners.
    setAttribute(Qt::WA_TranslucentBackground);
    // The margins take 34 of the height and the mark 200, which leaves 56 for the spacing and the
    // message.
    setFixedSize(300, 290);
}

void SuccessDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    p.setPen(QPen(t.cardOutline(), 1));
    p.setBrush(t.surface);
    // The half pixel inset keeps the one pixel outline inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}

SuccessDialog* SuccessDialog::open(QWidget* over, const QString& text) {
    // Without `over` the dialog has no parent, becomes a window of its own and is not centred
    // here.
    QWidget* window = over ? over->window() : nullptr;
    auto* dialog = new SuccessDialog(text, window);
    // Closing deletes the dialog, so callers must not use the returned pointer after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (window)
        dialog->move((window->width() - dialog->width()) / 2,
                     (window->height() - dialog->height()) / 2);
    dialog->raise();
    dialog->show();
    return dialog;
}

} // namespace app::ui_kit::ui
