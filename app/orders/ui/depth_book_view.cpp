/*
 * Draws one slot of the depth feed as a two-sided order book, and wraps that drawing in a panel
 * with a search box and a strip of symbol tabs. A book change for the slot rebuilds the view
 * model, which hands new targets to two animators; their ticks only repaint, so painting reads the
 * moving values and not the targets. Row and band heights are computed afresh from the widget
 * height, and painting and tooltip hit testing share that result. The panel sends an entered
 * symbol to the feed, and the feed's signals bring the new key and book back.
 */
#include "app/orders/ui/depth_book_view.h"

#include "app/orders/ui/depth_symbol_tabs.h"
#include "app/ui_kit/ui/common/share_motion.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace app::orders::ui {

using app::ui_kit::ui::ShareMotion;
using app::ui_kit::ui::ThemeColors;
using app::ui_kit::ui::withAlpha;

DepthBookView::DepthBookView(DepthPanelFeed& feed, DepthPanelFeed::Slot slot, Sources sources,
                             QWidget* parent)
    : QWidget(parent)
    , m_feed(&feed)
    , m_slot(slot)
    , m_sources(std::move(sources))
    , m_levelBars(new ShareMotion(kLevelBarMs, QEasingCurve::Linear, this))
    , m_pressureBar(new ShareMotion(kPressureBarMs, ShareMotion::easeInOut(), this)) {
    // An animation step asks only for a repaint; the model stays as the last rebuild() left it.
    connect(m_levelBars, &ShareMotion::changed, this, qOverload<>(&QWidget::update));
    connect(m_pressureBar, &ShareMotion::changed, this, qOverload<>(&QWidget::update));
    setObjectName(DepthPanelFeed::isByPriceSlot(slot) ? QStringLiteral("depthByPrice")
                                                      : QStringLiteral("depthByOrder"));
    // The signal carries the slot that changed, and books of other slots are ignored.
    connect(&feed, &DepthPanelFeed::bookChanged, this, [this](int s) {
        if (s == m_slot)
            rebuild();
    });
    // Must run before the two calls below, because they read back the targets that it sets.
    rebuild();
    // The first book shows at once; only later books move the bars.
    m_levelBars->setTargets(m_levelBars->targets(), false);
    m_pressureBar->setTargets(m_pressureBar->targets(), false);
}

// Asks for rows at full height, counted on the longer side. The final 8 is the same allowance for
// gaps that metrics() subtracts around the pressure bar.
QSize DepthBookView::sizeHint() const {
    const int rows = int(qMax(m_model.buy.size(), m_model.sell.size()));
    return QSize(520, kHeaderHeight + rows * kRowHeight + kPressureHeight + kTotalsHeight + 8);
}

// Fits the rows into the current height in stages: first the rows shrink while header and totals
// keep their default height, then the two bands shrink, and last the rows go below their normal
// minimum. Below the compact limits nothing shrinks further, so a very short widget cuts off the
// bottom. Each clamp needs its lower constant to be no larger than its upper one.
DepthBookView::Metrics DepthBookView::metrics() const {
    Metrics m;
    const int rows = int(qMax(m_model.buy.size(), m_model.sell.size()));
    if (rows == 0)
        return m;
    // The pressure bar with the gaps above and below it.
    const double bar = kPressureHeight + 8;
    const double room = height() - bar;
    m.row = std::clamp((room - m.header - m.totals) / rows, kMinRowHeight, double(kRowHeight));
    // Fails only when the clamp had to raise the rows to kMinRowHeight, so that they no longer fit
    // between full bands.
    if (m.header + m.totals + rows * m.row <= room)
        return m;
    // What remains after rows of minimum height is split evenly between header and totals.
    const double band =
        std::clamp((room - rows * kMinRowHeight) / 2, kCompactBandHeight, double(kHeaderHeight));
    m.header = m.totals = band;
    m.row = std::clamp((room - 2 * band) / rows, kCompactRowHeight, kMinRowHeight);
    return m;
}

