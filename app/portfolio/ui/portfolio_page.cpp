/*
 * Builds the portfolio page on top of its controller and redraws the parts that the controller
 * reports as changed. Clicks and edits go to the controller, and its updated signal comes back to
 * sync() with the ids of what changed. Cards are thrown away and rebuilt as a whole by
 * syncCards(), so whatever has to outlast a rebuild, such as a price box's flash, is kept per
 * symbol in m_boxes. A flash ends through a timer on the page's clock, which calls syncCards()
 * again. positionCardText() writes the plain text that stands behind each card.
 */
#include "app/portfolio/ui/portfolio_page.h"

#include "app/core/format/number_format.h"
#include "app/portfolio/portfolio_page_controller.h"
#include "app/portfolio/ui/portfolio_allocation_view.h"
#include "app/portfolio/ui/position_card.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "engine/api/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::portfolio::ui {

namespace kit = app::ui_kit::ui;

namespace {

QString amount(double v) {
    return core::formatAmountValue(v);
}

// The percent is a plain number, not a fraction: 2.345 is written with two decimals and a percent
// sign, not multiplied by 100.
QString withPercent(double v, double percent) {
    return amount(v) + QStringLiteral(" (") + QString::number(percent, 'f', 2) +
           QStringLiteral("%)");
}

} // namespace

// This is the text twin of positionCardTexts(): both take their gains from a PricedPosition at the
// same price and use the same conditions for the closing block. A change to the figures or
// conditions of one belongs in the other too, or the list item and its card disagree.
QString positionCardText(const PortfolioOpenPositionEntity& e, double price) {
    const PricedPosition p{price, e};
    QString text =
        e.symbol + QStringLiteral("    ") + amount(price) + QLatin1Char('\n') +
        QStringLiteral("Vol. ") + core::formatQuantityValue(e.currentQty) +
        QStringLiteral("    Cost Price: ") + amount(e.avgCostEnd) + QLatin1Char('\n') +
        QStringLiteral("Inv Val. ") + amount(heldInvestment(e)) +
        QStringLiteral("    Mkt. Value: ") + amount(price * e.currentQty) + QLatin1Char('\n') +
        QStringLiteral("Today’s P/L ") + withPercent(p.todayGain(), p.todayGainPercent()) +
        QStringLiteral("    Total P/L ") + withPercent(p.totalGain(), p.totalGainPercent()) +
        QLatin1Char('\n') + QStringLiteral("Unrealized P/L ") +
        withPercent(p.unrealisedGain(), p.unrealisedGainPercent());
    // The day's closing trades: without the realised line a total that includes a sale's profit
    // would not follow from the figures above it.
    if (!positionMatchesChip(e, 1) && e.totalRealizedPL == 0)
        return text;
    // From here on each line has its own condition, so the heading can stand alone when the
    // position matches chip 1 but has no trade, pending order or realised profit.
    text += QStringLiteral("\nClose Position");
    // One side with a price is enough to write both. With a buy price of 12.5 and a sell price of
    // 0, the Sold half still appears, at a rate of zero.
    if (e.todayNetBuyPrice != 0 || e.todayNetSellPrice != 0)
        text += QStringLiteral("\nBought ") +
                quantityAtRateText(e.netBuyQty, core::shortestDoubleText(e.todayNetBuyPrice)) +
                QStringLiteral("    Sold ") +
                quantityAtRateText(e.netSellQty, core::shortestDoubleText(e.todayNetSellPrice));
    // Pending quantities are texts, so the test is isZeroOrEmptyText() and not a comparison with
    // 0.
    if (!isZeroOrEmptyText(e.pendingBuyQty) || !isZeroOrEmptyText(e.pendingSellQty))
        text += QStringLiteral("\nPending Buy ") +
                quantityAtRateText(e.pendingBuyQty, e.pendingBuyRate) +
                QStringLiteral("    Pending Sell ") +
                quantityAtRateText(e.pendingSellQty, e.pendingSellRate);
    if (e.totalRealizedPL != 0)
        text +=
            QStringLiteral("\nRealized P/L ") + withPercent(e.totalRealizedPL, e.realizedPLPerc);
    return text;
}

