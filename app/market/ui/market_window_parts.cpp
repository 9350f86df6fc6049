/*
 * Builds the widgets that the market windows share and paints the ones Qt has no ready form for.
 * marketTable and setMarketCell work as a pair: the first creates a WeightedTable that remembers
 * each column's weight and alignment, and the second casts back to that type to align a cell.
 * Column widths are worked out again on each resize, and SegmentBar shares out its width on each
 * paint. Theme colours are looked up while painting, so a repaint is enough to pick up a new
 * theme.
 */
#include "app/market/ui/market_window_parts.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app::market {

namespace {

class AccentBar : public QWidget {
public:
    explicit AccentBar(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(8, 32);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui_kit::ui::ThemeColors::of(this).accent);
        p.drawRoundedRect(rect(), 4, 4);
    }
};

// A header whose labels keep kLabelGap from their section's edges and end in "…" where they do
// not fit: a right-aligned label then never runs into a left-aligned neighbour's
// ("TOTAL VOLUME · MKT SHARE TOP SYMBOL").
class GappedHeader : public QHeaderView {
public:
    static constexpr int kLabelGap = 10;
    explicit GappedHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent) {}

protected:
    // Splits the drawing in two: the style paints the section's background and frame with an empty
    // text, then the label is drawn here inside the gap.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid())
            return;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        initStyleOptionForIndex(&opt, logicalIndex);
        // Set after the init calls, because initStyleOption fills in the whole widget's rectangle.
        opt.rect = rect;
        // The label is read from the model: the style is left only the section's look.
        const QString label =
            model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        const QVariant align =
            model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole)
                    : QVariant();
        opt.text.clear();
        style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
        const QRect inner = rect.adjusted(kLabelGap, 0, -kLabelGap, 0);
        // The painter is shared by the sections, so the font and pen set here must not leak into
        // the next one.
        painter->save();
        painter->setFont(font());
        painter->setPen(palette().color(QPalette::ButtonText));
        const int flags = align.isValid() ? align.toInt() : int(Qt::AlignCenter);
        painter->drawText(inner, flags | Qt::TextSingleLine,
                          fontMetrics().elidedText(label, Qt::ElideRight, inner.width()));
        painter->restore();
    }
};

// Columns keep their weighted share of the table's width.
class WeightedTable : public QTableWidget {
public:
    WeightedTable(QList<int> weights, QList<bool> right, QWidget* parent)
        : QTableWidget(parent)
        , m_weights(std::move(weights))
        , m_right(std::move(right)) {}
    // A column past the end of the list gives false, so it is left-aligned.
    bool rightAligned(int column) const { return m_right.value(column); }

protected:
    // Weights 5, 4, 2, 4 on a 750 px viewport give 250, 200, 100 and 200 px. Multiplying before
    // the integer division keeps the loss to under a pixel per column; a column without a weight
    // gets width 0.
    void resizeEvent(QResizeEvent* e) override {
        QTableWidget::resizeEvent(e);
        int total = 0;
        for (int w : std::as_const(m_weights))
            total += w;
        if (total <= 0)
            return;
        for (int c = 0; c < columnCount(); ++c)
            horizontalHeader()->resizeSection(c, viewport()->width() * m_weights.value(c) / total);
    }

private:
    QList<int> m_weights;
    QList<bool> m_right;
};

} // namespace

QWidget* marketSectionHeader(const QString& title, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(new AccentBar(box));
    auto* label = new QLabel(title, box);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setAccessibleName(title);
    row->addWidget(label, 1);
    box->setAccessibleName(title);
    return box;
}

