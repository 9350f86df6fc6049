/*
 * Lays out a scrolling page under a header that folds with the scroll offset, and redraws it from
 * one controller. Scrolling, tab changes, arrows and clicks are passed to the controller, whose
 * updated signal comes back through sync, where the view ids pick the parts to redraw. The header
 * is placed by hand in layoutHeader on scroll and on viewport resize, while syncHeader fades its
 * compact title from the controller's collapsed flag. buildHeader must have run before
 * layoutHeader does, as that one dereferences the header, the slider and the title bar. The free
 * functions fill tiles and lists by replacing what the widgets hold, and find their earlier cards,
 * dots or delegate again through those widgets.
 */
#include "app/page_set/ui/home_tab.h"

#include "app/core/format/number_format.h"
#include "app/page_set/home_index_texts.h"
#include "app/page_set/home_page_controller.h"
#include "app/page_set/ui/home_index_card.h"
#include "app/page_set/ui/index_slider_views.h"
#include "app/page_set/ui/symbol_card_list.h"
#include "app/ui_kit/ui/charts/candle_chart_control.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/controls/scroll_threshold.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"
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
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {

QToolButton* stepButton(const QString& name, Qt::ArrowType arrow, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setAccessibleName(name);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// The parts are built first and filled last: syncMarketTotals needs the tiles and dots from
// marketTotals, and syncHeader needs the title bar from buildHeader. The slider and the compact
// card get their first entries inside buildHeader.
HomeTab::HomeTab(HomePageController& home, QWidget* parent)
    : QWidget(parent)
    , m_home(home) {
    setAccessibleName(QStringLiteral("Home"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(QStringLiteral("Home page"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    m_scroll = scroll;
    // The fold follows the offset at once, on every scroll step. The compact title does not: the
    // controller is told whether the threshold is passed, and syncHeader reads its answer from
    // headerCollapsed.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, scroll] {
        layoutHeader();
        m_home.onHomeScroll(kit::isScrolledPastThreshold(scroll->verticalScrollBar()));
    });
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The header stands over the top of the page; this room under it scrolls away as the
    // header folds, so what follows starts where the header ends.
    auto* room = new QWidget(content);
    // The room has the header's full height, so both shrink together. At offset 200, 277 of the
    // room is still in view and the header is 277 high; from offset 387 on the header stays at 90
    // and the page runs beneath it.
    room->setFixedHeight(kHeaderExpanded);
    column->addWidget(room);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(9, 0, 9, 9);
    body->setSpacing(10);
    column->addLayout(body);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), content);
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    refresh->setFlat(true);
    connect(refresh, &QPushButton::clicked, this, [this] { m_home.refreshHomePage(); });
    body->addWidget(refresh, 0, Qt::AlignRight);
    body->addWidget(marketTotals());

    m_tabs = new QTabBar(content);
    m_tabs->setAccessibleName(QStringLiteral("Top movers tabs"));
    m_tabs->setExpanding(false);
    // The labels go in before currentChanged is connected. QTabBar makes the first tab current as
    // it is added and emits the signal, which would otherwise reach syncMovers while m_movers is
    // still null.
    for (const QString& label : HomePageController::tabLabels())
        m_tabs->addTab(label);
    // The controller hears of the new tab before the list is refilled, because syncMovers asks it
    // for selectedTab rather than taking the index from here.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_home.onHomeTabChanged(index);
        syncMovers();
    });
    body->addWidget(m_tabs);
    m_movers = new QListWidget(content);
    m_movers->setAccessibleName(QStringLiteral("Top movers"));
    // The movers block has a height of its own, so the page scrolls rather than the list and the
    // header collapses once the page is past the threshold.
    m_movers->setFixedHeight(kMoversHeight);
    m_movers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The controller is given a row number and not a symbol, so the rows of the list have to keep
    // the order of the controller's mover list.
    connect(m_movers, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_home.openMoverSymbol(m_movers->row(item)); });
    body->addWidget(m_movers);
    auto* more = new QPushButton(QStringLiteral("View More"), content);
    more->setAccessibleName(QStringLiteral("View More"));
    more->setFlat(true);
    QPalette accent = more->palette();
    accent.setColor(QPalette::ButtonText, kit::ThemeColors::of(this).accent);
    more->setPalette(accent);
    connect(more, &QPushButton::clicked, this, [this] { m_home.openTopThirtyMovers(); });
    body->addWidget(more, 0, Qt::AlignLeft);
    body->addSpacing(120);
    body->addStretch(1);
    scroll->setWidget(content);
    buildHeader();

    // Connected once all the widgets exist, since sync may touch any of them. The syncMovers call
    // below runs with an empty m_logos, because setMoverLogos can be called only after
    // construction; logos show from a later refill.
    connect(&m_home, &HomePageController::updated, this, &HomeTab::sync);
    syncMarketTotals();
    syncMovers();
    syncHeader();
}

