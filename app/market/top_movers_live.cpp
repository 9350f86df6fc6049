/*
 * Holds the movers' quotes in ranked order and colours the cells that change. A tick overwrites
 * its row in place, marks the changed cells and arms two one-shot timers, one to announce the
 * change and one to rank again. Colours live in m_tones and their end times in m_marks, both by
 * row key and then field; marking a cell writes to both, and the sweep removes expired entries
 * from both together. Listeners learn of a change through bump, at once for a new or cleared list
 * and by timer for the rest.
 */
#include "app/market/top_movers_live.h"

#include "app/core/format/number_format.h"

#include <algorithm>
#include <optional>

namespace app::market {

namespace sq = connections;

namespace {

// Ties a field's name to a pointer to member, so that code holding only the name can read the
// value from a quote.
struct NamedField {
    const char* name;
    QString sq::SymbolQuote::*member;
};

// Every quote field by its name, for the columns and the flash comparison.
constexpr NamedField kNamedFields[] = {
    {"marketCode", &sq::SymbolQuote::marketCode},
    {"symbolCode", &sq::SymbolQuote::symbolCode},
    {"symbolName", &sq::SymbolQuote::symbolName},
    {"lastTradePrice", &sq::SymbolQuote::lastTradePrice},
    {"netChange", &sq::SymbolQuote::netChange},
    {"netChangePercentage", &sq::SymbolQuote::netChangePercentage},
    {"totalTrades", &sq::SymbolQuote::totalTrades},
    {"lastTradeVolume", &sq::SymbolQuote::lastTradeVolume},
    {"lastTradeTime", &sq::SymbolQuote::lastTradeTime},
    {"volume", &sq::SymbolQuote::volume},
    {"avgPrice", &sq::SymbolQuote::avgPrice},
    {"highPrice", &sq::SymbolQuote::highPrice},
    {"lowPrice", &sq::SymbolQuote::lowPrice},
    {"upperPrice", &sq::SymbolQuote::upperPrice},
    {"lowerPrice", &sq::SymbolQuote::lowerPrice},
    {"bidPrice", &sq::SymbolQuote::bidPrice},
    {"askPrice", &sq::SymbolQuote::askPrice},
    {"lastDayClosingPrice", &sq::SymbolQuote::lastDayClosingPrice},
    {"openPrice", &sq::SymbolQuote::openPrice},
    {"bidVolume", &sq::SymbolQuote::bidVolume},
    {"askVolume", &sq::SymbolQuote::askVolume},
    {"aggregateBuyVol", &sq::SymbolQuote::aggregateBuyVol},
    {"aggregateBuyPrice", &sq::SymbolQuote::aggregateBuyPrice},
    {"aggregateSellPrice", &sq::SymbolQuote::aggregateSellPrice},
    {"aggregateSellVol", &sq::SymbolQuote::aggregateSellVol},
};

// The fields compared on each tick, in order; the last trade's volume and time never flash.
constexpr const char* kFlashFields[] = {
    "lastTradePrice",
    "netChange",
    "netChangePercentage",
    "volume",
    "totalTrades",
    "highPrice",
    "lastDayClosingPrice",
    "openPrice",
    "upperPrice",
    "lowerPrice",
    "lowPrice",
    "bidPrice",
    "askPrice",
    "askVolume",
    "bidVolume",
    "aggregateBuyVol",
    "aggregateBuyPrice",
    "aggregateSellPrice",
    "aggregateSellVol",
    "avgPrice",
};

// The name is a ready QString, so storing it as a tone or mark key shares its data instead of
// converting the literal on every tick.
struct FlashField {
    QString name;
    QString sq::SymbolQuote::*member;
};

// The flash fields with their members, looked up once: thousands of ticks a second compare them.
const QList<FlashField>& flashFields() {
    // Built on the first call and kept for the life of the program. The outer loop runs over
    // kFlashFields, so the list has that order; a name without a match in kNamedFields would be
    // left out silently.
    static const QList<FlashField> fields = [] {
        QList<FlashField> out;
        for (const char* name : kFlashFields)
            for (const NamedField& f : kNamedFields)
                if (qstrcmp(name, f.name) == 0)
                    out.append({QString::fromLatin1(name), f.member});
        return out;
    }();
    return fields;
}

// Unreadable text counts as 0.
double valueOf(const QString& text) {
    return moverNumber(text);
}

// The market counts as well as the symbol: one symbol code in two markets makes two separate rows.
bool sameInstrument(const sq::SymbolQuote& a, const sq::SymbolQuote& b) {
    return a.marketCode == b.marketCode && a.symbolCode == b.symbolCode;
}

} // namespace

double moverNumber(QStringView text, bool* ok) {
    bool read = false;
    double v = 0;
    // If the plain reader yields nothing for "1,234.50", the comma branch turns it into "1234.50"
    // and reads 1234.5.
    if (const auto plain = core::readPlainDecimal(text)) {
        read = true;
        v = *plain;
    } else if (text.contains(u',')) {
        // Only a text that holds a comma is copied to drop it.
        v = text.toString().remove(u',').trimmed().toDouble(&read);
    } else {
        v = text.trimmed().toDouble(&read);
    }
    if (ok)
        *ok = read;
    return read ? v : 0.0;
}

// Walks the table from the start and matches the whole name, case included. Callers have to check
// for null before using the member.
QString sq::SymbolQuote::*quoteFieldMember(const QString& field) {
    for (const NamedField& f : kNamedFields)
        if (field == QLatin1String(f.name))
            return f.member;
    return nullptr;
}

QString quoteFieldText(const sq::SymbolQuote& quote, const QString& field) {
    const auto member = quoteFieldMember(field);
    return member ? quote.*member : QString();
}

TopMoversLiveRows::TopMoversLiveRows(engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock) {}

TopMoversLiveRows::~TopMoversLiveRows() {
    // An id is non-zero only while its timer is pending, since each callback zeroes its own. The
    // clock is held by reference and must outlive this object.
    for (engine::Clock::TimerId t : {m_sweepTimer, m_notifyTimer, m_resortTimer})
        if (t)
            m_clock.cancel(t);
}

// Always compares ascending on x and y, so the descending categories load the operands swapped.
// Advancers with a at 5 and b at 2 gives x = 2, y = 5 and -1: a comes first. Decliners with a at
// -5 and b at -2 gives x = -5, y = -2 and again -1, the deepest fall first. A category not named
// here, such as the initial "Leaders", ranks by volume, largest first.
int TopMoversLiveRows::compareTopMovers(const sq::SymbolQuote& a, const sq::SymbolQuote& b) const {
    double x = 0;
    double y = 0;
    if (m_category == QLatin1String("Advancers")) {
        x = valueOf(b.netChange);
        y = valueOf(a.netChange);
    } else if (m_category == QLatin1String("Advancers %")) {
        x = valueOf(b.netChangePercentage);
        y = valueOf(a.netChangePercentage);
    } else if (m_category == QLatin1String("Decliners")) {
        x = valueOf(a.netChange);
        y = valueOf(b.netChange);
    } else if (m_category == QLatin1String("Decliners %")) {
        x = valueOf(a.netChangePercentage);
        y = valueOf(b.netChangePercentage);
    } else {
        x = valueOf(b.volume);
        y = valueOf(a.volume);
    }
    if (x < y)
        return -1;
    if (x > y)
        return 1;
    // Equal figures fall back to the symbol code, so ties have a fixed order. The result is 0 only
    // when the codes match too, and the stable sort then keeps the incoming order.
    return QString::compare(a.symbolCode, b.symbolCode);
}

QList<sq::SymbolQuote> TopMoversLiveRows::ranked(QList<sq::SymbolQuote> rows) const {
    // Sorts the by-value parameter and leaves m_rows alone, which lets resortTopMovers compare the
    // old order with the new.
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const auto& a, const auto& b) { return compareTopMovers(a, b) < 0; });
    return rows;
}

