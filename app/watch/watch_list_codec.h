#pragma once

#include "app/watch/watch_log.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace app::watch {

// One watch list. Keys are held in one normal form, the bare row key ("REG_OGDC"), whatever form
// they were stored in; they are quoted again only when the list is written.
struct WatchListGroup {
    QString name;
    QStringList keys;
    bool operator==(const WatchListGroup&) const = default;
};
using WatchListGroups = QList<WatchListGroup>;

// The stored value of an empty set of lists: a single blank.
inline constexpr auto kEmptyWatchListsValue = " ";

// The stored key of a bare key: its JSON text, quotes included ("\"REG_OGDC\"").
QString storedWatchKey(const QString& bareKey);

// Reads the preference value {"favorites":[{"name","list"}]}. A blank value (or " ") is no lists.
// Entries may be quoted or bare; an entry that is not an acceptable symbol key is dropped with a
// log line, and a key listed twice (say once quoted, once bare) is kept once. nullopt (reason in
// *error) when the text is not a JSON object, "favorites" is not a list of objects, or a name or
// entry is not a text.
std::optional<WatchListGroups> decodeWatchListGroups(const QString& text, const WatchLogFn& log,
                                                     QString* error = nullptr);

// Writes the preference value in list order, keys quoted; " " when there are no lists.
QString encodeWatchListGroups(const WatchListGroups& groups);

} // namespace app::watch