// Takes the slot's current book and derives everything the painter needs from it. Runs once from
// the constructor and then on each bookChanged for this slot.
void DepthBookView::rebuild() {
    if (!m_feed)
        return;
    const bool markOwn = !byPrice();
    // Own orders are looked up only in the by-order view; the by-price view passes an empty set.
    // The callback is optional, as is marketState below.
    const QSet<QString> own = markOwn && m_sources.ownIds ? m_sources.ownIds() : QSet<QString>();
    const auto& book = m_feed->book(m_slot);
    m_model = depthViewModel(book, byPrice(), markOwn, own);
    m_pressure =
        depthPressureShare(book, m_sources.marketState ? m_sources.marketState() : QString());
    // One flat list holds the buy shares first and the sell shares after them. paintEvent() finds
    // sell row i at index buy.size() + i, so this order must not change on its own.
    QList<double> shares;
    for (const QList<DepthViewRow>* side : {&m_model.buy, &m_model.sell})
        for (const DepthViewRow& r : *side)
            shares << r.share;
    m_levelBars->setTargets(shares);
    m_pressureBar->setTargets({m_pressure});
    // The row count may have changed, and sizeHint() depends on it.
    updateGeometry();
    update();
}

// Gives a text only over the marker column of an own order. With a width of 490 the unit is 30, so
// the buy markers lie left of x = 60 and the sell markers start at x = 430.
QString DepthBookView::toolTipAt(const QPoint& pos) const {
    // Has to equal kMiddleGap, which paintEvent() uses, or the hit areas drift away from the drawn
    // markers.
    const double gap = 10;
    const double unit = (width() - gap) / 16.0;
    const Metrics m = metrics();
    const double rowH = m.row;
    if (pos.y() < m.header || rowH <= 0)
        return {};
    const int row = int((pos.y() - m.header) / rowH);
    const QList<DepthViewRow>* side = nullptr;
    if (pos.x() < 2 * unit)
        side = &m_model.buy;
    else if (pos.x() >= 14 * unit + gap)
        side = &m_model.sell;
    // The size check also covers points below the last row, such as the pressure bar and the
    // totals, and the blank rows of the shorter side.
    if (!side || row >= side->size() || !side->at(row).own)
        return {};
    return QStringLiteral("Your order");
}

bool DepthBookView::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Reports the event as handled even without a text, so QWidget's own tooltip handling does
        // not run.
        return true;
    }
    return QWidget::event(e);
}

namespace {

// The header's cells stand over the body's columns: in sixteenths of the width less the
// middle gap, the marker 2, the buy volume and price 3 each, the gap, then the sell side
// mirrored.
constexpr double kHeaderUnits[] = {2, 3, 3, 3, 3, 2};
constexpr double kMiddleGap = 10;
constexpr int kHeaderPadding = 4;

// A width of 490 leaves 480 after the gap, or 30 per unit, so the cells are 60, 90, 90, 90, 90 and
// 60 wide. The index must be 0 to 5.
double headerCellWidth(double width, int i) {
    return (width - kMiddleGap) / 16.0 * kHeaderUnits[i];
}

QStringList headerTexts(bool byPrice) {
    const QString outer = byPrice ? QStringLiteral("Orders") : QStringLiteral("Flag");
    return {outer,
            QStringLiteral("Volume"),
            QStringLiteral("Buy"),
            QStringLiteral("Sell"),
            QStringLiteral("Volume"),
            outer};
}

} // namespace

// Lowers the pixel size one step at a time until each heading fits its cell or kMinHeaderPixels is
// reached. Measuring with the by-price headings gives both kinds of view the same size at the same
// width and base font.
QFont DepthBookView::headerFontFor(const QFont& base, double width) {
    // "Orders" is the longest heading for the narrowest cell.
    const QStringList heads = headerTexts(true);
    QFont f = base;
    // QFontInfo gives the resolved pixel size; QFont::pixelSize() would be -1 for a font set in
    // points.
    int px = QFontInfo(base).pixelSize();
    const auto fits = [&](const QFont& font) {
        const QFontMetrics fm(font);
        for (int i = 0; i < heads.size(); ++i)
            if (fm.horizontalAdvance(heads[i]) > headerCellWidth(width, i) - kHeaderPadding)
                return false;
        return true;
    };
    while (px > kMinHeaderPixels && !fits(f)) {
        --px;
        f.setPixelSize(px);
    }
    return f;
}