QTableWidget* marketTable(const QStringList& titles, const QList<int>& weights,
                          const QList<bool>& rightAligned, const QString& name, QWidget* parent) {
    auto* t = new WeightedTable(weights, rightAligned, parent);
    // Must come before the other header calls, since it replaces the header they would have
    // configured.
    t->setHorizontalHeader(new GappedHeader(t));
    t->setObjectName(name);
    t->setAccessibleName(name);
    t->setColumnCount(int(titles.size()));
    t->setHorizontalHeaderLabels(titles);
    // The header items exist only once the column count and labels are set, so this loop has to
    // follow both.
    for (int c = 0; c < titles.size(); ++c)
        t->horizontalHeaderItem(c)->setTextAlignment(
            (rightAligned.value(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    QFont bold = t->horizontalHeader()->font();
    bold.setBold(true);
    t->horizontalHeader()->setFont(bold);
    // Fixed stops the user from dragging sections, while resizeSection in
    // WeightedTable::resizeEvent still works.
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setAlternatingRowColors(true);
    t->setShowGrid(false);
    t->setWordWrap(false);
    // A permanent scroll bar keeps the viewport width, and so the column widths, independent of
    // the number of rows.
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return t;
}

// The table must come from marketTable, as the cast below is unchecked, and the row and column
// must already exist. The table takes ownership of the new item and deletes the one it replaces.
void setMarketCell(QTableWidget* table, int row, int column, const QString& text,
                   const QColor& colour, bool bold) {
    auto* item = new QTableWidgetItem(text);
    const bool right = static_cast<WeightedTable*>(table)->rightAligned(column);
    item->setTextAlignment(((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    if (colour.isValid())
        item->setForeground(colour);
    if (bold) {
        QFont f = table->font();
        f.setBold(true);
        item->setFont(f);
    }
    table->setItem(row, column, item);
}

QWidget* marketBusyIndicator(const QString& name, QWidget* parent) {
    auto* b = new QProgressBar(parent);
    b->setRange(0, 0);
    b->setTextVisible(false);
    b->setMaximumWidth(120);
    b->setAccessibleName(name);
    return b;
}

QStackedWidget* marketListBody(QWidget* content, const QString& busyName, QWidget* parent) {
    auto* body = new QStackedWidget(parent);
    auto* busy = new QWidget(body);
    auto* busyLayout = new QVBoxLayout(busy);
    busyLayout->addWidget(marketBusyIndicator(busyName, busy), 0, Qt::AlignCenter);
    auto* empty = new QLabel(QStringLiteral("No data"), body);
    empty->setAlignment(Qt::AlignCenter);
    empty->setAccessibleName(QStringLiteral("No data"));
    // The order of these three calls fixes the page indices that callers pass to setCurrentIndex.
    body->addWidget(content);
    body->addWidget(busy);
    body->addWidget(empty);
    return body;
}

// The layout is returned without a parent; the caller owns it until it adds it to another layout.
QHBoxLayout* marketListFooter(QLabel* total, QWidget* busy) {
    auto* footer = new QHBoxLayout;
    footer->addWidget(total);
    footer->addStretch();
    footer->addWidget(busy);
    return footer;
}

SegmentBar::SegmentBar(int height, const QString& name, QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(height);
    setMinimumWidth(40);
    setAccessibleName(name);
}

void SegmentBar::setSegments(Segments s) {
    m_segments = std::move(s);
    update();
}

void SegmentBar::paintEvent(QPaintEvent*) {
    const ui_kit::ui::ThemeColors t = ui_kit::ui::ThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // A radius of half the height makes the ends semicircles, and clipping to it rounds the outer
    // segments without treating them specially.
    clip.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setClipPath(clip);
    double total = 0;
    for (const auto& s : std::as_const(m_segments))
        total += s.first;
    double x = 0;
    for (const auto& s : std::as_const(m_segments)) {
        // Flexes are relative and need not add up to 1: 0.25 and 0.75 on a 200 px bar give 50 and
        // 150 px. A total of zero gives zero widths, so nothing is painted.
        const double w = total > 0 ? width() * s.first / total : 0;
        // The shade is called here, long after setSegments, so it must be a non-empty function
        // that captures nothing short-lived.
        p.fillRect(QRectF(x, 0, w, height()), s.second(t));
        x += w;
    }
}

QColor marketErrorColour() {
    return QColor(244, 67, 54);
}

} // namespace app::market
