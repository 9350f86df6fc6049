#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <optional>

namespace app::connections {

class SharedTextTail;

// The tick frames ("mf": one tick list, "mmf": a list of tick lists) are most of what the feed
// sends. This reader takes exactly their shape, {"t": kind, "d": lists of strings, "id"/"i":
// text}, straight from the socket's text without building a JSON document; anything else (other
// kinds, other members, numbers or objects inside the lists, broken text) gives nothing, and the
// frame then goes through the general JSON decoder.
struct TickFrame {
    QString kind;   // "mf" or "mmf"
    QString listId; // "id" or "i", when present
    QVector<QStringList> ticks;
};

std::optional<TickFrame> decodeTickFrame(QStringView text);

// The same reader for a caller that turns each tick list into something else at once: every
// list goes to tickList() as soon as it is read, its texts in one shared buffer. The receiver
// may move the texts out; the list's room is reused for the next one. Lists handed over by a
// frame that then proves not to be a tick frame are to be thrown away. The list's room is the
// thread's own, so a receiver reads no other frame from within tickList(). `tail` is the room
// after the items in their buffer (see SharedTextTail), for texts made from them there and then.
class TickListReceiver {
public:
    virtual void tickList(QStringList& items, SharedTextTail& tail) = 0;

protected:
    ~TickListReceiver() = default;
};

struct TickFrameHead {
    QString kind;
    QString listId;
};

std::optional<TickFrameHead> readTickFrame(QStringView text, TickListReceiver& receiver);

} // namespace app::connections
