#pragma once

#include "app/workspace/panel_accent.h"

#include <QObject>

#include <functional>

namespace app::orders {
class DCancelOrderController;
class DOrderController;
} // namespace app::orders

namespace app::desktop {

// What the order panels' frames take their buy or sell colour from: the two tickets ("13" the
// default, "14" the short-sell one) and the cancel window ("16", once it has looked up an order).
// Each getter gives null while its controller does not exist; none is created here. Every
// controller met is watched, and `changed` runs whenever one of them may have changed side.
class OrderPanelSides : public QObject {
    Q_OBJECT
public:
    struct Getters {
        std::function<orders::DOrderController*()> ticket;
        std::function<orders::DOrderController*()> shortSellTicket;
        std::function<orders::DCancelOrderController*()> cancelOrder;
    };

    OrderPanelSides(Getters getters, std::function<void()> changed, QObject* parent = nullptr);

    workspace::PanelSideSources sources();

private:
    void watch(QObject* controller);
    void poke();

    Getters m_getters;
    std::function<void()> m_changed;
};

} // namespace app::desktop
