#include "app/accounts/account_codes.h"

#include "app/session/client_list_service.h"

namespace app::accounts {

ClientListAccountSource::ClientListAccountSource(session::ClientListService* service,
                                                 QObject* parent)
    : AccountCodeSource(parent)
    , m_service(service) {
    if (service)
        connect(service, &session::ClientListService::accountsLoaded, this,
                &AccountCodeSource::changed);
}

AccountCodeList ClientListAccountSource::accountCodes() const {
    if (!m_service)
        return {};
    const auto& reply = m_service->lastReply();
    return AccountCodeList{reply.success, reply.codes, reply.msg};
}

QString normalizedAccount(const QString& typed) {
    return typed.trimmed().toUpper();
}

AccountCheck checkAccount(const AccountCodeList& list, const QString& normalized) {
    if (normalized.isEmpty())
        return AccountCheck::empty;
    if (!list.loaded || list.codes.isEmpty())
        return AccountCheck::notListed;
    for (const QString& code : list.codes) {
        if (code.trimmed().toUpper() == normalized)
            return AccountCheck::ok;
    }
    return AccountCheck::notListed;
}

AccountCheck checkAccount(const AccountCodeSource* source, const QString& normalized) {
    if (!source)
        return normalized.isEmpty() ? AccountCheck::empty : AccountCheck::notListed;
    try {
        return checkAccount(source->accountCodes(), normalized);
    } catch (...) {
        return normalized.isEmpty() ? AccountCheck::empty : AccountCheck::notListed;
    }
}

} // namespace app::accounts
