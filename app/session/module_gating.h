#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace app::session {

// The modules that depend on the user level (the session record's csVersion).
enum class Module { Analytics, Screener, ResearchPortal };

// The modules not open to a level. "L3" opens all, "LA" only analytics; "L1", "L2", "LX" and
// "LP5" none of them. A level this table does not know gets the most restricted set, so that a
// new or mistyped level never opens more than it should.
QList<Module> modulesDisabledForUserType(const QString& level);
bool isModuleOpen(const QString& level, Module module);
// The kind text of a side-menu entry: "analytics", "screener", "researchPortal".
QString moduleKindText(Module module);

// The page-set side menu: three parallel lists.
struct SideMenuEntries {
    QStringList entries;
    QStringList icons;
    QStringList kinds;
};
// Removes the entries of closed modules from all three lists.
void removeModulesDisabledForUserType(SideMenuEntries& menu, const QString& level);

} // namespace app::session
