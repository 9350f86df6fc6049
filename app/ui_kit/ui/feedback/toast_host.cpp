/*
 * Shows notices one after another in a window and draws each as a card that slides in, rests and
 * slides out. Requests wait in a queue; when the host is idle it takes the first, builds its
 * widget and steps through entering, shown and leaving, and the end of one notice starts the next.
 * The timers on the clock decide the phases, while the animation only moves the widget's progress.
 * From that progress the widget works out its place and opacity, and its painting relies on the
 * lines and sizes the last placing stored.
 */
#include "app/ui_kit/ui/feedback/toast_host.h"

#include "app/ui_kit/ui/common/accessible_alert.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

namespace {
constexpr int kPadding = 16;
constexpr int kCompactPadding = 5; // a card in a bar's free room
constexpr int kMinAreaWidth = 160;
// The information icon, 18, inside 6 of padding on a tinted box; a card in a bar's free room
// keeps 2 of that padding, so that one line fits the bar.
constexpr int kIconSize = 18;
constexpr int kIconBox = kIconSize + 2 * 6;
// 22 here and 30 above: the lowest compact card is 22 + 2 * 5 = 32 high, the lowest normal one 30
// + 2 * 16 = 62.
constexpr int kCompactIconBox = kIconSize + 2 * 2;
constexpr int kIconGap = 10;
constexpr int kMaxLines = 6;

QFont titleFont() {
    return kitFont(14, 600);
}
QFont bodyFont() {
    return kitFont(14, 400);
}

QEasingCurve toastCurve() {
    QEasingCurve c(QEasingCurve::BezierSpline);
    // Most of the way is covered early and the rest settles slowly. The last point has to be (1,
    // 1), where Qt expects the spline to end.
    c.addCubicBezierSegment(QPointF(0.075, 0.82), QPointF(0.165, 1.0), QPointF(1, 1));
    return c;
}
} // namespace

ToastWidget::ToastWidget(const ToastRequest& request, const QColor& colour, QWidget* window,
                         std::function<QRect()> area, bool aboveBottom)
    : QWidget(window)
    , m_title(request.title)
    , m_message(toastMessageText(request.message))
    , m_colour(colour)
    , m_area(std::move(area))
    , m_aboveBottom(aboveBottom)
    , m_padding(kPadding) {
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
    place();
}

// Runs on construction, on every progress step and on a window resize, and asks for the free room
// each time, so the card follows a room that changes while it shows.
void ToastWidget::place() {
    QWidget* window = parentWidget();
    const int w = window ? window->width() : 420;
    const QFontMetricsF body(bodyFont());
    const QFontMetricsF head(titleFont());
    const double titleHeight = m_title.isEmpty() ? 0 : head.lineSpacing() + 4;
    if (placeInArea(body, titleHeight))
        return;
    m_padding = kPadding;
    m_iconBox = kIconBox;
    const int h = window ? window->height() : 0;
    // Above the bottom, the top depends on the card's height, which is known only after the text
    // is wrapped to the width. So the first call with height 0 gives the width, and the second
    // below gives the final top.
    ToastPlacement pl = m_aboveBottom ? toastPlacementAboveBottom(w, h, 0) : toastPlacementFor(w);
    const double textWidth = pl.maxWidth - 2 * kPadding - kIconBox - kIconGap;
    m_lines = elideToLines(m_message, bodyFont(), textWidth, kMaxLines);
    const double textHeight = m_lines.size() * body.lineSpacing() + titleHeight;
    // The card fills the room between its margins, up to 420.
    const int cardW = pl.maxWidth;
    const int cardH = int(std::ceil(std::max<double>(kIconBox, textHeight))) + 2 * kPadding;
    m_card = QSize(cardW, cardH);
    if (m_aboveBottom)
        pl = toastPlacementAboveBottom(w, h, cardH);
    // A full-width card sits against the right margin; narrower ones keep to the right too.
    setRestingGeometry(pl.left, pl.top);
}

// Nothing is stored until the card is known to fit, so a refusal leaves place() free to lay it out
// for the corner. With no callback the empty rectangle has width 0 and is refused as too narrow.
bool ToastWidget::placeInArea(const QFontMetricsF& body, double titleHeight) {
    const QRect area = m_area ? m_area() : QRect();
    if (area.width() < kMinAreaWidth)
        return false;
    const int cardW = std::min(420, area.width());
    const double textWidth = cardW - 2 * kCompactPadding - kCompactIconBox - kIconGap;
    const QStringList lines = elideToLines(m_message, bodyFont(), textWidth, kMaxLines);
    const double textHeight = lines.size() * body.lineSpacing() + titleHeight;
    const int cardH =
        int(std::ceil(std::max<double>(kCompactIconBox, textHeight))) + 2 * kCompactPadding;
    if (cardH > area.height())
        return false; // more lines than the room holds: the corner shows it whole
    m_padding = kCompactPadding;
    m_iconBox = kCompactIconBox;
    m_lines = lines;
    m_card = QSize(cardW, cardH);
    // Against the right end of the room, next to the controls that follow it.
    setRestingGeometry(area.right() + 1 - cardW, area.top() + (area.height() - cardH) / 2);
    return true;
}

