#pragma once

#include "app/orders/order_entities.h"
#include "app/portfolio/liquidation_terms.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace engine {
class Clock;
}
namespace app::orders {
class OrderSender;
class RememberedPin;
} // namespace app::orders

namespace app::page_set {

// The day's price band of one symbol, as the cap and lock table gives it ("" when unknown).
struct LiquidationBand {
    QString upperCap;
    QString lowerLock;
    QString marketCode;
};

// The Liquidate button of the portfolio page: one market order that closes a whole position,
// shown for confirmation with the order PIN and its "Remember Pin" box. The PIN, its error and the
// box outlive the dialog, so a remembered PIN shows again the next time.
class PortfolioLiquidation : public QObject {
    Q_OBJECT
public:
    static inline const QString kViewId = QStringLiteral("PortfolioPageLiquidateOrderDialog");

    struct Ports {
        std::function<QString()> account; // the page's account field
        std::function<bool(const QString&)> isOwnAccount;
        std::function<bool(const QString&)> isFutureSymbol;
        std::function<LiquidationBand(const QString& market, const QString& symbol)> band;
        std::function<QString()> marketState;
        std::function<orders::OrderSender*()> sender;
        orders::RememberedPin* pin = nullptr;
        QString user; // keys the remembered PIN
        const engine::Clock* clock = nullptr;
        std::function<void(const QString&)> toast;
        std::function<void(const QString& title, const QString& text)> errorToast;
    };

    // The order on show in the dialog.
    struct Shown {
        QString account; // upper case
        QString symbol;
        portfolio::LiquidationTerms terms;
        QString marketCode;
    };

    explicit PortfolioLiquidation(Ports ports, QObject* parent = nullptr);

    QString pinInput;
    QString pinError;
    bool rememberPin = false;

    // The Liquidate button: false (with the toast) when there is nothing to send or the account
    // field holds none of the user's accounts; true when the dialog opens on the order.
    bool showLiquidateOrderDialog(const QString& symbol, double currentQty);
    const std::optional<Shown>& shown() const { return m_shown; }
    bool isFutureSymbol(const QString& symbol) const {
        return m_p.isFutureSymbol && m_p.isFutureSymbol(symbol);
    }
    // The dialog's label and value rows, top to bottom.
    QList<QPair<QString, QString>> contentRows() const;
    // "Yes": false keeps the dialog open (no PIN); otherwise the order went out or the market
    // state held it back, and the dialog closes.
    bool confirmLiquidateOrder();
    // After "No" closed the dialog.
    void cancelLiquidateOrder();
    void toggleRememberPin();
    // The record the order is built from, for the shown position and the typed PIN.
    orders::SendOrderEntity liquidationOrder() const;

Q_SIGNALS:
    void updated(const QStringList& ids);

private:
    void sendLiquidationOrder();
    void applyRememberRule();
    void refresh() { Q_EMIT updated({kViewId}); }

    Ports m_p;
    std::optional<Shown> m_shown;
};

} // namespace app::page_set
