#include "app/research/ui/symbol_depth_views.h"

#include "app/core/format/number_format.h"
#include "app/research/symbol_tab_rules.h"
#include "app/research/ui/symbol_overview_blocks.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/painter_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace app::research::ui {

namespace {

using ui_kit::ui::ThemeColors;
using ui_kit::ui::withAlpha;

QFont boldOf(const QFont& f) {
    QFont b = f;
    b.setBold(true);
    return b;
}

// A short bar rounded on the end that faces the title.
void paintEndBar(QPainter& p, const QRectF& r, const QColor& c, bool roundRight) {
    QPainterPath path;
    const double radius = r.height() / 2;
    path.addRoundedRect(r, radius, radius);
    QPainterPath square;
    square.addRect(roundRight ? QRectF(r.left(), r.top(), r.width() / 2, r.height())
                              : QRectF(r.center().x(), r.top(), r.width() / 2, r.height()));
    p.fillPath(path.united(square), c);
}

} // namespace

DepthLevelRow::DepthLevelRow(bool buySide, QWidget* parent)
    : QWidget(parent)
    , m_buy(buySide) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setLevel({}, 0);
}

void DepthLevelRow::setLevel(const connections::MarketDepthLevel& level, double sideTotal) {
    m_price = core::formatAmount(level.price);
    m_volume = core::formatQuantity(level.volume);
    // A side without volume shows half bars: nothing says which level weighs more.
    m_share = depthVolumeShare(level.volume, sideTotal, 0.5);
    setAccessibleName((m_buy ? QStringLiteral("Buy ") : QStringLiteral("Sell ")) + m_price +
                      QStringLiteral(" volume ") + m_volume);
    update();
}

QColor DepthLevelRow::inkColour() const {
    const ThemeColors t = ThemeColors::of(this);
    return m_buy ? t.rising() : t.falling();
}

QRectF DepthLevelRow::barRect() const {
    const double w = width() * std::clamp(m_share, 0.0, 1.0);
    return m_buy ? QRectF(width() - w, 0, w, height()) : QRectF(0, 0, w, height());
}

void DepthLevelRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor ink = inkColour();
    p.fillRect(barRect(), withAlpha(ink, kBarOpacity));
    p.setPen(ink);
    const QRectF inner = QRectF(rect()).adjusted(6, 0, -6, 0);
    const QString left = m_buy ? m_volume : m_price;
    const QString right = m_buy ? m_price : m_volume;
    p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, left);
    p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, right);
}

