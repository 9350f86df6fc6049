/*
 * Drives the report form's controller, DMiscReports, from typed input to the file it announces,
 * with a fake service that records requests and returns a prepared reply. A test fills the form,
 * then validates or requests, and reads the result from the error text, the signals and the
 * recorded requests. The kind and period must be chosen before the fields are filled, because
 * changing either clears inputs. The later tests leave the controller and cover the page set's
 * payloads, the zoom limits, and saving and sharing the received file.
 */
#include "app/accounts/account_codes.h"
#include "app/cash_reports/report_file.h"
#include "app/cash_reports/report_generator_controller.h"
#include "app/cash_reports/report_viewing.h"
#include "cash_fakes.h"
#include "engine/api/plugins/simple_plugins.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::cash_reports;
using app::accounts::AccountCodeList;
using app::accounts::FixedAccountSource;
using Field = DMiscReports::Field;

namespace {

using cashtest::FakeReports;
using cashtest::fileReply;
using cashtest::Symbols;

// Records the paths handed over and answers with accept. A path is recorded even when the answer
// is no, so the list shows what was offered, not what was shared.
class FakeShare : public engine::SharePlugin {
public:
    QStringList shared;
    bool accept = true;
    bool shareFiles(const QStringList& paths, const QString&) override {
        shared += paths;
        return accept;
    }
};

// One controller with all it depends on. The controller receives pointers to accounts and symbols
// and a function that captures this, so the fixture must stay at its address. The controller is
// declared last and is therefore destroyed first, while what it points to still exists.
struct Fixture {
    std::shared_ptr<FakeReports> service = std::make_shared<FakeReports>();
    FixedAccountSource accounts;
    Symbols symbols;
    std::optional<QString> storedDefault;
    std::unique_ptr<DMiscReports> c;
    // Two accounts by default, so that none is the obvious choice; a test of the single account
    // passes its own list.
    explicit Fixture(QStringList codes = {"C100", "C200"}) {
        accounts.setList(AccountCodeList{true, codes, {}});
        ReportGeneratorDeps d;
        d.service = service;
        d.accounts = &accounts;
        d.symbols = &symbols;
        // The choices behind the suggestions, one for each rank that a search for "og" can give
        // and deliberately not in ranked order. Typed symbols are not checked against this list:
        // abc passes validation although it is missing here.
        d.symbolList = [] {
            return QList<SymbolChoice>{{"OGDC", "Oil & Gas"},
                                       {"OG", "Ogre"},
                                       {"BOGD", "Bogdan"},
                                       {"XYZ", "Ogden Mills"},
                                       {"PSO", "Hogan Oil"}};
        };
        d.path = QStringLiteral("/p/third-party/eapi");
        // Read at the time of the call, so a test can set the stored default after the fixture is
        // built.
        d.storedDefaultAccount = [this] { return storedDefault; };
        c = std::make_unique<DMiscReports>(d);
    }
};

} // namespace

