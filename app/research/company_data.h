/*
 * Defines the value types of company research data and declares the readers that build them from
 * JSON replies and the two repositories that fetch them. A caller fills a CompanyDataRequest and
 * awaits get() on one repository, which yields either the full response or the reduced one that
 * has key metrics but no quotes, statements or news. Figures are kept as text, so a
 * default-constructed value can stand in until data arrives. metricSeriesOfRow then works on
 * already parsed periods and rows, pairing one row's values with the period labels.
 */
#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/core/net/ordered_query.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app::research {

// One company data request: the proxy endpoint, the provider's data set, the bare symbol.
struct CompanyDataRequest {
    QString url; // signed-in prefix + "/third-party/capital-stake"
    QString path;
    QString symbol;
    QString interval = QStringLiteral("1d");
};
// The query {"path", "symbol", "interval"}, in that order.
core::OrderedQuery companyDataQuery(const CompanyDataRequest& r);

// pp must stay the first member: the others copy it while the object is being built, in
// declaration order. Building one with only pp given as "5.00" therefore makes r1 to s3 "5.00"
// too, while assigning pp afterwards leaves them as they were.
struct PivotPoints {
    QString pp = QStringLiteral("0.00"), r1 = pp, r2 = pp, r3 = pp, s1 = pp, s2 = pp, s3 = pp;
};
inline PivotPoints emptyPivotPoints() {
    return {};
}

// The same copying applies here, with oneMonth as the source, so it has to be declared before the
// rest.
struct PriceReturns {
    QString oneMonth = QStringLiteral("0.00"), oneWeek = oneMonth, oneYear = oneMonth,
            threeMonths = oneMonth, sixMonths = oneMonth;
};

// An unfilled quote still has printable figures. Note that shares starts as "0" without decimals,
// while the other single figures start as "0.00".
struct StockQuote {
    QString high52 = QStringLiteral("0.00");
    QString low52 = QStringLiteral("0.00");
    QString shares = QStringLiteral("0");
    QString freeFloat = QStringLiteral("0.00");
    QString marketCap = QStringLiteral("0.00");
    QStringList listedIn;
    PivotPoints pivotPoints;
    PriceReturns returns;
};

struct CompanyPerson {
    QString name;
    QString position;
};

struct CompanyProfile {
    QString symbol, description, auditor, registrar, address, website;
    QList<CompanyPerson> people;
};
inline CompanyProfile emptyCompanyProfile() {
    return {};
}

struct PeriodEntity {
    QString year, periodStart, periodEnd, yearEndDiff;
};
// A value belongs to a period by its position alone, so values must keep the order of the
// statement's periods. latex, unit and key stay empty unless set.
struct FieldEntity {
    QString label;
    QStringList values;
    bool isHeading = false;
    QString latex, unit, key;
};
struct FundamentalsStatement {
    QList<PeriodEntity> periods;
    QList<FieldEntity> rows;
};
inline FundamentalsStatement emptyFundamentalsStatement() {
    return {};
}

struct StatementPeriod {
    QString year, quarter;
};
struct StatementRow {
    QString label;
    QStringList values;
    QString key;
};
struct FinancialStatement {
    QList<StatementPeriod> periods;
    QList<StatementRow> rows;
};
inline FinancialStatement emptyFinancialStatement() {
    return {};
}

struct KeyMetricRow {
    QString name;
    QStringList values;
};
struct KeyMetrics {
    QStringList periods;
    QList<KeyMetricRow> rows;
};
inline KeyMetrics emptyKeyMetrics() {
    return {};
}

struct TechnicalIndicator {
    QString name;
    QStringList parameters;
    QStringList values;
};

struct NewsItem {
    QString date, title, description, image, source;
};

// success starts false, so a response that was never filled does not pass for a loaded one. A
// section that is not filled keeps its empty default.
struct CompanyDataResponse {
    bool success = false;
    QList<StockQuote> stocks;
    CompanyProfile companyProfile;
    FinancialStatement financialStatement;
    FundamentalsStatement fundamentals;
    QList<TechnicalIndicator> technicals;
    QList<NewsItem> news;
    QString msg;
};

struct CompanyDataLp5Response {
    bool success = false;
    CompanyProfile companyProfile;
    KeyMetrics keyMetrics;
    QList<TechnicalIndicator> technicals;
    QString msg;
};

// Readers; each throws app::portfolio::ReplyFormatError on a member of the wrong form.
CompanyDataResponse parseCompanyDataResponse(const QJsonObject& reply, const QString& path);
CompanyDataLp5Response parseCompanyDataLp5Response(const QJsonObject& reply, const QString& path);
StockQuote parseStockQuote(const QJsonObject& o);
CompanyProfile parseCompanyProfile(const QJsonObject& o);
FundamentalsStatement parseFundamentalsStatement(const QJsonObject& o);
FinancialStatement parseFinancialStatement(const QJsonObject& o);
KeyMetrics parseKeyMetrics(const QJsonObject& o);
TechnicalIndicator parseTechnicalIndicator(const QJsonObject& o);
NewsItem parseNewsItem(const QJsonObject& o);
// A value's text form, "0" for null or the text "null".
QString valueTextOrZero(const QJsonValue& v);

// One point of a dividend or profit series.
struct DividendPerShareEntity {
    QString year;
    QString dividend;
};

// The points (period label, value) of the first row whose label matches (trimmed, any case).
// Throws ReplyFormatError when that row has fewer values than there are periods.
template <class Period, class Row>
QList<DividendPerShareEntity>
metricSeriesOfRow(const QList<Period>& periods, const QList<Row>& rows, const QString& wanted,
                  const std::function<QString(const Period&)>& periodLabel,
                  const std::function<QString(const Row&)>& rowLabel,
                  const std::function<QStringList(const Row&)>& rowValues);

// Takes plain strings so that the row search and the length check do not depend on the statement's
// types.
QList<DividendPerShareEntity> metricSeriesCore(const QStringList& periodLabels,
                                               const QList<QPair<QString, QStringList>>& rows,
                                               const QString& wanted);

// With labels "2022", "2023" and a wanted row holding "1", "2", the result is (2022, 1), (2023,
// 2). The callbacks run for every period and row, even when the first row matches, and an empty
// one throws std::bad_function_call once it is called. A bare lambda defeats template deduction,
// so pass a std::function or name Period and Row explicitly.
template <class Period, class Row>
QList<DividendPerShareEntity>
metricSeriesOfRow(const QList<Period>& periods, const QList<Row>& rows, const QString& wanted,
                  const std::function<QString(const Period&)>& periodLabel,
                  const std::function<QString(const Row&)>& rowLabel,
                  const std::function<QStringList(const Row&)>& rowValues) {
    QStringList labels;
    for (const Period& p : periods)
        labels.append(periodLabel(p));
    // Row order is kept because the first matching label wins.
    QList<QPair<QString, QStringList>> flat;
    for (const Row& r : rows)
        flat.append({rowLabel(r), rowValues(r)});
    return metricSeriesCore(labels, flat, wanted);
}

// GET of the proxy endpoint; an HTTP client failure is logged and thrown as "Capital Stake ..."
// ("Capital Stake LP5 ..." for the reduced package).
class CompanyDataRepositoryImpl {
public:
    CompanyDataRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    // The request is taken by value so that the coroutine's frame owns it; a reference could
    // dangle while the task is suspended.
    QCoro::Task<CompanyDataResponse> get(CompanyDataRequest r);

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

class CompanyDataLP5RepositoryImpl {
public:
    CompanyDataLP5RepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<CompanyDataLp5Response> get(CompanyDataRequest r);

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

} // namespace app::research
