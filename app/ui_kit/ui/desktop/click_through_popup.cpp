#include "app/ui_kit/ui/desktop/click_through_popup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

namespace app::ui_kit::ui {

namespace {

// Takes the release that ends a forwarded press and hands it to the widget that got the press,
// wherever the application would have sent it (it drops the release of a press that closed a
// popup).
class ReleaseForwarder : public QObject {
public:
    ReleaseForwarder(QWidget* target, Qt::MouseButton button)
        : m_target(target)
        , m_button(button) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease || !qobject_cast<QWindow*>(watched))
            return false;
        auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() != m_button)
            return false;
        qApp->removeEventFilter(this);
        deleteLater();
        if (!m_target)
            return false;
        const QPointF global = release->globalPosition();
        QMouseEvent forwarded(QEvent::MouseButtonRelease, m_target->mapFromGlobal(global), global,
                              release->button(), release->buttons(), release->modifiers(),
                              release->pointingDevice());
        QApplication::sendEvent(m_target, &forwarded);
        return true;
    }

private:
    QPointer<QWidget> m_target;
    Qt::MouseButton m_button;
};

// Focus as a click gives it: the first widget from the target up that takes click focus.
void focusForClick(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow())
            return;
    }
}

class PopupClickForwarder : public QObject {
public:
    explicit PopupClickForwarder(QAbstractItemView* popup)
        : QObject(popup)
        , m_popup(popup) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_popup || event->type() != QEvent::MouseButtonPress)
            return false;
        auto* press = static_cast<QMouseEvent*>(event);
        const QPointF global = press->globalPosition();
        if (m_popup->frameGeometry().contains(global.toPoint()))
            return false; // a choice in the list
        m_popup->hide();
        QPointer<QWidget> target = QApplication::widgetAt(global.toPoint());
        if (!target || !target->isEnabled() || target->window() == m_popup->window())
            return true;
        focusForClick(target);
        if (!target)
            return true;
        new ReleaseForwarder(target, press->button());
        QMouseEvent forwarded(QEvent::MouseButtonPress, target->mapFromGlobal(global), global,
                              press->button(), press->buttons(), press->modifiers(),
                              press->pointingDevice());
        QApplication::sendEvent(target, &forwarded);
        return true;
    }

private:
    QAbstractItemView* m_popup;
};

} // namespace

void letClicksPassSuggestionPopup(QCompleter* completer) {
    if (!completer)
        return;
    QAbstractItemView* popup = completer->popup(); // made now when there is none yet
    // Qt's own replay would deliver the press a second time where it is supported.
    popup->setAttribute(Qt::WA_NoMouseReplay);
    // Filters run newest first: this one sees the press before the completer hides the list
    // and eats it.
    popup->installEventFilter(new PopupClickForwarder(popup));
}

} // namespace app::ui_kit::ui
