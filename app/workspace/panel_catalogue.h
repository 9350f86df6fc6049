#pragma once

#include "app/workspace/panel_window.h"

#include <QSizeF>
#include <QString>

#include <optional>

namespace app::workspace {

// How a panel is placed by default.
enum class PanelKind { Home, Standard, Order, Tall };

struct PanelCatalogueEntry {
    QString id;
    QString title;
    PanelKind kind = PanelKind::Standard;
    quint32 color = 0xFF9C27B0;
    // Name of the title-bar icon (a Material icon name, "web_asset" for unknown ids).
    QString icon;
};

inline constexpr int kPanelCount = 36;
inline constexpr int kPageCount = 7; // 0 Home, 1..6 single-panel pages

// The catalogue entry of "1".."36", none for any other id.
std::optional<PanelCatalogueEntry> panelCatalogueEntry(const QString& id);
// Every id in order "1".."36".
QStringList panelIds();
// The title of an id; "Panel #<id>" outside the catalogue.
QString panelTitle(const QString& id);
QString panelIcon(const QString& id);
// Floating order tickets ("13", "14", "16") get fixed heights and their own accents.
bool isOrderKindPanel(const QString& id);

// The panel a single-panel page shows: 1 "17", 2 "30", 3 "7", 4 "8", 5 "29", 6 "15"; none on
// Home and any other number.
std::optional<QString> panelIdOfPage(int page);

// The default window of one id "1".."36" in a workspace of `area` (hidden; the home panels are
// made visible by defaultPanelWindows on page 0).
PanelWindow defaultPanelWindow(const QString& id, const QSizeF& area);
// The 36 default windows of `page` in id order: "1".."5" visible exactly on page 0.
PanelList defaultPanelWindows(int page, const QSizeF& area);

} // namespace app::workspace
