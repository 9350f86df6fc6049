/*
 * Lays a modal card over a window and slides it in and out, while a stack records which routes are
 * open. A single number from 0 to 1 drives what is seen: the animation writes it, and the card's
 * place, the backdrop's opacity and the barrier's strength are worked out from it. A route enters
 * the stack at the end of its constructor and leaves it as soon as closing begins, then lives on
 * until the slide back has ended and deletes itself.
 */
#include "app/ui_kit/ui/feedback/modal_route.h"

#include "app/ui_kit/ui/common/accessible_alert.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/feedback/toast_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

ModalRoute::ModalRoute(ModalStack& stack, QWidget* card, QColor barrier, double blurStrength)
    : QWidget(stack.root())
    , m_stack(&stack)
    , m_card(card)
    , m_barrier(barrier)
    , m_anim(new QVariantAnimation(this)) {
    QWidget* root = stack.root();
    // The picture is taken while this widget is still hidden, so it holds the window without the
    // route. An empty root would give nothing to blur.
    if (blurStrength > 0 && root && root->width() > 0 && root->height() > 0) {
        m_backdrop = blurredImage(root->grab().toImage(), blurStrength);
    }
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    // Read before a control of the card takes the focus below; close() hands the keys back to this
    // widget.
    m_returnFocus = QApplication::focusWidget();
    card->setParent(this);
    setGeometry(root ? root->rect() : QRect());
    if (root) {
        root->installEventFilter(this);
    }
    m_anim->setDuration(kTransitionMs);
    m_anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_slide = v.toDouble();
        placeCard();
        update();
    });
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    show();
    raise();
    card->show();
    placeCard();
    // Every dialog's text reaches the screen reader, whichever screen opened it.
    announceAlert(card, shownLabelText(card));
    const QList<QWidget*> controls = focusableControls();
    (controls.isEmpty() ? static_cast<QWidget*>(this) : controls.first())
        ->setFocus(Qt::OtherFocusReason);
    m_anim->start();
    stack.push(this);
}

QList<QWidget*> ModalRoute::focusableControls() const {
    QList<QWidget*> out;
    for (QWidget* w : m_card->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(m_card))
            out.append(w);
    return out;
}

bool ModalRoute::focusNextPrevChild(bool next) {
    const QList<QWidget*> controls = focusableControls();
    if (controls.isEmpty())
        return true;
    const qsizetype at = controls.indexOf(QApplication::focusWidget());
    const qsizetype n = controls.size();
    // Wraps both ways: with three controls, going back from index 0 gives (0 + 2) % 3 = 2. Focus
    // outside the card gives -1 and starts at the first control.
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : n - 1)) % n;
    controls.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ModalRoute::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            button && isAncestorOf(button) && !m_closing)
            button->click();
    }
    e->accept();
}

ModalRoute::~ModalRoute() {
    if (m_stack) {
        m_stack->remove(this);
    }
}

void ModalRoute::close() {
    if (m_closing) {
        return;
    }
    m_closing = true;
    if (m_stack) {
        // Off the stack before the slide starts, so a second back action meanwhile reaches the
        // route beneath.
        m_stack->remove(this);
    }
    setEnabled(false);
    if (m_returnFocus)
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    m_anim->stop();
    // Starts from wherever the card is: closed at 0.4 while still opening, it goes back from 0.4
    // without a jump.
    m_anim->setStartValue(m_slide);
    m_anim->setEndValue(0.0);
    connect(m_anim, &QVariantAnimation::finished, this, &QObject::deleteLater);
    m_anim->start();
    Q_EMIT closed();
}

void ModalRoute::placeCard() {
    const QSize hint = m_card->sizeHint().boundedTo(size());
    const int x = (width() - hint.width()) / 2;
    const int rest = (height() - hint.height()) / 2;
    // In a window 800 high a card of 200 rests at 300; at slide 0 it stands at 1100, or at 500
    // when it rises from one card below.
    const int travel = m_fromOneCardBelow ? hint.height() : height();
    const int y = rest + int(std::lround((1.0 - m_slide) * travel));
    m_card->setGeometry(x, y, hint.width(), hint.height());
}

bool ModalRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void ModalRoute::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_backdrop.isNull()) {
        p.setOpacity(m_slide);
        p.drawImage(rect(), m_backdrop);
        p.setOpacity(1);
    }
    QColor b = m_barrier;
    b.setAlphaF(float(b.alphaF() * m_slide));
    p.fillRect(rect(), b);
}

// The barrier takes taps and does nothing with them.
void ModalRoute::setEntry(int ms, bool fromOneCardBelow) {
    // The constructor has already placed the card for the full travel, so it is placed again here.
    // close() keeps this duration too.
    m_fromOneCardBelow = fromOneCardBelow;
    m_anim->setDuration(ms);
    placeCard();
}

void ModalRoute::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (m_barrierCloses && !m_closing && !m_card->geometry().contains(e->position().toPoint()))
        close();
}

void ModalRoute::resizeEvent(QResizeEvent*) {
    placeCard();
}

ModalStack::ModalStack(QWidget* root, ScreenScale scale, ToastHost* toasts, QObject* parent)
    : QObject(parent)
    , m_root(root)
    , m_scale(scale)
    , m_toasts(toasts) {}

void ModalStack::push(ModalRoute* route) {
    m_routes.emplace_back(route);
}

void ModalStack::remove(ModalRoute* route) {
    // Also sweeps out entries whose route is gone; a second call for the same route, from the
    // destructor after close(), finds nothing.
    std::erase_if(m_routes, [route](const QPointer<ModalRoute>& r) {
        return r.isNull() || r.data() == route;
    });
}

void ModalStack::closeCurrentRoute() {
    if (m_toasts && m_toasts->isToastShowing()) {
        m_toasts->dismissShownToast();
        return;
    }
    if (ModalRoute* r = top()) {
        r->close();
        return;
    }
    if (m_popPage) {
        m_popPage();
    }
}

} // namespace app::ui_kit::ui
