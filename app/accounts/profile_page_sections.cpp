#include "app/accounts/profile_page_sections.h"

namespace app::accounts {

namespace {

const QString kNotAvailable = QStringLiteral("N/A");

ProfileRow plain(const QString& label, const QString& value) {
    return {label, value.isEmpty() ? kNotAvailable : value};
}

ProfileTone cdcTone(const QString& status) {
    return status.toUpper() == QLatin1String("ACTIVE") ? ProfileTone::good : ProfileTone::bad;
}

// The identity rows' mark: the warning while the CNIC has expired, else the green tick.
ProfileRow marked(const QString& label, const QString& value, bool expired) {
    ProfileRow row = plain(label, value);
    row.icon = expired ? ProfileIcon::warning : ProfileIcon::check;
    row.iconTone = expired ? ProfileTone::warning : ProfileTone::good;
    return row;
}

ProfileSection person(const QString& title, const QString& who, const QString& name,
                      const QString& nic, const QString& expiry) {
    return {title,
            {plain(who + QStringLiteral(" Name"), name), plain(who + QStringLiteral(" NIC"), nic),
             plain(who + QStringLiteral(" NIC Expiry"), expiry)}};
}

} // namespace

QList<ProfileSection> pageSetProfileSections(const ClientInfoResponse& reply,
                                             const QDateTime& now) {
    const ClientInfo& c = reply.info;
    const bool expired = isShortDateExpired(c.cnicExpiry, now);
    QList<ProfileSection> all;
    all.append({QStringLiteral("Basic Information"),
                {plain(QStringLiteral("Mobile Number"), c.mobileNo),
                 plain(QStringLiteral("Email Address"), c.emailAddress),
                 plain(QStringLiteral("Residential Address"), c.address)}});

    ProfileRow raast = plain(QStringLiteral("Raast Investor ID"), c.raastIban);
    raast.copyable = true;
    const QString uin =
        c.cnicNo.isEmpty() && !expired
            ? QString()
            : c.cnicNo + QLatin1Char(' ') + (expired ? QStringLiteral("(Expired)") : QString());
    ProfileRow cdc{QStringLiteral("CDC Sub Account"), c.cdcId};
    cdc.badge = c.cdcStatus;
    cdc.badgeTone = cdcTone(c.cdcStatus);
    all.append({QStringLiteral("Identity & Regulatory"),
                {raast, marked(QStringLiteral("UIN"), uin, expired),
                 marked(QStringLiteral("CNIC Validity"), c.cnicExpiry, expired), cdc,
                 plain(QStringLiteral("UKN"), c.uknNo)}});

    ProfileRow zakat{QStringLiteral("Zakat Status"), c.zakatStatus};
    if (!c.zakatPrincipal.isEmpty()) {
        const bool missing = c.zakatPrincipal == QLatin1String("N");
        zakat.badge = missing ? QStringLiteral(" Not Uploaded") : QStringLiteral(" Uploaded");
        zakat.badgeTone = missing ? ProfileTone::bad : ProfileTone::good;
    }
    ProfileRow filer{QStringLiteral("FBR ATL Filer Status"), QString()};
    filer.dividerBefore = true;
    if (!c.filerStatus.isEmpty()) {
        const bool isFiler = c.filerStatus == QLatin1String("Y");
        filer.value = isFiler ? QStringLiteral("Filer") : QStringLiteral("Non Filer");
        filer.badge = isFiler ? QStringLiteral("Active") : QStringLiteral("Non Active");
        filer.badgeTone = isFiler ? ProfileTone::good : ProfileTone::bad;
    }
    if (!c.filerDate.isEmpty())
        filer.caption = QStringLiteral("(Valid Upto: ") + c.filerDate + QStringLiteral(")");
    all.append({QStringLiteral("Compliance Status"), {zakat, filer}});

    all.append({QStringLiteral("Dividend & Trading"),
                {plain(QStringLiteral("Dividend Account"), c.bankAccNo),
                 plain(QStringLiteral("Trader Code/Name"),
                       QLatin1Char(' ') + c.dealerCode + QStringLiteral(" - ") + c.dealerName)}});

    const struct {
        const char* title;
        const char* who;
        const QString& name;
        const QString& nic;
        const QString& expiry;
    } people[] = {
        {"Nominee Details", "Nominee", c.nomineeName, c.nomineeNic, c.nomineeNicExpiry},
        {"Attorney Details", "Attorney", c.attorneyName, c.attorneyNic, c.attorneyNicExpiry},
        {"Authorized Details", "Authorized", c.authorizedPersonName, c.authorizedPersonNic,
         c.authorizedPersonNicExpiry},
        {"Joint Holder 1 Details", "Joint Holder", c.jointHolder1Name, c.jointHolder1Nic,
         c.jointHolder1NicExpiry},
        {"Joint Holder 2 Details", "Joint Holder", c.jointHolder2Name, c.jointHolder2Nic,
         c.jointHolder2NicExpiry},
        {"Joint Holder 3 Details", "Joint Holder", c.jointHolder3Name, c.jointHolder3Nic,
         c.jointHolder3NicExpiry},
    };
    // A person's card follows the name alone: a NIC without a name shows nothing.
    for (const auto& p : people)
        if (!p.name.isEmpty())
            all.append(
                person(QLatin1String(p.title), QLatin1String(p.who), p.name, p.nic, p.expiry));

    if (!reply.bankDetail.isEmpty()) {
        ProfileSection banks{QStringLiteral("Bank Accounts"), {}};
        for (const ClientBankAccount& b : reply.bankDetail) {
            ProfileRow name = plain(QStringLiteral("Bank Name"), b.bankName);
            name.dividerBefore = !banks.rows.isEmpty();
            banks.rows << name << plain(QStringLiteral("Account Title"), b.bankAcTitle)
                       << plain(QStringLiteral("Account Number (IBAN)"), b.bankAccNo);
        }
        all.append(banks);
    }
    return all;
}

QString profileAvatarPath(const QString& clientGender) {
    return clientGender == QLatin1String("M") ? QStringLiteral("assets/images/menu_profile_img.png")
                                              : QStringLiteral("assets/images/girl_profile.png");
}

} // namespace app::accounts
