// The demo data as a user reads it, over the whole seed: every client's e-mail, the quotes
// against their own book, the 52-week range against the yearly table of Key Statistics, and the
// company figures against the share's price.
#include "sandbox/market_simulator.h"
#include "sandbox/seed_data.h"
#include "sandbox_harness.h"
#include "support/build_paths.h"

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace sandboxtest;

namespace {

const QString kPriv = QStringLiteral("/api/v1/private");

// The same seed is read here and compared with the sandbox's replies, so the expected users,
// accounts and symbols come from this file and are not repeated in the tests.
QString seedFile() {
    return testing::sourcePath(QStringLiteral("sandbox/seed/sandbox_seed.json"));
}

// Replies carry figures either as JSON numbers or as printed text, and both are read here. Text
// that does not parse, such as "1,250.50" with its comma, gives 0, and so does a missing field, so
// the checks for values above zero also catch absent figures.
double num(const QJsonValue& v) {
    return v.isString() ? v.toString().toDouble() : v.toDouble();
}

QString describe(const QString& symbol, const QString& what) {
    return symbol + QStringLiteral(": ") + what;
}

// The values of one labelled row of a statement or key-metrics reply, oldest period first.
QList<double> rowValues(const QJsonArray& rows, const QString& labelKey, const QString& label) {
    // The label must match exactly and the first matching row wins. Values keep the order of the
    // reply, so index i means the same period in each row taken from one statement.
    for (const QJsonValue& r : rows) {
        const QJsonObject o = r.toObject();
        if (o.value(labelKey).toString() != label)
            continue;
        QList<double> out;
        for (const QJsonValue& v : o.value("values").toArray())
            out.append(num(v));
        return out;
    }
    // An unknown label gives an empty list: a size check on it fails, and value(i) on it reads as
    // 0.
    return {};
}

// Two figures that one follows from the other agree to within rounding of the printed texts.
bool near(double a, double b) {
    // The fixed 0.02 covers small figures and the half percent covers large ones. For 100 and
    // 100.5 the allowance is 0.02 + 0.5025 = 0.5225, so they agree; for 100 and 101 it is 0.525,
    // so they do not.
    return std::abs(a - b) <= 0.02 + 0.005 * std::max(std::abs(a), std::abs(b));
}

} // namespace