// Keeps the fitted font until the width or the widget font changes, so that repaints during an
// animation do not measure the headings again.
const QFont& DepthBookView::headerFont() {
    const double w = width();
    if (w != m_headerFontWidth || font() != m_headerFontBase) {
        m_headerFontWidth = w;
        m_headerFontBase = font();
        m_headerFont = headerFontFor(m_headerFontBase, w);
    }
    return m_headerFont;
}

void DepthBookView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const QColor buy = t.rising();
    const QColor sell = t.falling();
    const double w = width();
    const Metrics m = metrics();

    // Header over the body's columns, in a smaller font where a narrow tile needs it.
    const QStringList heads = headerTexts(byPrice());
    double x = 0;
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    // Set before the loop because the eliding below measures with the painter's current font.
    // Eliding still matters when even the smallest size is too wide.
    p.setFont(headerFont());
    for (int i = 0; i < 6; ++i) {
        if (i == 3)
            x += kMiddleGap;
        const QRectF cell(x, 0, headerCellWidth(w, i), m.header);
        QColor fill = t.surface;
        if (i == 2)
            fill = withAlpha(buy, 0.2);
        else if (i == 3)
            fill = withAlpha(sell, 0.2);
        // Half a pixel off each edge leaves a thin line between neighbouring cells.
        p.fillRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), fill);
        p.setPen(t.heading);
        p.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap,
                   p.fontMetrics().elidedText(heads[i], Qt::ElideRight,
                                              int(cell.width()) - kHeaderPadding));
        x += cell.width();
    }

    // Body: marker 2, levels 6, gap 10 px, levels 6, marker 2.
    const double gap = kMiddleGap;
    const double unit = (w - gap) / 16.0;
    const double buyMarkerX = 0, buyRowX = 2 * unit, sellRowX = 8 * unit + gap,
                 sellMarkerX = 14 * unit + gap;
    const int rows = int(qMax(m_model.buy.size(), m_model.sell.size()));
    const double rowH = m.row;
    const QColor accent = t.accent;
    for (int i = 0; i < rows; ++i) {
        const double y = m.header + i * rowH;
        // Paints row i of one side, or nothing where that side has fewer levels than the other.
        // The bar goes first so that the texts lie on top of it.
        auto drawSide = [&](const QList<DepthViewRow>& side, bool isBuy) {
            if (i >= side.size())
                return;
            const DepthViewRow& r = side.at(i);
            const QColor c = isBuy ? buy : sell;
            const QRectF rowRect(isBuy ? buyRowX : sellRowX, y, 6 * unit, rowH);
            // The bar grows from the middle outwards.
            const double bw =
                rowRect.width() * m_levelBars->shownAt(isBuy ? i : int(m_model.buy.size()) + i);
            const double inset = rowH > 24 ? 4 : 1;
            // With a unit of 30 a level is 180 wide, so a share of 0.5 gives a bar of 90: from 150
            // to 240 for buy and from 250 to 340 for sell.
            const QRectF bar = isBuy ? QRectF(rowRect.right() - bw, y + inset, bw, rowH - 2 * inset)
                                     : QRectF(rowRect.left(), y + inset, bw, rowH - 2 * inset);
            p.fillRect(bar, withAlpha(c, 0.07));
            p.setPen(c);
            // An own order leaves the painter's font bold, so each row sets the normal font again.
            p.setFont(font());
            const QRectF inner = rowRect.adjusted(6, 0, -6, 0);
            p.drawText(inner, (isBuy ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                       r.volume);
            p.drawText(inner, (isBuy ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, r.price);
            const QRectF marker(isBuy ? buyMarkerX : sellMarkerX, y, 2 * unit, rowH);
            QString text = r.marker;
            if (r.own) {
                p.setFont(bold);
                p.setPen(accent);
                text = isBuy ? QStringLiteral("\u25B6 ") + text : text + QStringLiteral(" \u25C0");
            } else {
                p.setPen(t.text);
            }
            p.drawText(marker, Qt::AlignCenter,
                       p.fontMetrics().elidedText(text, Qt::ElideRight, int(marker.width()) - 2));
            p.setPen(withAlpha(t.border, 0.35));
            p.drawLine(QPointF(rowRect.left(), y + rowH - 0.5),
                       QPointF(rowRect.right(), y + rowH - 0.5));
        };
        drawSide(m_model.buy, true);
        drawSide(m_model.sell, false);
    }

    // Pressure bar: green buy share from the left, red the rest.
    const double py = m.header + rows * rowH + 4;
    const QRectF bar(0, py, w, kPressureHeight);
    // The animated share, not m_pressure itself. At 0.6 and a width of 490, green covers the first
    // 294 pixels and red the other 196.
    const double pressure = m_pressureBar->shownAt(0);
    p.fillRect(QRectF(bar.left(), py, w * pressure, kPressureHeight), QColor(0xFF4CAF50));
    p.fillRect(QRectF(bar.left() + w * pressure, py, w * (1 - pressure), kPressureHeight),
               QColor(0xFFF44336));

    // Totals strip.
    const double ty = py + kPressureHeight + 2;
    // The halves leave a gap of 2 pixels. As in the rows above, volumes stand at the outer edges
    // and prices towards the middle.
    const QRectF buyCell(0, ty, w / 2 - 1, m.totals);
    const QRectF sellCell(w / 2 + 1, ty, w / 2 - 1, m.totals);
    p.fillRect(buyCell, withAlpha(buy, 0.2));
    p.fillRect(sellCell, withAlpha(sell, 0.2));
    p.setFont(bold);
    p.setPen(buy);
    p.drawText(buyCell.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
               m_model.totalBuyVolume);
    p.drawText(buyCell.adjusted(6, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter,
               m_model.averageBuyPrice);
    p.setPen(sell);
    p.drawText(sellCell.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
               m_model.averageSellPrice);
    p.drawText(sellCell.adjusted(6, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter,
               m_model.totalSellVolume);
}

DepthPanelBody::DepthPanelBody(DepthPanelFeed& feed, DepthPanelFeed::Slot slot,
                               DepthBookView::Sources sources, QWidget* parent)
    : QWidget(parent) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(6);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("depthSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search Symbol"));
    m_search->setAccessibleName(QStringLiteral("Search Symbol"));
    m_search->setText(feed.key(slot));
    v->addWidget(m_search);
    // Created without a parent; the scroll area takes ownership in setWidget() below.
    m_tabs = new DepthSymbolTabs(feed, slot);
    m_tabs->setFocusSearch([this] { focusSearchBox(); });
    auto* strip = new QScrollArea(this);
    strip->setObjectName(QStringLiteral("depthSymbolTabsScroll"));
    strip->setAccessibleName(QStringLiteral("Recent symbols"));
    // Keeps the scroll area itself out of the Tab order.
    strip->setFocusPolicy(Qt::NoFocus);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The height is fixed, so a horizontal scroll bar appearing does not push the book down.
    strip->setFixedHeight(DepthSymbolTabs::kChipHeight + 14);
    strip->setWidget(m_tabs);
    v->addWidget(strip);
    m_view = new DepthBookView(feed, slot, std::move(sources), this);
    // The stretch gives the book all the height left over, which metrics() then divides.
    v->addWidget(m_view, 1);
    // The panel may outlive the feed, so the handlers check this pointer before using it.
    QPointer<DepthPanelFeed> f(&feed);
    connect(m_search, &QLineEdit::returnPressed, this, [this, f, slot] {
        if (f)
            f->selectSymbol(slot, m_search->text(), false);
        focusSearchBox();
    });
    // A key change does not overwrite the text while the box has focus, so typing is not
    // disturbed.
    connect(&feed, &DepthPanelFeed::keyChanged, this, [this, f, slot](int s) {
        if (f && s == slot && !m_search->hasFocus())
            m_search->setText(f->key(slot));
    });
}

// Waits for the event loop, so the focus moves after the current key or mouse event has been dealt
// with. The text is selected only if the focus was really gained, and the next typed symbol then
// replaces it.
void DepthPanelBody::focusSearchBox() {
    QPointer<QLineEdit> box(m_search);
    QTimer::singleShot(0, this, [box] {
        if (!box)
            return;
        box->setFocus(Qt::OtherFocusReason);
        if (box->hasFocus() && !box->text().isEmpty())
            box->selectAll();
    });
}

} // namespace app::orders::ui
