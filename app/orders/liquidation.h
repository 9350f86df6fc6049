#pragma once

#include "app/orders/order_entities.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace engine {
class Clock;
}

namespace app::orders {

class OrderSender;
class RememberedPin;
class SymbolDirectory;

// What closing a position at market reaches of the window's order entry. Any pointer may be
// absent: no sender means "not connected", no directory treats every symbol as a regular one.
struct LiquidationPorts {
    std::function<OrderSender*()> sender;
    const SymbolDirectory* symbols = nullptr;
    RememberedPin* rememberedPin = nullptr;
    engine::Clock* clock = nullptr;
};

// A futures position is closed by buying it back, every other one by selling it.
QString liquidationSideFor(bool futureSymbol);
// The market of the closing order: the market code of the symbol's cap/lock entry (looked up in
// FUT for a futures symbol, else REG), or that lookup market when the entry names none.
QString liquidationMarket(const LiquidationPorts& ports, const QString& symbol);

// The market order that closes the position: the quantity as handed over, priced at the day's
// upper cap for a buy and lower lock for a sell, with no limit price and no disclosed volume.
SendOrderEntity liquidationOrder(const LiquidationPorts& ports, const QString& account,
                                 const QString& quantity, const QString& pin,
                                 const QString& symbol);

// Checks and sends one liquidation order; the refusal text, or none once the order was handed
// to the message socket. The checks, in order: an account, a 4-digit PIN, a quantity other than
// 0, a connection.
std::optional<QString> liquidatePosition(const LiquidationPorts& ports, const QString& account,
                                         const QString& quantity, const QString& pin,
                                         const QString& symbol);

// The state of the liquidation confirmation: the order shown (symbol, quantity without its
// sign, account), the PIN with its "Remember Pin" flag, the busy flag and the last refusal.
class LiquidationConfirmation : public QObject {
    Q_OBJECT
public:
    static inline const QString kAccountMissing = QStringLiteral("Please enter account number");
    static inline const QString kPinMissing = QStringLiteral("Enter your 4-digit PIN");
    static inline const QString kVolumeZero = QStringLiteral("Volume cannot be zero");
    static inline const QString kNotConnected =
        QStringLiteral("Not connected \u2014 order not sent");
    static inline const QString kFailed = QStringLiteral("Liquidate failed: ");

    // The remembered PIN (when one is stored for the user) fills the PIN and sets the flag.
    LiquidationConfirmation(LiquidationPorts ports, const QString& symbol, const QString& quantity,
                            const QString& account, QObject* parent = nullptr);

    QString symbol() const { return m_symbol; }
    QString quantity() const { return m_quantity; }
    QString account() const { return m_account; }
    bool isFuture() const;
    QString side() const { return liquidationSideFor(isFuture()); }
    QString market() const;

    QString pin() const { return m_pin; }
    void setPin(const QString& pin) { m_pin = pin; }
    bool rememberPin() const { return m_remember; }
    void setRememberPin(bool on) { m_remember = on; }
    bool busy() const { return m_busy; }
    QString errorText() const { return m_error; }

    // The side button or Enter: ignored while busy; a refusal stays on the error line with the
    // PIN as typed (nothing remembered or forgotten); a sent order applies the remember rule and
    // emits sent().
    void confirm();

Q_SIGNALS:
    void changed();
    void sent();

private:
    LiquidationPorts m_ports;
    QString m_symbol, m_quantity, m_account;
    QString m_pin;
    bool m_remember = false;
    bool m_busy = false;
    QString m_error;
};

} // namespace app::orders
