/*
 * Reads the stored language but returns en_US whatever it finds; the stored value decides only
 * whether a warning is logged, and a missing key logs none.
 */
#include "app/core/root/stored_locale.h"

#include "engine/api/preference_store.h"

#include <QDebug>

namespace app::core {

QLocale readStoredLocale(const engine::PreferenceStore& preferences) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const std::optional<QString> stored = preferences.getString(QStringLiteral("current_local"));
    if (stored && *stored != QLatin1String("en"))
        qWarning().noquote() << "Unsupported stored locale" << *stored << "- using en_US";
    return english;
}

} // namespace app::core
