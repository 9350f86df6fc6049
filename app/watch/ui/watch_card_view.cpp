/*
 * Presents the watch as a list of two-line cards under a sortable header, with a detail card
 * beside it on wide panels. The delegate paints from model roles, and its cell layout is shared
 * with the header so that titles stand over their columns. The controller owns the selection:
 * clicks, keys and menus pass it on, and its signals come back to refresh the detail card and
 * scroll the row into view. Scrolling, resizing and model resets report the visible range to the
 * controller. Row positions are computed from one card height, so all cards must be equally tall.
 */
#include "app/watch/ui/watch_card_view.h"

#include "app/watch/ui/watch_cell_delegate.h"

#include "app/ui_kit/ui/controls/option_menu.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace app::watch {

namespace {

bool isLight(const QPalette& pal) {
    return pal.color(QPalette::Window).lightness() > 128;
}

// Grouped amounts and quantities; a text that is not a number is shown as it is.
QString amount(const QString& text) {
    bool ok = false;
    // Commas are removed first, so text that is already grouped still parses: "1,234.5" becomes
    // "1,234.50".
    const double v = QString(text).remove(u',').trimmed().toDouble(&ok);
    return ok ? QLocale(QLocale::English).toString(v, 'f', 2) : text;
}

QString quantity(const QString& text) {
    bool ok = false;
    // Rounds to a whole number before grouping, so "1500.6" becomes "1,501".
    const double v = QString(text).remove(u',').trimmed().toDouble(&ok);
    return ok ? QLocale(QLocale::English).toString(qRound64(v)) : text;
}

// A colour set in the appearance wins, including its alpha; the fallback serves only an unset
// slot.
QColor slotOr(const WatchAppearance& a, DWatchColorSlot slot, const QColor& fallback) {
    const auto c = a.slotColor(slot);
    return c ? QColor::fromRgba(*c) : fallback;
}

struct CardColours {
    QColor primary, secondary, bid, ask, positive, negative, divider, selected;
};

// Resolves the colours for one paint. A configured background may clash with the theme's text
// colour, so the text then becomes black or white by that background's luminance, with the
// secondary text at 60 percent of it. Otherwise the theme's own text colours apply. The fallback
// colours for prices and changes depend on whether the theme's window colour is light.
CardColours cardColours(const WatchAppearance& a, const QPalette& pal) {
    const bool light = isLight(pal);
    CardColours c;
    if (const auto bg = a.slotColor(DWatchColorSlot::background)) {
        c.primary =
            watchLuminance(QColor::fromRgba(*bg)) > 0.45 ? QColor(Qt::black) : QColor(Qt::white);
        c.secondary = c.primary;
        c.secondary.setAlphaF(0.6);
    } else {
        c.primary = pal.color(QPalette::Text);
        c.secondary = pal.color(QPalette::PlaceholderText);
    }
    using S = DWatchColorSlot;
    c.bid = slotOr(a, S::bid, light ? QColor(0x43, 0x38, 0xCA) : QColor(0xA5, 0xB4, 0xFC));
    c.ask = slotOr(a, S::ask, light ? QColor(0xA2, 0x1C, 0xAF) : QColor(0xF5, 0xA3, 0xE0));
    c.positive =
        slotOr(a, S::positive, light ? QColor(0x06, 0x7A, 0x52) : QColor(0x26, 0xA4, 0x74));
    c.negative =
        slotOr(a, S::negative, light ? QColor(0xBE, 0x22, 0x33) : QColor(0xDD, 0x5F, 0x60));
    c.divider = slotOr(a, S::border, pal.color(QPalette::Mid));
    QColor hl = pal.color(QPalette::Highlight);
    // The theme's highlight is thinned to a quarter so that the card's text stays readable on it;
    // a configured highlight is taken as it is.
    hl.setAlphaF(0.25);
    c.selected = slotOr(a, S::highlight, hl);
    return c;
}

// The order is that of the card cells and of WatchSortKey, since the header casts a cell number to
// a sort key. The first title ends in a separator because titleAt() appends the row count.
const QStringList& headerTitles() {
    static const QStringList titles{QStringLiteral("SYMBOL  ·  "), QStringLiteral("LAST / VOLUME"),
                                    QStringLiteral("CHANGE"),      QStringLiteral("BID / VOL"),
                                    QStringLiteral("ASK / VOL"),   QStringLiteral("DAY RANGE")};
    return titles;
}

} // namespace

