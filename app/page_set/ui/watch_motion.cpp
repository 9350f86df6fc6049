/*
 * Shows symbol rows in a list and animates them from an injected clock: amber price flashes,
 * blended bid and ask boxes, a shrinking highlighted row and eased scrolling. showRows compares
 * each tick with the rows shown before, records flashes and blends by key, restyles the items in
 * place and ends in armMotion. One timer then drives stepMotion, which ends flashes, repaints
 * blending rows and arms the next wake. Highlight and scroll run apart from it, each on its own
 * ClockTween. The delegate holds only card images and reads rows, colours and logos back from the
 * list by position.
 */
#include "app/page_set/ui/watch_motion.h"

#include "app/page_set/page_set_watch_lists.h"
#include "app/page_set/ui/card_image_cache.h"
#include "app/page_set/ui/favourite_card.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace app::page_set::ui {

ClockTween::ClockTween(engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock) {}

ClockTween::~ClockTween() {
    // The pending step captures this, so it is cancelled before the object goes.
    stop();
}

// Nothing is applied at once: the first value arrives one step later, so until then the caller's
// figure keeps what it had. A start during a run replaces it, without applying the old end value.
void ClockTween::start(double from, double to, int durationMs, const QEasingCurve& curve,
                       std::function<void(double)> apply) {
    stop();
    m_from = from;
    m_to = to;
    // step() divides by the duration, so zero or less becomes 1 ms and the end value comes with
    // the first step.
    m_durationMs = qMax(1, durationMs);
    m_curve = curve;
    m_apply = std::move(apply);
    m_startMs = m_clock.monotonicMs();
    m_timer = m_clock.singleShot(qMin(kStepMs, m_durationMs), this, [this] { step(); });
}

void ClockTween::stop() {
    if (m_timer != 0)
        m_clock.cancel(m_timer);
    m_timer = 0;
}

// Progress comes from the time elapsed, not from a count of steps, so a late timer skips ahead
// instead of stretching the motion. With 300 ms and punctual steps of 16 ms, the step at 288 ms
// arms the next for the remaining 12 ms.
void ClockTween::step() {
    m_timer = 0;
    const qint64 elapsed = m_clock.monotonicMs() - m_startMs;
    const double t = qBound(0.0, double(elapsed) / double(m_durationMs), 1.0);
    const double value = t >= 1.0 ? m_to : m_from + (m_to - m_from) * m_curve.valueForProgress(t);
    // The last step falls exactly on the end, so the end value is shown on time.
    if (t < 1.0)
        m_timer = m_clock.singleShot(int(qMin<qint64>(kStepMs, m_durationMs - elapsed)), this,
                                     [this] { step(); });
    // Applied after the next step is armed, so running() is already false when the end value is
    // handed over.
    if (m_apply)
        m_apply(value);
}

namespace {

// A change of zero gives an invalid colour, which applyLook takes as "no colour of its own" and
// leaves to the list.
QColor signColour(const QString& change) {
    const double v = watch_lists::figureValue(change);
    if (v > 0)
        return QColor(0x1e, 0x9e, 0x50);
    if (v < 0)
        return QColor(0xd2, 0x32, 0x32);
    return {};
}

constexpr double kBoxFlashShare = 0.3;

// The numbers follow WatchRowList::QuoteBox, so the two must keep the same order.
const QString& boxText(const connections::SymbolQuote& q, int box) {
    switch (box) {
    case 0:
        return q.bidVolume;
    case 1:
        return q.bidPrice;
    case 2:
        return q.askVolume;
    default:
        return q.askPrice;
    }
}

} // namespace

