/*
 * Checks cash withdrawal from the JSON readers and request bodies up to the controllers, the
 * amount rules and the cancel question. Two controllers are driven over fake services: the desktop
 * one tidies the account and selects a single IBAN, while the page set's takes the account exactly
 * as typed. An inquiry comes first, because its available cash is the limit that later amounts are
 * checked against. One test runs the real service against a scripted HTTP server to see that the
 * PIN stays out of toasts and log lines. The account source and the toasts belong to the test
 * class and are reset before each test.
 */
#include "app/accounts/account_codes.h"
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/withdrawal.h"
#include "app/cash_reports/withdrawal_actions.h"
#include "app/core/net/shared_http_client.h"
#include "app/portfolio/reply_fields.h"
#include "core_net/scripted_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace app::cash_reports;
using app::accounts::AccountCodeList;
using app::accounts::FixedAccountSource;
using app::portfolio::ReplyFormatError;

namespace {

// One test spells this value out in the query string it expects, so the two have to change
// together.
const QString kPin = QStringLiteral("4321");

// Each call adds its account to one shared list, so the tests can see how many calls went out and
// in which form the account was sent.
class FakeService : public WithdrawalService {
public:
    QStringList clients;
    AvailableCash cash{true, "1500", {"PK01"}, {}};
    // One undecided request for C100 with serial 7, the number the cancel tests pass in.
    PendingWithdrawals pending{
        true, {{"7", "2026-01-05 10:00", "100", "Not Review", "0", "C100"}}, {}};
    // When false the payment is refused with the message "limit".
    bool paySucceeds = true;
    QCoro::Task<AvailableCash> availableCash(AccountPinRequest r) override {
        clients.append(r.client);
        const AvailableCash copy = cash; // co_return of a member would move it out
        co_return copy;
    }
    QCoro::Task<PendingWithdrawals> pendingRequests(AccountPinRequest r) override {
        clients.append(r.client);
        const PendingWithdrawals copy = pending;
        co_return copy;
    }
    QCoro::Task<PayRequestResult> payRequest(PayRequest r) override {
        clients.append(r.client);
        co_return PayRequestResult{paySucceeds, paySucceeds ? "" : "limit"};
    }
    // Always accepts and leaves the pending list untouched, so a changed status in the controller
    // is the controller's own doing.
    QCoro::Task<CancelPayResult> cancelPayRequest(CancelPayRequest r) override {
        clients.append(r.client);
        co_return CancelPayResult{true, {}};
    }
};

// The private prefix has to agree with the addresses in paths(), which start with it; the origin
// is that of the scripted server.
app::core::AppConfig configFor(const QString& origin) {
    app::core::AppConfig c;
    c.apiOrigin = origin;
    c.apiPublicPrefix = "/pub";
    c.apiPrivatePrefix = "/priv";
    c.fixedHeaderName = "x-test-channel";
    c.deviceIdentityKey = "k";
    c.internetProbeHost = "127.0.0.1";
    c.internetProbePort = 9;
    return c;
}

// The four entries are assigned by position, so their order has to follow the members of
// WithdrawalPaths.
WithdrawalPaths paths() {
    return {"/priv/account/balance/available-cash",
            "/priv/account/balance/pending-withdrawal-request", "/priv/account/balance/pay-request",
            "/priv/account/balance/cancel-pay-request"};
}

// A back office that holds undecided requests back from the available cash, as the real one
// does.
class HoldingService : public FakeService {
public:
    // Stays the same throughout; only what is held back from it moves.
    double balance = 1500;
    QList<WithdrawalRequestEntry> rows;
    // Counts the payments that really reached the service, which is how the tests prove that a
    // refused amount was not sent.
    int pays = 0;
    // Worked out afresh for each inquiry. With 1500 in the account and an undecided request of
    // 1000 the answer is "500.00"; once that request is cancelled its status no longer counts and
    // the answer is "1500.00" again.
    QCoro::Task<AvailableCash> availableCash(AccountPinRequest) override {
        double held = 0;
        for (const auto& r : rows)
            if (isCancellableStatus(r.status))
                held += r.amountRequested.toDouble();
        co_return AvailableCash{true, QString::number(balance - held, 'f', 2), {"PK01"}, {}};
    }
    QCoro::Task<PendingWithdrawals> pendingRequests(AccountPinRequest) override {
        const PendingWithdrawals copy{true, rows, {}};
        co_return copy;
    }
    // Serials follow the number of rows, so the first request is "1". Rows are never removed,
    // which keeps the serials unique.
    QCoro::Task<PayRequestResult> payRequest(PayRequest r) override {
        ++pays;
        rows.append({QString::number(rows.size() + 1), "2027-01-01 10:00", r.amount, "Not Review",
                     "0", r.client});
        co_return PayRequestResult{true, {}};
    }
    QCoro::Task<CancelPayResult> cancelPayRequest(CancelPayRequest r) override {
        for (auto& row : rows)
            if (row.serialNumber == r.serialNumber)
                row.status = "Canceled";
        // Its word for the status differs from the controller's "cancelled", so a test can tell
        // which of the two wrote the row. An unknown serial changes nothing and is still answered
        // with success.
        co_return CancelPayResult{true, {}};
    }
};

// Fails only in the inquiry; the other calls are those of FakeService.
class ThrowingService : public FakeService {
public:
    QString message = QStringLiteral("boom");
    QCoro::Task<AvailableCash> availableCash(AccountPinRequest) override {
        throw ReplyFormatError(message);
        // Never reached, but it makes the function a coroutine. The exception is then stored in
        // the task and raised where the task is awaited, as with a real reply that cannot be read,
        // and not at the call itself.
        co_return AvailableCash{};
    }
};

} // namespace