// The tests hold the seed read in this process against what a separately started sandbox process
// answers over requests. The seed, the process and two sessions are set up once and shared, and
// the tests only read them, so their order does not matter.
class TestSandboxSeedData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the other slots and skips them all if it fails, so the tests can
    // rely on a loaded seed, a running sandbox and two valid cookies.
    void initTestCase() {
        QString error;
        QVERIFY2(sandbox::loadSeedData(seedFile(), seed_, error), qPrintable(error));
        QVERIFY2(sandbox_.start(dir_.path()), qPrintable(sandbox_.error()));
        l3_ = sandbox_.signIn("CUST01", "Velmora#2026");
        lp5_ = sandbox_.signIn("USERLP5", "Velmora#2026");
        // An empty cookie stands for a failed sign-in. Stopping here gives one clear failure
        // instead of many empty replies later.
        QVERIFY(!l3_.isEmpty() && !lp5_.isEmpty());
    }
    // Runs after the last test, so a sandbox that died once its final reply was sent still fails
    // the run.
    void cleanupTestCase() { QVERIFY(sandbox_.isRunning()); }

    void everyClientHasItsOwnAddress() {
        static const QRegularExpression address(
            QStringLiteral("^[a-z0-9]+([._-][a-z0-9]+)*@[a-z0-9-]+(\\.[a-z0-9-]+)+$"));
        QHash<QString, QString> owners; // e-mail -> client code
        for (const sandbox::SeedUser& u : seed_.users) {
            const QByteArray cookie = sandbox_.signIn(u.userId, u.password);
            QVERIFY2(!cookie.isEmpty(), qPrintable(u.userId));
            const QList<QJsonObject> rows =
                rowsOf(sandbox_.request("GET", kPriv + "/client/list-detail", {}, cookie).body);
            // Each user must see exactly as many clients as the seed gives them, so a missing or
            // an extra row fails before its address is looked at.
            QCOMPARE(rows.size(), u.accounts.size());
            for (const QJsonObject& row : rows) {
                const QString code = row.value("Client_Code").toString();
                const QString mail = row.value("Email").toString();
                QVERIFY2(address.match(mail).hasMatch(), qPrintable(code + " " + mail));
                // Meeting the same client again with the same address is accepted here; the same
                // address under another client code is not. The map outlives the loop over users,
                // so clashes between different users' clients are found too.
                QVERIFY2(!owners.contains(mail) || owners.value(mail) == code,
                         qPrintable(mail + " of " + code + " and " + owners.value(mail)));
                owners.insert(mail, code);
            }
        }
        int accounts = 0;
        for (const sandbox::SeedUser& u : seed_.users)
            accounts += int(u.accounts.size());
        // The map is keyed by address, so its size equals the number of accounts only if each
        // account has brought a new one. Three accounts of which two share an address would leave
        // two entries and fail.
        QCOMPARE(owners.size(), accounts);
    }

    // Ticks of a busy market: the day's range holds every price, and the aggregate of each side
    // of the book sits behind that side's best price.
    void quotesAgreeWithTheirBook() {
        // This market lives in the test process and moves only when step() is called, so all the
        // figures of one tick belong to the same moment.
        sandbox::MarketSimulator market(seed_, 11, 20.0, true);
        for (int round = 0; round < 40; ++round) {
            market.step();
            for (int at = 0; at < market.symbols().size(); ++at) {
                const QJsonArray t =
                    QJsonDocument::fromJson(market.tickListJson(at).toUtf8()).array();
                // The fields below are picked by position, so the length is settled first; a
                // shorter list would otherwise read as zeros and fail with a misleading message.
                QCOMPARE(t.size(), 24);
                const QString symbol = t.at(0).toString();
                const double bid = num(t.at(5)), ask = num(t.at(6)), last = num(t.at(8));
                const double avg = num(t.at(13)), high = num(t.at(14)), low = num(t.at(15));
                const double open = num(t.at(19));
                const qint64 aggBuyVol = t.at(20).toString().toLongLong();
                const double aggBuy = num(t.at(21)), aggSell = num(t.at(22));
                const qint64 aggSellVol = t.at(23).toString().toLongLong();
                QVERIFY2(low <= last && last <= high, qPrintable(describe(symbol, "last")));
                QVERIFY2(low <= open && open <= high, qPrintable(describe(symbol, "open")));
                // The average gets 0.01 of slack at both ends, which last and open do not: with a
                // low of 10.00 an average of 9.995 passes and 9.98 fails.
                QVERIFY2(low <= avg + 0.01 && avg <= high + 0.01,
                         qPrintable(describe(symbol, "average")));
                QVERIFY2(bid < ask, qPrintable(describe(symbol, "bid and ask")));
                // The side's total includes the volume at its best price, so it can equal that
                // volume but not fall below it.
                QVERIFY2(aggBuyVol >= t.at(4).toString().toLongLong() && aggBuyVol > 0,
                         qPrintable(describe(symbol, "buy volume")));
                QVERIFY2(aggSellVol >= t.at(7).toString().toLongLong() && aggSellVol > 0,
                         qPrintable(describe(symbol, "sell volume")));
                // Equality is allowed, as when the whole side stands at the best price. The sell
                // side needs no check for a positive price: aggSell >= ask > bid >= aggBuy > 0
                // already gives it.
                QVERIFY2(aggBuy <= bid && aggBuy > 0,
                         qPrintable(describe(
                             symbol, QString("Agg Buy %1 over bid %2").arg(aggBuy).arg(bid))));
                QVERIFY2(aggSell >= ask,
                         qPrintable(describe(
                             symbol, QString("Agg Sell %1 under ask %2").arg(aggSell).arg(ask))));
            }
        }
    }

    // The 52-week range lies within this year and the last of Key Statistics, and holds today's.
    void yearlyRangesHoldTheDay() {
        const int thisYear = QDate::currentDate().year();
        for (const sandbox::SeedSymbol& s : seed_.symbols) {
            const QJsonObject q =
                companyData(l3_, "market/stocks", s.symbol).toArray().at(0).toObject();
            // An empty or missing array also ends up as an empty object here, so this catches a
            // symbol the sandbox does not know.
            QVERIFY2(!q.isEmpty(), qPrintable(s.symbol));
            const QList<QJsonObject> years = yearRows(s.symbol);
            // Both the count and the order matter: years[0] and years[1] are read below as this
            // year and the last.
            QCOMPARE(years.size(), 5);
            QCOMPARE(years.at(0).value("Year").toString(), QString::number(thisYear));
            for (const QJsonObject& y : years) {
                const double low = num(y.value("Low")), high = num(y.value("High"));
                const double closing = num(y.value("Closing"));
                QVERIFY2(0 < low && low <= closing && closing <= high,
                         qPrintable(describe(s.symbol, y.value("Year").toString())));
            }
            const double dayHigh = num(q.value("high")), dayLow = num(q.value("low"));
            const double high52 = num(q.value("high52")), low52 = num(q.value("low52"));
            const double thisHigh = num(years[0].value("High")),
                         lastHigh = num(years[1].value("High"));
            const double thisLow = num(years[0].value("Low")), lastLow = num(years[1].value("Low"));
            QVERIFY2(dayLow <= num(q.value("close")) && num(q.value("close")) <= dayHigh,
                     qPrintable(describe(s.symbol, "close")));
            // Today is part of this year, so this year's range must already include today's high
            // and low.
            QVERIFY2(dayHigh <= thisHigh && thisLow <= dayLow,
                     qPrintable(describe(s.symbol, "this year holds today")));
            // The last 52 weeks cover all of this year so far and part of the last. With highs of
            // 120 this year and 150 last year, anything from 120 to 150 passes; with 110 last year
            // it must be exactly 120.
            QVERIFY2(thisHigh <= high52 && high52 <= std::max(thisHigh, lastHigh),
                     qPrintable(describe(s.symbol, QString("52-week high %1, years %2 and %3")
                                                       .arg(high52)
                                                       .arg(thisHigh)
                                                       .arg(lastHigh))));
            // The mirror of the high: with lows of 80 this year and 70 last year, 70 to 80 passes;
            // with 90 last year it must be exactly 80.
            QVERIFY2(std::min(thisLow, lastLow) <= low52 && low52 <= thisLow,
                     qPrintable(describe(s.symbol, QString("52-week low %1, years %2 and %3")
                                                       .arg(low52)
                                                       .arg(thisLow)
                                                       .arg(lastLow))));
        }
    }

    // Per-share figures against the year's closing price; statements that add up and agree
    // with them; the reduced package gives the same figures.
    void companyFiguresInScale() {
        for (const sandbox::SeedSymbol& s : seed_.symbols) {
            const QString sym = s.symbol;
            // Prices are looked up by year, not by position, because the price table starts with
            // this year while the accounts start with the oldest.
            QHash<int, double> closings;
            for (const QJsonObject& y : yearRows(sym))
                closings.insert(y.value("Year").toString().toInt(), num(y.value("Closing")));
            const QJsonObject f =
                companyData(l3_, "company/financials/fundamentals/annual", sym).toObject();
            QList<int> years;
            for (const QJsonValue& p : f.value("periods").toArray())
                years.append(p.toObject().value("year").toString().toInt());
            QCOMPARE(years.size(), 5);
            const QJsonArray fields = f.value("fields").toArray();
            const QList<double> eps = rowValues(fields, "label", "Earnings Per Share");
            const QList<double> dps = rowValues(fields, "label", "Dividend Per Share");
            const QList<double> pe = rowValues(fields, "label", "Price to Earnings");
            const QList<double> roe = rowValues(fields, "label", "Return on Equity");
            // These four lists are indexed with [] below, which does not check its range, so their
            // lengths must be proved first. The statement rows use value(i) instead, which gives 0
            // past the end.
            QCOMPARE(eps.size(), 5);
            QCOMPARE(dps.size(), 5);
            QCOMPARE(pe.size(), 5);
            QCOMPARE(roe.size(), 5);
            const QJsonObject income =
                companyData(l3_, "company/financials/income/annual", sym).toObject();
            const QJsonObject balance =
                companyData(l3_, "company/financials/balance/annual", sym).toObject();
            const QJsonArray in = income.value("fields").toArray();
            const QJsonArray bs = balance.value("fields").toArray();
            const QJsonObject stock =
                companyData(l3_, "market/stocks", sym).toArray().at(0).toObject();
            const double shares = num(stock.value("shares"));
            const QJsonObject metrics =
                companyData(lp5_, "company/fundamentals/key-metrics/annual", sym).toObject();
            const QJsonArray metricRows = metrics.value("fundamentals").toArray();
            int priced = 0;
            for (int i = 0; i < 5; ++i) {
                const QString at = describe(sym, QString::number(years[i]));
                // Key Statistics reach back five years from this one, the accounts from the last.
                if (closings.contains(years[i])) {
                    const double price = closings.value(years[i]);
                    // Testing eps above zero first keeps the division from running on zero. A
                    // price of 120 with earnings of 10 gives 12, inside the accepted 3 to 30.
                    QVERIFY2(eps[i] > 0 && price / eps[i] >= 3 && price / eps[i] <= 30,
                             qPrintable(at + QString(" EPS %1 at %2").arg(eps[i]).arg(price)));
                    QVERIFY2(near(pe[i], price / eps[i]), qPrintable(at + " P/E"));
                    ++priced;
                }
                // Checked for all five years, also the one without a closing price: a dividend may
                // be zero but may not exceed the year's earnings.
                QVERIFY2(dps[i] >= 0 && dps[i] <= eps[i],
                         qPrintable(at + QString(" DPS %1, EPS %2").arg(dps[i]).arg(eps[i])));
                QVERIFY2(roe[i] > 0 && roe[i] < 60, qPrintable(at + " ROE"));
                const double sales = rowValues(in, "label", "Sales").value(i);
                const double gross = rowValues(in, "label", "Gross profit").value(i);
                const double operating = rowValues(in, "label", "Operating profit").value(i);
                const double beforeTax = rowValues(in, "label", "Profit before taxation").value(i);
                const double afterTax = rowValues(in, "label", "Profit after taxation").value(i);
                // The chain ends above zero, so each of the five lines must be positive, and a row
                // missing from the reply, read as 0, fails here.
                QVERIFY2(sales >= gross && gross >= operating && operating >= beforeTax &&
                             beforeTax >= afterTax && afterTax > 0,
                         qPrintable(at + " income statement"));
                // Statements are in millions, while earnings are per single share: 5 per share on
                // 200,000,000 shares must show as a profit of about 1,000.
                QVERIFY2(near(afterTax, eps[i] * shares / 1e6),
                         qPrintable(at + " profit per share"));
                const double assets = rowValues(bs, "label", "Total assets").value(i);
                const double liabilities = rowValues(bs, "label", "Total liabilities").value(i);
                const double capital = rowValues(bs, "label", "Share capital").value(i);
                const double reserves = rowValues(bs, "label", "Reserves").value(i);
                const double equity = rowValues(bs, "label", "Total equity").value(i);
                // The positive equity required here also makes it safe to divide by in the next
                // check.
                QVERIFY2(near(assets, liabilities + equity) && near(equity, capital + reserves) &&
                             equity > 0,
                         qPrintable(at + " balance sheet"));
                // Return on equity is a percentage: a profit of 1,000 on equity of 5,000 must be
                // reported as about 20.
                QVERIFY2(near(roe[i], afterTax / equity * 100), qPrintable(at + " ROE of equity"));
                // The reduced package's key metrics are the same company's.
                QVERIFY2(near(rowValues(metricRows, "name", "Dividend Per Share").value(i), dps[i]),
                         qPrintable(at + " key-metrics DPS"));
                QVERIFY2(near(rowValues(metricRows, "name", "Earnings Per Share").value(i), eps[i]),
                         qPrintable(at + " key-metrics EPS"));
                const double book = rowValues(metricRows, "name", "Book Value").value(i);
                // Back from millions to one share: equity of 5,000 over 200,000,000 shares is a
                // book value of 25.
                QVERIFY2(near(book, equity * 1e6 / shares), qPrintable(at + " book value"));
            }
            // Prices run from this year back four more, accounts from last year back four more, so
            // four years overlap. Without this count, tables with no year in common would skip the
            // price checks unnoticed.
            QCOMPARE(priced, 4);
        }
    }

private:
    // Key Statistics: one row per year, this year first.
    QList<QJsonObject> yearRows(const QString& symbol) {
        return rowsOf(
            sandbox_.request("GET", kPriv + "/reports/client-price-list?symbol=" + symbol, {}, l3_)
                .body);
    }
    // A reply without "data" gives an undefined value, which callers turn into an empty object or
    // array that their own checks then reject.
    QJsonValue companyData(const QByteArray& cookie, const QString& path, const QString& symbol) {
        return companyDataRequest(sandbox_, cookie, path, symbol).body.value("data");
    }

    sandbox::SeedData seed_;
    // Declared before sandbox_, and members are destroyed in reverse order, so the process object
    // goes before the directory it was started on is removed.
    QTemporaryDir dir_;
    // A still market: the figures of one symbol are read over several requests.
    SandboxProcess sandbox_{{"--market-open", "--speed", "0.001"}};
    // Two sessions, because the key metrics are requested with lp5_ and the other company data
    // with l3_; companyFiguresInScale compares the two.
    QByteArray l3_, lp5_;
};

QTEST_GUILESS_MAIN(TestSandboxSeedData)
#include "test_sandbox_seed_data.moc"
