/*
 * Checks the include lines of the sources under app/ against a ranked table of folders and returns
 * the breaches as text; an empty list means none were found. A path is reduced to its layer
 * folder, the folder to its rank, and the ranks of the including and the included side are
 * compared. A lower layer may not include a higher one. Feature folders share one rank and may
 * include each other, so their includes are gathered as edges and searched for cycles once all
 * files are read.
 */
#include "include_layers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace layering {

namespace {

// Lowest first. Engine and platform sit under the module; the composition root is on top.
const QList<QStringList>& layers() {
    // The position in this table is the rank, counted from 0: engine is 0, session 5, the feature
    // folders 6, terminal 10. Folders in one entry share a rank.
    static const QList<QStringList> table{
        {"engine"},
        {"platform"},
        {"core"},
        {"ui_kit"},
        {"connections"},
        {"session"},
        {"watch", "orders", "order_status", "portfolio", "market", "research", "cash_reports",
         "accounts"},
        {"services"},
        {"workspace"},
        {"desktop", "page_set"},
        {"terminal"},
    };
    return table;
}

// Must stay equal to the position of the feature entry in layers(). If a layer is added or removed
// below it, change this too, or includes between feature folders are reported as "a room beside
// it".
constexpr int kFeatureRank = 6;

// Gives -1 for a folder that is not in the table, which the caller reports as unplaced.
int rankOf(const QString& folder) {
    for (int rank = 0; rank < layers().size(); ++rank) {
        if (layers().at(rank).contains(folder))
            return rank;
    }
    return -1;
}

// The layer folder of a repository path: "app/watch/x.h" gives "watch", "engine/api/y.h"
// "engine"; a file directly in app/ (the module's entry) or elsewhere gives none.
QString folderOf(const QString& path) {
    // split yields at least one part even for an empty path, so first() is valid. A header such as
    // "QDir" has a single part and gives no folder.
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.first() == u"app" && parts.size() > 2)
        return parts.at(1);
    if ((parts.first() == u"engine" || parts.first() == u"platform") && parts.size() > 1)
        return parts.first();
    return {};
}

using Edges = QMap<QString, QMap<QString, QString>>; // from -> to -> first "file:line"

// A path of feature folders from `from` to `to` over the edges, or none.
QStringList pathBetween(const Edges& edges, const QString& from, const QString& to,
                        QSet<QString>& seen) {
    if (from == to)
        return {to};
    // `seen` is shared by the whole search, so a folder is entered once. That ends the recursion
    // on cyclic edges and spares a second try at a dead end.
    seen.insert(from);
    for (auto it = edges.value(from).cbegin(); it != edges.value(from).cend(); ++it) {
        if (seen.contains(it.key()))
            continue;
        QStringList rest = pathBetween(edges, it.key(), to, seen);
        if (!rest.isEmpty())
            return QStringList{from} + rest;
    }
    return {};
}

QStringList cycleFaults(const Edges& edges) {
    QStringList faults;
    QSet<QString> reported;
    for (auto from = edges.cbegin(); from != edges.cend(); ++from) {
        for (auto to = from.value().cbegin(); to != from.value().cend(); ++to) {
            QSet<QString> seen;
            // An edge closes a cycle when its target leads back to its source. With orders and
            // watch including each other, the edge orders -> watch finds the way back {watch,
            // orders}, giving orders -> watch -> orders.
            const QStringList back = pathBetween(edges, to.key(), from.key(), seen);
            // Folders of a cycle already listed start no further search result, so the same cycle
            // is not repeated from its other members.
            if (back.isEmpty() || reported.contains(from.key()))
                continue;
            const QStringList cycle = QStringList{from.key()} + back;
            QStringList steps;
            // The last folder repeats the first, so the loop stops one short: three entries give
            // two steps.
            for (int i = 0; i + 1 < cycle.size(); ++i) {
                reported.insert(cycle.at(i));
                steps.append(QStringLiteral("  %1: %2 includes %3")
                                 .arg(edges.value(cycle.at(i)).value(cycle.at(i + 1)), cycle.at(i),
                                      cycle.at(i + 1)));
            }
            faults.append(QStringLiteral("feature folders include each other in a cycle: ") +
                          cycle.join(QStringLiteral(" -> ")) + QLatin1Char('\n') +
                          steps.join(QLatin1Char('\n')));
        }
    }
    return faults;
}

} // namespace

QStringList appSourceFiles(const QString& root) {
    const QDir base(root);
    QStringList files;
    QDirIterator it(base.filePath(QStringLiteral("app")),
                    {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(base.relativeFilePath(it.next()));
    // Directory iteration has no fixed order; sorting keeps the faults, and the place recorded for
    // an edge, the same from run to run.
    files.sort();
    return files;
}

QStringList layeringFaults(const QString& root) {
    // Anchored at the line's start, so an include behind // is not matched. Both the quoted and
    // the angled form are, with spaces allowed around the '#'.
    static const QRegularExpression include(
        QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"));
    const QDir base(root);
    const QStringList files = appSourceFiles(root);

    QStringList faults;
    QSet<QString> unplaced;
    Edges featureEdges;
    for (const QString& rel : files) {
        const QString source = folderOf(rel);
        if (source.isEmpty())
            continue;
        if (rankOf(source) < 0) {
            unplaced.insert(source);
            continue;
        }
        QFile file(base.filePath(rel));
        // An unreadable file becomes a fault, so it cannot pass as one without breaches.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            faults.append(rel + QStringLiteral(": cannot be read"));
            continue;
        }
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            const QRegularExpressionMatch m = include.match(line);
            if (!m.hasMatch())
                continue;
            const QString header = m.captured(1);
            // The header is judged by its path as written. One without a leading app/, engine/ or
            // platform/ gives no folder and is passed over.
            const QString target = folderOf(header);
            if (target.isEmpty() || target == source)
                continue;
            const QString where = QStringLiteral("%1:%2").arg(rel).arg(number);
            // For example, a file in watch (6) including one from workspace (8) is a fault, while
            // the reverse is allowed.
            const int from = rankOf(source), to = rankOf(target);
            if (to < 0) {
                unplaced.insert(target);
            } else if (to > from) {
                faults.append(QStringLiteral("%1: %2 includes %3 (%4), a layer above it")
                                  .arg(where, source, target, header));
            } else if (to == from && from != kFeatureRank) {
                // The two screen-set rooms share a rank but stand apart: a page of one set
                // never builds on the other's.
                faults.append(QStringLiteral("%1: %2 includes %3 (%4), a room beside it")
                                  .arg(where, source, target, header));
            } else if (from == kFeatureRank && to == kFeatureRank &&
                       !featureEdges[source].contains(target)) {
                // Only the first include between two folders is kept, as the place a cycle report
                // points to.
                featureEdges[source].insert(target, where);
            }
        }
    }
    QStringList unplacedFaults;
    for (const QString& folder : unplaced)
        unplacedFaults.append(QStringLiteral("app/%1: folder outside the layer list").arg(folder));
    // A QSet has no fixed order either, so these lines are sorted before they go ahead of the
    // other faults.
    unplacedFaults.sort();
    return unplacedFaults + faults + cycleFaults(featureEdges);
}

} // namespace layering
