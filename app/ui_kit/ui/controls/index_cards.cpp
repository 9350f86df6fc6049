/*
 * Lays widgets out in wrapping lines, paints two kinds of index card and slides between cards as
 * pages. The carousel makes one page for each row and, where it can, refreshes the pages in place
 * when new rows come. Arrow keys, wheel and swipes go through goToPage, which turns the stack at
 * once and covers it with a painted slide of two snapshots. WrapRow takes both its height and its
 * layout from itemRects, so the two agree for a given width.
 */
#include "app/ui_kit/ui/controls/index_cards.h"

#include "app/core/format/number_format.h"
#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "engine/api/clock.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace app::ui_kit::ui {

// The builder may be empty or return null for an index; that index is skipped, so m_items can be
// shorter than count. The row becomes the parent of each widget it is given.
WrapRow::WrapRow(int count, const std::function<QWidget*(int)>& builder, int spacing,
                 QWidget* parent)
    : QWidget(parent)
    , m_spacing(spacing) {
    for (int i = 0; i < count; ++i) {
        if (QWidget* w = builder ? builder(i) : nullptr) {
            w->setParent(this);
            m_items << w;
        }
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets a parent layout ask heightForWidth, since the height depends on how many lines the
    // items wrap into.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QList<QRect> WrapRow::itemRects(int width) const {
    QList<QRect> out;
    int x = 0, y = 0, lineHeight = 0;
    for (QWidget* w : m_items) {
        // Each item stands in a box with a clear band of kTapBand above and below (its touch
        // area), so that the overlap of the lines eats the bands, not the items.
        const QSize s = w->sizeHint().expandedTo(w->minimumSizeHint()) + QSize(0, 2 * kTapBand);
        // No spacing is counted after the last item: two items of 60 with a spacing of 8 fit into
        // exactly 128. The x > 0 test lets an item wider than the row stand on a line of its own;
        // without it, y would move before anything stood on the line.
        if (x > 0 && x + s.width() > width) {
            // The next line starts 10 higher than the bottom of this one.
            y += lineHeight + kRunSpacing;
            x = 0;
            lineHeight = 0;
        }
        out << QRect(x, y, s.width(), s.height());
        x += s.width() + m_spacing;
        lineHeight = std::max(lineHeight, s.height());
    }
    return out;
}

int WrapRow::heightForWidth(int width) const {
    // Items may differ in height, so the lowest edge of them all counts, not that of the last one.
    // QRect::bottom() is top + height - 1, hence the + 1.
    int bottom = 0;
    for (const QRect& r : itemRects(width))
        bottom = std::max(bottom, r.bottom() + 1);
    return bottom;
}

QSize WrapRow::sizeHint() const {
    int w = 0;
    for (QWidget* item : m_items)
        w += item->sizeHint().width() + m_spacing;
    // Takes off the spacing added after the last item. Without items that would leave a negative
    // width, hence the floor of 0.
    w = std::max(0, w - m_spacing);
    return QSize(w, heightForWidth(w));
}

// The widest item sets the least width, and the height is what the row needs when wrapped to it.
QSize WrapRow::minimumSizeHint() const {
    int w = 0;
    for (QWidget* item : m_items)
        w = std::max(w, item->sizeHint().width());
    return QSize(w, heightForWidth(w));
}

void WrapRow::resizeEvent(QResizeEvent*) {
    const QList<QRect> rects = itemRects(width());
    // The rects include the clear bands, so kTapBand comes off above and below to give each widget
    // its own height back.
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(rects[i].adjusted(0, kTapBand, 0, -kTapBand));
}

VolumeValueCard::VolumeValueCard(const Entry& entry, ScreenScale scale, QWidget* parent)
    : QWidget(parent)
    , m_entry(entry)
    , m_scale(scale) {
    // Holds the card at its sizeHint, which is worked out from the screen scale.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString VolumeValueCard::volumeText() const {
    return core::formatCompactNumber(m_entry.volume);
}

QString VolumeValueCard::valueText() const {
    return core::formatCompactNumber(m_entry.value);
}

QColor VolumeValueCard::cardColour() const {
    const ThemeColors t = ThemeColors::of(this);
    return t.light ? QColor(0xFFF3F5F7) : t.surface;
}

QSize VolumeValueCard::sizeHint() const {
    return QSize(int(std::lround(m_scale.w(kWidth))), int(std::lround(m_scale.h(70))));
}

void VolumeValueCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(t.gridLine(), 1));
    p.setBrush(cardColour());
    p.drawRoundedRect(r, m_scale.r(10), m_scale.r(10));
    // The circle with the index name.
    const double d = std::min(r.height() - 12, m_scale.h(52));
    // The circle shrinks with a low card so that it keeps a margin of 6 above and below. With a
    // card 70 high, r is 69 high and leaves 57, so a scaled size of 52 is used as it is.
    const QRectF circle(r.left() + 8, r.center().y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(t.accent, 0.15));
    p.drawEllipse(circle);
    QFont nameFont = kitFont(this, 11, 700);
    const QFontMetricsF nfm(nameFont);
    p.setFont(nameFont);
    p.setPen(t.accent);
    p.drawText(circle.adjusted(2, 0, -2, 0), Qt::AlignCenter,
               nfm.elidedText(m_entry.name, Qt::ElideRight, circle.width() - 4));
    // "Vol." and "Val." lines.
    const double x = circle.right() + 8;
    // Two equal lines with 6 above and 6 below: 69 / 2 - 6 = 28.5, and 6 + 2 * 28.5 + 6 = 69.
    const double lineH = r.height() / 2 - 6;
    const QFont caption = kitFont(this, 12, 400);
    const QFont number = kitFont(this, 12, 700);
    const QStringList captions{QStringLiteral("Vol."), QStringLiteral("Val.")};
    const QStringList numbers{volumeText(), valueText()};
    for (int i = 0; i < 2; ++i) {
        const QRectF line(x, r.top() + 6 + i * lineH, r.right() - x - 6, lineH);
        p.setFont(caption);
        p.setPen(t.muted);
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, captions[i]);
        // Each number starts 6 after its own caption, so the two numbers need not line up with
        // each other.
        const double cw = QFontMetricsF(caption).horizontalAdvance(captions[i]) + 6;
        p.setFont(number);
        p.setPen(t.text);
        p.drawText(line.adjusted(cw, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, numbers[i]);
    }
}

