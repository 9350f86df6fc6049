#pragma once

#include "app/session/credential_store.h"

#include <QString>

namespace app::session {

// The credential store over the desktop keyring (Secret Service through qtkeychain). Without a
// keyring it refuses to remember: there is no plain-file fallback.
class KeychainCredentialStore final : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("velmora"))
        : m_service(std::move(service)) {}

    QCoro::Task<bool> remember(QString entry, QString secret) override;
    QCoro::Task<std::optional<QString>> read(QString entry) override;
    QCoro::Task<> forget(QString entry) override;

private:
    QString m_service;
};

} // namespace app::session