WatchCardDelegate::WatchCardDelegate(WatchAppearance& appearance, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_appearance(appearance) {}

// The one source for the height of a card: the size hint, the scroll arithmetic and the reported
// viewport all use it and must agree to the pixel.
int WatchCardDelegate::cardHeight() const {
    return int(std::lround(kCardHeight * m_appearance.fontScale()));
}

QSize WatchCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), cardHeight());
}

// Splits a row into cells by the flex weights, after an 8-pixel margin on each side. For a row 616
// wide, 600 are shared out: a weight of 2 in a total of 10 takes 120, of which the cell uses 114
// and the last 6 are the gap to its neighbour. Painting, the badge and the header all rely on this
// result.
QList<QRect> WatchCardDelegate::cellRects(const QRect& row) {
    QList<QRect> cells;
    int total = 0;
    for (int f : kFlex)
        total += f;
    int x = row.left() + 8;
    const int width = row.width() - 16;
    for (int f : kFlex) {
        const int w = width * f / total;
        cells.append(QRect(x, row.top(), w - 6, row.height()));
        x += w;
    }
    return cells;
}

WatchCardDelegate::Fonts WatchCardDelegate::fonts(const QStyleOptionViewItem& option) const {
    QFont base = option.font;
    if (!m_appearance.fontFamily().isEmpty())
        base.setFamilies({m_appearance.fontFamily(), QStringLiteral("Inter")});
    // A font sized in pixels reports no point size, so 9 points stand in for it. The scaled size
    // is kept at 6 or more: 10 points at a scale of 0.5 give 6, not 5.
    base.setPointSizeF(
        qMax(6.0, (base.pointSizeF() > 0 ? base.pointSizeF() : 9.0) * m_appearance.fontScale()));
    QFont bold = base;
    bold.setBold(true);
    QFont small = base;
    small.setPointSizeF(base.pointSizeF() * 0.85);
    return {base, bold, small};
}

// Both paint() and the click test in eventFilter() call this, so the clickable area is the badge
// as drawn, provided both pass the same font and row rectangle.
QRect WatchCardDelegate::badgeRect(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const auto [base, bold, small] = fonts(option);
    const QRect r = option.rect;
    const QRect cell = cellRects(r).first();
    const int mid = r.top() + r.height() / 2;
    QString market = index.data(WatchCardModel::MarketRole).toString();
    if (market.isEmpty())
        market = QStringLiteral("REG");
    const QString symbol = index.data(WatchCardModel::SymbolRole).toString();
    // The symbol's width is capped so that a long symbol leaves 40 pixels of the cell for the
    // badge. For a cell starting at 8 and a symbol 50 wide, the badge starts at 64.
    const int symbolWidth = qMin(QFontMetrics(bold).horizontalAdvance(symbol), cell.width() - 40);
    const QFontMetrics sfm(small);
    return QRect(cell.left() + symbolWidth + 6, mid - sfm.height() - 2,
                 sfm.horizontalAdvance(market) + 8, sfm.height());
}

