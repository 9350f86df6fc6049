#include "platform/plugins/window_manager/qt_window_manager.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace platform {

namespace {
// QWidget::setWindowFlag on a shown window hides it and shows it again. Under an X11 window
// manager that quick unmap and map can leave the window withdrawn: the main window, shown and
// then made frameless and shadowless, never appeared. A shown window gets the flag through its
// native window instead, which updates its hints in place.
void setFlagKeepingVisibility(QWidget* w, Qt::WindowType flag, bool on) {
    if (!w || w->windowFlags().testFlag(flag) == on)
        return;
    if (!w->isVisible() || !w->windowHandle()) {
        w->setWindowFlag(flag, on);
        return;
    }
    Qt::WindowFlags flags = w->windowFlags();
    flags.setFlag(flag, on);
    w->overrideWindowFlags(flags);
    w->windowHandle()->setFlags(flags);
}
} // namespace

QtWindowManager::QtWindowManager(QWidget* window, QObject* parent)
    : engine::WindowManagerPlugin(parent)
    , m_window(window) {
    if (m_window)
        m_window->installEventFilter(this);
}

void QtWindowManager::ensureInitialized() {}

bool QtWindowManager::setIcon(const QString& path) {
    if (!m_window || !QFileInfo::exists(path))
        return false;
    m_window->setWindowIcon(QIcon(path));
    return true;
}

void QtWindowManager::waitUntilReadyToShow(const engine::WindowOptions& options,
                                           std::function<void()> ready) {
    QTimer::singleShot(0, this, [this, options, ready = std::move(ready)] {
        if (!m_window)
            return;
        m_window->setWindowState(
            m_window->windowState() &
            ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
        applyOptions(options);
        if (ready)
            ready();
    });
}

void QtWindowManager::applyOptions(const engine::WindowOptions& o) {
    m_lastOptions = o;
    if (o.titleBarStyle) {
        const bool hidden = *o.titleBarStyle == QLatin1String("hidden");
        setFlagKeepingVisibility(m_window, Qt::FramelessWindowHint, hidden);
    }
    if (o.minimumSize)
        setMinimumSize(*o.minimumSize);
    if (o.size)
        setSize(*o.size);
    if (o.backgroundArgb)
        setBackgroundColor(*o.backgroundArgb);
    if (o.title)
        setTitle(*o.title);
    if (o.centre && *o.centre)
        centre();
}

// The start sequence shows the window and then changes its shadow and frame flags. On X11 a flag
// change on a mapped window unmaps and maps it again, and a window manager that is still
// reparenting the first map can take the late unmap for a withdrawal: the window then stays
// unmapped for good. So a hidden window is mapped once, at the next event-loop turn, with the flags
// every call of the current turn asked for.
void QtWindowManager::show() {
    if (!m_window)
        return;
    if (m_window->isVisible()) {
        m_window->show();
        return;
    }
    if (m_showPending)
        return;
    m_showPending = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_showPending || !m_window)
            return;
        m_showPending = false;
        m_window->show();
        if (m_focusPending) {
            m_focusPending = false;
            focus();
        }
    });
}
void QtWindowManager::hide() {
    m_showPending = false;
    m_focusPending = false;
    if (m_window)
        m_window->hide();
}
void QtWindowManager::focus() {
    if (!m_window)
        return;
    if (m_showPending) {
        m_focusPending = true;
        return;
    }
    m_window->raise();
    m_window->activateWindow();
}

void QtWindowManager::centre() {
    m_centreRequested = true;
    if (!m_window)
        return;
    QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect g = m_window->frameGeometry();
    g.moveCenter(area.center());
    m_window->move(g.topLeft());
}

void QtWindowManager::setHasShadow(bool shadow) {
    m_shadow = shadow;
    setFlagKeepingVisibility(m_window, Qt::NoDropShadowWindowHint, !shadow);
}

void QtWindowManager::setAsFrameless() {
    setFlagKeepingVisibility(m_window, Qt::FramelessWindowHint, true);
}

void QtWindowManager::maximize() {
    m_maximizeRequested = true;
    if (m_window) {
        m_window->showMaximized();
        Q_EMIT maximized();
    }
}
void QtWindowManager::unmaximize() {
    m_maximizeRequested = false;
    if (m_window) {
        m_window->showNormal();
        Q_EMIT unmaximized();
    }
}
void QtWindowManager::minimize() {
    if (m_window) {
        m_window->showMinimized();
        Q_EMIT minimized();
    }
}
void QtWindowManager::restore() {
    if (m_window) {
        m_window->showNormal();
        Q_EMIT restored();
    }
}
bool QtWindowManager::isMaximized() const {
    return m_window && (m_window->isMaximized() || m_maximizeRequested);
}
bool QtWindowManager::isMinimized() const {
    return m_window && m_window->isMinimized();
}
bool QtWindowManager::isVisible() const {
    return m_window && (m_window->isVisible() || m_showPending);
}
void QtWindowManager::setTitle(const QString& title) {
    if (m_window)
        m_window->setWindowTitle(title);
}
void QtWindowManager::setSize(const QSizeF& size) {
    if (m_window)
        m_window->resize(size.toSize());
}
void QtWindowManager::setMinimumSize(const QSizeF& size) {
    if (m_window)
        m_window->setMinimumSize(size.toSize());
}
void QtWindowManager::setBackgroundColor(quint32 argb) {
    if (!m_window)
        return;
    QPalette p = m_window->palette();
    p.setColor(QPalette::Window, QColor::fromRgba(argb));
    m_window->setPalette(p);
    m_window->setAutoFillBackground(true);
}
void QtWindowManager::startDragging() {
    if (m_window && m_window->windowHandle())
        m_window->windowHandle()->startSystemMove();
}
void QtWindowManager::destroy() {
    if (!m_window)
        return;
    m_closing = true;
    m_showPending = false;
    m_window->close();
}
void QtWindowManager::close() {
    if (m_window && m_window->close())
        m_showPending = false;
}

bool QtWindowManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Close:
            if (m_preventClose && !m_closing) {
                event->ignore();
                Q_EMIT closeRequested();
                return true;
            }
            break;
        case QEvent::WindowActivate:
            Q_EMIT focused();
            break;
        case QEvent::WindowDeactivate:
            Q_EMIT blurred();
            break;
        case QEvent::Resize:
            Q_EMIT resized();
            break;
        default:
            break;
        }
    }
    return engine::WindowManagerPlugin::eventFilter(watched, event);
}

} // namespace platform
