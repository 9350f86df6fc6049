#pragma once

#include <QString>

namespace app::accounts {

// The client's profile as the back office describes it, one text per field, in its order.
struct ProfileDetailsEntity {
    QString clientName;
    QString dealerCode;
    QString dealerName;
    QString cdcId;
    QString cnicNo;
    QString address;
    QString mobileNo;
    QString landLineNo;
    QString emailAddress;
    QString dividendMandate;
    QString filerDate;
    QString uknNo;
    QString cdcStatus;
    QString cnicExpiry;
    QString zakatStatus;
    QString jointHolder1Name;
    QString jointHolder1Nic;
    QString jointHolder1NicExpiry;
    QString jointHolder2Name;
    QString jointHolder2Nic;
    QString jointHolder2NicExpiry;
    QString jointHolder3Name;
    QString jointHolder3Nic;
    QString jointHolder3NicExpiry;
    QString nomineeName;
    QString nomineeNic;
    QString nomineeNicExpiry;
    QString attorneyName;
    QString attorneyNic;
    QString attorneyNicExpiry;
    QString authorizedPersonName;
    QString authorizedPersonNic;
    QString authorizedPersonNicExpiry;
    QString traderMobileNo;
    QString rdaFlag;
    QString shariahFlag;
    QString raastIban;
    QString clientGender;
    QString residenceStatus;
    QString filerStatus;
    QString zakatPrincipal;
    QString accTypeSahNor;
    QString bankAccNo;
    QString bankName;
};

// The developer-log text form: "ProfileDetailsEntity(", then each field on its own line as
// "  name: value", lines joined by ",", then a line with ")" and a line break. CNICs, the bank
// account and the IBAN read "***" when set.
QString profileDetailsEntityText(const ProfileDetailsEntity& p);

} // namespace app::accounts