// Paints back to front: the row tint, the divider, the text cells and finally the day's band. Cell
// order is fixed and matches the header titles.
void WatchCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const CardColours c = cardColours(m_appearance, option.palette);
    const QRect r = option.rect;
    auto field = [&index](QuoteField f) {
        return index.data(WatchCardModel::FieldRole + int(f)).toString();
    };
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const bool selected = index.data(WatchCardModel::SelectedRole).toBool();
    const int flash = index.data(WatchCardModel::FlashRole).toInt();
    // Selection takes precedence, so a selected card shows no flash. The sign of the flash value
    // picks the rising or falling colour.
    if (selected) {
        p->fillRect(r, c.selected);
    } else if (flash != 0) {
        QColor tint = flash > 0 ? c.positive : c.negative;
        tint.setAlphaF(0.14);
        p->fillRect(r, tint);
    }
    p->setPen(c.divider);
    p->drawLine(r.bottomLeft(), r.bottomRight());

    const auto [base, bold, small] = fonts(option);

    const QList<QRect> cells = cellRects(r);
    const int mid = r.top() + r.height() / 2;
    // Draws two lines that meet at the middle of the card: the upper text sits on the bottom of
    // its half, the lower on the top of its half. For a card 48 high starting at 0, the middle is
    // 24, the upper box spans 20 pixels from 4 and the lower 19 from 24. Text too wide for its
    // cell is elided. The painter's font and pen stay changed afterwards, so later drawing sets
    // its own.
    auto two = [&](const QRect& cell, const QString& top, const QColor& topColour,
                   const QString& bottom, const QColor& bottomColour, Qt::Alignment align,
                   const QFont& topFont) {
        const QRect upper(cell.left(), r.top() + 4, cell.width(), mid - r.top() - 4);
        const QRect lower(cell.left(), mid, cell.width(), r.bottom() - mid - 4);
        p->setFont(topFont);
        p->setPen(topColour);
        p->drawText(upper, align | Qt::AlignBottom,
                    QFontMetrics(topFont).elidedText(top, Qt::ElideRight, upper.width()));
        p->setFont(small);
        p->setPen(bottomColour);
        p->drawText(lower, align | Qt::AlignTop,
                    QFontMetrics(small).elidedText(bottom, Qt::ElideRight, lower.width()));
    };

    // 1. Symbol, market badge, name.
    const QString symbol = index.data(WatchCardModel::SymbolRole).toString();
    QString market = index.data(WatchCardModel::MarketRole).toString();
    if (market.isEmpty())
        market = QStringLiteral("REG");
    two(cells[0], symbol, c.primary, index.data(WatchCardModel::NameRole).toString(), c.secondary,
        Qt::AlignLeft, bold);
    {
        const QRect badge = badgeRect(option, index);
        QColor fill = c.secondary;
        fill.setAlphaF(0.15);
        p->setPen(Qt::NoPen);
        p->setBrush(fill);
        p->drawRoundedRect(badge, 3, 3);
        p->setFont(small);
        p->setPen(c.secondary);
        p->drawText(badge, Qt::AlignCenter, market);
    }
    // 2. Last over volume.
    two(cells[1], amount(field(QuoteField::lastTradePrice)), c.primary,
        quantity(field(QuoteField::volume)), c.secondary, Qt::AlignRight, base);
    // 3. Change over percentage, in the change colour.
    const double change = quoteNumber(field(QuoteField::netChange));
    const double pct = quoteNumber(field(QuoteField::netChangePercentage));
    // The percentage takes its colour from the net change as well, so both lines always match.
    // Only the plus is added by hand; a minus is already part of the number.
    const QColor changeColour = change > 0 ? c.positive : change < 0 ? c.negative : c.secondary;
    two(cells[2],
        (change > 0 ? QStringLiteral("+") : QString()) + amount(field(QuoteField::netChange)),
        changeColour,
        (pct > 0 ? QStringLiteral("+") : QString()) + QString::number(pct, 'f', 2) + u'%',
        changeColour, Qt::AlignRight, base);
    // 4, 5. Bid and ask over their volumes.
    two(cells[3], amount(field(QuoteField::bidPrice)), c.bid,
        quantity(field(QuoteField::bidVolume)), c.secondary, Qt::AlignRight, base);
    two(cells[4], amount(field(QuoteField::askPrice)), c.ask,
        quantity(field(QuoteField::askVolume)), c.secondary, Qt::AlignRight, base);
    // 6. The day's band: lock and cap over a bar with low..high and the last price.
    {
        const QRect cell = cells[5];
        const QRect upper(cell.left(), r.top() + 4, cell.width(), mid - r.top() - 4);
        p->setFont(small);
        p->setPen(c.secondary);
        p->drawText(upper, Qt::AlignLeft | Qt::AlignBottom, amount(field(QuoteField::lowerPrice)));
        p->drawText(upper, Qt::AlignRight | Qt::AlignBottom, amount(field(QuoteField::upperPrice)));
        const double lower = quoteNumber(field(QuoteField::lowerPrice));
        const double band = quoteNumber(field(QuoteField::upperPrice)) - lower;
        // The empty track is drawn in any case; the range and the marker are added only when there
        // is a band to measure them against.
        const QRectF track(cell.left(), mid + 8, cell.width(), 4);
        p->setPen(Qt::NoPen);
        p->setBrush(option.palette.color(QPalette::Mid));
        p->drawRoundedRect(track, 2, 2);
        // Keeps the division below away from zero when both limits are missing or equal.
        if (band > 0) {
            // Maps a price to its share of the band and clamps it to the track. With a lock of 90
            // and a cap of 110, 95 gives 0.25, 108 gives 0.9 and 105 gives 0.75. On a track 100
            // pixels wide, the range then starts at 25 and is 65 wide, and the marker for the last
            // price is centred on 75.
            auto pos = [&](double v) { return qBound(0.0, (v - lower) / band, 1.0); };
            const double lowV = quoteNumber(field(QuoteField::lowPrice));
            const double highV = quoteNumber(field(QuoteField::highPrice));
            const double last = quoteNumber(field(QuoteField::lastTradePrice));
            // A low of zero counts as missing and starts the range at the left end.
            const double lo = lowV > 0 ? pos(lowV) : 0.0;
            // The high is never placed left of the low. A missing high therefore falls on the low,
            // and no range is drawn.
            const double hi = qBound(lo, highV > 0 ? pos(highV) : 0.0, 1.0);
            if (hi > lo) {
                // A very narrow range is still drawn 2 pixels wide so that it can be seen.
                const double w = qMax(2.0, (hi - lo) * track.width());
                p->setBrush(option.palette.color(QPalette::Highlight));
                p->drawRoundedRect(QRectF(track.left() + lo * track.width(), track.top(), w, 4), 2,
                                   2);
            }
            // Without a last price there is no marker. It is 2 pixels wide and reaches 3 pixels
            // above and below the track.
            if (last > 0) {
                p->setBrush(c.primary);
                p->drawRect(
                    QRectF(track.left() + pos(last) * track.width() - 1, track.top() - 3, 2, 10));
            }
        }
    }
    // Pairs with the save at the start; the pen, brush, font and antialiasing set here must not
    // carry over to the next row.
    p->restore();
}

