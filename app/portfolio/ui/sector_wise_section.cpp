/*
 * Draws a sector breakdown as a donut, a painted table and a floating hover card. The section's
 * sync() reads the groups from the controller, derives the figures once and gives both to donut
 * and table, so slice i and row i mean the same sector. The donut turns pointer moves into a slice
 * index, then fills and places a card that lives in the top-level window. Width takes its own
 * path: resizeEvent() calls applyWidth(), which picks the card's direction, the table's column set
 * and the scroller's height.
 */
#include "app/portfolio/ui/sector_wise_section.h"

#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/allocation_chart.h"
#include "app/portfolio/ui/blur_backdrop.h"
#include "app/portfolio/ui/summary_cards.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/painters.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

namespace app::portfolio::ui {

using ui_kit::ui::ThemeColors;

namespace {

constexpr int kCardWidth = 420;
constexpr int kCardMarginX = 24;
constexpr int kCardMarginY = 20;
constexpr double kCardRadius = 16;
constexpr double kBlurSigma = 40;

QLabel* textLabel(const QString& text, QWidget* parent, Qt::Alignment align, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignVCenter);
    if (bold) {
        QFont f = label->font();
        f.setWeight(QFont::Bold);
        label->setFont(f);
    }
    return label;
}

// Changes one role in a copy of the widget's palette. The colour is fixed at the time of the call,
// so a caller has to set it again to follow another theme.
void setTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// The sign colour of a rounded amount: green above 0, red below, none at 0.
std::optional<QColor> amountColour(double value, bool dark) {
    // The number goes through text because colorForSignedText() reads the sign from a string.
    // Rounding to four places comes first: 0.00004 becomes 0.0000, while 0.00006 becomes 0.0001.
    return colorForSignedText(QString::number(std::round(value * 10000) / 10000, 'f', 4), dark);
}

// The translucent face of the hover card: black at 35 % on dark themes, white at 70 % on light
// ones, with a light outline.
class HoverCardFace : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = isDarkPalette(this);
        p.setBrush(dark ? QColor(0, 0, 0, 89) : QColor(255, 255, 255, 179));
        p.setPen(QPen(dark ? QColor(255, 255, 255, 38) : QColor(255, 255, 255, 230), 1));
        // The half-pixel inset centres the 1-wide outline on the edge pixels, so none of it falls
        // outside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    }
};

