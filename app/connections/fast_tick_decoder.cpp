#include "app/connections/fast_tick_decoder.h"

#include "app/connections/shared_text_builder.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app::connections {

namespace {
// Walks the frame's UTF-16 text by pointer. Keys and the kind are compared in place; only the
// tick items and the list id are copied out, the items of one list into one shared buffer.
class Scanner {
public:
    Scanner(QStringView s, SharedTextBuilder& items)
        : m_p(s.utf16())
        , m_end(s.utf16() + s.size())
        , m_items(items) {}

    bool eat(char16_t c) {
        skipBlanks();
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }
    bool peek(char16_t c) {
        skipBlanks();
        return m_p < m_end && *m_p == c;
    }
    bool atEnd() {
        skipBlanks();
        return m_p == m_end;
    }

    // Reads `text` (quotes and all) when it is spelled exactly so at the read position, as
    // senders spell keys and kinds; anything else, escapes included, is left to readShort().
    template <qsizetype N> bool eatPlain(const char16_t (&text)[N]) {
        skipBlanks();
        constexpr qsizetype n = N - 1; // without the literal's '\0'
        if (m_end - m_p < n)
            return false;
        for (qsizetype i = 0; i < n; ++i)
            if (m_p[i] != text[i])
                return false;
        m_p += n;
        return true;
    }

    // Reads a short string (a key, the kind) into `out`; false when broken or longer than
    // `out` holds, which no known key or kind is.
    template <qsizetype N> bool readShort(char16_t (&out)[N], qsizetype& size) {
        Small s{out, N, 0};
        if (!readStringTo(s) || s.overflow)
            return false;
        size = s.size;
        return true;
    }

    // Appends the string's unescaped text to `out` (a QString, a SharedTextBuilder or a
    // fixed buffer).
    template <typename Out> bool readStringTo(Out& out) {
        if (!eat(u'"'))
            return false;
        const char16_t* start = m_p;
        // Common case: no escapes, one copy of the whole run.
        for (;;) {
            while (m_p < m_end && *m_p != u'"' && *m_p != u'\\' && *m_p >= 0x20)
                ++m_p;
            if (m_p != start)
                out.append(QStringView(start, m_p - start));
            if (m_p == m_end || *m_p < 0x20)
                return false;
            if (*m_p++ == u'"')
                return true;
            const int code = readEscape();
            if (code < 0)
                return false;
            out.append(QChar(char16_t(code)));
            start = m_p;
        }
    }

    // The items of one tick list share one allocation (see SharedTextBuilder). The opening '['
    // has been read. The items are unescaped straight into the builder's room: no item is
    // longer unescaped than spelled, and each has two quotes for its one '\0', so the rest of
    // the frame's length is room enough, and the copy loop needs no bound of its own.
    bool readRestOfList(QStringList& out, SharedTextTail& tail) {
        m_items.clear();
        if (eat(u']')) {
            m_items.take(out, tail, 0);
            return true;
        }
        char16_t* w = m_items.room(m_end - m_p);
        skipBlanks();
        for (;;) {
            if (m_p == m_end || *m_p != u'"')
                return false;
            ++m_p;
            for (;;) {
                copyPlainRun(w);
                if (m_p == m_end || *m_p < 0x20)
                    return false;
                if (*m_p++ == u'"')
                    break;
                const int code = readEscape();
                if (code < 0)
                    return false;
                *w++ = char16_t(code);
            }
            w = m_items.endTextAt(w); // past the '\0' it writes
            // Items follow each other as ',"' where no blanks are sent between them.
            if (m_end - m_p >= 2 && m_p[0] == u',' && m_p[1] == u'"') {
                ++m_p;
                continue;
            }
            if (eat(u',')) {
                skipBlanks();
                continue;
            }
            if (!eat(u']'))
                return false;
            m_items.take(out, tail, kTailRoom);
            return true;
        }
    }

private:
    // Room after a list's items for a text made from them: a tick's change percentage, at most
    // "-9999999.99" and its '\0'.
    static constexpr qsizetype kTailRoom = 12;

    struct Small {
        char16_t* data;
        qsizetype capacity;
        qsizetype size;
        bool overflow = false;
        void append(QStringView t) {
            if (size + t.size() > capacity) {
                overflow = true;
                return;
            }
            std::copy(t.utf16(), t.utf16() + t.size(), data + size);
            size += t.size();
        }
        void append(QChar c) { append(QStringView(&c, 1)); }
    };

    // Copies the plain run at the read position (up to a quote, a backslash or a control
    // character) to `w`; both move past it. Eight characters at a time where the machine has
    // the instructions: a block is stored before it is checked, which the room allows (see
    // readRestOfList), as `w` never runs ahead of the read position's place in the room.
    void copyPlainRun(char16_t*& w) {
        const char16_t* p = m_p;
        char16_t* out = w;
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi16(u'"');
        const __m128i backslash = _mm_set1_epi16(u'\\');
        const __m128i lastControl = _mm_set1_epi16(0x1f);
        while (m_end - p >= 8) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), c);
            const __m128i control =
                _mm_cmpeq_epi16(_mm_subs_epu16(c, lastControl), _mm_setzero_si128());
            const __m128i stop = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi16(c, quote), _mm_cmpeq_epi16(c, backslash)), control);
            if (const int mask = _mm_movemask_epi8(stop)) {
                const int n = __builtin_ctz(unsigned(mask)) / 2;
                m_p = p + n;
                w = out + n;
                return;
            }
            p += 8;
            out += 8;
        }