void ToastWidget::setRestingGeometry(int left, int restY) {
    const int cardW = m_card.width();
    const int cardH = m_card.height();
    // In from the nearer edge: from above the top, or from below the bottom for a card that
    // rests above it.
    const int below = parentWidget() ? parentWidget()->height() - restY + kShadowTop : 0;
    // At progress 0 the shadow is out of sight too. From above, a card 62 high resting at 20
    // starts at 20 - (62 + 20 + 24) = -86, so its shadow ends at 0. From below, one resting at 500
    // in a window 600 high starts at 612, and its shadow begins at 600.
    const int y =
        m_aboveBottom
            ? int(std::lround(restY + (1.0 - m_progress) * below))
            : int(std::lround(restY - (1.0 - m_progress) * (cardH + restY + kShadowBottom)));
    setGeometry(left - kShadowSide, y - kShadowTop, cardW + 2 * kShadowSide,
                cardH + kShadowTop + kShadowBottom);
}

QRect ToastWidget::cardGeometry() const {
    return QRect(geometry().topLeft() + QPoint(kShadowSide, kShadowTop), m_card);
}

void ToastWidget::setProgress(double t) {
    m_progress = std::clamp(t, 0.0, 1.0);
    place();
    update();
}

void ToastWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(std::clamp(m_progress, 0.0, 1.0));
    const ThemeColors theme = ThemeColors::of(this);
    const QRectF card(kShadowSide, kShadowTop, m_card.width(), m_card.height());
    drawSoftShadow(p, card, 10, QColor(0, 0, 0, 89), QPointF(0, 6), 18);
    p.setPen(QPen(withAlpha(m_colour, 0.5), 1));
    p.setBrush(theme.surface);
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    // The row's content is centred across: the icon box and the text column, each in the
    // middle of the taller of the two.
    const QFontMetricsF body(bodyFont());
    // Has to match the sum in place(), including the gap of 4, or the text would not fit the
    // height the card was given.
    const double titleHeight = m_title.isEmpty() ? 0 : QFontMetricsF(titleFont()).lineSpacing() + 4;
    const double textHeight = m_lines.size() * body.lineSpacing() + titleHeight;
    const double content = std::max<double>(m_iconBox, textHeight);
    const double top = card.top() + m_padding;
    const QRectF box(card.left() + m_padding, top + (content - m_iconBox) / 2, m_iconBox,
                     m_iconBox);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_colour, 0.15));
    p.drawRoundedRect(box, 8, 8);
    // Information icon: a ring with an "i".
    const QRectF icon(box.center().x() - kIconSize / 2.0, box.center().y() - kIconSize / 2.0,
                      kIconSize, kIconSize);
    p.setPen(QPen(m_colour, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(icon.adjusted(1, 1, -1, -1));
    p.setPen(QPen(m_colour, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(icon.center().x(), icon.top() + 7.5),
               QPointF(icon.center().x(), icon.bottom() - 4.5));
    p.drawPoint(QPointF(icon.center().x(), icon.top() + 5));

    double x = box.right() + kIconGap;
    double y = top + (content - textHeight) / 2;
    // Comes to the width the lines were cut for: for a normal card of 420, 420 - 32 - 30 - 10 =
    // 348.
    const double textW = card.right() - m_padding - x;
    if (!m_title.isEmpty()) {
        const QFontMetricsF fm(titleFont());
        p.setFont(titleFont());
        p.setPen(theme.heading);
        p.drawText(QRectF(x, y, textW, fm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(m_title, Qt::ElideRight, textW));
        y += fm.lineSpacing() + 4;
    }
    p.setFont(bodyFont());
    p.setPen(theme.text);
    for (const QString& line : m_lines) {
        p.drawText(QRectF(x, y, textW, body.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += body.lineSpacing();
    }
}

void ToastWidget::mousePressEvent(QMouseEvent* e) {
    if (QRectF(kShadowSide, kShadowTop, m_card.width(), m_card.height()).contains(e->position())) {
        Q_EMIT tapped();
        e->accept();
        return;
    }
    // A press on the shadow margin is not a tap and goes on to the parent.
    e->ignore();
}

ToastHost::ToastHost(QWidget* window, engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_clock(clock) {
    if (window) {
        window->installEventFilter(this);
    }
}

ToastHost::~ToastHost() {
    cancelTimer();
    // The widget is a child of the window, not of the host, so it is deleted here; the pointer is
    // null if the window took it along already.
    if (m_widget) {
        delete m_widget.data();
    }
}

void ToastHost::showToast(const ToastRequest& request) {
    m_queue.push_back(request);
    if (m_phase == Phase::Idle) {
        showNext();
    }
}

bool ToastHost::isToastShowing() const {
    return m_phase != Phase::Idle;
}

void ToastHost::closeToast() {
    if (m_phase == Phase::Idle) {
        m_queue.clear();
        return;
    }
    // A flag instead of clearing at once, so requests that arrive while the notice leaves are
    // dropped as well. It also counts when the notice is already leaving, where beginLeaving()
    // does nothing.
    m_discardQueue = true;
    beginLeaving();
}

void ToastHost::dismissShownToast() {
    if (m_phase != Phase::Idle) {
        beginLeaving();
    }
}

void ToastHost::cancelTimer() {
    // 0 means no timer is pending, which is why each callback resets the field first.
    if (m_timer) {
        m_clock.cancel(m_timer);
        m_timer = 0;
    }
}

void ToastHost::animateTo(double target) {
    if (!m_widget) {
        return;
    }
    if (!m_anim) {
        m_anim = new QVariantAnimation(this);
        m_anim->setEasingCurve(toastCurve());
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            if (m_widget) {
                m_widget->setProgress(v.toDouble());
            }
        });
    }
    m_anim->stop();
    m_anim->setDuration(kTransitionMs);
    // From the present progress, so a notice sent away halfway in turns round where it is.
    m_anim->setStartValue(m_widget->progress());
    m_anim->setEndValue(target);
    m_anim->start();
}

void ToastHost::showNext() {
    if (m_queue.empty() || !m_window) {
        m_phase = Phase::Idle;
        return;
    }
    const ToastRequest request = m_queue.front();
    m_queue.pop_front();
    const QColor colour = request.argb ? QColor::fromRgba(*request.argb)
                                       : m_window->palette().color(QPalette::Highlight);
    m_widget = new ToastWidget(request, colour, m_window, m_area, m_aboveBottom);
    connect(m_widget, &ToastWidget::tapped, this, &ToastHost::closeToast);
    m_widget->show();
    m_widget->raise();
    // Painted only: the screen reader hears the notice through an alert.
    {
        const QString title = m_widget->shownTitle();
        const QString body = toastMessageText(request.message);
        announceAlert(m_widget, title.isEmpty() ? body : title + u'\n' + body);
    }
    // Zero or less means 3000, so such a notice takes 1000 + 3000 + 1000 = 5000 ms in all.
    m_currentDuration = request.durationMs > 0 ? request.durationMs : 3000;
    // Set before toastShown goes out, so that a request made by a listener is queued and does not
    // start a second card.
    m_phase = Phase::Entering;
    animateTo(1.0);
    Q_EMIT toastShown(toastMessageText(request.message));
    m_timer = m_clock.singleShot(kTransitionMs, this, [this] {
        m_timer = 0;
        m_phase = Phase::Shown;
        if (m_anim) {
            // The clock and the animation run apart, so the card is put fully in place here even
            // if the animation lags.
            m_anim->stop();
        }
        if (m_widget) {
            m_widget->setProgress(1.0);
        }
        m_timer = m_clock.singleShot(m_currentDuration, this, [this] {
            m_timer = 0;
            beginLeaving();
        });
    });
}

void ToastHost::beginLeaving() {
    if (m_phase == Phase::Leaving || m_phase == Phase::Idle) {
        return;
    }
    // A timer left from entering would set the phase back to Shown in the middle of leaving.
    cancelTimer();
    m_phase = Phase::Leaving;
    animateTo(0.0);
    m_timer = m_clock.singleShot(kTransitionMs, this, [this] {
        m_timer = 0;
        finishClosing();
    });
}

void ToastHost::finishClosing() {
    if (m_anim) {
        m_anim->stop();
    }
    if (m_widget) {
        m_widget->hide();
        m_widget->deleteLater();
        // Cleared at once, since the widget itself goes only when the event loop deletes it.
        m_widget = nullptr;
    }
    m_phase = Phase::Idle;
    if (m_discardQueue) {
        m_queue.clear();
        m_discardQueue = false;
    }
    Q_EMIT toastClosed();
    showNext();
}

bool ToastHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Resize && m_widget) {
        m_widget->place();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app::ui_kit::ui