WatchCardHeader::WatchCardHeader(WatchCardModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model) {
    setObjectName(QStringLiteral("watchCardHeader"));
    setAccessibleName(QStringLiteral("Sort the cards by column"));
    setCursor(Qt::PointingHandCursor);
    // The row count in the first title changes with a reset, which nothing else here would
    // repaint.
    connect(&m_model, &QAbstractItemModel::modelReset, this, qOverload<>(&QWidget::update));
}

QString WatchCardHeader::titleAt(int cell) const {
    QString t = headerTitles().value(cell);
    if (cell == 0)
        t += QString::number(m_model.rowCount());
    return t;
}

QSize WatchCardHeader::sizeHint() const {
    return QSize(600, fontMetrics().height() + 12);
}

// Finds the largest font at which a title fits its cell, in steps of 5 percent: 10 points, then
// 9.5, then 9, down to kMinTitleScale. If even the smallest is too wide, the title is elided in
// that size.
WatchCardHeader::ShownTitle WatchCardHeader::shownTitleAt(int cell) const {
    const QList<QRect> cells = WatchCardDelegate::cellRects(rect());
    ShownTitle shown{titleAt(cell), font()};
    const auto sorted = m_model.sortKey();
    // The arrow is added before measuring, so it counts towards the width that must fit.
    if (sorted && int(*sorted) == cell)
        shown.text += m_model.isAscending() ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
    const int room = cells.value(cell).width();
    const double full = font().pointSizeF() > 0 ? font().pointSizeF() : font().pixelSize();
    // The small tolerance lets the lowest scale be tried although repeated subtraction leaves
    // rounding errors.
    for (double scale = 1.0; scale >= kMinTitleScale - 1e-9; scale -= 0.05) {
        QFont f = font();
        if (font().pointSizeF() > 0)
            f.setPointSizeF(full * scale);
        else
            f.setPixelSize(int(std::floor(full * scale)));
        shown.font = f;
        if (QFontMetrics(f).horizontalAdvance(shown.text) <= room)
            return shown;
    }
    shown.text = QFontMetrics(shown.font).elidedText(shown.text, Qt::ElideRight, room);
    return shown;
}

void WatchCardHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QList<QRect> cells = WatchCardDelegate::cellRects(rect());
    const auto sorted = m_model.sortKey();
    for (int i = 0; i < cells.size(); ++i) {
        const bool on = sorted && int(*sorted) == i;
        const ShownTitle title = shownTitleAt(i);
        p.setFont(title.font);
        p.setPen(on ? palette().color(QPalette::Highlight)
                    : palette().color(QPalette::PlaceholderText));
        p.drawText(cells[i], (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                   title.text);
    }
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
}

