/*
 * Looks the id up once and runs its builder with the given parent, or hands back nullptr when none
 * was added.
 */
#include "app/workspace/ui/panel_bodies.h"

namespace app::workspace::ui {

QWidget* PanelBodyFactories::build(const QString& panelId, QWidget* parent) const {
    const auto it = m_builders.constFind(panelId);
    return it == m_builders.constEnd() ? nullptr : (*it)(parent);
}

} // namespace app::workspace::ui
