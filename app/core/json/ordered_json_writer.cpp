#include "app/core/json/ordered_json_writer.h"

namespace app::core {

namespace {
const char16_t kHex[] = u"0123456789abcdef";

void appendUnicodeEscape(QString& out, char16_t c) {
    out += u"\\u";
    out += QChar(kHex[(c >> 12) & 0xF]);
    out += QChar(kHex[(c >> 8) & 0xF]);
    out += QChar(kHex[(c >> 4) & 0xF]);
    out += QChar(kHex[c & 0xF]);
}
} // namespace

bool OrderedJsonWriter::beginValue() {
    if (m_failed)
        return false;
    if (m_stack.isEmpty()) {
        // Only one top-level value.
        if (m_hasRoot) {
            m_failed = true;
            return false;
        }
        m_hasRoot = true;
        return true;
    }
    Frame& top = m_stack.last();
    if (top.isObject) {
        if (!top.awaitingValue) {
            m_failed = true; // a value inside an object needs a key first
            return false;
        }
        top.awaitingValue = false;
        return true;
    }
    if (top.count > 0)
        m_out += top.separator;
    ++top.count;
    return true;
}

OrderedJsonWriter& OrderedJsonWriter::object() {
    if (beginValue()) {
        m_out += u'{';
        m_stack.append(Frame{true, QString(), 0, false});
    }
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::array(const QString& separator) {
    if (beginValue()) {
        m_out += u'[';
        m_stack.append(Frame{false, separator, 0, false});
    }
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::end() {
    if (m_failed)
        return *this;
    if (m_stack.isEmpty() || m_stack.last().awaitingValue) {
        m_failed = true;
        return *this;
    }
    m_out += m_stack.last().isObject ? u'}' : u']';
    m_stack.removeLast();
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::key(const QString& name, unsigned spacing) {
    if (m_failed)
        return *this;
    if (m_stack.isEmpty() || !m_stack.last().isObject || m_stack.last().awaitingValue) {
        m_failed = true;
        return *this;
    }
    Frame& top = m_stack.last();
    if (top.count > 0) {
        m_out += u',';
        if (spacing & BlankBefore)
            m_out += u' ';
    }
    ++top.count;
    m_out += u'"';
    appendEscaped(m_out, name);
    m_out += u"\":";
    if (spacing & BlankAfterColon)
        m_out += u' ';
    top.awaitingValue = true;
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::string(const QString& value) {
    if (beginValue()) {
        m_out += u'"';
        appendEscaped(m_out, value);
        m_out += u'"';
    }
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::number(const QString& text) {
    if (!isValidNumberText(text)) {
        m_failed = true;
        return *this;
    }
    if (beginValue())
        m_out += text;
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::number(qint64 value) {
    return number(QString::number(value));
}

OrderedJsonWriter& OrderedJsonWriter::boolean(bool value) {
    if (beginValue())
        m_out += value ? u"true" : u"false";
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::null() {
    if (beginValue())
        m_out += u"null";
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::member(const QString& name, const QString& value,
                                             unsigned spacing) {
    return key(name, spacing).string(value);
}

OrderedJsonWriter& OrderedJsonWriter::memberNumber(const QString& name, qint64 value,
                                                   unsigned spacing) {
    return key(name, spacing).number(value);
}

OrderedJsonWriter& OrderedJsonWriter::members(const TextMembers& members) {
    for (const auto& [name, value] : members)
        member(name, value);
    return *this;
}

QString OrderedJsonWriter::textObject(const TextMembers& members) {
    OrderedJsonWriter w;
    w.object().members(members).end();
    return w.text();
}

QString OrderedJsonWriter::quoted(const QString& value) {
    QString out;
    out.reserve(value.size() + 2);
    out += u'"';
    appendEscaped(out, value);
    out += u'"';
    return out;
}

void OrderedJsonWriter::appendEscaped(QString& out, QStringView value) {
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = value[i].unicode();
        switch (c) {
        case u'"':
            out += u"\\\"";
            continue;
        case u'\\':
            out += u"\\\\";
            continue;
        case u'\b':
            out += u"\\b";
            continue;
        case u'\f':
            out += u"\\f";
            continue;
        case u'\n':
            out += u"\\n";
            continue;
        case u'\r':
            out += u"\\r";
            continue;
        case u'\t':
            out += u"\\t";
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0x2028 || c == 0x2029 || c == 0x7F) {
            appendUnicodeEscape(out, c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n &&
                   QChar::isLowSurrogate(value[i + 1].unicode())) {
            out += QChar(c);
            out += value[++i];
        } else if (QChar::isSurrogate(c)) {
            // A lone surrogate cannot be sent as UTF-8; keep it visible as an escape.
            appendUnicodeEscape(out, c);
        } else {
            out += QChar(c);
        }
    }
}

bool OrderedJsonWriter::isValidNumberText(QStringView t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    if (i < n && t[i] == u'-')
        ++i;
    if (!digit(i))
        return false;
    if (t[i] == u'0') {
        ++i;
    } else {
        while (digit(i))
            ++i;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    return i == n;
}

} // namespace app::core
