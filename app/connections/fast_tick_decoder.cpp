#include "app/connections/fast_tick_decoder.h"

#include "app/connections/shared_text_builder.h"

namespace app::connections {

namespace {
class Reader {
public:
    explicit Reader(QStringView s)
        : m_s(s) {}

    void skipBlanks() {
        while (m_i < m_s.size()) {
            const char16_t c = m_s[m_i].unicode();
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                break;
            ++m_i;
        }
    }
    bool eat(char16_t c) {
        skipBlanks();
        if (m_i < m_s.size() && m_s[m_i].unicode() == c) {
            ++m_i;
            return true;
        }
        return false;
    }
    bool peek(char16_t c) {
        skipBlanks();
        return m_i < m_s.size() && m_s[m_i].unicode() == c;
    }
    bool atEnd() {
        skipBlanks();
        return m_i == m_s.size();
    }

    bool readString(QString& out) {
        out.clear();
        return readStringTo(out);
    }

    // Appends the string's unescaped text to `out` (a QString or a SharedTextBuilder).
    template <typename Out>
    bool readStringTo(Out& out) {
        if (!eat(u'"'))
            return false;
        const qsizetype start = m_i;
        // Common case: no escapes, one copy.
        while (m_i < m_s.size()) {
            const char16_t c = m_s[m_i].unicode();
            if (c == u'"') {
                out.append(m_s.mid(start, m_i - start));
                ++m_i;
                return true;
            }
            if (c == u'\\')
                break;
            if (c < 0x20)
                return false;
            ++m_i;
        }
        out.append(m_s.mid(start, m_i - start));
        while (m_i < m_s.size()) {
            const char16_t c = m_s[m_i].unicode();
            ++m_i;
            if (c == u'"')
                return true;
            if (c < 0x20)
                return false;
            if (c != u'\\') {
                out.append(QChar(c));
                continue;
            }
            if (m_i >= m_s.size())
                return false;
            const char16_t e = m_s[m_i++].unicode();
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
                if (m_i + 4 > m_s.size())
                    return false;
                bool ok = false;
                const uint code = m_s.mid(m_i, 4).toUInt(&ok, 16);
                if (!ok)
                    return false;
                out.append(QChar(char16_t(code)));
                m_i += 4;
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    // The items of one tick list share one allocation (see SharedTextBuilder).
    bool readStringList(QStringList& out) {
        if (!eat(u'['))
            return false;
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
    QStringView m_s;
    SharedTextBuilder m_items;
    qsizetype m_i = 0;
};
} // namespace

std::optional<TickFrame> decodeTickFrame(QStringView text) {
    Reader r(text);
    if (!r.eat(u'{'))
        return std::nullopt;
    TickFrame frame;
    bool haveKind = false, haveData = false;
    do {
        QString key;
        if (!r.readString(key) || !r.eat(u':'))
            return std::nullopt;
        const QStringView k(key);
        if (k == QLatin1String("t") && !haveKind) {
            QString kind;
            if (!r.readString(kind))
                return std::nullopt;
            // Literals: every frame names its kind without a buffer of its own to count.
            if (kind == QLatin1String("mf"))
                frame.kind = QStringLiteral("mf");
            else if (kind == QLatin1String("mmf"))
                frame.kind = QStringLiteral("mmf");
            else
                return std::nullopt;
            haveKind = true;
        } else if (k == QLatin1String("d") && haveKind && !haveData) {
            if (frame.kind.size() == 2) {
                QStringList items;
                if (!r.readStringList(items))
                    return std::nullopt;
                frame.ticks.append(std::move(items));
            } else {
                if (!r.eat(u'['))
                    return std::nullopt;
                if (!r.eat(u']')) {
                    do {
                        QStringList items;
                        if (!r.readStringList(items))
                            return std::nullopt;
                        frame.ticks.append(std::move(items));
                    } while (r.eat(u','));
                    if (!r.eat(u']'))
                        return std::nullopt;
                }
            }
            haveData = true;
        } else if ((k == QLatin1String("id") || k == QLatin1String("i")) && r.peek(u'"')) {
            QString id;
            if (!r.readString(id))
                return std::nullopt;
            if (frame.listId.isEmpty() || k.size() == 2)
                frame.listId = id;
        } else {
            return std::nullopt; // a member this reader does not know: use the full decoder
        }
    } while (r.eat(u','));
    if (!r.eat(u'}') || !r.atEnd() || !haveKind || !haveData)
        return std::nullopt;
    return frame;
}

} // namespace app::connections
