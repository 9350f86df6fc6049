#include "app/accounts/profile_details.h"

#include "app/core/format/debug_text.h"

namespace app::accounts {

// Identity numbers (CNICs) and bank accounts are personal data: the log shows only whether the
// back office gave one, as it does for socket tokens.
QString profileDetailsEntityText(const ProfileDetailsEntity& p) {
    return core::debugTextLines(
        QStringLiteral("ProfileDetailsEntity"),
        {
            {QStringLiteral("clientName"), p.clientName},
            {QStringLiteral("dealerCode"), p.dealerCode},
            {QStringLiteral("dealerName"), p.dealerName},
            {QStringLiteral("cdcId"), p.cdcId},
            {QStringLiteral("cnicNo"), core::maskedSecret(p.cnicNo)},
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
            {QStringLiteral("jointHolder1Nic"), core::maskedSecret(p.jointHolder1Nic)},
            {QStringLiteral("jointHolder1NicExpiry"), p.jointHolder1NicExpiry},
            {QStringLiteral("jointHolder2Name"), p.jointHolder2Name},
            {QStringLiteral("jointHolder2Nic"), core::maskedSecret(p.jointHolder2Nic)},
            {QStringLiteral("jointHolder2NicExpiry"), p.jointHolder2NicExpiry},
            {QStringLiteral("jointHolder3Name"), p.jointHolder3Name},
            {QStringLiteral("jointHolder3Nic"), core::maskedSecret(p.jointHolder3Nic)},
            {QStringLiteral("jointHolder3NicExpiry"), p.jointHolder3NicExpiry},
            {QStringLiteral("nomineeName"), p.nomineeName},
            {QStringLiteral("nomineeNic"), core::maskedSecret(p.nomineeNic)},
            {QStringLiteral("nomineeNicExpiry"), p.nomineeNicExpiry},
            {QStringLiteral("attorneyName"), p.attorneyName},
            {QStringLiteral("attorneyNic"), core::maskedSecret(p.attorneyNic)},
            {QStringLiteral("attorneyNicExpiry"), p.attorneyNicExpiry},
            {QStringLiteral("authorizedPersonName"), p.authorizedPersonName},
            {QStringLiteral("authorizedPersonNic"), core::maskedSecret(p.authorizedPersonNic)},
            {QStringLiteral("authorizedPersonNicExpiry"), p.authorizedPersonNicExpiry},
            {QStringLiteral("traderMobileNo"), p.traderMobileNo},
            {QStringLiteral("rdaFlag"), p.rdaFlag},
            {QStringLiteral("shariahFlag"), p.shariahFlag},
            {QStringLiteral("raastIban"), core::maskedSecret(p.raastIban)},
            {QStringLiteral("clientGender"), p.clientGender},
            {QStringLiteral("residenceStatus"), p.residenceStatus},
            {QStringLiteral("filerStatus"), p.filerStatus},
            {QStringLiteral("zakatPrincipal"), p.zakatPrincipal},
            {QStringLiteral("accTypeSahNor"), p.accTypeSahNor},
            {QStringLiteral("bankAccNo"), core::maskedSecret(p.bankAccNo)},
            {QStringLiteral("bankName"), p.bankName},
        });
}

} // namespace app::accounts
