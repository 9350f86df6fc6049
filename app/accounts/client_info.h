#pragma once

#include "app/accounts/profile_details.h"
#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <qcoro/qcorotask.h>

namespace app::accounts {

using ClientInfo = ProfileDetailsEntity;

struct ClientBankAccount {
    QString bankAccNo;
    QString bankName;
    QString bankAcTitle;
};

// The reply of "/client/info".
struct ClientInfoResponse {
    bool success = false;
    ClientInfo info;
    QList<ClientBankAccount> bankDetail;
    QString msg;
};

// Every field empty but the gender, which is "M".
ClientInfo newEmptyClientInfo();
ClientInfoResponse emptyClientInfoResponse();
// Each value must be a text or null (null and missing read as empty); anything else throws
// ReplyFormatError, so no half-read profile is ever shown.
ClientInfo readClientInfo(const QJsonObject& info);
ClientBankAccount readClientBankAccount(const QJsonObject& element);
ClientInfoResponse parseClientInfoResponse(const QJsonObject& reply);

// "JAN" 1 .. "DEC" 12 in any letter case; anything else 1.
int monthNumberFromName(const QString& name);
// A short date "05-MAR-27" (midnight local time at the start of that day, year 2000 + yy) lies
// before `now`. An empty or malformed date is never expired.
bool isShortDateExpired(const QString& date, const QDateTime& now);

// "Sahulat Account ", "Roshan Digital Account " or "Normal Account ", then "| Shariah" for a
// Shariah account; empty when no rule applies. Flags compare exactly.
QString buildAccountTypeLabel(const QString& accTypeSahNor, const QString& rdaFlag,
                              const QString& shariahFlag);
// The first letters of the first two words, upper case; "?" without any.
QString profileInitials(const QString& clientName);

// GET /client/info?clientCode=...
class ProfileRepositoryImpl {
public:
    ProfileRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<ClientInfoResponse> fetchClientInfo(core::ApiRequestParams p);

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

} // namespace app::accounts
