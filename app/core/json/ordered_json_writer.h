#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>
#include <QVector>

namespace app::core {

// Writes JSON texts whose members keep the order they were added in and whose blanks are exactly
// the ones asked for. The servers we talk to compare some request texts byte for byte, which
// QJsonObject (sorted keys, its own spacing) cannot produce. Every string value and key is
// escaped; numbers are accepted only when they are valid JSON number texts.
//
//   OrderedJsonWriter w;
//   w.object().member("a", "subMf").member("m", "c").key("d", OrderedJsonWriter::BlankBefore)
//       .array(", ").string("REG_ABC").end().end();
//   w.text() == R"({"a":"subMf","m":"c", "d":["REG_ABC"]})"
// Text members in the order they are to be written.
using TextMembers = QList<QPair<QString, QString>>;

class OrderedJsonWriter {
public:
    // Blanks around one member: after the comma that precedes it, and after its colon.
    enum Spacing : unsigned { Tight = 0, BlankBefore = 1, BlankAfterColon = 2, Blanks = 3 };

    OrderedJsonWriter() = default;

    // Containers. `separator` is written between items (for example "," or ", ").
    OrderedJsonWriter& object();
    OrderedJsonWriter& array(const QString& separator = QStringLiteral(","));
    // Closes the innermost open container.
    OrderedJsonWriter& end();

    // Starts a member of the current object; the next value call gives its value.
    OrderedJsonWriter& key(const QString& name, unsigned spacing = Tight);

    // Values (an array item, a member's value, or the whole text).
    OrderedJsonWriter& string(const QString& value);
    // A number given as its text ("30", "-1.5e3"); an invalid number text makes the writer fail.
    OrderedJsonWriter& number(const QString& text);
    OrderedJsonWriter& number(qint64 value);
    OrderedJsonWriter& boolean(bool value);
    OrderedJsonWriter& null();

    // Shorthands for key(...) followed by a value.
    OrderedJsonWriter& member(const QString& name, const QString& value, unsigned spacing = Tight);
    OrderedJsonWriter& memberNumber(const QString& name, qint64 value, unsigned spacing = Tight);
    // member(...) for each, in order.
    OrderedJsonWriter& members(const TextMembers& members);

    // One compact object of text members: {"a":"1","b":"2"}.
    static QString textObject(const TextMembers& members);

    // True when every call was well placed and every number valid, and all containers are closed.
    bool ok() const { return !m_failed && m_stack.isEmpty() && m_hasRoot; }
    // The text written so far; empty when the writer failed.
    QString text() const { return m_failed ? QString() : m_out; }

    // Escapes one string value the way this writer does, quotes included.
    static QString quoted(const QString& value);
    static bool isValidNumberText(QStringView text);

private:
    struct Frame {
        bool isObject;
        QString separator;
        int count = 0;
        bool awaitingValue = false;
    };
    bool beginValue();
    static void appendEscaped(QString& out, QStringView value);

    QString m_out;
    QVector<Frame> m_stack;
    bool m_failed = false;
    bool m_hasRoot = false;
};

} // namespace app::core
