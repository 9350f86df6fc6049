#pragma once

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace app::workspace {

// The Home page presets, in their order; the member name is what is stored.
enum class DHomeLayout { classic, trader, analyst, portfolio };

QString homeLayoutName(DHomeLayout preset);  // "classic"
QString homeLayoutLabel(DHomeLayout preset); // "Classic Desk"
// The first preset whose name equals `text`; classic for none.
DHomeLayout homeLayoutFromName(const QString& text);
// Whether the workspace shows a role layout: the Home page under one of the desks (every preset
// but the classic floating one). A Logs panel in it keeps to three tabs.
inline bool showsRoleLayout(int currentPage, DHomeLayout preset) {
    return currentPage == 0 && preset != DHomeLayout::classic;
}

// A docking tree: a leaf holds a panel id; a split divides its rectangle between two children.
struct DockNode {
    enum class Axis { horizontal, vertical }; // horizontal: side by side, first child left
    QString panelId;                          // leaves only
    QString name;                             // splits only
    Axis axis = Axis::horizontal;
    double fraction = 0.5;
    std::shared_ptr<const DockNode> first;
    std::shared_ptr<const DockNode> second;

    bool isLeaf() const { return !first; }
};
using DockTree = std::shared_ptr<const DockNode>;

// The tree of a preset; none for classic.
DockTree homePresetTree(DHomeLayout preset);
// The leaves' panel ids, first child before second; empty for classic.
QStringList presetDockedPanels(DHomeLayout preset);
// "<preset>.<split>" (trader.col).
QString deskShareKey(DHomeLayout preset, const QString& split);

struct DockHandle {
    QRectF rect;
    QString split;
    DockNode::Axis axis = DockNode::Axis::horizontal;
    double extent = 0; // the split rectangle's length along its axis
};

struct DockedLayout {
    QHash<QString, QRectF> rects;
    QList<DockHandle> handles;
};

// Lays a tree over (0, 0, size): 4-pixel gaps either side of each split line; children's
// handles come before their split's.
DockedLayout computeDockedLayout(const DockTree& tree, const QSizeF& size,
                                 const std::function<double(const DockNode&)>& fractionOf);

} // namespace app::workspace
