/*
 * Describes the docked Home presets as trees of splits and computes panel and handle rectangles
 * from them. A tree is walked in two ways: to list its panel ids in order, and to divide a
 * rectangle recursively until each leaf has its own. Names of presets and splits also form the
 * keys under which changed fractions are looked up, so renaming one detaches the values kept under
 * the old key.
 */
#include "app/workspace/home_presets.h"

#include <array>

namespace app::workspace {

namespace {

using Axis = DockNode::Axis;

DockTree leaf(const char* id) {
    auto n = std::make_shared<DockNode>();
    n->panelId = QString::fromLatin1(id);
    return n;
}

DockTree split(const char* name, Axis axis, double fraction, DockTree first, DockTree second) {
    auto n = std::make_shared<DockNode>();
    n->name = QString::fromLatin1(name);
    n->axis = axis;
    n->fraction = fraction;
    n->first = std::move(first);
    n->second = std::move(second);
    return n;
}

void collectLeaves(const DockTree& node, QStringList& out) {
    if (!node)
        return;
    if (node->isLeaf()) {
        out << node->panelId;
        return;
    }
    collectLeaves(node->first, out);
    collectLeaves(node->second, out);
}

// Panel rectangles are stored by id, so an id may occur only once in a tree; a second leaf would
// overwrite the first.
void layOut(const DockTree& node, const QRectF& r,
            const std::function<double(const DockNode&)>& fractionOf, DockedLayout& out) {
    if (!node)
        return;
    if (node->isLeaf()) {
        out.rects.insert(node->panelId, r);
        return;
    }
    // An empty function falls back to the fraction in the tree.
    const double d = fractionOf ? fractionOf(*node) : node->fraction;
    DockHandle handle;
    handle.split = node->name;
    handle.axis = node->axis;
    if (node->axis == Axis::horizontal) {
        // The fraction applies to the full width, gap included. With width 1000 and 0.38 the line
        // is at 380, the first child ends at 376, the second starts at 384, and the handle fills
        // the 8 pixels between.
        const double p = r.left() + d * r.width();
        layOut(node->first, QRectF(QPointF(r.left(), r.top()), QPointF(p - 4, r.bottom())),
               fractionOf, out);
        layOut(node->second, QRectF(QPointF(p + 4, r.top()), QPointF(r.right(), r.bottom())),
               fractionOf, out);
        handle.rect = QRectF(QPointF(p - 4, r.top()), QPointF(p + 4, r.bottom()));
        // The full length is kept so that a drag can be turned into a fraction: 10 pixels over an
        // extent of 1000 are 0.01.
        handle.extent = r.width();
    } else {
        const double p = r.top() + d * r.height();
        layOut(node->first, QRectF(QPointF(r.left(), r.top()), QPointF(r.right(), p - 4)),
               fractionOf, out);
        layOut(node->second, QRectF(QPointF(r.left(), p + 4), QPointF(r.right(), r.bottom())),
               fractionOf, out);
        handle.rect = QRectF(QPointF(r.left(), p - 4), QPointF(r.right(), p + 4));
        handle.extent = r.height();
    }
    out.handles << handle;
}

} // namespace

QString homeLayoutName(DHomeLayout preset) {
    switch (preset) {
    case DHomeLayout::classic:
        return QStringLiteral("classic");
    case DHomeLayout::trader:
        return QStringLiteral("trader");
    case DHomeLayout::analyst:
        return QStringLiteral("analyst");
    case DHomeLayout::portfolio:
        return QStringLiteral("portfolio");
    }
    return QStringLiteral("classic");
}

QString homeLayoutLabel(DHomeLayout preset) {
    switch (preset) {
    case DHomeLayout::classic:
        return QStringLiteral("Classic Desk");
    case DHomeLayout::trader:
        return QStringLiteral("Trader Desk");
    case DHomeLayout::analyst:
        return QStringLiteral("Analyst Desk");
    case DHomeLayout::portfolio:
        return QStringLiteral("Portfolio Desk");
    }
    return QStringLiteral("Classic Desk");
}

// The comparison is exact: "trader" is found, while "Trader" or an empty text gives classic.
DHomeLayout homeLayoutFromName(const QString& text) {
    for (DHomeLayout p :
         {DHomeLayout::classic, DHomeLayout::trader, DHomeLayout::analyst, DHomeLayout::portfolio})
        if (homeLayoutName(p) == text)
            return p;
    return DHomeLayout::classic;
}

// A nested fraction refers to what its parent leaves over. For analyst at width 1000, "watch" puts
// its line at 400, so "mid" divides the 596 pixels from 404 on and its line falls at 404 + 0.55 *
// 596 = 731.8.
DockTree homePresetTree(DHomeLayout preset) {
    // Built once per call; the trees are tiny and callers keep them no longer than a layout.
    switch (preset) {
    case DHomeLayout::classic:
        return nullptr;
    case DHomeLayout::trader:
        return split("col", Axis::horizontal, 0.38,
                     split("row", Axis::vertical, 0.76, leaf("2"), leaf("5")), leaf("19"));
    case DHomeLayout::analyst:
        return split("watch", Axis::horizontal, 0.4, leaf("2"),
                     split("mid", Axis::horizontal, 0.55,
                           split("chart", Axis::vertical, 0.4, leaf("1"), leaf("5")),
                           split("depth", Axis::vertical, 0.5, leaf("3"), leaf("4"))));
    case DHomeLayout::portfolio:
        return split("watch", Axis::horizontal, 0.38, leaf("2"),
                     split("rows", Axis::vertical, 0.55, leaf("17"),
                           split("bottom", Axis::horizontal, 0.72, leaf("30"), leaf("5"))));
    }
    return nullptr;
}

// Trader gives "2", "5", "19": the left column from top to bottom, then the right side.
QStringList presetDockedPanels(DHomeLayout preset) {
    QStringList out;
    collectLeaves(homePresetTree(preset), out);
    return out;
}

// The preset prefix keeps equal split names apart: "watch" occurs in both analyst and portfolio.
QString deskShareKey(DHomeLayout preset, const QString& split) {
    return homeLayoutName(preset) + QLatin1Char('.') + split;
}

// A null tree, as for classic, gives no rectangles and no handles.
DockedLayout computeDockedLayout(const DockTree& tree, const QSizeF& size,
                                 const std::function<double(const DockNode&)>& fractionOf) {
    DockedLayout out;
    layOut(tree, QRectF(0, 0, size.width(), size.height()), fractionOf, out);
    return out;
}

} // namespace app::workspace
