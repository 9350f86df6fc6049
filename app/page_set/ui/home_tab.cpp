#include "app/page_set/ui/home_tab.h"

#include "app/core/format/number_format.h"
#include "app/page_set/home_index_texts.h"
#include "app/page_set/home_page_controller.h"
#include "app/page_set/ui/symbol_card_list.h"
#include "app/ui_kit/chart_math/chart_geometry.h"
#include "app/ui_kit/ui/charts/candle_chart_control.h"
#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/scroll_threshold.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"
#include "app/ui_kit/ui/paint/painters.h"
#include "app/ui_kit/ui/paint/symbol_row_skeleton.h"

#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "engine/api/clock.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;
namespace chart_math = app::ui_kit::chart_math;

namespace {

QColor changeColour(double value, const kit::ThemeColors& c) {
    const int d = changeDirection(value);
    return d > 0 ? c.rising() : d < 0 ? c.falling() : c.neutral();
}

QString compact(double v) {
    return core::formatCompactNumber(QString::number(v, 'f', 0));
}

QToolButton* stepButton(const QString& name, Qt::ArrowType arrow, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setAccessibleName(name);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// The index chart: in line mode the kit's line chart of the closes, green or red by the day's
// change; in a candle mode the kit's candle chart box of the bars.
class HomeIndexChart final : public QStackedWidget {
public:
    explicit HomeIndexChart(QWidget* parent)
        : QStackedWidget(parent) {
        setAccessibleName(QStringLiteral("Index chart"));
        engine::Clock& clock = engine::SystemClock::instance();
        m_line = new kit::LineAreaPriceChart(clock, kLineGreen, kLineGreen, {}, this);
        m_line->setAccessibleName(QStringLiteral("Line chart"));
        m_candles = new kit::CandleChartControl(clock, std::nullopt, {}, this);
        addWidget(m_line);
        addWidget(m_candles);
        // Both forms stand in the candle box's height, so a change of mode moves nothing below.
        setFixedHeight(m_candles->height());
        m_line->setFixedHeight(m_candles->height());
    }
    void setBars(const QList<research::CandleChartEntity>& bars, bool candles, bool rising) {
        std::vector<chart_math::Candle> rows;
        rows.reserve(std::size_t(bars.size()));
        for (const research::CandleChartEntity& b : bars)
            rows.push_back(chart_math::candleFromTexts(b.dateTime, b.open, b.close, b.high, b.low));
        m_count = int(rows.size());
        if (candles) {
            m_candles->setBars(std::move(rows));
            setCurrentWidget(m_candles);
            return;
        }
        const kit::ThemeColors c = kit::ThemeColors::of(this);
        m_line->setLineColours(rising ? kLineGreen : kLineRed, rising ? c.rising() : c.falling());
        m_line->setRows(std::move(rows));
        setCurrentWidget(m_line);
    }
    int barCount() const { return m_count; }
    bool showsCandles() const { return currentWidget() == m_candles; }
    kit::CandleChartControl* candles() const { return m_candles; }
    kit::PriceChart* line() const { return m_line; }

private:
    // The 400 shades of the green and the red palettes.
    static inline const QColor kLineGreen = QColor(0xFF66BB6A);
    static inline const QColor kLineRed = QColor(0xFFEF5350);
    kit::PriceChart* m_line;
    kit::CandleChartControl* m_candles;
    int m_count = 0;
};

// The day's change as a rounded bar: a change of 10 % or more fills it.
class HomeChangeBar final : public QWidget {
public:
    explicit HomeChangeBar(QWidget* parent)
        : QWidget(parent) {
        setAccessibleName(QStringLiteral("Change bar"));
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setChange(double changePercent) {
        m_fill = changeBarFill(changePercent);
        m_rising = changePercent > 0;
        setAccessibleDescription(QString::number(m_fill * 100, 'f', 0) + QLatin1Char('%'));
        update();
    }
    double fill() const { return m_fill; }
    bool rising() const { return m_rising; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const kit::ThemeColors c = kit::ThemeColors::of(this);
        kit::paintFillBar(p, size(), m_fill, m_rising ? c.rising() : c.falling(),
                          kit::withAlpha(c.border, 0.35));
    }

private:
    double m_fill = 0;
    bool m_rising = false;
};

HomeTab::HomeTab(HomePageController& home, QWidget* parent)
    : QWidget(parent)
    , m_home(home) {
    setAccessibleName(QStringLiteral("Home"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The collapsed header's title: the slider index's compact card, faded in once the page is
    // scrolled past the kit's threshold.
    m_compact = new QLabel(this);
    m_compact->setAccessibleName(QStringLiteral("Compact index card"));
    m_compact->setTextFormat(Qt::RichText);
    m_compact->setContentsMargins(12, 6, 12, 6);
    m_compact->setGraphicsEffect(new QGraphicsOpacityEffect(m_compact));
    m_compact->hide();
    outer->addWidget(m_compact);
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(QStringLiteral("Home page"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    m_scroll = scroll;
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, scroll] {
        m_home.onHomeScroll(kit::isScrolledPastThreshold(scroll->verticalScrollBar()));
    });
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(10);

    auto* refresh = new QPushButton(QStringLiteral("Refresh"), content);
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    refresh->setFlat(true);
    connect(refresh, &QPushButton::clicked, this, [this] { m_home.refreshHomePage(); });
    column->addWidget(refresh, 0, Qt::AlignRight);
    column->addWidget(indexCard());
    column->addWidget(marketTotals());

    m_tabs = new QTabBar(content);
    m_tabs->setAccessibleName(QStringLiteral("Top movers tabs"));
    m_tabs->setExpanding(false);
    for (const QString& label : HomePageController::tabLabels())
        m_tabs->addTab(label);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_home.onHomeTabChanged(index);
        syncMovers();
    });
    column->addWidget(m_tabs);
    m_movers = new QListWidget(content);
    m_movers->setAccessibleName(QStringLiteral("Top movers"));
    // The movers block has a height of its own, so the page scrolls rather than the list and the
    // header collapses once the page is past the threshold.
    m_movers->setFixedHeight(kMoversHeight);
    m_movers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_movers, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_home.openMoverSymbol(m_movers->row(item)); });
    column->addWidget(m_movers);
    auto* more = new QPushButton(QStringLiteral("View More"), content);
    more->setAccessibleName(QStringLiteral("View More"));
    more->setFlat(true);
    QPalette accent = more->palette();
    accent.setColor(QPalette::ButtonText, kit::ThemeColors::of(this).accent);
    more->setPalette(accent);
    connect(more, &QPushButton::clicked, this, [this] { m_home.openTopThirtyMovers(); });
    column->addWidget(more, 0, Qt::AlignLeft);
    column->addStretch(1);
    scroll->setWidget(content);

    connect(&m_home, &HomePageController::updated, this, &HomeTab::sync);
    syncIndexCard();
    syncChartButtons();
    syncMarketTotals();
    syncMovers();
    syncHeader();
}

void HomeTab::syncHeader() {
    const bool collapsed = m_home.headerCollapsed();
    if (collapsed == m_compactOn)
        return;
    m_compactOn = collapsed;
    auto* effect = static_cast<QGraphicsOpacityEffect*>(m_compact->graphicsEffect());
    if (m_fade)
        m_fade->stop();
    // From wherever a running fade left it, so a quick scroll back and forth ends right.
    m_fade = new QPropertyAnimation(effect, "opacity", m_compact);
    m_fade->setDuration(kHeaderFadeMs);
    m_fade->setStartValue(m_compact->isHidden() ? 0.0 : effect->opacity());
    m_fade->setEndValue(collapsed ? 1.0 : 0.0);
    m_compact->show();
    connect(m_fade, &QPropertyAnimation::finished, m_compact, [this] {
        if (!m_compactOn)
            m_compact->hide();
    });
    m_fade->start(QAbstractAnimation::DeleteWhenStopped);
}

QWidget* HomeTab::indexCard() {
    auto* card = new QWidget(this);
    card->setAccessibleName(QStringLiteral("Index card"));
    auto* column = new QVBoxLayout(card);
    auto* top = new QHBoxLayout;
    auto* previous = stepButton(QStringLiteral("Previous index"), Qt::LeftArrow, card);
    auto* next = stepButton(QStringLiteral("Next index"), Qt::RightArrow, card);
    connect(previous, &QToolButton::clicked, this,
            [this] { m_home.selectHomeSliderPage(m_home.sliderPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] {
        if (m_home.sliderPage() + 1 < m_home.feed().indexRows().size())
            m_home.selectHomeSliderPage(m_home.sliderPage() + 1);
    });
    m_code = new QLabel(card);
    m_code->setAccessibleName(QStringLiteral("Index code"));
    QFont bold = m_code->font();
    bold.setBold(true);
    m_code->setFont(bold);
    m_counter = new QLabel(card);
    m_counter->setAccessibleName(QStringLiteral("Index page"));
    top->addWidget(previous);
    top->addWidget(m_code);
    top->addStretch(1);
    top->addWidget(m_counter);
    top->addWidget(next);
    column->addLayout(top);
    m_value = new QLabel(card);
    m_value->setAccessibleName(QStringLiteral("Index value"));
    QFont big = bold;
    big.setPointSizeF(big.pointSizeF() * 1.8);
    m_value->setFont(big);
    column->addWidget(m_value);
    auto* changeRow = new QHBoxLayout;
    m_change = new QLabel(card);
    m_change->setAccessibleName(QStringLiteral("Index change"));
    m_change->setFont(bold);
    changeRow->addWidget(m_change);
    changeRow->addSpacing(20);
    m_badge = new QLabel(card);
    m_badge->setAccessibleName(QStringLiteral("Index change percent"));
    m_badge->setFont(bold);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFixedWidth(160);
    changeRow->addWidget(m_badge);
    changeRow->addStretch(1);
    column->addLayout(changeRow);

    auto* buttons = new QHBoxLayout;
    const QStringList& labels = HomePageController::chartLabels();
    for (int i = 0; i < labels.size(); ++i) {
        auto* b = new QToolButton(card);
        b->setText(labels.at(i));
        b->setAccessibleName(QStringLiteral("Chart ") + labels.at(i));
        b->setCheckable(true);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, i] {
            m_home.selectHomeChartMode(i);
            syncChartButtons(); // a tap that changes nothing keeps the old selection
        });
        buttons->addWidget(b);
        m_chartButtons.append(b);
    }
    buttons->addStretch(1);
    // Drawn in the palette's text colour at paint time, so it follows the window's theme.
    auto* full = new kit::KitIconButton(kit::KitIcon::fullscreen, QPalette::Text, 18, card);
    full->setAccessibleName(QStringLiteral("Full screen chart"));
    connect(full, &QToolButton::clicked, this, [this] { m_home.openIndexChart(); });
    buttons->addWidget(full);
    column->addLayout(buttons);
    m_chart = new HomeIndexChart(card);
    column->addWidget(m_chart);
    m_changeBar = new HomeChangeBar(card);
    column->addWidget(m_changeBar);
    m_range = new QLabel(card);
    m_range->setAccessibleName(QStringLiteral("Index range"));
    column->addWidget(m_range);
    m_exchVolume = new QLabel(card);
    m_exchVolume->setAccessibleName(QStringLiteral("Exchange volume"));
    column->addWidget(m_exchVolume);
    return card;
}

