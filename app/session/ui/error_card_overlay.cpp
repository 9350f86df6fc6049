#include "app/session/ui/error_card_overlay.h"

#include "app/session/pages/ui/page_set_widgets.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace app::session::ui {

namespace kit = app::ui_kit::ui;

ErrorCardOverlay* ErrorCardOverlay::shownOver(QWidget* window) {
    return window ? window->findChild<ErrorCardOverlay*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

ErrorCardOverlay* ErrorCardOverlay::show(QWidget* window, const QString& message) {
    ErrorCardOverlay* overlay = shownOver(window);
    if (!overlay) {
        overlay = new ErrorCardOverlay(window);
        startFadeIn(overlay, kAppearMs, QStringLiteral("appear"));
    }
    overlay->m_message->setText(message);
    overlay->place();
    overlay->QWidget::show();
    overlay->raise();
    overlay->m_ok->setFocus();
    return overlay;
}

ErrorCardOverlay::ErrorCardOverlay(QWidget* window)
    : QWidget(window) {
    setObjectName(QStringLiteral("errorCardOverlay"));
    setAccessibleName(QStringLiteral("Error"));
    const kit::ThemeColors theme = kit::ThemeColors::of(window);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("errorCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(
        QStringLiteral("QWidget#errorCard { background: %1; border-radius: 10px; }")
            .arg(theme.surface.name()));
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(16, 16, 16, 16);
    auto* title = new QLabel(QStringLiteral("Error"), m_card);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    m_message = new QLabel(m_card);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setAccessibleName(QStringLiteral("Error message"));
    column->addWidget(m_message, 1);
    m_ok = new QPushButton(QStringLiteral("OK"), m_card);
    m_ok->setAccessibleName(QStringLiteral("OK"));
    column->addWidget(m_ok, 0, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT dismissed();
        deleteLater();
    });
    window->installEventFilter(this);
}

QString ErrorCardOverlay::message() const {
    return m_message->text();
}

void ErrorCardOverlay::place() {
    QWidget* window = parentWidget();
    setGeometry(window->rect());
    const int width = std::max(1, window->width() / 5);
    m_card->setFixedWidth(width);
    const int most = std::max(1, window->height() * 4 / 5);
    const int height = std::min(most, m_card->layout()->heightForWidth(width) > 0
                                          ? m_card->layout()->heightForWidth(width)
                                          : m_card->sizeHint().height());
    m_card->setFixedHeight(height);
    m_card->move((window->width() - width) / 2, (window->height() - height) / 2);
}

bool ErrorCardOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void ErrorCardOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 150));
}

} // namespace app::session::ui