class TestWithdrawal : public QObject {
    Q_OBJECT

    FixedAccountSource accounts;
    QStringList toasts;

    // Builds the desktop controller on the class's own account source and toast list, which
    // outlive it. No networkAvailable port is set, and the inquiry goes out without one.
    std::unique_ptr<DCashWithdrawal> make(std::shared_ptr<WithdrawalService> service,
                                          app::core::DevLog log = app::core::DevLog()) {
        CashWithdrawalDeps d;
        d.service = service;
        d.accounts = &accounts;
        d.log = log;
        d.paths = paths();
        d.toast = [this](const QString& t) { toasts.append(t); };
        return std::make_unique<DCashWithdrawal>(d);
    }

private slots:
    // Qt Test calls this before every test function and every data row, so neither toasts nor a
    // changed account list carry over.
    void init() {
        toasts.clear();
        accounts.setList(AccountCodeList{true, {"C100"}, {}});
    }

    void readers() {
        // Null for execTime and 0 for errCode are accepted; the refusal rows further down show
        // which types are not.
        const auto cash = parseAvailableCash(QJsonObject{{"success", true},
                                                         {"availableCash", "1500"},
                                                         {"iban", "PK01,,PK02"},
                                                         {"execTime", QJsonValue::Null},
                                                         {"errCode", 0}});
        // The blank between the two commas stays as an entry, so positions in the list match those
        // in the reply.
        QCOMPARE(cash.ibans, (QStringList{"PK01", "", "PK02"}));
        // A missing iban gives no entries, not a single blank one, which would otherwise look like
        // one IBAN to select.
        QVERIFY(parseAvailableCash(QJsonObject{{"success", true}}).ibans.isEmpty());
        // Cells are matched to fields by the header's names, a null cell is tolerated, and a
        // column the header does not name leaves its field empty.
        const auto pending = parsePendingWithdrawals(QJsonObject{
            {"success", true},
            {"header", QJsonArray{"serial_no", "status", "Terminal", "amount_requested"}},
            {"data", QJsonArray{QJsonArray{"7", "Not Review", QJsonValue::Null, "100"}}}});
        QCOMPARE(pending.rows.size(), 1);
        QCOMPARE(pending.rows[0].status, QString("Not Review"));
        QCOMPARE(pending.rows[0].approvedAmount, QString());
        QVERIFY(parsePendingWithdrawals(QJsonObject{{"success", true}}).rows.isEmpty());
        QVERIFY(
            parsePayRequestResult(QJsonObject{{"success", true}, {"serialNumber", "9"}}).success);
        QCOMPARE(parseCancelPayResult(QJsonObject{{"success", false}, {"msg", "no"}}).msg,
                 QString("no"));
        // The keys go out in their fixed order.
        const PayRequest pay{"p", "C100", kPin, "2000.5", "PK36SCBL0000001123456702"};
        const QString payText = "{\"client\":\"C100\",\"pin\":\"" + kPin +
                                "\",\"amount\":\"2000.5\",\"method\":\"delivery\","
                                "\"bankAccNumber\":\"PK36SCBL0000001123456702\"}";
        QCOMPARE(payRequestBody(pay), payText);
        const CancelPayRequest cancel{"p", "C100", kPin, "9"};
        const QString cancelText =
            "{\"client\":\"C100\",\"pin\":\"" + kPin + "\",\"serialNumber\":\"9\"}";
        QCOMPARE(cancelPayRequestBody(cancel), cancelText);
    }