QWidget* HomeTab::marketTotals() {
    auto* box = new QWidget(this);
    box->setAccessibleName(QStringLiteral("Market totals"));
    auto* column = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    auto* previous = stepButton(QStringLiteral("Previous markets"), Qt::LeftArrow, box);
    auto* next = stepButton(QStringLiteral("Next markets"), Qt::RightArrow, box);
    connect(previous, &QToolButton::clicked, this, [this] {
        if (m_home.marketStatusPage() > 0)
            m_home.selectMarketStatusPage(m_home.marketStatusPage() - 1);
    });
    connect(next, &QToolButton::clicked, this, [this] {
        const int pages =
            marketTotalsPageCount(int(m_home.feed().breadth().totalVolumeByMkt.size()),
                                  HomePageController::kTilesPerPage);
        if (m_home.marketStatusPage() + 1 < pages)
            m_home.selectMarketStatusPage(m_home.marketStatusPage() + 1);
    });
    row->addWidget(previous);
    for (int i = 0; i < HomePageController::kTilesPerPage; ++i) {
        QWidget* tile = marketSlot(QStringLiteral("Market tile %1").arg(i + 1), box);
        row->addWidget(tile, 1);
        m_tiles.append(tile);
    }
    row->addWidget(next);
    column->addLayout(row);
    m_dots = marketSlot(QStringLiteral("Market pages"), box);
    column->addWidget(m_dots);
    return box;
}

