#include "app/orders/order_panel_titles.h"

#include "app/orders/d_order_controller.h"
#include "app/orders/order_form_rules.h"

#include <QPointer>

namespace app::orders {

void titleOrderPanelsAfterSide(DOrderController& ticket, QObject* context, SetPanelTitle setTitle) {
    if (!setTitle)
        return;
    QPointer<DOrderController> guard(&ticket);
    auto apply = [guard, setTitle] {
        if (!guard)
            return;
        const QString title = sideLabel(guard->side());
        setTitle(QStringLiteral("13"), title);
        setTitle(QStringLiteral("19"), QStringLiteral("Detailed ") + title);
    };
    // Queued: a panel is built while the workspace walks its panel list, and a title set then
    // would replace the list under that walk.
    QObject::connect(&ticket, &DOrderController::sideChanged, context, apply, Qt::QueuedConnection);
    QMetaObject::invokeMethod(context, apply, Qt::QueuedConnection);
}

} // namespace app::orders