QList<sq::SymbolQuote> TopMoversLiveRows::filteredRows() const {
    // A filter of blanks alone counts as no filter. Matches keep their ranked order.
    const QString text = m_filter.trimmed();
    if (text.isEmpty())
        return m_rows;
    QList<sq::SymbolQuote> out;
    for (const sq::SymbolQuote& q : m_rows)
        if (q.symbolCode.contains(text, Qt::CaseInsensitive))
            out.append(q);
    return out;
}

void TopMoversLiveRows::applyTopMoversRows(const QList<sq::SymbolQuote>& quotes) {
    // Tones and marks are left in place: they hang on row keys, not positions, so an instrument
    // that is also in the new list keeps its colour until it expires.
    m_rows = ranked(quotes);
    bump();
}

void TopMoversLiveRows::clear() {
    // The ids have to go back to 0 after the cancel, because the scheduling methods take a
    // non-zero id as a pending timer and would never arm again.
    for (engine::Clock::TimerId* t : {&m_sweepTimer, &m_notifyTimer, &m_resortTimer}) {
        if (*t)
            m_clock.cancel(*t);
        *t = 0;
    }
    m_rows.clear();
    m_tones.clear();
    m_marks.clear();
    bump();
}

void TopMoversLiveRows::applyTickToTopMoversRow(const sq::SymbolQuote& quote) {
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const sq::SymbolQuote& r) {
        return sameInstrument(r, quote);
    });
    if (it == m_rows.end())
        return;
    // Must run before the row is overwritten, since the old texts are read from that row.
    flashTopMoversCells(*it, quote);
    *it = quote;
    scheduleTopMoversNotify();
    scheduleTopMoversResort();
}

