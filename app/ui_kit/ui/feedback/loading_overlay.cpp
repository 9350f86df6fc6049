/*
 * Covers a root widget with a fading dark layer and a centred card that holds a spinner and a
 * status text, and takes the mouse presses and keys that reach it. The overlay follows the root's
 * size through an event filter, and each resize lays the card out again. The holder keeps at most
 * one overlay: it builds one on the first show, reuses it on further ones and drops it on hide.
 */
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

Spinner::Spinner(int diameter, double stroke, QWidget* parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_stroke(stroke)
    , m_anim(new QVariantAnimation(this)) {
    setFixedSize(diameter, diameter);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(360.0);
    m_anim->setDuration(1000);
    // Loops until the spinner is destroyed; 360 and 0 are the same angle, so the restart each
    // second shows no jump.
    m_anim->setLoopCount(-1);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_angle = v.toDouble();
        update();
    });
    m_anim->start();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawSpinner(p, QRectF(rect()), palette().color(QPalette::Highlight), m_stroke, m_angle);
}

namespace {
class OverlayCard : public QWidget {
public:
    OverlayCard(double radius, QWidget* parent)
        : QWidget(parent)
        , m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::Base));
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    double m_radius;
};
} // namespace

LoadingOverlay::LoadingOverlay(QWidget* root, const ScreenScale& scale)
    : QWidget(root)
    , m_scale(scale) {
    // Stops mouse events from travelling up to the root, whether or not a child of the overlay
    // handled them.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    m_card = new OverlayCard(scale.r(10), this);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(16, 16, 16, 16);
    auto* scroll = new QScrollArea(m_card);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // A background painted by the scroll area would cover the card's own face.
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addSpacing(10);
    col->addWidget(new Spinner(32, 3), 0, Qt::AlignHCenter);
    col->addSpacing(20);
    m_status = new QLabel(inner);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setFont(kitFont(14, 500));
    col->addWidget(m_status);
    scroll->setWidget(inner);
    cardLayout->addWidget(scroll);
    root->installEventFilter(this);
    setGeometry(root->rect());
    auto* fade = new QVariantAnimation(this);
    fade->setDuration(200);
    fade->setStartValue(0.0);
    fade->setEndValue(150.0);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_layerAlpha = v.toDouble();
        update();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    m_layerAlpha = 0;
    // A hidden widget gets its resize event only when shown, so the card is placed here to have a
    // geometry before that.
    layoutCard();
}

void LoadingOverlay::setStatus(const QString& text) {
    ++m_events;
    m_status->setText(text);
}

QString LoadingOverlay::status() const {
    return m_status->text();
}

QRect LoadingOverlay::cardGeometry() const {
    return m_card->geometry();
}

void LoadingOverlay::layoutCard() {
    const int w = int(std::lround(width() * 0.2));
    // Adds up the margins, gaps, spinner and text: a text 18 high gives 32 + 10 + 32 + 20 + 18 + 8
    // = 120. In a root 100 high the limit is 80, and the scroll area takes up the difference.
    const int natural = 16 * 2 + 10 + 32 + 20 + m_status->sizeHint().height() + 8;
    const int h = std::min(natural, int(height() * 0.8));
    m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

bool LoadingOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void LoadingOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(m_layerAlpha)));
}

void LoadingOverlay::mousePressEvent(QMouseEvent* e) {
    e->accept();
}
void LoadingOverlay::keyPressEvent(QKeyEvent* e) {
    // Accepting the key keeps it from passing on to the root.
    e->accept();
}
void LoadingOverlay::resizeEvent(QResizeEvent*) {
    layoutCard();
}

LoadingOverlayHolder::LoadingOverlayHolder(QWidget* root, ScreenScale scale, QObject* parent)
    : QObject(parent)
    , m_root(root)
    , m_scale(scale) {}

LoadingOverlayHolder::~LoadingOverlayHolder() {
    if (m_current) {
        // The root is the overlay's parent, so without this the overlay would stay on screen after
        // the holder is gone.
        delete m_current.data();
    }
}

void LoadingOverlayHolder::showLoadingOverlay() {
    // Calls are not counted: after two shows a single hide removes the overlay.
    if (m_current) {
        m_current->setStatus(QStringLiteral("loading"));
        return;
    }
    if (!m_root) {
        qWarning("loading overlay requested without a root window");
        return;
    }
    auto* overlay = new LoadingOverlay(m_root, m_scale);
    overlay->setStatus(QStringLiteral("loading"));
    overlay->show();
    overlay->raise();
    // Taking the focus keeps typing from reaching the field that had it.
    overlay->setFocus();
    m_current = overlay;
}

void LoadingOverlayHolder::hideLoadingOverlay() {
    if (m_current) {
        m_current->hide();
        // Deletion waits for the event loop because the call may come from one of the overlay's
        // own events; clearing the pointer at once lets a new show build a fresh overlay before
        // then.
        m_current->deleteLater();
    }
    m_current = nullptr;
}

} // namespace app::ui_kit::ui
