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
    QObject::connect(&ticket, &DOrderController::sideChanged, context, apply);
    apply();
}

} // namespace app::orders