// An index outside the rows gives a default entry, as QList::value does. The height is a twentieth
// of the screen's but at least 24: 800 gives 40, while 400 would give 20 and is raised to 24.
CompactIndexCard::CompactIndexCard(const QList<CompactIndexEntry>& rows, int index,
                                   int screenHeight, QWidget* parent)
    : QWidget(parent)
    , m_entry(rows.value(index))
    , m_height(std::max(24, int(std::lround(screenHeight * 0.05)))) {
    setFixedHeight(m_height);
}

void CompactIndexCard::setEntry(const CompactIndexEntry& entry) {
    m_entry = entry;
    update();
}

QString CompactIndexCard::codeText() const {
    return m_entry.code;
}

QString CompactIndexCard::valueText() const {
    return core::formatAmountValue(m_entry.current);
}

QString CompactIndexCard::changeText() const {
    return core::formatAmountValue(m_entry.change) + QLatin1Char(' ') +
           parenPercentText(m_entry.changePercent);
}

// The sign of the change decides, not that of the percentage. paintEvent uses the same colour for
// the bar, the value and the change.
QColor CompactIndexCard::changeColour() const {
    const ThemeColors t = ThemeColors::of(this);
    if (m_entry.change > 0)
        return t.rising();
    if (m_entry.change < 0)
        return t.falling();
    return t.neutral();
}

QSize CompactIndexCard::sizeHint() const {
    return QSize(360, m_height);
}

void CompactIndexCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(t.gridLine(), 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(r, 8, 8);
    const QColor colour = changeColour();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const double barH = std::min(25.0, r.height() - 6);
    p.drawRoundedRect(QRectF(r.left() + 8, r.center().y() - barH / 2, 4, barH), 2, 2);
    // Three, three and four parts of the width after the bar.
    const double x0 = r.left() + 20;
    // In a card 360 wide, r runs from 0.5 to 359.5 and x0 is 20.5, which leaves 331 and makes a
    // part 33.1: columns of 99.3, 99.3 and 132.4.
    const double part = (r.right() - 8 - x0) / 10.0;
    const QFont bold = kitFont(this, 13, 700);
    const QFont plain = kitFont(this, 13, 500);
    p.setFont(bold);
    p.setPen(t.text);
    const QFontMetricsF bfm(bold);
    p.drawText(QRectF(x0, r.top(), part * 3, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               bfm.elidedText(codeText(), Qt::ElideRight, part * 3 - 4));
    p.setFont(plain);
    p.setPen(colour);
    p.drawText(QRectF(x0 + part * 3, r.top(), part * 3, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, valueText());
    p.drawText(QRectF(x0 + part * 6, r.top(), part * 4, r.height()),
               Qt::AlignRight | Qt::AlignVCenter, changeText());
}

IndexSliderCarousel::IndexSliderCarousel(const QList<CompactIndexEntry>& rows,
                                         std::function<void(int)> onPageChange, int selectedIndex,
                                         Options options, QWidget* parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget(this))
    , m_onPageChange(std::move(onPageChange))
    , m_slide(new paint_math::ClockTween(engine::SystemClock::instance(), kSlideMs,
                                         paint_math::ClockTween::cubic(0.25, 0.1, 0.25, 1.0), 1,
                                         this))
    , m_slideView(new PainterView([this](QPainter& p, QSizeF s) { paintSlide(p, s); }, {}, this)) {
    m_slideView->hide();
    connect(m_slide, &paint_math::ClockTween::valueChanged, m_slideView,
            qOverload<>(&QWidget::update));
    connect(m_slide, &paint_math::ClockTween::finished, this, [this] {
        // The live page has lain under the slide view since the turn, so hiding the view is enough
        // to show it.
        m_slideView->hide();
        m_leaving = m_entering = QPixmap();
    });
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // Chart cards need both the home tab and a chartCard function; if either is lacking, the pages
    // are compact cards with a height taken from the screen.
    const bool cards = options.homeTab && options.chartCard;
    m_height = cards ? int(std::lround(options.scale.h(kHomeHeight)))
                     : std::max(24, int(std::lround(options.screenHeight * 0.05)));
    // The height above is read from the parameter before it is moved from, and buildPages reads
    // m_options, so this line has to stand between them.
    m_options = std::move(options);
    buildPages(rows, selectedIndex);
    setFixedHeight(m_height);
}

void IndexSliderCarousel::buildPages(const QList<CompactIndexEntry>& rows, int selectedIndex) {
    const bool cards = m_options.homeTab && m_options.chartCard;
    for (int i = 0; i < rows.size(); ++i) {
        QWidget* page =
            cards ? m_options.chartCard(i) : new CompactIndexCard(rows, i, m_options.screenHeight);
        // An empty widget takes the place of a null page, so that page numbers keep matching row
        // numbers.
        m_pages->addWidget(page ? page : new QWidget);
    }
    // An index out of range leaves the stack on its first page, which became current when it was
    // added.
    if (selectedIndex >= 0 && selectedIndex < m_pages->count())
        m_pages->setCurrentIndex(selectedIndex);
}

// Does not call m_onPageChange, even when the shown page changes; that report comes from goToPage.
void IndexSliderCarousel::setRows(const QList<CompactIndexEntry>& rows, int selectedIndex) {
    const bool cards = m_options.homeTab && m_options.chartCard;
    // Pages are kept if their number still fits and, for chart cards, a refreshCard function
    // exists to update them. Otherwise they are all deleted and built anew, so pointers got from
    // page() end here.
    if (rows.size() == m_pages->count() && (!cards || m_options.refreshCard)) {
        for (int i = 0; i < rows.size(); ++i) {
            if (cards)
                m_options.refreshCard(m_pages->widget(i), i);
            else if (auto* card = qobject_cast<CompactIndexCard*>(m_pages->widget(i)))
                card->setEntry(rows.at(i));
        }
        if (selectedIndex >= 0 && selectedIndex < m_pages->count())
            m_pages->setCurrentIndex(selectedIndex);
        return;
    }
    // Removing page 0 moves the next one into its place, so the loop runs until none is left.
    // removeWidget does not delete the page, hence the delete.
    while (QWidget* page = m_pages->widget(0)) {
        m_pages->removeWidget(page);
        delete page;
    }
    buildPages(rows, selectedIndex);
}

int IndexSliderCarousel::currentIndex() const {
    return m_pages->currentIndex();
}

int IndexSliderCarousel::pageCount() const {
    return m_pages->count();
}

QWidget* IndexSliderCarousel::page(int index) const {
    return m_pages->widget(index);
}

QSize IndexSliderCarousel::sizeHint() const {
    return QSize(400, m_height);
}

void IndexSliderCarousel::setClock(engine::Clock& clock) {
    m_slide->setClock(clock);
}

double IndexSliderCarousel::slideOffset() const {
    if (!m_slide->isRunning())
        return 0;
    // The place of the leaving page, with the entering one a full width beside it. Halfway through
    // a turn forward at a width of 400 this is -1 * 0.5 * 400 = -200, and the entering page is at
    // 200; a turn back gives 200 and -200.
    return -m_direction * m_slide->value() * width();
}

void IndexSliderCarousel::paintSlide(QPainter& p, QSizeF size) {
    const double off = slideOffset();
    p.drawPixmap(QPointF(off, 0), m_leaving);
    p.drawPixmap(QPointF(off + m_direction * size.width(), 0), m_entering);
}

void IndexSliderCarousel::goToPage(int index) {
    if (index < 0 || index >= m_pages->count() || index == m_pages->currentIndex())
        return;
    // The two pages are drawn side by side over the stack while it slides; the stack itself
    // turns at once, so the page's widgets are live from the start.
    const bool slide = isVisible() && width() > 0;
    if (slide) {
        // The direction and the first snapshot both depend on the old page, so they are taken
        // before the stack turns.
        m_direction = index > m_pages->currentIndex() ? 1 : -1;
        m_leaving = m_pages->currentWidget()->grab();
    }
    m_pages->setCurrentIndex(index);
    if (slide) {
        // A page not shown before may not have its final size yet; the resize makes the snapshot
        // match the area it slides into.
        m_pages->currentWidget()->resize(m_pages->size());
        m_entering = m_pages->currentWidget()->grab();
        m_slideView->setGeometry(m_pages->geometry());
        m_slideView->show();
        m_slideView->raise();
        // Back to 0 first, so that a turn during a running slide starts a full slide of its own.
        m_slide->jumpTo(0);
        m_slide->animateTo(1);
    }
    // Called when the slide starts, not when it ends, and also when the page changes without a
    // slide.
    if (m_onPageChange)
        m_onPageChange(index);
}

void IndexSliderCarousel::keyPressEvent(QKeyEvent* e) {
    // At either end the neighbour's index is out of range and goToPage ignores it, so the pages do
    // not wrap round.
    if (e->key() == Qt::Key_Left)
        goToPage(currentIndex() - 1);
    else if (e->key() == Qt::Key_Right)
        goToPage(currentIndex() + 1);
    else
        QWidget::keyPressEvent(e);
}

void IndexSliderCarousel::wheelEvent(QWheelEvent* e) {
    const QPoint d = e->angleDelta();
    const bool sideways = std::abs(d.x()) > std::abs(d.y());
    if (!sideways && !m_options.verticalWheelTurns) {
        e->ignore(); // the screen around scrolls
        return;
    }
    const int step = sideways ? d.x() : d.y();
    // One event turns at most one page: a delta of (-120, 0) brings the next page, (120, 0) the
    // previous one.
    if (step != 0)
        goToPage(currentIndex() + (step < 0 ? 1 : -1));
    e->accept();
}

void IndexSliderCarousel::mousePressEvent(QMouseEvent* e) {
    m_pressX = int(e->position().x());
    e->accept();
}

void IndexSliderCarousel::mouseReleaseEvent(QMouseEvent* e) {
    // A negative m_pressX means that no press is pending; it is set back below so that one press
    // turns at most one page.
    if (m_pressX < 0)
        return;
    // A swipe of a fifth of the width turns the page.
    const int dx = int(e->position().x()) - m_pressX;
    m_pressX = -1;
    // Multiplying avoids the rounding of a whole-number division: at a width of 400 a swipe of 80
    // is enough and 79 is not. A swipe to the left brings the next page.
    if (std::abs(dx) * 5 >= width())
        goToPage(currentIndex() + (dx < 0 ? 1 : -1));
}

} // namespace app::ui_kit::ui