void HomeTab::sync(const QStringList& ids) {
    if (ids.contains(u"HomePageSliderExChange") || ids.contains(u"HomePageChartsStream"))
        syncIndexCard();
    if (ids.contains(u"HomePageChartButton"))
        syncChartButtons();
    if (ids.contains(u"SliverAppBar"))
        syncHeader();
    if (ids.contains(u"HomePageMarketStatus")) {
        syncMarketTotals();
        syncIndexCard(); // the exchange volume comes with the breadth
    }
    for (const QString& id : HomePageController::moverViewIds()) {
        if (ids.contains(id)) {
            syncMovers();
            break;
        }
    }
}

void HomeTab::syncIndexCard() {
    const auto& rows = m_home.feed().indexRows();
    const int page = m_home.sliderPage();
    const bool has = page >= 0 && page < rows.size();
    const market::IndexSliderRow row = has ? rows.at(page) : market::IndexSliderRow{};
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    m_code->setText(has ? row.code : QString());
    m_counter->setText(has ? QStringLiteral("%1/%2").arg(page + 1).arg(rows.size()) : QString());
    m_value->setText(core::formatAmountValue(row.current));
    m_change->setText(formatSignedAmount(row.change));
    m_change->setStyleSheet(QStringLiteral("color: %1;").arg(changeColour(row.change, c).name()));
    m_badge->setText(formatPercentBadge(row.changePercent));
    m_badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 6px; "
                                          "padding: 2px 0;")
                               .arg(changeColour(row.changePercent, c).name()));
    m_changeBar->setChange(row.changePercent);
    m_compact->setText(
        has ? QStringLiteral("<b>%1</b>&nbsp;&nbsp;%2&nbsp;&nbsp;<b style='color:%3'>%4 "
                             "(%5)</b>")
                  .arg(row.code.toHtmlEscaped(), core::formatAmountValue(row.current),
                       changeColour(row.change, c).name(), formatSignedAmount(row.change),
                       formatPercentBadge(row.changePercent))
            : QString());
    m_range->setText(QStringLiteral("Low %1    Vol %2    High %3")
                         .arg(core::formatAmountValue(row.low), compact(double(row.volume)),
                              core::formatAmountValue(row.high)));
    m_exchVolume->setText(QStringLiteral("Exch Vol  ") +
                          compact(double(m_home.feed().breadth().exchVolume)));
    m_chart->setBars(m_home.chartBars(), m_home.chartMode() != 0, row.changePercent > 0);
}

