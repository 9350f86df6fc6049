/*
 * Checks the ledger and report exchange at its edges: replies read from JSON, forms turned into
 * request payloads, and report files named and stored. The pieces are tested as free functions in
 * the order a report passes through them: form, payload, prepared request, parsed reply, outcome,
 * file on disk. Malformed replies, dates and symbols raise ReplyFormatError, while
 * prepareReportRequest and reportOutcome hand back a text for the user instead. A slot ending in
 * _data supplies the rows for the slot of the same name, and the helpers build valid input that a
 * test then spoils in one place.
 */
#include "app/accounts/account_codes.h"
#include "app/cash_reports/ledger.h"
#include "app/cash_reports/report_file.h"
#include "app/cash_reports/reports.h"
#include "app/portfolio/reply_fields.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using namespace app::cash_reports;
using app::portfolio::ReplyFormatError;

namespace {

// Knows a single symbol, compared exactly and in capitals. Typed text such as " abc " is therefore
// accepted just when the code under test trims and capitalises it before asking.
class Symbols : public app::portfolio::SymbolDirectory {
public:
    bool isFutureSymbol(const QString&) const override { return false; }
    QString shariaStatus(const QString&, const QString&) const override { return {}; }
    bool isKnownSymbol(const QString& s) const override { return s == "ABC"; }
};

// Builds the inner "data" object of a report reply, valid in every key. The success flag also
// picks the response text, so a failed reply carries the sentence the user should see.
QJsonObject reportData(bool success, QJsonArray attachments = {}) {
    return QJsonObject{{"success", success},
                       {"is-client", true},
                       {"response-code", "00"},
                       {"response-text", success ? "OK" : "No data for the period"},
                       {"attachments", attachments}};
}

// Everything after the kind defaults to empty, so a call names the fields its kind reads. The from
// text changes its format with the kind and period: 05/03/2024 for a range, 03/2024 for a month,
// 2024 for a year.
ReportForm form(const QString& kind, const QString& from = {}, const QString& to = {},
                const QString& period = {}, const QString& symbol = {}, bool future = false) {
    ReportForm f;
    f.kindLabel = kind;
    f.from = from;
    f.to = to;
    f.period = period;
    f.symbol = symbol;
    f.includeFutureSymbol = future;
    return f;
}

} // namespace