// A 24-high gap with a thin divider line across its middle.
class HoverCardSeparator : public QWidget {
public:
    explicit HoverCardSeparator(QWidget* parent)
        : QWidget(parent) {
        setFixedHeight(24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // 11.5 plus half of the 1-high line is 12, the middle of the fixed height.
        p.fillRect(QRectF(0, 11.5, width(), 1),
                   ui_kit::ui::withAlpha(ThemeColors::of(this).border, 0.6));
    }
};

// The Sector Wise card: the panel card colour, radius 16.
class SectorCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ThemeColors colours = ThemeColors::of(this);
        p.setPen(QPen(colours.cardOutline(), 1));
        p.setBrush(colours.surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// A rectangle with only the corners of one side rounded.
QPainterPath sideRounded(const QRectF& r, double radius, bool leftSide) {
    // Unites a fully rounded rectangle with a plain one over the half whose corners stay sharp.
    // With a width of 100 and leftSide set, the plain part covers 50 to 100, so the right corners
    // are filled in and the left ones stay round.
    QPainterPath rounded;
    rounded.addRoundedRect(r, radius, radius);
    QPainterPath square;
    const double half = r.width() / 2;
    square.addRect(leftSide ? r.adjusted(half, 0, 0, 0) : r.adjusted(0, 0, -half, 0));
    return rounded.united(square);
}

} // namespace

QColor sectorColour(int index) {
    const QList<quint32>& palette = sectorPalette();
    // Adding 12 after the first remainder keeps negative indices in range, as C++ gives -1 % 12 =
    // -1: index -1 takes entry 11, and 14 takes entry 2. The palette needs at least 12 entries.
    return QColor(QRgb(palette[((index % 12) + 12) % 12]));
}

// --- hover card -------------------------------------------------------------------------------

SectorHoverCard::SectorHoverCard(QWidget* window)
    : QWidget(window) {
    setObjectName(QStringLiteral("sectorHoverCard"));
    // The card floats under the pointer: it must never take the hover from the donut.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view = new HoverCardFace;
    m_view->setFixedWidth(kCardWidth);
    auto* column = new QVBoxLayout(m_view);
    column->setContentsMargins(kCardMarginX, kCardMarginY, kCardMarginX, kCardMarginY);
    column->setSpacing(0);
    m_title = textLabel(QString(), m_view, Qt::AlignLeft, true);
    column->addWidget(m_title);
    column->addSpacing(4);
    m_investment = textLabel(QString(), m_view, Qt::AlignLeft);
    column->addWidget(m_investment);
    column->addWidget(new HoverCardSeparator(m_view));
    m_rows = new QWidget(m_view);
    auto* grid = new QGridLayout(m_rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    column->addWidget(m_rows);
    m_more = textLabel(QString(), m_view, Qt::AlignLeft);
    column->addSpacing(6);
    column->addWidget(m_more);
    // The static_cast checks nothing at run time, so wrapInBlur() has to return a real
    // BlurBackdrop here.
    m_backdrop = static_cast<BlurBackdrop*>(wrapInBlur(m_view, kBlurSigma));
    m_backdrop->setRadius(kCardRadius);
    m_backdrop->setParent(this);
    auto* outer = new QVBoxLayout(this);
    // A widget cannot paint outside its own rectangle, so this margin is the room for the shadow
    // that paintEvent() draws. For the same reason cardSize(), cardGeometry() and showAt() convert
    // between the widget and the visible card by kShadowMargin.
    outer->setContentsMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin);
    outer->addWidget(m_backdrop);
    // An explicit hide keeps the card from appearing along with the window when the window itself
    // is shown later.
    hide();
}

// Replaces every text and rebuilds the symbol rows, then resizes the widget. It neither moves nor
// shows the card; showAt() does that.
void SectorHoverCard::setContent(const SectorHoverCardContent& content) {
    m_content = content;
    // The text width left between the side margins: 420 - 2 * 24 = 372.
    const int inner = kCardWidth - 2 * kCardMarginX;
    m_title->setText(m_title->fontMetrics().elidedText(content.title, Qt::ElideRight, inner));
    m_investment->setText(content.investment);
    const QColor neutral = ThemeColors::of(this).muted;
    setTextColour(m_investment, neutral);
    setTextColour(m_more, neutral);
    auto* grid = static_cast<QGridLayout*>(m_rows->layout());
    // takeAt() only detaches the layout item. Its label would stay behind as a child of m_rows, so
    // label and item are both deleted before the new rows go in.
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < content.rows.size(); ++i) {
        QLabel* amount = textLabel(content.rows[i].second, m_rows, Qt::AlignRight, true);
        // The amount is never shortened; the symbol is elided to what remains after the 16 of
        // column spacing. An amount 100 wide leaves 372 - 16 - 100 = 256, and one too wide for the
        // card leaves 0 instead of a negative width.
        const int room = std::max(
            0, inner - 16 - amount->fontMetrics().horizontalAdvance(content.rows[i].second));
        QLabel* symbol = textLabel(QString(), m_rows, Qt::AlignLeft);
        symbol->setText(
            symbol->fontMetrics().elidedText(content.rows[i].first, Qt::ElideRight, room));
        grid->addWidget(symbol, i, 0);
        grid->addWidget(amount, i, 1);
    }
    grid->setColumnStretch(0, 1);
    m_more->setText(content.more);
    // A hidden label takes no space in the column, though the spacing of 6 above it stays.
    m_more->setVisible(!content.more.isEmpty());
    adjustSize();
}

// Built from the stored content, not from the labels, so long titles and symbols come back in full
// even where the card elides them.
QStringList SectorHoverCard::lines() const {
    QStringList out{m_content.title, m_content.investment};
    for (const auto& [symbol, amount] : m_content.rows)
        out << symbol + QLatin1Char(' ') + amount;
    if (!m_content.more.isEmpty())
        out << m_content.more;
    return out;
}

