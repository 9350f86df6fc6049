/*
 * Converts panel geometry between pixels and fractions of the workspace, and wraps the result in a
 * versioned JSON text. Saving uses panelLayoutToRelative and then encodeWorkspaceLayout; loading
 * uses parseWorkspaceLayout and then applySavedLayout for a page's entries. Because fractions are
 * stored, a layout saved at one window size fits another. The functions keep no state and leave
 * reading and writing the stored text to their callers.
 */
#include "app/workspace/workspace_layout.h"

#include "engine/api/preference_store.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>

namespace app::workspace {

QString workspaceLayoutKey(const QString& userId) {
    return QStringLiteral("workspace_layout_") + userId;
}

// Both sides of `area` must be non-zero, since they are divisors. In a workspace 1000 wide, a left
// of 250 is saved as 0.25. Hidden panels are written too, which keeps their place in the order.
QJsonArray panelLayoutToRelative(const PanelList& panels, const QSizeF& area) {
    QJsonArray out;
    for (const PanelWindow& p : panels)
        out.append(QJsonObject{{QStringLiteral("id"), p.id},
                               {QStringLiteral("l"), p.left / area.width()},
                               {QStringLiteral("t"), p.top / area.height()},
                               {QStringLiteral("w"), p.width / area.width()},
                               {QStringLiteral("h"), p.height / area.height()},
                               {QStringLiteral("vis"), p.isVisible}});
    return out;
}

std::optional<QJsonObject> parseWorkspaceLayout(const QString& text, QString* error) {
    // Having no stored text is not an error, so `error` stays untouched.
    if (text.isEmpty())
        return std::nullopt;
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString();
        return std::nullopt;
    }
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    const QJsonValue v = root.value(QStringLiteral("v"));
    // The version must be a JSON number: 1 passes, the string "1" does not.
    if (!v.isDouble() || v.toDouble() != 1 || !root.value(QStringLiteral("pages")).isObject())
        return std::nullopt;
    return root.value(QStringLiteral("pages")).toObject();
}

QString encodeWorkspaceLayout(const QJsonObject& pages) {
    const QJsonObject root{{QStringLiteral("v"), 1}, {QStringLiteral("pages"), pages}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

namespace {

// The id of an entry as text; none for non-objects and null ids.
std::optional<QString> entryId(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonValue id = value.toObject().value(QStringLiteral("id"));
    if (id.isNull() || id.isUndefined())
        return std::nullopt;
    if (id.isString())
        return id.toString();
    // Whole numbers come out without a decimal point, so a numeric id 7 matches the panel "7".
    if (id.isDouble())
        return QString::number(id.toDouble(), 'g', 17);
    if (id.isBool())
        return id.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromUtf8(
        QJsonDocument::fromVariant(id.toVariant()).toJson(QJsonDocument::Compact));
}

} // namespace

PanelList applySavedLayout(const PanelList& panels, const QJsonArray& saved, const QSizeF& area,
                           const std::optional<QString>& pagePanelId) {
    if (saved.isEmpty())
        return panels;
    QHash<QString, QJsonObject> byId;
    QHash<QString, int> position;
    int idCount = 0;
    for (const QJsonValue& value : saved) {
        const auto id = entryId(value);
        if (!id)
            continue;
        // A repeated id replaces both its entry and its position: for A, B, A the last A counts,
        // with position 2 after B at 1. Entries without an id use up no position.
        byId.insert(*id, value.toObject());
        position.insert(*id, idCount++);
    }
    const double w = area.width();
    const double h = area.height();
    PanelList out = panels;
    for (PanelWindow& p : out) {
        // The page's own panel keeps its geometry and visibility but still takes part in the
        // sorting below.
        if (pagePanelId && p.id == *pagePanelId)
            continue;
        const auto it = byId.constFind(p.id);
        if (it == byId.constEnd())
            continue;
        const QJsonObject& e = *it;
        const QJsonValue l = e.value(QStringLiteral("l"));
        const QJsonValue t = e.value(QStringLiteral("t"));
        const QJsonValue ww = e.value(QStringLiteral("w"));
        const QJsonValue hh = e.value(QStringLiteral("h"));
        // One bad value skips the visibility as well, though the panel still moves to its saved
        // position.
        if (!l.isDouble() || !t.isDouble() || !ww.isDouble() || !hh.isDouble())
            continue;
        // Out-of-range fractions are pulled to the limits: at a width of 1000, a saved left of 1.5
        // becomes 970 and -0.5 becomes -200.
        p.left = std::clamp(l.toDouble(), -0.2, 0.97) * w;
        p.top = std::clamp(t.toDouble(), 0.0, 0.95) * h;
        p.width = std::clamp(ww.toDouble(), 0.05, 1.0) * w;
        p.height = std::clamp(hh.toDouble(), 0.05, 1.0) * h;
        // A missing or non-boolean "vis" hides the panel.
        p.isVisible = e.value(QStringLiteral("vis")) == QJsonValue(true);
    }
    QList<QPair<int, PanelWindow>> keyed;
    keyed.reserve(out.size());
    // Panels without a saved entry get keys above all saved positions and so follow them in their
    // built order. Panels A, B, C with C, A saved get 1, 3, 0 and end as C, A, B.
    for (int i = 0; i < out.size(); ++i)
        keyed.append({position.value(out[i].id, idCount + i), out[i]});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    PanelList sorted;
    sorted.reserve(keyed.size());
    for (const auto& k : keyed)
        sorted << k.second;
    return sorted;
}

} // namespace app::workspace