    void readerRefusals_data() {
        // Selects the reader in the switch below: 0 for cash, 1 for pending, 2 for pay, and 3 for
        // cancel through the default branch.
        QTest::addColumn<int>("reader");
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("cash without success") << 0 << QJsonObject{{"availableCash", "1"}};
        // Amounts must arrive as text; the number 1 is refused rather than converted.
        QTest::newRow("cash as a number")
            << 0 << QJsonObject{{"success", true}, {"availableCash", 1}};
        QTest::newRow("iban as a list")
            << 0 << QJsonObject{{"success", true}, {"iban", QJsonArray{}}};
        // Header and row have the right shape, so only the type of the cell can be the reason for
        // the refusal.
        QTest::newRow("pending number cell") << 1
                                             << QJsonObject{{"success", true},
                                                            {"header", QJsonArray{"serial_no"}},
                                                            {"data", QJsonArray{QJsonArray{7}}}};
        QTest::newRow("pay serial as a number")
            << 2 << QJsonObject{{"success", true}, {"serialNumber", 9}};
        // The other way round from the amounts: errCode has to be a number, and a numeric text is
        // refused.
        QTest::newRow("cancel errCode text")
            << 3 << QJsonObject{{"success", true}, {"errCode", "1"}};
    }
    void readerRefusals() {
        QFETCH(int, reader);
        QFETCH(QJsonObject, reply);
        // The macro needs one expression that throws, so the switch is wrapped in a lambda that is
        // called on the spot.
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, [&] {
            switch (reader) {
            case 0:
                parseAvailableCash(reply);
                break;
            case 1:
                parsePendingWithdrawals(reply);
                break;
            case 2:
                parsePayRequestResult(reply);
                break;
            default:
                parseCancelPayResult(reply);
                break;
            }
        }());
    }

    void accountCheckWaitsForTheList() {
        auto service = std::make_shared<FakeService>();
        auto c = make(service);
        c->setAccount("C100");
        // An empty list lets the account through: the server decides, nobody is told their own
        // account is not valid.
        accounts.setList(AccountCodeList{true, {}, {}});
        // The recorded call shows that the inquiry really went out and was not just left without a
        // message.
        QCoro::waitFor(c->loadAvailableCashDesktop());
        QVERIFY(!service->clients.isEmpty());
        QVERIFY(toasts.isEmpty());
        accounts.setList(AccountCodeList{false, {"C100"}, {}});
        QVERIFY(c->validateWithdrawalAccount()); // not loaded yet
        // The check asks the account source each time, so a new list takes effect without touching
        // the controller. A loaded list with entries that lacks the account is the case that
        // refuses with a toast.
        accounts.setList(AccountCodeList{true, {"C200"}, {}});
        QVERIFY(!c->validateWithdrawalAccount());
        QCOMPARE(toasts, QStringList{DCashWithdrawal::kNotValid});
        c->setAccount("  ");
        toasts.clear();
        QVERIFY(!c->validateWithdrawalAccount());
        QVERIFY(toasts.isEmpty()); // an empty account is refused silently
    }

    void inquiryRequestAndCancel() {
        auto service = std::make_shared<FakeService>();
        auto c = make(service);
        // The blanks and the lower case are there on purpose: the desktop controller trims and
        // raises the account, and C100 is what the service must see.
        c->setAccount(" c100 ");
        c->setPin(kPin);
        QCoro::waitFor(c->loadAvailableCashDesktop());
        // The pending list is loaded in the wake of the inquiry and may finish after the awaited
        // task, hence the retrying comparison.
        QTRY_COMPARE(c->pending().rows.size(), 1);
        QCOMPARE(service->clients, (QStringList{"C100", "C100"})); // checked form is sent
        // The available text is shown as the server sent it, while Remaining is computed and
        // always printed here with two decimals.
        QCOMPARE(c->availableText(), QString("1500"));
        QCOMPARE(c->selectedIban(), QString("PK01"));     // a single IBAN is selected
        QCOMPARE(c->remainingText(), QString("1500.00")); // the inquiry's Available, all left
        c->setAmount("2000.5");
        // 1500 less 2000.5 gives -500.50. Remaining goes below zero instead of stopping there,
        // which shows the user by how much the amount is too high.
        QCOMPARE(c->remainingText(), QString("-500.50"));
        // This call sends whatever amount is set. The comparison with the available cash is made
        // by validateWithdrawalForm, so user input has to come through there.
        QCoro::waitFor(c->requestWithdrawalDesktop());
        QCOMPARE(c->requestCounter(), 1);
        // An accepted request empties the amount, and Remaining therefore returns to the full
        // available cash.
        QCOMPARE(c->amount(), QString());
        QCOMPARE(c->remainingText(), QString("1500.00"));
        QCoro::waitFor(c->cancelPayRequestDesktop("7"));
        // The fake's list still says "Not Review", so the controller marks the row itself after an
        // accepted cancel.
        QCOMPARE(c->pending().rows[0].status, QString("cancelled"));
        service->paySucceeds = false;
        QCoro::waitFor(c->requestWithdrawalDesktop());
        // The server's message follows the toast's own word and a blank.
        QCOMPARE(toasts.last(), QString("WithDrawal limit"));
        c->onClose(); // sign-out: nothing of the account or the PIN stays
        QVERIFY(!c->hasPin());
        QVERIFY(c->pending().rows.isEmpty());
        QCOMPARE(c->account(), QString());
    }

    void pinNeverReachesALog() {
        // The back office reads the PIN from the query string; it echoes the request in its
        // refusal, the way a misconfigured proxy would.
        ScriptedHttpServer server([](const RecordedRequest& req) -> std::optional<QByteArray> {
            if (req.target.startsWith("/priv/account/balance/pending"))
                return QByteArray(); // drop the connection without an answer
            // The target includes the query string, so the PIN travels back inside an ordinary
            // server message.
            const QByteArray msg = "refused " + req.target;
            return ScriptedHttpServer::response(
                200, QJsonDocument(QJsonObject{{"success", false}, {"msg", QString(msg)}})
                         .toJson(QJsonDocument::Compact));
        });
        QStringList lines;
        app::core::DevLog log([&](const app::core::DevLogEntry& e) { lines.append(e.text); });
        app::core::SharedHttpClient http(configFor(server.origin()), log, [] { return QString(); });
        auto service =
            std::make_shared<WithdrawalServiceImpl>(app::core::SharedHttpClientHolder{&http}, log);
        // Both service and controller write to the same log, so lines from either end up in the
        // list checked below.
        auto c = make(service, log);
        c->setAccount("C100");
        c->setPin(kPin);
        QCoro::waitFor(c->loadAvailableCashDesktop());
        // Asked for separately, because the refused inquiry need not lead on to the pending list.
        QCoro::waitFor(c->loadPendingWithdrawalsDesktop());
        c->setAmount("100");
        QCoro::waitFor(c->requestWithdrawalDesktop());

        // Without requests on the wire, the absence of the PIN from the texts would prove nothing.
        QVERIFY(server.requests().size() >= 2);
        QVERIFY(server.requests()[0].target.contains("pin=4321")); // the wire format is kept
        QVERIFY(!toasts.isEmpty());
        for (const QString& t : toasts + lines) {
            QVERIFY2(!t.contains(kPin), qPrintable(t));
            // Even the parameter's name may not appear, so masking only the value would not pass;
            // the query string has to go as a whole.
            QVERIFY2(!t.contains("pin="), qPrintable(t));
        }
        // The rest of the server's message is kept up to the path, so the cut does not cost the
        // user the reason.
        QVERIFY(toasts.first().startsWith(
            "Cash Withdrawal refused /priv/account/balance/available-cash"));
    }

    // The page set's gate is silent and exact: an account not listed as typed, or no
    // connection, ends the inquiry with no call and no message.
    void pageSetGate_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("sent");
        QTest::newRow("listed") << "C100" << true << true;
        // The desktop controller would accept this one and the next after tidying them; here the
        // text has to equal the listed code.
        QTest::newRow("lower case") << "c100" << true << false;
        QTest::newRow("trailing blank") << "C100 " << true << false;
        QTest::newRow("offline") << "C100" << false << false;
        QTest::newRow("empty") << "" << true << false;
    }
    void pageSetGate() {
        QFETCH(QString, account);
        QFETCH(bool, online);
        QFETCH(bool, sent);
        auto service = std::make_shared<FakeService>();
        CashWithdrawalDeps d;
        d.service = service;
        d.accounts = &accounts;
        d.paths = paths();
        d.toast = [this](const QString& t) { toasts.append(t); };
        // The gate asks this port during the inquiry. The other rows answer true, so only the
        // offline row fails because of it.
        d.networkAvailable = [online] { return online; };
        CashWithdrawalController c(d);
        c.startCashWithdrawalPage({account, kPin});
        // Set again after the start, so the gate judges exactly this row's text whatever the start
        // did with the account.
        c.setAccount(account);
        QCoro::waitFor(c.loadAvailableCash());
        QCOMPARE(!service->clients.isEmpty(), sent);
        QVERIFY(toasts.isEmpty());
        if (sent) {
            // Sent as typed, since only an exact match gets this far.
            QCOMPARE(service->clients.first(), account);
            // The fake offers a single IBAN, the very case in which the desktop controller selects
            // it.
            QVERIFY(!c.selectedIban()); // the page set selects no IBAN by itself
        }
    }

    void pageSetStartAndWords() {
        auto service = std::make_shared<ThrowingService>();
        CashWithdrawalDeps d;
        d.service = service;
        d.accounts = &accounts;
        d.paths = paths();
        d.toast = [this](const QString& t) { toasts.append(t); };
        CashWithdrawalController c(d);
        c.startCashWithdrawalPage({QStringLiteral("C100"), kPin});
        QCOMPARE(c.account(), QString("C100"));
        QVERIFY(c.hasPin());
        // The reader's exception ends inside the controller and becomes a toast; if it escaped,
        // waitFor would raise it here.
        QCoro::waitFor(c.loadAvailableCash());
        // The page set's words run on without a blank.
        QCOMPARE(toasts, QStringList{"Cash Withdrawalboom"});
    }

    // What the amount field lets through as it is typed, and why it refuses the rest.
    void amountInput_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("reason"); // empty: taken
        const QString digits = kAmountDigitsOnly;
        // The empty row has no available cash either, so clearing the field is accepted even
        // before an inquiry.
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("within") << "1000.5"
                                << "1500"
                                << "";
        // The limit itself is allowed, and it is compared as a number: 1500.00 equals 1500.
        QTest::newRow("all of it") << "1500.00"
                                   << "1500"
                                   << "";
        // An unfinished number has to pass, or nobody could type the decimals. The submit check is
        // stricter and refuses the same text.
        QTest::newRow("point being typed") << "12."
                                           << "1500"
                                           << "";
        QTest::newRow("point first") << ".5"
                                     << "1500"
                                     << "";
        QTest::newRow("letters") << "12a"
                                 << "1500" << digits;
        QTest::newRow("minus") << "-500"
                               << "1500" << digits;
        QTest::newRow("plus") << "+5"
                              << "1500" << digits;
        QTest::newRow("grouping") << "1,000"
                                  << "1500" << digits;
        // Far below the limit, so it is the third decimal that refuses it.
        QTest::newRow("three decimals") << "1.005"
                                        << "1500" << digits;
        QTest::newRow("exponent") << "1e3"
                                  << "1500" << digits;
        QTest::newRow("blank") << " 5"
                               << "1500" << digits;
        // The available cash is set higher than the amount, so the length is what refuses it. The
        // twelve digits of the "huge" row are still read as a number and fail on the limit
        // instead.
        QTest::newRow("thirteen digits") << "1000000000000"
                                         << "9999999999999" << digits;
        // The reason names the limit with grouping and two decimals, 1,500.00, although the
        // inquiry text was plain 1500.
        QTest::newRow("one cent over") << "1500.01"
                                       << "1500"
                                       << "At most 1,500.00 can be withdrawn";
        QTest::newRow("huge") << "999999999999"
                              << "2502148.50"
                              << "At most 2,502,148.50 can be withdrawn";
        // With no available text there is no limit to compare with, so even a small amount is
        // refused until the inquiry has answered.
        QTest::newRow("before the inquiry") << "5"
                                            << "" << kInquiryFirst;
    }
    void amountInput() {
        QFETCH(QString, text);
        QFETCH(QString, available);
        QFETCH(QString, reason);
        const AmountInput check = checkWithdrawalAmountInput(text, available);
        // Acceptance and reason go together: an accepted text has no reason, and a refused one
        // always has one in these rows.
        QCOMPARE(check.accepted, reason.isEmpty());
        QCOMPARE(check.reason, reason);
    }

    // Submit never sends a bad amount and always says why (an amount set past the field).
    void submitRefusalsSayWhy_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("toast");
        QTest::newRow("letters") << "abc" << kAmountDigitsOnly;
        QTest::newRow("negative") << "-500" << kAmountDigitsOnly;
        QTest::newRow("zero") << "0" << kAmountAboveZero;
        QTest::newRow("zero with cents") << "0.00" << kAmountAboveZero;
        // A lone point is read as zero and fails the amount check, while "12." and ".5" are
        // refused for their form.
        QTest::newRow("point only") << "." << kAmountAboveZero;
        QTest::newRow("trailing point") << "12." << kAmountDigitsOnly;
        QTest::newRow("leading point") << ".5" << kAmountDigitsOnly;
        QTest::newRow("over the available") << "1500.01" << kWithdrawalNotAllowed;
        QTest::newRow("empty") << "" << kFieldRequired;
    }
    void submitRefusalsSayWhy() {
        QFETCH(QString, amount);
        QFETCH(QString, toast);
        auto service = std::make_shared<HoldingService>();
        auto c = make(service);
        c->setAccount("C100");
        c->setPin(kPin);
        QCoro::waitFor(c->loadAvailableCashDesktop());
        // Nothing is held back yet, so the limit for every row is the full 1500.00.
        QCOMPARE(c->availableText(), QString("1500.00"));
        // Set on the controller directly, which goes round the field's own check and leaves submit
        // as the only barrier.
        c->setAmount(amount);
        validateWithdrawalForm(*c, [this](const QString& t) { toasts.append(t); });
        QCOMPARE(toasts, QStringList{toast});
        QCOMPARE(service->pays, 0);
        // The refusal leaves the form usable: with a good amount, here exactly the limit, the same
        // controller sends once.
        c->setAmount("1500");
        validateWithdrawalForm(*c, {});
        // The form check starts the request without handing back a task to wait for, so the count
        // is polled.
        QTRY_COMPARE(service->pays, 1);
    }

    // Available counts the account's undecided requests after each request and cancel, so the
    // next request's limit (and Remaining) is the back office's.
    void availableFollowsRequestsAndCancels() {
        auto service = std::make_shared<HoldingService>();
        auto c = make(service);
        c->setAccount("C100");
        c->setPin(kPin);
        QCoro::waitFor(c->loadAvailableCashDesktop());
        c->setAmount("1000");
        QCoro::waitFor(c->requestWithdrawalDesktop());
        // The inquiry is repeated after the request: 1500 less the 1000 now held leaves 500.00.
        QTRY_COMPARE(c->availableText(), QString("500.00"));
        QCOMPARE(c->remainingText(), QString("500.00")); // not the old 1500.00
        QCOMPARE(c->pending().rows.size(), 1);
        // A second request over what is left is refused before it is sent, with the reason.
        QVERIFY(!checkWithdrawalAmountInput("600", c->availableText()).accepted);
        c->setAmount("600");
        // 500 less 600: Remaining is worked out from the new limit, not from the first inquiry.
        QCOMPARE(c->remainingText(), QString("-100.00"));
        validateWithdrawalForm(*c, [this](const QString& t) { toasts.append(t); });
        QCOMPARE(toasts, QStringList{kWithdrawalNotAllowed});
        // Still the first payment alone; the refused 600 did not reach the service.
        QCOMPARE(service->pays, 1);
        // The cancel frees the amount; its row keeps the cancel's own word until the list is
        // asked again.
        QCoro::waitFor(c->cancelPayRequestDesktop("1"));
        QTRY_COMPARE(c->availableText(), QString("1500.00"));
        QCOMPARE(c->pending().rows.first().status, QString("cancelled"));
    }

    // A request's Cancel asks first, naming the amount; only Yes sends it.
    void cancelAsksFirst() {
        auto service = std::make_shared<FakeService>();
        auto c = make(service);
        c->setAccount("C100");
        c->setPin(kPin);
        // The question names the amount, which is looked up by serial in the pending list, so the
        // list has to be loaded first.
        QCoro::waitFor(c->loadPendingWithdrawalsDesktop());
        // Drops the call made by the load, so an entry after this point means the cancel was sent.
        service->clients.clear();
        QString question;
        std::function<void()> yes;
        // The question and its Yes are handed to the caller, who decides when to answer; here both
        // are kept to look at the time in between.
        runCancelCheck(*c, "7", {}, [&](const QString& q, std::function<void()> onYes) {
            question = q;
            yes = std::move(onYes);
        });
        QCOMPARE(question, QString("Cancel the withdrawal request of 100.00?"));
        QVERIFY(service->clients.isEmpty()); // nothing sent while the question is open
        QVERIFY(yes);
        yes();
        QTRY_COMPARE(c->pending().rows.first().status, QString("cancelled"));
        // Closed before the answer: Yes does nothing.
        std::function<void()> late;
        runCancelCheck(*c, "7", {}, [&](const QString&, std::function<void()> onYes) {
            late = std::move(onYes);
        });
        // Yes outlives the controller here, as it does when the page closes under an open
        // question, so the callback must notice that the controller is gone before using it.
        c.reset();
        // Calling an empty std::function would throw, so this line also confirms that the question
        // was asked a second time.
        late();
    }

    void secretsAreCut() {
        // Everything from the question mark to the next blank is replaced, the client as well as
        // the PIN, while the words after it stay.
        QCOMPARE(withoutSecrets("GET http://h/p?client=C1&pin=4321 failed"),
                 QString("GET http://h/p?… failed"));
        // In JSON only the value is masked and the key remains readable.
        QCOMPARE(withoutSecrets(R"({"pin":"4321"})"), QString(R"({"pin":"***"})"));
    }

    // The server's words and figures reach the toast as they came, also a figure that reads like
    // the PIN.
    void serverTextsStayAsTheyCame() {
        auto service = std::make_shared<ThrowingService>();
        CashWithdrawalDeps d;
        d.service = service;
        d.accounts = &accounts;
        d.paths = paths();
        d.toast = [this](const QString& t) { toasts.append(t); };
        CashWithdrawalController c(d);
        c.startCashWithdrawalPage({QStringLiteral("C100"), kPin});
        // Holds the PIN's digits once alone and once inside a longer number. Both must arrive
        // unchanged, so toasts may not be cleaned by searching for the PIN's value.
        service->message = QStringLiteral("Amount ") + kPin + QStringLiteral(" exceeds 14321");
        QCoro::waitFor(c.loadAvailableCash());
        QCOMPARE(toasts.last(), QStringLiteral("Cash Withdrawal") + service->message);
    }
};

// No widgets are used, but the HTTP server, the tasks and the retrying comparisons need the event
// loop of a core application.
QTEST_GUILESS_MAIN(TestWithdrawal)
#include "test_withdrawal.moc"
