#include "app/connections/fast_tick_decoder.h"

#include "app/connections/shared_text_builder.h"

#include <algorithm>

namespace app::connections {

namespace {
// Walks the frame's UTF-16 text by pointer. Keys and the kind are compared in place; only the
// tick items and the list id are copied out, the items of one list into one shared buffer.
class Scanner {
public:
    explicit Scanner(QStringView s)
        : m_p(s.utf16())
        , m_end(s.utf16() + s.size()) {}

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
            if (m_p == m_end)
                return false;
            const char16_t e = *m_p++;
            switch (e) {
            case u'"':
            case u'\\':
            case u'/':
                out.append(QChar(e));
                break;
            case u'b':
                out.append(QChar(u'\b'));
                break;
            case u'f':
                out.append(QChar(u'\f'));
                break;
            case u'n':
                out.append(QChar(u'\n'));
                break;
            case u'r':
                out.append(QChar(u'\r'));
                break;
            case u't':
                out.append(QChar(u'\t'));
                break;
            case u'u': {
                if (m_end - m_p < 4)
                    return false;
                char16_t code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = hexDigit(m_p[i]);
                    if (digit < 0)
                        return false;
                    code = char16_t(code * 16 + digit);
                }
                out.append(QChar(code));
                m_p += 4;
                break;
            }
            default:
                return false;
            }
            start = m_p;
        }
    }

    // The items of one tick list share one allocation (see SharedTextBuilder). The opening '['
    // has been read.
    bool readRestOfList(QStringList& out) {
        m_items.clear();
        if (!eat(u']')) {
            do {
                if (!readStringTo(m_items))
                    return false;
                m_items.endText();
            } while (eat(u','));
            if (!eat(u']'))
                return false;
        }
        out = m_items.take();
        return true;
    }

private:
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
        while (m_p < m_end && (*m_p == u' ' || *m_p == u'\t' || *m_p == u'\n' || *m_p == u'\r'))
            ++m_p;
    }

    const char16_t* m_p;
    const char16_t* m_end;
    SharedTextBuilder m_items;
};
} // namespace

std::optional<TickFrame> decodeTickFrame(QStringView text) {
    Scanner r(text);
    if (!r.eat(u'{'))
        return std::nullopt;
    TickFrame frame;
    bool haveKind = false, haveData = false, haveId = false;
    do {
        char16_t keyChars[4];
        qsizetype keySize = 0;
        if (!r.readShort(keyChars, keySize) || !r.eat(u':'))
            return std::nullopt;
        const QStringView k(keyChars, keySize);
        if (k == u"t" && !haveKind) {
            char16_t kindChars[4];
            qsizetype kindSize = 0;
            if (!r.readShort(kindChars, kindSize))
                return std::nullopt;
            const QStringView kind(kindChars, kindSize);
            // Literals: every frame names its kind without a buffer of its own to count.
            if (kind == u"mf")
                frame.kind = QStringLiteral("mf");
            else if (kind == u"mmf")
                frame.kind = QStringLiteral("mmf");
            else
                return std::nullopt;
            haveKind = true;
        } else if (k == u"d" && haveKind && !haveData) {
            if (!r.eat(u'['))
                return std::nullopt;
            if (frame.kind.size() == 2) {
                QStringList items;
                if (!r.readRestOfList(items))
                    return std::nullopt;
                frame.ticks.append(std::move(items));
            } else if (!r.eat(u']')) {
                do {
                    QStringList items;
                    if (!r.eat(u'[') || !r.readRestOfList(items))
                        return std::nullopt;
                    frame.ticks.append(std::move(items));
                } while (r.eat(u','));
                if (!r.eat(u']'))
                    return std::nullopt;
            }
            haveData = true;
        } else if ((k == u"id" || k == u"i") && r.peek(u'"')) {
            QString id;
            if (!r.readStringTo(id))
                return std::nullopt;
            // "id" names the list when both are there, even when empty.
            if (k.size() == 2) {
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

} // namespace app::connections