// Creates the widgets from top to bottom and syncs only at the end, because the sync methods use
// m_listView, m_graphic, the chips and the cards without checking them.
PortfolioPage::PortfolioPage(PortfolioPageController& controller, std::function<void()> back,
                             QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    setObjectName(QStringLiteral("portfolioPage"));
    setAccessibleName(QStringLiteral("Portfolio"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new kit::TitledPageBar(QStringLiteral("Portfolio"), std::move(back), this));

    kit::AccountNumberRow::Options options;
    // Getting and picking an account run the same refresh.
    options.onGet = [this] { m_c.refreshPortfolioFromAccountRow(); };
    options.onPick = options.onGet;
    options.sideMargin = 0;
    m_row = new kit::AccountNumberRow(options, this);
    // The field is filled before textChanged is connected, so this first text is not written back
    // to the controller.
    m_row->accountField()->setText(m_c.accountInput);
    connect(m_row->accountField(), &QLineEdit::textChanged, this,
            [this](const QString& text) { m_c.accountInput = text; });
    column->addWidget(m_row);

    m_clientName = new QLabel(this);
    m_clientName->setAccessibleName(QStringLiteral("Client name"));
    column->addWidget(m_clientName);
    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(QStringLiteral("Positions tabs"));
    m_tabs->setExpanding(false);
    for (const QString& label : PortfolioPageController::positionsTabLabels())
        m_tabs->addTab(label);
    // Selected before currentChanged is connected, so building the page does not call
    // selectPortfolioPositionsTab().
    m_tabs->setCurrentIndex(m_c.positionsTab());
    connect(m_tabs, &QTabBar::currentChanged, this,
            [this](int index) { m_c.selectPortfolioPositionsTab(index); });
    auto* tabsRow = new QHBoxLayout;
    tabsRow->addWidget(m_tabs);
    tabsRow->addStretch(1);
    // Their icons are drawn in the window's ink by syncViewToggle.
    const QString views[] = {QStringLiteral("List view"), QStringLiteral("Graphic view")};
    // The index is also the mode handed to setPortfolioGraphicView(): 0 for the list, 1 for the
    // graphic view. syncViewToggle() relies on the same order.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(this);
        b->setAccessibleName(views[i]);
        b->setToolTip(views[i]);
        b->setIconSize(QSize(20, 20));
        connect(b, &QToolButton::clicked, this, [this, i] { m_c.setPortfolioGraphicView(i); });
        tabsRow->addWidget(b);
        m_viewToggle.append(b);
    }
    column->addLayout(tabsRow);

    m_listView = new QWidget(this);
    auto* listColumn = new QVBoxLayout(m_listView);
    listColumn->setContentsMargins(0, 0, 0, 0);
    auto* chipRow = new QHBoxLayout;
    // A chip's position is its identity: the same index picks its label, its flag in chips(), its
    // test in positionMatchesChip() and its argument to toggleHoldingsChip().
    for (int i = 0; i < int(positionChipLabels().size()); ++i) {
        auto* chip = new QToolButton(m_listView);
        chip->setCheckable(true);
        chip->setAccessibleName(positionChipLabels().at(i));
        connect(chip, &QToolButton::clicked, this, [this, i] { m_c.toggleHoldingsChip(i); });
        chipRow->addWidget(chip);
        m_chips.append(chip);
    }
    chipRow->addStretch(1);
    listColumn->addLayout(chipRow);
    m_cards = new QListWidget(m_listView);
    m_cards->setAccessibleName(QStringLiteral("Positions"));
    m_cards->setSpacing(4);
    listColumn->addWidget(m_cards, 1);
    column->addWidget(m_listView, 1);
    connect(m_cards, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The clicked row is looked up in the positions as they are now, which may be fewer than
        // when the cards were built, hence the range check. It depends on the cards standing in
        // the order of visiblePositions(). The local copy keeps the entity alive while the action
        // runs, even if that rebuilds the list.
        const auto shown = m_c.visiblePositions();
        const int row = m_cards->row(item);
        if (m_actions.open && row >= 0 && row < shown.size())
            m_actions.open(shown.at(row));
    });
    m_graphic = new PortfolioAllocationView(m_c, this);
    column->addWidget(m_graphic, 1);

    connect(&m_c, &PortfolioPageController::updated, this, &PortfolioPage::sync);
    // Passing only the summary id sets the client's name; the calls below fill the chips, the
    // cards and the view toggle directly.
    sync({QStringLiteral("AccountPageAccountSummary")});
    syncChips();
    syncCards();
    syncViewToggle();
}