class TestLedgerReports : public QObject {
    Q_OBJECT
private slots:
    // Cells find their field through the header names, not through a fixed position. The header
    // here has no credit, reference or cheque column: the first two fall back to "0.00", the
    // cheque number to empty text. Amounts stay text, with their thousands commas.
    void ledgerReply() {
        const QJsonObject reply{
            {"success", true},
            {"msg", "ok"},
            {"execTime", 0.2},
            {"errCode", 0},
            {"header", QJsonArray{"Voucher_no", "Debit", "Balance", "client_code"}},
            {"data", QJsonArray{QJsonArray{"V1", "1,000.00", "-500.00", "C100"}}}};
        const LedgerResponse r = parseLedgerResponse(reply);
        QVERIFY(r.success);
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0].debit, QString("1,000.00"));
        QCOMPARE(r.rows[0].credit, QString("0.00"));
        QCOMPARE(r.rows[0].refNo, QString("0.00"));
        QCOMPARE(r.rows[0].chequeNo, QString());
        QCOMPARE(r.msg, QString("ok"));
        // A successful reply without a header and with no rows is an empty ledger, not a format
        // error.
        const auto noHeader =
            parseLedgerResponse(QJsonObject{{"success", true}, {"data", QJsonArray{}}});
        QVERIFY(noHeader.success && noHeader.rows.isEmpty());
    }

    // Each row is wrong in one way. The flag success is required; errCode and execTime may be
    // missing, as the reply without a header shows, but must have the right type when present. A
    // row with one cell under two header names is refused rather than filled up.
    void ledgerRefusals_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("no success") << QJsonObject{{"msg", "x"}};
        QTest::newRow("number debit") << QJsonObject{{"success", true},
                                                     {"header", QJsonArray{"Debit"}},
                                                     {"data", QJsonArray{QJsonArray{12}}}};
        QTest::newRow("fractional errCode") << QJsonObject{{"success", true}, {"errCode", 1.5}};
        QTest::newRow("text execTime") << QJsonObject{{"success", true}, {"execTime", "1"}};
        QTest::newRow("short row") << QJsonObject{{"success", true},
                                                  {"header", QJsonArray{"Debit", "Credit"}},
                                                  {"data", QJsonArray{QJsonArray{"1"}}}};
    }
    void ledgerRefusals() {
        QFETCH(QJsonObject, reply);
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseLedgerResponse(reply));
    }

    // The nature filter sends the 1-based positions of the ticked boxes, so the second and fifth
    // give "2,5". All ticked, none ticked and an empty list alike mean no filter and send empty
    // text.
    void natureAndRanges() {
        QCOMPARE(ledgerNatureParam({true, true, true, true, true}), QString());
        QCOMPARE(ledgerNatureParam({false, false, false, false, false}), QString());
        QCOMPARE(ledgerNatureParam({}), QString());
        QCOMPARE(ledgerNatureParam({true, false, false, false, false}), QString("1"));
        QCOMPARE(ledgerNatureParam({false, true, false, false, true}), QString("2,5"));
        // A month back from 31 March is 31 February, which runs over into March instead of
        // stopping at the month's last day. With 28 days in February 2023 that is 3 March; with 29
        // in 2024 it is 2 March. QDate::addMonths would give the end of February and fail here.
        QCOMPARE(rangeStartDate("1 month", QDate(2023, 3, 31)), QString("03-Mar-23"));
        QCOMPARE(rangeStartDate("1 month", QDate(2024, 3, 31)), QString("02-Mar-24"));
        QCOMPARE(rangeStartDate("14 days", QDate(2024, 3, 31)), QString("17-Mar-24"));
        // A custom range starts out two years before the given day.
        QCOMPARE(rangeStartDate("Custom Range", QDate(2024, 3, 31)), QString("31-Mar-22"));
        QCOMPARE(ledgerRangePresets().at(kDefaultRangePreset), QString("6 month"));
        // Strict means that the day must exist in the calendar and that nothing may follow the
        // date.
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseDateStrict("dd/MM/yyyy", "31/02/2024"));
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseDateStrict("dd/MM/yyyy", "01/02/2024x"));
        QCOMPARE(parseDateStrict("dd/MM/yyyy", "01/02/2024"), QDate(2024, 2, 1));
    }

    // The answer is yes just for an exact match in a loaded, filled list. A missing source, a list
    // not yet loaded, an empty list, another letter case or a trailing blank all give no.
    void ownClientCodeFailsClosed() {
        app::accounts::FixedAccountSource s;
        QVERIFY(!isOwnClientCode(&s, "C100")); // not loaded
        s.setList({true, {}, {}});
        QVERIFY(!isOwnClientCode(&s, "C100")); // empty list
        s.setList({true, {"C100"}, {}});
        QVERIFY(isOwnClientCode(&s, "C100"));
        QVERIFY(!isOwnClientCode(&s, "c100"));
        QVERIFY(!isOwnClientCode(&s, "C100 "));
        QVERIFY(!isOwnClientCode(nullptr, "C100"));
    }

    // The first member of the request is the service path and does not appear in the body; the
    // body's "path" holds the report name. The body is compared as text because a comparison of
    // JSON objects would not notice a changed key order.
    void reportBodies() {
        ReportRequest r{
            "/p/third-party/eapi", reportRequestName("Account Ledger"), "GET", "C100",
            buildReportPayload(form("Account Ledger", "05/03/2024", "06/03/2024"), nullptr)};
        // The keys go out in their fixed order, the payload's too.
        QCOMPARE(reportRequestBody(r),
                 QString(R"({"path":"get-ledger-report","method":"GET","clientCode":"C100",)"
                         R"("payload":{"FromDate":"05-Mar-24","ToDate":"06-Mar-24","Mode":"Z"}})"));
        // An unknown kind falls back to the client profile report.
        QCOMPARE(reportRequestName("Unknown"), QString("get-client-profile-report"));
        // A day and month without leading zeros do not fit dd/MM/yyyy, and the text passes through
        // unchanged.
        QCOMPARE(toApiDate("5/3/2024"), QString("5/3/2024"));
        QCOMPARE(toMonthYearCode("03/2024"), QString("0324"));
        // Monthly and yearly both read the from field; the period decides between MonthYear with
        // mode M and FiscalYear with mode F. No symbol directory is needed, as these kinds send no
        // symbol.
        const auto cgt = buildReportPayload(form("CGT Report", "03/2024", {}, "Monthly"), nullptr);
        QCOMPARE(cgt, (ReportPayload{{"MonthYear", "0324"}, {"Mode", "M"}}));
        const auto yearly = buildReportPayload(form("CGT Report", "2024", {}, "Yearly"), nullptr);
        QCOMPARE(yearly, (ReportPayload{{"FiscalYear", "2024"}, {"Mode", "F"}}));
        QVERIFY(buildReportPayload(form("Networth Report"), nullptr).isEmpty());
    }

    // The percent sign is a wildcard that the futures option appends: ABC becomes "ABC%", and an
    // empty symbol becomes "%" alone. A typed percent is refused even where the option would send
    // the same text. A_C is refused as unlisted, although it would match ABC if the underscore
    // stood for one character.
    void reportSymbols_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("future");
        QTest::addColumn<QString>("sent"); // "!" = refused
        QTest::newRow("listed") << " abc " << false << "ABC";
        QTest::newRow("listed with futures") << "ABC" << true << "ABC%";
        QTest::newRow("empty with futures") << "" << true << "%";
        QTest::newRow("typed percent") << "AB%" << false << "!";
        QTest::newRow("percent alone") << "%" << true << "!";
        QTest::newRow("unknown") << "XYZ" << false << "!";
        QTest::newRow("underscore pattern") << "A_C" << false << "!";
    }
    void reportSymbols() {
        QFETCH(QString, typed);
        QFETCH(bool, future);
        QFETCH(QString, sent);
        Symbols symbols;
        const ReportForm f =
            form("Transaction Statement", "01/01/2024", "31/01/2024", {}, typed, future);
        // The builder and the form's own check must agree: a symbol that makes one throw must make
        // the other report an error.
        if (sent == "!") {
            QVERIFY_THROWS_EXCEPTION(ReplyFormatError, buildReportPayload(f, &symbols));
            QVERIFY(reportSymbolError(typed, &symbols));
        } else {
            QCOMPARE(buildReportPayload(f, &symbols), (ReportPayload{{"FromDate", "01-Jan-24"},
                                                                     {"ToDate", "31-Jan-24"},
                                                                     {"Mode", "Z"},
                                                                     {"Symbol", sent}}));
        }
    }

    // The result holds either a request or an error text. Unlike isOwnClientCode, this check lets
    // the account through while there is no list to compare it with.
    void preparedReportsCheckTheAccount() {
        app::accounts::FixedAccountSource accounts;
        Symbols symbols;
        const ReportForm ledger = form("Account Ledger", "05/03/2024", "06/03/2024");
        // Before the list has arrived, or while it is empty, the server decides.
        QVERIFY(prepareReportRequest(ledger, "C100", &accounts, &symbols, "/p").request);
        accounts.setList({true, {}, {}});
        QVERIFY(prepareReportRequest(ledger, "C100", &accounts, &symbols, "/p").request);
        QVERIFY(prepareReportRequest(ledger, "C100", nullptr, &symbols, "/p").request);
        // From here the list has an entry, so an account outside it is stopped before a request
        // exists.
        accounts.setList({true, {"C100"}, {}});
        QCOMPARE(prepareReportRequest(ledger, "C999", &accounts, &symbols, "/p").errorText,
                 kReportAccountNotValid);
        // The typed account is trimmed and capitalised before it is compared, and the request
        // carries the cleaned code.
        const auto ok = prepareReportRequest(ledger, " c100 ", &accounts, &symbols, "/p");
        QVERIFY(ok.request);
        QCOMPARE(ok.request->clientCode, QString("C100"));
        QCOMPARE(ok.request->reportName, QString("get-ledger-report"));
        // The payload builder throws on this symbol; here the refusal has to arrive as a text the
        // form can show.
        const auto badSymbol = prepareReportRequest(
            form("Transaction Statement", "01/01/2024", "31/01/2024", {}, "AB%"), "C100", &accounts,
            &symbols, "/p");
        QVERIFY(!badSymbol.request);
        QCOMPARE(badSymbol.errorText, QString("Please enter a valid symbol"));
    }

    // A reply has two success flags, the outer one for the exchange and one inside "data" for the
    // report itself. Of several attachments the first is taken.
    void reportReplies() {
        const QJsonArray two{QJsonObject{{"file-name", "a.pdf"}, {"file-content", "JVBERg=="}},
                             QJsonObject{{"file-name", "b.pdf"}, {"file-content", ""}}};
        const auto full = parseReportResponse(
            QJsonObject{{"success", true}, {"data", reportData(true, two)}, {"execTime", 1}});
        const ReportOutcome o = reportOutcome(full);
        QVERIFY(o.file);
        QCOMPARE(o.file->fileName, QString("a.pdf"));
        QCOMPARE(reportOutcome(parseReportResponse(
                                   QJsonObject{{"success", true}, {"data", reportData(false)}}))
                     .errorText,
                 QString("No data for the period"));
        // An outer failure shows "Reports " followed by the reply's message, which is empty here,
        // so just the prefix is left.
        QCOMPARE(reportOutcome(parseReportResponse(QJsonObject{{"success", false}})).errorText,
                 QString("Reports "));
        // Success on both levels is not enough: without an attachment the user is told that no
        // file came.
        QCOMPARE(reportOutcome(parseReportResponse(
                                   QJsonObject{{"success", true}, {"data", reportData(true)}}))
                     .errorText,
                 QString("No report file received"));
    }

    // Each row starts from a valid reply and spoils one key of its own copy. The response code is
    // text, so the number 0 is refused where "00" passes. An attachment must have its content key,
    // though an empty content is accepted by the parser, as b.pdf in reportReplies shows.
    void reportRefusals_data() {
        QTest::addColumn<QJsonObject>("reply");
        QJsonObject noText = reportData(true);
        noText.remove("response-text");
        QJsonObject badClient = reportData(true);
        badClient["is-client"] = "Y";
        QJsonObject badCode = reportData(true);
        badCode["response-code"] = 0;
        QJsonObject badAttachment =
            reportData(true, QJsonArray{QJsonObject{{"file-name", "a.pdf"}}});
        QTest::newRow("no success") << QJsonObject{{"data", reportData(true)}};
        QTest::newRow("data not an object") << QJsonObject{{"success", true}, {"data", "x"}};
        QTest::newRow("no response text") << QJsonObject{{"success", true}, {"data", noText}};
        QTest::newRow("is-client not a truth value")
            << QJsonObject{{"success", true}, {"data", badClient}};
        QTest::newRow("response-code not a text")
            << QJsonObject{{"success", true}, {"data", badCode}};
        QTest::newRow("attachment without content")
            << QJsonObject{{"success", true}, {"data", badAttachment}};
    }
    void reportRefusals() {
        QFETCH(QJsonObject, reply);
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseReportResponse(reply));
    }

    // The server's name is cut to its last part, with slash and backslash both taken as
    // separators. Control characters and leading dots are dropped, and if nothing remains, as with
    // "..", the name becomes report.pdf.
    void reportFileNames_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "Ledger C100.pdf"
                               << "Ledger C100.pdf";
        QTest::newRow("parent folders") << "../../etc/passwd"
                                        << "passwd";
        QTest::newRow("windows path") << "..\\..\\x.pdf"
                                      << "x.pdf";
        QTest::newRow("control characters") << QString("a\nb\x01.pdf") << "ab.pdf";
        QTest::newRow("dots only") << ".."
                                   << "report.pdf";
        QTest::newRow("hidden") << ".profile.pdf"
                                << "profile.pdf";
        QTest::newRow("empty") << ""
                               << "report.pdf";
    }
    void reportFileNames() {
        QFETCH(QString, server);
        QFETCH(QString, safe);
        QCOMPARE(safeReportFileName(server), safe);
    }

    // The name is reduced before saving, so "../r.pdf" lands inside the folder as r.pdf. The
    // second save then meets a taken name and gets a number.
    void savingNeverReplaces() {
        QTemporaryDir dir;
        QString error;
        const auto first = saveReportFile(dir.path(), "../r.pdf", "JVBERg==", &error);
        QVERIFY(first);
        QCOMPARE(QFileInfo(*first).dir().absolutePath(), QDir(dir.path()).absolutePath());
        const auto second = saveReportFile(dir.path(), "r.pdf", "JVBERg==", &error);
        QVERIFY(second);
        QCOMPARE(QFileInfo(*second).fileName(), QString("r (1).pdf"));
        // Read after the second save, so the bytes prove that the first file was left alone.
        // JVBERg== is base64 for %PDF.
        QFile f(*first);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("%PDF"));
        // Content that does not decode must fail without leaving an empty or partial file behind.
        QVERIFY(!saveReportFile(dir.path(), "bad.pdf", "not base64!", &error));
        QVERIFY(!QFileInfo::exists(dir.filePath("bad.pdf")));
    }
};

QTEST_GUILESS_MAIN(TestLedgerReports)
#include "test_ledger_reports.moc"