BidAskHeading::BidAskHeading(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title) {
    setAccessibleName(title);
    setObjectName(title);
    setMinimumHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BidAskHeading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(t.cardOutline(), 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(card, 8, 8);
    const double barW = 40, barH = 6, gap = 20;
    const double cy = height() / 2.0;
    paintEndBar(p, QRectF(0, cy - barH / 2, barW, barH), t.rising(), true);
    paintEndBar(p, QRectF(width() - barW, cy - barH / 2, barW, barH), t.falling(), false);
    const QFontMetrics fm(font());
    const double bidW = fm.horizontalAdvance(QStringLiteral("Bid"));
    const double askW = fm.horizontalAdvance(QStringLiteral("Ask"));
    const QRectF bid(barW + gap, 0, bidW, height());
    const QRectF ask(width() - barW - gap - askW, 0, askW, height());
    p.setPen(t.rising());
    p.drawText(bid, Qt::AlignCenter, QStringLiteral("Bid"));
    p.setPen(t.falling());
    p.drawText(ask, Qt::AlignCenter, QStringLiteral("Ask"));
    p.setFont(boldOf(font()));
    p.setPen(t.text);
    const QRectF middle(bid.right() + 4, 0, ask.left() - bid.right() - 8, height());
    p.drawText(middle, Qt::AlignCenter,
               QFontMetrics(p.font()).elidedText(m_title, Qt::ElideRight, int(middle.width())));
}

BidAskTotalsRow::BidAskTotalsRow(QWidget* parent, int sidePadding)
    : QWidget(parent)
    , m_pad(sidePadding) {
    setAccessibleName(QStringLiteral("Depth totals"));
    setMinimumHeight(30);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BidAskTotalsRow::setTotals(double bidVolume, const QString& bidPrice, double askVolume,
                                const QString& askPrice) {
    // A bid price that is no number counts as 0.
    const QString bid = core::parseDecimalLenient(bidPrice) ? bidPrice : QStringLiteral("0");
    m_texts = {core::formatQuantityValue(bidVolume), core::formatAmount(bid),
               core::formatAmount(askPrice), core::formatQuantityValue(askVolume)};
    setAccessibleName(QStringLiteral("Depth totals ") + m_texts.join(u' '));
    update();
}

void BidAskTotalsRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ThemeColors t = ThemeColors::of(this);
    const double pad = std::min<double>(m_pad, width() / 8.0);
    const double half = (width() - 2 * pad - 4) / 2;
    const QRectF left(pad, 0, half, height());
    const QRectF right(left.right() + 4, 0, half, height());
    p.fillRect(left, withAlpha(t.rising(), 0.2));
    p.fillRect(right, withAlpha(t.falling(), 0.2));
    p.setFont(boldOf(font()));
    p.setPen(t.rising());
    p.drawText(left.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, m_texts[0]);
    p.drawText(left.adjusted(6, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, m_texts[1]);
    p.setPen(t.falling());
    p.drawText(right.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, m_texts[2]);
    p.drawText(right.adjusted(6, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, m_texts[3]);
}

MarketDepthSection::MarketDepthSection(const QString& title, QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_heading = new BidAskHeading(title, this);
    column->addWidget(m_heading);
    auto* sides = new QHBoxLayout;
    sides->setSpacing(2);
    m_buyColumn = new QWidget(this);
    m_buyColumn->setAccessibleName(title + QStringLiteral(" buy"));
    m_sellColumn = new QWidget(this);
    m_sellColumn->setAccessibleName(title + QStringLiteral(" sell"));
    for (QWidget* c : {m_buyColumn, m_sellColumn}) {
        auto* v = new QVBoxLayout(c);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addStretch(1);
        sides->addWidget(c, 1, Qt::AlignTop);
    }
    column->addLayout(sides);
    // The bid share in green from the left, under the green bid column, 40 in from each side.
    m_pressure = new ui_kit::ui::SplitBarView(this);
    m_pressure->setAccessibleName(QStringLiteral("Bid and ask pressure"));
    auto* pressureRow = new QHBoxLayout;
    pressureRow->setContentsMargins(40, 4, 40, 4);
    pressureRow->addWidget(m_pressure);
    column->addLayout(pressureRow);
    m_totals = new BidAskTotalsRow(this);
    column->addWidget(m_totals);
    showBook(connections::MarketDepthBook{{}, {}, {}}, QString());
}

void MarketDepthSection::fill(QList<DepthLevelRow*>& rows, QWidget* column, bool buySide,
                              const QVector<connections::MarketDepthLevel>& levels, double total) {
    auto* v = static_cast<QVBoxLayout*>(column->layout());
    // Rows are kept from book to book; only the count that changed is made or removed.
    while (rows.size() < levels.size()) {
        auto* r = new DepthLevelRow(buySide, column);
        v->insertWidget(int(rows.size()), r);
        rows << r;
    }
    while (rows.size() > levels.size())
        delete rows.takeLast();
    for (int i = 0; i < levels.size(); ++i)
        rows[i]->setLevel(levels[i], total);
}

void MarketDepthSection::showBook(const connections::MarketDepthBook& book,
                                  const QString& marketPhase) {
    fill(m_buyRows, m_buyColumn, true, depthColumnLevels(book.buyLevels), book.totalBuyVolume);
    fill(m_sellRows, m_sellColumn, false, depthColumnLevels(book.sellLevels), book.totalSellVolume);
    m_pressure->setRatio(
        shownPressure(marketPhase, bidShareOf(book.totalBuyVolume, book.totalSellVolume)));
    m_totals->setTotals(book.totalBuyVolume, QString::number(book.averageBuyPrice, 'f', 2),
                        book.totalSellVolume, QString::number(book.averageSellPrice, 'f', 2));
}

} // namespace app::research::ui