class TestReportGenerator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty error means that the form is valid, and a focus of -1 that no field is expected to
    // be focused. Otherwise the row names the message and the field that the user is sent to. The
    // from column holds a date, a month or a year, depending on kind and period.
    void validation_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("focus");
        const int ledger = int(ReportKind::accountLedger);
        const int ts = int(ReportKind::transactionStatement);
        const int cgt = int(ReportKind::cgtReport);
        const int cert = int(ReportKind::cgtCertificate);
        const int inventory = int(ReportKind::inventoryValueReport);
        // Stands for "no error" in the rows below.
        const QString ok;
        QTest::newRow("ledger ok") << ledger << 0 << " c100 "
                                   << ""
                                   << "05/03/2024"
                                   << "06/03/2024" << ok << -1;
        // An account of blanks counts as none and gets a different message from an account that is
        // filled in but not in the list.
        QTest::newRow("no account") << ledger << 0 << " "
                                    << ""
                                    << "05/03/2024"
                                    << "06/03/2024"
                                    << "Please Select Account" << int(Field::account);
        QTest::newRow("foreign account") << ledger << 0 << "C9"
                                         << ""
                                         << "05/03/2024"
                                         << "06/03/2024"
                                         << "Please Select a valid Account" << int(Field::account);
        QTest::newRow("unknown symbol") << ts << 0 << "C100"
                                        << "zzz"
                                        << "05/03/2024"
                                        << "06/03/2024"
                                        << "Symbol Not Found." << int(Field::symbol);
        QTest::newRow("listed symbol typed lower") << ts << 0 << "C100"
                                                   << "abc"
                                                   << "05/03/2024"
                                                   << "06/03/2024" << ok << -1;
        QTest::newRow("empty To") << ledger << 0 << "C100"
                                  << ""
                                  << "05/03/2024"
                                  << ""
                                  << "Please Select Date" << int(Field::to);
        // With To filled in, an empty From is reported as an invalid date, not as a missing one.
        // When To is the empty field, the message asks for a date.
        QTest::newRow("empty From, To filled")
            << ledger << 0 << "C100"
            << ""
            << ""
            << "06/03/2024"
            << "Invalid From Date — use dd/MM/yyyy" << int(Field::from);
        QTest::newRow("bad To") << ledger << 0 << "C100"
                                << ""
                                << "05/03/2024"
                                << "31/02/2024"
                                << "Invalid To Date — use dd/MM/yyyy" << int(Field::to);
        QTest::newRow("CGT month missing") << cgt << 0 << "C100"
                                           << ""
                                           << ""
                                           << ""
                                           << "Please Select Date" << int(Field::from);
        // The text has the right shape, but there is no month 13, so the value is checked as well
        // as the pattern.
        QTest::newRow("CGT month 13") << cgt << 0 << "C100"
                                      << ""
                                      << "13/2024"
                                      << ""
                                      << "Invalid Month — use MM/yyyy" << int(Field::from);
        QTest::newRow("CGT month ok") << cgt << 0 << "C100"
                                      << ""
                                      << "03/2024"
                                      << "" << ok << -1;
        QTest::newRow("CGT year of letters") << cgt << 1 << "C100"
                                             << ""
                                             << "abcd"
                                             << ""
                                             << "Invalid Year — use yyyy" << int(Field::from);
        QTest::newRow("CGT two-digit year") << cgt << 1 << "C100"
                                            << ""
                                            << "24"
                                            << "" << ok << -1;
        // The certificate takes a year even with period 0, which for the CGT report means a month.
        QTest::newRow("certificate year") << cert << 0 << "C100"
                                          << ""
                                          << "2024"
                                          << "" << ok << -1;
        QTest::newRow("inventory needs no dates") << inventory << 0 << "C100"
                                                  << ""
                                                  << ""
                                                  << "" << ok << -1;
    }
    // Kind and period come first, since choosing them after the other setters would wipe the dates
    // and the symbol.
    void validation() {
        QFETCH(int, kind);
        QFETCH(int, period);
        QFETCH(QString, account);
        QFETCH(QString, symbol);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, error);
        QFETCH(int, focus);
        Fixture f;
        f.c->selectReportKind(ReportKind(kind));
        f.c->selectPeriodMode(period);
        f.c->setAccount(account);
        f.c->setSymbol(symbol);
        f.c->setFrom(from);
        f.c->setTo(to);
        // Created after the form is filled, so it counts the focus requests of the validation
        // alone.
        QSignalSpy focused(f.c.get(), &DMiscReports::focusRequested);
        QCOMPARE(f.c->validateReportForm(), error.isEmpty());
        QCOMPARE(f.c->errorText(), error);
        // A refused form must ask for focus exactly once, on the first field at fault. Rows with
        // -1 leave the signal unchecked.
        if (focus >= 0) {
            QCOMPARE(focused.size(), 1);
            QCOMPARE(focused.first().at(0).value<Field>(), Field(focus));
        }
    }

    // Every kind sends its server name in "path", the keys in their fixed order.
    void requestsOfEveryKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("body");
        // The first marker takes the report name, the second the whole payload. Both are filled in
        // a single call, which does not search the inserted text for markers, so the percent sign
        // in "ABC%" stays as it is.
        const QString head = R"({"path":"%1","method":"GET","clientCode":"C100","payload":%2})";
        const QString range = R"({"FromDate":"05-Mar-24","ToDate":"06-Mar-24","Mode":"Z"})";
        QTest::newRow("ledger") << int(ReportKind::accountLedger) << 0 << "05/03/2024"
                                << head.arg("get-ledger-report", range);
        QTest::newRow("transaction statement")
            << int(ReportKind::transactionStatement) << 0 << "05/03/2024"
            << head.arg(
                   "get-transaction-report",
                   R"({"FromDate":"05-Mar-24","ToDate":"06-Mar-24","Mode":"Z","Symbol":"ABC%"})");
        QTest::newRow("deposits") << int(ReportKind::depositAndWithdrawal) << 0 << "05/03/2024"
                                  << head.arg("get-vouchers-report", range);
        QTest::newRow("CGT monthly")
            << int(ReportKind::cgtReport) << 0 << "03/2024"
            << head.arg("get-cgt-report", R"({"MonthYear":"0324","Mode":"M"})");
        QTest::newRow("CGT yearly")
            << int(ReportKind::cgtReport) << 1 << "2024"
            << head.arg("get-cgt-report", R"({"FiscalYear":"2024","Mode":"F"})");
        // The payload is the same as for the yearly CGT report; just the report name tells the two
        // requests apart.
        QTest::newRow("CGT certificate")
            << int(ReportKind::cgtCertificate) << 0 << "2024"
            << head.arg("get-cgt-certificate", R"({"FiscalYear":"2024","Mode":"F"})");
        // Kinds without a date or symbol still send a payload, as an empty object.
        QTest::newRow("inventory") << int(ReportKind::inventoryValueReport) << 0 << ""
                                   << head.arg("get-inventory-report", "{}");
        QTest::newRow("networth") << int(ReportKind::networthReport) << 0 << ""
                                  << head.arg("get-networth-report", "{}");
        QTest::newRow("commission") << int(ReportKind::commissionSlab) << 0 << ""
                                    << head.arg("get-commission-report", "{}");
        QTest::newRow("profile") << int(ReportKind::clientProfile) << 0 << ""
                                 << head.arg("get-client-profile-report", "{}");
    }
    void requestsOfEveryKind() {
        QFETCH(int, kind);
        QFETCH(int, period);
        QFETCH(QString, from);
        QFETCH(QString, body);
        Fixture f;
        f.service->reply = fileReply({{"r.pdf", "JVBERg=="}});
        f.c->selectReportKind(ReportKind(kind));
        f.c->selectPeriodMode(period);
        f.c->setAccount("C100");
        f.c->setFrom(from);
        // Set for every kind, also for those that have no end date. The expected bodies show that
        // such a kind leaves it out.
        f.c->setTo("06/03/2024");
        // Typed in small letters and with futures on, so the body must carry "ABC%": capitalised
        // first, then the wildcard.
        if (ReportKind(kind) == ReportKind::transactionStatement) {
            f.c->setSymbol("abc");
            f.c->toggleIncludeFutureSymbol();
        }
        QSignalSpy ready(f.c.get(), &DMiscReports::reportReady);
        f.c->requestReportFile();
        // Gives work waiting in the event queue its turn before the requests and signals are
        // counted.
        QCoreApplication::processEvents();
        QCOMPARE(f.service->requests.size(), 1);
        QCOMPARE(f.service->requests.first().path, QString("/p/third-party/eapi"));
        // Compared as text, so a change in the order of the keys fails the test.
        QCOMPARE(reportRequestBody(f.service->requests.first()), body);
        QCOMPARE(ready.size(), 1);
        QCOMPARE(f.c->errorText(), QString());
    }

    // Three answers go through one controller in turn: a refusal, a success without a file, and a
    // success with two files. No gate holds the service back, so each outcome can be read as soon
    // as the call returns.
    void replyOutcomes() {
        Fixture f;
        f.c->setAccount("C100");
        f.c->selectReportKind(ReportKind::networthReport);
        QSignalSpy ready(f.c.get(), &DMiscReports::reportReady);
        // The success flag is left at its default and a message is set; the user sees that message
        // behind "Reports ".
        ReportResponse refused;
        refused.msg = "Session expired";
        f.service->reply = refused;
        f.c->requestReportFile();
        QCOMPARE(f.c->errorText(), QString("Reports Session expired"));
        ReportResponse empty = fileReply({});
        f.service->reply = empty;
        f.c->requestReportFile();
        QCOMPARE(f.c->errorText(), QString("No report file received"));
        f.service->reply = fileReply({{"first.pdf", "AA=="}, {"second.pdf", "AA=="}});
        f.c->requestReportFile();
        // The spy has listened since before the first request, so a count of one also proves that
        // the two failures announced no file. With two attachments the first is the one announced.
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready.first().at(0).value<ReportAttachment>().fileName, QString("first.pdf"));
        QVERIFY(!f.c->busy());
    }

    // The gate keeps the first reply waiting, which holds the controller busy while the second
    // press arrives.
    void twoQuickPressesSendOne() {
        Fixture f;
        ReplyGate gate;
        f.service->gate = &gate;
        f.service->reply = fileReply({{"r.pdf", "AA=="}});
        f.c->setAccount("C100");
        f.c->selectReportKind(ReportKind::networthReport);
        f.c->requestReportFile();
        f.c->requestReportFile();
        QCOMPARE(f.service->requests.size(), 1);
        QVERIFY(f.c->busy());
        // Lets the waiting reply through. The controller finishes from the event loop, hence the
        // wait that follows.
        Q_EMIT gate.opened();
        QTRY_VERIFY(!f.c->busy());
        // Counted again after the reply: the second press was dropped, not kept for later.
        QCOMPARE(f.service->requests.size(), 1);
    }

    // The fields mean different things from one kind to the next, so a new kind starts with them
    // empty. The futures option is no typed input and survives the change.
    void kindAndPeriodChangesClearInputs() {
        Fixture f;
        f.c->selectReportKind(ReportKind::transactionStatement);
        f.c->setSymbol("ABC");
        f.c->setFrom("01/01/2024");
        f.c->toggleIncludeFutureSymbol();
        f.c->selectReportKind(ReportKind::accountLedger);
        QCOMPARE(f.c->symbol(), QString());
        QCOMPARE(f.c->from(), QString());
        QVERIFY(f.c->includeFutureSymbol()); // the option stays as it was
        // The version stands at 2 after two choices of a kind, though two fields and the option
        // were changed in between.
        QCOMPARE(f.c->version(), 2);
        // A month text would be no valid year, so the change to the yearly period has to clear it
        // too.
        f.c->setFrom("03/2024");
        f.c->selectPeriodMode(1);
        QCOMPARE(f.c->from(), QString());
    }

    // A stored default wins; without one, a single account is taken, and with several the field
    // stays empty for the user to choose.
    void defaultAccount() {
        Fixture one({"C100"});
        one.c->loadDefaultReportAccount();
        QCOMPARE(one.c->account(), QString("C100"));
        Fixture two;
        two.c->loadDefaultReportAccount();
        QCOMPARE(two.c->account(), QString());
        // A stored text of blanks counts as no default, so the single account is used.
        Fixture blanks({"C100"});
        blanks.storedDefault = QStringLiteral("   ");
        blanks.c->loadDefaultReportAccount();
        QCOMPARE(blanks.c->account(), QString("C100"));
        // A stored default goes into the field as it is, trailing blank included. It need not be
        // trimmed here, because the form check accepts an account with blanks around it, as the "
        // c100 " row of validation shows.
        Fixture trailing;
        trailing.storedDefault = QStringLiteral("C200 ");
        trailing.c->loadDefaultReportAccount();
        QCOMPARE(trailing.c->account(), QString("C200 "));
    }

    // The search ignores letter case. BOGD holds "og" in its code and in its name Bogdan, yet it
    // appears once, at the better of the two ranks. XYZ comes before it because its name, Ogden
    // Mills, starts with the search text.
    void symbolSuggestionsRanked() {
        Fixture f;
        QStringList codes;
        for (const SymbolChoice& s : f.c->findSymbolSuggestions("og"))
            codes.append(s.code);
        // Equal code, code starts (shorter first), name starts, code holds, name holds.
        QCOMPARE(codes, (QStringList{"OG", "OGDC", "XYZ", "BOGD", "PSO"}));
    }

    // The page set keeps its own state and formats: the month is written 03-2024 and the range
    // dates are already in the server's form. The payloads must still equal those of the desktop
    // form. One state object serves all the kinds in turn, so values left from an earlier kind
    // must not slip into a later payload.
    void pageSetPayloads() {
        ReportsPageState page;
        page.kindLabel = "CGT Report";
        page.period = "Monthly";
        page.periodText = "03-2024";
        QCOMPARE(buildReportsPagePayload(page),
                 (ReportPayload{{"MonthYear", "0324"}, {"Mode", "M"}}));
        page.period = "Yearly";
        page.periodText = "2024";
        QCOMPARE(buildReportsPagePayload(page),
                 (ReportPayload{{"FiscalYear", "2024"}, {"Mode", "F"}}));
        page.kindLabel = "Transaction Statement";
        page.from = "05-Mar-24";
        page.to = "06-Mar-24";
        // No symbol with futures included asks for everything, so the wildcard goes out alone.
        page.symbol = "";
        page.includeFutureSymbol = true;
        QCOMPARE(buildReportsPagePayload(page), (ReportPayload{{"FromDate", "05-Mar-24"},
                                                               {"ToDate", "06-Mar-24"},
                                                               {"Mode", "Z"},
                                                               {"Symbol", "%"}}));
        page.kindLabel = "CGT Certificate";
        // The certificate reads its own year field. The period text still says 2024 from the
        // yearly report, so a result of 2023 shows which field was used.
        page.yearText = "2023";
        QCOMPARE(buildReportsPagePayload(page),
                 (ReportPayload{{"FiscalYear", "2023"}, {"Mode", "F"}}));
        // Dates, symbol and years are all still filled in at this point, and none of them may
        // reach the payload.
        page.kindLabel = "Client Profile";
        QVERIFY(buildReportsPagePayload(page).isEmpty());
    }

    // Each step is clamped after it is added, as a zoom button would do it. Repeated additions of
    // a double may miss the round value slightly, so the shown text is compared instead of the
    // number.
    void zoomSteps() {
        double z = kMinPdfZoom;
        for (int i = 0; i < 4; ++i)
            z = clampPdfZoom(z + kPdfZoomStep);
        QCOMPARE(pdfZoomText(z), QString("160%"));
        // A step that would pass a limit ends on the limit itself, at the top and at the bottom.
        QCOMPARE(clampPdfZoom(4.9 + kPdfZoomStep), kMaxPdfZoom);
        QCOMPARE(clampPdfZoom(1.0 - kPdfZoomStep), kMinPdfZoom);
    }

    // Both helpers return a path on success and an error text on failure. Downloads is tried first
    // and Documents second, and a name already taken gets a number, so saving the same report
    // twice leaves two files.
    void savingAndSharing() {
        QTemporaryDir downloads;
        QTemporaryDir documents;
        const QString pdf = QByteArray("%PDF-1.4 x").toBase64();
        const ReportFileOutcome first =
            saveReportToDownloads(downloads.path(), documents.path(), "Ledger.pdf", pdf);
        const ReportFileOutcome second =
            saveReportToDownloads(downloads.path(), documents.path(), "Ledger.pdf", pdf);
        QCOMPARE(first.path, std::optional<QString>(downloads.filePath("Ledger.pdf")));
        QCOMPARE(second.path, std::optional<QString>(downloads.filePath("Ledger (1).pdf")));
        QCOMPARE(savedToText(*first.path), "Saved to " + QDir::toNativeSeparators(*first.path));
        // No Downloads folder: Documents; neither: the failure text.
        QCOMPARE(saveReportToDownloads({}, documents.path(), "a.pdf", pdf).path,
                 std::optional<QString>(documents.filePath("a.pdf")));
        QCOMPARE(saveReportToDownloads({}, {}, "a.pdf", pdf).error,
                 QString("Unable to get application documents directory"));
        // Content that is not base64 gives no path, although the folder can be written to.
        QVERIFY(!saveReportToDownloads(downloads.path(), {}, "b.pdf", "***").path);
        // A Downloads folder the desktop names but has not made yet is made.
        const QString fresh = downloads.filePath("not/yet");
        QCOMPARE(saveReportToDownloads(fresh, {}, "c.pdf", pdf).path,
                 std::optional<QString>(QDir(fresh).filePath("c.pdf")));

        FakeShare share;
        // Sharing first writes the file to the documents folder and then hands its path to the
        // plugin. That folder holds just a.pdf so far, so Ledger.pdf keeps its name without a
        // number.
        const ReportFileOutcome shared =
            saveAndShareReportFile(documents.path(), "Ledger.pdf", pdf, &share);
        QCOMPARE(share.shared, QStringList{documents.filePath("Ledger.pdf")});
        QVERIFY(shared.path);
        // The plugin would still accept, so this failure comes from the empty name alone.
        QVERIFY(!saveAndShareReportFile(documents.path(), "", pdf, &share).path);
        // A file that was written but not accepted for sharing counts as a failure, and the user
        // must get a text about it.
        share.accept = false;
        QVERIFY(!saveAndShareReportFile(documents.path(), "x.pdf", pdf, &share).error.isEmpty());
    }
};

// Runs without a display, but with the event loop that processEvents and QTRY_VERIFY rely on.
QTEST_GUILESS_MAIN(TestReportGenerator)
#include "test_report_generator.moc"
