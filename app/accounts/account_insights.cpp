/*
 * Loads four account reports on demand and keeps the last good reply of each, with the account it
 * was loaded for. A load normalizes and checks the account, calls the injected fetch with the
 * report's path, and stores the reply or sets the error line. InsightsRepositoryImpl::get has the
 * signature fetch needs: it sends the GET and turns the JSON into tables through
 * parseInsightsReply. Sections double as indexes into the info table and the reply arrays, so
 * their numeric values must stay 0 to 3. Observers learn of changes through updated, whose id
 * tells them what to read again.
 */
#include "app/accounts/account_insights.h"

#include "app/accounts/account_codes.h"
#include "app/core/net/repository_error.h"
#include "app/session/reply_fields.h"

#include <QPointer>

namespace app::accounts {

namespace reply = session::reply;

namespace {

struct SectionInfo {
    const char* title;
    const char* path;
    const char* replyPrefix; // before the reply's msg on the error line
    const char* logName;     // the repository's log line
    const char* throwPrefix; // what the repository throws before the client's message
};

// The entries stand in the order of the InsightsSection values, because infoOf indexes with the
// enum's number. A new section needs its entry at the matching place, and the array size, the
// controller's two arrays and the constructor's loop bound must grow with it.
const SectionInfo kSections[4] = {
    {"CGT Details", "/reports/client-cgt", "ClientCgt ", "ClientAnalysisRepositoryImpl",
     "ClientAnalysis"},
    {"Trading History", "/reports/client-traded", "ClientTradingHistory ", "TradingHistory",
     "TradingHistory RepositoryImpl"},
    {"Markup Details", "/reports/client-markup", "ClientMarkup ", "ClientMarkup",
     "ClientMarkup RepositoryImpl"},
    {"Funds In/Out Details", "/reports/payment-receive-voucher", "ClientFundsInOut ", "FundsInOut",
     "FundsInOut RepositoryImpl"},
};

const SectionInfo& infoOf(InsightsSection s) {
    return kSections[int(s)];
}

// Every key adds one text to each row, a missing one as "0", so a row always has as many values as
// there are keys and a column index fits both.
InsightsTable readTable(const QJsonObject& o, const QStringList& keys) {
    InsightsTable t{keys, {}};
    for (const QJsonObject& row : reply::tabularRows(o)) {
        QStringList values;
        for (const QString& key : keys)
            values.append(reply::text(row, key, QStringLiteral("0")));
        t.rows.append(values);
    }
    return t;
}

} // namespace

// The range is tested before the cast, so -1, 3 and 12 all become fundsInOut and no number outside
// the enum reaches the arrays indexed by section.
InsightsSection insightsSectionOf(int index) {
    return index >= 0 && index <= 2 ? InsightsSection(index) : InsightsSection::fundsInOut;
}

QString insightsSectionTitle(InsightsSection section) {
    return QLatin1String(infoOf(section).title);
}

QString insightsReportPath(InsightsSection section) {
    return QLatin1String(infoOf(section).path);
}

QList<QStringList> insightsTableKeys(InsightsSection section) {
    switch (section) {
    case InsightsSection::cgt:
        // The order counts: parseInsightsReply reads the first key list from "monthWise" and the
        // second from "yearWise".
        return {{"Month", "Year", "Gain/(Loss)", "Tax_Paid/(Refund)"},
                {"Year", "Gain/(Loss)", "Tax_Paid/(Refund)"}};
    case InsightsSection::tradingHistory:
        return {{"Year", "Volume", "Value"}};
    case InsightsSection::markup:
        return {{"Year", "Markup"}};
    case InsightsSection::fundsInOut:
        return {{"Year", "Deposits", "Withdrawals"}};
    }
    return {};
}

InsightsReply parseInsightsReply(InsightsSection section, const QJsonObject& r) {
    InsightsReply out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    const QList<QStringList> keys = insightsTableKeys(section);
    if (section == InsightsSection::cgt) {
        const char* tables[2] = {"monthWise", "yearWise"};
        for (int i = 0; i < 2; ++i) {
            // An absent table still gets its keys with no rows, so a CGT reply always holds two
            // tables, the monthly one first.
            const auto table = reply::optObject(r, QLatin1String(tables[i]));
            out.tables.append(table ? readTable(*table, keys.at(i))
                                    : InsightsTable{keys.at(i), {}});
        }
    } else {
        // The other sections have a single table, and its rows are read from the reply object
        // itself, not from a nested one.
        out.tables.append(readTable(r, keys.first()));
    }
    out.msg = reply::envelopeMsg(r);
    return out;
}

QCoro::Task<InsightsReply> InsightsRepositoryImpl::get(InsightsSection section,
                                                       core::ApiRequestParams p) {
    const SectionInfo& info = infoOf(section);
    core::SharedHttpClient* client = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        {section == InsightsSection::cgt ? QStringLiteral("Get") : QStringLiteral("get"),
         QLatin1String(info.logName), QLatin1String(info.throwPrefix)},
        core::apiGet(*client, client->fixedRequestHeaders(), p.path, p.body));
    const QJsonObject result = co_await std::move(guarded);
    co_return parseInsightsReply(section, result);
}

