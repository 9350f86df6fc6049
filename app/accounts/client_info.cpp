/*
 * Reads the client profile reply into a ClientInfo with its bank accounts, and derives the texts
 * and the expiry state shown from such fields. fetchClientInfo() awaits the GET and hands the
 * object to parseClientInfoResponse(), which starts from the empty response and overwrites only
 * the parts that the reply holds. The label, initials and date helpers keep no state and can be
 * called in any order.
 */
#include "app/accounts/client_info.h"

#include "app/core/net/repository_error.h"
#include "app/session/reply_fields.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace app::accounts {

namespace reply = session::reply;

// The gender is the one field that does not start empty.
ClientInfo newEmptyClientInfo() {
    ClientInfo c;
    c.clientGender = QStringLiteral("M");
    return c;
}

ClientInfoResponse emptyClientInfoResponse() {
    ClientInfoResponse r;
    r.info = newEmptyClientInfo();
    return r;
}

ClientInfo readClientInfo(const QJsonObject& o) {
    // The keys are spelled out one by one because they do not always follow the field names:
    // RESIDENT_STATUS, for instance, fills residenceStatus.
    const auto t = [&o](const char* key) { return reply::text(o, QLatin1String(key)); };
    ClientInfo c;
    c.clientName = t("CLIENT_NAME");
    c.dealerCode = t("DEALER_CODE");
    c.dealerName = t("DEALER_NAME");
    c.cdcId = t("CDC_ID");
    c.cnicNo = t("CNIC_NO");
    c.address = t("ADDRESS");
    c.mobileNo = t("MOBILE_NO");
    c.landLineNo = t("LAND_LINE_NO");
    c.emailAddress = t("EMAIL_ADDRESS");
    c.dividendMandate = t("DIVIDEND_MANDATE");
    c.filerDate = t("FILER_DATE");
    c.uknNo = t("UKN_NO");
    c.cdcStatus = t("CDC_STATUS");
    c.cnicExpiry = t("CNIC_EXPIRY");
    c.zakatStatus = t("ZAKAT_STATUS");
    c.jointHolder1Name = t("JOINTHOLDER1_NAME");
    c.jointHolder1Nic = t("JOINTHOLDER1_NIC");
    c.jointHolder1NicExpiry = t("JOINTHOLDER1_NIC_EXPIRY");
    c.jointHolder2Name = t("JOINTHOLDER2_NAME");
    c.jointHolder2Nic = t("JOINTHOLDER2_NIC");
    c.jointHolder2NicExpiry = t("JOINTHOLDER2_NIC_EXPIRY");
    c.jointHolder3Name = t("JOINTHOLDER3_NAME");
    c.jointHolder3Nic = t("JOINTHOLDER3_NIC");
    c.jointHolder3NicExpiry = t("JOINTHOLDER3_NIC_EXPIRY");
    c.nomineeName = t("NOMINEE_NAME");
    c.nomineeNic = t("NOMINEE_NIC");
    c.nomineeNicExpiry = t("NOMINEE_NIC_EXPIRY");
    c.attorneyName = t("ATTORNEY_NAME");
    c.attorneyNic = t("ATTORNEY_NIC");
    c.attorneyNicExpiry = t("ATTORNEY_NIC_EXPIRY");
    c.authorizedPersonName = t("AUTHORIZED_PERSON_NAME");
    c.authorizedPersonNic = t("AUTHORIZED_PERSON_NIC");
    c.authorizedPersonNicExpiry = t("AUTHORIZED_PERSON_NIC_EXPIRY");
    c.traderMobileNo = t("TRADER_MOBILE_NO");
    c.rdaFlag = t("RDA_FLAG");
    c.shariahFlag = t("SHARIAH_FLAG");
    c.raastIban = t("RAAST_IBAN");
    // Passes the same "M" that newEmptyClientInfo() sets; change the two together.
    c.clientGender = reply::text(o, QStringLiteral("CLIENT_GENDER"), QStringLiteral("M"));
    c.residenceStatus = t("RESIDENT_STATUS");
    c.filerStatus = t("FILER_STATUS");
    c.zakatPrincipal = t("ZAKAT_PRINCIPAL");
    c.accTypeSahNor = t("ACC_TYPE_SAH_NOR");
    c.bankAccNo = t("BANK_ACC_NO");
    c.bankName = t("BANK_NAME");
    return c;
}