int HomeTab::chartBarCount() const {
    return m_chart->barCount();
}

bool HomeTab::chartShowsCandles() const {
    return m_chart->showsCandles();
}

kit::CandleChartControl* HomeTab::candleChart() const {
    return m_chart->candles();
}

double HomeTab::changeBarFill() const {
    return m_changeBar->fill();
}

void HomeTab::syncChartButtons() {
    for (int i = 0; i < m_chartButtons.size(); ++i) {
        QToolButton* b = m_chartButtons.at(i);
        b->setChecked(i == m_home.chartMode());
        QFont f = b->font();
        f.setBold(i == m_home.chartMode());
        b->setFont(f);
    }
}

void HomeTab::syncMarketTotals() {
    fillMarketTiles(m_tiles, m_dots, m_home.feed().breadth().totalVolumeByMkt,
                    m_home.marketStatusPage());
}

QWidget* marketSlot(const QString& name, QWidget* parent) {
    auto* slot = new QWidget(parent);
    slot->setAccessibleName(name);
    auto* l = new QHBoxLayout(slot);
    l->setContentsMargins(0, 0, 0, 0);
    return slot;
}

ui_kit::ui::VolumeValueCard* marketTileCard(const QWidget* slot) {
    return slot->findChild<ui_kit::ui::VolumeValueCard*>(QString(), Qt::FindDirectChildrenOnly);
}