// Builds the header as two layers in m_header: the slider, and over it a title bar that starts
// hidden. None of them is in a layout, so layoutHeader at the end gives them their first geometry.
void HomeTab::buildHeader() {
    QWidget* viewport = m_scroll->viewport();
    // On the viewport, over the page: a wheel that the slider leaves goes on to the page.
    m_header = new QWidget(viewport);
    m_header->setAccessibleName(QStringLiteral("Index header"));
    // The factory hands over the clock itself, as a card may be made after setClock has run. While
    // the constructor runs m_clock is still null and the cards keep their own default; setClock
    // reaches those later.
    auto options = kit::IndexSliderCarousel::Options::home([this](int index) -> QWidget* {
        auto* card = new HomeIndexCard(m_home, index);
        if (m_clock)
            card->setClock(*m_clock);
        return card;
    });
    // Refreshes the texts of a card and not its chart; sync updates the charts separately, through
    // forEachCard.
    options.refreshCard = [](QWidget* page, int) {
        if (auto* card = qobject_cast<HomeIndexCard*>(page))
            card->syncFigures();
    };
    // With this off, a vertical wheel does not turn the slider's pages. The unhandled event climbs
    // through m_header to the viewport and scrolls the page.
    options.verticalWheelTurns = false;
    m_slider = new kit::IndexSliderCarousel(
        indexSliderEntries(m_home), [this](int page) { m_home.selectHomeSliderPage(page); },
        m_home.sliderPage(), options, m_header);
    m_slider->setAccessibleName(QStringLiteral("Indices"));
    // The collapsed header's title: the slider index's compact card on the page's surface,
    // faded in once the page is scrolled past the kit's threshold.
    m_titleBar = new QWidget(m_header);
    m_titleBar->setAutoFillBackground(true);
    // syncHeader fetches this effect back with an unchecked static_cast, so a different effect
    // here needs a change there too. The title bar owns the effect.
    m_titleBar->setGraphicsEffect(new QGraphicsOpacityEffect(m_titleBar));
    auto* title = new QVBoxLayout(m_titleBar);
    title->setContentsMargins(10, 0, 10, 0);
    const QList<kit::CompactIndexEntry> entries = indexSliderEntries(m_home);
    m_compact = new kit::CompactIndexCard(entries, m_home.sliderPage(),
                                          screen() ? screen()->size().height() : 1080, m_titleBar);
    m_compact->setAccessibleName(QStringLiteral("Compact index card"));
    title->addWidget(m_compact, 0, Qt::AlignVCenter);
    // The hidden state carries meaning: syncHeader takes a hidden title bar as fully transparent
    // when it picks the start of a fade.
    m_titleBar->hide();
    m_compact->hide();
    // The viewport is watched rather than this widget, because its width also changes when the
    // vertical scroll bar appears or goes.
    viewport->installEventFilter(this);
    layoutHeader();
}

// Offset 0 gives 477, offset 200 gives 277, and offsets of 387 or more give 90. The upper bound
// also holds the header at 477 should the offset be negative.
int HomeTab::headerHeight() const {
    const int offset = m_scroll->verticalScrollBar()->value();
    return std::clamp(kHeaderExpanded - offset, kHeaderCollapsed, kHeaderExpanded);
}