QSize SectorHoverCard::cardSize() const {
    // Uses the size hint, not the current size, because hover() needs the result before showAt()
    // has resized the widget. cardGeometry() reports the geometry the widget really has.
    return sizeHint() - QSize(2 * kShadowMargin, 2 * kShadowMargin);
}

QRect SectorHoverCard::cardGeometry() const {
    return geometry().adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
}

void SectorHoverCard::showAt(QPoint origin) {
    // The backdrop is captured only when the card comes up. While it follows the pointer it keeps
    // that first capture, as a new one would have the card itself in it.
    if (!isVisible())
        m_backdrop->captureBackdrop(); // of the window as it is, without the card
    resize(sizeHint());
    // An origin of (100, 50) puts the widget at (82, 32), so the card inside its shadow margin
    // starts at (100, 50).
    move(origin - QPoint(kShadowMargin, kShadowMargin));
    raise();
    show();
}

void SectorHoverCard::paintEvent(QPaintEvent*) {
    // The parent paints before its children, so the backdrop covers the middle of this shadow and
    // only the part around it shows.
    QPainter p(this);
    // Elevation 12, black at 50 %.
    ui_kit::ui::drawSoftShadow(p, QRectF(m_backdrop->geometry()), kCardRadius, QColor(0, 0, 0, 128),
                               QPointF(0, 6), 12);
}

// --- donut ------------------------------------------------------------------------------------

SectorAllocationDonut::SectorAllocationDonut(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sectorAllocationDonut"));
    setFixedSize(sizeHint());
    // Without tracking, Qt sends move events only while a mouse button is held, and plain hovering
    // would go unnoticed.
    setMouseTracking(true);
}

SectorAllocationDonut::~SectorAllocationDonut() {
    // The window may have destroyed the card first. The QPointer is then null, and deleting null
    // does nothing.
    delete m_card.data(); // it lives in the window, not under the donut
}

void SectorAllocationDonut::setData(const QList<SectorGroup>& groups,
                                    const SectorFigures& figures) {
    // New figures take the card away: it described the old ones. The pointer's next move
    // brings a card for what is under it now.
    if (groups != m_groups) {
        delete m_card.data();
        m_card = nullptr;
    }
    m_groups = groups;
    m_figures = figures;
    // The sum is of absolute values: groups of 100 and -40 give 140, not 60.
    m_investmentSum = 0;
    for (const SectorGroup& g : groups)
        m_investmentSum += std::abs(g.investment);
    // A shorter list can leave the hovered index past its end. An index that still fits is kept,
    // so its slice stays marked even though the card for the old groups is gone.
    if (m_hovered >= groups.size())
        dropHover();
    update();
}

QString SectorAllocationDonut::investmentText() const {
    return sectorAmountText(m_investmentSum);
}

QString SectorAllocationDonut::plText() const {
    return QStringLiteral("P/L ") + sectorAmountText(m_figures.totalPLSum);
}

void SectorAllocationDonut::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors colours = ThemeColors::of(this);
    const double side = kSide;
    // From here on the coordinates are those of the kSide square, which is what the shapes and
    // centre texts below are laid out in.
    p.translate(kBleed, kBleed);
    ui_kit::ui::paintDonut(p, QSizeF(side, side),
                           std::vector<double>(m_figures.shares.begin(), m_figures.shares.end()),
                           m_hovered, ui_kit::ui::withAlpha(colours.border, 0.3));

    // The centre: "INVESTMENT", 4, the sum, 8, the P/L line.
    QFont small = font();
    small.setPixelSize(11);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    QFont bold = font();
    bold.setPixelSize(18);
    bold.setWeight(QFont::Bold);
    const QFontMetricsF sm(small), bm(bold);
    // The height of the whole text block, with the bold line counted twice for the sum and the
    // P/L. Line heights of 13 and 21 give 13 + 4 + 21 + 8 + 21 = 67, so the block starts at (420 -
    // 67) / 2 = 176.5.
    const double total = sm.height() + 4 + bm.height() + 8 + bm.height();
    double y = (side - total) / 2;
    p.setFont(small);
    p.setPen(colours.muted);
    p.drawText(QRectF(0, y, side, sm.height()), Qt::AlignCenter, tr("INVESTMENT"));
    y += sm.height() + 4;
    p.setFont(bold);
    p.setPen(colours.text);
    p.drawText(QRectF(0, y, side, bm.height()), Qt::AlignCenter, investmentText());
    y += bm.height() + 8;
    p.setPen(amountColour(m_figures.totalPLSum, isDarkPalette(this)).value_or(colours.muted));
    p.drawText(QRectF(0, y, side, bm.height()), Qt::AlignCenter, plText());
}

