#include "app/connections/shared_text_builder.h"

#include <cstring>
#include <new>

namespace app::connections {

QStringList SharedTextBuilder::take() {
    QStringList out;
    take(out);
    return out;
}

QString SharedTextTail::make(QStringView text) {
    if (!m_header || m_end - m_at < text.size() + 1)
        return text.toString();
    char16_t* at = m_at;
    std::memcpy(at, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    at[text.size()] = u'\0';
    m_at = at + text.size() + 1;
    m_header->ref();
    return QString(QString::DataPointer(m_header, at, text.size()));
}

void SharedTextBuilder::take(QStringList& out) {
    SharedTextTail none;
    take(out, none, 0);
}

void SharedTextBuilder::take(QStringList& out, SharedTextTail& tail, qsizetype spare) {
    tail = SharedTextTail();
    if (m_ends.isEmpty()) {
        out.clear();
        clear();
        return;
    }
    out.resize(m_ends.size());
    QString* texts = out.data();
    const qsizetype used = m_ends.last();
    auto [header, data] = QTypedArrayData<char16_t>::allocate(used + spare);
    Q_CHECK_PTR(data);
    std::memcpy(data, m_chars.constData(), size_t(used) * sizeof(char16_t));
    // One reference per text, set at once: no one else sees the buffer yet, so two dozen
    // atomic increments would buy nothing.
    header->ref_.storeRelaxed(int(m_ends.size()));
    qsizetype begin = 0;
    for (qsizetype i = 0; i < m_ends.size(); ++i) {
        const qsizetype size = m_ends[i] - 1 - begin;
        // Each text is let go of first (one left by a reader that kept it), then written over
        // in place: the buffer's counts are set above.
        QString::DataPointer& text = texts[i].data_ptr();
        if (!text.isNull())
            texts[i] = QString();
        new (&text) QString::DataPointer(header, data + begin, size);
        begin = m_ends[i];
    }
    if (spare > 0) {
        tail.m_header = header;
        tail.m_at = data + used;
        tail.m_end = data + used + spare;
    }
    clear();
}

} // namespace app::connections