// Draws a row as its card: market and logo, the symbol, the price and change; a favourite adds
// the day's range and volume beside the bid and ask boxes, each box on its own flash colour.
class FavouriteCardDelegate final : public QStyledItemDelegate {
public:
    explicit FavouriteCardDelegate(WatchRowList* list)
        : QStyledItemDelegate(list)
        , m_list(list) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const WatchRowList::Row* row = m_list->rowAt(index.row());
        // An item without a row behind it gets the plain item painting.
        if (!row) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const ui_kit::ui::ThemeColors c = ui_kit::ui::ThemeColors::of(m_list);
        const QString key = m_list->keyAt(index.row());
        FavouriteCardLook look;
        look.lastPrice = m_list->lastPriceColourAt(index.row());
        for (int b = 0; b < WatchRowList::kBoxCount; ++b)
            look.boxes[b] = m_list->boxColour(key, WatchRowList::QuoteBox(b));
        look.logo = m_list->logoImage(row->symbolImg);
        look.selected = option.state.testFlag(QStyle::State_Selected);
        const QFont font = index.data(Qt::FontRole).value<QFont>();
        // Cards with quote boxes are painted directly each time; only the short cards go through
        // the image cache.
        if (m_list->quoteBoxes()) {
            paintFavouriteCard(*p, option.rect, font, *row, look, c);
            return;
        }
        const QImage::Format format = m_list->cardImages()
                                          ? CardImageCache::imageFormat(*p, m_list->viewport())
                                          : QImage::Format_Invalid;
        if (format == QImage::Format_Invalid) {
            paintShortSymbolCard(*p, option.rect, font, *row, look, c);
            return;
        }
        // The shown cards and a few more, as a card that moves off the screen seldom returns
        // before it has changed.
        m_images.setLimit(m_list->viewport()->height() / qMax(1, option.rect.height()) + 6);
        // These are the things the card is painted from. Whatever paintShortSymbolCard comes to
        // depend on belongs here too, or an image could be kept after its card should look
        // different.
        CardImageCache::Inputs inputs{*row,
                                      look.lastPrice.rgba(),
                                      look.logo.isNull() ? 0 : look.logo.cacheKey(),
                                      look.selected,
                                      option.rect.size(),
                                      font,
                                      c};
        m_images.draw(*p, option.rect, key, std::move(inputs), m_list->viewport(), format,
                      [&](QPainter& ip, const QRect& r) {
                          paintShortSymbolCard(ip, r, font, *row, look, c);
                      });
    }
    CardImageCache& images() const { return m_images; }
    // The height follows the item's own font, which is how the smaller font set by applyLook
    // shrinks the whole card.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int line = QFontMetrics(index.data(Qt::FontRole).value<QFont>()).height();
        return QSize(option.rect.width(), m_list->quoteBoxes() ? favouriteCardHeight(line)
                                                               : shortSymbolCardHeight(line));
    }

private:
    WatchRowList* m_list;
    mutable CardImageCache m_images;
};

WatchRowList::WatchRowList(engine::Clock& clock, QWidget* parent)
    : QListWidget(parent)
    , m_clock(clock)
    , m_scroll(clock) {
    // Rows of different heights (the highlighted one is smaller) scroll by pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The delegate is a child of the list, as setItemDelegate takes no ownership.
    m_delegate = new FavouriteCardDelegate(this);
    setItemDelegate(m_delegate);
}

void WatchRowList::setCardImages(bool on) {
    m_cardImages = on;
    if (!on)
        m_delegate->images().clear();
    viewport()->update();
}

int WatchRowList::cardImageCount() const {
    return m_delegate->images().size();
}

qint64 WatchRowList::cardImageHits() const {
    return m_delegate->images().hits();
}

void WatchRowList::hideEvent(QHideEvent* event) {
    // A hidden list keeps no card images: they are made again from the first paint.
    m_delegate->images().clear();
    QListWidget::hideEvent(event);
}

