#include "app/connections/tick_text_sharer.h"

#include "app/connections/symbol_key.h"

#include <new>

namespace app::connections {

namespace {
// Equal texts as QString's operator== reads them (code unit by code unit), inline: most
// fields of a tick are compared, and most of them differ in size or in their first units.
bool sameChars(const QString::DataPointer& a, const QString::DataPointer& b) {
    if (a.size != b.size)
        return false;
    const char16_t* x = a.data();
    const char16_t* y = b.data();
    for (qsizetype i = 0; i < a.size; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

// A tick's texts share a couple of buffers (its own list's, an earlier tick's), so the
// references the walk over its fields gives and takes are counted here and each buffer's count
// moves once at the end: a few locked instructions per tick instead of two per field. Until
// then every buffer counted stays held by a text of the quote or of the stored tick, so none can
// reach zero early, whatever another thread lets go of meanwhile.
class BatchedAssign {
public:
    BatchedAssign() = default;
    BatchedAssign(const BatchedAssign&) = delete;
    BatchedAssign& operator=(const BatchedAssign&) = delete;
    ~BatchedAssign() {
        // Gains before losses, so that no count passes through zero.
        for (int i = 0; i < m_count; ++i)
            if (m_changes[i].delta > 0)
                m_changes[i].header->ref_.fetchAndAddRelaxed(m_changes[i].delta);
        for (int i = 0; i < m_count; ++i) {
            const Change& c = m_changes[i];
            if (c.delta < 0 && c.header->ref_.fetchAndAddOrdered(c.delta) == -c.delta)
                QTypedArrayData<char16_t>::deallocate(c.header);
        }
    }

    // to = from, with the two counts noted instead of moved.
    void assign(QString::DataPointer& to, QString::DataPointer& from) {
        note(from.d_ptr(), +1, m_lastGain);
        note(to.d_ptr(), -1, m_lastLoss);
        // Written over in place: the reference `to` held is given back in the destructor.
        new (&to) QString::DataPointer(from.d_ptr(), from.data(), from.size);
    }

private:
    struct Change {
        QTypedArrayData<char16_t>* header;
        int delta;
    };
    // `last` is where the previous gain (or loss) was noted: fields next to each other mostly
    // lie in one buffer, the gains in one and the losses in another, so it is looked at first.
    void note(QTypedArrayData<char16_t>* header, int delta, int& last) {
        if (!header)
            return; // a literal's text, never counted
        if (last < m_count && m_changes[last].header == header) {
            m_changes[last].delta += delta;
            return;
        }
        for (int i = 0; i < m_count; ++i) {
            if (m_changes[i].header == header) {
                m_changes[i].delta += delta;
                last = i;
                return;
            }
        }
        last = m_count;
        m_changes[m_count++] = Change{header, delta};
    }
    // Each field notes two buffers at most.
    Change m_changes[2 * kSymbolQuoteTexts.size()];
    int m_count = 0;
    int m_lastGain = 0;
    int m_lastLoss = 0;
};
} // namespace

void TickTextSharer::share(SymbolQuote& quote) {
    shareQuote(quote);
}

TickTextSharer::Kept& TickTextSharer::shareQuote(SymbolQuote& quote) {
    symbol_key::writeLookupKey(m_keyBuffer, quote.marketCode, quote.symbolCode);
    auto it = m_last.find(m_keyBuffer);
    if (it == m_last.end()) {
        if (m_last.size() >= kMaxKeys)
            m_last.clear(); // keys come back within a tick or two; the table stays bounded
        return *m_last.insert(m_keyBuffer, Kept{quote, {}});
    }
    Kept& kept = *it;
    SymbolQuote& last = kept.last;
    BatchedAssign texts;
    for (QString SymbolQuote::*field : kSymbolQuoteTexts) {
        QString::DataPointer& text = (quote.*field).data_ptr();
        QString::DataPointer& before = (last.*field).data_ptr();
        if (text.data() == before.data())
            continue; // already one buffer (or both without one)
        if (sameChars(text, before) && text.isNull() == before.isNull())
            texts.assign(text, before);
        else
            texts.assign(before, text);
    }
    return kept;
}

void TickTextSharer::share(DecodedFrame& frame) {
    if (!frame.preParsed)
        return;
    for (SymbolQuote& q : frame.quotes) {
        Kept& kept = shareQuote(q);
        kept.lists[1] = std::move(kept.lists[0]); // the tick before last's list, let go of here
        kept.lists[0] = frame.quotes;
    }
}

} // namespace app::connections
