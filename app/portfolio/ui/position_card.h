#pragma once

#include "app/portfolio/portfolio_records.h"

#include <QColor>
#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;

namespace app::portfolio::ui {

// The texts of one position's card. Each "...Sign" text is the figure whose sign colours its
// line: "-" red, "0.0" or "0.00" neutral blue, anything else green.
struct PositionCardTexts {
    QString symbol;
    bool sharia = false;
    QString change; // price change and its percent in brackets
    QString changeSign;
    QString price; // in the price box
    QString volume, costPrice, investment, marketValue;
    QString today, todaySign, total, totalSign;
    QString unrealized, unrealizedSign;
    // The day's closing trades: shown with any activity or a realised profit.
    bool closeBlock = false;
    bool tradedToday = false;
    QString bought, boughtValue, sold, soldValue;
    bool pending = false;
    QString pendingBuy, pendingBuyValue, pendingSell, pendingSellValue;
    bool realized = false;
    QString realizedText, realizedSign;
};

// The card of `e` priced at `price`, with the symbol's newest quote when there is one.
PositionCardTexts positionCardTexts(const PortfolioOpenPositionEntity& e, double price,
                                    const PositionQuote* quote);
// |quantity| x rate of two texts (commas removed, 0 when not a number) with two decimals,
// or "-" when that is not positive.
QString quantityTimesRateText(const QString& quantity, const QString& rate);
// "" for an empty text, else the change in percent in brackets with two decimals.
QString parenPercentOfText(const QString& text);
// The colour of a figure by its sign text, in the light or dark theme's shade.
QColor signColourOf(const QString& text, bool lightTheme);
// The box's colour while a new last price is shown, for one second.
QColor priceFlashColour();

// One position's card: the symbol line with the Sharia mark, the change and the price box, the
// figures each in the colour of its own sign, the closing trades and the three buttons.
class PositionCard final : public QFrame {
    Q_OBJECT
public:
    struct Buttons {
        std::function<void()> liquidate, details, order;
    };
    PositionCard(const PositionCardTexts& texts, const QColor& priceBoxColour, Buttons buttons,
                 QWidget* parent = nullptr);

    QLabel* priceBox() const { return m_priceBox; }
    QColor priceBoxColour() const { return m_boxColour; }
    // The label of a line by its accessible name ("Today's P/L", "Bought", ...), or null.
    QLabel* figure(const QString& name) const;
    bool showsShariaMark() const { return m_sharia != nullptr; }
    QList<QPushButton*> buttons() const { return m_buttons; }

private:
    QLabel* m_priceBox = nullptr;
    QColor m_boxColour;
    QWidget* m_sharia = nullptr;
    QList<QPushButton*> m_buttons;
};

} // namespace app::portfolio::ui
