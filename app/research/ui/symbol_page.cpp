#include "app/research/ui/symbol_page.h"

#include "app/core/format/number_format.h"
#include "app/research/key_statistics.h"
#include "app/research/symbol_page_data_controller.h"
#include "app/research/ui/symbol_overview_blocks.h"
#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/common/success_dialog.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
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

void fillTable(QTableWidget* t, const QStringList& headers, const QList<QStringList>& rows) {
    t->clear();
    t->setColumnCount(int(headers.size()));
    t->setHorizontalHeaderLabels(headers);
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < headers.size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
}

QLabel* makeText(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAccessibleName(name);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return l;
}

QWidget* scrolled(QWidget* body, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setWidget(body);
    area->setAccessibleName(body->accessibleName());
    return area;
}

QStringList depthRow(const connections::MarketDepthLevel& bid,
                     const connections::MarketDepthLevel& ask, bool byPrice) {
    const QString bidCount = byPrice ? bid.orders : QString();
    const QString askCount = byPrice ? ask.orders : QString();
    return {bidCount,
            formatQuantity(bid.volume),
            formatAmount(bid.price),
            formatAmount(ask.price),
            formatQuantity(ask.volume),
            askCount};
}

} // namespace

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
    for (const QString& title : m_c->tabs()) {
        m_tabBar->addTab(title);
        m_pages->addWidget(buildTabPage(title));
    }
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        m_c->selectTab(index);
        m_pages->setCurrentIndex(index);
    });
    column->addWidget(m_tabBar);
    column->addWidget(m_pages, 1);

    auto* sides = new QHBoxLayout;
    const QStringList sideChoices{QStringLiteral("Buy"), QStringLiteral("Sell")};
    for (int side = 0; side < sideChoices.size(); ++side) {
        auto* button = new QPushButton(sideChoices[side], this);
        button->setObjectName(sideChoices[side]);
        button->setAccessibleName(sideChoices[side]);
        connect(button, &QPushButton::clicked, this, [this, side] {
            if (m_navigate)
                m_navigate(QStringLiteral("/OrderDetails"), QVariantList{side, m_c->routeKey()});
        });
        sides->addWidget(button);
    }
    column->addLayout(sides);

    connect(m_c.get(), &SymbolPageDataController::updated, this, &SymbolPage::onUpdated);
    showQuote();
    showTimeFrame();
    showBars();
    showHistorical();
    showDepth();
    showCompany();
    showSeriesCharts();
}

SymbolPage::~SymbolPage() = default;

void SymbolPage::showSeriesCharts() {
    if (m_profitChart)
        m_profitChart->showSeries(m_c->profitSeries());
    if (m_dividendChart)
        m_dividendChart->showSeries(m_c->dividendSeries());
}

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
    m_backButton = new QToolButton(bar);
    m_backButton->setArrowType(Qt::LeftArrow);
    m_backButton->setAutoRaise(true);
    m_backButton->setAccessibleName(QStringLiteral("Back"));
    m_backButton->hide();
    connect(m_backButton, &QToolButton::clicked, this, [this] {
        if (m_back)
            m_back();
    });
    row->addWidget(m_backButton);
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("symbolTitle"));
    m_title->setAccessibleName(QStringLiteral("Symbol"));
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_title->setFont(bold);
    row->addWidget(m_title, 1);
    auto* plus = new QToolButton(bar);
    plus->setObjectName(QStringLiteral("addToFavourites"));
    plus->setText(QStringLiteral("+"));
    plus->setAccessibleName(QStringLiteral("Add to favourites"));
    connect(plus, &QToolButton::clicked, this, &SymbolPage::addToFavourites);
    row->addWidget(plus);
    row->addSpacing(10);
    auto* bell = new QToolButton(bar);
    bell->setText(QStringLiteral("🔔"));
    bell->setAccessibleName(QStringLiteral("Notifications"));
    connect(bell, &QToolButton::clicked, this, [this] {
        if (m_navigate)
            m_navigate(QStringLiteral("/AppNotification"), {});
    });
    row->addWidget(bell);
    return bar;
}

