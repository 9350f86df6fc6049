/*
 * Slides rows with one shared tween: each moved row keeps a start offset, and its drawn offset is
 * that value times one minus the tween's progress. The tween's value changes are passed on as
 * frame.
 */
#include "app/market/top_movers_row_slide.h"

#include "app/ui_kit/paint_math/clock_tween.h"

namespace app::market {

using ui_kit::paint_math::ClockTween;

TopMoversRowSlide::TopMoversRowSlide(engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_run(new ClockTween(clock, kSlideMs, ClockTween::easeInOutCubic(), 1, this)) {
    connect(m_run, &ClockTween::valueChanged, this, &TopMoversRowSlide::frame);
}

void TopMoversRowSlide::reorder(const QStringList& before, const QStringList& after) {
    QHash<QString, int> was;
    for (int i = 0; i < before.size(); ++i)
        was.insert(before.at(i), i);
    QHash<QString, double> from;
    for (int i = 0; i < after.size(); ++i) {
        const QString& key = after.at(i);
        const auto old = was.constFind(key);
        if (old == was.constEnd())
            continue;
        // Where the row is drawn now (its old place and what is left of its slide there),
        // seen from its new place.
        const double offset = (*old - i) + offsetRows(key);
        // A row at rest going from place 5 to 2 starts at 3. Halfway, with 1.5 left, a move to
        // place 1 gives (2 - 1) + 1.5 = 2.5.
        if (offset != 0)
            from.insert(key, offset);
    }
    // Replaced only after the loop, whose offsetRows calls still need the old offsets and
    // progress.
    m_from = std::move(from);
    if (m_from.isEmpty()) {
        m_run->jumpTo(1);
        return;
    }
    m_run->jumpTo(0);
    m_run->animateTo(1);
}

void TopMoversRowSlide::settle() {
    m_from.clear();
    m_run->jumpTo(1);
}

double TopMoversRowSlide::offsetRows(const QString& key) const {
    const auto from = m_from.constFind(key);
    return from == m_from.constEnd() ? 0 : *from * (1 - m_run->value());
}

bool TopMoversRowSlide::isSliding() const {
    return m_run->isRunning();
}

} // namespace app::market