void WatchCardHeader::mousePressEvent(QMouseEvent* e) {
    const QList<QRect> cells = WatchCardDelegate::cellRects(rect());
    for (int i = 0; i < cells.size(); ++i) {
        // Each title also owns the gap to its right, and the first one the left margin. A cell 114
        // wide starting at 8 ends at 121, so it takes every position below 127. Clicks beyond the
        // last cell do nothing.
        if (e->position().x() < cells[i].right() + 6) {
            m_model.toggleWatchSort(WatchSortKey(i)); // "DAY RANGE" sorts by volume
            update();
            return;
        }
    }
}

WatchCardView::WatchCardView(WatchController& controller, WatchCardModel& model,
                             WatchAppearance& appearance, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_model(model)
    , m_appearance(appearance)
    , m_delegate(new WatchCardDelegate(appearance, this)) {
    setObjectName(QStringLiteral("watchCardView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The list column (header over cards) and, on wide panels, the selected symbol's card.
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(10);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    body->addLayout(column, 1);
    m_header = new WatchCardHeader(model, this);
    column->addWidget(m_header);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("modernWatchList"));
    m_list->setAccessibleName(QStringLiteral("Symbols"));
    m_list->setModel(&m_model);
    m_list->setItemDelegate(m_delegate);
    // All cards share one height, which is also what scrollCardRowIntoView() assumes when it
    // multiplies the row by it.
    m_list->setUniformItemSizes(true);
    // Makes the scroll bar count pixels; reportViewport() and scrollCardRowIntoView() use its
    // value as a pixel offset.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(m_list, 1);
    m_detail = new SelectedSymbolCard(appearance, this);
    // Stays hidden until resizeEvent() finds the view wide enough.
    m_detail->hide();
    body->addWidget(m_detail);
    layout->addLayout(body, 1);
    // A child of the viewport outside any layout, so its geometry is set by hand in updateEmpty()
    // and resizeEvent().
    m_empty = new QLabel(m_list->viewport());
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setObjectName(QStringLiteral("watchCardEmpty"));

    // Connected after setModel(), which gives the list its selection model. An invalid current
    // item, as after a model reset, is ignored so that the controller's selection survives it.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_controller.selectWatchRow(
                        current.data(WatchCardModel::MarketRole).toString(),
                        current.data(WatchCardModel::SymbolRole).toString());
            });
    // Sent for a click even on the card that is already current. Moving by key selects a row
    // without sending this signal.
    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        Q_EMIT symbolActivated(i.data(WatchCardModel::MarketRole).toString(),
                               i.data(WatchCardModel::SymbolRole).toString());
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex i = m_list->indexAt(pos);
        if (!i.isValid())
            return;
        // The symbol is normalised here, so the selection and the menu signal carry the same
        // trimmed upper-case text.
        const QString symbol = i.data(WatchCardModel::SymbolRole).toString().trimmed().toUpper();
        if (symbol.isEmpty())
            return;
        const QString market = i.data(WatchCardModel::MarketRole).toString();
        // The row becomes selected before the menu is requested, so the menu and the detail card
        // concern the same symbol.
        m_controller.selectWatchRow(market, symbol);
        Q_EMIT cardMenuRequested(m_list->viewport()->mapToGlobal(pos), market, symbol);
    });
    // Runs for scrolls made by code as well as by the user, since both change the bar's value.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this]() {
        reportViewport();
        m_controller.markWatchGridInteraction();
    });
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this]() {
        updateEmpty();
        reportViewport();
        refreshDetail();
    });
    // The detail card follows the ticks (the model's 40 ms refresh) and the selection.
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &WatchCardView::refreshDetail);
    connect(&m_controller, &WatchController::selectionChanged, this, &WatchCardView::refreshDetail);
    connect(m_detail, &SelectedSymbolCard::orderTicketRequested, this,
            &WatchCardView::orderTicketRequested);
    connect(&m_appearance, &WatchAppearance::changed, m_list->viewport(),
            qOverload<>(&QWidget::update));
    m_controller.setCardRowKeysProvider([this]() { return m_model.rowKeys(); });
    connect(&m_controller, &WatchController::quoteRowsRebuilt, this,
            &WatchCardView::scheduleSelectedReveal);
    connect(&m_controller, &WatchController::selectionChanged, this,
            &WatchCardView::scheduleSelectedReveal);
    // Both filters are needed: mouse presses reach the viewport, while keys and focus changes
    // reach the list itself.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    updateEmpty();
    scheduleSelectedReveal();
}

QStringList WatchCardView::switchableMarkets(const QStringList& markets) {
    return ui_kit::ui::orderedMarkets(markets);
}

