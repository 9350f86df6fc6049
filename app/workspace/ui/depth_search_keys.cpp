/*
 * Gets the Tab handling onto search boxes that do not exist yet: the registered builders are
 * swapped for wrappers, and each wrapper attaches an event filter to the finished body's box. The
 * filter passes key presses to one static handler, whose answer decides whether the box sees them.
 */
#include "app/workspace/ui/depth_search_keys.h"

#include "app/workspace/ui/panel_bodies.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace app::workspace::ui {

DepthSearchTabKeys::DepthSearchTabKeys(QLineEdit* box, Hooks hooks)
    : QObject(box)
    , m_hooks(std::move(hooks)) {
    // The box is also this object's parent, so the filter goes when the box does.
    box->installEventFilter(this);
}

bool DepthSearchTabKeys::handleDepthSearchKey(const QKeyEvent& event, const Hooks& hooks) {
    // A key press and its auto-repeats arrive as presses; releases go on as usual.
    if (event.type() != QEvent::KeyPress)
        return false;
    if (event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab)
        return false;
    // With a hook missing or a count of 0 the press is still consumed, so the focus stays put.
    if (hooks.recentSymbolCount && hooks.focusChips && hooks.recentSymbolCount() > 0)
        hooks.focusChips();
    return true;
}

bool DepthSearchTabKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        handleDepthSearchKey(*static_cast<QKeyEvent*>(event), m_hooks))
        return true;
    return QObject::eventFilter(watched, event);
}

void addDepthSearchKeys(PanelBodyFactories& bodies, DepthSearchHooksOf hooksOf) {
    for (const QString& id : {QStringLiteral("3"), QStringLiteral("4")}) {
        PanelBodyFactories::Builder inner = bodies.builder(id);
        // An id without a builder stays unregistered.
        if (!inner)
            continue;
        bodies.add(id, [inner, hooksOf](QWidget* parent) -> QWidget* {
            QWidget* body = inner(parent);
            if (auto* box =
                    body ? body->findChild<QLineEdit*>(QStringLiteral("depthSearch")) : nullptr)
                new DepthSearchTabKeys(box, hooksOf ? hooksOf(body) : DepthSearchTabKeys::Hooks{});
            return body;
        });
    }
}

} // namespace app::workspace::ui
