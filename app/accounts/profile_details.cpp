#include "app/accounts/profile_details.h"

#include "app/core/format/debug_text.h"

namespace app::accounts {

QString profileDetailsEntityText(const ProfileDetailsEntity& p) {
    return core::debugTextLines(
        QStringLiteral("ProfileDetailsEntity"),
        {
            {QStringLiteral("clientName"), p.clientName},
            {QStringLiteral("dealerCode"), p.dealerCode},
            {QStringLiteral("dealerName"), p.dealerName},
            {QStringLiteral("cdcId"), p.cdcId},
            {QStringLiteral("cnicNo"), p.cnicNo},
            {QStringLiteral("address"), p.address},
            {QStringLiteral("mobileNo"), p.mobileNo},
            {QStringLiteral("landLineNo"), p.landLineNo},
            {QStringLiteral("emailAddress"), p.emailAddress},
            {QStringLiteral("dividendMandate"), p.dividendMandate},
            {QStringLiteral("filerDate"), p.filerDate},
            {QStringLiteral("uknNo"), p.uknNo},
            {QStringLiteral("cdcStatus"), p.cdcStatus},
            {QStringLiteral("cnicExpiry"), p.cnicExpiry},
            {QStringLiteral("zakatStatus"), p.zakatStatus},
            {QStringLiteral("jointHolder1Name"), p.jointHolder1Name},
            {QStringLiteral("jointHolder1Nic"), p.jointHolder1Nic},
            {QStringLiteral("jointHolder1NicExpiry"), p.jointHolder1NicExpiry},
            {QStringLiteral("jointHolder2Name"), p.jointHolder2Name},
            {QStringLiteral("jointHolder2Nic"), p.jointHolder2Nic},
            {QStringLiteral("jointHolder2NicExpiry"), p.jointHolder2NicExpiry},
            {QStringLiteral("jointHolder3Name"), p.jointHolder3Name},
            {QStringLiteral("jointHolder3Nic"), p.jointHolder3Nic},
            {QStringLiteral("jointHolder3NicExpiry"), p.jointHolder3NicExpiry},
            {QStringLiteral("nomineeName"), p.nomineeName},
            {QStringLiteral("nomineeNic"), p.nomineeNic},
            {QStringLiteral("nomineeNicExpiry"), p.nomineeNicExpiry},
            {QStringLiteral("attorneyName"), p.attorneyName},
            {QStringLiteral("attorneyNic"), p.attorneyNic},
            {QStringLiteral("attorneyNicExpiry"), p.attorneyNicExpiry},
            {QStringLiteral("authorizedPersonName"), p.authorizedPersonName},
            {QStringLiteral("authorizedPersonNic"), p.authorizedPersonNic},
            {QStringLiteral("authorizedPersonNicExpiry"), p.authorizedPersonNicExpiry},
            {QStringLiteral("traderMobileNo"), p.traderMobileNo},
            {QStringLiteral("rdaFlag"), p.rdaFlag},
            {QStringLiteral("shariahFlag"), p.shariahFlag},
            {QStringLiteral("raastIban"), p.raastIban},
            {QStringLiteral("clientGender"), p.clientGender},
            {QStringLiteral("residenceStatus"), p.residenceStatus},
            {QStringLiteral("filerStatus"), p.filerStatus},
            {QStringLiteral("zakatPrincipal"), p.zakatPrincipal},
            {QStringLiteral("accTypeSahNor"), p.accTypeSahNor},
            {QStringLiteral("bankAccNo"), p.bankAccNo},
            {QStringLiteral("bankName"), p.bankName},
        });
}

} // namespace app::accounts