// Each row is compared with what its key showed last, flashes are recorded, then the item is
// updated. The order matters: the flash must be recorded and m_rows and m_keys written before
// applyLook reads them, and m_at must keep the old places until the loop is done.
void WatchRowList::showRows(const QVector<Row>& rows) {
    const qint64 now = m_clock.monotonicMs();
    // The rows are written over in place: a tick must not replace the item under a press, a
    // double click or the keyboard's current row, nor move the selection or the scroll.
    const int keep = currentRow();
    while (count() > rows.size())
        delete takeItem(count() - 1);
    const bool fontChanged = m_lookFont != font();
    if (fontChanged)
        m_lookFont = font();
    const qsizetype before = m_rows.size();
    bool placesChanged = before != rows.size();
    for (qsizetype i = 0; !placesChanged && i < rows.size(); ++i)
        placesChanged = m_rows.at(i).symbolCode != rows.at(i).symbolCode ||
                        m_rows.at(i).marketCode != rows.at(i).marketCode;
    // A new order or filter: what each key showed, wherever it stood (a row first shown does not
    // flash), found by the key's place before, which m_at keeps until the end. The usual tick
    // keeps every row in its place and needs none of this.
    const QVector<Row> shownBefore = placesChanged && !m_forgot ? m_rows : QVector<Row>{};
    m_rows.resize(rows.size());
    m_keys.resize(rows.size());
    m_looks.resize(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows.at(i);
        Row& was = m_rows[i];
        const bool samePlace =
            i < before && was.symbolCode == r.symbolCode && was.marketCode == r.marketCode;
        // Most rows of a window had no tick: they cost a comparison.
        if (samePlace && !m_forgot && !fontChanged && was == r && i < count())
            continue;
        if (!samePlace)
            m_keys[i] = r.key();
        const QString& key = m_keys.at(i);
        const Row* shown = nullptr;
        if (m_forgot)
            shown = nullptr;
        else if (samePlace)
            shown = &was;
        else if (const auto found = m_at.constFind(key);
                 found != m_at.cend() && *found < shownBefore.size())
            shown = &shownBefore.at(*found);
        if (shown && !(*shown == r)) {
            if (shown->lastTradePrice != r.lastTradePrice) {
                // A second change extends the flash and leaves the first queue entry behind. With
                // changes at 0 and 400 ms the entry due at 1000 finds 1400 here and is passed
                // over; the one due at 1400 ends the flash.
                m_flashUntil[key] = now + kFlashMs;
                m_flashEnds.push_back({now + kFlashMs, key, -1});
            }
            // Only a row whose quote moved had a tick; the others keep their flashes.
            if (m_quoteBoxes)
                flashBoxes(key, r, *shown);
        }
        // Overwritten only after the comparison, because shown may point at this very row.
        was = r;
        QListWidgetItem* item = this->item(i);
        const bool fresh = !item;
        if (fresh)
            item = new QListWidgetItem(this);
        const QString text = watch_lists::symbolRowText(r);
        if (item->text() != text)
            item->setText(text);
        if (item->data(kKeyRole).toString() != key)
            item->setData(kKeyRole, key);
        if (fresh || fontChanged)
            m_looks[i] = Look{0, false, -1.0}; // an item with no look of its own yet
        applyLook(i);
    }
    m_forgot = false;
    if (placesChanged) {
        m_at.clear();
        for (int i = 0; i < m_keys.size(); ++i)
            m_at.insert(m_keys.at(i), i);
    }
    if (keep >= 0 && keep < count() && currentRow() != keep)
        setCurrentRow(keep);
    armMotion();
}

// The rows themselves stay, so the cards can still be painted until the next showRows. A timer
// already armed finds an empty queue. Scales and the highlight are kept.
void WatchRowList::forgetPrices() {
    m_flashUntil.clear();
    m_flashEnds.clear();
    m_boxes.clear();
    m_forgot = true;
}

void WatchRowList::setQuoteBoxes(bool on) {
    m_quoteBoxes = on;
    scheduleDelayedItemsLayout(); // the cards change height
}

