// The page set's Reports page over a fake report service: the checks and their toasts, the
// texts the pickers write, the payload sent, each reply's outcome, and the preview page.
#include "app/accounts/account_codes.h"
#include "app/cash_reports/reports_page_controller.h"
#include "app/cash_reports/ui/reports_page.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/controls/list_helpers.h"
#include "app/ui_kit/ui/controls/pick_fields.h"
#include "app/ui_kit/ui/controls/strip_controls.h"
#include "cash_fakes.h"
#include "engine/api/clock.h"
#include "support/enclosing_widget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace app::cash_reports;
using app::accounts::AccountCodeList;
using app::accounts::FixedAccountSource;

namespace {

using cashtest::FakeReports;
using cashtest::fileReply;
using cashtest::Symbols;

// The ports capture this and the addresses of accounts and symbols, so a Fixture has to stay where
// it was built. Both sources are declared before the controller and therefore outlive it.
struct Fixture {
    std::shared_ptr<FakeReports> service = std::make_shared<FakeReports>();
    FixedAccountSource accounts;
    Symbols symbols;
    // The controller reads the time through the now port, so the expected texts follow from this
    // moment: 15-Mar-26 for a day, 03-2026 for a month and 2027 for the year.
    QDateTime now{QDate(2026, 3, 15), QTime(10, 0)};
    QStringList toasts, overlay;
    QList<ReportAttachment> viewed;
    std::unique_ptr<ReportsPageController> c;
    std::optional<QString> sessionJson;
    // The key ends in the username that the start test puts into its session record; with another
    // username the lookup would find nothing.
    QHash<QString, QString> prefs{{"default_Account_AHMED", "C200"}};
    Fixture() {
        accounts.setList(AccountCodeList{true, {"C100", "C200"}, {}});
        ReportsPagePorts p;
        p.service = service;
        p.accounts = &accounts;
        p.symbols = &symbols;
        p.path = QStringLiteral("/p/third-party/eapi");
        // Read at call time, so a test may set sessionJson after the controller exists but before
        // it starts.
        p.readUserEntityJson = [this] { return sessionJson; };
        // A missing key gives nullopt rather than an empty string, so "nothing saved" stays
        // distinct from a saved blank.
        p.readPreferenceString = [this](const QString& key) -> std::optional<QString> {
            if (!prefs.contains(key))
                return std::nullopt;
            return prefs.value(key);
        };
        p.toast = [this](const QString& t) { toasts << t; };
        p.loadingOverlay = [this](bool on) { overlay << (on ? "show" : "hide"); };
        p.openViewer = [this](const ReportAttachment& f) { viewed << f; };
        // Returns the member and not a copy taken at construction, which lets a test move to the
        // next day halfway through.
        p.now = [this] { return now; };
        c = std::make_unique<ReportsPageController>(p);
    }
    // Sends and then gives the event loop one turn, so that steps posted by the send have run
    // before the test looks at toasts, overlay or viewer.
    void generate() {
        c->generate();
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestReportsPage : public QObject {
    Q_OBJECT
private slots:
    // The Account field takes the saved default account only from an accepted session record;
    // a record that cannot be read leaves the field as it was.
    void startTakesTheStoredAccount_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("account");
        // Differs from the account column when the controller knows the saved account but must not
        // put it into the field.
        QTest::addColumn<QString>("kept"); // the default account the controller holds
        QTest::newRow("accepted record, saved account") << true << true << true << true << "C200"
                                                        << "C200";
        // The record is readable, so its username still leads to the saved C200, but without
        // success the field keeps what was typed.
        QTest::newRow("refused record") << true << false << true << true << "typed"
                                        << "C200";
        QTest::newRow("nothing saved") << true << true << false << true << "typed"
                                       << "";
        // The preference exists here too, yet without a record there is no username to look it up
        // by, so nothing is held.
        QTest::newRow("no record") << false << true << true << true << "typed"
                                   << "";
        QTest::newRow("not a JSON object") << true << true << true << false << "typed"
                                           << "";
    }
    void startTakesTheStoredAccount() {
        QFETCH(bool, stored);
        QFETCH(bool, success);
        QFETCH(bool, saved);
        QFETCH(bool, readable);
        QFETCH(QString, account);
        QFETCH(QString, kept);
        Fixture f;
        app::session::UserEntity record;
        record.success = success;
        record.username = QStringLiteral("AHMED");
        // "[1]" is valid JSON but an array, so this row covers a record that parses and still is
        // not an object.
        if (stored)
            f.sessionJson = readable ? QString::fromUtf8(app::session::userEntityToJsonText(record))
                                     : QStringLiteral("[1]");
        if (!saved)
            f.prefs.clear();
        // Typed before the start, so a field left alone ("typed") can be told from one that was
        // cleared.
        f.c->setAccount(QStringLiteral("typed"));
        f.c->startReportsPageController();
        QCOMPARE(f.c->account(), account);
        QCOMPARE(f.c->defaultAccount().value_or(QString()), kept);
        // The username is taken over from a refused record as well; only a missing or unreadable
        // one leaves it empty.
        QCOMPARE(f.c->sessionRecord().username, stored && readable ? QString("AHMED") : QString());
        // The fixture's clock stands in March 2026 and the year is already 2027, whatever happened
        // to the session record.
        QCOMPARE(f.c->year(), 2027);
    }

    // The first failing check toasts and nothing is sent.
    void checksRefuse_data() {
        // Each refusing row has a single wrong input, so its toast shows which check fired. A
        // blank symbol counts as right: the rows about the account and the date leave it blank.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("openTo");
        QTest::addColumn<QString>("toast");
        // The account is compared with its case: c100 is refused although C100 is in the list.
        QTest::newRow("other case") << "c100"
                                    << "" << true << "Please Select Account";
        QTest::newRow("not own") << "C999"
                                 << "" << true << "Please Select Account";
        QTest::newRow("unknown symbol") << "C100"
                                        << "XYZ" << true << "Symbol Not Found.";
        QTest::newRow("to never opened") << "C100"
                                         << "" << false << "Please Select Date";
        QTest::newRow("passes") << "C100"
                                << "OGDC" << true << "";
    }
    void checksRefuse() {
        QFETCH(QString, account);
        QFETCH(QString, symbol);
        QFETCH(bool, openTo);
        QFETCH(QString, toast);
        Fixture f;
        // The passing row needs a file in the reply, because an answer without one raises a toast
        // of its own and would break the comparison below.
        f.service->reply = fileReply({{"a.pdf", "JVBE"}});
        f.c->setAccount(account);
        f.c->setSymbol(symbol);
        // Opening the To picker is enough to fill in today's date. From stays unopened in the
        // passing row too, so an empty From does not hold the request back.
        if (openTo)
            f.c->openToPicker();
        f.generate();
        QCOMPARE(f.toasts, toast.isEmpty() ? QStringList{} : QStringList{toast});
        // Counting the requests proves that a refusal stops before the service and does not merely
        // add a toast.
        QCOMPARE(f.service->requests.size(), toast.isEmpty() ? 1 : 0);
    }

    void monthlyCgtReportSendsTheMonthCode() {
        Fixture f;
        f.c->setAccount("C100");
        f.c->selectReportsPageKind(ReportKind::cgtReport);
        // Opening the picker already writes the current month, with no item picked. The request
        // below then passes its checks without a To date, which this kind does not ask for.
        f.c->openMonthPicker();
        QCOMPARE(f.c->periodOrFrom(), QString("03-2026"));
        f.service->reply = fileReply({{"cgt.pdf", "JVBE"}});
        f.generate();
        QCOMPARE(f.service->requests.size(), 1);
        const ReportRequest& r = f.service->requests.first();
        QCOMPARE(r.reportName, QString("get-cgt-report"));
        QCOMPARE(r.clientCode, QString("C100"));
        QCOMPARE(r.path, QString("/p/third-party/eapi"));
        // The box shows 03-2026 but the payload carries month and two-digit year without a
        // separator, 0326. Mode M belongs to the monthly period, which is selected without any
        // call to choose it.
        QCOMPARE(r.payload, (ReportPayload{{"MonthYear", "0326"}, {"Mode", "M"}}));
    }

    void yearWheelWritesTheYear() {
        Fixture f;
        f.c->selectReportsPageKind(ReportKind::cgtCertificate);
        f.c->openYearPicker();
        // The picker opens on the controller's own year, 2027 for March 2026, and not on the
        // calendar year.
        QCOMPARE(f.c->periodOrFrom(), QString("2027"));
        QCOMPARE(f.c->yearItemCount(), 2026);
        // The wheel has 2026 items, so the last index is 2025 and it writes 2026. The year the
        // picker opened with lies one past the wheel's last item.
        f.c->pickYearItem(f.c->yearItemCount() - 1);
        QCOMPARE(f.c->periodOrFrom(), QString("2026"));
    }

    void datePickersWriteTheirTexts() {
        Fixture f;
        f.c->openFromPicker();
        QCOMPARE(f.c->periodOrFrom(), QString("15-Mar-26"));
        // A pick replaces the text that opening the picker wrote; days are padded to two digits,
        // so 2 January becomes 02-Jan-26.
        f.c->pickFrom(QDate(2026, 1, 2));
        QCOMPARE(f.c->periodOrFrom(), QString("02-Jan-26"));
        // A day later the To box opened untouched stays empty until the wheel turns.
        f.now = f.now.addDays(1);
        // The clock now says 16 March while the controller was built on the 15th. Opened on the
        // same day, the box would have been filled at once, as the other tests rely on.
        f.c->openToPicker();
        QVERIFY(f.c->to().isEmpty());
        f.c->pickTo(QDate(2026, 3, 16));
        QCOMPARE(f.c->to(), QString("16-Mar-26"));
        f.c->setAccount("C100");
        f.service->reply = fileReply({{"ledger.pdf", "JVBE"}});
        f.generate();
        // The date texts go out exactly as the boxes show them, unlike the month, which is
        // rewritten for the payload.
        QCOMPARE(
            f.service->requests.first().payload,
            (ReportPayload{{"FromDate", "02-Jan-26"}, {"ToDate", "16-Mar-26"}, {"Mode", "Z"}}));
    }

    void kindChangeClearsTextsButKeepsTheFutureFlag() {
        Fixture f;
        // Starts from the kind that has a symbol field, so that symbol, flag and both dates are
        // all set before the change.
        f.c->selectReportsPageKind(ReportKind::transactionStatement);
        f.c->setSymbol("OGDC");
        f.c->toggleReportsPageFutureSymbol();
        f.c->openFromPicker();
        f.c->openToPicker();
        f.c->selectReportsPageKind(ReportKind::accountLedger);
        QVERIFY(f.c->symbol().isEmpty());
        QVERIFY(f.c->periodOrFrom().isEmpty());
        QVERIFY(f.c->to().isEmpty());
        // The flag survives the change although the symbol it goes with is gone, so code that
        // resets the inputs must leave it alone.
        QVERIFY(f.c->includeFutureSymbol());
        f.c->selectReportsPageKind(ReportKind::cgtReport);
        f.c->openMonthPicker();
        // Changing the period empties the box as well: a month such as 03-2026 would not fit the
        // yearly period's yyyy.
        f.c->selectReportsPagePeriod(1);
        QVERIFY(f.c->periodOrFrom().isEmpty());
    }

    void replyOutcomes_data() {
        // A reply can fail on two levels, the response itself and the result inside it, and each
        // level brings its own text.
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("resultSuccess");
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("toast");
        // The response's msg gets the page's word in front, "Reports " and "busy", while the
        // result's responseText in the next row is shown unchanged.
        QTest::newRow("refused") << false << false << 0 << "Reports busy";
        QTest::newRow("result refused") << true << false << 0 << "No data";
        QTest::newRow("no file") << true << true << 0 << "No report file received";
        // Two files, so the test can tell opening the first one from opening every one.
        QTest::newRow("file") << true << true << 2 << "";
    }
    void replyOutcomes() {
        QFETCH(bool, success);
        QFETCH(bool, resultSuccess);
        QFETCH(int, files);
        QFETCH(QString, toast);
        Fixture f;
        f.c->setAccount("C100");
        // Account and To date are filled in to get past the checks; otherwise no request would go
        // out and the reply would not matter.
        f.c->openToPicker();
        ReportResponse r;
        r.success = success;
        r.msg = "busy";
        r.data.success = resultSuccess;
        r.data.responseText = "No data";
        for (int i = 0; i < files; ++i)
            r.data.attachments << ReportAttachment{QString("r%1.pdf").arg(i), "JVBE"};
        f.service->reply = r;
        f.generate();
        QCOMPARE(f.toasts, toast.isEmpty() ? QStringList{} : QStringList{toast});
        // The overlay is shown once and hidden once for every outcome, so a refusal cannot leave
        // it covering the page.
        QCOMPARE(f.overlay, (QStringList{"show", "hide"}));
        QCOMPARE(f.viewed.size(), files ? 1 : 0);
        if (files)
            QCOMPARE(f.viewed.first().fileName, QString("r0.pdf"));
    }

    void pageShowsTheInputsOfTheKind() {
        Fixture f;
        engine::FakeClock clock;
        // The page works on the fixture's controller by reference. Fixture and clock are declared
        // first, so they outlive the page.
        ui::ReportsPage page(*f.c, clock, {});
        page.resize(480, 900);
        QCOMPARE(page.kindChips().size(), reportKinds().size());
        QCOMPARE(page.kindChips().at(2)->text(), QString("Deposit & Withdrawal"));
        QVERIFY(page.fromBox() && page.toBox());
        // The kit's tap-to-pick fields: the hint under an empty, read-only text.
        QCOMPARE(page.toBox()->edit()->placeholderText(), QString("dd-MMM-yy"));
        QVERIFY(page.toBox()->edit()->isReadOnly());
        // The accessors return null for an input the selected kind lacks, so the test asks for
        // each field again after a kind change instead of keeping the pointer.
        QVERIFY(!page.symbolField());
        page.kindChips().at(1)->click();
        QCOMPARE(f.c->selectedKind(), ReportKind::transactionStatement);
        QVERIFY(page.symbolField());
        // The symbol field offers the master list's codes; a pick keeps its "-".
        auto* symbol =
            testing::enclosing<app::ui_kit::ui::AllPageSuggestionField>(page.symbolField());
        QVERIFY(symbol);
        // Lower-case letters are dropped rather than raised, so of "abC" only the C stays.
        QTest::keyClicks(page.symbolField(), "abC");
        QCOMPARE(page.symbolField()->text(), QString("C"));
        // Codes match anywhere in their text: the C ends ABC, ends OGDC and stands inside
        // ABCD-MAR.
        QCOMPARE(symbol->suggestions(), (QStringList{"ABC", "OGDC", "ABCD-MAR"}));
        symbol->pick(2);
        QCOMPARE(f.c->symbol(), QString("ABCD-MAR"));
        // A typed "-" is filtered out, yet the one in the picked code stays, so the filter must
        // act on key input and not on texts set by a pick.
        QTest::keyClicks(page.symbolField(), "-");
        QCOMPARE(f.c->symbol(), QString("ABCD-MAR"));
        page.futureSymbolBox()->click();
        QVERIFY(f.c->includeFutureSymbol());
        QVERIFY(page.futureSymbolBox()->isChecked());
        page.kindChips().at(3)->click();
        QVERIFY(!page.symbolField() && !page.fromBox());
        QCOMPARE(page.periodSegments().size(), 2);
        QCOMPARE(page.periodBox()->edit()->placeholderText(), QString("MM-yyyy"));
        // The kit's chips in its wrapping row, the periods as its segments.
        QVERIFY(qobject_cast<app::ui_kit::ui::WrapRow*>(page.kindChips().first()->parentWidget()));
        QVERIFY(page.kindChips().at(3)->isSelected() && !page.kindChips().at(1)->isSelected());
        QVERIFY(page.periodSegments().at(0)->isSelectedSegment());
        // The strip keeps 300 while the page is 480 wide, so it does not stretch with the page.
        QCOMPARE(page.periodSegments().at(0)->parentWidget()->width(), 300);
        page.periodSegments().at(1)->click();
        QVERIFY(page.periodSegments().at(1)->isSelectedSegment());
        QCOMPARE(page.periodBox()->edit()->placeholderText(), QString("yyyy"));
        // The page set's account field: lower case and signs stay out, the codes are offered.
        auto* field =
            testing::enclosing<app::ui_kit::ui::AllPageSuggestionField>(page.accountField());
        QVERIFY(field);
        QTest::keyClicks(page.accountField(), "c-C");
        QCOMPARE(field->suggestions(), (QStringList{"C100", "C200"}));
        page.accountField()->clear();
        QTest::keyClicks(page.accountField(), "C100");
        QCOMPARE(f.c->account(), QString("C100"));
        page.generateButton()->click();
        // The typed account passes its check, so the next one speaks: no period has been picked
        // since the segment changed.
        QCOMPARE(f.toasts, QStringList{"Please Select Date"});
    }

    void previewSharesOnlyOverTheReportsPage_data() {
        QTest::addColumn<bool>("shareable");
        QTest::newRow("over Reports") << true;
        QTest::newRow("elsewhere") << false;
    }
    void previewSharesOnlyOverTheReportsPage() {
        QFETCH(bool, shareable);
        int shared = 0, backs = 0;
        ui::ReportPreviewPage page(
            "ledger.pdf", "bm90IGEgcGRm", shareable, [&] { ++shared; }, [&] { ++backs; });
        // Where sharing is not offered the button is missing altogether, not just disabled, so
        // callers must expect null.
        QCOMPARE(page.shareButton() != nullptr, shareable);
        // Bytes that are no PDF give an empty document, not a failure.
        QCOMPARE(page.pageCount(), 0);
        if (shareable) {
            page.shareButton()->click();
            QCOMPARE(shared, 1);
        }
        // Found by its accessible name, which also holds the page to giving the button a name that
        // screen readers can speak.
        QAbstractButton* back = nullptr;
        for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
            if (b->accessibleName() == QLatin1String("Back"))
                back = b;
        QVERIFY(back);
        back->click();
        QCOMPARE(backs, 1);
    }
};

// Widgets need an application object with GUI support, so this suite cannot use the guiless main
// of its neighbours.
QTEST_MAIN(TestReportsPage)
#include "test_reports_page.moc"