QWidget* SymbolPage::buildChart(engine::Clock& clock, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setAccessibleName(QStringLiteral("Chart"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    m_timeFrames = new QTabBar(box);
    m_timeFrames->setObjectName(QStringLiteral("timeFrames"));
    m_timeFrames->setAccessibleName(QStringLiteral("Chart time frame"));
    m_timeFrames->setExpanding(false);
    for (const QString& label : chartTimeFrameLabels())
        m_timeFrames->addTab(label);
    m_timeFrames->setCurrentIndex(m_c->timeFrameIndex());
    m_charts = new QStackedWidget(box);
    m_line = new ui_kit::ui::PriceChart(ui_kit::ui::PriceChart::Kind::lineArea, clock, {}, box);
    m_line->setAccessibleName(QStringLiteral("Line chart"));
    m_candles = new ui_kit::ui::PriceChart(ui_kit::ui::PriceChart::Kind::candle, clock, {}, box);
    m_candles->setAccessibleName(QStringLiteral("Candle chart"));
    m_charts->addWidget(m_line);
    m_charts->addWidget(m_candles);
    m_charts->setFixedHeight(240);
    connect(m_timeFrames, &QTabBar::currentChanged, this, [this](int index) {
        m_c->setTimeFrameIndex(index);
        // "Candle" highlights the interval it chose, and a refused choice goes back.
        showTimeFrame();
    });
    column->addWidget(m_timeFrames);
    column->addWidget(m_charts, 1);
    return box;
}

namespace {
constexpr int kHeaderLogoSize = 35;
} // namespace

void SymbolPage::setLogoCache(core::LogoImageCache* cache, LogoUrlFor urlFor) {
    m_logoUrlFor = std::move(urlFor);
    m_logo->setCache(cache);
    showQuote();
}

QWidget* SymbolPage::buildOverview(QWidget* page) {
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    column->addSpacing(20);
    m_quoteCard = makeText(QStringLiteral("Symbol quote"), page);
    m_quoteCard->setTextFormat(Qt::RichText);
    // The symbol's logo at the card's start; each quote keeps it (the window's cache holds it).
    m_logo = new ui_kit::ui::SymbolLogo(nullptr, QString(), kHeaderLogoSize, m_quoteCard);
    m_logo->move(0, 0);
    m_quoteCard->setContentsMargins(m_logo->width() + 8, 0, 0, 0);
    m_quoteCard->setMinimumHeight(m_logo->height());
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
    m_about = makeText(QStringLiteral("About"), page);
    column->addWidget(m_about);
    auto* heading = new QLabel(QStringLiteral("Key Statistics"), page);
    heading->setAccessibleName(heading->text());
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    m_keyStatistics = makeTable(QStringLiteral("Key Statistics"), page);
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

QWidget* SymbolPage::buildTabPage(const QString& title) {
    auto* page = new QWidget(this);
    page->setAccessibleName(title);
    auto* column = new QVBoxLayout(page);
    if (title == QLatin1String("Overview"))
        return buildOverview(page);
    QTableWidget** table = nullptr;
    if (title == QLatin1String("Market Depth")) {
        m_pressure = new BidAskPressureBar(page);
        column->addWidget(m_pressure);
        for (const bool byPrice : {true, false}) {
            const QString name = byPrice ? QStringLiteral("Market Depth By Price")
                                         : QStringLiteral("Market Depth By Order");
            auto* heading =
                new QLabel(QStringLiteral("Bid   ") + name + QStringLiteral("   Ask"), page);
            heading->setAccessibleName(name);
            heading->setAlignment(Qt::AlignCenter);
            column->addWidget(heading);
            QTableWidget* t = makeTable(name, page);
            t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
            (byPrice ? m_depthByPrice : m_depthByOrder) = t;
            column->addWidget(t, 1);
        }
        return page;
    }
    if (title == QLatin1String("Profile")) {
        m_profile = makeText(QStringLiteral("Company profile"), page);
        column->addWidget(m_profile);
        column->addStretch(1);
        return scrolled(page, this);
    }
    if (title == QLatin1String("News")) {
        m_news = makeText(QStringLiteral("News"), page);
        column->addWidget(m_news);
        column->addStretch(1);
        return scrolled(page, this);
    }
    if (title == QLatin1String("Income Statement") || title == QLatin1String("Balance Sheet")) {
        const bool income = title == QLatin1String("Income Statement");
        auto* period = new QTabBar(page);
        period->setAccessibleName(title + QStringLiteral(" period"));
        period->setExpanding(false);
        period->addTab(QStringLiteral("Quarterly"));
        period->addTab(QStringLiteral("Annually"));
        column->addWidget(period);
        (income ? m_incomePeriod : m_balancePeriod) = period;
        table = income ? &m_income : &m_balance;
        *table = makeTable(title, page);
        connect(period, &QTabBar::currentChanged, this,
                [this, income] { showStatement(income ? m_income : m_balance, income); });
    } else {
        table = title == QLatin1String("Technical") ? &m_technicals : &m_fundamentals;
        *table = makeTable(title, page);
    }
    (*table)->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(*table, 1);
    return page;
}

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
        ids.contains(QLatin1String("BuySellPageTechnical")))
        showCompany();
    if (ids.contains(QLatin1String("BuySellPageIncomeStatementToggleButtons")) ||
        ids.contains(QLatin1String("BuySellPageFundamentals")))
        showSeriesCharts();
}

void SymbolPage::showQuote() {
    const connections::SymbolQuote& q = m_c->liveQuote();
    m_title->setText(q.symbolCode);
    const auto colours = ui_kit::ui::ThemeColors::of(this);
    const QString up = colours.rising().name(), down = colours.falling().name();
    const QString sign = q.netChangePercentage.startsWith(u'-') ? down : up;
    auto esc = [](const QString& s) { return s.toHtmlEscaped(); };
    auto coloured = [](const QString& colour, const QString& text) {
        return QStringLiteral("<span style='color:%1'>%2</span>").arg(colour, text);
    };
    const QString nbsp = QStringLiteral(" &nbsp; ");
    QString html = QStringLiteral("<b>") + esc(q.marketCode) + QStringLiteral("</b> ") +
                   esc(q.symbolName) + nbsp + QStringLiteral("<b>") +
                   coloured(sign, formatAmount(q.lastTradePrice)) + QStringLiteral("</b> ") +
                   coloured(sign, esc(q.netChange) + QStringLiteral(" (") +
                                      esc(q.netChangePercentage) + QStringLiteral("%)"));
    html += QStringLiteral("<br><b>TT: ") + esc(q.totalTrades) + nbsp +
            QStringLiteral("LT-Time: ") + esc(q.lastTradeTime) + nbsp + QStringLiteral("Lt-Vol: ") +
            formatQuantity(q.lastTradeVolume) + QStringLiteral("</b><br><b>");
    html += coloured(down, QStringLiteral("Lo: ") + formatAmount(q.lowPrice)) + nbsp +
            coloured(up, QStringLiteral("Hi: ") + formatAmount(q.highPrice)) + nbsp +
            coloured(down, QStringLiteral("Floor : ") + formatAmount(q.lowerPrice)) + nbsp +
            coloured(up, QStringLiteral("Ceil: ") + formatAmount(q.upperPrice)) + nbsp +
            coloured(colours.neutral().name(), QStringLiteral("Avg: ") + formatAmount(q.avgPrice)) +
            nbsp + QStringLiteral("Vol.: ") + formatQuantity(q.volume) + QStringLiteral("</b>");
    m_quoteCard->setText(html);
    const QString logo =
        q.symbolImg.isEmpty() && m_logoUrlFor ? m_logoUrlFor(q.symbolCode) : q.symbolImg;
    if (m_logo->url() != logo)
        m_logo->setUrl(logo);
    m_bestBidOffer->showQuote(q);
}

void SymbolPage::showTimeFrame() {
    const QSignalBlocker quiet(m_timeFrames);
    m_timeFrames->setCurrentIndex(m_c->timeFrameIndex());
    const int chart = m_c->timeFrameIndex() == 0 ? 0 : 1;
    if (m_charts->currentIndex() == chart)
        return;
    m_charts->setCurrentIndex(chart);
    showBars(); // the chart now in view missed the bars' changes while hidden
}

void SymbolPage::showBars() {
    // The line takes the colour of the day's change; its fill a lighter shade of it.
    static const QColor kRiseShade(0x66, 0xBB, 0x6A), kFallShade(0xEF, 0x53, 0x50);
    const bool falling = m_c->liveQuote().netChangePercentage.startsWith(u'-');
    const auto colours = ui_kit::ui::ThemeColors::of(this);
    const QColor line = falling ? colours.falling() : colours.rising();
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
    fillTable(m_keyStatistics, keyStatisticsHeaders(), rows);
    const auto colours = ui_kit::ui::ThemeColors::of(this);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            QTableWidgetItem* item = m_keyStatistics->item(r, c);
            item->setTextAlignment(Qt::AlignCenter);
            const CellTone tone = keyStatisticsTone(c, rows[r][c]);
            if (tone != CellTone::plain)
                item->setForeground(tone == CellTone::up ? colours.rising() : colours.falling());
            if (r % 2 == 0)
                item->setBackground(colours.gridLine());
        }
    }
    m_keyStatistics->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_keyStatistics->verticalHeader()->setDefaultSectionSize(40);
    m_keyStatistics->horizontalHeader()->setFixedHeight(40);
    m_keyStatistics->setFixedHeight(keyStatisticsHeight(int(rows.size())));
}