// The pointer leads into m_rows, so it must not be held across a showRows.
const WatchRowList::Row* WatchRowList::rowAt(int position) const {
    return position >= 0 && position < m_rows.size() ? &m_rows.at(position) : nullptr;
}

QColor WatchRowList::lastPriceColour(const QString& key) const {
    return lastPriceColourAt(m_at.value(key, -1));
}

QColor WatchRowList::lastPriceColourAt(int position) const {
    const Row* r = rowAt(position);
    if (!r)
        return {};
    if (flashing(m_keys.at(position)))
        return kFlashColour;
    // A favourite card returns to the colour of the change, a short row to that of its
    // percentage.
    return QColor::fromRgba(ui_kit::display_rules::signColorForValue(
        m_quoteBoxes ? r->netChange : r->netChangePercentage,
        ui_kit::ui::ThemeColors::of(this).light));
}

void WatchRowList::setLogoCache(core::LogoImageCache* cache) {
    // Deleting the earlier source also ends its connections to the viewport.
    delete m_logos;
    m_logos = new ui_kit::ui::SymbolLogoSource(cache, this);
    connect(m_logos, &ui_kit::ui::SymbolLogoSource::changed, viewport(),
            [this] { viewport()->update(); });
    connect(m_logos, &ui_kit::ui::SymbolLogoSource::forgotten, viewport(),
            [this] { viewport()->update(); });
}

QImage WatchRowList::logoImage(const QString& url) const {
    return m_logos ? m_logos->imageFor(url) : QImage();
}

// This is the target of the blend, whereas boxColour is what is painted. When a flash ends this is
// transparent at once, while boxColour takes another 500 ms to fade.
QColor WatchRowList::boxFlash(const QString& key, QuoteBox box) const {
    const auto boxes = m_boxes.constFind(key);
    return boxes == m_boxes.constEnd() ? QColor(Qt::transparent) : (*boxes)[int(box)].colour;
}

QColor WatchRowList::boxColour(const QString& key, QuoteBox box) const {
    const auto boxes = m_boxes.constFind(key);
    return boxes == m_boxes.constEnd() ? QColor(Qt::transparent) : drawnColour((*boxes)[int(box)]);
}