// Safe to repeat, as it works from the present offset and viewport width alone and keeps no state.
// The raise calls hold the stacking: the header above the page content, the title bar above the
// slider.
void HomeTab::layoutHeader() {
    const int width = m_scroll->viewport()->width();
    const int height = headerHeight();
    m_header->setGeometry(0, 0, width, height);
    m_header->raise();
    // The slider moves up at half the page's pace as the header folds.
    m_slider->setGeometry(0, -(kHeaderExpanded - height) / 2, width,
                          kit::IndexSliderCarousel::kHomeHeight);
    // The slider above keeps its full height and is clipped by the header. With the header at 277
    // its top is at -100; fully folded, -387 / 2 gives -193. The title bar does not move, so it
    // fits the folded header exactly.
    m_titleBar->setGeometry(0, 0, width, kHeaderCollapsed);
    m_titleBar->raise();
}

bool HomeTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        layoutHeader();
    // The event is passed on and not swallowed, so the scroll area still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Keeps a pointer to the clock, so the clock has to outlive this widget. The stored pointer serves
// cards made later, the loop those that exist already.
void HomeTab::setClock(engine::Clock& clock) {
    m_clock = &clock;
    m_slider->setClock(clock);
    for (int i = 0; i < m_slider->pageCount(); ++i)
        if (auto* card = qobject_cast<HomeIndexCard*>(m_slider->page(i)))
            card->setClock(clock);
}

// Null when the slider's current page is not a HomeIndexCard; qobject_cast also lets a null page
// through. The accessors that build on this then return null, 0 or false, so callers must check
// the pointers they get.
HomeIndexCard* HomeTab::currentCard() const {
    return qobject_cast<HomeIndexCard*>(m_slider->page(m_slider->currentIndex()));
}

QLabel* HomeTab::indexCounter() const {
    HomeIndexCard* card = currentCard();
    return card ? card->counter() : nullptr;
}

QLabel* HomeTab::changeText() const {
    HomeIndexCard* card = currentCard();
    return card ? card->changeText() : nullptr;
}

QLabel* HomeTab::changeBadge() const {
    HomeIndexCard* card = currentCard();
    return card ? card->changeBadge() : nullptr;
}

kit::AnimatedNumberText* HomeTab::indexValue() const {
    HomeIndexCard* card = currentCard();
    return card ? card->value() : nullptr;
}

