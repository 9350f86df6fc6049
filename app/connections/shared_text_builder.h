#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

namespace app::connections {

// The room a taken list leaves at the end of its one buffer, for a few short texts made from its
// items (a tick's change percentage): each becomes one more QString over that buffer, with no
// allocation of its own, and is freed with its siblings. A text that does not fit is allocated
// as usual. Valid on the reading thread until the builder's next take(); like the items, the
// texts behave as any QString.
class SharedTextTail {
public:
    QString make(QStringView text);

private:
    friend class SharedTextBuilder;
    QTypedArrayData<char16_t>* m_header = nullptr;
    char16_t* m_at = nullptr;
    char16_t* m_end = nullptr;
};

// Gathers a handful of short texts and hands them out as QStrings that share one allocation:
// each text is a QString over its own slice of one reference-counted buffer, followed by a '\0'
// as every QString's data is. A tick list of two dozen items then costs one allocation instead
// of one per item, its texts lie side by side in memory for whoever reads them next, and the
// buffer is freed once, when the last of its texts goes.
// The texts behave as any QString: a text shared with its siblings copies itself out before it
// changes, and a text left alone with the buffer may grow over its dead siblings' room.
class SharedTextBuilder {
public:
    void append(QStringView text) { m_chars.append(text.utf16(), text.size()); }
    void append(QChar c) { m_chars.append(c.unicode()); }
    // Closes the text gathered since the last call (an empty one too).
    void endText() {
        m_chars.append(u'\0');
        m_ends.append(m_chars.size());
    }
    // For a reader that unescapes in place: room for `n` more chars (texts with their '\0's)
    // after what is gathered, written through the pointer given. endTextAt() closes the text
    // that ends at `end` in that room and gives where the next one starts. Until take() or
    // clear(), only endTextAt() may follow.
    char16_t* room(qsizetype n) {
        const qsizetype at = m_chars.size();
        m_chars.resize(at + n);
        return m_chars.data() + at;
    }
    char16_t* endTextAt(char16_t* end) {
        *end = u'\0';
        m_ends.append(end + 1 - m_chars.data());
        return end + 1;
    }
    qsizetype count() const { return m_ends.size(); }
    // One QString per closed text, in order; the builder is empty afterwards. Chars appended
    // after the last endText() are dropped.
    QStringList take();
    // The same into `out`, whose room is reused (a reader filling one list per tick).
    void take(QStringList& out);
    // The same with `spare` more chars after the texts, handed out through `tail`.
    void take(QStringList& out, SharedTextTail& tail, qsizetype spare);
    void clear() {
        m_chars.clear();
        m_ends.clear();
    }

private:
    QVarLengthArray<char16_t, 512> m_chars;
    QVarLengthArray<qsizetype, 32> m_ends; // each text's end, past its '\0'
};

} // namespace app::connections
