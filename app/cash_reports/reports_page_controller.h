#pragma once

#include "app/cash_reports/reports.h"
#include "app/session/user_entity.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace app::cash_reports {

struct ReportsPagePorts {
    std::shared_ptr<ReportsService> service;
    // The accounts the user may ask for; null or unloaded refuses every account.
    const accounts::AccountCodeSource* accounts = nullptr;
    // Null: no symbol can be checked, so a typed symbol is refused.
    const portfolio::SymbolDirectory* symbols = nullptr;
    std::function<bool()> networkAvailable; // null: always online
    // The stored session record's JSON text ("user_entity"), and a stored preference text by
    // key; null reads as nothing stored.
    std::function<std::optional<QString>()> readUserEntityJson;
    std::function<std::optional<QString>(const QString& key)> readPreferenceString;
    QString path; // signed-in prefix + "/third-party/eapi"
    std::function<void(const QString& path)> copyCookiesTo;
    std::function<void(const QString&)> toast;
    std::function<void(bool shown)> loadingOverlay;
    std::function<void(const QString&)> log;
    std::function<void(const ReportAttachment&)> openViewer;
    std::function<QDateTime()> now; // null: the system clock
};

// The page set's Reports page: one report kind at a time, the dates, month or year its pickers
// wrote, and the request whose first file opens in the viewer. Every message is a toast.
class ReportsPageController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportsPageController)
public:
    explicit ReportsPageController(ReportsPagePorts ports, QObject* parent = nullptr);

    static QStringList periodLabels();
    static QStringList periodCaptions();
    static QStringList periodFormats();

    // Takes the stored session record and, when it was accepted, the user's saved default
    // account into the Account field. A record that cannot be read counts as none.
    void startReportsPageController();
    void selectReportsPageKind(ReportKind kind);
    void selectReportsPagePeriod(int index);
    void toggleReportsPageFutureSymbol();

    // The pickers: opening one writes its current value (the To box only on the day it shows);
    // every turn of the wheel writes the new one.
    void openFromPicker();
    void pickFrom(const QDate& date);
    void openToPicker();
    void pickTo(const QDate& date);
    void openMonthPicker();
    void pickMonth(const QDate& date);
    void openYearPicker();
    // Item i of the year wheel is the year i + 1.
    void pickYearItem(int item);
    int yearItemCount() const;

    bool validateReportsPage();
    QCoro::Task<> requestReportsPageReport();
    // "Generate": the checks, then the request.
    QCoro::Task<> generate();

    ReportKind selectedKind() const { return m_kind; }
    const ReportKindInfo& selectedInfo() const { return reportKindInfo(m_kind); }
    int periodIndex() const { return m_period; }
    bool includeFutureSymbol() const { return m_includeFuture; }
    QDate fromDate() const { return m_fromDate; }
    QDate toDate() const { return m_toDate; }
    QDate monthDate() const { return m_monthDate; }
    int year() const { return m_year; }

    const session::UserEntity& sessionRecord() const { return m_sessionRecord; }
    const std::optional<QString>& defaultAccount() const { return m_defaultAccount; }
    QString account() const { return m_account; }
    void setAccount(const QString& t) { m_account = t; }
    // What the account and symbol fields offer: the user's codes as the server sent them, the
    // master list's symbol codes.
    QStringList accountCodes() const;
    QStringList symbolCodes() const;
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& t) { m_symbol = t; }
    QString periodOrFrom() const { return m_periodOrFrom; }
    QString to() const { return m_to; }

    // The payload texts as the page shows them.
    ReportsPageState pageState() const;

Q_SIGNALS:
    // "ReportsPageChoiceChip": the whole form; "IsFutureSymbol": the check box alone;
    // "ReportsPageTexts": a picker wrote a text.
    void updated(const QString& id);

private:
    QDateTime now() const;
    void toast(const QString& text) const;
    void overlay(bool shown) const;
    void setPeriodOrFrom(const QString& t);
    void setTo(const QString& t);

    ReportsPagePorts m_p;
    ReportKind m_kind = ReportKind::accountLedger;
    int m_period = 0;
    QDate m_fromDate, m_toDate, m_monthDate;
    int m_year = 0;
    QString m_account, m_symbol, m_periodOrFrom, m_to;
    bool m_includeFuture = false;
    session::UserEntity m_sessionRecord;
    std::optional<QString> m_defaultAccount;
};

} // namespace app::cash_reports
