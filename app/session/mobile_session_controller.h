#pragma once

#include "app/session/session_services.h"
#include "app/session/sign_out_hooks.h"

#include <QObject>
#include <qcoro/qcorotask.h>

namespace app::session {

// The page-set sign-out of the side menu.
class MobileSessionController : public QObject {
    Q_OBJECT
public:
    MobileSessionController(const SessionServices& services, SignOutHooks hooks,
                            QObject* parent = nullptr)
        : QObject(parent)
        , m_s(services)
        , m_hooks(std::move(hooks)) {}

    QCoro::Task<> logoutMobile();
    // Set by the sign-out; the message dispatch ignores frames once it is set.
    bool signedOut() const { return m_signedOut; }

private:
    SessionServices m_s;
    SignOutHooks m_hooks;
    bool m_signedOut = false;
};

} // namespace app::session
