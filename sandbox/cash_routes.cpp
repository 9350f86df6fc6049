#include "sandbox/api_server.h"
#include "sandbox/order_engine.h"
#include "sandbox/report_pdf.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/seed_data.h"
#include "sandbox/storage.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace sandbox {

namespace {

QString money(double v) {
    return QString::number(v, 'f', 2);
}

// "dd-MMM-yy" read strictly (real calendar dates, English month names, two-digit years in this
// century); nothing when the text does not match.
std::optional<QDate> apiDate(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^\\d{2}-[A-Z][a-z]{2}-\\d{2}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(text, QStringLiteral("dd-MMM-yy"));
    if (!d.isValid() || d.toString(QStringLiteral("dd-MMM-yy")) != text)
        return std::nullopt;
    return d.addYears(100);
}

// A statement row's rate: the average of the order's fills. The order's own price is only its
// limit (for a market order the band limit that protects it), not what it traded at.
double tradedRate(const Order& o, double tradedValue) {
    return o.cumQty > 0 ? tradedValue / double(o.cumQty) : 0;
}

// The exchange's charges on a trade's value, for the statement's "tax_chrg" column.
constexpr double kChargeRate = 0.0015;

QDate movementDate(const CashMovement& m) {
    return QDate::fromString(m.createdAt.left(10), Qt::ISODate);
}

// The ledger's transaction natures: 1 deposit, 2 withdrawal, 3 profit held, 4 CGT, 5 account
// maintenance charges; trades and other vouchers have none (0).
int natureOf(const CashMovement& m) {
    const QString n = m.narration.toLower();
    if (n.contains(QLatin1String("withdraw")))
        return 2;
    if (n.contains(QLatin1String("deposit")) || n.contains(QLatin1String("opening balance")))
        return 1;
    if (n.contains(QLatin1String("profit held")))
        return 3;
    if (n.contains(QLatin1String("cgt")))
        return 4;
    if (n.contains(QLatin1String("maintenance")))
        return 5;
    return 0;
}

struct LedgerQuery {
    QDate from, to;
    QList<int> natures; // empty: all
};

struct LedgerLine {
    CashMovement movement;
    double balance = 0;
};

QList<LedgerLine> ledgerLines(SandboxContext& ctx, const QString& client, const LedgerQuery& q) {
    QList<LedgerLine> out;
    double balance = 0;
    for (const CashMovement& m : ctx.storage.cashMovements(client)) {
        balance += m.amount;
        const QDate d = movementDate(m);
        if (d < q.from || d > q.to)
            continue;
        if (!q.natures.isEmpty() && !q.natures.contains(natureOf(m)))
            continue;
        out.append({m, balance});
    }
    return out;
}

// The balance of the movements before `day`; none when the account has none before it.
std::optional<double> balanceBefore(SandboxContext& ctx, const QString& client, const QDate& day) {
    std::optional<double> balance;
    for (const CashMovement& m : ctx.storage.cashMovements(client))
        if (movementDate(m) < day)
            balance = balance.value_or(0) + m.amount;
    return balance;
}

QStringList ledgerCells(const LedgerLine& l, const QString& client) {
    const CashMovement& m = l.movement;
    return {QStringLiteral("JV-%1").arg(m.id, 6, 10, QLatin1Char('0')),
            movementDate(m).toString(QStringLiteral("dd-MMM-yyyy")),
            m.narration,
            QString(),
            money(m.amount < 0 ? -m.amount : 0),
            money(m.amount > 0 ? m.amount : 0),
            money(l.balance),
            QString::number(m.id),
            client};
}

// --- Withdrawals ----------------------------------------------------------------------------

// The bank accounts on file for an account, derived from its code.
QStringList ibansOf(const QString& client) {
    const QString digits =
        QString(client).remove(QRegularExpression(QStringLiteral("\\D"))).rightJustified(10, '0');
    QStringList out{QStringLiteral("PK36VELM00000") + digits + QStringLiteral("1")};
    if (digits.right(1).toInt() % 2 == 1)
        out << QStringLiteral("PK58SAND00000") + digits + QStringLiteral("2");
    return out;
}

double availableCash(SandboxContext& ctx, const QString& client) {
    return std::max(0.0, ctx.storage.cashBalance(client) - ctx.engine.pendingBuyValue(client) -
                             ctx.storage.pendingWithdrawalTotal(client));
}

// The account and PIN of a withdrawal call: the account must be the session's and the PIN the
// user's own; the PIN is never echoed or logged.
std::optional<ApiReply> refuseWithdrawal(SandboxContext& ctx, const ApiRequest& req,
                                         const QString& client, const QString& pin) {
    if (client.isEmpty())
        return accountRefused();
    if (!ctx.storage.checkPin(req.userId, pin))
        return failReply(QStringLiteral("Invalid PIN"));
    return std::nullopt;
}

QString textMember(const QJsonObject& o, const char* key) {
    return o.value(QLatin1String(key)).toString();
}

// A positive amount with at most two decimals, written without grouping.
std::optional<double> amountOf(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^\\d{1,12}(\\.\\d{1,2})?$"));
    if (!shape.match(text.trimmed()).hasMatch())
        return std::nullopt;
    const double v = text.trimmed().toDouble();
    if (!std::isfinite(v) || v <= 0)
        return std::nullopt;
    return v;
}

// --- Reports --------------------------------------------------------------------------------

struct ReportKind {
    const char* name;
    const char* title;
};

constexpr ReportKind kReports[] = {
    {"get-ledger-report", "Account Ledger"},
    {"get-transaction-report", "Transaction Statement"},
    {"get-vouchers-report", "Deposit & Withdrawal"},
    {"get-cgt-report", "CGT Report"},
    {"get-cgt-certificate", "CGT Certificate"},
    {"get-inventory-report", "Inventory Value Report"},
    {"get-networth-report", "Networth Report"},
    {"get-commission-report", "Commission Slab"},
    {"get-client-profile-report", "Client Profile"},
};

const ReportKind* reportKind(const QString& name) {
    for (const ReportKind& k : kReports)
        if (name == QLatin1String(k.name))
            return &k;
    return nullptr;
}

// Checks the payload of a report and fills the document; answers the refusal text, or "".
QString buildReport(SandboxContext& ctx, const QString& name, const QString& client,
                    const QJsonObject& payload, ReportDocument& doc) {
    const SeedAccount* account = ctx.seed.findAccount(client);
    doc.headingLines << QStringLiteral("Account: ") + client +
                            (account ? QStringLiteral(" — ") + account->title : QString());
    auto member = [&](const char* key) { return payload.value(QLatin1String(key)).toString(); };
    const bool dated = name == QLatin1String("get-ledger-report") ||
                       name == QLatin1String("get-transaction-report") ||
                       name == QLatin1String("get-vouchers-report");
    if (dated) {
        const auto from = apiDate(member("FromDate"));
        const auto to = apiDate(member("ToDate"));
        if (!from || !to || *from > *to || member("Mode") != QLatin1String("Z"))
            return QStringLiteral("FromDate and ToDate (dd-MMM-yy, From not after To) and Mode Z "
                                  "are required");
        doc.headingLines << QStringLiteral("Period: ") + member("FromDate") +
                                QStringLiteral(" to ") + member("ToDate");
        if (name == QLatin1String("get-transaction-report")) {
            // Only a trailing "%" (future symbols) is a pattern; the rest must be a listed symbol.
            QString symbol = member("Symbol").trimmed().toUpper();
            const bool withFutures = symbol.endsWith(QLatin1Char('%'));
            if (withFutures)
                symbol.chop(1);
            if (symbol.contains(QLatin1Char('%')) ||
                (!symbol.isEmpty() && !ctx.seed.findSymbol(QStringLiteral("REG"), symbol) &&
                 !ctx.seed.findSymbol(QStringLiteral("FUT"), symbol)))
                return QStringLiteral("Unknown symbol");
            doc.headingLines << QStringLiteral("Symbol: ") +
                                    (symbol.isEmpty() ? QStringLiteral("All") : symbol) +
                                    (withFutures ? QStringLiteral(" and its futures") : QString());
            doc.columns = QStringList{QStringLiteral("Date"),     QStringLiteral("Order"),
                                      QStringLiteral("Symbol"),   QStringLiteral("Side"),
                                      QStringLiteral("Quantity"), QStringLiteral("Price")};
            doc.numericColumns = {4, 5};
            const QHash<QString, double> traded = ctx.storage.filledValues(client);
            for (const Order& o : ctx.storage.ordersOfClients({client})) {
                const QDate d = QDate::fromString(o.createdAt.left(8), QStringLiteral("yyyyMMdd"));
                const bool symbolMatches =
                    symbol.isEmpty() || o.symbol == symbol ||
                    (withFutures && o.symbol.startsWith(symbol + QLatin1Char('-')));
                if (o.cumQty > 0 && d >= *from && d <= *to && symbolMatches)
                    doc.rows.append({d.toString(QStringLiteral("dd-MMM-yyyy")), o.houseOrderId,
                                     o.symbol,
                                     o.isBuy() ? QStringLiteral("BUY") : QStringLiteral("SELL"),
                                     QString::number(o.cumQty),
                                     reportAmount(tradedRate(o, traded.value(o.houseOrderId)))});
            }
            return {};
        }
        LedgerQuery q{*from, *to, {}};
        const bool vouchers = name == QLatin1String("get-vouchers-report");
        if (vouchers)
            q.natures = {1, 2};
        doc.columns = QStringList{QStringLiteral("Voucher"),   QStringLiteral("Date"),
                                  QStringLiteral("Narration"), QStringLiteral("Cheque"),
                                  QStringLiteral("Debit"),     QStringLiteral("Credit"),
                                  QStringLiteral("Balance")};
        doc.numericColumns = {4, 5, 6};
        // The ledger carries the balance brought into the period, as the statement on screen
        // does; without it the running balance of the first line has nothing to start from.
        if (!vouchers) {
            if (const auto opening = balanceBefore(ctx, client, *from))
                doc.rows.append({QString(), from->toString(QStringLiteral("dd-MMM-yyyy")),
                                 QStringLiteral("Opening balance"), QString(), QString(), QString(),
                                 reportAmount(*opening)});
        }
        for (const LedgerLine& l : ledgerLines(ctx, client, q)) {
            QStringList cells = ledgerCells(l, client).mid(0, 7);
            for (int c = 4; c < 7; ++c)
                cells[c] = reportAmount(cells[c].toDouble());
            doc.rows.append(cells);
        }
        return {};
    }
    static const QRegularExpression monthYear(QStringLiteral("^(0[1-9]|1[0-2])\\d{2}$"));
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    if (name == QLatin1String("get-cgt-report") || name == QLatin1String("get-cgt-certificate")) {
        const QString mode = member("Mode");
        if (mode == QLatin1String("M") && name == QLatin1String("get-cgt-report") &&
            monthYear.match(member("MonthYear")).hasMatch())
            doc.headingLines << QStringLiteral("Month: ") + member("MonthYear");
        else if (mode == QLatin1String("F") && year.match(member("FiscalYear")).hasMatch())
            doc.headingLines << QStringLiteral("Fiscal year: ") + member("FiscalYear");
        else
            return QStringLiteral("MonthYear (MMyy) with Mode M, or FiscalYear (yyyy) with Mode F, "
                                  "is required");
        doc.columns = QStringList{QStringLiteral("Description"), QStringLiteral("Amount")};
        doc.numericColumns = {1};
        doc.rows.append({QStringLiteral("Capital gains tax deducted"), reportAmount(0)});
        return {};
    }
    if (!payload.isEmpty())
        return QStringLiteral("This report takes no parameters");
    if (name == QLatin1String("get-inventory-report") ||
        name == QLatin1String("get-networth-report")) {
        doc.columns = QStringList{QStringLiteral("Market"), QStringLiteral("Symbol"),
                                  QStringLiteral("Quantity"), QStringLiteral("Average cost")};
        doc.numericColumns = {2, 3};
        for (const Position& p : ctx.storage.positions(client))
            doc.rows.append(
                {p.market, p.symbol, QString::number(p.quantity), reportAmount(p.averagePrice)});
        if (name == QLatin1String("get-networth-report"))
            doc.headingLines << QStringLiteral("Ledger balance: ") +
                                    reportAmount(ctx.storage.cashBalance(client));
        return {};
    }
    doc.columns = QStringList{QStringLiteral("Item"), QStringLiteral("Value")};
    if (name == QLatin1String("get-commission-report")) {
        doc.rows.append({QStringLiteral("Equity commission"), QStringLiteral("0.15 %")});
        doc.rows.append({QStringLiteral("Futures commission"), QStringLiteral("0.10 %")});
    } else if (account) {
        doc.rows.append({QStringLiteral("Title"), account->title});
        doc.rows.append({QStringLiteral("Status"),
                         account->active ? QStringLiteral("Active") : QStringLiteral("Inactive")});
    }
    return {};
}

QJsonObject reportData(bool success, const QString& text, const QJsonArray& attachments) {
    return {
        {QStringLiteral("success"), success},
        {QStringLiteral("is-client"), true},
        {QStringLiteral("response-code"), success ? QStringLiteral("00") : QStringLiteral("01")},
        {QStringLiteral("response-text"), text},
        {QStringLiteral("attachments"), attachments}};
}

} // namespace