// Mixes linearly in RGB and alpha. 250 ms after a box starts from transparent towards a colour of
// alpha 0.3, t is 0.5 and the alpha drawn is 0.15.
QColor WatchRowList::drawnColour(const BoxState& state) const {
    const double t =
        qBound(0.0, double(m_clock.monotonicMs() - state.changedAt) / kBoxBlendMs, 1.0);
    if (t >= 1.0)
        return state.colour;
    const auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
    const QColor a = state.from.toRgb(), b = state.colour.toRgb();
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                            mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

void WatchRowList::setBoxColour(BoxState& state, const QColor& colour) {
    // The blend starts from what is drawn now, so a change in the middle of one does not jump.
    state.from = drawnColour(state);
    state.colour = colour;
    state.changedAt = m_clock.monotonicMs();
    m_blendsUntil = qMax(m_blendsUntil, state.changedAt + kBoxBlendMs);
}

void WatchRowList::flashBoxes(const QString& key, const Row& now, const Row& before) {
    const ui_kit::ui::ThemeColors c = ui_kit::ui::ThemeColors::of(this);
    const qint64 until = m_clock.monotonicMs() + kFlashMs;
    std::array<BoxState, kBoxCount>& boxes = m_boxes[key];
    for (int b = 0; b < kBoxCount; ++b) {
        BoxState& state = boxes[b];
        switch (watch_lists::boxFlashFor(boxText(now, b), boxText(before, b))) {
        case watch_lists::BoxFlash::clear:
            // Zero tells stepMotion to ignore the box's queued end. The colour is set only if it
            // is not already going to transparent, so a fade under way is not begun again.
            state.until = 0;
            if (state.colour != QColor(Qt::transparent))
                setBoxColour(state, Qt::transparent);
            continue;
        case watch_lists::BoxFlash::up:
            setBoxColour(state, ui_kit::ui::withAlpha(c.rising(), kBoxFlashShare));
            break;
        case watch_lists::BoxFlash::down:
            setBoxColour(state, ui_kit::ui::withAlpha(c.falling(), kBoxFlashShare));
            break;
        case watch_lists::BoxFlash::plain:
            setBoxColour(state, c.background);
            break;
        }
        state.until = until;
        m_flashEnds.push_back({until, key, b});
    }
}

// Finds the earliest moment something must happen, with -1 for nothing. For a blend ending at
// 2500, a call at 2490 wakes at 2500 rather than 2506; once that is drawn, the next wake is the
// next flash's end.
void WatchRowList::armMotion() {
    const qint64 now = m_clock.monotonicMs();
    qint64 due = m_flashEnds.empty() ? -1 : m_flashEnds.front().at;
    if (now < m_blendsUntil) {
        const qint64 step = qMin(now + ClockTween::kStepMs, m_blendsUntil);
        due = due < 0 ? step : qMin(due, step);
    } else if (m_blendsDrawn < m_blendsUntil) {
        due = due < 0 ? now : qMin(due, now); // the blends' last colours are not drawn yet
    }
    // A timer that fires no later than needed is left alone, as stepMotion arms again after it.
    // Only a later one is replaced.
    if (due < 0 || (m_motionTimer != 0 && m_motionDue <= due))
        return;
    if (m_motionTimer != 0)
        m_clock.cancel(m_motionTimer);
    m_motionDue = due;
    m_motionTimer = m_clock.singleShot(int(qMax<qint64>(0, due - now)), this, [this] {
        // Cleared before stepping: otherwise armMotion would take the fired timer for a pending
        // one and return, and the motion would stop.
        m_motionTimer = 0;
        stepMotion();
    });
}

void WatchRowList::stepMotion() {
    const qint64 now = m_clock.monotonicMs();
    while (!m_flashEnds.empty() && m_flashEnds.front().at <= now) {
        const FlashEnd end = std::move(m_flashEnds.front());
        m_flashEnds.pop_front();
        if (end.box < 0) {
            // A later change of the same row keeps it amber for its own second.
            const auto until = m_flashUntil.find(end.key);
            if (until == m_flashUntil.end() || *until > now)
                continue;
            m_flashUntil.erase(until);
            restyleKey(end.key);
            continue;
        }
        // A later change of the same box keeps it for its own second.
        const auto found = m_boxes.find(end.key);
        if (found == m_boxes.end())
            continue;
        BoxState& state = (*found)[end.box];
        // Zero means a tick has cleared the box since; a later time means a newer flash owns it.
        if (state.until == 0 || state.until > now)
            continue;
        state.until = 0;
        // Ending the flash starts a blend back to transparent, so the box is fully clear 500 ms
        // later.
        setBoxColour(state, Qt::transparent);
    }
    // Repainting comes before arming, because it moves m_blendsDrawn, which armMotion checks to
    // see whether the last colours were drawn.
    repaintBlendingRows(now);
    armMotion();
}

void WatchRowList::repaintBlendingRows(qint64 now) {
    const qint64 since = m_blendsDrawn;
    // Set even when nothing is repainted below; otherwise armMotion would keep finding undrawn
    // blends and wake again without delay.
    m_blendsDrawn = now;
    if (!m_quoteBoxes || m_boxes.isEmpty() || count() == 0)
        return;
    // Only the shown rows whose boxes moved since the last step are drawn again.
    const QRect area = viewport()->rect();
    const int first = qMax(0, indexAt(area.topLeft()).row());
    int last = indexAt(area.bottomLeft()).row();
    // No item at the bottom edge means the rows end above it, so the last row is taken.
    if (last < 0)
        last = count() - 1;
    for (int i = first; i <= last && i < m_keys.size(); ++i) {
        const auto boxes = m_boxes.constFind(m_keys.at(i));
        if (boxes == m_boxes.constEnd())
            continue;
        // A box counts if its blend was unfinished at the previous step. A change at 2000 is
        // repainted at 2500 when the last step was at 2496, but no more once 2500 has been drawn.
        for (const BoxState& state : *boxes)
            if (state.changedAt + kBoxBlendMs > since && state.changedAt <= now) {
                viewport()->update(visualRect(model()->index(i, 0)));
                break;
            }
    }
}

// The entry's presence decides, not its time, so a row stays amber until stepMotion removes it.
bool WatchRowList::flashing(const QString& key) const {
    return m_flashUntil.contains(key);
}

// Amber goes before the colour of the change. The position must be valid in m_rows, m_keys and
// m_looks and have an item.
void WatchRowList::applyLook(int at) {
    const QString& key = m_keys.at(at);
    const QColor colour = flashing(key) ? kFlashColour : signColour(m_rows.at(at).netChange);
    const double scale = rowScale(key);
    Look& look = m_looks[at];
    QListWidgetItem* item = this->item(at);
    const Look now{colour.isValid() ? colour.rgba() : 0, colour.isValid(), scale};
    if (now.coloured != look.coloured || now.colour != look.colour || look.scale < 0)
        item->setForeground(colour.isValid() ? QBrush(colour) : QBrush());
    if (now.scale != look.scale) {
        // The row's height follows its font, so the whole entry shrinks.
        QFont f = font();
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * scale);
        else
            f.setPixelSize(qMax(1, qRound(f.pixelSize() * scale)));
        item->setFont(f);
    }
    look = now;
}