void SymbolPage::showDepth() {
    for (const bool byPrice : {true, false}) {
        QTableWidget* t = byPrice ? m_depthByPrice : m_depthByOrder;
        const connections::MarketDepthBook& book = m_c->depthBook(byPrice);
        QList<QStringList> rows;
        for (int i = 0; i < book.buyLevels.size() && i < book.sellLevels.size(); ++i)
            rows << depthRow(book.buyLevels[i], book.sellLevels[i], byPrice);
        if (byPrice)
            m_pressure->setPressure(m_c->marketPhase(),
                                    bidShareOf(book.totalBuyVolume, book.totalSellVolume));
        fillTable(t,
                  {byPrice ? QStringLiteral("Orders") : QString(), QStringLiteral("Bid Vol"),
                   QStringLiteral("Bid"), QStringLiteral("Ask"), QStringLiteral("Ask Vol"),
                   byPrice ? QStringLiteral("Orders") : QString()},
                  rows);
    }
}

void SymbolPage::showStatement(QTableWidget* table, bool income) {
    if (!table)
        return;
    QTabBar* period = income ? m_incomePeriod : m_balancePeriod;
    const bool quarterly = period->currentIndex() == 0;
    const FinancialStatement& s = income ? m_c->income(quarterly) : m_c->balance(quarterly);
    QStringList headers{QString()};
    for (const StatementPeriod& p : s.periods)
        headers << (p.quarter.isEmpty() ? p.year : p.quarter + u' ' + p.year);
    QList<QStringList> rows;
    for (const StatementRow& r : s.rows)
        rows << (QStringList{r.label} + r.values);
    fillTable(table, headers, rows);
}

