#pragma once

#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace app::workspace {

// One panel of a workspace page. Records are values: a change replaces the record in the page's
// list with a modified copy.
struct PanelWindow {
    QString id;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    quint32 color = 0xFF9C27B0;
    QString title;
    bool isVisible = false;

    QRectF rect() const { return QRectF(left, top, width, height); }
    bool operator==(const PanelWindow&) const = default;
};

using PanelList = QList<PanelWindow>;

// The map form: "id", "left", "top", "width", "height", "color" (ARGB integer), "title",
// "isVisible".
QJsonObject panelWindowToJson(const PanelWindow& panel);

// The fields a copy may replace; id and colour always stay.
struct PanelWindowChanges {
    std::optional<double> left;
    std::optional<double> top;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<QString> title;
    std::optional<bool> isVisible;
};
PanelWindow copyPanelWindowWith(const PanelWindow& panel, const PanelWindowChanges& changes);

// Index of the panel with `id` in `panels`, -1 when absent.
int indexOfPanel(const PanelList& panels, const QString& id);

} // namespace app::workspace
