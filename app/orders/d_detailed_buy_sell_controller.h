#pragma once

#include "app/research/company_data.h"

#include <QObject>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app::orders {

// The company figures the Detailed Buy / Sell panel shows next to its ticket.
struct DetailedCompanyInfo {
    research::StockQuote stock;
    research::CompanyProfile profile;
    research::KeyMetrics keyMetrics;
    QList<research::TechnicalIndicator> technicals;
    research::FundamentalsStatement fundamentals;
    research::FinancialStatement incomeQuarterly, incomeAnnual, balanceQuarterly, balanceAnnual;
    QList<research::NewsItem> news;
    QList<research::DividendPerShareEntity> dividendPerShare, profitAfterTaxation;
};
// Every figure back to its blank form ("0.00" texts, empty lists).
inline DetailedCompanyInfo emptyDetailedBuySellCompanyInfo() {
    return {};
}

// The research data sets one package level asks for ("L3": nine, "LP5": three, others none).
QStringList detailedCompanySetPaths(const QString& userLevel);

// The company data of the Detailed Buy / Sell panel's symbol. A load for the symbol already
// loaded sends nothing; a reply that arrives after the symbol changed is dropped, so a slow
// answer never puts one company's figures under another's name.
class DDetailedBuySellController : public QObject {
    Q_OBJECT
public:
    using L3Fetch =
        std::function<QCoro::Task<research::VozirodIzizeResponse>(research::VozirodIzizeRequest)>;
    using Lp5Fetch = std::function<QCoro::Task<research::VozirodIzizeLp5Response>(
        research::VozirodIzizeRequest)>;
    struct Ports {
        std::function<bool()> networkAvailable;
        std::function<QString()> userLevel;
        L3Fetch fetchL3;
        Lp5Fetch fetchLp5;
        QString url; // the company data endpoint
        std::function<void(const QString&)> log;
    };

    explicit DDetailedBuySellController(Ports ports, QObject* parent = nullptr);

    QString symbol() const { return m_symbol; }
    bool isLoading() const { return m_loading; }
    int changeCount() const { return m_changes; }
    const DetailedCompanyInfo& company() const { return m_info; }

    // Loads every data set of the user's level for a bare symbol.
    QCoro::Task<> loadDetailedCompanyData(QString symbol);

Q_SIGNALS:
    // After every finished load; the views rebuild.
    void changed();

private:
    QCoro::Task<> loadDetailedL3Set(QString symbol, QString path);
    QCoro::Task<> loadDetailedLp5Set(QString symbol, QString path);
    // One data set: fetched, dropped when the symbol changed meanwhile, failures logged, else
    // stored by its path.
    template <class Reply>
    QCoro::Task<>
    loadDetailedSet(QString symbol, QString path,
                    std::function<QCoro::Task<Reply>(research::VozirodIzizeRequest)> fetch,
                    std::function<void(const QString&, const Reply&)> store);
    void storeL3(const QString& path, const research::VozirodIzizeResponse& r);
    void storeLp5(const QString& path, const research::VozirodIzizeLp5Response& r);
    void bump();
    void log(const QString& line) const;

    Ports m_ports;
    QString m_symbol;
    bool m_loading = false;
    int m_changes = 0;
    DetailedCompanyInfo m_info;
};

} // namespace app::orders