// Offers the symbol's other markets under its badge. It returns null away from the Favourite tab,
// or when the symbol has fewer than two markets; eventFilter() then lets the press act as a normal
// click.
QMenu* WatchCardView::showRowMarketMenu(const QModelIndex& index, const QRect& badge) {
    if (!index.isValid() || m_controller.selectedTab() != WatchController::Favourite)
        return nullptr;
    const QString symbol = index.data(WatchCardModel::SymbolRole).toString();
    QString market = index.data(WatchCardModel::MarketRole).toString();
    if (market.isEmpty())
        market = QStringLiteral("REG");
    const QStringList markets = switchableMarkets(m_controller.master().marketsOfSymbol(symbol));
    if (markets.size() < 2)
        return nullptr;
    // The menu's callback may run after the controller is gone, so it holds a guarded pointer and
    // tests it.
    QPointer<WatchController> controller(&m_controller);
    QMenu* menu =
        ui_kit::ui::optionPopupMenu(m_list->viewport(), badge, markets, market,
                                    [controller, symbol](const QString& from, const QString& to) {
                                        if (controller)
                                            controller->switchWatchRowMarket(from, symbol, to);
                                    });
    if (menu)
        menu->setObjectName(QStringLiteral("watchMarketMenu"));
    return menu;
}

// Works out where a navigation key leads. No value means the key is not handled here, -1 means it
// is handled but the list is empty, and anything else is the target row.
std::optional<int> cardListKeyTarget(int key, int rowCount, int selectedRow) {
    int step = 0;
    switch (key) {
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_PageDown:
        step = 10;
        break;
    case Qt::Key_PageUp:
        step = -10;
        break;
    default:
        return std::nullopt;
    }
    if (rowCount <= 0)
        return -1;
    // Without a valid selection, moving down starts at the first card and moving up at the last.
    if (selectedRow < 0 || selectedRow >= rowCount)
        return step > 0 ? 0 : rowCount - 1;
    // Stops at the ends: from row 20 of 25, Page Down aims at 30 and lands on 24.
    return std::clamp(selectedRow + step, 0, rowCount - 1);
}

// Finds the controller's selection in the model by symbol and market, or gives -1. With no market
// selected, the first row with that symbol counts.
int WatchCardView::selectedRow() const {
    const QString symbol = m_controller.selectedSymbol();
    if (symbol.isEmpty())
        return -1;
    const QString market = m_controller.selectedMarket();
    for (int row = 0; row < m_model.rowCount(); ++row) {
        const QModelIndex i = m_model.index(row);
        if (i.data(WatchCardModel::SymbolRole).toString() == symbol &&
            (market.isEmpty() || i.data(WatchCardModel::MarketRole).toString() == market))
            return row;
    }
    return -1;
}

