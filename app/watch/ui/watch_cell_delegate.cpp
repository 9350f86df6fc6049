#include "app/watch/ui/watch_cell_delegate.h"

#include "app/watch/watch_columns.h"
#include "app/watch/watch_grid_model.h"

#include <QPainter>

namespace app::watch {

namespace {
QColor role(const WatchAppearance& a, DWatchColorSlot slot, QRgb light, QRgb dark, bool isLight) {
    if (const auto c = a.slotColor(slot))
        return QColor::fromRgba(*c);
    return QColor::fromRgba(isLight ? light : dark);
}
double luminance(const QColor& c) {
    auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
} // namespace

WatchCellColours WatchCellColours::from(const QPalette& palette, const WatchAppearance& a) {
    const bool light = palette.color(QPalette::Base).lightness() >= 128;
    using S = DWatchColorSlot;
    WatchCellColours c;
    c.positive = role(a, S::positive, 0xFF067A52, 0xFF26A474, light);
    c.negative = role(a, S::negative, 0xFFBE2233, 0xFFDD5F60, light);
    c.bid = role(a, S::bid, 0xFF4338CA, 0xFFA5B4FC, light);
    c.ask = role(a, S::ask, 0xFFA21CAF, 0xFFF5A3E0, light);
    c.neutral = QColor::fromRgba(light ? 0xFF1A6B87 : 0xFF288AAF);
    c.background = a.slotColor(S::background) ? QColor::fromRgba(*a.slotColor(S::background))
                                              : palette.color(QPalette::Base);
    if (a.slotColor(S::background))
        c.text = luminance(c.background) > 0.45 ? Qt::black : Qt::white;
    else
        c.text = palette.color(QPalette::Text);
    c.hint = palette.color(QPalette::PlaceholderText);
    c.flashText = Qt::white;
    return c;
}

QColor WatchCellColours::forTone(int tone) const {
    switch (WatchTextTone(tone)) {
    case WatchTextTone::Positive:
        return positive;
    case WatchTextTone::Negative:
        return negative;
    case WatchTextTone::Bid:
        return bid;
    case WatchTextTone::Ask:
        return ask;
    case WatchTextTone::Neutral:
        return neutral;
    case WatchTextTone::Normal:
        break;
    }
    return text;
}

WatchCellDelegate::WatchCellDelegate(const WatchAppearance& appearance, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_appearance(appearance) {}

void WatchCellDelegate::refreshColours(const QPalette& palette) {
    m_colours = WatchCellColours::from(palette, m_appearance);
}

void WatchCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const int flash = index.data(WatchGridModel::FlashRole).toInt();
    const bool selected = option.state & QStyle::State_Selected;
    QRect r = option.rect;
    if (flash != 0) {
        QColor fill = flash > 0 ? m_colours.positive : m_colours.negative;
        fill.setAlphaF(0.5);
        p->fillRect(r, fill);
    } else if (selected) {
        p->fillRect(r, option.palette.color(QPalette::Highlight));
    } else if (m_appearance.slotColor(DWatchColorSlot::background)) {
        p->fillRect(r, m_colours.background);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const bool blank = index.data(WatchGridModel::BlankRowRole).toBool();
    QColor colour = blank      ? m_colours.hint
                    : flash    ? m_colours.flashText
                    : selected ? option.palette.color(QPalette::HighlightedText)
                               : m_colours.forTone(index.data(WatchGridModel::ToneRole).toInt());
    const int column = index.column();
    const QuoteField field = marketWatchColumns()[column].field;
    QFont font = option.font;
    if (field == QuoteField::volume || field == QuoteField::symbolCode ||
        m_appearance.fontStyle() == DWatchFontStyle::bold)
        font.setBold(!blank);
    p->setFont(font);
    p->setPen(colour);
    const int padding = field == QuoteField::symbolCode ? 2 : 10;
    r.adjust(padding, 0, -padding, 0);
    const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    p->drawText(r, int(align), QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width()));
}

} // namespace app::watch