// Compares texts first and numbers second. "10.5" to "10.7" is a rise; "10" to "10.0" differs as
// text but not as a number and stays uncoloured.
void TopMoversLiveRows::flashTopMoversCells(const sq::SymbolQuote& old,
                                            const sq::SymbolQuote& now) {
    QStringList fields;
    QString key;
    CellTones* tones = nullptr;
    for (const FlashField& f : flashFields()) {
        const QString& oldText = old.*(f.member);
        const QString& newText = now.*(f.member);
        if (oldText == newText)
            continue;
        const double a = valueOf(oldText);
        const double b = valueOf(newText);
        // A 0 after a value is a missing figure, not a fall.
        if ((b == 0 && a != 0) || a == b)
            continue;
        // operator[] creates the entry, so it waits for the first cell that really changed; a row
        // without coloured cells then gets none. The pointer stays good through the loop because
        // m_tones gains no other row meanwhile.
        if (!tones) {
            key = now.key();
            tones = &m_tones[key];
        }
        fields << f.name;
        tones->insert(f.name, a <= b ? MoverCellTone::rise : MoverCellTone::fall);
    }
    if (!fields.isEmpty())
        markTopMoversCells(key, fields, kFlashMs);
}

void TopMoversLiveRows::markTopMoversCells(const QString& key, const QStringList& fields,
                                           int durationMs) {
    // A later mark replaces the earlier end time, even with a sooner one. A flash set at 1000 ms
    // ends at 4000; if the row climbs at 2000, its column cells take the climb tone and end at
    // 2600.
    const qint64 expiry = m_clock.monotonicMs() + durationMs;
    QHash<QString, qint64>& marks = m_marks[key];
    for (const QString& f : fields)
        marks.insert(f, expiry);
    scheduleTopMoversNotify();
    if (!m_sweepTimer) {
        // The clock has single shots only: the sweep re-arms itself while marks are left.
        m_sweepTimer = m_clock.singleShot(kSweepMs, this, [this] {
            // Zeroed before the sweep, which arms the next shot only when it finds no pending id.
            m_sweepTimer = 0;
            sweepTopMoversMarks();
        });
    }
}

