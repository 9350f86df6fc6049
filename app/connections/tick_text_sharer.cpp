#include "app/connections/tick_text_sharer.h"

#include "app/connections/symbol_key.h"

#include <cstring>

namespace app::connections {

namespace {
// Equal texts as QString's operator== reads them (code unit by code unit), inline: most
// fields of a tick are compared, and most of them differ in size or in their first units.
bool sameChars(const QString& a, const QString& b) {
    return a.size() == b.size() &&
           std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0;
}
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
    for (QString SymbolQuote::*field : kSymbolQuoteTexts) {
        QString& text = quote.*field;
        QString& before = last.*field;
        if (text.constData() == before.constData())
            continue; // already one buffer (or both without one)
        if (sameChars(text, before) && text.isNull() == before.isNull())
            text = before;
        else
            before = text;
    }
}

void TickTextSharer::share(DecodedFrame& frame) {
    if (!frame.preParsed)
        return;
    for (SymbolQuote& q : frame.quotes)
        share(q);
}

} // namespace app::connections
