/*
 * Declares the state and operations behind the Transaction Statement, with its collaborators
 * passed in as one struct. Views write the filter texts through plain setters, start a load, and
 * read everything back through getters when a signal arrives. stateChanged covers filters, error
 * and loading, rowsChanged a new reply, and columnWidthsChanged the grid. The collaborators held
 * as raw pointers are not owned here.
 */
#pragma once

#include "app/accounts/account_codes.h"
#include "app/cash_reports/statement_widths.h"
#include "app/cash_reports/suggestions.h"
#include "app/cash_reports/transaction_statement.h"

#include <QDate>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace app::cash_reports {

// The callbacks and the accounts pointer are optional: the controller tests each before use. The
// service is needed as soon as a request is sent.
struct TransactionStatementDeps {
    std::shared_ptr<TransactionStatementService> service;
    accounts::AccountCodeSource* accounts = nullptr;
    ui_kit::columns::ColumnLayoutStore* layouts = nullptr;
    std::function<QList<SymbolChoice>()> symbolList;
    core::DevLog log;
    QString path; // signed-in prefix + "/exchange/trade-detail"
    // Left unset, the network is taken as available.
    std::function<bool()> networkAvailable;
    // Called with the request path just before each load checks the network.
    std::function<void(const QString& path)> copyCookiesTo;
    // May return nothing, return an empty text or throw; each case falls back to the account list.
    std::function<std::optional<QString>()> storedDefaultAccount;
    // Replaces the system date when set, which makes the initial period predictable.
    std::function<QDate()> today;
};

// The desktop Transaction Statement: account, symbol, dates and sides, the trades of the last
// load and the grid's widths. It outlives its window.
class TransactionStatementController : public QObject {
    Q_OBJECT
public:
    // Names the input that a focus request is meant for.
    enum class Field { account, from, to };
    Q_ENUM(Field)
    static inline const QString kTable = QStringLiteral("transactionStatement");

    explicit TransactionStatementController(TransactionStatementDeps deps,
                                            QObject* parent = nullptr);

    // Fills the defaults once; later calls do nothing.
    void startTransactionStatement();
    QCoro::Task<> loadTransactionStatement();
    void toggleBuySide();
    void toggleSellSide();
    QString tradeSideFilter() const;
    static std::optional<QDate> parseStatementDate(const QString& text);
    static QString toTradeDetailApiDate(const QString& text);
    QStringList accountSuggestions(const QString& typed) const;
    QList<SymbolChoice> symbolSuggestions(const QString& typed) const;
    void resizeColumn(const QString& title, double width);

    QString account() const { return m_account; }
    // The setters store the text without a signal, so a view that binds its fields to them does
    // not trigger its own redraw.
    void setAccount(const QString& t) { m_account = t; }
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& t) { m_symbol = t; }
    QString fromText() const { return m_from; }
    void setFromText(const QString& t) { m_from = t; }
    QString toText() const { return m_to; }
    void setToText(const QString& t) { m_to = t; }
    bool buySelected() const { return m_buy; }
    bool sellSelected() const { return m_sell; }
    bool loading() const { return m_loading; }
    QString errorText() const { return m_error; }
    // Grows by one with each successful load, so a reader can tell a new reply from the one it has
    // seen.
    int version() const { return m_version; }
    // The reference shows the current reply, and the next successful load replaces its content.
    const TradeDetailResponse& reply() const { return m_reply; }
    const QHash<QString, double>& columnWidths() const { return m_widths.widths(); }

Q_SIGNALS:
    void stateChanged();
    void rowsChanged();
    void columnWidthsChanged();
    // The enum is written with its full namespace because Qt's meta-object system identifies
    // signal parameters by the type name as spelled.
    void focusRequested(app::cash_reports::TransactionStatementController::Field field,
                        bool selectAll);

private:
    void resolveDefaultAccount();
    void showStatementFieldError(const QString& message, Field field);
    void setLoading(bool loading);
    QStringList accountCodes() const;

    // Must stay above m_widths, whose construction reads the layouts pointer from here.
    TransactionStatementDeps m_d;
    TradeDetailResponse m_reply;
    QString m_account;
    QString m_symbol;
    QString m_from;
    QString m_to;
    // Both sides start selected, which tradeSideFilter treats as no filter.
    bool m_buy = true;
    bool m_sell = true;
    bool m_loading = false;
    QString m_error;
    int m_version = 0;
    StatementWidths m_widths;
    bool m_started = false;
};

} // namespace app::cash_reports