void registerCashRoutes(ApiServer& api, SandboxContext& ctx) {
    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/client/ledger-nature-rs"),
        [&ctx](const ApiRequest& req) {
            const QString client =
                ownAccount(req, ctx, req.queryValue(QStringLiteral("clientCode")));
            if (client.isEmpty())
                return accountRefused();
            const auto from = apiDate(req.queryValue(QStringLiteral("fromDate")).trimmed());
            const QString toText = req.queryValue(QStringLiteral("toDate")).trimmed();
            const auto to =
                toText.isEmpty() ? std::optional<QDate>(QDate::currentDate()) : apiDate(toText);
            if (!from || !to || *from > *to)
                return failReply(
                    QStringLiteral("fromDate and toDate must be dates as dd-MMM-yy, from first"),
                    400);
            LedgerQuery q{*from, *to, {}};
            const QString nature = req.queryValue(QStringLiteral("nature")).trimmed();
            for (const QString& part : nature.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int code = part.toInt(&ok);
                if (!ok || code < 1 || code > 5)
                    return failReply(QStringLiteral("nature must list codes 1 to 5"), 400);
                q.natures.append(code);
            }
            QList<QJsonArray> rows;
            for (const LedgerLine& l : ledgerLines(ctx, client, q))
                rows.append(QJsonArray::fromStringList(ledgerCells(l, client)));
            return okReply(
                table({QStringLiteral("Voucher_no"), QStringLiteral("Voucher_Date"),
                       QStringLiteral("Narration"), QStringLiteral("Cheque_no"),
                       QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Balance"),
                       QStringLiteral("Ref_no"), QStringLiteral("client_code")},
                      rows));
        });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/account/balance/available-cash"),
        [&ctx](const ApiRequest& req) {
            const QString client = ownAccount(req, ctx, req.queryValue(QStringLiteral("client")));
            if (auto refused =
                    refuseWithdrawal(ctx, req, client, req.queryValue(QStringLiteral("pin"))))
                return *refused;
            return okReply({{QStringLiteral("availableCash"), money(availableCash(ctx, client))},
                            {QStringLiteral("iban"), ibansOf(client).join(QLatin1Char(','))}});
        });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/account/balance/pending-withdrawal-request"),
        [&ctx](const ApiRequest& req) {
            const QString client = ownAccount(req, ctx, req.queryValue(QStringLiteral("client")));
            if (auto refused =
                    refuseWithdrawal(ctx, req, client, req.queryValue(QStringLiteral("pin"))))
                return *refused;
            QList<QJsonArray> rows;
            for (const WithdrawalRequest& w : ctx.storage.withdrawals(client))
                rows.append(QJsonArray{QString::number(w.serial), w.requestedAt, money(w.amount),
                                       QString(QStringLiteral("Withdrawal to ") + w.iban),
                                       QStringLiteral("delivery"), w.status, money(0), w.userId,
                                       w.clientCode});
            return okReply(table({QStringLiteral("serial_no"), QStringLiteral("requested_date"),
                                  QStringLiteral("amount_requested"), QStringLiteral("description"),
                                  QStringLiteral("pay_method"), QStringLiteral("status"),
                                  QStringLiteral("approved_amount"), QStringLiteral("Terminal"),
                                  QStringLiteral("client_code")},
                                 rows));
        });

    api.addPrivate(
        QStringLiteral("POST"), QStringLiteral("/account/balance/pay-request"),
        [&ctx](const ApiRequest& req) {
            const QString client = ownAccount(req, ctx, textMember(req.json, "client"));
            if (auto refused = refuseWithdrawal(ctx, req, client, textMember(req.json, "pin")))
                return *refused;
            if (textMember(req.json, "method") != QLatin1String("delivery"))
                return failReply(QStringLiteral("method must be delivery"), 400);
            const auto amount = amountOf(textMember(req.json, "amount"));
            if (!amount)
                return failReply(QStringLiteral("Amount must be a positive number"), 400);
            if (*amount > availableCash(ctx, client) + 1e-9)
                return failReply(QStringLiteral("Amount exceeds the available cash"));
            const QString iban = textMember(req.json, "bankAccNumber");
            const QStringList ibans = ibansOf(client);
            if (!iban.isEmpty() && !ibans.contains(iban))
                return failReply(QStringLiteral("Bank account is not on file for this account"));
            WithdrawalRequest w;
            w.clientCode = client;
            w.userId = req.userId;
            w.amount = *amount;
            w.iban = iban.isEmpty() ? ibans.first() : iban;
            w.status = QStringLiteral("Not Review");
            const qint64 serial = ctx.storage.addWithdrawal(w);
            if (serial == 0)
                return failReply(QStringLiteral("The request could not be stored"), 500);
            return okReply(
                {{QStringLiteral("serialNumber"), QString::number(serial)},
                 {QStringLiteral("msg"), QStringLiteral("Withdrawal request received")}});
        });

    api.addPrivate(
        QStringLiteral("POST"), QStringLiteral("/account/balance/cancel-pay-request"),
        [&ctx](const ApiRequest& req) {
            const QString client = ownAccount(req, ctx, textMember(req.json, "client"));
            if (auto refused = refuseWithdrawal(ctx, req, client, textMember(req.json, "pin")))
                return *refused;
            bool ok = false;
            const QJsonValue serialValue = req.json.value(QLatin1String("serialNumber"));
            const qint64 serial =
                serialValue.isString() ? serialValue.toString().toLongLong(&ok) : 0;
            if (!ok || serial <= 0)
                return failReply(QStringLiteral("serialNumber must be a request's serial number"),
                                 400);
            if (!ctx.storage.cancelWithdrawal(client, serial))
                return failReply(QStringLiteral("No undecided request with that serial number"));
            return okReply({{QStringLiteral("msg"), QStringLiteral("Request cancelled")}});
        });

    api.addPrivate(
        QStringLiteral("POST"), QStringLiteral("/third-party/eapi"), [&ctx](const ApiRequest& req) {
            const QString client = ownAccount(req, ctx, textMember(req.json, "clientCode"));
            if (client.isEmpty())
                return accountRefused();
            const QString name = textMember(req.json, "path");
            const ReportKind* kind = reportKind(name);
            if (!kind || textMember(req.json, "method") != QLatin1String("GET") ||
                !req.json.value(QLatin1String("payload")).isObject())
                return failReply(
                    QStringLiteral("path must name a report, method be GET and payload an object"),
                    400);
            ReportDocument doc;
            doc.title = QLatin1String(kind->title);
            const QString refusal = buildReport(
                ctx, name, client, req.json.value(QLatin1String("payload")).toObject(), doc);
            if (!refusal.isEmpty())
                return okReply({{QStringLiteral("data"), reportData(false, refusal, {})}});
            doc.headingLines << QStringLiteral("Printed: ") +
                                    QDateTime::currentDateTime().toString(
                                        QStringLiteral("dd-MMM-yyyy HH:mm"));
            const QByteArray pdf = renderReportPdf(doc);
            if (pdf.isEmpty())
                return failReply(QStringLiteral("The report could not be produced"), 500);
            const QJsonArray attachments{
                QJsonObject{{QStringLiteral("file-name"),
                             QString(name + QLatin1Char('_') + client + QStringLiteral(".pdf"))},
                            {QStringLiteral("file-content"), QString::fromLatin1(pdf.toBase64())}}};
            return okReply({{QStringLiteral("data"),
                             reportData(true, QStringLiteral("Success"), attachments)}});
        });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/exchange/trade-detail"),
        [&ctx](const ApiRequest& req) {
            const QString client =
                ownAccount(req, ctx, req.queryValue(QStringLiteral("clientsCode")));
            if (client.isEmpty())
                return accountRefused();
            const auto from = apiDate(req.queryValue(QStringLiteral("fromDate")));
            const auto to = apiDate(req.queryValue(QStringLiteral("toDate")));
            if (!from || !to || *from > *to)
                return failReply(
                    QStringLiteral("fromDate and toDate must be dates as dd-MMM-yy, from first"),
                    400);
            const QString nature = req.queryValue(QStringLiteral("nature"));
            if (!nature.isEmpty() && nature != QLatin1String("BUY") &&
                nature != QLatin1String("SELL"))
                return failReply(QStringLiteral("nature must be empty, BUY or SELL"), 400);
            const QString symbol = req.queryValue(QStringLiteral("symbol")).trimmed().toUpper();
            QList<QJsonArray> rows;
            const QHash<QString, double> traded = ctx.storage.filledValues(client);
            for (const Order& o : ctx.storage.ordersOfClients({client})) {
                const QDate d = QDate::fromString(o.createdAt.left(8), QStringLiteral("yyyyMMdd"));
                if (o.cumQty <= 0 || d < *from || d > *to)
                    continue;
                if (!symbol.isEmpty() && o.symbol != symbol)
                    continue;
                if ((nature == QLatin1String("BUY") && !o.isBuy()) ||
                    (nature == QLatin1String("SELL") && o.isBuy()))
                    continue;
                const double value = traded.value(o.houseOrderId);
                const double charges = value * kChargeRate;
                const double net = o.isBuy() ? -(value + charges) : value - charges;
                rows.append(
                    QJsonArray{d.toString(QStringLiteral("dd-MMM-yy")),
                               o.market == QLatin1String("FUT") ? QStringLiteral("Future")
                                                                : QStringLiteral("Ready"),
                               o.symbol, o.isBuy() ? QString::number(o.cumQty) : "0",
                               o.isBuy() ? "0" : QString::number(o.cumQty),
                               money(tradedRate(o, value)), o.isBuy() ? money(value) : "0.00",
                               o.isBuy() ? "0.00" : money(value), money(charges), money(net)});
            }
            return okReply(table({QStringLiteral("trade_date"), QStringLiteral("clearing_type"),
                                  QStringLiteral("scrip"), QStringLiteral("buy_qty"),
                                  QStringLiteral("sell_qty"), QStringLiteral("rate"),
                                  QStringLiteral("buy_amt"), QStringLiteral("sell_amt"),
                                  QStringLiteral("tax_chrg"), QStringLiteral("net_amt")},
                                 rows));
        });
}

} // namespace sandbox