// Returning true keeps the event from the watched widget; every path not handled here passes it
// on.
bool WatchCardView::eventFilter(QObject* watched, QEvent* e) {
    // The list's own keys move by its current item and by pages of its height; the card list
    // moves from the selected row and by ten.
    // A list that takes the focus with no current item makes its first row current, which would
    // select it; the current item is the selected row, or none.
    if (watched == m_list && e->type() == QEvent::FocusIn) {
        const int row = selectedRow();
        m_list->setCurrentIndex(row >= 0 ? m_model.index(row) : QModelIndex());
    }
    if (watched == m_list && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Keys held with Ctrl, Shift or Alt keep the list's own meaning. The keypad flag is let
        // through because macOS sets it on arrow keys too.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return QWidget::eventFilter(watched, e);
        const std::optional<int> target =
            cardListKeyTarget(key->key(), m_model.rowCount(), selectedRow());
        if (!target)
            return QWidget::eventFilter(watched, e);
        // In an empty list the key is still consumed, so the list does not act on it either.
        if (*target >= 0) {
            const QModelIndex i = m_model.index(*target);
            m_controller.selectWatchRow(i.data(WatchCardModel::MarketRole).toString(),
                                        i.data(WatchCardModel::SymbolRole).toString());
            m_list->setCurrentIndex(i);
            scrollCardRowIntoView(*target);
        }
        return true;
    }
    if (watched == m_list->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QModelIndex i = m_list->indexAt(me->position().toPoint());
        if (me->button() == Qt::LeftButton && i.isValid()) {
            // The option is filled with the same font and row rectangle that painting uses,
            // otherwise the tested badge would not lie where it is drawn.
            QStyleOptionViewItem option;
            option.initFrom(m_list);
            option.font = m_list->font();
            option.rect = m_list->visualRect(i);
            const QRect badge = m_delegate->badgeRect(option, i);
            // The press is swallowed only if a menu came up, so opening it does not also select
            // the card.
            if (badge.contains(me->position().toPoint()) && showRowMarketMenu(i, badge))
                return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

WatchCardView::~WatchCardView() {
    if (m_revealTimer)
        m_model.clock().cancel(m_revealTimer);
}

void WatchCardView::scheduleSelectedReveal() {
    // Each call restarts the delay, so a burst of rebuilds and selection changes ends in a single
    // scroll. The row is looked up when the timer fires, not now, because rows may have moved by
    // then.
    if (m_revealTimer)
        m_model.clock().cancel(m_revealTimer);
    m_revealTimer = m_model.clock().singleShot(kRevealDelayMs, this, [this]() {
        m_revealTimer = 0;
        const int row = selectedRow();
        if (row >= 0)
            scrollCardRowIntoView(row);
    });
}

// Scrolls no further than needed. With cards 50 high, a view of 200 and an offset of 100, row 1
// scrolls to 50, row 7 to 200, and row 3 is already in view and moves nothing.
void WatchCardView::scrollCardRowIntoView(int row) {
    QScrollBar* bar = m_list->verticalScrollBar();
    const int viewport = m_list->viewport()->height();
    if (viewport <= 0 || row < 0)
        return; // not laid out yet
    const int extent = m_delegate->cardHeight();
    const int top = row * extent;
    const int offset = bar->value();
    if (top < offset)
        bar->setValue(top);
    else if (top + extent > offset + viewport)
        bar->setValue(top + extent - viewport);
}

// Making the row current also selects it in the controller, through the currentChanged connection.
// Returns false, with nothing changed, when the model has no such row.
bool WatchCardView::revealRow(const QString& market, const QString& symbol) {
    const int row = m_model.rowOfKey(market, symbol);
    if (row < 0)
        return false;
    m_list->setCurrentIndex(m_model.index(row));
    m_list->scrollTo(m_model.index(row));
    return true;
}

void WatchCardView::reportViewport() {
    // Before the list has a position, twenty cards count as in view.
    const double h = m_delegate->cardHeight();
    const double viewport =
        m_list->viewport()->height() > 0 ? m_list->viewport()->height() : 20 * h;
    // Card height, offset and view height are all in pixels, so the controller can derive the
    // visible rows from them.
    m_controller.setViewport({h, double(m_list->verticalScrollBar()->value()), viewport});
}

// The model decides by its text: an empty one hides the label, any other is centred over the list.
void WatchCardView::updateEmpty() {
    const QString text = m_model.emptyText();
    m_empty->setText(text);
    m_empty->setVisible(!text.isEmpty());
    m_empty->setGeometry(m_list->viewport()->rect());
}

void WatchCardView::refreshDetail() {
    // Skips the row search on each tick while the panel is too narrow for the card; resizeEvent()
    // refreshes it once it is shown.
    if (m_detail->isHidden())
        return;
    const QString symbol = m_controller.selectedSymbol();
    const QString market = m_controller.selectedMarket();
    std::optional<QuoteTick> row;
    if (!symbol.isEmpty()) {
        for (const QuoteTick& q : m_controller.quoteRows()) {
            if (q.symbolCode() == symbol && (market.isEmpty() || q.marketCode() == market)) {
                row = q;
                break;
            }
        }
    }
    // A selected symbol that is not among the rows leaves this empty, and the card falls back to
    // its placeholder.
    m_detail->showRow(row, row ? m_controller.sparkline(row->symbolCode()) : QList<double>());
}

void WatchCardView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const bool wide = width() >= kDetailMinWidth;
    // Asks whether the card would show inside this view, which also works before the view itself
    // is on screen. The card is touched only when the width crosses the limit.
    if (wide != m_detail->isVisibleTo(this)) {
        // Shown before the refresh, because refreshDetail() returns at once while the card is
        // hidden.
        m_detail->setVisible(wide);
        refreshDetail();
    }
    m_empty->setGeometry(m_list->viewport()->rect());
    // A new height changes how many cards are in view even when the scroll offset stays the same.
    reportViewport();
}

} // namespace app::watch