void SectorAllocationDonut::mouseMoveEvent(QMouseEvent* e) {
    hover(e->position());
    QWidget::mouseMoveEvent(e);
}

void SectorAllocationDonut::leaveEvent(QEvent* e) {
    dropHover();
    QWidget::leaveEvent(e);
}

void SectorAllocationDonut::hideEvent(QHideEvent* e) {
    // The card is a child of the window, so hiding the donut would not take it away by itself.
    dropHover();
    QWidget::hideEvent(e);
}

// Maps a pointer position to a slice and brings the card to it. The donut repaints only when the
// slice changes, but the card is filled and placed again on each move so that it follows the
// pointer.
void SectorAllocationDonut::hover(QPointF local) {
    // kCentre is 420 / 2 + 6 = 216, so the pointer at (216, 216) gives the offset (0, 0). It
    // includes the same kBleed shift that paintEvent() applies, and the two must stay in step.
    const QPointF offset = local - QPointF(kCentre, kCentre);
    const int index = donutSliceAt(m_figures.shares, kSide, offset);
    if (index != m_hovered) {
        m_hovered = index;
        update();
    }
    // Covers a pointer on no slice and an index without a group. The card is hidden and kept for
    // the next slice.
    if (index < 0 || index >= m_groups.size()) {
        if (m_card)
            m_card->hide();
        return;
    }
    QWidget* top = window();
    // Created on the first hover, when window() is the real top-level widget, and again after
    // setData() has deleted it.
    if (!m_card)
        m_card = new SectorHoverCard(top);
    // The content goes in first because the card's height depends on its rows, and
    // hoverCardOrigin() needs the final size to place it within the window.
    m_card->setContent(sectorHoverCardContent(m_groups[index]));
    const QPointF pointer = mapTo(top, local.toPoint());
    const QPointF origin =
        hoverCardOrigin(pointer, QSizeF(m_card->cardSize()), QRectF(top->rect()));
    m_card->showAt(origin.toPoint());
}

// Returns to the state without a hovered slice. Repeated calls ask for no further repaint, so
// leave, hide and setData() can all use it.
void SectorAllocationDonut::dropHover() {
    if (m_card)
        m_card->hide();
    if (m_hovered != -1) {
        m_hovered = -1;
        update();
    }
}

// --- table ------------------------------------------------------------------------------------

SectorTable::SectorTable(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sectorTable"));
    // The vertical policy is Fixed because the height follows from the number of rows; only the
    // width may grow.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SectorTable::setData(const QList<SectorGroup>& groups, const SectorFigures& figures) {
    m_groups = groups;
    m_figures = figures;
    // The row count decides the height, so the layout has to ask for the size hints again;
    // update() alone would only repaint.
    updateGeometry();
    update();
}

void SectorTable::setWide(bool wide) {
    // applyWidth() calls this on every resize, and the early return spares a layout pass while the
    // column set stays the same.
    if (wide == m_wide)
        return;
    m_wide = wide;
    updateGeometry();
    update();
}

QList<SectorColumn> SectorTable::columns() const {
    // Any width past the switch gives the wide set, 0 the narrow one.
    return sectorCardLayout(m_wide ? 2000 : 0).columns;
}