void TopMoversLiveRows::sweepTopMoversMarks() {
    const qint64 now = m_clock.monotonicMs();
    bool removed = false;
    for (auto row = m_marks.begin(); row != m_marks.end();) {
        // Found once per row and reused for all its fields: the inner loop changes the row's own
        // tone map but not m_tones itself, so the iterator holds.
        auto tones = m_tones.find(row.key());
        for (auto it = row->begin(); it != row->end();) {
            // A mark ends when its time is reached, but its colour goes only at the next sweep, so
            // it can stay roughly kSweepMs longer.
            if (*it > now) {
                ++it;
                continue;
            }
            if (tones != m_tones.end())
                tones->remove(it.key());
            it = row->erase(it);
            removed = true;
        }
        if (tones != m_tones.end() && tones->isEmpty())
            m_tones.erase(tones);
        if (row->isEmpty())
            row = m_marks.erase(row);
        else
            ++row;
    }
    // Sweeps that remove nothing stay silent; otherwise the table would refresh about ten times a
    // second for as long as a colour is shown.
    if (removed)
        scheduleTopMoversNotify();
    if (!m_marks.isEmpty() && !m_sweepTimer)
        m_sweepTimer = m_clock.singleShot(kSweepMs, this, [this] {
            m_sweepTimer = 0;
            sweepTopMoversMarks();
        });
}

void TopMoversLiveRows::scheduleTopMoversNotify() {
    // The first request sets the moment and later ones join it, so steady ticks cannot push it
    // back. Requests at 0, 10 and 35 ms give one bump at 40.
    if (m_notifyTimer)
        return;
    m_notifyTimer = m_clock.singleShot(kNotifyMs, this, [this] {
        // Cleared before bump, so that a listener which causes another change can schedule the
        // next notice.
        m_notifyTimer = 0;
        bump();
    });
}

void TopMoversLiveRows::scheduleTopMoversResort() {
    // Also counted from the first request: ticks at 0 and 300 ms are both ranked at 350.
    if (m_resortTimer)
        return;
    m_resortTimer = m_clock.singleShot(kResortMs, this, [this] {
        m_resortTimer = 0;
        resortTopMovers();
    });
}

void TopMoversLiveRows::resortTopMovers() {
    // While the user filters the table the ranking stays as it is.
    if (m_rows.size() < 2 || !m_filter.trimmed().isEmpty())
        return;
    const QList<sq::SymbolQuote> sorted = ranked(m_rows);
    bool same = true;
    for (qsizetype i = 0; i < sorted.size() && same; ++i)
        same = sameInstrument(sorted[i], m_rows[i]);
    // An unchanged order ends here, before a highlight or notice is made. The ticks' new texts
    // have their own notice already.
    if (same)
        return;
    QHash<QString, qsizetype> oldPlace;
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        oldPlace.insert(m_rows[i].key(), i);
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const QString key = sorted[i].key();
        const auto was = oldPlace.constFind(key);
        // Only a smaller index is a climb: from place 4 to 1 is highlighted, from 1 to 2 is not.
        if (was == oldPlace.constEnd() || *was <= i)
            continue;
        // The climb tone covers every column field and replaces a rise or fall still showing
        // there.
        CellTones& tones = m_tones[key];
        for (const QString& f : std::as_const(m_columnFields))
            tones.insert(f, MoverCellTone::climb);
        markTopMoversCells(key, m_columnFields, kClimbMs);
    }
    m_rows = sorted;
    scheduleTopMoversNotify();
}

void TopMoversLiveRows::bump() {
    // Counted up before the signal, so a listener that calls revision() reads the number it was
    // sent.
    ++m_revision;
    Q_EMIT revisionChanged(m_revision);
}

} // namespace app::market
