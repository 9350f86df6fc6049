/*
 * Turns a position and its newest quote into display texts, and those texts into a card widget.
 * positionCardTexts() decides what is shown: it formats the figures, picks a sign text for the
 * coloured ones and sets a flag for each optional section. PositionCard only lays the result out,
 * coloured by signColourOf(), and leaves out the sections whose flag is off. A card is built once
 * in its constructor and has no update method, so new figures need a new card. Labels are found
 * again by accessible name, which makes those names part of the card's interface.
 */
#include "app/portfolio/ui/position_card.h"

#include "app/connections/symbol_quote.h"
#include "app/core/format/number_format.h"
#include "app/portfolio/position_rows.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace app::portfolio::ui {

namespace kit = app::ui_kit::ui;

namespace {

QString amountText(double v) {
    return core::formatAmount(core::shortestDoubleText(v));
}

QString amountAndPercent(double amount, double percent) {
    return amountText(amount) + core::parenPercentText(percent);
}

double numberOfText(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double v = plain.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QString quantityAtRate(const QString& quantity, const QString& rate) {
    return core::formatQuantity(quantity) + QStringLiteral(" @ ") + core::formatAmount(rate);
}

// The green crescent and star of a Sharia-compliant symbol.
class ShariaMark final : public QWidget {
public:
    // The fixed size matches the coordinates in paintEvent(), which are written for an 18 by 18
    // square and do not scale.
    explicit ShariaMark(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(18, 18);
        setAccessibleName(QStringLiteral("Sharia compliant"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The colour is looked up at each paint, so the mark follows a change of theme without
        // being rebuilt.
        const QColor green = kit::ThemeColors::of(this).rising();
        QPainterPath moon;
        moon.addEllipse(QRectF(1, 2, 14, 14));
        // The crescent is a disc of radius 7 less one of radius 6 whose centre lies 3 to the right
        // and 2 up, which leaves it thickest at the lower left. The star is drawn as a small dot
        // in the opening.
        QPainterPath bite;
        bite.addEllipse(QRectF(5, 1, 12, 12));
        p.fillPath(moon.subtracted(bite), green);
        p.setBrush(green);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(13.5, 10), 1.8, 1.8);
    }
};

} // namespace

QString quantityTimesRateText(const QString& quantity, const QString& rate) {
    // Only the quantity loses its sign: "-1,200" at "2.5" gives 3000.00 before formatting, while a
    // negative rate ends in "-", as does a zero on either side.
    const double value = std::abs(numberOfText(quantity)) * numberOfText(rate);
    if (!(value > 0))
        return QStringLiteral("-");
    return core::formatAmount(QString::number(value, 'f', 2));
}

QString parenPercentOfText(const QString& text) {
    if (text.isEmpty())
        return {};
    bool ok = false;
    const double v = text.toDouble(&ok);
    // Text that cannot be read is passed on as NaN and not as 0, so core::parenPercentText() can
    // tell it from a real zero. Commas are not removed here, unlike in numberOfText(), so
    // "1,234.5" counts as unreadable.
    return core::parenPercentText(ok ? v : std::nan(""));
}

QColor signColourOf(const QString& text, bool lightTheme) {
    return QColor::fromRgba(ui_kit::display_rules::signColorForValue(text, lightTheme));
}

// One shade serves both themes, as the box's text is white in either.
QColor priceFlashColour() {
    return QColor(211, 172, 74);
}

// Must stay in step with positionCardText(), which writes the same figures under the same
// conditions as plain text. The quote may be null; the change and its sign text then stay empty.
PositionCardTexts positionCardTexts(const PortfolioOpenPositionEntity& e, double price,
                                    const PositionQuote* quote) {
    // Market value and gains are worked out from `price`, while the price box prefers the quote's
    // last trade. The two can therefore differ on one card when the caller's price is not that
    // last trade.
    const PricedPosition p{price, e};
    PositionCardTexts t;
    t.symbol = e.symbol;
    t.sharia = e.isSharia == u"Y";
    if (quote) {
        t.change = connections::formatPriceText(quote->netChange) +
                   parenPercentOfText(quote->netChangePercentage);
        t.changeSign = quote->netChange;
    }
    // Before its first quote the box shows what the card is priced at.
    t.price = core::formatAmount(quote && !quote->lastTradePrice.isEmpty()
                                     ? quote->lastTradePrice
                                     : core::shortestDoubleText(price));
    t.volume = core::formatQuantityValue(e.currentQty);
    t.costPrice = amountText(e.avgCostEnd);
    t.investment = amountText(heldInvestment(e));
    t.marketValue = amountText(price * e.currentQty);
    t.today = amountAndPercent(p.todayGain(), p.todayGainPercent());
    // The sign text comes from the unrounded gain and not from the formatted line, so a loss of
    // 0.004 gives a text starting with "-" and is coloured as a loss however the amount is
    // rounded.
    t.todaySign = core::shortestDoubleText(p.todayGain());
    t.total = amountAndPercent(p.totalGain(), p.totalGainPercent());
    t.totalSign = core::shortestDoubleText(p.totalGain());
    t.unrealized = amountAndPercent(p.unrealisedGain(), p.unrealisedGainPercent());
    t.unrealizedSign = core::shortestDoubleText(p.unrealisedGain());

    // The realised part matters for a position that does not match chip 1: its total includes that
    // profit, so the block has to show it.
    t.closeBlock = positionMatchesChip(e, 1) || e.totalRealizedPL != 0;
    // Returning here leaves the three section flags false and their texts empty, which the
    // constructor relies on to skip them.
    if (!t.closeBlock)
        return t;
    // A price on one side fills both sides. For a day with buys only, the Sold value has a rate of
    // 0 and so becomes "-".
    t.tradedToday = e.todayNetBuyPrice != 0 || e.todayNetSellPrice != 0;
    if (t.tradedToday) {
        const QString buyRate = core::shortestDoubleText(e.todayNetBuyPrice);
        const QString sellRate = core::shortestDoubleText(e.todayNetSellPrice);
        t.bought = quantityAtRate(e.netBuyQty, buyRate);
        t.boughtValue = quantityTimesRateText(e.netBuyQty, buyRate);
        t.sold = quantityAtRate(e.netSellQty, sellRate);
        t.soldValue = quantityTimesRateText(e.netSellQty, sellRate);
    }
    // "0.00" is as empty as "0": the report writes both for no pending order.
    t.pending = !isZeroOrEmptyText(e.pendingBuyQty) || !isZeroOrEmptyText(e.pendingSellQty);
    // As with the trades, one pending side is enough to fill both, and the idle side's value reads
    // "-".
    if (t.pending) {
        t.pendingBuy = quantityAtRate(e.pendingBuyQty, e.pendingBuyRate);
        t.pendingBuyValue = quantityTimesRateText(e.pendingBuyQty, e.pendingBuyRate);
        t.pendingSell = quantityAtRate(e.pendingSellQty, e.pendingSellRate);
        t.pendingSellValue = quantityTimesRateText(e.pendingSellQty, e.pendingSellRate);
    }
    t.realized = e.totalRealizedPL != 0;
    if (t.realized) {
        t.realizedText = amountAndPercent(e.totalRealizedPL, e.realizedPLPerc);
        t.realizedSign = core::shortestDoubleText(e.totalRealizedPL);
    }
    return t;
}

// Lays the card out from top to bottom. The section flags in `t` decide which optional lines exist
// at all, so a missing section has no labels and figure() returns null for its names.
PositionCard::PositionCard(const PositionCardTexts& t, const QColor& priceBoxColour,
                           Buttons buttons, QWidget* parent)
    : QFrame(parent)
    , m_boxColour(priceBoxColour) {
    setObjectName(QStringLiteral("positionCard"));
    setAccessibleName(t.symbol);
    // The theme is read from the parent when there is one; addCard() passes the list for this. It
    // is read once, so the colours stay as they were when the card was made.
    const kit::ThemeColors theme = kit::ThemeColors::of(parent ? parent : this);
    // The rule is tied to the object name set above because QLabel is itself a QFrame: a plain
    // QFrame rule would draw the border and background around each label too.
    setStyleSheet(QStringLiteral("QFrame#positionCard { border: 1px solid %1; border-radius: 10px;"
                                 " background: %2; }")
                      .arg(theme.border.name(), theme.surface.name()));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(5);

    // Every line names its colour: the list's own palette is not the theme's.
    auto label = [this, &theme](const QString& text, const QString& name, const QColor& colour = {},
                                bool bold = false, Qt::Alignment align = Qt::AlignLeft) {
        auto* l = new QLabel(text, this);
        // figure() searches by this name, so a renamed label can no longer be found under its old
        // one.
        l->setAccessibleName(name);
        l->setAlignment(align | Qt::AlignVCenter);
        // An invalid colour, the default, stands for the theme's text colour.
        QString sheet =
            QStringLiteral("color: %1;").arg(colour.isValid() ? colour.name() : theme.text.name());
        if (bold)
            sheet += QStringLiteral("font-weight: bold;");
        l->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(sheet));
        return l;
    };
    auto signed_ = [&](const QString& sign) { return signColourOf(sign, theme.light); };

    // 1: the symbol, its mark, the change and the price box.
    auto* first = new QHBoxLayout;
    first->addWidget(label(t.symbol, QStringLiteral("Symbol"), {}, true));
    if (t.sharia) {
        // The pointer doubles as the flag behind showsShariaMark(), so it must stay null when
        // there is no mark.
        m_sharia = new ShariaMark(this);
        first->addWidget(m_sharia);
    }
    first->addStretch(1);
    QLabel* change = label(t.change, QStringLiteral("Change"), signed_(t.changeSign), true);
    QFont changeFont = change->font();
    // Comes to 10.875 points.
    changeFont.setPointSizeF(14.5 * 0.75);
    change->setFont(changeFont);
    first->addWidget(change);
    m_priceBox = label(t.price, QStringLiteral("Price"), Qt::white, true, Qt::AlignHCenter);
    // The fixed width keeps the box the same size whatever the length of the price.
    m_priceBox->setFixedWidth(160);
    // This replaces the whole sheet that label() set, so the white text and the bold weight have
    // to be named again.
    m_priceBox->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; "
                                             "background: %1; border-radius: 8px; padding: 2px; }")
                                  .arg(priceBoxColour.name()));
    first->addWidget(m_priceBox);
    column->addLayout(first);

    // 2 to 5: two figures a line, each pair a heading and its value.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(5);
    // The value takes the heading's text as its accessible name, and the heading gets " heading"
    // added, so figure("Vol.") finds the number and not its caption. A valid colour also makes the
    // value bold.
    auto pair = [&](int row, int col, const QString& heading, const QString& value,
                    const QColor& colour = {}) {
        grid->addWidget(label(heading, heading + QStringLiteral(" heading")), row, col);
        grid->addWidget(label(value, heading, colour, colour.isValid()), row, col + 1);
    };
    pair(0, 0, QStringLiteral("Vol."), t.volume);
    pair(0, 2, QStringLiteral("Cost Price:"), t.costPrice);
    // The trailing space is part of the value's accessible name, so figure() needs it as well.
    pair(1, 0, QStringLiteral("Inv Val. "), t.investment);
    pair(1, 2, QStringLiteral("Mkt. Value:"), t.marketValue);
    // The grid has four columns. These two figures put the heading above the value, each across
    // two columns, where the other pairs stand side by side.
    grid->addWidget(label(QStringLiteral("Today’s P/L"), QStringLiteral("Today’s P/L heading")), 2,
                    0, 1, 2);
    grid->addWidget(label(QStringLiteral("Total P/L"), QStringLiteral("Total P/L heading")), 2, 2,
                    1, 2);
    grid->addWidget(label(t.today, QStringLiteral("Today’s P/L"), signed_(t.todaySign), true), 3, 0,
                    1, 2);
    grid->addWidget(label(t.total, QStringLiteral("Total P/L"), signed_(t.totalSign), true), 3, 2,
                    1, 2);
    pair(4, 0, QStringLiteral("Unrealized P/L"), t.unrealized, signed_(t.unrealizedSign));
    column->addLayout(grid);

    // 6: the day's closing trades.
    if (t.closeBlock) {
        column->addWidget(label(QStringLiteral("Close Position"), QStringLiteral("Close Position"),
                                {}, true, Qt::AlignHCenter));
        auto* trades = new QGridLayout;
        // The next free grid row, moved on by each section that is shown. With trades and pending
        // orders both present they take rows 0 to 2 and 3 to 5, and the realised line goes to row
        // 6; with neither it goes to row 0.
        int row = 0;
        auto sides = [&](const QString& left, const QString& leftLine, const QString& leftValue,
                         const QString& right, const QString& rightLine,
                         const QString& rightValue) {
            // Three names per side keep the labels apart: "Bought heading" for the caption,
            // "Bought" for quantity and rate, and "Bought value" for their product.
            trades->addWidget(label(left, left + QStringLiteral(" heading"), {}, true), row, 0);
            trades->addWidget(label(right, right + QStringLiteral(" heading"), {}, true), row, 1);
            trades->addWidget(label(leftLine, left), row + 1, 0);
            trades->addWidget(label(rightLine, right), row + 1, 1);
            trades->addWidget(label(leftValue, left + QStringLiteral(" value")), row + 2, 0);
            trades->addWidget(label(rightValue, right + QStringLiteral(" value")), row + 2, 1);
            row += 3;
        };
        if (t.tradedToday)
            sides(QStringLiteral("Bought"), t.bought, t.boughtValue, QStringLiteral("Sold"), t.sold,
                  t.soldValue);
        if (t.pending)
            sides(QStringLiteral("Pending Buy"), t.pendingBuy, t.pendingBuyValue,
                  QStringLiteral("Pending Sell"), t.pendingSell, t.pendingSellValue);
        if (t.realized) {
            trades->addWidget(
                label(QStringLiteral("Realized P/L"), QStringLiteral("Realized P/L heading")), row,
                0);
            trades->addWidget(label(t.realizedText, QStringLiteral("Realized P/L"),
                                    signed_(t.realizedSign), true),
                              row, 1);
        }
        column->addLayout(trades);
        column->addSpacing(10);
    }

    // 7: the buttons that are set.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The order here is the order on the card and in buttons(). The actions are moved out of the
    // `buttons` parameter, which must not be used after this.
    const struct {
        const char* text;
        QColor colour;
        std::function<void()> action;
    } looks[] = {{"Liquidate", theme.falling(), std::move(buttons.liquidate)},
                 {"Details", theme.accent, std::move(buttons.details)},
                 {"Order", theme.rising(), std::move(buttons.order)}};
    for (const auto& look : looks) {
        // An empty action means no button, so a caller hides one by leaving it unset.
        if (!look.action)
            continue;
        const QString text = QString::fromLatin1(look.text);
        auto* b = new QPushButton(text, this);
        // The symbol is added to the name because a list holds many cards with the same three
        // captions.
        b->setAccessibleName(text + u' ' + t.symbol);
        b->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; "
                                        "background: %1; border-radius: 6px; padding: 4px 14px; }")
                             .arg(look.colour.name()));
        connect(b, &QPushButton::clicked, this, look.action);
        row->addWidget(b);
        m_buttons.append(b);
    }
    // The layout is handed to the column only when it holds a button. Otherwise nothing owns it
    // and it has to be deleted here, along with its stretch.
    if (!m_buttons.isEmpty())
        column->addLayout(row);
    else
        delete row;
}

// Returns the first label with exactly this name. Names are compared character by character, so
// "Today’s P/L" needs the typographic apostrophe used in the constructor.
QLabel* PositionCard::figure(const QString& name) const {
    for (QLabel* l : findChildren<QLabel*>())
        if (l->accessibleName() == name)
            return l;
    return nullptr;
}

} // namespace app::portfolio::ui
