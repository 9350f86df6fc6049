/*
 * Checks how raw JSON replies become typed company data, and which malformed replies end in a
 * ReplyFormatError. Small builders supply a well-formed stock record, a well-formed statement and
 * the envelope around them; tests pass these on intact, or copy one and spoil a single member. A
 * whole reply is parsed together with its request path, which decides the part of the result that
 * is filled. The last test takes parsed periods and rows further, into a series of one figure per
 * year.
 */
#include "app/portfolio/reply_fields.h"
#include "app/research/company_data.h"

#include <QJsonArray>
#include <QtTest>

using namespace app::research;
using app::portfolio::ReplyFormatError;

namespace {

// Figures appear as numbers, as texts and as null, so one record covers the forms a figure can
// take. The record must stay acceptable as it stands: the refusal cases spoil one member of a
// copy, and a second bad member here would make them pass for the wrong reason.
QJsonObject stock() {
    return QJsonObject{{"symbol", "ABC"},
                       {"high52", 120.5},
                       {"low52", "80.00"},
                       {"shares", 1000000},
                       {"free_float", QJsonValue::Null},
                       {"market_cap", "5000000"},
                       {"xb", false},
                       {"listed_in", QJsonArray{"KSE100", "KMI30"}},
                       {"pivot_points", QJsonObject{{"pp", "100"}, {"r1", 101}}},
                       {"returns", QJsonObject{{"1m", "2.5"}, {"6m", QJsonValue::Null}}}};
}

// Two periods and one row of two values, the second of them null. The counts have to agree, since
// a row with fewer values than periods is refused when a series is built. The blanks around the
// label and its capital P are used by metricSeries to show that neither matters when a row is
// looked up.
QJsonObject statement() {
    return QJsonObject{
        {"symbol", "ABC"},
        {"consolidated", true},
        {"periods", QJsonArray{QJsonObject{{"year", "2022"}, {"quarter", "4"}},
                               QJsonObject{{"year", "2023"}}}},
        {"fields", QJsonArray{QJsonObject{{"label", " Profit after taxation "},
                                          {"values", QJsonArray{12.5, QJsonValue::Null}},
                                          {"key", "pat"}}}}};
}

// Wraps a payload in a successful envelope. The count of 3 is not held against the payload:
// fullReplies sends one stock with it and gets one stock back.
QJsonObject ok(const QJsonValue& data) {
    return QJsonObject{{"success", true}, {"data", data}, {"msg", "done"},
                       {"execTime", 0.1}, {"errCode", 0}, {"count", 3}};
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot named with the ending _data fills
// the table of rows for the slot of the same name without it.
class TestCompanyData : public QObject {
    Q_OBJECT
private slots:
    void query() {
        // No interval is given here, yet the query ends in interval=1d, so that value is a
        // default. The slash inside the data path must be escaped as %2F.
        CompanyDataRequest r{"/p/third-party/capital-stake", "market/stocks", "ABC"};
        // The parameters go out in their fixed order.
        QCOMPARE(
            app::core::pathWithQuery(r.url, companyDataQuery(r)),
            QString("/p/third-party/capital-stake?path=market%2Fstocks&symbol=ABC&interval=1d"));
    }

    void fullReplies() {
        const auto s = parseCompanyDataResponse(ok(QJsonArray{stock()}), "market/stocks");
        QVERIFY(s.success);
        QCOMPARE(s.msg, QString("done"));
        QCOMPARE(s.stocks.size(), 1);
        // Both 120.5 and 1000000 went in as JSON numbers; they come out as plain text, with no
        // exponent and no added decimals.
        QCOMPARE(s.stocks[0].high52, QString("120.5"));
        QCOMPARE(s.stocks[0].shares, QString("1000000"));
        // A null stock figure reads as "0.00", and so does a pivot level the reply leaves out,
        // such as s3 below. Statement cells differ: there null becomes "0".
        QCOMPARE(s.stocks[0].freeFloat, QString("0.00"));
        QCOMPARE(s.stocks[0].listedIn, (QStringList{"KSE100", "KMI30"}));
        QCOMPARE(s.stocks[0].pivotPoints.r1, QString("101"));
        QCOMPARE(s.stocks[0].pivotPoints.s3, QString("0.00"));
        QCOMPARE(s.stocks[0].returns.oneMonth, QString("2.5"));
        QCOMPARE(s.stocks[0].returns.sixMonths, QString("0.00"));

        const auto profile = parseCompanyDataResponse(
            ok(QJsonObject{
                {"symbol", "ABC"},
                {"website", "w"},
                {"people", QJsonArray{QJsonObject{{"name", "N"}, {"position", "CEO"}}}}}),
            "market/company");
        QCOMPARE(profile.companyProfile.people.size(), 1);
        QCOMPARE(profile.companyProfile.people[0].position, QString("CEO"));

        const auto income =
            parseCompanyDataResponse(ok(statement()), "company/financials/income/annual");
        QCOMPARE(income.financialStatement.rows.size(), 1);
        QCOMPARE(income.financialStatement.rows[0].values, (QStringList{"12.5", "0"}));
        QCOMPARE(income.financialStatement.periods[0].quarter, QString("4"));
        // Statements and fundamentals share the same shape of periods and fields, so the path
        // alone tells them apart. An income reply must leave the fundamentals and the stocks
        // empty.
        QVERIFY(income.fundamentals.rows.isEmpty());
        QVERIFY(income.stocks.isEmpty());

        QJsonObject fundamentals = statement();
        fundamentals["periods"] = QJsonArray{QJsonObject{{"year", "2023"}, {"year_end_diff", 1}}};
        // The cell is the text "null", not a JSON null, and still has to read as "0".
        fundamentals["fields"] = QJsonArray{QJsonObject{
            {"label", "Dividend Per Share"}, {"values", QJsonArray{"null"}}, {"is_heading", true}}};
        const auto f =
            parseCompanyDataResponse(ok(fundamentals), "company/financials/fundamentals/annual");
        QCOMPARE(f.fundamentals.periods[0].yearEndDiff, QString("1"));
        QCOMPARE(f.fundamentals.rows[0].values, QStringList{"0"});
        QVERIFY(f.fundamentals.rows[0].isHeading);

        const auto tech = parseCompanyDataLp5Response(
            ok(QJsonArray{QJsonObject{{"name", "RSI"}, {"values", QJsonArray{55}}}}),
            "market/technicals");
        QCOMPARE(tech.technicals[0].values, QStringList{"55"});
        QVERIFY(tech.technicals[0].parameters.isEmpty());

        const auto news = parseCompanyDataResponse(
            ok(QJsonArray{QJsonObject{{"title", "T"}, {"source", "S"}, {"link", "l"}}}), "news");
        QCOMPARE(news.news[0].title, QString("T"));

        // The list arrives here under the key "fundementals", spelled that way, and is accepted.
        // The periods are numbers and become texts, and a row may come with a name and no values.
        const auto metrics = parseCompanyDataLp5Response(
            ok(QJsonObject{{"periods", QJsonArray{2021, 2022}},
                           {"fundementals", QJsonArray{QJsonObject{{"name", "EPS"}}}}}),
            "company/fundamentals/key-metrics/annual");
        QCOMPARE(metrics.keyMetrics.periods, (QStringList{"2021", "2022"}));
        QCOMPARE(metrics.keyMetrics.rows[0].name, QString("EPS"));
        // With both spellings of the key present, the row under "fundamentals" comes first.
        const auto both =
            parseKeyMetrics(QJsonObject{{"fundamentals", QJsonArray{QJsonObject{{"name", "A"}}}},
                                        {"fundementals", QJsonArray{QJsonObject{{"name", "B"}}}}});
        QCOMPARE(both.rows[0].name, QString("A"));
    }

    void absentDataGivesDefaults() {
        // A failed reply without data is not malformed: the caller gets the flag and the message,
        // and the rest stays at its defaults.
        const auto r = parseCompanyDataResponse(QJsonObject{{"success", false}, {"msg", "m"}},
                                                "market/company");
        QVERIFY(!r.success);
        QCOMPARE(r.msg, QString("m"));
        QCOMPARE(r.companyProfile.symbol, QString());
        QVERIFY(r.companyProfile.people.isEmpty());
        // Data of another data set's path fills only that member.
        const auto other = parseCompanyDataResponse(ok(QJsonArray{}), "market/stocks");
        QVERIFY(other.stocks.isEmpty());
        QCOMPARE(other.companyProfile.symbol, QString());
    }

    void refusals_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("path");
        QJsonObject noPivots = stock();
        noPivots.remove("pivot_points");
        QJsonObject noReturns = stock();
        noReturns.remove("returns");
        QJsonObject noListed = stock();
        noListed.remove("listed_in");
        // stock() has no xd and is accepted, so a flag may be absent; when present it must be a
        // real truth value, not a text.
        QJsonObject badFlag = stock();
        badFlag["xd"] = "Y";
        QJsonObject noFields = statement();
        noFields.remove("fields");
        QJsonObject noPeriods = statement();
        noPeriods.remove("periods");
        QTest::newRow("no success") << QJsonObject{{"data", QJsonArray{}}} << "market/stocks";
        QTest::newRow("no pivot points") << ok(QJsonArray{noPivots}) << "market/stocks";
        QTest::newRow("no returns") << ok(QJsonArray{noReturns}) << "market/stocks";
        QTest::newRow("no listings") << ok(QJsonArray{noListed}) << "market/stocks";
        QTest::newRow("flag not a truth value") << ok(QJsonArray{badFlag}) << "market/stocks";
        QTest::newRow("list where an object belongs") << ok(QJsonArray{}) << "market/company";
        QTest::newRow("statement without fields")
            << ok(noFields) << "company/financials/balance/annual";
        QTest::newRow("statement without periods")
            << ok(noPeriods) << "company/financials/balance/quarterly";
        QTest::newRow("profile text is a number")
            << ok(QJsonObject{{"symbol", 5}}) << "market/company";
        QTest::newRow("msg not a text")
            << QJsonObject{{"success", true}, {"msg", 1}} << "market/stocks";
    }
    void refusals() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, path);
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseCompanyDataResponse(reply, path));
    }

    void metricSeries() {
        const auto s = parseFinancialStatement(statement());
        // The three callables tell the template how to read the year, the label and the values, so
        // it does not depend on the member names of one statement type.
        const auto series = metricSeriesOfRow<StatementPeriod, StatementRow>(
            s.periods, s.rows, "profit after taxation",
            [](const StatementPeriod& p) { return p.year; },
            [](const StatementRow& r) { return r.label; },
            [](const StatementRow& r) { return r.values; });
        QCOMPARE(series.size(), 2);
        QCOMPARE(series[0].year, QString("2022"));
        QCOMPARE(series[0].dividend, QString("12.5"));
        // No periods, or no row of the wanted name, gives an empty series and not an exception.
        QVERIFY(metricSeriesCore({}, {{"A", {"1"}}}, "a").isEmpty());
        QVERIFY(metricSeriesCore({"2021"}, {{"B", {"1"}}}, "a").isEmpty());
        QCOMPARE(metricSeriesCore({"2021", "2022", "2023"}, {{"A", {"1", "2", "3"}}}, " A ").size(),
                 3);
        // Two periods against one value would leave 2022 without a figure, so the whole row is
        // refused and no shortened series is returned.
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError,
                                 metricSeriesCore({"2021", "2022"}, {{"A", {"1"}}}, "A"));
    }
};

// JSON and text need no GUI application object. The .moc file must be included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCompanyData)
#include "test_company_data.moc"
