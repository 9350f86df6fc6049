/*
 * Builds the symbol page around a shared data controller and keeps its widgets in step with it.
 * The constructor makes the header, one stacked page per tab title from the controller and the
 * trade buttons, then fills the widgets once through the show methods. After that the controller's
 * updated signal brings a list of ids, and onUpdated turns them into show calls that read the
 * current state back from the controller. A chosen time frame or statement period goes to the
 * controller first and is drawn when its id comes back. The Overview widgets are used without null
 * checks, so the controller's tabs must contain "Overview"; pointers to the other tabs' views stay
 * null when their tab is absent.
 */
#include "app/research/ui/symbol_page.h"

#include "app/core/format/number_format.h"
#include "app/research/key_statistics.h"
#include "app/research/symbol_page_data_controller.h"
#include "app/research/ui/symbol_company_tabs.h"
#include "app/research/ui/symbol_depth_views.h"
#include "app/research/ui/symbol_header_card.h"
#include "app/research/ui/symbol_overview_blocks.h"
#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/success_dialog.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/strip_controls.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::research::ui {

namespace {

namespace cm = ui_kit::chart_math;
using core::formatAmount;
using core::formatQuantity;

// The table only displays: cells can be neither edited nor selected. The name serves as both
// object name and accessible name, so changing it affects lookups as well as screen readers.
QTableWidget* makeTable(const QString& name, QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setAccessibleName(name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->verticalHeader()->hide();
    t->setShowGrid(false);
    t->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    return t;
}

// Replaces the whole content. clear() deletes the old items and header items along with their
// colours and alignment, so a caller must style the cells again after each fill. The header count
// decides the columns: a shorter row is padded with empty cells by value(c), and cells beyond the
// headers are dropped. The table owns the new items.
void fillTable(QTableWidget* t, const QStringList& headers, const QList<QStringList>& rows) {
    t->clear();
    t->setColumnCount(int(headers.size()));
    t->setHorizontalHeaderLabels(headers);
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < headers.size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
}

// The scroll area takes ownership of the body and resizes it to the viewport. The body should
// already have its layout when it is passed in, as both callers ensure.
QWidget* scrolled(QWidget* body, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setWidget(body);
    area->setAccessibleName(body->accessibleName());
    return area;
}

} // namespace

// The header and tab pages must be built before the show calls at the end, which write straight
// into their widgets.
SymbolPage::SymbolPage(std::shared_ptr<SymbolPageDataController> controller, engine::Clock& clock,
                       Navigate navigate, QWidget* parent)
    : QWidget(parent)
    , m_c(std::move(controller))
    , m_navigate(std::move(navigate))
    , m_clock(clock) {
    setObjectName(QStringLiteral("BuySellPage"));
    setAccessibleName(QStringLiteral("Symbol page"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(buildHeader());

    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("symbolTabs"));
    m_tabBar->setAccessibleName(QStringLiteral("Symbol tabs"));
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    m_pages = new QStackedWidget(this);
    // Tabs and pages are added in the same order, so a tab's index is also its page's index in the
    // stack.
    for (const QString& title : m_c->tabs()) {
        m_tabBar->addTab(title);
        m_pages->addWidget(buildTabPage(title));
    }
    // Connected after the loop because adding the first tab to an empty bar already emits
    // currentChanged; connected earlier, building the page would call selectTab(0) on the
    // controller.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        m_c->selectTab(index);
        m_pages->setCurrentIndex(index);
    });
    column->addWidget(m_tabBar);
    column->addWidget(m_pages, 1);

    const QStringList sideChoices{QStringLiteral("Buy"), QStringLiteral("Sell")};
    column->addWidget(new TradeButtonBar(
        sideChoices,
        [this](int side) {
            if (m_navigate)
                m_navigate(QStringLiteral("/OrderDetails"), QVariantList{side, m_c->routeKey()});
        },
        this));