void SymbolPage::showCompany() {
    m_returns->showStock(m_c->stockQuote());
    m_equity->showStock(m_c->stockQuote());
    const CompanyProfile& p = m_c->companyProfile();
    if (m_about)
        m_about->setText(p.description);
    if (m_profile) {
        QStringList lines{p.description};
        const QList<QPair<QString, QString>> fields = {{QStringLiteral("Auditor"), p.auditor},
                                                       {QStringLiteral("Registrar"), p.registrar},
                                                       {QStringLiteral("Address"), p.address},
                                                       {QStringLiteral("Website"), p.website}};
        for (const auto& [label, value] : fields)
            lines << label + QStringLiteral(": ") + value;
        for (const CompanyPerson& person : p.people)
            lines << person.name + QStringLiteral(" — ") + person.position;
        m_profile->setText(lines.join(u'\n'));
    }
    if (m_fundamentals) {
        QStringList headers{QString()};
        QList<QStringList> rows;
        if (m_c->dataLevel() == QLatin1String("LP5")) {
            headers << m_c->keyMetrics().periods;
            for (const KeyMetricRow& r : m_c->keyMetrics().rows)
                rows << (QStringList{r.name} + r.values);
        } else {
            for (const PeriodEntity& period : m_c->fundamentals().periods)
                headers << period.year;
            for (const FieldEntity& r : m_c->fundamentals().rows)
                rows << (QStringList{r.label} + r.values);
        }
        fillTable(m_fundamentals, headers, rows);
    }
    if (m_technicals) {
        QList<QStringList> rows;
        for (const TechnicalIndicator& t : m_c->technicals())
            rows << QStringList{t.name, t.parameters.join(QStringLiteral(", ")),
                                t.values.join(QStringLiteral(", "))};
        fillTable(
            m_technicals,
            {QStringLiteral("Indicator"), QStringLiteral("Parameters"), QStringLiteral("Value")},
            rows);
    }
    showStatement(m_income, true);
    showStatement(m_balance, false);
    if (m_news) {
        QStringList items;
        for (const NewsItem& n : m_c->news())
            items << n.date + QStringLiteral(" · ") + n.source + u'\n' + n.title + u'\n' +
                         n.description;
        m_news->setText(items.join(QStringLiteral("\n\n")));
    }
}

} // namespace app::research::ui
