// The cash and report panels against a sandbox on loopback: the Account Statement of a date
// range, a withdrawal requested and cancelled, and a report generated, previewed and saved. With
// VELMORA_SHOTS set to a folder the three windows are grabbed there as PNG files.
#include "app/cash_reports/account_statement_controller.h"
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/report_generator_controller.h"
#include "app/cash_reports/report_viewing.h"
#include "app/cash_reports/suggestions.h"
#include "app/cash_reports/ui/account_statement_window.h"
#include "app/cash_reports/ui/cash_withdrawal_window.h"
#include "app/cash_reports/ui/report_generator_window.h"
#include "app/cash_reports/ui/report_preview_dialog.h"
#include "app/cash_reports/ui/statement_grid.h"
#include "app/core/registry/service_registry.h"
#include "app/services/account_panels_context.h"
#include "app/services/cash_panels_context.h"
#include "app/session/session_context.h"
#include "app/terminal/desktop_services.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/watch/reference_data.h"
#include "live_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using app::services::CashPanelsContext;
using livetest::kWaitMs;
using livetest::LiveWindow;
namespace cr = app::cash_reports;

namespace {

const QString kPassword = QStringLiteral("Velmora#2026");

// Answers the session's prompts without opening a window: confirm replies false straight away, so
// a step that asks the user is declined instead of stalling the run.
class QuietNotifier final : public app::session::Notifier {
public:
    void showToast(const QString&, int, app::session::ToastTone) override {}
    QCoro::Task<bool> confirm(QString, QString, QString, QString) override { co_return false; }
    QCoro::Task<> inform(QString, QString, QString) override { co_return; }
    void showLoadingOverlay() override {}
    void hideLoadingOverlay() override {}
};

// Reads nothing back and stores nothing, so a run cannot depend on credentials left behind by an
// earlier one.
class NoCredentials final : public app::session::CredentialStore {
public:
    QCoro::Task<bool> remember(QString, QString) override { co_return false; }
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> forget(QString) override { co_return; }
};

// The wait runs whether or not a picture is taken, and it keeps the event loop turning, so replies
// and repaints can land during it.
void shoot(QWidget* w, const QString& name) {
    QTest::qWait(300); // chip fades and the preview's first paint settle
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
    if (!folder.isEmpty())
        w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one sandbox, one sign-in
// and one toast list. A toast raised in the statement test therefore fails the withdrawal test,
// which expects the list to be empty.
class TestCashPanelsLive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QString error;
        // An empty config path is the failure signal; the reason comes back through error and is
        // printed by the check below.
        m_config = livetest::startSandbox(m_dir, m_sandbox,
                                          QStringList{QStringLiteral("--market-open")}, &error);
        QVERIFY2(!m_config.isEmpty(), qPrintable(error));
        m_window = std::make_unique<LiveWindow>(m_config, m_dir.filePath("cust.json"));
        QVERIFY(m_window->signIn(QStringLiteral("CUST01"), kPassword));
        app::session::installSessionContext(m_window->app, std::make_shared<QuietNotifier>(),
                                            std::make_unique<NoCredentials>());
        auto accounts =
            app::services::accountPanelsContextOf(m_window->app, *m_window->connections);
        accounts->start();
        app::watch::sessionReferenceData(m_window->app)->loader().loadAll();
        // The callback captures this, so toasts raised through the context land in the same list
        // as those from the withdrawal window.
        m_cash = app::services::cashPanelsContextOf(m_window->app, *m_window->connections,
                                                    [this](const QString& t) { m_toasts << t; });
        // The account codes arrive asynchronously. Waiting here lets each test type an account
        // straight away without racing the load.
        QTRY_VERIFY_WITH_TIMEOUT(m_cash->accounts()->accountCodes().loaded, kWaitMs);
        // The signed-in route's table, as the terminal registers it.
        app::terminal::registerDesktopServices(m_window->app.registry());
    }
    // Teardown reverses the setup: the context was built on the window's app and connections, so
    // it goes first, and the sandbox stays up until its client is gone. If setup failed early this
    // still runs, and resetting an empty pointer does nothing.
    void cleanupTestCase() {
        m_cash.reset();
        m_window.reset();
        m_sandbox.reset();
    }