    // The page is the receiver, so Qt drops the connection when the page is destroyed, even if the
    // controller lives on through another shared owner.
    connect(m_c.get(), &SymbolPageDataController::updated, this, &SymbolPage::onUpdated);
    // The first fill: updated reports later changes, so what the controller already holds has to
    // be drawn here. showCompany also fills both statement tabs.
    showQuote();
    showTimeFrame();
    showBars();
    showHistorical();
    showDepth();
    showCompany();
    showSeriesCharts();
}

SymbolPage::~SymbolPage() = default;

// Both charts exist only at data level "L3"; at other levels this does nothing.
void SymbolPage::showSeriesCharts() {
    if (m_profitChart)
        m_profitChart->showSeries(m_c->profitSeries());
    if (m_dividendChart)
        m_dividendChart->showSeries(m_c->dividendSeries());
}

// May be called again at any time: the arrow's click handler reads m_back when it is pressed, so a
// new function takes effect at once and an empty one hides the arrow.
void SymbolPage::setBack(std::function<void()> back) {
    m_back = std::move(back);
    m_backButton->setVisible(bool(m_back));
}

void SymbolPage::setAddToFavourites(AddToFavourites add) {
    m_addToFavourites = std::move(add);
}

void SymbolPage::addToFavourites() {
    if (!m_addToFavourites)
        return;
    const connections::SymbolQuote& q = m_c->liveQuote();
    const QString text = m_addToFavourites(q.marketCode, q.symbolCode);
    // No quote yet means no key: nothing was added and there is nothing to say.
    if (text.isEmpty())
        return;
    // The dialog may be gone before the timer fires, for example when the user closes it first.
    // The QPointer turns null when the dialog is destroyed, so the callback does not touch a dead
    // object.
    QPointer<ui_kit::ui::SuccessDialog> dialog = ui_kit::ui::SuccessDialog::open(this, text);
    m_clock.singleShot(kSuccessDialogMs, this, [dialog] {
        if (dialog)
            dialog->close();
    });
}

QWidget* SymbolPage::buildHeader() {
    auto* bar = new QWidget(this);
    bar->setAccessibleName(QStringLiteral("Symbol page bar"));
    auto* row = new QHBoxLayout(bar);
    m_backButton = new ui_kit::ui::BackArrowButton(
        [this] {
            if (m_back)
                m_back();
        },
        bar);
    m_backButton->hide();
    row->addWidget(m_backButton);
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("symbolTitle"));
    m_title->setAccessibleName(QStringLiteral("Symbol"));
    QFont bold = m_title->font();
    bold.setBold(true);
    // The title is scaled from the inherited font size, so it follows the application font: 10
    // points become 13.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_title->setFont(bold);
    row->addWidget(m_title, 1);
    namespace kit = ui_kit::ui;
    auto* plus = new kit::KitIconButton(kit::KitIcon::plus, QPalette::WindowText, 24, bar);
    plus->setObjectName(QStringLiteral("addToFavourites"));
    plus->setAccessibleName(QStringLiteral("Add to favourites"));
    connect(plus, &QToolButton::clicked, this, &SymbolPage::addToFavourites);
    row->addWidget(plus);
    row->addSpacing(10);
    auto* bell = new kit::KitIconButton(kit::KitIcon::bell, QPalette::WindowText, 24, bar);
    bell->setObjectName(QStringLiteral("notifications"));
    bell->setAccessibleName(QStringLiteral("Notifications"));
    connect(bell, &QToolButton::clicked, this, [this] {
        if (m_navigate)
            m_navigate(QStringLiteral("/AppNotification"), {});
    });
    row->addWidget(bell);
    return bar;
}