#endif
        while (p < m_end) {
            const char16_t c = *p;
            if (c == u'"' || c == u'\\' || c < 0x20)
                break;
            *out++ = c;
            ++p;
        }
        m_p = p;
        w = out;
    }

    // The character of the escape after a '\\', or -1 for a broken one.
    int readEscape() {
        if (m_p == m_end)
            return -1;
        const char16_t e = *m_p++;
        if (e == u'u') {
            if (m_end - m_p < 4)
                return -1;
            int code = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexDigit(m_p[i]);
                if (digit < 0)
                    return -1;
                code = code * 16 + digit;
            }
            m_p += 4;
            return code;
        }
        static constexpr std::pair<char16_t, char16_t> kShort[] = {
            {u'"', u'"'},  {u'\\', u'\\'}, {u'/', u'/'},  {u'b', u'\b'},
            {u'f', u'\f'}, {u'n', u'\n'},  {u'r', u'\r'}, {u't', u'\t'}};
        for (const auto& [letter, character] : kShort)
            if (e == letter)
                return character;
        return -1;
    }
    static int hexDigit(char16_t c) {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return -1;
    }
    void skipBlanks() {
        // Anything above the space is no blank: one compare for what senders send.
        while (m_p < m_end && *m_p <= u' ' &&
               (*m_p == u' ' || *m_p == u'\t' || *m_p == u'\n' || *m_p == u'\r'))
            ++m_p;
    }

    const char16_t* m_p;
    const char16_t* m_end;
    SharedTextBuilder& m_items;
};
} // namespace

namespace {
enum class Key { Kind, Data, Id, I, Other, Broken };

// Keys as senders spell them are matched in place; any other spelling is read through its
// escapes, as the general decoder would.
Key readKey(Scanner& r) {
    if (r.eatPlain(u"\"t\""))
        return Key::Kind;
    if (r.eatPlain(u"\"d\""))
        return Key::Data;
    if (r.eatPlain(u"\"id\""))
        return Key::Id;
    if (r.eatPlain(u"\"i\""))
        return Key::I;
    char16_t chars[4];
    qsizetype size = 0;
    if (!r.readShort(chars, size))
        return Key::Broken;
    const QStringView k(chars, size);
    if (k == u"t")
        return Key::Kind;
    if (k == u"d")
        return Key::Data;
    if (k == u"id")
        return Key::Id;
    if (k == u"i")
        return Key::I;
    return Key::Other;
}

// The length of the tick kind read ("mf" 2, "mmf" 3), or 0 for any other text.
int readKind(Scanner& r) {
    if (r.eatPlain(u"\"mf\""))
        return 2;
    if (r.eatPlain(u"\"mmf\""))
        return 3;
    char16_t chars[4];
    qsizetype size = 0;
    if (!r.readShort(chars, size))
        return 0;
    const QStringView kind(chars, size);
    return kind == u"mf" ? 2 : kind == u"mmf" ? 3 : 0;
}
} // namespace

std::optional<TickFrameHead> readTickFrame(QStringView text, TickListReceiver& receiver) {
    // The items' builder keeps its room on this thread as the list does (see below): an "mmf"
    // frame's room outgrows the builder's own and would otherwise be allocated for each frame.
    thread_local SharedTextBuilder builder;
    Scanner r(text, builder);
    if (!r.eat(u'{'))
        return std::nullopt;
    TickFrameHead frame;
    // One list's room, reused from list to list and from frame to frame on this thread; what a
    // receiver leaves in it is let go of when the frame ends.
    thread_local QStringList room;
    QStringList& items = room;
    SharedTextTail tail;
    const auto release = qScopeGuard([&] {
        items.clear();
        builder.clear();
    });
    bool haveKind = false, haveData = false, haveId = false;
    do {
        const Key k = readKey(r);
        if (k == Key::Broken || !r.eat(u':'))
            return std::nullopt;
        if (k == Key::Kind && !haveKind) {
            // Literals: every frame names its kind without a buffer of its own to count.
            switch (readKind(r)) {
            case 2:
                frame.kind = QStringLiteral("mf");
                break;
            case 3:
                frame.kind = QStringLiteral("mmf");
                break;
            default:
                return std::nullopt;
            }
            haveKind = true;
        } else if (k == Key::Data && haveKind && !haveData) {
            if (!r.eat(u'['))
                return std::nullopt;
            if (frame.kind.size() == 2) {
                if (!r.readRestOfList(items, tail))
                    return std::nullopt;
                receiver.tickList(items, tail);
            } else if (!r.eat(u']')) {
                do {
                    if (!r.eat(u'[') || !r.readRestOfList(items, tail))
                        return std::nullopt;
                    receiver.tickList(items, tail);
                } while (r.eat(u','));
                if (!r.eat(u']'))
                    return std::nullopt;
            }
            haveData = true;
        } else if ((k == Key::Id || k == Key::I) && r.peek(u'"')) {
            QString id;
            if (!r.readStringTo(id))
                return std::nullopt;
            // "id" names the list when both are there, even when empty.
            if (k == Key::Id) {
                frame.listId = std::move(id);
                haveId = true;
            } else if (!haveId) {
                frame.listId = std::move(id);
            }
        } else {
            return std::nullopt; // a member this reader does not know: use the full decoder
        }
    } while (r.eat(u','));
    if (!r.eat(u'}') || !r.atEnd() || !haveKind || !haveData)
        return std::nullopt;
    return frame;
}

std::optional<TickFrame> decodeTickFrame(QStringView text) {
    struct Collect final : TickListReceiver {
        QVector<QStringList> ticks;
        void tickList(QStringList& items, SharedTextTail&) override {
            ticks.append(std::move(items));
        }
    } lists;
    auto head = readTickFrame(text, lists);
    if (!head)
        return std::nullopt;
    return TickFrame{std::move(head->kind), std::move(head->listId), std::move(lists.ticks)};
}

} // namespace app::connections