AccountInsightsController::AccountInsightsController(AccountInsightsDeps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {
    // Gives every section its tables with keys and no rows, so a reader finds the same shape
    // before the first load as after it: two tables for CGT, one for each other section.
    for (int i = 0; i < 4; ++i) {
        const QList<QStringList> keys = insightsTableKeys(InsightsSection(i));
        for (const QStringList& k : keys)
            m_replies[i].tables.append(InsightsTable{k, {}});
    }
}

const InsightsReply& AccountInsightsController::reply(InsightsSection section) const {
    return m_replies[int(section)];
}

QString AccountInsightsController::replyAccount(InsightsSection section) const {
    return m_replyAccounts[int(section)];
}

QStringList AccountInsightsController::accountCodeSuggestions(const QString& typed) const {
    if (!m_d.accounts)
        return {};
    return rankedAccountCodes(m_d.accounts->accountCodes().codes, typed, kMaxSuggestions);
}

void AccountInsightsController::start() {
    resolveInsightsDefaultAccount();
    // With no default account there is nothing to load yet: the panel waits for the user's
    // account instead of opening on "Account Number is required." before anything was typed.
    if (!normalizedAccount(m_account).isEmpty())
        loadClientAnalysisTab(0);
}

// A remembered account that is not blank wins. Otherwise the list decides, and only when it holds
// exactly one code; with none or several the account field stays as it was. A failing
// rememberedDefault is logged and treated like no remembered account, so the list still gets its
// turn.
void AccountInsightsController::resolveInsightsDefaultAccount() {
    try {
        if (m_d.rememberedDefault) {
            const std::optional<QString> remembered = m_d.rememberedDefault();
            if (remembered && !remembered->trimmed().isEmpty()) {
                m_account = *remembered;
                Q_EMIT updated(QStringLiteral("accountText"));
                return;
            }
        }
    } catch (const std::exception& e) {
        core::logMessage(m_d.log, QStringLiteral("DAccountInsights default account ") +
                                      session::failureText(e));
    }
    if (m_d.accounts) {
        const AccountCodeList list = m_d.accounts->accountCodes();
        if (list.codes.size() == 1) {
            m_account = list.codes.first();
            Q_EMIT updated(QStringLiteral("accountText"));
        }
    }
}

void AccountInsightsController::toggleFirstSeriesPlain(int seriesIndex, const QString& updateId) {
    if (seriesIndex == 1)
        m_firstSeriesPlain = !m_firstSeriesPlain;
    Q_EMIT updated(updateId);
}

// Observers are told only of a real change; setting the same value again emits nothing. setError
// keeps the same rule.
void AccountInsightsController::setLoading(bool loading) {
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT updated(QStringLiteral("loading"));
}

void AccountInsightsController::setError(const QString& text) {
    if (m_error == text)
        return;
    m_error = text;
    Q_EMIT updated(QStringLiteral("errorText"));
}

QCoro::Task<> AccountInsightsController::loadClientAnalysisTab(int index) {
    setError(QString());
    // The account is fixed here, before the wait. If the user edits the field while the request
    // runs, the reply is still stored under the account it was asked for.
    const QString code = normalizedAccount(m_account);
    if (code.isEmpty()) {
        setError(kRequired);
        co_return;
    }
    // Refused only by an arrived list that lacks it; before the list, the server decides.
    if (checkAccount(m_d.accounts, code) != AccountCheck::ok) {
        setError(kNotValid);
        co_return;
    }
    // One load runs at a time for the whole controller, whatever the section. A second call ends
    // here without sending a request.
    if (m_loading)
        co_return;
    setLoading(true);
    const InsightsSection section = insightsSectionOf(index);
    const QString path = m_d.prefix + insightsReportPath(section);
    // The controller can be destroyed while the coroutine waits. After the co_await, members may
    // be touched only once self has been tested; the log is copied because the catch block writes
    // to it even when the controller is gone.
    QPointer<AccountInsightsController> self(this);
    const core::DevLog log = m_d.log;
    try {
        if (m_d.copyCookiesTo)
            m_d.copyCookiesTo(path);
        // The local copy keeps the callable and its captures alive for the whole wait, even if the
        // controller and its m_d are destroyed meanwhile.
        auto fetch = m_d.fetch;
        core::ApiRequestParams request{path, QJsonObject{{QStringLiteral("clientCode"), code}}};
        const InsightsReply r = co_await fetch(section, std::move(request));
        if (!self)
            co_return;
        if (r.success) {
            // Only a successful reply replaces the stored one. After a refusal or an exception the
            // section keeps its earlier rows and their account, next to the new error text.
            m_replies[int(section)] = r;
            m_replyAccounts[int(section)] = code;
            Q_EMIT updated(insightsSectionTitle(section));
        } else {
            // For the markup section, a refusal with the message "No data" reads "ClientMarkup No
            // data".
            setError(QLatin1String(infoOf(section).replyPrefix) + r.msg);
        }
    } catch (const std::exception& e) {
        core::logMessage(log, QStringLiteral("DAccountInsights ") + session::failureText(e));
        if (self)
            setError(session::failureText(e));
    }
    // Reached after success, refusal and a caught exception alike, since a loading flag left set
    // would block every later load.
    if (self)
        setLoading(false);
}

} // namespace app::accounts
