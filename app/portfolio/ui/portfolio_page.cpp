#include "app/portfolio/ui/portfolio_page.h"

#include "app/core/format/number_format.h"
#include "app/portfolio/portfolio_page_controller.h"
#include "app/portfolio/ui/portfolio_allocation_view.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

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

QString withPercent(double v, double percent) {
    return amount(v) + QStringLiteral(" (") + QString::number(percent, 'f', 2) +
           QStringLiteral("%)");
}

} // namespace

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
    text += QStringLiteral("\nClose Position");
    if (e.todayNetBuyPrice != 0 || e.todayNetSellPrice != 0)
        text += QStringLiteral("\nBought ") +
                quantityAtRateText(e.netBuyQty, core::shortestDoubleText(e.todayNetBuyPrice)) +
                QStringLiteral("    Sold ") +
                quantityAtRateText(e.netSellQty, core::shortestDoubleText(e.todayNetSellPrice));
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

PortfolioPage::PortfolioPage(PortfolioPageController& controller, std::function<void()> back,
                             QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    setObjectName(QStringLiteral("portfolioPage"));
    setAccessibleName(QStringLiteral("Portfolio"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new kit::TitledPageBar(QStringLiteral("Portfolio"), std::move(back), this));

    kit::AccountNumberRow::Options options;
    options.onGet = [this] { m_c.refreshPortfolioFromAccountRow(); };
    options.onPick = options.onGet;
    options.sideMargin = 0;
    m_row = new kit::AccountNumberRow(options, this);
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
    m_tabs->setCurrentIndex(m_c.positionsTab());
    connect(m_tabs, &QTabBar::currentChanged, this,
            [this](int index) { m_c.selectPortfolioPositionsTab(index); });
    auto* tabsRow = new QHBoxLayout;
    tabsRow->addWidget(m_tabs);
    tabsRow->addStretch(1);
    // Their icons are drawn in the window's ink by syncViewToggle.
    const QString views[] = {QStringLiteral("List view"), QStringLiteral("Graphic view")};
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
        const auto shown = m_c.visiblePositions();
        const int row = m_cards->row(item);
        if (m_actions.open && row >= 0 && row < shown.size())
            m_actions.open(shown.at(row));
    });
    m_graphic = new PortfolioAllocationView(m_c, this);
    column->addWidget(m_graphic, 1);

    connect(&m_c, &PortfolioPageController::updated, this, &PortfolioPage::sync);
    sync({QStringLiteral("AccountPageAccountSummary")});
    syncChips();
    syncCards();
    syncViewToggle();
}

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

void PortfolioPage::sync(const QStringList& ids) {
    if (ids.contains(u"AccountPageAccountSummary"))
        m_clientName->setText(m_c.summary().data.clientName);
    if (ids.contains(u"PortfolioPagePositionsTabs") && m_tabs->currentIndex() != m_c.positionsTab())
        m_tabs->setCurrentIndex(m_c.positionsTab());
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
    for (int i = 0; i < m_chips.size(); ++i) {
        const int count = i == 0 ? int(all.size())
                                 : int(std::count_if(all.begin(), all.end(), [i](const auto& e) {
                                       return positionMatchesChip(e, i);
                                   }));
        m_chips.at(i)->setText(positionChipLabels().at(i) + QStringLiteral(" (") +
                               QString::number(count) + QLatin1Char(')'));
        m_chips.at(i)->setChecked(m_c.chips()[std::size_t(i)]);
    }
}

void PortfolioPage::syncCards() {
    m_cards->clear();
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    for (const PortfolioOpenPositionEntity& e : m_c.visiblePositions()) {
        const double price = m_c.positionPrice(e);
        auto* item = new QListWidgetItem(positionCardText(e, price));
        const double total = PricedPosition{price, e}.totalGain();
        if (total != 0)
            item->setForeground(total > 0 ? c.rising() : c.falling());
        m_cards->addItem(item);
        if (m_actions.liquidate || m_actions.details || m_actions.order)
            addCardButtons(item, e);
    }
}

void PortfolioPage::setCardActions(CardActions actions) {
    m_actions = std::move(actions);
    syncCards();
}

// The card's lines with its buttons under them; the item keeps its text for readers of the list.
void PortfolioPage::addCardButtons(QListWidgetItem* item, const PortfolioOpenPositionEntity& e) {
    auto* card = new QWidget(m_cards);
    card->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(card);
    auto* text = new QLabel(item->text(), card);
    text->setAccessibleName(e.symbol);
    // The label's own sheet: an application sheet that colours labels would win over a palette.
    if (item->foreground().style() != Qt::NoBrush)
        text->setStyleSheet(
            QStringLiteral("QLabel { color: %1; }").arg(item->foreground().color().name()));
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const kit::ThemeColors colours = kit::ThemeColors::of(this);
    const std::pair<QString, QColor> looks[] = {{QStringLiteral("Liquidate"), colours.falling()},
                                                {QStringLiteral("Details"), colours.accent},
                                                {QStringLiteral("Order"), colours.rising()}};
    const std::function<void(const PortfolioOpenPositionEntity&)>* actions[] = {
        &m_actions.liquidate, &m_actions.details, &m_actions.order};
    for (int i = 0; i < 3; ++i) {
        const auto action = *actions[i];
        if (!action)
            continue;
        auto* b = new QPushButton(looks[i].first, card);
        b->setAccessibleName(looks[i].first + u' ' + e.symbol);
        b->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; "
                                        "background: %1; }")
                             .arg(looks[i].second.name()));
        connect(b, &QPushButton::clicked, this, [action, e] { action(e); });
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    item->setSizeHint(card->sizeHint());
    m_cards->setItemWidget(item, card);
}

} // namespace app::portfolio::ui
