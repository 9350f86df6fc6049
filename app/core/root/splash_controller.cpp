/*
 * Arms a single timer on the engine's clock that replaces the whole route stack with the sign-in
 * page.
 */
#include "app/core/root/splash_controller.h"

#include "app/core/root/navigator.h"
#include "engine/api/clock.h"

#include <QPointer>

namespace app::core {

SplashController::SplashController(engine::Clock& clock, Navigator& navigator, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_navigator(navigator) {}

void SplashController::startSplashController() {
    // The lambda captures this guarded pointer and not `this`, so it needs no living controller,
    // and it does nothing once the navigator is destroyed.
    QPointer<Navigator> navigator(&m_navigator);
    m_clock.singleShot(kRedirectMs, &m_navigator, [navigator] {
        if (navigator)
            leaveSplashForLogin(*navigator);
    });
}

void SplashController::leaveSplashForLogin(Navigator& navigator) {
    navigator.offAllNamed(QStringLiteral("/Login"));
}

} // namespace app::core
