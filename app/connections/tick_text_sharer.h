#pragma once

#include "app/connections/feed_dispatcher.h"
#include "app/connections/symbol_quote.h"

#include <QHash>
#include <QString>

namespace app::connections {

// Runs beside the decoder, on its thread: a text of a decoded tick that equals the same field of
// the key's previous tick is replaced by that previous text, so a field that did not move shares
// one buffer from tick to tick. The values never change; what changes is where the buffers die:
// the UI thread, replacing a row's quote or a tick of the 40 ms window, drops a reference to a
// text the decoder still holds rather than freeing it, and frees only the texts that moved.
class TickTextSharer {
public:
    static constexpr qsizetype kMaxKeys = 20000;

    void share(SymbolQuote& quote);
    // Every quote of a pre-parsed tick frame; other frames are left alone.
    void share(DecodedFrame& frame);

    qsizetype keyCount() const { return m_last.size(); }

private:
    QHash<QString, SymbolQuote> m_last; // market + "_" + symbol -> its last tick
    QString m_keyBuffer;
};

} // namespace app::connections
