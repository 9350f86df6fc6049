#pragma once

#include "app/cash_reports/ledger.h"
#include "app/cash_reports/statement_widths.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace app::ui_kit::columns {
class ColumnLayoutStore;
}

namespace app::cash_reports {

// What the Account Statement stands on. A null `accounts` reads as an unloaded list (the typed
// account goes to the server, which decides); a null `layouts` keeps the widths in memory only.
struct AccountStatementDeps {
    std::shared_ptr<LedgerService> service;
    accounts::AccountCodeSource* accounts = nullptr;
    ui_kit::columns::ColumnLayoutStore* layouts = nullptr;
    core::DevLog log;
    QString path; // signed-in prefix + "/client/ledger-nature-rs"
    std::function<bool()> networkAvailable;
    std::function<void(const QString& path)> copyCookiesTo;
    // The user's stored default account, when the session record allows one.
    std::function<std::optional<QString>()> storedDefaultAccount;
    std::function<QDate()> today;
};

// The desktop Account Statement's filters, busy flag, error line, last ledger and column widths.
// It outlives its window, so reopening the panel shows the last reply.
class AccountStatementController : public QObject {
    Q_OBJECT
public:
    enum class Field { account, from, to };
    Q_ENUM(Field)
    static inline const QString kTable = QStringLiteral("accountStatement");
    static constexpr int kCustomRange = 6;

    explicit AccountStatementController(AccountStatementDeps deps, QObject* parent = nullptr);

    void startAccountStatement();
    QCoro::Task<> loadAccountStatement();

    void selectAccountStatementRange(int index);
    void toggleAccountStatementNature(int position);
    bool isAccountStatementCustomRange() const { return m_rangeIndex == kCustomRange; }
    void resizeAccountStatementColumn(const QString& title, double width);
    QStringList accountStatementSuggestions(const QString& typed) const;

    QString accountStatementFromDate() const;
    QString accountStatementToDate() const;
    static std::optional<QDate> parseTypedDate(const QString& text);
    static QString typedDateToApiDate(const QString& text);

    QString account() const { return m_account; }
    void setAccount(const QString& text) { m_account = text; }
    QString fromText() const { return m_from; }
    void setFromText(const QString& text) { m_from = text; }
    QString toText() const { return m_to; }
    void setToText(const QString& text) { m_to = text; }
    int rangeIndex() const { return m_rangeIndex; }
    const QList<bool>& natureSelection() const { return m_natures; }
    bool busy() const { return m_busy; }
    QString errorText() const { return m_error; }
    int refreshCounter() const { return m_refreshCounter; }
    const LedgerResponse& ledger() const { return m_ledger; }
    const QHash<QString, double>& columnWidths() const { return m_widths.widths(); }

Q_SIGNALS:
    // Filters, busy flag or error line changed.
    void stateChanged();
    // A new ledger arrived (refreshCounter moved).
    void rowsChanged();
    void columnWidthsChanged();
    void focusRequested(app::cash_reports::AccountStatementController::Field field, bool selectAll);

private:
    void showAccountStatementError(const QString& message, Field field);
    void applyDefaultStatementAccount();
    void setBusy(bool busy);

    AccountStatementDeps m_d;
    LedgerResponse m_ledger;
    int m_rangeIndex = kDefaultRangePreset;
    QList<bool> m_natures;
    QString m_account;
    QString m_from;
    QString m_to;
    bool m_busy = false;
    QString m_error;
    int m_refreshCounter = 0;
    StatementWidths m_widths;
    bool m_started = false;
};

} // namespace app::cash_reports