// Shows one of the two views and redraws both buttons. The icons are pixels in the theme's text
// colour, so they have to be made again when the theme changes; the accent border marks the view
// in use.
void PortfolioPage::syncViewToggle() {
    const bool graphic = m_c.graphicView() == 1;
    m_listView->setVisible(!graphic);
    m_graphic->setVisible(graphic);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    for (int i = 0; i < m_viewToggle.size(); ++i) {
        const bool on = i == m_c.graphicView();
        m_viewToggle.at(i)->setIcon(
            kit::kitIcon(i == 0 ? kit::KitIcon::list : kit::KitIcon::pieChart, c.text));
        m_viewToggle.at(i)->setStyleSheet(
            QStringLiteral("QToolButton { border: 1.5px solid %1; border-radius: 6px; "
                           "padding: 3px; }")
                .arg(on ? c.accent.name() : kit::withAlpha(c.border, 0.6).name(QColor::HexArgb)));
    }
}

void PortfolioPage::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The page takes its window's theme once it stands in it; the icons are drawn in its ink.
    if (e->type() == QEvent::PaletteChange && !m_viewToggle.isEmpty())
        syncViewToggle();
}

// One update may carry several ids, so the tests are independent and not an else chain. An id that
// matches none of them changes nothing here.
void PortfolioPage::sync(const QStringList& ids) {
    if (ids.contains(u"AccountPageAccountSummary"))
        m_clientName->setText(m_c.summary().data.clientName);
    // Setting the index fires currentChanged, which calls selectPortfolioPositionsTab() with the
    // tab the controller already has. The comparison avoids touching the bar when it already
    // agrees.
    if (ids.contains(u"PortfolioPagePositionsTabs") && m_tabs->currentIndex() != m_c.positionsTab())
        m_tabs->setCurrentIndex(m_c.positionsTab());
    // The counts are taken over the shown tab's positions, so a change of tab refreshes them as
    // well as a change of chip.
    if (ids.contains(u"PortfolioHoldingsChips") || ids.contains(u"PortfolioPagePositionsTabs"))
        syncChips();
    if (ids.contains(u"PortfolioOpenPositionList"))
        syncCards();
    if (ids.contains(u"PortfolioPageGraphicViewToggle"))
        syncViewToggle();
    if (ids.contains(u"PortfolioAssetsDetails") || ids.contains(u"PortfolioPagePositionsTabs"))
        m_graphic->sync();
}

void PortfolioPage::syncChips() {
    const auto& all = m_c.shownPositions().positions;
    // Chip 0 counts all positions of the tab and the others count their matches. The counts come
    // from shownPositions(), not from the visiblePositions() that fill the cards.
    for (int i = 0; i < m_chips.size(); ++i) {
        const int count = i == 0 ? int(all.size())
                                 : int(std::count_if(all.begin(), all.end(), [i](const auto& e) {
                                       return positionMatchesChip(e, i);
                                   }));
        m_chips.at(i)->setText(positionChipLabels().at(i) + QStringLiteral(" (") +
                               QString::number(count) + QLatin1Char(')'));
        // A checkable button flips itself when clicked; this puts it back to the controller's
        // flag. setChecked() does not emit clicked, so it cannot toggle the chip again.
        m_chips.at(i)->setChecked(m_c.chips()[std::size_t(i)]);
    }
}

// Clearing the list also discards the card widgets set on its items, so pointers from
// positionCards() must not be kept across a call. m_boxes is left alone, which lets a running
// flash carry over to the new card.
void PortfolioPage::syncCards() {
    m_cards->clear();
    for (const PortfolioOpenPositionEntity& e : m_c.visiblePositions()) {
        const double price = m_c.positionPrice(e);
        auto* item = new QListWidgetItem(positionCardText(e, price));
        // The item has to be in the list before addCard() can set a widget on it.
        m_cards->addItem(item);
        addCard(item, e, price);
    }
}

