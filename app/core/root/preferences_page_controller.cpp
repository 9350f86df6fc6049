/*
 * Holds two order switches in memory, read from the preference store once at construction, and
 * writes each change back; later changes made directly in the store are not picked up.
 */
#include "app/core/root/preferences_page_controller.h"

#include "engine/api/preference_store.h"

namespace app::core {

PreferencesPageController::PreferencesPageController(engine::PreferenceStore& store,
                                                     QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_slide(store.getBool(QLatin1String(kSlideKey)).value_or(true))
    , m_leverage(store.getBool(QLatin1String(kLeverageKey)).value_or(false)) {}

void PreferencesPageController::setSlideToConfirm(bool on) {
    m_slide = on;
    // Emitted after the member changes, so a row rebuilt from slideToConfirm() shows the new
    // value.
    Q_EMIT updateRequested(QStringLiteral("PreferencesPageSlideButton"));
    m_store.setBool(QLatin1String(kSlideKey), on);
}

void PreferencesPageController::setLeverageOption(bool on) {
    m_leverage = on;
    Q_EMIT updateRequested(QStringLiteral("PreferencesPageShowLeverage"));
    m_store.setBool(QLatin1String(kLeverageKey), on);
}

} // namespace app::core