// Lays the columns out from left to right with kGap between them. Painting and plBar() both take
// their positions from here, so the bars stay under their header.
QList<std::pair<double, double>> SectorTable::columnSpans() const {
    const QList<SectorColumn> cols = columns();
    // There is one gap fewer than there are columns: four columns have 3 * 16 = 48.
    double fixed = kGap * (cols.size() - 1);
    for (SectorColumn c : cols)
        fixed += sectorColumnWidth(c, m_wide);
    // In a width of 500, fixed columns and gaps of 300 leave 200 for the flexible column. When the
    // widget is too narrow this stops at 0, and the fixed columns run past the right edge.
    const double rest = std::max(0.0, width() - fixed);
    QList<std::pair<double, double>> spans;
    double x = 0;
    for (SectorColumn c : cols) {
        const double w = sectorColumnWidth(c, m_wide);
        // A column width of 0 marks the one that takes the rest. Two such columns would each get
        // the whole rest, so a set should have just one.
        const double cw = w > 0 ? w : rest;
        spans.append({x, cw});
        x += cw + kGap;
    }
    return spans;
}

QString SectorTable::cellText(int row, SectorColumn column) const {
    // The row is not checked here: rowTexts() tests it first, and paintEvent() only loops over
    // existing rows.
    const SectorGroup& g = m_groups[row];
    switch (column) {
    case SectorColumn::sector:
        return g.sectorName;
    case SectorColumn::allocPercent:
        return sectorShareText(m_figures.shares.value(row));
    case SectorColumn::investment:
        return sectorAmountText(g.investment);
    case SectorColumn::pl:
        return sectorAmountText(g.totalPL);
    case SectorColumn::plPercent:
        return sectorPlPercentText(g);
    // These two columns are drawn as shapes and have no text.
    case SectorColumn::swatch:
    case SectorColumn::plBar:
        break;
    }
    return {};
}

QStringList SectorTable::rowTexts(int row) const {
    QStringList out;
    if (row < 0 || row >= m_groups.size())
        return out;
    for (SectorColumn c : columns())
        if (c != SectorColumn::swatch && c != SectorColumn::plBar)
            out << cellText(row, c);
    return out;
}

QColor SectorTable::swatchColour(int row) const {
    return sectorColour(row);
}

double SectorTable::headerHeight() const {
    QFont f = font();
    f.setWeight(QFont::Bold);
    // The 12 is the gap between the header text and the first row; paintEvent() takes it off again
    // to get the height of the text box.
    return QFontMetricsF(f).height() + 12;
}

PlBarGeometry SectorTable::plBar(int row) const {
    // The narrow set has no bar column, so indexOf() gives -1 and the result is an empty geometry.
    const int col = columns().indexOf(SectorColumn::plBar);
    if (col < 0 || row < 0 || row >= m_groups.size())
        return {};
    const auto [left, w] = columnSpans().at(col);
    // The bar is at most 500 wide and sits in the middle of its column: a column of 700 leaves
    // (700 - 500) / 2 = 100 on each side.
    const double barWidth = std::min(500.0, w);
    const double x = left + (w - barWidth) / 2;
    // The 3 is the padding at the top of a row, so row 2 has its bar 2 * 26 + 3 = 55 below the
    // header.
    const double y = headerHeight() + row * kRowHeight + 3;
    PlBarGeometry g = sectorPlBarGeometry(m_groups[row].totalPL, m_figures.plScale, barWidth);
    // sectorPlBarGeometry() knows only the bar's width, so its rectangles are moved to the bar's
    // place in the widget here.
    g.centreLine.translate(x, y);
    if (!g.loss.isNull())
        g.loss.translate(x, y);
    if (!g.gain.isNull())
        g.gain.translate(x, y);
    return g;
}

// The header is rounded up so that the last row is not cut: a header of 31.2 and 3 rows give 32 +
// 78 = 110. The minimum has the same height, so a layout should not squeeze rows away.
QSize SectorTable::sizeHint() const {
    return {minimumSizeHint().width(),
            int(std::ceil(headerHeight())) + int(m_groups.size()) * kRowHeight};
}