    void statementOfADateRange() {
        // The desktop rows hand out the same controller the panel shows.
        QCOMPARE(m_window->app.registry().find<cr::AccountStatementController>().get(),
                 &m_cash->statement());
        cr::ui::AccountStatementWindow w(&m_cash->statement());
        w.resize(1200, 640);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* account = w.findChild<QLineEdit*>("accountField");
        // Typed in lower case here and in upper case in the other two tests, so the rows awaited
        // below also cover that spelling.
        account->setText("c10001");
        const auto chips = w.findChildren<app::ui_kit::ui::PillButton*>();
        for (auto* chip : chips) {
            // The chip is found by its visible caption, so a change of wording in the panel has to
            // be repeated here.
            if (chip->text() == "Custom Range")
                chip->click();
        }
        const QDate today = QDate::currentDate();
        // addMonths keeps to valid days: from 31 May, three months back is the last day of
        // February.
        w.findChild<QLineEdit*>("fromField")
            ->setText(today.addMonths(-3).toString(QStringLiteral("dd/MM/yyyy")));
        w.findChild<QLineEdit*>("toField")->setText(today.toString(QStringLiteral("dd/MM/yyyy")));
        QTest::mouseClick(w.findChild<QPushButton*>("getButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.grid()->table()->model()->rowCount() > 0, kWaitMs);
        QCOMPARE(w.findChild<QLabel*>("errorLine")->text(), QString());
        // The label must be the plain row count with no grouping: 1200 rows read "1200".
        QCOMPARE(w.findChild<QLabel*>("totalRecords")->text(),
                 QString::number(w.grid()->table()->model()->rowCount()));
        QVERIFY(w.findChild<QLabel*>("lastBalance")->isVisible());
        shoot(&w, "account_statement");
    }

    void withdrawalRequestedAndCancelled() {
        cr::ui::CashWithdrawalWindowPorts ports;
        ports.toast = [this](const QString& t) { m_toasts << t; };
        cr::ui::CashWithdrawalWindow w(&m_cash->withdrawal(), ports);
        w.resize(760, 620);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QLineEdit*>("accountField")->setText("C10001");
        auto* pin = w.findChild<QLineEdit*>("pinField");
        pin->setText("1234");
        // Return submits the PIN; the available cash filling in is the sign that it was accepted.
        QTest::keyClick(pin, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!w.findChild<QLineEdit*>("availableField")->text().isEmpty(),
                                 kWaitMs);
        auto* iban = w.findChild<QComboBox*>("ibanChoice");
        QVERIFY(iban->count() > 0);
        // An index below 0 means no IBAN is chosen yet, so the first one listed is selected
        // through the controller.
        if (iban->currentIndex() < 0)
            m_cash->withdrawal().selectWithdrawalIban(iban->itemText(0));
        // Earlier requests may already be listed, so the check is relative: with 2 rows before, it
        // waits for 3.
        const int before = int(m_cash->withdrawal().pending().rows.size());
        auto* available = w.findChild<QLineEdit*>("availableField");
        const double availableBefore = available->text().toDouble();
        QVERIFY(availableBefore > 100);
        // Key clicks go through the field's validator and emit textEdited as real typing does,
        // which setText would not.
        QTest::keyClicks(w.findChild<QLineEdit*>("withdrawalField"), "100");
        QTest::mouseClick(w.findChild<QPushButton*>("submitButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(int(m_cash->withdrawal().pending().rows.size()), before + 1,
                                  kWaitMs);
        // The back office holds the request back from the available cash, and the window
        // shows it so.
        QTRY_COMPARE_WITH_TIMEOUT(available->text(), QString::number(availableBefore - 100, 'f', 2),
                                  kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!w.findChildren<QPushButton*>("cancelRequest").isEmpty(), kWaitMs);
        shoot(&w, "withdrawal_requested");
        // Relies on the newest request being listed first.
        const QString serial = m_cash->withdrawal().pending().rows.first().serialNumber;
        // Several requests can each have a cancel button, so the search is narrowed to this one's
        // row: serial 57 would be the widget "request_57".
        QPushButton* cancel =
            w.findChild<QWidget*>("request_" + serial)->findChild<QPushButton*>("cancelRequest");
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // The two status texts differ in spelling and case: "cancelled" follows the click,
        // "Canceled" follows the reload. They are compared exactly, so they must not be unified.
        QTRY_COMPARE_WITH_TIMEOUT(m_cash->withdrawal().pending().rows.first().status,
                                  QString("cancelled"), kWaitMs);
        // The back office has it refused for good.
        m_cash->withdrawal().loadPendingWithdrawalsDesktop();
        QTRY_COMPARE_WITH_TIMEOUT(m_cash->withdrawal().pending().rows.first().status,
                                  QString("Canceled"), kWaitMs);
        shoot(&w, "withdrawal_cancelled");
        // The held amount comes back: 5000.00 drops to 4900.00 while the request is pending, then
        // returns to 5000.00.
        QTRY_COMPARE_WITH_TIMEOUT(available->text(), QString::number(availableBefore, 'f', 2),
                                  kWaitMs);
        // Must come before the wrong PIN, because the next check compares the whole list and
        // expects exactly one toast.
        QVERIFY2(m_toasts.isEmpty(), qPrintable(m_toasts.join('\n')));
        // The back office's refusal reaches the user in its own words.
        pin->setText("9999");
        QTest::keyClick(pin, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_toasts, QStringList{"Cash Withdrawal Invalid PIN"}, kWaitMs);
        pin->setText("1234");
    }

    void reportGeneratedPreviewedAndSaved() {
        // The folder and the list are declared before the window, so they outlive it and the
        // callback that refers to them.
        QTemporaryDir downloads;
        QStringList saved;
        cr::ui::ReportPreviewPorts ports;
        ports.downloadsFolder = downloads.path();
        ports.toast = [&saved](const QString& m, const QString&) { saved << m; };
        cr::ui::ReportGeneratorWindow w(&m_cash->reports(), ports);
        w.resize(900, 640);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        cr::ui::ReportPreviewDialog* preview = nullptr;
        // Connected before the click so that the dialog's pointer cannot be missed.
        connect(&w, &cr::ui::ReportGeneratorWindow::previewOpened, this,
                [&preview](cr::ui::ReportPreviewDialog* d) { preview = d; });
        w.findChild<QLineEdit*>("accountField")->setText("C10001");
        const QDate today = QDate::currentDate();
        w.findChild<QLineEdit*>("fromField")
            ->setText(today.addMonths(-3).toString(QStringLiteral("dd/MM/yyyy")));
        w.findChild<QLineEdit*>("toField")->setText(today.toString(QStringLiteral("dd/MM/yyyy")));
        QTest::mouseClick(w.findChild<QPushButton*>("generateButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(preview, kWaitMs);
        QCOMPARE(w.findChild<QLabel*>("errorLine")->text(), QString());
        // The dialog can open before its pages are ready, so the page count is polled.
        QTRY_VERIFY_WITH_TIMEOUT(preview->pageCount() >= 1, kWaitMs);
        preview->resize(900, 700);
        shoot(preview, "report_preview");
        preview->saveReportToDownloads();
        // Checked without waiting: the save has to report its toast before it returns.
        QCOMPARE(saved.size(), 1);
        const QString path = downloads.filePath("get-ledger-report_C10001.pdf");
        QCOMPARE(saved.first(), cr::savedToText(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Checks the PDF signature, so other content saved under a .pdf name would fail.
        QVERIFY(file.read(5) == "%PDF-");
        preview->close();
    }

private:
    // Declared first and so destroyed last, after the members that use files in it.
    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
    std::unique_ptr<LiveWindow> m_window;
    std::shared_ptr<CashPanelsContext> m_cash;
    // Never cleared between tests; the report test collects its messages in a list of its own.
    QStringList m_toasts;
};

// Supplies main() with the application object; the .moc include is needed because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(TestCashPanelsLive)
#include "test_cash_panels_live.moc"
