#pragma once

#include "app/connections/symbol_quote.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace app::core {
class LogoImageCache;
}
namespace app::ui_kit::ui {
class SymbolLogo;
}

namespace app::research::ui {

// The green crescent and star of a Shariah-compliant symbol, painted.
class IslamicMark final : public QWidget {
    Q_OBJECT
public:
    explicit IslamicMark(int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The symbol page's quote card: the market over the logo; the code, its Shariah mark and the
// price box in the change's sign colour; the name and the change with its percentage; trades,
// last trade time and volume; low/high, floor/ceiling, average and volume.
class SymbolHeaderCard final : public QWidget {
    Q_OBJECT
public:
    explicit SymbolHeaderCard(QWidget* parent = nullptr);
    void setLogoCache(core::LogoImageCache* cache);
    void showQuote(const connections::SymbolQuote& quote, const QString& logoUrl);

    QString changeText() const;
    QColor signColour() const { return m_sign; }
    bool showsIslamicMark() const;
    QLabel* priceBox() const { return m_price; }
    // The texts of the card's labels, in reading order.
    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* add(const QString& name);
    QColor m_sign;
    ui_kit::ui::SymbolLogo* m_logo;
    IslamicMark* m_mark;
    QLabel *m_market, *m_code, *m_price, *m_name, *m_change;
    QLabel *m_trades, *m_time, *m_lastVolume;
    QLabel *m_low, *m_high, *m_floor, *m_ceil, *m_avg, *m_volume;
};

// The bar along the page's bottom edge with the "Buy" (green) and "Sell" (red) buttons; a tap
// gives the button's index.
class TradeButtonBar final : public QWidget {
    Q_OBJECT
public:
    TradeButtonBar(const QStringList& labels, std::function<void(int)> onTap,
                   QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace app::research::ui
