/*
 * Draws turning columns of text and joins up to five of them into a date and time. Keys, wheel,
 * drags and clicks end in setCurrentIndex, which clamps the index and signals only a real change.
 * The sheet body answers such a signal by reading its columns afresh, after fitting the day column
 * to the month, and reports the result if it differs from the last one.
 */
#include "app/ui_kit/ui/controls/date_wheel.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace app::ui_kit::ui {

// The inner max keeps the upper bound from falling below 0 for an empty list; the index is then 0
// and currentText gives an empty string.
WheelColumn::WheelColumn(const QStringList& entries, int current, QWidget* parent)
    : QWidget(parent)
    , m_entries(entries)
    , m_current(std::clamp(current, 0, std::max(0, int(entries.size()) - 1))) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
}

// The signal tells of a moved index, not of new texts. Cutting 31 entries to 30 with index 30
// gives index 29 and a signal; index 10 stays and nothing is sent.
void WheelColumn::setEntries(const QStringList& entries, int current) {
    m_entries = entries;
    const int clamped = std::clamp(current, 0, std::max(0, int(entries.size()) - 1));
    const bool moved = clamped != m_current;
    m_current = clamped;
    update();
    if (moved)
        Q_EMIT currentIndexChanged(m_current);
}

void WheelColumn::setCurrentIndex(int index) {
    index = std::clamp(index, 0, std::max(0, count() - 1));
    if (index == m_current)
        return;
    m_current = index;
    update();
    Q_EMIT currentIndexChanged(index);
}

QSize WheelColumn::sizeHint() const {
    // Measured in the font of the middle row, the largest and boldest one painted.
    const QFontMetrics fm(kitFont(this, 16, 600));
    int w = 40;
    for (const QString& e : m_entries)
        w = std::max(w, fm.horizontalAdvance(e) + 20);
    return QSize(w, kRowHeight * 5);
}

void WheelColumn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const double mid = height() / 2.0;
    const QRectF band(0, mid - kRowHeight / 2.0, width(), kRowHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(t.muted, hasFocus() ? 0.22 : 0.14));
    p.drawRect(band);
    // One row more than half the height needs, so that rows cut by the edge are drawn too: at a
    // height of 160, mid is 80 and ceil(2.5) + 1 gives 4 rows each way.
    const int reach = int(std::ceil(mid / kRowHeight)) + 1;
    for (int k = -reach; k <= reach; ++k) {
        const int i = m_current + k;
        if (i < 0 || i >= count())
            continue;
        // Entries further from the middle are smaller and fainter, as on a turning drum.
        const double fall = std::min(1.0, std::abs(k) / 3.0);
        // One row from the middle the size is 15 and the opacity 0.65; from three rows on they
        // stay at 13 and 0.25.
        p.setFont(kitFont(this, 16 - 3 * fall, k == 0 ? 600 : 400));
        p.setPen(k == 0 ? t.text : withAlpha(t.text, 0.85 - 0.6 * fall));
        p.drawText(QRectF(0, mid + (k - 0.5) * kRowHeight, width(), kRowHeight), Qt::AlignCenter,
                   m_entries[i]);
    }
}

void WheelColumn::keyPressEvent(QKeyEvent* e) {
    // The sums may run past either end, as Page Down near the last entry does; setCurrentIndex
    // clamps them.
    switch (e->key()) {
    case Qt::Key_Up:
        setCurrentIndex(m_current - 1);
        break;
    case Qt::Key_Down:
        setCurrentIndex(m_current + 1);
        break;
    case Qt::Key_PageUp:
        setCurrentIndex(m_current - 5);
        break;
    case Qt::Key_PageDown:
        setCurrentIndex(m_current + 5);
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        setCurrentIndex(count() - 1);
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

void WheelColumn::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    // One event moves one entry, however large its delta; a negative delta goes to the next entry.
    if (dy != 0)
        setCurrentIndex(m_current + (dy < 0 ? 1 : -1));
    e->accept();
}

void WheelColumn::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    m_dragY = int(e->position().y());
    m_dragMoved = 0;
}