QSize SectorTable::minimumSizeHint() const {
    // The fixed columns and gaps, and room for the column that takes the rest.
    double fixed = 0;
    const QList<SectorColumn> cols = columns();
    for (SectorColumn c : cols)
        fixed += sectorColumnWidth(c, m_wide);
    // The flexible column counts as 0 in the loop, and the 120 here is its share. Below this width
    // the scroll area scrolls instead of shrinking the table.
    fixed += kGap * (cols.size() - 1) + 120;
    return {int(fixed), int(std::ceil(headerHeight())) + int(m_groups.size()) * kRowHeight};
}

void SectorTable::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors colours = ThemeColors::of(this);
    const bool dark = isDarkPalette(this);
    const QList<SectorColumn> cols = columns();
    const QList<std::pair<double, double>> spans = columnSpans();
    QFont header = font();
    header.setWeight(QFont::Bold);
    header.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    const double hh = headerHeight() - 12;
    auto alignOf = [](SectorColumn c) -> Qt::Alignment {
        if (c == SectorColumn::sector)
            return Qt::AlignLeft;
        if (c == SectorColumn::plBar)
            return Qt::AlignHCenter;
        return Qt::AlignRight;
    };
    p.setFont(header);
    p.setPen(colours.muted);
    for (int c = 0; c < cols.size(); ++c)
        p.drawText(QRectF(spans[c].first, 0, spans[c].second, hh),
                   alignOf(cols[c]) | Qt::AlignVCenter, sectorColumnTitle(cols[c]));
    for (int r = 0; r < m_groups.size(); ++r) {
        const double top = headerHeight() + r * kRowHeight + 3;
        // Taken once from the row's P/L amount and used for the percent cell too, so both always
        // have the same colour.
        const std::optional<QColor> sign = amountColour(m_groups[r].totalPL, dark);
        for (int c = 0; c < cols.size(); ++c) {
            const QRectF box(spans[c].first, top, spans[c].second, 20);
            // Font, pen and brush carry over from one cell to the next, so each case sets what it
            // draws with.
            switch (cols[c]) {
            case SectorColumn::swatch:
                p.setPen(Qt::NoPen);
                p.setBrush(swatchColour(r));
                p.drawRoundedRect(QRectF(box.left(), top, 20, 20), 6, 6);
                break;
            case SectorColumn::plBar: {
                // Drawing uses the same geometry that plBar() gives to callers. The loss is
                // rounded on its left and the gain on its right; their other corners stay square.
                const PlBarGeometry g = plBar(r);
                p.fillRect(g.centreLine, colours.border);
                p.setPen(Qt::NoPen);
                if (!g.loss.isEmpty())
                    p.fillPath(sideRounded(g.loss, 6, true),
                               ui_kit::ui::withAlpha(colours.falling(), 0.85));
                if (!g.gain.isEmpty())
                    p.fillPath(sideRounded(g.gain, 6, false),
                               ui_kit::ui::withAlpha(colours.rising(), 0.85));
                break;
            }
            case SectorColumn::sector:
                p.setFont(bold);
                p.setPen(colours.text);
                p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetricsF(bold).elidedText(cellText(r, cols[c]), Qt::ElideRight,
                                                          box.width()));
                break;
            case SectorColumn::allocPercent:
                p.setFont(font());
                p.setPen(colours.muted);
                p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, cellText(r, cols[c]));
                break;
            case SectorColumn::investment:
                p.setFont(font());
                p.setPen(colours.text);
                p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, cellText(r, cols[c]));
                break;
            case SectorColumn::pl:
            case SectorColumn::plPercent:
                p.setFont(font());
                p.setPen(sign.value_or(colours.text));
                p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, cellText(r, cols[c]));
                break;
            }
        }
    }
}

// --- section ----------------------------------------------------------------------------------