ClientBankAccount readClientBankAccount(const QJsonObject& o) {
    return {reply::text(o, QStringLiteral("BANK_ACC_NO")),
            reply::text(o, QStringLiteral("BANK_NAME")),
            reply::text(o, QStringLiteral("BANK_AC_TITLE"))};
}

ClientInfoResponse parseClientInfoResponse(const QJsonObject& r) {
    ClientInfoResponse out = emptyClientInfoResponse();
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    // The client's details and the bank list are optional independently of each other, so bank
    // accounts are still read when "info" is absent, and the details then keep their empty
    // defaults.
    if (const auto data = reply::optObject(r, QStringLiteral("data"))) {
        if (const auto info = reply::optObject(*data, QStringLiteral("info")))
            out.info = readClientInfo(*info);
        if (const auto banks = reply::optArray(*data, QStringLiteral("bankDetail")))
            for (const QJsonObject& b : reply::objectsOf(*banks, QStringLiteral("bankDetail")))
                out.bankDetail.append(readClientBankAccount(b));
    }
    out.msg = reply::envelopeMsg(r);
    return out;
}

// Case does not matter, and an unknown name counts as January. This differs from
// monthNumberFromAbbreviation() in the CGT code, which compares exactly and falls back to
// December, so the two are not interchangeable.
int monthNumberFromName(const QString& name) {
    static const QStringList months = {
        QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AUG"),
        QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
    const qsizetype at = months.indexOf(name.toUpper());
    return at < 0 ? 1 : int(at) + 1;
}

bool isShortDateExpired(const QString& date, const QDateTime& now) {
    static const QRegularExpression shape(QStringLiteral("^(\\d{2})-([A-Za-z]{3})-(\\d{2})$"));
    const QRegularExpressionMatch m = shape.match(date.trimmed());
    // A text of another shape, an empty one included, counts as not expired.
    if (!m.hasMatch())
        return false;
    // The two-digit year is placed in 2000 to 2099: "31-Dec-24" becomes 31 December 2024. A day
    // that does not exist, such as "31-Feb-25", fails the validity check and counts as not
    // expired.
    const QDate day(2000 + m.captured(3).toInt(), monthNumberFromName(m.captured(2)),
                    m.captured(1).toInt());
    if (!day.isValid())
        return false;
    // The date is taken as midnight at its start, in the time zone of now. "31-Dec-24" is thus
    // already expired one second into 31 December 2024.
    return QDateTime(day, QTime(0, 0), now.timeZone()) < now;
}

QString buildAccountTypeLabel(const QString& accTypeSahNor, const QString& rdaFlag,
                              const QString& shariahFlag) {
    const QString suffix =
        shariahFlag == QLatin1String("Y") ? QStringLiteral("| Shariah") : QString();
    // The order of the tests matters: "SKA" wins over the other flags, so "SKA", "Y", "Y" gives
    // "Sahulat Account | Shariah". Any other non-empty rdaFlag means a normal account. With an
    // empty rdaFlag the label is empty, even if the Shariah flag is "Y".
    if (accTypeSahNor == QLatin1String("SKA"))
        return QStringLiteral("Sahulat Account ") + suffix;
    if (rdaFlag == QLatin1String("Y"))
        return QStringLiteral("Roshan Digital Account ") + suffix;
    if (!rdaFlag.isEmpty())
        return QStringLiteral("Normal Account ") + suffix;
    return {};
}

// The first letters of the first two words: "one two three" gives "OT", a single word gives one
// letter, and a blank name gives "?".
QString profileInitials(const QString& clientName) {
    const QStringList words =
        clientName.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QString out;
    for (int i = 0; i < words.size() && i < 2; ++i)
        out.append(words.at(i).left(1).toUpper());
    return out.isEmpty() ? QStringLiteral("?") : out;
}

QCoro::Task<ClientInfoResponse> ProfileRepositoryImpl::fetchClientInfo(core::ApiRequestParams p) {
    core::SharedHttpClient* client = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        {QStringLiteral("get"), QStringLiteral("ProfileRepositoryImpl"), QStringLiteral("Profile")},
        core::apiGet(*client, client->fixedRequestHeaders(), p.path, p.body));
    const QJsonObject reply = co_await std::move(guarded);
    // As the parsing follows the guarded call, a malformed reply throws directly to whoever awaits
    // this task.
    co_return parseClientInfoResponse(reply);
}

} // namespace app::accounts
