// Latency from the send key to the text handed to the message socket: the form's checks, the
// entity, the hash, the message builder and the masked log copy. Prints percentiles.
#include "app/orders/d_order_controller.h"
#include "app/orders/order_sender.h"
#include "app/orders/remembered_pin.h"
#include "engine/api/clock.h"
#include "orders/fake_credential_store.h"
#include "orders/fake_order_ports.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace app::orders;

namespace {
class TimingSender : public OrderSender {
public:
    bool isConnected() const override { return true; }
    bool sendOrderText(const QString& text) override {
        handedAt = clock.nsecsElapsed();
        bytes += text.size();
        return true;
    }
    QElapsedTimer clock;
    qint64 handedAt = 0;
    qint64 bytes = 0;
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The developer log stays on (as in the product) but goes nowhere.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    engine::SystemClock clock;
    FakeCredentialStore keyring;
    RememberedPin pin(keyring, [] { return QStringLiteral("U1"); });
    FakeSymbolDirectory symbols;
    FakeBuyingPowerSource power;
    TimingSender sender;
    DOrderController::Ports ports;
    ports.clock = &clock;
    ports.rememberedPin = &pin;
    ports.symbols = &symbols;
    ports.buyingPower = &power;
    ports.sender = [&]() -> OrderSender* { return &sender; };
    ports.feed = [] { return static_cast<OrderFeed*>(nullptr); };
    ports.marketState = [] { return QStringLiteral("OPENED"); };
    DOrderController form(ports);
    form.setAccountText("C1");
    form.setScripText("ABC");
    form.setPinText("4817");
    form.setRememberPin(true);

    const int rounds = 20000;
    std::vector<double> micros;
    micros.reserve(rounds);
    sender.clock.start();
    for (int i = 0; i < rounds; ++i) {
        form.setVolumeText(QString::number(100 + i % 50));
        form.setPriceText(i % 2 ? "95.50" : "96.25");
        const qint64 pressed = sender.clock.nsecsElapsed();
        form.sendDOrder();
        micros.push_back((sender.handedAt - pressed) / 1000.0);
        form.onOrderReply("mr"); // the answer re-enables the send action
    }
    std::sort(micros.begin(), micros.end());
    const auto pct = [&](double p) { return micros[size_t(p * (micros.size() - 1))]; };
    std::printf("send key -> text handed over, %d sends: p50 %.1f us, p99 %.1f us, max %.1f us "
                "(goal p99 < 5000 us)\n",
                rounds, pct(0.50), pct(0.99), micros.back());
    return 0;
}
