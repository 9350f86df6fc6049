/*
 * Derives each answer about a user level from one list, the modules closed to it: the
 * single-module check negates a lookup in it, and the menu clean-up turns it into kind texts and
 * strips the matching entries. Levels are compared exactly, so "l3" counts as unknown and closes
 * all three modules.
 */
#include "app/session/module_gating.h"

namespace app::session {

QList<Module> modulesDisabledForUserType(const QString& level) {
    const QList<Module> all{Module::Analytics, Module::Screener, Module::ResearchPortal};
    if (level == QLatin1String("L3"))
        return {};
    if (level == QLatin1String("LA"))
        return {Module::Screener, Module::ResearchPortal};
    return all;
}

bool isModuleOpen(const QString& level, Module module) {
    return !modulesDisabledForUserType(level).contains(module);
}

QString moduleKindText(Module module) {
    switch (module) {
    case Module::Analytics:
        return QStringLiteral("analytics");
    case Module::Screener:
        return QStringLiteral("screener");
    case Module::ResearchPortal:
        return QStringLiteral("researchPortal");
    }
    return {};
}

void removeModulesDisabledForUserType(SideMenuEntries& menu, const QString& level) {
    QStringList closed;
    for (Module m : modulesDisabledForUserType(level))
        closed.append(moduleKindText(m));
    // Runs from the end so that a removal does not shift the positions still to be visited.
    for (qsizetype i = menu.kinds.size() - 1; i >= 0; --i) {
        if (!closed.contains(menu.kinds[i]))
            continue;
        menu.kinds.removeAt(i);
        // kinds decides what goes; the other two lists may be shorter, so each is checked before
        // its removal.
        if (i < menu.entries.size())
            menu.entries.removeAt(i);
        if (i < menu.icons.size())
            menu.icons.removeAt(i);
    }
}

} // namespace app::session
