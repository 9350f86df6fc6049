#include "app/ui_kit/ui/desktop/click_through_popup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QMouseEvent>
#include <QPointer>

namespace app::ui_kit::ui {

namespace {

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
        if (target && target->isEnabled() && target->window() != m_popup->window()) {
            QMouseEvent replay(QEvent::MouseButtonPress, target->mapFromGlobal(global), global,
                               press->button(), press->buttons(), press->modifiers(),
                               press->pointingDevice());
            QApplication::sendEvent(target, &replay);
        }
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