// Returns the box's colour and, as a side effect, records the last price and starts the flash. The
// state is kept by symbol, so two positions in one symbol share a box entry and its timer.
QColor PortfolioPage::priceBoxColour(const PortfolioOpenPositionEntity& e) {
    const PositionQuote* quote = m_c.positionQuote(e);
    const bool light = kit::ThemeColors::of(this).light;
    // Before its first quote a card stands on the blank quote, whose figures are "0.00".
    const PositionQuote blank{QStringLiteral("0.00"), QStringLiteral("0.00"),
                              QStringLiteral("0.00")};
    const PositionQuote shown = quote ? *quote : blank;
    auto found = m_boxes.find(e.symbol);
    // The first sight of a symbol takes the colour of its net change and does not flash. If that
    // was the blank quote, the stored price is "0.00", and a first real quote of "12.50" then
    // counts as a move and flashes.
    if (found == m_boxes.end()) {
        found = m_boxes.insert(e.symbol,
                               {shown.lastTradePrice, signColourOf(shown.netChange, light), 0});
        return found->colour;
    }
    // Prices are compared as texts, so "10.5" and "10.50" differ. An unchanged price returns the
    // stored colour, so a rebuild for another reason neither restarts nor ends a flash.
    if (shown.lastTradePrice == found->last)
        return found->colour;
    // A new last price: amber for a second, then the colour of the new quote's change percent.
    found->last = shown.lastTradePrice;
    found->colour = priceFlashColour();
    if (m_clock) {
        // Each new price gets its full second. If one comes at 0 s and another at 0.4 s, the first
        // timer is cancelled and the box settles at 1.4 s, not at 1 s.
        if (found->timer)
            m_clock->cancel(found->timer);
        // The timer looks the box up again by symbol, because an insert into the hash can
        // invalidate an iterator held until then.
        const QString symbol = e.symbol;
        const QColor settled = signColourOf(shown.netChangePercentage, light);
        found->timer = m_clock->singleShot(1000, this, [this, symbol, settled] {
            auto box = m_boxes.find(symbol);
            if (box == m_boxes.end())
                return;
            // The box is finished before syncCards(), which comes back into priceBoxColour(): an
            // unchanged price then finds the settled colour, and a timer of 0 means there is
            // nothing to cancel.
            box->colour = settled;
            box->timer = 0;
            syncCards();
        });
    }
    return found->colour;
}

void PortfolioPage::setCardActions(CardActions actions) {
    m_actions = std::move(actions);
    // A card gets its buttons when it is constructed, so cards already shown must be rebuilt to
    // gain or lose one. The open action needs no rebuild, as it is read at each click.
    syncCards();
}

QList<PositionCard*> PortfolioPage::positionCards() const {
    QList<PositionCard*> cards;
    for (int i = 0; i < m_cards->count(); ++i)
        if (auto* card = qobject_cast<PositionCard*>(m_cards->itemWidget(m_cards->item(i))))
            cards.append(card);
    return cards;
}

// The card stands over the item; the item keeps its text for readers of the list.
void PortfolioPage::addCard(QListWidgetItem* item, const PortfolioOpenPositionEntity& e,
                            double price) {
    // The two arrays below are matched by index, so both must list the actions in the same order.
    PositionCard::Buttons buttons;
    const std::function<void(const PortfolioOpenPositionEntity&)>* actions[] = {
        &m_actions.liquidate, &m_actions.details, &m_actions.order};
    std::function<void()>* targets[] = {&buttons.liquidate, &buttons.details, &buttons.order};
    // An unset action leaves its target empty, and PositionCard then makes no button for it. The
    // lambda holds copies of the action and the position, since a click comes long after the
    // loop's reference has ended.
    for (int i = 0; i < 3; ++i)
        if (const auto action = *actions[i])
            *targets[i] = [action, e] { action(e); };
    auto* card = new PositionCard(positionCardTexts(e, price, m_c.positionQuote(e)),
                                  priceBoxColour(e), std::move(buttons), m_cards);
    // The list sizes a row by its item's hint, not by the widget on it, so the hint is taken from
    // the finished card.
    item->setSizeHint(card->sizeHint());
    m_cards->setItemWidget(item, card);
}

} // namespace app::portfolio::ui
