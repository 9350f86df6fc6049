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
    // Every quote of a pre-parsed tick frame; other frames are left alone. The frame's quote
    // list is also held here until the key's tick after next: by then the UI thread has
    // replaced or delivered it, so this thread lets go of it last and frees it where it was
    // allocated. Freed on the UI thread instead, every frame's blocks would go back to this
    // thread's heap under its lock, while this thread takes new ones from it.
    void share(DecodedFrame& frame);

    qsizetype keyCount() const { return m_last.size(); }

private:
    struct Kept {
        SymbolQuote last;              // the key's last tick
        QVector<SymbolQuote> lists[2]; // the frames' lists of its last two ticks, newest first
    };
    Kept& shareQuote(SymbolQuote& quote);

    QHash<QString, Kept> m_last; // market + "_" + symbol
    QString m_keyBuffer;
};

} // namespace app::connections
