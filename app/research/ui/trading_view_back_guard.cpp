#include "app/research/ui/trading_view_back_guard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace app::research::ui {

TradingViewBackGuard::TradingViewBackGuard(QWidget* page, std::function<void()> leave)
    : QObject(page)
    , m_page(page)
    , m_leave(std::move(leave)) {
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Back),
                                     QKeySequence(Qt::Key_Back)}) {
        auto* shortcut = new QShortcut(keys, page);
        // Anywhere in the window while the page shows; a covered page asks nothing.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &TradingViewBackGuard::requestBack);
    }
    page->installEventFilter(this);
}

void TradingViewBackGuard::requestBack() {
    if (m_leaving)
        return;
    m_leaving = true;
    // The guard is the page's child: a page closed meanwhile takes the timer with it.
    QTimer::singleShot(kLeaveDelayMs, this, [this] {
        if (m_leave)
            m_leave();
    });
}

bool TradingViewBackGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::BackButton) {
        requestBack();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app::research::ui
