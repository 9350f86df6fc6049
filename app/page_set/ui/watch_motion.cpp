#include "app/page_set/ui/watch_motion.h"

#include "app/core/format/number_format.h"
#include "app/page_set/page_set_watch_lists.h"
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
    stop();
}

void ClockTween::start(double from, double to, int durationMs, const QEasingCurve& curve,
                       std::function<void(double)> apply) {
    stop();
    m_from = from;
    m_to = to;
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

void ClockTween::step() {
    m_timer = 0;
    const qint64 elapsed = m_clock.monotonicMs() - m_startMs;
    const double t = qBound(0.0, double(elapsed) / double(m_durationMs), 1.0);
    const double value = t >= 1.0 ? m_to : m_from + (m_to - m_from) * m_curve.valueForProgress(t);
    // The last step falls exactly on the end, so the end value is shown on time.
    if (t < 1.0)
        m_timer = m_clock.singleShot(int(qMin<qint64>(kStepMs, m_durationMs - elapsed)), this,
                                     [this] { step(); });
    if (m_apply)
        m_apply(value);
}

namespace {

QColor signColour(const QString& change) {
    const double v = change.toDouble();
    if (v > 0)
        return QColor(0x1e, 0x9e, 0x50);
    if (v < 0)
        return QColor(0xd2, 0x32, 0x32);
    return {};
}

constexpr double kBoxFlashShare = 0.3;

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
        if (!row) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const ui_kit::ui::ThemeColors c = ui_kit::ui::ThemeColors::of(m_list);
        const QString key = row->key();
        FavouriteCardLook look;
        look.lastPrice = m_list->lastPriceColour(key);
        for (int b = 0; b < WatchRowList::kBoxCount; ++b)
            look.boxes[b] = m_list->boxColour(key, WatchRowList::QuoteBox(b));
        look.logo = m_list->logoImage(row->symbolImg);
        look.selected = option.state.testFlag(QStyle::State_Selected);
        const QFont font = index.data(Qt::FontRole).value<QFont>();
        if (m_list->quoteBoxes())
            paintFavouriteCard(*p, option.rect, font, *row, look, c);
        else
            paintShortSymbolCard(*p, option.rect, font, *row, look, c);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int line = QFontMetrics(index.data(Qt::FontRole).value<QFont>()).height();
        return QSize(option.rect.width(), m_list->quoteBoxes() ? favouriteCardHeight(line)
                                                               : shortSymbolCardHeight(line));
    }

private:
    WatchRowList* m_list;
};

} // namespace

WatchRowList::WatchRowList(engine::Clock& clock, QWidget* parent)
    : QListWidget(parent)
    , m_clock(clock)
    , m_boxBlend(clock)
    , m_scroll(clock) {
    // Rows of different heights (the highlighted one is smaller) scroll by pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new FavouriteCardDelegate(this));
}

void WatchRowList::showRows(const QVector<Row>& rows) {
    const qint64 now = m_clock.monotonicMs();
    for (const Row& r : rows) {
        const QString key = r.key();
        const auto shown = m_shownPrice.constFind(key);
        if (shown != m_shownPrice.constEnd() && *shown != r.lastTradePrice) {
            m_flashUntil[key] = now + kFlashMs;
            m_clock.singleShot(kFlashMs, this, [this, key] {
                // A later change of the same row keeps it amber for its own second.
                const auto until = m_flashUntil.constFind(key);
                if (until == m_flashUntil.constEnd() || *until > m_clock.monotonicMs())
                    return;
                m_flashUntil.erase(until);
                restyleKey(key); // its own row only: a second of ticks ends hundreds of flashes
            });
        }
        m_shownPrice[key] = r.lastTradePrice;
        if (m_quoteBoxes) {
            // Only a row whose quote moved had a tick; the others keep their flashes.
            const auto before = m_shownQuote.constFind(key);
            if (before != m_shownQuote.constEnd() && !(*before == r))
                flashBoxes(r, *before);
            m_shownQuote[key] = r;
        }
    }
    m_rows = rows;
    // The rows are written over in place: a tick must not replace the item under a press, a
    // double click or the keyboard's current row, nor move the selection or the scroll.
    const int keep = currentRow();
    while (count() > rows.size())
        delete takeItem(count() - 1);
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows.at(i);
        QListWidgetItem* item = this->item(i);
        if (!item)
            item = new QListWidgetItem(this);
        const QString text = watch_lists::symbolRowText(r);
        if (item->text() != text)
            item->setText(text);
        if (item->data(kKeyRole).toString() != r.key())
            item->setData(kKeyRole, r.key());
        if (m_quoteBoxes) {
            const QStringList boxes{
                core::formatQuantity(r.bidVolume), core::formatAmount(r.bidPrice),
                core::formatQuantity(r.askVolume), core::formatAmount(r.askPrice)};
            if (item->data(kBoxTextsRole).toStringList() != boxes)
                item->setData(kBoxTextsRole, boxes);
        }
        applyLook(item, i);
    }
    if (keep >= 0 && keep < count() && currentRow() != keep)
        setCurrentRow(keep);
}

