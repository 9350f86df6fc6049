#include "app/session/ui/update_app_dialog.h"

#include "app/session/app_version.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/small_controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace app::session::ui {

namespace {
constexpr int kCardWidth = 440;

QLabel* centredLabel(const QString& text, double size, int weight, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFont(app::ui_kit::ui::kitFont(size, weight));
    return l;
}

// The card's content; the card around it is the kit's rounded surface.
QWidget* cardOf(QWidget* content, QWidget* parent) {
    app::ui_kit::ui::AppCardContainer::Style style;
    style.radius = 16;
    style.paddingH = 0;
    style.paddingV = 0;
    return new app::ui_kit::ui::AppCardContainer(content, style, parent);
}
} // namespace

UpdateAppDialog::UpdateAppDialog(const QString& server, const QString& installed,
                                 std::function<void()> onUpdateNow, QWidget* window)
    : QWidget(window) {
    auto* content = new QWidget;
    m_card = cardOf(content, this);
    m_slide = new QPropertyAnimation(m_card, "pos", this);
    setObjectName(QStringLiteral("updateAppDialog"));
    setAccessibleName(QStringLiteral("Update App ?"));
    setFocusPolicy(Qt::StrongFocus);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(28, 24, 28, 24);
    col->setSpacing(12);
    auto* heading = centredLabel(QStringLiteral("Update App ?"), 20, 700, content);
    col->addWidget(heading);
    m_message = centredLabel(updateOfferMessage(server, installed), 14, 400, content);
    m_message->setObjectName(QStringLiteral("updateMessage"));
    col->addWidget(m_message);
    col->addWidget(centredLabel(QString::fromUtf8(kUpdateOfferHint), 14, 400, content));
    m_button = new ui_kit::ui::AppButton(QStringLiteral("Update Now"), content);
    m_button->setObjectName(QStringLiteral("updateNow"));
    m_button->setAccessibleName(QStringLiteral("Update Now"));
    m_button->setPadding(20, 10);
    m_button->setOnTap(std::move(onUpdateNow));
    col->addWidget(m_button, 0, Qt::AlignHCenter);
    m_card->setFixedWidth(kCardWidth);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    window->installEventFilter(this);
    setGeometry(window->rect());
    show();
    raise();
    setFocus();
    place(true);
}

QString UpdateAppDialog::messageText() const {
    return m_message->text();
}

void UpdateAppDialog::place(bool slideIn) {
    m_card->adjustSize();
    const QPoint target((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
    m_slide->stop();
    if (slideIn) {
        m_slide->setStartValue(QPoint(target.x(), height()));
        m_slide->setEndValue(target);
        m_slide->start();
    } else {
        m_card->move(target);
    }
}

void UpdateAppDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 102));
}

bool UpdateAppDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place(false);
    }
    return QWidget::eventFilter(watched, event);
}

void UpdateAppDialog::keyPressEvent(QKeyEvent* event) {
    // Escape does not dismiss it either; the keys stay with the dialog.
    event->accept();
}

} // namespace app::session::ui
