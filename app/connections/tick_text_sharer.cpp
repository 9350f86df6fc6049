#include "app/connections/tick_text_sharer.h"

#include "app/connections/symbol_key.h"

#include <QVarLengthArray>
#include <new>

namespace app::connections {

namespace {
// Equal texts as QString's operator== reads them (code unit by code unit), inline: most
// fields of a tick are compared, and most of them differ in size or in their first units.
bool sameChars(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i)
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
        for (const Change& c : m_changes)
            if (c.delta > 0)
                c.header->ref_.fetchAndAddRelaxed(c.delta);
        for (const Change& c : m_changes)
            if (c.delta < 0 && c.header->ref_.fetchAndAddOrdered(c.delta) == -c.delta)
                QTypedArrayData<char16_t>::deallocate(c.header);
    }

    // to = from, with the two counts noted instead of moved.
    void assign(QString& to, QString& from) {
        QString::DataPointer& t = to.data_ptr();
        QString::DataPointer& f = from.data_ptr();
        note(f.d_ptr(), +1);
        note(t.d_ptr(), -1);
        // Written over in place: the reference `to` held is given back in the destructor.
        new (&t) QString::DataPointer(f.d_ptr(), f.data(), f.size);
    }

private:
    struct Change {
        QTypedArrayData<char16_t>* header;
        int delta;
    };
    void note(QTypedArrayData<char16_t>* header, int delta) {
        if (!header)
            return; // a literal's text, never counted
        for (Change& c : m_changes) {
            if (c.header == header) {
                c.delta += delta;
                return;
            }
        }
        m_changes.append(Change{header, delta});
    }
    QVarLengthArray<Change, 8> m_changes;
};
} // namespace

void TickTextSharer::share(SymbolQuote& quote) {
    symbol_key::writeLookupKey(m_keyBuffer, quote.marketCode, quote.symbolCode);
    auto it = m_last.find(m_keyBuffer);
    if (it == m_last.end()) {
        if (m_last.size() >= kMaxKeys)
            m_last.clear(); // keys come back within a tick or two; the table stays bounded
        m_last.insert(m_keyBuffer, quote);
        return;
    }
    SymbolQuote& last = *it;
    BatchedAssign texts;
    for (QString SymbolQuote::*field : kSymbolQuoteTexts) {
        QString& text = quote.*field;
        QString& before = last.*field;
        if (text.constData() == before.constData())
            continue; // already one buffer (or both without one)
        if (sameChars(text, before) && text.isNull() == before.isNull())
            texts.assign(text, before);
        else
            texts.assign(before, text);
    }
}

void TickTextSharer::share(DecodedFrame& frame) {
    if (!frame.preParsed)
        return;
    for (SymbolQuote& q : frame.quotes)
        share(q);
}

} // namespace app::connections
