#include "app/watch/ui/watch_cell_delegate.h"

#include <QMetaProperty>
#include <QPointer>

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
} // namespace

double watchLuminance(const QColor& c) {
    auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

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
        c.text = watchLuminance(c.background) > 0.45 ? Qt::black : Qt::white;
    else
        c.text = palette.color(QPalette::Text);
    c.hint = palette.color(QPalette::PlaceholderText);
    c.border = a.slotColor(S::border) ? QColor::fromRgba(*a.slotColor(S::border))
                                      : palette.color(QPalette::Mid);
    c.flashText = Qt::white;
    return c;
}

const QColor& WatchCellColours::forTone(int tone) const {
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

void WatchCellDelegate::refresh(const QPalette& palette, const QFont& font) {
    m_colours = WatchCellColours::from(palette, m_appearance);
    m_font = font;
    m_font.setBold(m_appearance.fontStyle() == DWatchFontStyle::bold);
    m_bold = font;
    m_bold.setBold(true);
    m_texts[0].clear();
    m_texts[1].clear();
    m_maxCharWidth = QFontMetrics(m_font).maxWidth();
    m_maxBoldCharWidth = QFontMetrics(m_bold).maxWidth();
}

void WatchCellDelegate::paintBorders(QPainter* p, const QRect& r) const {
    // The table's own grid is all or nothing; the row-only and column-only modes are drawn here.
    const DGridBorder mode = m_appearance.gridBorder();
    if (mode == DGridBorder::none)
        return;
    p->setPen(m_colours.border);
    if (mode == DGridBorder::all || mode == DGridBorder::row)
        p->drawLine(r.bottomLeft(), r.bottomRight());
    if (mode == DGridBorder::all || mode == DGridBorder::column)
        p->drawLine(r.topRight(), r.bottomRight());
}

void WatchCellDelegate::paintChangePill(QPainter* p, const QRect& r, const QString& text, int tone,
                                        bool flashing) const {
    const WatchTextTone t = WatchTextTone(tone);
    const QString arrow = t == WatchTextTone::Positive   ? QStringLiteral("\u25B2 ")
                          : t == WatchTextTone::Negative ? QStringLiteral("\u25BC ")
                                                         : QString();
    const QString shown = arrow + text;
    const QFontMetrics fm(m_font);
    const int w = qMin(r.width(), fm.horizontalAdvance(shown) + 12);
    const QRect pill(r.right() + 1 - w, r.top() + 3, w, r.height() - 6);
    QColor back = m_colours.forTone(tone);
    back.setAlphaF(flashing ? 0.0 : 0.15);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(back);
    p->drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    p->setPen(flashing ? m_colours.flashText : m_colours.forTone(tone));
    p->setFont(m_font);
    p->drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, shown);
    p->restore();
}

const QStaticText& WatchCellDelegate::staticText(const QString& text, bool bold) const {
    auto& cache = m_texts[bold ? 1 : 0];
    auto it = cache.find(text);
    if (it != cache.end())
        return *it;
    if (cache.size() > 50000)
        cache.clear(); // bounded: a long session sees many distinct prices
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText);
    st.setPerformanceHint(QStaticText::AggressiveCaching);
    st.prepare(QTransform(), bold ? m_bold : m_font);
    return *cache.insert(text, st);
}

void WatchCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const auto* model = qobject_cast<const WatchGridModel*>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    const WatchGridModel::CellPaint cell = model->cellPaint(index.row(), index.column());
    const bool selected = option.state & QStyle::State_Selected;
    QRect r = option.rect;
    // Looked up only while a row is tinted: painting stays free of row-key reads otherwise.
    const std::optional<QColor> tint =
        m_rowTints.isEmpty() ? std::nullopt
                             : rowTint(index.data(WatchGridModel::RowKeyRole).toString());
    if (cell.flash != 0) {
        QColor fill = cell.flash > 0 ? m_colours.positive : m_colours.negative;
        fill.setAlphaF(0.5);
        p->fillRect(r, fill);
    } else if (tint) {
        p->fillRect(r, option.palette.color(QPalette::Base));
        p->fillRect(r, *tint);
    } else if (selected) {
        p->fillRect(r, option.palette.color(QPalette::Highlight));
    } else if (m_appearance.slotColor(DWatchColorSlot::background)) {
        p->fillRect(r, m_colours.background);
    }
    paintBorders(p, r);
    const QString& text = *cell.text;
    if (text.isEmpty())
        return;
    const QColor& colour = cell.blank   ? m_colours.hint
                           : cell.flash ? m_colours.flashText
                           : selected   ? option.palette.color(QPalette::HighlightedText)
                           // Plain text follows the view's current palette (the theme), unless
                           // the user chose a background of their own.
                           : (cell.tone == WatchTextTone::Normal &&
                              !m_appearance.slotColor(DWatchColorSlot::background))
                               ? option.palette.color(QPalette::Text)
                               : m_colours.forTone(int(cell.tone));
    const QuoteField field = marketWatchColumns()[index.column()].field;
    if (field == QuoteField::netChangePercentage && m_appearance.changePill() && !cell.blank &&
        cell.tone != WatchTextTone::Normal) {
        paintChangePill(p, r.adjusted(4, 0, -6, 0), text, int(cell.tone), cell.flash != 0);
        return;
    }
    const bool bold =
        !cell.blank && (field == QuoteField::volume || field == QuoteField::symbolCode);
    const QFont& font = bold ? m_bold : m_font;
    if (p->font() != font)
        p->setFont(font);
    p->setPen(colour);
    const int padding = field == QuoteField::symbolCode ? 2 : 10;
    r.adjust(padding, 0, -padding, 0);
    if (qsizetype(bold ? m_maxBoldCharWidth : m_maxCharWidth) * text.size() > r.width()) {
        // May not fit: measure and elide (rare; measuring is as dear as drawing).
        const int align = int((cell.alignRight ? Qt::AlignRight : Qt::AlignLeft) |
                              Qt::AlignVCenter | Qt::TextSingleLine);
        p->drawText(r, align, QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width()));
        return;
    }
    const QStaticText& st = staticText(text, bold);
    const QSizeF size = st.size();
    const double x = cell.alignRight ? r.right() + 1 - size.width() : r.left();
    p->drawStaticText(QPointF(x, r.top() + (r.height() - size.height()) / 2.0), st);
}

void WatchCellDelegate::setRowTint(const QString& rowKey, std::optional<QColor> colour) {
    if (colour)
        m_rowTints.insert(rowKey, *colour);
    else
        m_rowTints.remove(rowKey);
}

std::optional<QColor> WatchCellDelegate::rowTint(const QString& rowKey) const {
    const auto it = m_rowTints.constFind(rowKey);
    if (it == m_rowTints.cend())
        return std::nullopt;
    return *it;
}

void WatchCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    const QByteArray property = editor->metaObject()->userProperty().name();
    const QVariant value = editor->property(property.isEmpty() ? "text" : property.constData());
    QPointer<QAbstractItemModel> target(model);
    const QPersistentModelIndex at(index);
    QMetaObject::invokeMethod(
        model,
        [target, at, value]() {
            if (target && at.isValid())
                target->setData(at, value, Qt::EditRole);
        },
        Qt::QueuedConnection);
}

} // namespace app::watch
