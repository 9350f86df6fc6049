#pragma once

#include "app/ui_kit/columns/column_prefs.h"
#include "app/workspace/panel_window.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSizeF>
#include <QString>

#include <optional>

namespace engine {
class PreferenceStore;
}

namespace app::workspace {

// The workspace layout shares the column layouts' per-user key rule.
using ui_kit::columns::currentUserId;
QString workspaceLayoutKey(const QString& userId); // "workspace_layout_" + id

// Saved entries relative to the workspace: {"id","l","t","w","h","vis"} in list order.
QJsonArray panelLayoutToRelative(const PanelList& panels, const QSizeF& area);

// The "pages" object of a stored layout text, when the text is {"v":1,"pages":{...}}. Bad JSON
// sets `error`; any other shape gives none silently.
std::optional<QJsonObject> parseWorkspaceLayout(const QString& text, QString* error = nullptr);
// {"v":1,"pages":pages} without blanks.
QString encodeWorkspaceLayout(const QJsonObject& pages);

// Applies one page's saved entries to its freshly built panels: clamped relative geometry and
// visibility for every panel but the page's own, then the saved stacking order. Entries with a
// non-numeric value leave their panel alone.
PanelList applySavedLayout(const PanelList& panels, const QJsonArray& saved, const QSizeF& area,
                           const std::optional<QString>& pagePanelId);

} // namespace app::workspace