void WheelColumn::mouseMoveEvent(QMouseEvent* e) {
    if (m_dragY < 0)
        return;
    // Dragging up by a row's height brings the next entry into the middle.
    const int dy = int(e->position().y()) - m_dragY;
    // The division drops the part of a row not yet covered, and m_dragY moves on by whole rows
    // only, so the rest counts towards the next step. A drag of 70 upwards gives dy -70 and steps
    // -2: the index grows by 2 and 6 are left over.
    const int steps = dy / kRowHeight;
    if (steps != 0) {
        setCurrentIndex(m_current - steps);
        m_dragY += steps * kRowHeight;
        m_dragMoved += std::abs(steps);
    }
}

void WheelColumn::mouseReleaseEvent(QMouseEvent* e) {
    if (m_dragY >= 0 && m_dragMoved == 0) {
        // A click above or below the band picks that entry.
        const double offset = (e->position().y() - height() / 2.0) / kRowHeight;
        // Rounds to the nearest row: 40 below the middle is 1.25 rows and picks the next entry,
        // while less than 16 off gives 0 and changes nothing.
        setCurrentIndex(m_current + int(std::lround(offset)));
    }
    m_dragY = -1;
}

namespace {
QStringList numbers(int from, int to, int width) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return out;
}
} // namespace

// An invalid initial value becomes 1 January 2000, 00:00. Columns that the mode leaves out stay
// null, and readColumns relies on that to tell which parts it may read.
DateWheelSheetBody::DateWheelSheetBody(const QDateTime& initial, WheelDateMode mode,
                                       std::function<void(const QDateTime&)> onChange,
                                       QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_current(initial.isValid() ? initial : QDateTime(QDate(2000, 1, 1), QTime(0, 0)))
    , m_onChange(std::move(onChange)) {
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(4);
    const QDate d = m_current.date();
    if (mode != WheelDateMode::time) {
        // Index 0 of the year column stands for this year, so the same value turns indexes back
        // into years later. 2024 gives 1924 and index 100; year 60 is held at 1 and gives index
        // 59.
        m_firstYear = std::max(1, d.year() - kYearsBefore);
        QStringList months;
        // The C locale gives English month names whatever language the system uses.
        const QLocale c = QLocale::c();
        for (int m = 1; m <= 12; ++m)
            months << c.monthName(m, QLocale::ShortFormat);
        m_day = new WheelColumn(numbers(1, d.daysInMonth(), 2), d.day() - 1, this);
        m_month = new WheelColumn(months, d.month() - 1, this);
        m_year = new WheelColumn(numbers(m_firstYear, d.year() + kYearsAfter, 4),
                                 d.year() - m_firstYear, this);
        for (WheelColumn* c2 : {m_day, m_month, m_year})
            row->addWidget(c2, 1);
    }
    if (mode != WheelDateMode::date) {
        const QTime t = m_current.time();
        m_hour = new WheelColumn(numbers(0, 23, 2), t.hour(), this);
        m_minute = new WheelColumn(numbers(0, 59, 2), t.minute(), this);
        row->addWidget(m_hour, 1);
        row->addWidget(m_minute, 1);
    }
    for (WheelColumn* c : {m_day, m_month, m_year, m_hour, m_minute}) {
        if (c)
            connect(c, &WheelColumn::currentIndexChanged, this, [this] { readColumns(); });
    }
}

void DateWheelSheetBody::refillDays() {
    const int year = m_firstYear + m_year->currentIndex();
    const int days = QDate(year, m_month->currentIndex() + 1, 1).daysInMonth();
    if (m_day->count() != days) {
        // This runs inside readColumns, which reads the day column right afterwards; a signal from
        // here would enter readColumns a second time.
        const QSignalBlocker block(m_day);
        // A day past the month's end moves to its last day (31 March to 30 April).
        m_day->setEntries(numbers(1, days, 2), std::min(m_day->currentIndex(), days - 1));
    }
}

void DateWheelSheetBody::readColumns() {
    // Parts without a column keep their old value, so a date picker leaves the time of day alone
    // and a time picker the date.
    QDate date = m_current.date();
    QTime time = m_current.time();
    if (m_year) {
        // The days must be fitted before they are read: with 31 still chosen, a turn to April
        // would make an invalid date.
        refillDays();
        date = QDate(m_firstYear + m_year->currentIndex(), m_month->currentIndex() + 1,
                     m_day->currentIndex() + 1);
    }
    if (m_hour)
        time = QTime(m_hour->currentIndex(), m_minute->currentIndex());
    const QDateTime next(date, time);
    if (next == m_current)
        return;
    m_current = next;
    if (m_onChange)
        m_onChange(m_current);
}

} // namespace app::ui_kit::ui
