/*
 * Supplies the account codes of the session's client list, ranks them as suggestions and decides
 * whether a typed account may be used. ClientListAccountSource keeps no list of its own: each call
 * builds a snapshot from the service's last reply, and the service's accountsLoaded signal is
 * passed on as changed. The pointer overload of checkAccount takes such a snapshot and hands it to
 * the list overload. Both overloads expect text that has already been through normalizedAccount.
 */
#include "app/accounts/account_codes.h"

#include "app/session/client_list_service.h"

#include <algorithm>
#include <utility>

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

QStringList rankedAccountCodes(const QStringList& codes, const QString& typed, int cap) {
    const QString q = normalizedAccount(typed);
    if (q.isEmpty())
        return {};
    QList<std::pair<int, QString>> ranked;
    for (const QString& code : codes) {
        const QString upper = code.toUpper();
        if (!upper.contains(q))
            continue;
        // The rank leads the pair, so sorting compares it before the code. Typing "ab" ranks AB 0,
        // AB1 1 and XAB 2.
        ranked.append({upper == q ? 0 : upper.startsWith(q) ? 1 : 2, code});
    }
    std::sort(ranked.begin(), ranked.end());
    QStringList out;
    for (const auto& r : std::as_const(ranked)) {
        if (out.size() == cap)
            break;
        out.append(r.second);
    }
    return out;
}

AccountCheck checkAccount(const AccountCodeList& list, const QString& normalized) {
    if (normalized.isEmpty())
        return AccountCheck::empty;
    if (!list.loaded || list.codes.isEmpty())
        return AccountCheck::ok;
    for (const QString& code : list.codes) {
        if (code.trimmed().toUpper() == normalized)
            return AccountCheck::ok;
    }
    return AccountCheck::notListed;
}

AccountCheck checkAccount(const AccountCodeSource* source, const QString& normalized) {
    if (!source)
        return normalized.isEmpty() ? AccountCheck::empty : AccountCheck::ok;
    try {
        return checkAccount(source->accountCodes(), normalized);
    } catch (...) {
        // A source that throws counts as a list that has not arrived, so only an empty text is
        // refused.
        return normalized.isEmpty() ? AccountCheck::empty : AccountCheck::ok;
    }
}

} // namespace app::accounts
