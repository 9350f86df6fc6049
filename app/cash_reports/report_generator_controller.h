#pragma once

#include "app/cash_reports/reports.h"
#include "app/cash_reports/suggestions.h"

#include <QObject>
#include <functional>
#include <memory>

namespace app::cash_reports {

struct ReportGeneratorDeps {
    std::shared_ptr<ReportsService> service;
    accounts::AccountCodeSource* accounts = nullptr;
    // Null: the symbol master cannot be read.
    const portfolio::SymbolDirectory* symbols = nullptr;
    std::function<QList<SymbolChoice>()> symbolList;
    core::DevLog log;
    QString path; // signed-in prefix + "/third-party/eapi"
    std::function<void(const QString& path)> copyCookiesTo;
    std::function<std::optional<QString>()> storedDefaultAccount;
};

// The desktop report generator ("DMiscReports"): the form, its checks and the request whose
// first PDF is handed to the preview.
class DMiscReports : public QObject {
    Q_OBJECT
public:
    enum class Field { account, symbol, from, to };
    Q_ENUM(Field)
    enum PeriodMode { monthly = 0, yearly = 1 };

    explicit DMiscReports(ReportGeneratorDeps deps, QObject* parent = nullptr);

    void loadDefaultReportAccount();
    void selectReportKind(ReportKind kind);
    void selectPeriodMode(int index);
    void toggleIncludeFutureSymbol();
    QStringList findAccountSuggestions(const QString& typed) const;
    QList<SymbolChoice> findSymbolSuggestions(const QString& typed) const;
    bool validateReportForm();
    QCoro::Task<> requestReportFile();

    QString account() const { return m_account; }
    void setAccount(const QString& t) { m_account = t; }
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& t) { m_symbol = t; }
    QString from() const { return m_from; }
    void setFrom(const QString& t) { m_from = t; }
    QString to() const { return m_to; }
    void setTo(const QString& t) { m_to = t; }
    ReportKind selectedKind() const { return m_kind; }
    int periodMode() const { return m_period; }
    bool includeFutureSymbol() const { return m_includeFuture; }
    bool busy() const { return m_busy; }
    QString errorText() const { return m_error; }
    int version() const { return m_version; }
    // The form as the payload builder reads it.
    ReportForm form() const;

Q_SIGNALS:
    // The kind or period changed: the form rebuilds.
    void formChanged();
    // Busy flag, error line or a field's text changed.
    void stateChanged();
    void focusRequested(app::cash_reports::DMiscReports::Field field);
    void reportReady(const app::cash_reports::ReportAttachment& file);

private:
    bool fail(const QString& text, Field field);

    ReportGeneratorDeps m_d;
    ReportKind m_kind = ReportKind::accountLedger;
    int m_period = monthly;
    QString m_account;
    QString m_symbol;
    QString m_from;
    QString m_to;
    bool m_includeFuture = false;
    bool m_busy = false;
    QString m_error;
    int m_version = 0;
};

} // namespace app::cash_reports
