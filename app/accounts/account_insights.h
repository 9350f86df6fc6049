#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::accounts {

class AccountCodeSource;

// One report table as the server sent it: every value a text, "0" where a key was missing or
// null.
struct InsightsTable {
    QStringList keys; // the reply keys, in the record's order
    QList<QStringList> rows;
};

// The reply of one insights report; CGT has a monthly and a yearly table, the others one.
struct InsightsReply {
    bool success = false;
    QList<InsightsTable> tables;
    QString msg;
};

enum class InsightsSection { cgt = 0, tradingHistory = 1, markup = 2, fundsInOut = 3 };

// Index 0 CGT, 1 trading history, 2 markup, anything else funds in/out.
InsightsSection insightsSectionOf(int index);
QString insightsSectionTitle(InsightsSection section);
QString insightsReportPath(InsightsSection section); // below the signed-in prefix
// The keys of each table of the section's records.
QList<QStringList> insightsTableKeys(InsightsSection section);

// Throws ReplyFormatError when "success" is missing or not a truth value, a present value is
// not a text, or the envelope has the wrong kinds.
InsightsReply parseInsightsReply(InsightsSection section, const QJsonObject& reply);

// GET of one report with {"clientCode"}; a client failure is logged and thrown with the
// report's own prefix.
class InsightsRepositoryImpl {
public:
    InsightsRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<InsightsReply> get(InsightsSection section, core::ApiRequestParams p);

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

struct AccountInsightsDeps {
    std::function<QCoro::Task<InsightsReply>(InsightsSection, core::ApiRequestParams)> fetch;
    QString prefix; // the signed-in API prefix
    std::function<void(const QString& path)> copyCookiesTo;
    std::function<std::optional<QString>()> rememberedDefault; // may throw
    const AccountCodeSource* accounts = nullptr;
    core::DevLog log;
};

// The Account Insights state: the account field, one reply per section with the account it
// belongs to, loading and the error line.
class AccountInsightsController : public QObject {
    Q_OBJECT
public:
    static inline const QString kRequired = QStringLiteral("Account Number is required.");
    static inline const QString kNotValid = QStringLiteral("Please Select a valid Account");

    explicit AccountInsightsController(AccountInsightsDeps deps, QObject* parent = nullptr);

    QString accountText() const { return m_account; }
    void setAccountText(const QString& text) { m_account = text; }
    int selectedSection() const { return m_selected; }
    void setSelectedSection(int index) { m_selected = index; }
    bool loading() const { return m_loading; }
    QString errorText() const { return m_error; }
    const InsightsReply& reply(InsightsSection section) const;
    // The account whose rows the section shows; empty before its first good load.
    QString replyAccount(InsightsSection section) const;

    // The user's account codes that hold the typed text, best first, at most 40; nothing for an
    // empty text.
    QStringList accountCodeSuggestions(const QString& typed) const;
    static constexpr int kMaxSuggestions = 40;

    // Start: the default account, then the first section.
    void start();
    void resolveInsightsDefaultAccount();
    QCoro::Task<> loadClientAnalysisTab(int index);

    // While true the page's chart cards draw their first series with square ends and no value
    // labels. A tap on a card's legend entry of the second series flips it; every legend tap
    // refreshes the card's section (updateId, a section title).
    bool firstSeriesPlain() const { return m_firstSeriesPlain; }
    void toggleFirstSeriesPlain(int seriesIndex, const QString& updateId);

Q_SIGNALS:
    // "loading", "errorText", "accountText", or the section's title after a good load.
    void updated(const QString& id);

private:
    void setLoading(bool loading);
    void setError(const QString& text);

    AccountInsightsDeps m_d;
    QString m_account;
    int m_selected = 0;
    bool m_loading = false;
    bool m_firstSeriesPlain = true;
    QString m_error;
    InsightsReply m_replies[4];
    QString m_replyAccounts[4];
};

// The desktop variant, the one a desktop window's lookup of AccountInsightsController gives.
class DAccountInsights : public AccountInsightsController {
    Q_OBJECT
public:
    using AccountInsightsController::AccountInsightsController;
};

} // namespace app::accounts
