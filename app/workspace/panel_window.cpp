/*
 * Works on panel records without changing any it is given: one function turns a record into JSON,
 * one builds a changed copy, and one finds a record's place in a list.
 */
#include "app/workspace/panel_window.h"

namespace app::workspace {

QJsonObject panelWindowToJson(const PanelWindow& panel) {
    // The default colour 0xFF9C27B0 is 4288423856, more than a 32-bit signed int can hold; as
    // qint64 it stays positive.
    return QJsonObject{{QStringLiteral("id"), panel.id},
                       {QStringLiteral("left"), panel.left},
                       {QStringLiteral("top"), panel.top},
                       {QStringLiteral("width"), panel.width},
                       {QStringLiteral("height"), panel.height},
                       {QStringLiteral("color"), static_cast<qint64>(panel.color)},
                       {QStringLiteral("title"), panel.title},
                       {QStringLiteral("isVisible"), panel.isVisible}};
}

PanelWindow copyPanelWindowWith(const PanelWindow& panel, const PanelWindowChanges& changes) {
    // The full copy carries id and colour over. Only an unset change keeps the old value: a width
    // of 0 or an empty title does replace it.
    PanelWindow copy = panel;
    copy.left = changes.left.value_or(panel.left);
    copy.top = changes.top.value_or(panel.top);
    copy.width = changes.width.value_or(panel.width);
    copy.height = changes.height.value_or(panel.height);
    copy.title = changes.title.value_or(panel.title);
    copy.isVisible = changes.isVisible.value_or(panel.isVisible);
    return copy;
}

int indexOfPanel(const PanelList& panels, const QString& id) {
    for (int i = 0; i < panels.size(); ++i)
        if (panels[i].id == id)
            return i;
    return -1;
}

} // namespace app::workspace