// Makes the chart area with an empty time-frame holder; showTimeFrame puts the strip into it and
// picks the visible chart.
QWidget* SymbolPage::buildChart(engine::Clock& clock, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setAccessibleName(QStringLiteral("Chart"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // The time-frame bar is made anew for each choice (its chips take the choice when built).
    m_timeFrames = new QWidget(box);
    m_timeFrames->setObjectName(QStringLiteral("timeFrames"));
    m_timeFrames->setAccessibleName(QStringLiteral("Chart time frame"));
    auto* bar = new QVBoxLayout(m_timeFrames);
    bar->setContentsMargins(10, 0, 10, 0);
    m_charts = new QStackedWidget(box);
    m_line = new ui_kit::ui::PriceChart(ui_kit::ui::PriceChart::Kind::lineArea, clock, {}, box);
    m_line->setAccessibleName(QStringLiteral("Line chart"));
    m_candles = new ui_kit::ui::PriceChart(ui_kit::ui::PriceChart::Kind::candle, clock, {}, box);
    m_candles->setAccessibleName(QStringLiteral("Candle chart"));
    // The order matters: showTimeFrame and showBars take index 0 of this stack as the line chart
    // and index 1 as the candles.
    m_charts->addWidget(m_line);
    m_charts->addWidget(m_candles);
    m_charts->setFixedHeight(240);
    column->addWidget(m_timeFrames);
    column->addWidget(m_charts, 1);
    return box;
}

// Can be called after the page is filled: the news and the quote are drawn again so that they pick
// up the new cache. The address function is stored first because showQuote reads it. The page
// keeps the cache as a plain pointer and does not own it.
void SymbolPage::setLogoCache(core::LogoImageCache* cache, LogoUrlFor urlFor) {
    m_logoUrlFor = std::move(urlFor);
    m_logoCache = cache;
    m_quoteCard->setLogoCache(cache);
    if (m_news) {
        m_news->setLogoCache(cache);
        m_news->showNews(m_c->news(), m_clock.now());
    }
    showQuote();
}

QWidget* SymbolPage::buildOverview(QWidget* page) {
    // The cast is unchecked: the caller must already have given the page a QVBoxLayout, as
    // buildTabPage does.
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    column->addSpacing(20);
    m_quoteCard = new SymbolHeaderCard(page);
    column->addWidget(m_quoteCard);
    column->addSpacing(30);
    m_bestBidOffer = new BestBidOfferCard(page);
    column->addWidget(m_bestBidOffer);
    column->addSpacing(30);
    column->addWidget(buildChart(m_clock, page));
    column->addSpacing(20);
    m_returns = new ReturnsStrip(page);
    column->addWidget(m_returns);
    column->addSpacing(20);
    m_equity = new EquityProfileCard(page);
    column->addWidget(m_equity);
    column->addSpacing(20);
    auto* heading = new QLabel(QStringLiteral("Key Statistics"), page);
    heading->setAccessibleName(heading->text());
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    m_keyStatistics = makeTable(QStringLiteral("Key Statistics"), page);
    // No scroll bar is needed since showHistorical fixes the table's height to suit its row count;
    // the outer scroll area moves the whole page instead.
    m_keyStatistics->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_keyStatistics->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_keyStatistics->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    column->addWidget(m_keyStatistics);
    column->addSpacing(30);
    // The yearly profit and dividend columns belong to the "L3" package, whatever the market.
    if (m_c->dataLevel() == QLatin1String("L3")) {
        m_profitChart = new ColumnChartCard(ColumnChartCard::Kind::annualProfit, page);
        m_profitChart->setClock(m_clock);
        column->addWidget(m_profitChart);
        column->addSpacing(30);
        m_dividendChart = new ColumnChartCard(ColumnChartCard::Kind::dividend, page);
        m_dividendChart->setClock(m_clock);
        column->addWidget(m_dividendChart);
        column->addSpacing(110);
    }
    column->addStretch(1);
    return scrolled(page, this);
}

// Picks the page by the exact tab title and stores the view in its member, which the show methods
// later test for null. A title matching none of the cases gets the fundamentals view, so a new tab
// needs its own branch above the last line.
QWidget* SymbolPage::buildTabPage(const QString& title) {
    if (title == QLatin1String("Overview")) {
        auto* page = new QWidget(this);
        page->setAccessibleName(title);
        new QVBoxLayout(page);
        return buildOverview(page);
    }
    if (title == QLatin1String("Market Depth")) {
        auto* page = new QWidget(this);
        page->setAccessibleName(title);
        auto* column = new QVBoxLayout(page);
        // By order first, then by price; each book with its own share bar and totals.
        m_depthByOrder = new MarketDepthSection(QStringLiteral("Market Depth By Order"), page);
        m_depthByPrice = new MarketDepthSection(QStringLiteral("Market Depth By Price"), page);
        column->addWidget(m_depthByOrder);
        column->addSpacing(20);
        column->addWidget(m_depthByPrice);
        column->addStretch(1);
        return scrolled(page, this);
    }
    if (title == QLatin1String("Profile"))
        return m_profile = new CompanyProfileTabView(this);
    if (title == QLatin1String("News"))
        return m_news = new NewsTabView(this);
    if (title == QLatin1String("Technical"))
        return m_technicals = new TechnicalRatingsView(this);
    if (title == QLatin1String("Income Statement") || title == QLatin1String("Balance Sheet")) {
        const bool income = title == QLatin1String("Income Statement");
        auto* tab = new StatementTabView(title, income, this);
        // Stores the choice in the controller without drawing. showStatement reads the index back
        // when onUpdated receives the matching toggle-button id.
        tab->onPeriodChosen = [this, income](int index) {
            if (income)
                m_c->setIncomePeriodIndex(index);
            else
                m_c->setBalancePeriodIndex(index);
        };
        // Both members have the same type, so the conditional names the member itself and the
        // assignment stores the tab in m_income or m_balance.
        return (income ? m_income : m_balance) = tab;
    }
    return m_fundamentals = new FundamentalsTabView(this);
}

// The checks are independent, as one update may carry several ids and one id may need several
// redraws. "BuySellPageFundamentals", for instance, runs showCompany, which refreshes both
// statements too, and then showSeriesCharts.
void SymbolPage::onUpdated(const QStringList& ids) {
    if (ids.contains(QLatin1String("BuySellPageSymbolStream")))
        showQuote();
    if (ids.contains(QLatin1String("BuySellPageChartButton")))
        showTimeFrame();
    if (ids.contains(QLatin1String("BuySellPageCandleChart")))
        showBars();
    if (ids.contains(QLatin1String("HistoricalPricesTable")))
        showHistorical();
    if (ids.contains(QLatin1String("BuySellPageMboList")))
        showDepth();
    if (ids.contains(QLatin1String("BuySellPageOverviewAboutUs")) ||
        ids.contains(QLatin1String("BuySellPageTechnical")) ||
        ids.contains(QLatin1String("BuySellPageFundamentals")) ||
        ids.contains(QLatin1String("BuySellPageProfile")) ||
        ids.contains(QLatin1String("BuySellPageNews")))
        showCompany();
    if (ids.contains(QLatin1String("BuySellPageIncomeStatementToggleButtons")))
        showStatement(true);
    if (ids.contains(QLatin1String("BuySellPageBalanceSheetToggleButtons")))
        showStatement(false);
    if (ids.contains(QLatin1String("BuySellPageIncomeStatementToggleButtons")) ||
        ids.contains(QLatin1String("BuySellPageFundamentals")))
        showSeriesCharts();
}

void SymbolPage::showQuote() {
    const connections::SymbolQuote& q = m_c->liveQuote();
    m_title->setText(q.symbolCode);
    // The quote's own image wins. The address function is asked only when that image is empty and
    // a function has been set; with neither, the card receives an empty address.
    const QString logo =
        q.symbolImg.isEmpty() && m_logoUrlFor ? m_logoUrlFor(q.symbolCode) : q.symbolImg;
    m_quoteCard->showQuote(q, logo);
    m_bestBidOffer->showQuote(q);
}

// Rebuilds the strip from the controller's current index and then brings the matching chart to the
// front.
void SymbolPage::showTimeFrame() {
    QLayout* bar = m_timeFrames->layout();
    while (QLayoutItem* item = bar->takeAt(0)) {
        // The chip that was tapped is still in its click: it goes once the event is over.
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // section(u'_', 1) keeps everything after the first underscore of the route key: "A_B_C" gives
    // "B_C", and a key without an underscore gives an empty text.
    auto* strip = new ui_kit::ui::ChartRangeStrip(
        chartTimeFrameLabels(), m_c->timeFrameIndex(),
        [this](int index) { m_c->setTimeFrameIndex(index); },
        [this] { return m_c->liveQuote().symbolCode; }, m_c->routeKey().section(u'_', 1),
        [this](const QString& route, const QString& argument) {
            if (m_navigate)
                m_navigate(route, argument);
        },
        m_timeFrames);
    strip->setAccessibleName(QStringLiteral("Chart time frame"));
    strip->fullscreenButton()->setAccessibleName(QStringLiteral("Full screen chart"));
    bar->addWidget(strip);
    // Only the first time frame uses the line chart. Going from index 0 to 2 swaps charts and
    // draws the bars here; going from 2 to 3 stays on the candles and returns early, leaving the
    // redraw to the "BuySellPageCandleChart" id.
    const int chart = m_c->timeFrameIndex() == 0 ? 0 : 1;
    if (m_charts->currentIndex() == chart)
        return;
    m_charts->setCurrentIndex(chart);
    showBars(); // the chart now in view missed the bars' changes while hidden
}

void SymbolPage::showBars() {
    // The line takes the colour of the day's change; its fill a lighter shade of it.
    static const QColor kRiseShade(0x66, 0xBB, 0x6A), kFallShade(0xEF, 0x53, 0x50);
    // The sign is read from the text, so an empty, zero or unsigned change counts as rising. The
    // colour is looked at only in this method, not when a quote alone arrives.
    const bool falling = m_c->liveQuote().netChangePercentage.startsWith(u'-');
    const auto colours = ui_kit::ui::ThemeColors::of(this);
    const QColor line = falling ? colours.falling() : colours.rising();
    // m_lineColour starts as an invalid colour, so the first call always sets the line's colours.
    if (m_lineColour != line) { // a new colour draws the series again
        m_line->setLineColours(line, falling ? kFallShade : kRiseShade);
        m_lineColour = line;
    }
    // Only the chart in view takes the bars; the other catches up whole when it is shown.
    const bool lineShown = m_charts->currentIndex() == 0;
    (lineShown ? m_candlesBars : m_lineBars) = ChartBarsShown{};
    showBarsIn(lineShown ? m_line : m_candles, lineShown ? m_lineBars : m_candlesBars);
}

void SymbolPage::showBarsIn(ui_kit::ui::PriceChart* chart, ChartBarsShown& shown) {
    const QList<CandleChartEntity>& bars = m_c->chartBars().bars;
    const quint64 revision = m_c->chartBarsRevision();
    // A tick changes the newest bar or adds one: that bar alone is converted and drawn in.
    if (shown.valid && shown.revision == revision && shown.bars > 0 &&
        (bars.size() == shown.bars || bars.size() == shown.bars + 1)) {
        const CandleChartEntity& b = bars.last();
        chart->setNewestRow(cm::candleFromTexts(b.dateTime, b.open, b.close, b.high, b.low),
                            bars.size() > shown.bars);
    } else {
        std::vector<cm::Candle> rows;
        rows.reserve(size_t(bars.size()));
        for (const CandleChartEntity& b : bars)
            rows.push_back(cm::candleFromTexts(b.dateTime, b.open, b.close, b.high, b.low));
        chart->setRows(std::move(rows));
    }
    shown = ChartBarsShown{true, revision, bars.size()};
}

void SymbolPage::showHistorical() {
    const QList<YearlyPriceRange>& years = m_c->historicalPrices().rows;
    QList<QStringList> rows;
    for (const YearlyPriceRange& y : years)
        rows << keyStatisticsCells(y);
    // Must come before the styling below, since it replaces the items. It makes items only for
    // header columns, so keyStatisticsCells must not return more cells than there are headers, or
    // item(r, c) would be null.
    fillTable(m_keyStatistics, keyStatisticsHeaders(), rows);
    const auto colours = ui_kit::ui::ThemeColors::of(this);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            QTableWidgetItem* item = m_keyStatistics->item(r, c);
            item->setTextAlignment(Qt::AlignCenter);
            const CellTone tone = keyStatisticsTone(c, rows[r][c]);
            if (tone != CellTone::plain)
                item->setForeground(tone == CellTone::up ? colours.rising() : colours.falling());
            // Shades rows 0, 2, 4 and so on; the rows between keep the table's own background.
            if (r % 2 == 0)
                item->setBackground(colours.gridLine());
        }
    }
    // The header items are new after each fill, so the first column's left alignment is set again
    // here; the others keep the centred default from buildOverview.
    m_keyStatistics->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_keyStatistics->verticalHeader()->setDefaultSectionSize(40);
    m_keyStatistics->horizontalHeader()->setFixedHeight(40);
    // With the vertical scroll bar off, the height has to fit the 40-pixel header and all the
    // 40-pixel rows: five rows need 40 + 5 * 40 = 240 pixels before any frame.
    m_keyStatistics->setFixedHeight(keyStatisticsHeight(int(rows.size())));
}

void SymbolPage::showDepth() {
    // Both sections are created together in buildTabPage, so testing one covers the other. The
    // flag passed to depthBook is false for the book by order and true for the one by price.
    if (!m_depthByOrder)
        return;
    m_depthByOrder->showBook(m_c->depthBook(false), m_c->marketPhase());
    m_depthByPrice->showBook(m_c->depthBook(true), m_c->marketPhase());
}

void SymbolPage::showStatement(bool income) {
    StatementTabView* tab = income ? m_income : m_balance;
    if (!tab)
        return;
    const int index = income ? m_c->incomePeriodIndex() : m_c->balancePeriodIndex();
    // Index 0 asks the controller for the statement with true, any other index with false; the
    // same index goes to the tab so that its selected period matches the figures.
    tab->showStatement(index, income ? m_c->income(index == 0) : m_c->balance(index == 0));
}

// Refreshes everything that depends on the company data, whichever of its ids arrived. The returns
// and equity cards belong to the Overview tab and are not tested; the views of optional tabs are.
void SymbolPage::showCompany() {
    m_returns->showStock(m_c->stockQuote());
    m_equity->showStock(m_c->stockQuote());
    if (m_profile)
        m_profile->showProfile(m_c->companyProfile());
    if (m_fundamentals) {
        // The one fundamentals view has two fillings: key metrics at data level "LP5", the general
        // fundamentals at the others.
        if (m_c->dataLevel() == QLatin1String("LP5"))
            m_fundamentals->showKeyMetrics(m_c->keyMetrics());
        else
            m_fundamentals->showFundamentals(m_c->fundamentals());
    }
    if (m_technicals)
        m_technicals->showRatings(m_c->technicals(), m_c->stockQuote().pivotPoints,
                                  m_c->liveQuote().lastTradePrice, m_c->dataLevel());
    showStatement(true);
    showStatement(false);
    // The time comes from the page's clock, as in setLogoCache, so both ways of drawing the news
    // use the same time source.
    if (m_news)
        m_news->showNews(m_c->news(), m_clock.now());
}

} // namespace app::research::ui