// A key not shown now is passed over; its scale stays in m_scales and is used when the row is next
// styled.
void WatchRowList::restyleKey(const QString& key) {
    const int at = m_at.value(key, -1);
    if (at >= 0 && at < count())
        applyLook(at);
}

void WatchRowList::setHighlighted(const QString& key) {
    // Naming the same key again must not restart its motion.
    if (key == m_highlighted)
        return;
    if (!m_highlighted.isEmpty())
        animateScale(m_highlighted, 1.0);
    m_highlighted = key;
    if (!key.isEmpty())
        animateScale(key, kHighlightScale);
}

// Each key keeps one tween, started from the present scale, so a row caught at 0.9 while shrinking
// grows back from 0.9. Halfway through the 1200 ms the curve stands at 0.875, which puts a
// shrinking row at about 0.869.
void WatchRowList::animateScale(const QString& key, double to) {
    ClockTween*& tween = m_scaleTweens[key];
    if (!tween)
        tween = new ClockTween(m_clock, this);
    // The size moves fast at first and settles slowly.
    tween->start(rowScale(key), to, kHighlightMs, QEasingCurve(QEasingCurve::OutCubic),
                 [this, key](double value) {
                     // Full size is stored as no entry, which rowScale reads as 1.0.
                     if (qFuzzyCompare(value, 1.0))
                         m_scales.remove(key);
                     else
                         m_scales[key] = value;
                     restyleKey(key);
                 });
}

void WatchRowList::scrollToRow(int position) {
    QListWidgetItem* target = item(position);
    if (!target)
        return;
    QScrollBar* bar = verticalScrollBar();
    // The item's top is relative to the viewport, so the bar's value is added. With the bar at
    // 200, a top of 150 gives 350, or 300 if that is the maximum; a row above the view has a
    // negative top.
    const int to =
        qBound(bar->minimum(), visualItemRect(target).top() + bar->value(), bar->maximum());
    m_scroll.start(bar->value(), to, kScrollMs, QEasingCurve(QEasingCurve::OutCubic),
                   [bar](double value) { bar->setValue(qRound(value)); });
}

} // namespace app::page_set::ui
