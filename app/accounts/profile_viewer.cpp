/*
 * Turns a client info reply into the rows and badges of the desktop profile, and keeps the state
 * behind the panel that shows them. The builders are plain functions of their arguments; the
 * controller holds the account, the last good reply, the loading flag and the error, and emits
 * updated() for listeners to read them again. An account enters by the remembered default, where
 * the caller starts the fetch, or by typing, where the fetch starts at once. An answer is stored
 * only while the panel is shown; one that lands on a closed panel is flagged, and setShown() then
 * asks again.
 */
#include "app/accounts/profile_viewer.h"

#include "app/accounts/account_codes.h"
#include "app/session/reply_fields.h"

#include <QPointer>

#include <utility>

namespace app::accounts {

namespace {

constexpr int kMaxSuggestions = 40;

// The case of the status doesn't matter, so "Active" is good and "Suspended" is bad. An empty
// status is bad as well, which is why desktopProfileBadges() tests for empty before it makes a
// badge.
ProfileTone cdcTone(const QString& status) {
    return status.toUpper() == QLatin1String("ACTIVE") ? ProfileTone::good : ProfileTone::bad;
}

// Only the value decides: a row whose value is blank is dropped together with its caption, so a
// CDC status isn't listed when the sub account number is missing. Trimming serves the test alone;
// the value is stored as it came.
void addRow(QList<ProfileRow>& rows, ProfileRow row) {
    if (!row.value.trimmed().isEmpty())
        rows.append(std::move(row));
}

// The mark beside the identity rows: a warning while the CNIC has expired, else a tick.
void markExpiry(ProfileRow& row, bool expired) {
    row.icon = expired ? ProfileIcon::warning : ProfileIcon::check;
    row.iconTone = expired ? ProfileTone::warning : ProfileTone::good;
}

// `who` is the prefix of the labels, so "Nominee" gives "Nominee Name", "Nominee NIC" and "Nominee
// NIC Expiry". The section comes back without rows when all three values are blank, and the caller
// has to filter it.
ProfileSection person(const QString& title, const QString& who, const QString& name,
                      const QString& nic, const QString& expiry) {
    ProfileSection s{title, {}};
    addRow(s.rows, {who + QStringLiteral(" Name"), name});
    addRow(s.rows, {who + QStringLiteral(" NIC"), nic});
    addRow(s.rows, {who + QStringLiteral(" NIC Expiry"), expiry});
    return s;
}

} // namespace

QList<ProfileSection> desktopProfileSections(const ClientInfoResponse& reply,
                                             const QDateTime& now) {
    const ClientInfo& c = reply.info;
    const bool expired = isShortDateExpired(c.cnicExpiry, now);
    QList<ProfileSection> all;

    ProfileSection basic{QStringLiteral("Basic Information"), {}};
    addRow(basic.rows, {QStringLiteral("Mobile Number"), c.mobileNo});
    addRow(basic.rows, {QStringLiteral("Email Address"), c.emailAddress});
    addRow(basic.rows, {QStringLiteral("Residential Address"), c.address});
    all.append(basic);

    ProfileSection identity{QStringLiteral("Identity & Regulatory"), {}};
    ProfileRow raast{QStringLiteral("Raast Investor ID"), c.raastIban};
    raast.copyable = true;
    addRow(identity.rows, raast);
    // An empty number must stay empty so that addRow() drops the row; with the suffix added it
    // would survive as " (Expired)". The suffix is for display, so code that needs the bare number
    // has to take it from the reply.
    ProfileRow uin{QStringLiteral("UIN"), c.cnicNo.isEmpty() || !expired
                                              ? c.cnicNo
                                              : c.cnicNo + QStringLiteral(" (Expired)")};
    markExpiry(uin, expired);
    addRow(identity.rows, uin);
    ProfileRow validity{QStringLiteral("CNIC Validity"), c.cnicExpiry};
    markExpiry(validity, expired);
    addRow(identity.rows, validity);
    ProfileRow cdc{QStringLiteral("CDC Sub Account"), c.cdcId, c.cdcStatus};
    cdc.captionTone = cdcTone(c.cdcStatus);
    addRow(identity.rows, cdc);
    addRow(identity.rows, {QStringLiteral("UKN"), c.uknNo});
    all.append(identity);

    ProfileSection compliance{QStringLiteral("Compliance Status"), {}};
    ProfileRow zakat{QStringLiteral("Zakat Status"), c.zakatStatus};
    // Exactly "N" means not uploaded, another non-empty value counts as uploaded, and an empty one
    // leaves the row without a caption.
    if (!c.zakatPrincipal.isEmpty()) {
        const bool missing = c.zakatPrincipal == QLatin1String("N");
        zakat.caption = missing ? QStringLiteral("Not Uploaded") : QStringLiteral("Uploaded");
        zakat.captionTone = missing ? ProfileTone::bad : ProfileTone::good;
    }
    addRow(compliance.rows, zakat);
    // The value is one of two fixed texts, so addRow() would never drop this row; the test for an
    // empty status has to stand here instead.
    if (!c.filerStatus.isEmpty()) {
        const bool filer = c.filerStatus == QLatin1String("Y");
        ProfileRow row{QStringLiteral("FBR ATL Filer Status"),
                       filer ? QStringLiteral("Filer") : QStringLiteral("Non Filer")};
        row.valueTone = filer ? ProfileTone::good : ProfileTone::bad;
        if (!c.filerDate.isEmpty())
            row.caption = QStringLiteral("(Valid Upto: ") + c.filerDate + QStringLiteral(")");
        addRow(compliance.rows, row);
    }
    all.append(compliance);

    ProfileSection dividend{QStringLiteral("Dividend & Trading"), {}};
    addRow(dividend.rows, {QStringLiteral("Dividend Account"), c.bankAccNo});
    // Without a dealer code the value is left empty, so the row disappears rather than showing a
    // lone " - ". Code "D7" with the name "North" reads "D7 - North".
    addRow(
        dividend.rows,
        {QStringLiteral("Trader Code/Name"),
         c.dealerCode.isEmpty() ? QString() : c.dealerCode + QStringLiteral(" - ") + c.dealerName});
    all.append(dividend);

    all.append(person(QStringLiteral("Nominee Details"), QStringLiteral("Nominee"), c.nomineeName,
                      c.nomineeNic, c.nomineeNicExpiry));
    all.append(person(QStringLiteral("Attorney Details"), QStringLiteral("Attorney"),
                      c.attorneyName, c.attorneyNic, c.attorneyNicExpiry));
    all.append(person(QStringLiteral("Authorized Details"), QStringLiteral("Authorized"),
                      c.authorizedPersonName, c.authorizedPersonNic, c.authorizedPersonNicExpiry));
    all.append(person(QStringLiteral("Joint Holder 1 Details"), QStringLiteral("Joint Holder"),
                      c.jointHolder1Name, c.jointHolder1Nic, c.jointHolder1NicExpiry));
    all.append(person(QStringLiteral("Joint Holder 2 Details"), QStringLiteral("Joint Holder"),
                      c.jointHolder2Name, c.jointHolder2Nic, c.jointHolder2NicExpiry));
    all.append(person(QStringLiteral("Joint Holder 3 Details"), QStringLiteral("Joint Holder"),
                      c.jointHolder3Name, c.jointHolder3Nic, c.jointHolder3NicExpiry));

    ProfileSection banks{QStringLiteral("Bank Accounts"), {}};
    for (const ClientBankAccount& b : reply.bankDetail) {
        // Remembers where this account's rows begin. If the first account adds three rows, the
        // second starts with `before` = 3 and rows[3] gets the divider, whichever field that row
        // holds. The size test matters for an account with all fields blank: it adds nothing, and
        // rows[before] would lie past the end.
        const qsizetype before = banks.rows.size();
        addRow(banks.rows, {QStringLiteral("Bank Name"), b.bankName});
        addRow(banks.rows, {QStringLiteral("Account Title"), b.bankAcTitle});
        ProfileRow iban{QStringLiteral("Account Number (IBAN)"), b.bankAccNo};
        iban.copyable = true;
        addRow(banks.rows, iban);
        if (before > 0 && banks.rows.size() > before)
            banks.rows[before].dividerBefore = true;
    }
    all.append(banks);

    // Empty sections are removed in one place, so the code above can append each section without
    // checking it, and the order of the appends is the order on screen.
    QList<ProfileSection> shown;
    for (const ProfileSection& s : std::as_const(all))
        if (!s.rows.isEmpty())
            shown.append(s);
    return shown;
}

// The status keeps its own case in the badge text. The Shariah flag is compared without regard to
// case, the filer status exactly, as in the compliance section.
QList<ProfileBadge> desktopProfileBadges(const ClientInfo& c) {
    QList<ProfileBadge> out;
    if (!c.cdcStatus.isEmpty())
        out.append({QStringLiteral("CDC ") + c.cdcStatus, cdcTone(c.cdcStatus)});
    if (c.shariahFlag.toUpper() == QLatin1String("Y"))
        out.append({QStringLiteral("Shariah"), ProfileTone::good});
    if (!c.filerStatus.isEmpty()) {
        const bool filer = c.filerStatus == QLatin1String("Y");
        out.append({filer ? QStringLiteral("Filer") : QStringLiteral("Non Filer"),
                    filer ? ProfileTone::good : ProfileTone::bad});
    }
    return out;
}

ProfileViewerController::ProfileViewerController(ProfileViewerDeps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {}

// A missing callback, one that throws and a blank account all end the same way: false, with
// m_account untouched. Otherwise " ab12 " is stored as "AB12" and updated() lets the view show the
// code before the caller starts fetchViewerProfile().
bool ProfileViewerController::initProfileViewer() {
    core::logMessage(m_d.log, QStringLiteral("DProfileDialog: init"));
    std::optional<QString> remembered;
    try {
        if (m_d.rememberedDefault)
            remembered = m_d.rememberedDefault();
    } catch (const std::exception& e) {
        core::logMessage(m_d.log, QStringLiteral("DProfileDialog default account ") +
                                      session::failureText(e));
        remembered.reset();
    }
    const QString account = remembered.value_or(QString()).trimmed().toUpper();
    if (account.isEmpty())
        return false;
    m_account = account;
    Q_EMIT updated();
    return true;
}

// The task isn't awaited: QCoro starts it at once and lets it run on after the Task object is
// gone. The code is therefore returned before the answer is in, and failures have to be handled
// inside fetchViewerProfile().
std::optional<QString> ProfileViewerController::submitProfileAccount(const QString& typed) {
    const QString account = normalizedAccount(typed);
    if (account.isEmpty())
        return std::nullopt;
    m_account = account;
    Q_EMIT updated();
    fetchViewerProfile();
    return account;
}

QCoro::Task<> ProfileViewerController::fetchViewerProfile() {
    if (!m_account)
        co_return;
    const QString account = m_account->toUpper();
    // The account code only: the profile itself never reaches the log.
    core::logMessage(m_d.log, QStringLiteral("DProfileDialog: fetch ") + account);
    m_loading = true;
    // The old error goes as the new fetch starts, but m_reply stays, so the last good profile
    // remains readable while loading.
    m_error.reset();
    Q_EMIT updated();
    // The controller can be destroyed while the request is under way. The guard and the copy of
    // the log live in the coroutine's frame, so the code after co_await can log and test `self`
    // before it touches a member.
    QPointer<ProfileViewerController> self(this);
    const core::DevLog log = m_d.log;
    try {
        if (m_d.copyCookiesTo)
            m_d.copyCookiesTo(m_d.path);
        // A copy in the coroutine's frame keeps the callable, and whatever it captured, alive
        // until the answer is in, even if m_d goes away with the controller.
        auto fetch = m_d.fetch;
        core::ApiRequestParams request{m_d.path,
                                       QJsonObject{{QStringLiteral("clientCode"), account}}};
        const ClientInfoResponse r = co_await fetch(std::move(request));
        core::logMessage(log, QStringLiteral("DProfileDialog: fetch done success=") +
                                  (r.success ? QStringLiteral("true") : QStringLiteral("false")));
        if (!self)
            co_return;
        m_loading = false;
        // Closed meanwhile: the answer is dropped, but the panel must not reopen on a spinner.
        if (!m_shown) {
            m_answerDropped = true;
            Q_EMIT updated();
            co_return;
        }
        // A refused request sets only the error and leaves the previous reply in place. An empty
        // message falls back to kFailed, so errorText() has something to show.
        if (r.success)
            m_reply = r;
        else
            m_error = r.msg.isEmpty() ? kFailed : r.msg;
        Q_EMIT updated();
    } catch (const std::exception& e) {
        core::logMessage(log, QStringLiteral("DProfileDialog fetch ") + session::failureText(e));
        // For a closed panel a failure is treated like a dropped answer: no error is kept, and the
        // next showing asks again.
        if (self) {
            m_loading = false;
            if (m_shown)
                m_error = session::failureText(e);
            else
                m_answerDropped = true;
            Q_EMIT updated();
        }
    }
}

// The flag is read and cleared only on showing, so one drop leads to one new fetch and closing
// leaves the flag set. If the panel is reopened before the answer arrives, nothing was dropped
// yet: no second request goes out and the running one is accepted.
void ProfileViewerController::setShown(bool shown) {
    m_shown = shown;
    if (shown && std::exchange(m_answerDropped, false))
        fetchViewerProfile();
}

// Without an account source there is nothing to suggest; otherwise the shared ranking gets the
// typed text and the limit on the number of results.
QStringList ProfileViewerController::profileAccountSuggestions(const QString& typed) const {
    if (!m_d.accounts)
        return {};
    return rankedAccountCodes(m_d.accounts->accountCodes().codes, typed, kMaxSuggestions);
}

} // namespace app::accounts
