/*
 * Turns the watch lists into the JSON text that is stored, and back. Decoding refuses the whole
 * text when its structure is wrong but drops a single malformed key and goes on; encoding leaves
 * out keys that fail sk::isValid. Lists and keys keep their order both ways.
 */
#include "app/watch/watch_list_codec.h"

#include "app/connections/symbol_key.h"
#include "app/core/json/ordered_json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace app::watch {

namespace sk = app::connections::symbol_key;
using app::core::OrderedJsonWriter;

// The quoting becomes part of the stored text itself, as encodeWatchListGroups hands the result to
// w.string. Decoding gets back to the bare key through sk::fromStored.
QString storedWatchKey(const QString& bareKey) {
    return OrderedJsonWriter::quoted(bareKey);
}

// No value means the text could not be read, with the reason in error if one was given. An empty
// result means there are no lists, as for blank text or a missing or null "favorites", so a caller
// can tell the two apart. On success error is left untouched.
std::optional<WatchListGroups> decodeWatchListGroups(const QString& text, const WatchLogFn& log,
                                                     QString* error) {
    auto fail = [error](const QString& why) -> std::optional<WatchListGroups> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (text.trimmed().isEmpty())
        return WatchListGroups{};
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    // Valid JSON with an array at the top ends here too; parseError then reports no error, hence
    // the reason of its own.
    if (!doc.isObject())
        return fail(parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                 : QStringLiteral("not an object"));
    const QJsonValue favorites = doc.object().value(QStringLiteral("favorites"));
    if (favorites.isUndefined() || favorites.isNull())
        return WatchListGroups{};
    if (!favorites.isArray())
        return fail(QStringLiteral("\"favorites\" is not a list"));

    WatchListGroups groups;
    for (const QJsonValue& gv : favorites.toArray()) {
        if (!gv.isObject())
            return fail(QStringLiteral("a watch list is not an object"));
        const QJsonObject g = gv.toObject();
        WatchListGroup group;
        const QJsonValue name = g.value(QStringLiteral("name"));
        if (name.isString())
            group.name = name.toString();
        else if (!name.isNull() && !name.isUndefined())
            return fail(QStringLiteral("a watch-list name is not a text"));
        const QJsonValue list = g.value(QStringLiteral("list"));
        if (!list.isNull() && !list.isUndefined()) {
            if (!list.isArray())
                return fail(QStringLiteral("a watch list's \"list\" is not a list"));
            for (const QJsonValue& kv : list.toArray()) {
                if (!kv.isString())
                    return fail(QStringLiteral("a watch-list entry is not a text"));
                const QString bare = sk::fromStored(kv.toString());
                if (bare.isEmpty()) {
                    if (log)
                        log(QStringLiteral("DWatchList dropped malformed entry in \"%1\" (%2 "
                                           "characters)")
                                .arg(group.name)
                                .arg(kv.toString().size()));
                    continue;
                }
                // The quoted and the bare form of one key are one entry once normalised.
                if (!group.keys.contains(bare))
                    group.keys.append(bare);
            }
        }
        // A group is kept even when it has no name, no "list" or no key that passed.
        groups.append(group);
    }
    return groups;
}

QString encodeWatchListGroups(const WatchListGroups& groups) {
    if (groups.isEmpty())
        return QString::fromLatin1(kEmptyWatchListsValue);
    OrderedJsonWriter w;
    w.object().key(QStringLiteral("favorites")).array();
    for (const WatchListGroup& g : groups) {
        w.object().member(QStringLiteral("name"), g.name).key(QStringLiteral("list")).array();
        for (const QString& k : g.keys) {
            // Keys are checked when they enter a list; one that does not pass never leaves.
            if (sk::isValid(k))
                w.string(storedWatchKey(k));
        }
        // Closes the "list" array, then the group's object; the pair after the loop closes
        // "favorites" and the outer object.
        w.end().end();
    }
    w.end().end();
    return w.text();
}

} // namespace app::watch