SectorWiseSection::SectorWiseSection(DAccountPosition* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("sectorWiseSection"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 16, 0, 0);
    box->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->addWidget(textLabel(tr("Sector Wise"), this, Qt::AlignLeft, true));
    m_visibility = new QToolButton(this);
    m_visibility->setAutoRaise(true);
    header->addWidget(m_visibility);
    header->addStretch(1);
    box->addLayout(header);
    m_body = new SectorCard(this);
    m_bodyBox = new QBoxLayout(QBoxLayout::LeftToRight, m_body);
    m_bodyBox->setContentsMargins(28, 24, 28, 24);
    m_bodyBox->setSpacing(48);
    m_donut = new SectorAllocationDonut(m_body);
    m_bodyBox->addWidget(m_donut, 0, Qt::AlignHCenter | Qt::AlignTop);
    // A table whose columns do not fit scrolls sideways inside the card, so the panel keeps
    // its width.
    auto* scroller = m_scroller = new QScrollArea(m_body);
    scroller->setObjectName(QStringLiteral("sectorTableScroller"));
    scroller->setAccessibleName(QStringLiteral("Sector Wise"));
    scroller->setFrameShape(QFrame::NoFrame);
    // The table is stretched to the viewport but not below its minimum size hint, which is the
    // point where sideways scrolling begins.
    scroller->setWidgetResizable(true);
    // applyWidth() makes the scroller tall enough for all rows, so there is nothing to scroll
    // vertically.
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    scroller->viewport()->setAutoFillBackground(false);
    m_table = new SectorTable;
    scroller->setWidget(m_table);
    // Has to come after setWidget(), which turns the widget's automatic background on; otherwise
    // the table would cover the card's painted surface.
    m_table->setAutoFillBackground(false);
    m_bodyBox->addWidget(scroller, 1, Qt::AlignTop);
    box->addWidget(m_body);
    connect(m_visibility, &QToolButton::clicked, this, [this] {
        // The click only flips the flag in the controller. The button text and the body change
        // when sync() runs next.
        if (m_controller)
            m_controller->setSectorWiseVisible(!m_controller->sectorWiseVisible());
    });
    // Comes last because sync() uses the button, body, donut, table and scroller created above.
    sync();
}

bool SectorWiseSection::isDonutBeside() const {
    // Read from the layout itself, so no separate flag can disagree with what is shown.
    return m_bodyBox->direction() == QBoxLayout::LeftToRight;
}

void SectorWiseSection::applyWidth(int width) {
    const SectorCardLayout layout = sectorCardLayout(width);
    m_bodyBox->setDirection(layout.donutBeside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_bodyBox->setSpacing(layout.donutBeside ? 48 : 24);
    m_table->setWide(layout.wide);
    // The height of the table plus a sideways scroll bar when it needs one.
    m_scroller->setFixedHeight(m_table->sizeHint().height() +
                               m_scroller->horizontalScrollBar()->sizeHint().height());
}

void SectorWiseSection::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    applyWidth(width());
}

void SectorWiseSection::sync() {
    // Once the controller is gone, the section keeps showing its last data.
    if (!m_controller)
        return;
    const QList<SectorGroup> groups = m_controller->sectorWiseSummary();
    // Without groups the whole section goes, header included, whereas the Hide button only takes
    // away the body, so the way back stays visible.
    setVisible(!groups.isEmpty());
    const bool shown = m_controller->sectorWiseVisible();
    m_visibility->setText(shown ? tr("Hide") : tr("Show"));
    m_visibility->setToolTip((shown ? tr("Hide ") : tr("Show ")) + tr("Sector Wise"));
    m_body->setVisible(shown);
    const SectorFigures figures = sectorFigures(groups);
    m_donut->setData(groups, figures);
    m_table->setData(groups, figures);
    // Holds all five texts for each sector, made with the formatters that cellText() uses, so the
    // list does not depend on which columns fit.
    m_texts.clear();
    for (int i = 0; i < groups.size(); ++i)
        m_texts.append({groups[i].sectorName, sectorShareText(figures.shares.value(i)),
                        sectorAmountText(groups[i].investment), sectorAmountText(groups[i].totalPL),
                        sectorPlPercentText(groups[i])});
    // A new row count changes the table's height without any resize of the section, so the
    // scroller's height has to be set again here.
    applyWidth(width());
}

} // namespace app::portfolio::ui
