#include "app/research/company_data.h"

#include "app/core/net/repository_error.h"
#include "app/portfolio/reply_fields.h"

namespace app::research {

namespace reply = app::portfolio::reply;
using app::portfolio::ReplyFormatError;

namespace {

const QString kStocks = QStringLiteral("market/stocks");
const QString kCompany = QStringLiteral("market/company");
const QString kFundamentals = QStringLiteral("company/financials/fundamentals/annual");
const QString kTechnicals = QStringLiteral("market/technicals");
const QString kNews = QStringLiteral("news");
const QString kProfileOverview = QStringLiteral("company/profile/overview");
const QString kKeyMetrics = QStringLiteral("company/fundamentals/key-metrics/annual");

bool isStatementPath(const QString& p) {
    return p == QLatin1String("company/financials/income/quarterly") ||
           p == QLatin1String("company/financials/income/annual") ||
           p == QLatin1String("company/financials/balance/quarterly") ||
           p == QLatin1String("company/financials/balance/annual");
}

QString textOr(const QJsonObject& o, const char* key, const QString& fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return fallback;
    return reply::textForm(v);
}

QStringList valuesOf(const QJsonArray& list) {
    QStringList out;
    for (const QJsonValue& v : list)
        out.append(valueTextOrZero(v));
    return out;
}

QStringList optValues(const QJsonObject& o, const QString& key) {
    const auto list = reply::optArray(o, key);
    return list ? valuesOf(*list) : QStringList();
}

void checkTexts(const QJsonObject& o, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        reply::text(o, QLatin1String(k));
}

QList<QJsonObject> dataObjects(const QJsonObject& r) {
    return reply::objectsOf(reply::requiredArray(r, QStringLiteral("data")),
                            QStringLiteral("data"));
}

QJsonObject dataObject(const QJsonObject& r) {
    return reply::requiredObject(r, QStringLiteral("data"));
}

void readEnvelope(const QJsonObject& r) {
    reply::text(r, QStringLiteral("status"));
    reply::text(r, QStringLiteral("message"));
}

} // namespace

core::OrderedQuery companyDataQuery(const CompanyDataRequest& r) {
    return {{QStringLiteral("path"), r.path},
            {QStringLiteral("symbol"), r.symbol},
            {QStringLiteral("interval"), r.interval}};
}

QString valueTextOrZero(const QJsonValue& v) {
    const QString t = reply::textForm(v, QStringLiteral("null"));
    return t == QLatin1String("null") ? QStringLiteral("0") : t;
}

StockQuote parseStockQuote(const QJsonObject& o) {
    for (const char* k : {"xb", "xd", "xr", "sd"})
        reply::optBool(o, QLatin1String(k));
    StockQuote q;
    q.high52 = textOr(o, "high52", q.high52);
    q.low52 = textOr(o, "low52", q.low52);
    q.shares = textOr(o, "shares", q.shares);
    q.freeFloat = textOr(o, "free_float", q.freeFloat);
    q.marketCap = textOr(o, "market_cap", q.marketCap);
    for (const QJsonValue& v : reply::requiredArray(o, QStringLiteral("listed_in"))) {
        if (!v.isString())
            throw ReplyFormatError(QStringLiteral("\"listed_in\" is not a list of texts"));
        q.listedIn.append(v.toString());
    }
    const QJsonObject pp = reply::requiredObject(o, QStringLiteral("pivot_points"));
    const QString z = QStringLiteral("0.00");
    q.pivotPoints = {textOr(pp, "pp", z), textOr(pp, "r1", z), textOr(pp, "r2", z),
                     textOr(pp, "r3", z), textOr(pp, "s1", z), textOr(pp, "s2", z),
                     textOr(pp, "s3", z)};
    const QJsonObject ret = reply::requiredObject(o, QStringLiteral("returns"));
    q.returns = {textOr(ret, "1m", z), textOr(ret, "1w", z), textOr(ret, "1y", z),
                 textOr(ret, "3m", z), textOr(ret, "6m", z)};
    return q;
}

CompanyProfile parseCompanyProfile(const QJsonObject& o) {
    using reply::text;
    CompanyProfile p;
    p.symbol = text(o, QStringLiteral("symbol"));
    p.description = text(o, QStringLiteral("description"));
    p.auditor = text(o, QStringLiteral("auditor"));
    p.registrar = text(o, QStringLiteral("registrar"));
    p.address = text(o, QStringLiteral("address"));
    p.website = text(o, QStringLiteral("website"));
    checkTexts(o, {"details", "other"});
    if (const auto people = reply::optArray(o, QStringLiteral("people"))) {
        for (const QJsonObject& m : reply::objectsOf(*people, QStringLiteral("people")))
            p.people.append({text(m, QStringLiteral("name")), text(m, QStringLiteral("position"))});
    }
    return p;
}

FundamentalsStatement parseFundamentalsStatement(const QJsonObject& o) {
    using reply::text;
    checkTexts(o, {"symbol", "created", "interval", "type"});
    reply::optBool(o, QStringLiteral("consolidated"));
    FundamentalsStatement s;
    for (const QJsonObject& p : reply::objectsOf(reply::requiredArray(o, QStringLiteral("periods")),
                                                 QStringLiteral("periods")))
        s.periods.append({text(p, QStringLiteral("year")), text(p, QStringLiteral("period_start")),
                          text(p, QStringLiteral("period_end")),
                          reply::textForm(p.value(QStringLiteral("year_end_diff")))});
    for (const QJsonObject& f : reply::objectsOf(reply::requiredArray(o, QStringLiteral("fields")),
                                                 QStringLiteral("fields"))) {
        FieldEntity e;
        e.label = text(f, QStringLiteral("label"));
        e.values = valuesOf(reply::requiredArray(f, QStringLiteral("values")));
        e.isHeading = reply::optBool(f, QStringLiteral("is_heading")).value_or(false);
        e.latex = text(f, QStringLiteral("latex"));
        e.unit = text(f, QStringLiteral("unit"));
        e.key = text(f, QStringLiteral("key"));
        s.rows.append(e);
    }
    return s;
}

FinancialStatement parseFinancialStatement(const QJsonObject& o) {
    using reply::text;
    checkTexts(o, {"symbol", "created", "interval", "type"});
    reply::optBool(o, QStringLiteral("consolidated"));
    FinancialStatement s;
    for (const QJsonObject& p : reply::objectsOf(reply::requiredArray(o, QStringLiteral("periods")),
                                                 QStringLiteral("periods"))) {
        checkTexts(p, {"period_start", "period_end"});
        s.periods.append({text(p, QStringLiteral("year")), text(p, QStringLiteral("quarter"))});
    }
    for (const QJsonObject& f : reply::objectsOf(reply::requiredArray(o, QStringLiteral("fields")),
                                                 QStringLiteral("fields"))) {
        reply::optBool(f, QStringLiteral("is_heading"));
        s.rows.append({text(f, QStringLiteral("label")),
                       valuesOf(reply::requiredArray(f, QStringLiteral("values"))),
                       text(f, QStringLiteral("key"))});
    }
    return s;
}

KeyMetrics parseKeyMetrics(const QJsonObject& o) {
    KeyMetrics k;
    if (const auto periods = reply::optArray(o, QStringLiteral("periods"))) {
        for (const QJsonValue& v : *periods)
            k.periods.append(reply::textForm(v));
    }
    auto rows = reply::optArray(o, QStringLiteral("fundamentals"));
    if (!rows)
        rows = reply::optArray(o, QStringLiteral("fundementals")); // the provider's spelling
    if (rows) {
        for (const QJsonObject& r : reply::objectsOf(*rows, QStringLiteral("fundamentals")))
            k.rows.append(
                {reply::text(r, QStringLiteral("name")), optValues(r, QStringLiteral("values"))});
    }
    return k;
}

TechnicalIndicator parseTechnicalIndicator(const QJsonObject& o) {
    return {reply::text(o, QStringLiteral("name")), optValues(o, QStringLiteral("parameters")),
            optValues(o, QStringLiteral("values"))};
}

NewsItem parseNewsItem(const QJsonObject& o) {
    using reply::text;
    checkTexts(o, {"symbol", "sector_code", "link", "source_url"});
    return {text(o, QStringLiteral("date")), text(o, QStringLiteral("title")),
            text(o, QStringLiteral("description")), text(o, QStringLiteral("image")),
            text(o, QStringLiteral("source"))};
}

CompanyDataResponse parseCompanyDataResponse(const QJsonObject& r, const QString& path) {
    CompanyDataResponse out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    readEnvelope(r);
    out.msg = reply::envelopeMsg(r);
    if (r.contains(QStringLiteral("data")) && !r.value(QStringLiteral("data")).isNull()) {
        if (path == kStocks) {
            for (const QJsonObject& o : dataObjects(r))
                out.stocks.append(parseStockQuote(o));
        } else if (path == kCompany) {
            out.companyProfile = parseCompanyProfile(dataObject(r));
        } else if (isStatementPath(path)) {
            out.financialStatement = parseFinancialStatement(dataObject(r));
        } else if (path == kFundamentals) {
            out.fundamentals = parseFundamentalsStatement(dataObject(r));
        } else if (path == kTechnicals) {
            for (const QJsonObject& o : dataObjects(r))
                out.technicals.append(parseTechnicalIndicator(o));
        } else if (path == kNews) {
            for (const QJsonObject& o : dataObjects(r))
                out.news.append(parseNewsItem(o));
        }
    }
    return out;
}

CompanyDataLp5Response parseCompanyDataLp5Response(const QJsonObject& r, const QString& path) {
    CompanyDataLp5Response out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    readEnvelope(r);
    out.msg = reply::envelopeMsg(r);
    if (r.contains(QStringLiteral("data")) && !r.value(QStringLiteral("data")).isNull()) {
        if (path == kProfileOverview) {
            out.companyProfile = parseCompanyProfile(dataObject(r));
        } else if (path == kKeyMetrics) {
            out.keyMetrics = parseKeyMetrics(dataObject(r));
        } else if (path == kTechnicals) {
            for (const QJsonObject& o : dataObjects(r))
                out.technicals.append(parseTechnicalIndicator(o));
        }
    }
    return out;
}

QList<DividendPerShareEntity> metricSeriesCore(const QStringList& periodLabels,
                                               const QList<QPair<QString, QStringList>>& rows,
                                               const QString& wanted) {
    const QString target = wanted.trimmed().toLower();
    for (const auto& [label, values] : rows) {
        if (label.trimmed().toLower() != target)
            continue;
        if (values.isEmpty() || periodLabels.isEmpty())
            return {};
        if (values.size() < periodLabels.size())
            throw ReplyFormatError(
                QStringLiteral("\"%1\" has fewer values than periods").arg(label));
        QList<DividendPerShareEntity> out;
        for (int i = 0; i < periodLabels.size(); ++i)
            out.append({periodLabels[i], values[i]});
        return out;
    }
    return {};
}

QCoro::Task<CompanyDataResponse> CompanyDataRepositoryImpl::get(CompanyDataRequest r) {
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        {QStringLiteral("Get"), QStringLiteral("VozirodIzizeRepositoryImpl"),
         QStringLiteral("Capital Stake")},
        core::apiGet(*c, c->fixedRequestHeaders(),
                     core::pathWithQuery(r.url, companyDataQuery(r))));
    const QJsonObject result = co_await std::move(guarded);
    co_return parseCompanyDataResponse(result, r.path);
}

QCoro::Task<CompanyDataLp5Response> CompanyDataLP5RepositoryImpl::get(CompanyDataRequest r) {
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        {QStringLiteral("Get"), QStringLiteral("VozirodIzizeLP5RepositoryImpl"),
         QStringLiteral("Capital Stake LP5")},
        core::apiGet(*c, c->fixedRequestHeaders(),
                     core::pathWithQuery(r.url, companyDataQuery(r))));
    const QJsonObject result = co_await std::move(guarded);
    co_return parseCompanyDataLp5Response(result, r.path);
}

} // namespace app::research
