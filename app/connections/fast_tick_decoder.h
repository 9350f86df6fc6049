#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <optional>

namespace app::connections {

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

} // namespace app::connections