ui_kit::ui::GridRowsBox* marketPageDots(const QWidget* dots) {
    return dots->findChild<ui_kit::ui::GridRowsBox*>(QString(), Qt::FindDirectChildrenOnly);
}

void fillMarketTiles(const QList<QWidget*>& tileSlots, QWidget* dots,
                     const QList<market::MarketVolumeTotal>& totals, int page) {
    const auto ordered = marketTotalsInOrder(totals);
    const int perPage = int(tileSlots.size());
    const auto shown = marketTotalsPage(ordered, page, perPage);
    for (int i = 0; i < tileSlots.size(); ++i) {
        QWidget* slot = tileSlots.at(i);
        delete marketTileCard(slot);
        if (i >= shown.size())
            continue;
        const auto& t = shown.at(i);
        auto* card = new ui_kit::ui::VolumeValueCard(
            {t.mkt, QString::number(t.volume), QString::number(t.value)}, {}, slot);
        card->setAccessibleName(t.mkt);
        slot->layout()->addWidget(card);
    }
    // A new page count needs new dots; the same count only moves the current one.
    const int pages = marketTotalsPageCount(int(ordered.size()), perPage);
    ui_kit::ui::GridRowsBox* row = marketPageDots(dots);
    if (row && row->dotCount() != pages) {
        delete row;
        row = nullptr;
    }
    if (!row) {
        row = new ui_kit::ui::GridRowsBox(pages, page, dots);
        row->setAccessibleName(dots->accessibleName());
        static_cast<QHBoxLayout*>(dots->layout())->addWidget(row, 0, Qt::AlignCenter);
    }
    row->setCurrent(page);
}

void HomeTab::syncMovers() {
    fillSymbolCardList(m_movers, m_home.moverList(m_home.selectedTab()), m_logos);
}