// Runs a fade only when the collapsed state flips. Without the early return, each update naming
// the app bar would restart a running fade.
void HomeTab::syncHeader() {
    const bool collapsed = m_home.headerCollapsed();
    if (collapsed == m_compactOn)
        return;
    m_compactOn = collapsed;
    auto* effect = static_cast<QGraphicsOpacityEffect*>(m_titleBar->graphicsEffect());
    // An animation stopped before its end does not emit finished, so the old fade cannot hide the
    // bar under the new one. DeleteWhenStopped then deletes it, and the QPointer keeps m_fade from
    // dangling.
    if (m_fade)
        m_fade->stop();
    // From wherever a running fade left it, so a quick scroll back and forth ends right.
    m_fade = new QPropertyAnimation(effect, "opacity", m_titleBar);
    m_fade->setDuration(kHeaderFadeMs);
    // Read before show() below, which would clear the hidden flag. A new QGraphicsOpacityEffect
    // starts at 0.7, not 0, hence the explicit 0.0 for a hidden bar. If the page scrolls back 250
    // ms into a fade in, the fade out starts near 0.5 and takes a full 500 ms.
    m_fade->setStartValue(m_titleBar->isHidden() ? 0.0 : effect->opacity());
    m_fade->setEndValue(collapsed ? 1.0 : 0.0);
    m_titleBar->show();
    m_compact->show();
    // Hiding waits for the end of a fade out, so the bar stays visible while it fades. After a
    // fade in m_compactOn is true and the bar stays.
    connect(m_fade, &QPropertyAnimation::finished, m_titleBar, [this] {
        if (!m_compactOn) {
            m_titleBar->hide();
            m_compact->hide();
        }
    });
    m_fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// Creates the empty frame: arrows, tile slots and dots holder. The cards come from
// syncMarketTotals. Call it once, since each call appends another set of slots to m_tiles.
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
    // The page count is worked out at the click, because the number of markets can change with the
    // feed. With 3 pages, page 2 is the last: 2 + 1 < 3 fails and nothing happens.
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

// The tests are independent, so one update can redraw several parts. The slider goes first, so
// that the chart and figure steps run over the cards as they stand after setRows.
void HomeTab::sync(const QStringList& ids) {
    if (ids.contains(u"HomePageSliderExChange"))
        syncSlider();
    if (ids.contains(u"HomePageSliderExChange") || ids.contains(u"HomePageChartsStream"))
        forEachCard([](HomeIndexCard& card) { card.syncChart(); });
    if (ids.contains(u"HomePageChartButton"))
        forEachCard([](HomeIndexCard& card) { card.syncChartButtons(); });
    if (ids.contains(u"SliverAppBar"))
        syncHeader();
    if (ids.contains(u"HomePageMarketStatus")) {
        syncMarketTotals();
        // The exchange volume comes with the breadth.
        forEachCard([](HomeIndexCard& card) { card.syncFigures(); });
    }
    // Several mover ids may come in one update; the break keeps that to a single refill, as
    // syncMovers covers the selected list as a whole.
    for (const QString& id : HomePageController::moverViewIds()) {
        if (ids.contains(id)) {
            syncMovers();
            break;
        }
    }
}

// The slider and the compact card get the same entries, so the folded title matches the slider's
// page. QList::value gives a default entry when the page is out of range, as with an empty list,
// where at() would assert.
void HomeTab::syncSlider() {
    const QList<kit::CompactIndexEntry> entries = indexSliderEntries(m_home);
    m_slider->setRows(entries, m_home.sliderPage());
    m_compact->setEntry(entries.value(m_home.sliderPage()));
    layoutHeader();
}

void HomeTab::forEachCard(const std::function<void(HomeIndexCard&)>& step) {
    for (int i = 0; i < m_slider->pageCount(); ++i)
        if (auto* card = qobject_cast<HomeIndexCard*>(m_slider->page(i)))
            step(*card);
}

int HomeTab::chartBarCount() const {
    HomeIndexCard* card = currentCard();
    return card ? card->chartBarCount() : 0;
}

bool HomeTab::chartShowsCandles() const {
    HomeIndexCard* card = currentCard();
    return card && card->chartShowsCandles();
}

kit::CandleChartControl* HomeTab::candleChart() const {
    HomeIndexCard* card = currentCard();
    return card ? card->candleChart() : nullptr;
}

double HomeTab::changeBarFill() const {
    HomeIndexCard* card = currentCard();
    return card ? card->changeBarFill() : 0.0;
}

void HomeTab::syncMarketTotals() {
    fillMarketTiles(m_tiles, m_dots, m_home.feed().breadth().totalVolumeByMkt,
                    m_home.marketStatusPage());
}

// fillMarketTiles relies on the box layout made here: it adds cards through it, and casts the dots
// holder's layout to QHBoxLayout without a check.
QWidget* marketSlot(const QString& name, QWidget* parent) {
    auto* slot = new QWidget(parent);
    slot->setAccessibleName(name);
    auto* l = new QHBoxLayout(slot);
    l->setContentsMargins(0, 0, 0, 0);
    return slot;
}

// The slot's child list is the record of what it shows, so no separate pointer has to be kept in
// step. Null means an empty slot.
ui_kit::ui::VolumeValueCard* marketTileCard(const QWidget* slot) {
    return slot->findChild<ui_kit::ui::VolumeValueCard*>(QString(), Qt::FindDirectChildrenOnly);
}

ui_kit::ui::GridRowsBox* marketPageDots(const QWidget* dots) {
    return dots->findChild<ui_kit::ui::GridRowsBox*>(QString(), Qt::FindDirectChildrenOnly);
}

// May be called again and again on the same slots: the cards are rebuilt each time, the dots only
// when the number of pages changes.
void fillMarketTiles(const QList<QWidget*>& tileSlots, QWidget* dots,
                     const QList<market::MarketVolumeTotal>& totals, int page) {
    const auto ordered = marketTotalsInOrder(totals);
    // The page size is the number of slots. HomeTab makes kTilesPerPage of them, which keeps this
    // page count equal to the one its next arrow checks.
    const int perPage = int(tileSlots.size());
    const auto shown = marketTotalsPage(ordered, page, perPage);
    for (int i = 0; i < tileSlots.size(); ++i) {
        QWidget* slot = tileSlots.at(i);
        // Deleted at once and not with deleteLater, as marketTileCard could otherwise still find
        // the old card beside the new one. It comes before the range check so that a short page
        // leaves no old cards: with 4 slots and 1 market, slots 1 to 3 end up empty. Deleting null
        // does nothing.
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
        // The first cache given is kept; later calls, and calls with a null cache, change nothing.
        // The delegate's parent has to be the view, or no repaint is set up for logos that arrive
        // later.
        if (m_logos || !cache)
            return;
        m_logos = new kit::SymbolLogoSource(cache, this);
        if (auto* view = qobject_cast<QAbstractItemView*>(parent())) {
            QWidget* viewport = view->viewport();
            connect(m_logos, &kit::SymbolLogoSource::changed, viewport,
                    [viewport] { viewport->update(); });
        }
    }
    // Draws a row in one of three ways: a skeleton for placeholder rows, the standard item for
    // text with fewer than two tab-separated fields, and columns for the rest.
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
        // With the text cleared, the style paints just the row's background and selection; the
        // fields are drawn by hand further down.
        o.text.clear();
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        // The shares add up to 1. A 400 wide area splits into 136, 88, 72 and 104.
        static constexpr double kShares[] = {0.34, 0.22, 0.18, 0.26};
        QRect r = o.rect.adjusted(4, 0, -4, 0);
        const QString logo = index.data(kit::SymbolLogoItemDelegate::kUrlRole).toString();
        if (m_logos && !logo.isEmpty()) {
            const QRectF disc(r.left(), r.center().y() - kLogoSize / 2.0, kLogoSize, kLogoSize);
            kit::paintSymbolLogo(*p, disc, m_logos->imageFor(logo), kit::symbolLogoLetters(logo),
                                 kit::ThemeColors::fromPalette(o.palette));
            // setLeft keeps the right edge, so the width shrinks by 36 and the shares apply to
            // what is left. Rows with and without a logo therefore do not share column positions.
            r.setLeft(r.left() + kLogoRoom);
        }
        double x = r.left();
        p->save();
        p->setFont(o.font);
        p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                   : QPalette::Text));
        // Set after the selection colour and so wins over it: a rising or falling row keeps its
        // colour while selected, and a row without a foreground takes the highlighted text colour.
        if (const QVariant fg = index.data(Qt::ForegroundRole); fg.isValid())
            p->setPen(fg.value<QBrush>().color());
        // Each cell ends 6 short of its share to leave a gap. x adds up the unrounded widths, so
        // cutting to whole pixels does not build up over the columns. Fields after the fourth are
        // not drawn.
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
    // Once there is a logo source a row is at least 32 high, the 28 of the logo plus 4, even where
    // the row itself has no logo.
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
    // dynamic_cast, because the delegate has no Q_OBJECT for qobject_cast to work with. It is
    // reused on later fills: a view does not delete a delegate that is replaced, so new ones would
    // pile up as children of the view.
    auto* delegate = dynamic_cast<MoverColumnsDelegate*>(view->itemDelegate());
    if (!delegate) {
        delegate = new MoverColumnsDelegate(view);
        view->setItemDelegate(delegate);
    }
    // Comes before the rows are added, since sizeHint depends on whether there is a logo source.
    delegate->setLogos(logos.cache);
    view->clear();
    // No movers is taken as not loaded yet and shows skeleton rows; with 0 placeholders the list
    // is simply empty.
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
        // The tabs split the text into the four columns that paint draws, so a change to the
        // fields must be matched in its shares. Symbol and market share the first column.
        auto* item = new QListWidgetItem(QStringLiteral("%1  (%2)\t%3\t%4\tVol %5")
                                             .arg(m.symbol, m.market, core::formatAmount(m.last),
                                                  core::formatAmount(m.change),
                                                  core::formatCompactNumber(m.volume)));
        // A change that cannot be parsed counts as 0, and such a row gets no foreground and is
        // drawn in the plain text colour.
        const double change = core::parseDecimalLenient(m.change).value_or(0);
        if (change != 0)
            item->setForeground(change > 0 ? c.rising() : c.falling());
        // The logo's name is the part of the symbol before the first dash, in upper case:
        // "abc-usd" gives "ABC.png". It is joined to the folder as it is, so the folder has to end
        // in a slash.
        if (logos.cache)
            item->setData(kit::SymbolLogoItemDelegate::kUrlRole,
                          QString(logos.folder + m.symbol.section(u'-', 0, 0).toUpper() +
                                  QStringLiteral(".png")));
        view->addItem(item);
    }
}

} // namespace app::page_set::ui