void WatchRowList::forgetPrices() {
    m_shownPrice.clear();
    m_flashUntil.clear();
    m_shownQuote.clear();
    m_boxes.clear();
}

void WatchRowList::setQuoteBoxes(bool on) {
    m_quoteBoxes = on;
    scheduleDelayedItemsLayout(); // the cards change height
}

const WatchRowList::Row* WatchRowList::rowAt(int position) const {
    return position >= 0 && position < m_rows.size() ? &m_rows.at(position) : nullptr;
}

QColor WatchRowList::lastPriceColour(const QString& key) const {
    if (flashing(key))
        return kFlashColour;
    for (const Row& r : m_rows)
        if (r.key() == key)
            // A favourite card returns to the colour of the change, a short row to that of
            // its percentage.
            return QColor::fromRgba(ui_kit::display_rules::signColorForValue(
                m_quoteBoxes ? r.netChange : r.netChangePercentage,
                ui_kit::ui::ThemeColors::of(this).light));
    return {};
}

void WatchRowList::setLogoCache(core::LogoImageCache* cache) {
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

QColor WatchRowList::boxFlash(const QString& key, QuoteBox box) const {
    const auto boxes = m_boxes.constFind(key);
    return boxes == m_boxes.constEnd() ? QColor(Qt::transparent) : (*boxes)[int(box)].colour;
}

QColor WatchRowList::boxColour(const QString& key, QuoteBox box) const {
    const auto boxes = m_boxes.constFind(key);
    return boxes == m_boxes.constEnd() ? QColor(Qt::transparent) : drawnColour((*boxes)[int(box)]);
}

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
    m_boxBlend.start(0, 1, kBoxBlendMs, QEasingCurve(QEasingCurve::Linear),
                     [this](double) { viewport()->update(); });
}

void WatchRowList::flashBoxes(const Row& now, const Row& before) {
    const ui_kit::ui::ThemeColors c = ui_kit::ui::ThemeColors::of(this);
    const QString key = now.key();
    const qint64 until = m_clock.monotonicMs() + kFlashMs;
    std::array<BoxState, kBoxCount>& boxes = m_boxes[key];
    for (int b = 0; b < kBoxCount; ++b) {
        BoxState& state = boxes[b];
        switch (watch_lists::boxFlashFor(boxText(now, b), boxText(before, b))) {
        case watch_lists::BoxFlash::clear:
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
        m_clock.singleShot(kFlashMs, this, [this, key, b] {
            // A later change of the same box keeps it for its own second.
            const auto found = m_boxes.find(key);
            if (found == m_boxes.end() || (*found)[b].until == 0 ||
                (*found)[b].until > m_clock.monotonicMs())
                return;
            (*found)[b].until = 0;
            setBoxColour((*found)[b], Qt::transparent);
        });
    }
}

bool WatchRowList::flashing(const QString& key) const {
    return m_flashUntil.contains(key);
}

void WatchRowList::applyLook(QListWidgetItem* item, int at) const {
    // The caller knows the row: asking the list for an item's row walks the items.
    const QString key = item->data(kKeyRole).toString();
    const QColor colour =
        flashing(key)
            ? kFlashColour
            : signColour(at >= 0 && at < m_rows.size() ? m_rows.at(at).netChange : QString());
    item->setForeground(colour.isValid() ? QBrush(colour) : QBrush());
    // The row's height follows its font, so the whole entry shrinks.
    QFont f = font();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * rowScale(key));
    else
        f.setPixelSize(qMax(1, qRound(f.pixelSize() * rowScale(key))));
    item->setFont(f);
}

void WatchRowList::restyleKey(const QString& key) {
    // Matched on the shown rows' codes, without making each row's key.
    const auto isKey = [&key](const Row& r) {
        const qsizetype m = r.marketCode.size();
        return key.size() == m + 1 + r.symbolCode.size() && key.startsWith(r.marketCode) &&
               key.at(m) == u'_' && key.endsWith(r.symbolCode);
    };
    for (int i = 0; i < count() && i < m_rows.size(); ++i)
        if (isKey(m_rows.at(i)))
            applyLook(item(i), i);
}

void WatchRowList::setHighlighted(const QString& key) {
    if (key == m_highlighted)
        return;
    if (!m_highlighted.isEmpty())
        animateScale(m_highlighted, 1.0);
    m_highlighted = key;
    if (!key.isEmpty())
        animateScale(key, kHighlightScale);
}

void WatchRowList::animateScale(const QString& key, double to) {
    ClockTween*& tween = m_scaleTweens[key];
    if (!tween)
        tween = new ClockTween(m_clock, this);
    // The size moves fast at first and settles slowly.
    tween->start(rowScale(key), to, kHighlightMs, QEasingCurve(QEasingCurve::OutCubic),
                 [this, key](double value) {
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
    const int to =
        qBound(bar->minimum(), visualItemRect(target).top() + bar->value(), bar->maximum());
    m_scroll.start(bar->value(), to, kScrollMs, QEasingCurve(QEasingCurve::OutCubic),
                   [bar](double value) { bar->setValue(qRound(value)); });
}

} // namespace app::page_set::ui
