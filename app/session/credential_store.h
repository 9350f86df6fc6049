#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::session {

// The platform's credential store for the remembered password and PIN. An implementation that has
// no keyring refuses to remember (returns false) rather than writing the secret anywhere else.
class CredentialStore {
public:
    virtual ~CredentialStore();
    virtual QCoro::Task<bool> remember(QString entry, QString secret) = 0;
    virtual QCoro::Task<std::optional<QString>> read(QString entry) = 0;
    virtual QCoro::Task<> forget(QString entry) = 0;
};

} // namespace app::session