namespace {

// The movers' fields (symbol, last, change, volume) stand in columns of fixed shares of the row,
// so a long symbol does not push its row's figures out of line with the others.
class MoverColumnsDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kLogoSize = 28;
    static constexpr int kLogoRoom = kLogoSize + 8;
    // Rows then lead with their logos, drawn from the window's cache.
    void setLogos(core::LogoImageCache* cache) {
        if (m_logos || !cache)
            return;
        m_logos = new kit::SymbolLogoSource(cache, this);
        if (auto* view = qobject_cast<QAbstractItemView*>(parent())) {
            QWidget* viewport = view->viewport();
            connect(m_logos, &kit::SymbolLogoSource::changed, viewport,
                    [viewport] { viewport->update(); });
        }
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.data(kit::SymbolRowSkeleton::kRole).toBool()) {
            auto* view = qobject_cast<QAbstractItemView*>(parent());
            kit::SymbolRowSkeleton::paint(*p, QRectF(option.rect).adjusted(2, 1, -2, -1),
                                          kit::ThemeColors::fromPalette(option.palette),
                                          view ? kit::SkeletonSweep::of(view)->value() : 0.0);
            return;
        }
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QStringList fields = o.text.split(u'\t');
        if (fields.size() < 2) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        o.text.clear();
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        static constexpr double kShares[] = {0.34, 0.22, 0.18, 0.26};
        QRect r = o.rect.adjusted(4, 0, -4, 0);
        const QString logo = index.data(kit::SymbolLogoItemDelegate::kUrlRole).toString();
        if (m_logos && !logo.isEmpty()) {
            const QRectF disc(r.left(), r.center().y() - kLogoSize / 2.0, kLogoSize, kLogoSize);
            kit::paintSymbolLogo(*p, disc, m_logos->imageFor(logo), kit::symbolLogoLetters(logo),
                                 kit::ThemeColors::fromPalette(o.palette));
            r.setLeft(r.left() + kLogoRoom);
        }
        double x = r.left();
        p->save();
        p->setFont(o.font);
        p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                   : QPalette::Text));
        if (const QVariant fg = index.data(Qt::ForegroundRole); fg.isValid())
            p->setPen(fg.value<QBrush>().color());
        for (int i = 0; i < fields.size() && i < 4; ++i) {
            const double w = r.width() * kShares[i];
            const QRect cell(int(x), r.top(), int(w) - 6, r.height());
            const Qt::Alignment align = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
            p->drawText(cell, int(align | Qt::AlignVCenter),
                        o.fontMetrics.elidedText(fields.at(i), Qt::ElideRight, cell.width()));
            x += w;
        }
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        if (index.data(kit::SymbolRowSkeleton::kRole).toBool())
            return QSize(base.width(), kit::SymbolRowSkeleton::kHeight);
        if (m_logos)
            return QSize(base.width(), qMax(base.height(), kLogoSize + 4));
        return base;
    }

private:
    kit::SymbolLogoSource* m_logos = nullptr;
};

} // namespace

void fillMoversList(QListWidget* view, const QList<HomeMover>& movers, int placeholders,
                    const MoverLogos& logos) {
    auto* delegate = dynamic_cast<MoverColumnsDelegate*>(view->itemDelegate());
    if (!delegate) {
        delegate = new MoverColumnsDelegate(view);
        view->setItemDelegate(delegate);
    }
    delegate->setLogos(logos.cache);
    view->clear();
    if (movers.isEmpty()) {
        for (int i = 0; i < placeholders; ++i) {
            auto* item = new QListWidgetItem;
            item->setData(kit::SymbolRowSkeleton::kRole, true);
            item->setFlags(Qt::NoItemFlags); // a stand-in is not a row to pick
            view->addItem(item);
        }
        kit::SkeletonSweep::of(view)->follow();
        return;
    }
    kit::SkeletonSweep::of(view)->follow();
    const kit::ThemeColors c = kit::ThemeColors::of(view);
    for (const HomeMover& m : movers) {
        auto* item = new QListWidgetItem(QStringLiteral("%1  (%2)\t%3\t%4\tVol %5")
                                             .arg(m.symbol, m.market, core::formatAmount(m.last),
                                                  core::formatAmount(m.change),
                                                  core::formatCompactNumber(m.volume)));
        const double change = core::parseDecimalLenient(m.change).value_or(0);
        if (change != 0)
            item->setForeground(change > 0 ? c.rising() : c.falling());
        if (logos.cache)
            item->setData(kit::SymbolLogoItemDelegate::kUrlRole,
                          QString(logos.folder + m.symbol.section(u'-', 0, 0).toUpper() +
                                  QStringLiteral(".png")));
        view->addItem(item);
    }
}

} // namespace app::page_set::ui
