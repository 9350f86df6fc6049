#include "app/cash_reports/ledger.h"

#include "app/core/net/repository_error.h"
#include "app/portfolio/reply_fields.h"

#include <QLocale>

namespace app::cash_reports {

namespace reply = app::portfolio::reply;
using app::portfolio::ReplyFormatError;

core::OrderedQuery ledgerRequestParams(const LedgerRequest& r) {
    return {{QStringLiteral("clientCode"), r.clientCode},
            {QStringLiteral("fromDate"), r.fromDate},
            {QStringLiteral("toDate"), r.toDate},
            {QStringLiteral("nature"), r.nature}};
}

LedgerEntry readLedgerEntry(const QJsonObject& row) {
    using reply::text;
    LedgerEntry e;
    e.voucherNo = text(row, QStringLiteral("Voucher_no"));
    e.voucherDate = text(row, QStringLiteral("Voucher_Date"));
    e.narration = text(row, QStringLiteral("Narration"));
    e.chequeNo = text(row, QStringLiteral("Cheque_no"));
    e.debit = text(row, QStringLiteral("Debit"), e.debit);
    e.credit = text(row, QStringLiteral("Credit"), e.credit);
    e.balance = text(row, QStringLiteral("Balance"), e.balance);
    e.refNo = text(row, QStringLiteral("Ref_no"), e.refNo);
    e.clientCode = text(row, QStringLiteral("client_code"));
    return e;
}

LedgerResponse parseLedgerResponse(const QJsonObject& r) {
    LedgerResponse out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    for (const QJsonObject& row : reply::tabularRows(r))
        out.rows.append(readLedgerEntry(row));
    out.msg = reply::envelopeMsg(r);
    return out;
}

const QStringList& ledgerNatureLabels() {
    static const QStringList labels{QStringLiteral("Deposit"), QStringLiteral("Withdrawal"),
                                    QStringLiteral("Profit Held"), QStringLiteral("CGT"),
                                    QStringLiteral("A/C Maintenance Charges")};
    return labels;
}

QString ledgerNatureParam(const QList<bool>& selected) {
    if (selected.isEmpty() || !selected.contains(false))
        return {};
    QStringList codes;
    for (int i = 0; i < selected.size(); ++i) {
        if (selected[i])
            codes.append(QString::number(i + 1));
    }
    return codes.join(QLatin1Char(','));
}

const QStringList& ledgerRangePresets() {
    static const QStringList labels{QStringLiteral("14 days"),     QStringLiteral("1 month"),
                                    QStringLiteral("3 month"),     QStringLiteral("6 month"),
                                    QStringLiteral("12 month"),    QStringLiteral("24 month"),
                                    QStringLiteral("Custom Range")};
    return labels;
}

QDate monthsBackRolling(const QDate& from, int months) {
    int month = from.month() - months;
    int year = from.year();
    while (month < 1) {
        month += 12;
        --year;
    }
    // Day overflow rolls into the next month, as calendar construction does (QDate::addMonths
    // would clamp to the month's end instead).
    return QDate(year, month, 1).addDays(from.day() - 1);
}

QString apiDateText(const QDate& d) {
    return QLocale::c().toString(d, QStringLiteral("dd-MMM-yy"));
}

QString rangeStartDate(const QString& label, const QDate& today) {
    if (label == QLatin1String("14 days"))
        return apiDateText(today.addDays(-14));
    int months = 24;
    if (label == QLatin1String("1 month"))
        months = 1;
    else if (label == QLatin1String("3 month"))
        months = 3;
    else if (label == QLatin1String("6 month"))
        months = 6;
    else if (label == QLatin1String("12 month"))
        months = 12;
    return apiDateText(monthsBackRolling(today, months));
}

QDate parseDateStrict(const QString& format, const QString& text) {
    // QLocale::toDate consumes the whole text and refuses dates that do not exist.
    const QDate d = QLocale::c().toDate(text, format);
    if (!d.isValid() || QLocale::c().toString(d, format) != text)
        throw ReplyFormatError(QStringLiteral("Trying to read %1 from %2").arg(format, text));
    return d;
}

std::optional<QDate> tryParseDateStrict(const QString& text, const QString& format) {
    try {
        return parseDateStrict(format, text.trimmed());
    } catch (const ReplyFormatError&) {
        return std::nullopt;
    }
}

bool isOwnClientCode(const accounts::AccountCodeSource* source, const QString& code) {
    if (!source || code.isEmpty())
        return false;
    const accounts::AccountCodeList list = source->accountCodes();
    return list.loaded && list.codes.contains(code);
}

QCoro::Task<LedgerResponse>
TransactionDetailsRequestRepository::getTransactionDetailsRemote(LedgerRequest r) {
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        {QString(), QStringLiteral("TransactionDetailsRequestRepository"),
         QStringLiteral("Transaction Details Request Repository Impl")},
        core::apiGet(*c, c->fixedRequestHeaders(),
                     core::pathWithQuery(r.path, ledgerRequestParams(r))));
    const QJsonObject result = co_await std::move(guarded);
    co_return parseLedgerResponse(result);
}

} // namespace app::cash_reports
