#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"
#include "app/portfolio/portfolio_ports.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace app::portfolio {

// One lot of the item in the depository inventory.
struct InventoryLotRow {
    QString date;
    QString quantity = QStringLiteral("0.0");
    QString costPrice = QStringLiteral("0.0");
    QString investmentValue = QStringLiteral("0.0");
};

// One open lot of a ready-market item on leverage.
struct OpenLotRow {
    QString market;
    QString initialDate;
    QString openRate = QStringLiteral("0.0");
    QString quantity = QStringLiteral("0.0");
    QString premiumPercent = QStringLiteral("0.0");
    QString premiumRate = QStringLiteral("0.0");
    QString days = QStringLiteral("0");
    QString markup = QStringLiteral("0.0");
    QString investmentAmount = QStringLiteral("0.0");
    QString mtmAmount = QStringLiteral("0.0");
    QString releaseAmount = QStringLiteral("0.0");
    QString avgRate = QStringLiteral("0.0");
    QString initialRate = QStringLiteral("0.0");
    QString fpr = QStringLiteral("0.0");
};

// One trade row: the open position of a futures item.
struct TradeItemRow {
    QString date;
    QString quantity = QStringLiteral("0.0");
    QString price = QStringLiteral("0.0");
    QString value = QStringLiteral("0.0");
};

// "/reports/trade-item": every data row is read as each of the three row kinds; the request and
// the item decide which list means something.
struct TradeItemReport {
    bool success = false;
    QList<InventoryLotRow> inventoryLots;
    QList<OpenLotRow> openLots;
    QList<TradeItemRow> tradeRows;
    QString market;
    QStringList header;      // without "Market"
    QList<QStringList> data; // raw rows, "Market" kept; a null cell is "0.0"
    QString msg;
};

// One executed or pending order of the item.
struct ExposureDetailRow {
    QString marketCode;
    QString natureCode;
    QString volume = QStringLiteral("0");
    QString price = QStringLiteral("0.00");
};

// "/client/exposure-detail".
struct ExposureDetailResult {
    bool success = false;
    QList<ExposureDetailRow> rows;
    QString msg;
};

// Both fail (ReplyFormatError) on a wrongly typed envelope or a data row shorter than its header.
TradeItemReport parseTradeItemResponse(const QJsonObject& reply);
ExposureDetailResult parseExposureDetailResponse(const QJsonObject& reply);

// The two loads of one holding's detail.
class PortfolioItemDetailsService {
public:
    virtual ~PortfolioItemDetailsService() = default;
    virtual QCoro::Task<TradeItemReport> fetchPortfolioItemDetails(core::ApiRequestParams p) = 0;
    virtual QCoro::Task<ExposureDetailResult> fetchExposureDetail(core::ApiRequestParams p) = 0;
};

// GET of both endpoints; an HTTP client failure is logged and thrown as "PortfolioItemDetails "
// followed by its user text, everything else passes to the caller.
class PortfolioItemDetailsRepositoryImpl : public PortfolioItemDetailsService {
public:
    PortfolioItemDetailsRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<TradeItemReport> fetchPortfolioItemDetails(core::ApiRequestParams p) override;
    QCoro::Task<ExposureDetailResult> fetchExposureDetail(core::ApiRequestParams p) override;

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

struct PortfolioDetailsDeps {
    std::shared_ptr<PortfolioItemDetailsService> service;
    const SymbolDirectory* symbols = nullptr; // none: every symbol is a regular one
    core::DevLog log;
    QString tradeItemPath;                                  // prefix + "/reports/trade-item"
    QString exposurePath;                                   // prefix + "/client/exposure-detail"
    std::function<bool()> networkAvailable;                 // none: online
    std::function<void(const QString& path)> copyCookiesTo; // login cookies to an endpoint
};

// The detail of one holding of one account for the symbol position dialog: tab 0 "Inventory"
// and 1 "Open" from the trade-item report, 2 "Executed" and 3 "Pending" from the exposure
// detail. One load at a time; a tab chosen while one runs shows its cleared record.
class DPortfolioDetails : public QObject {
    Q_OBJECT
public:
    static inline const QString kNoInternet = QStringLiteral("No internet connection");
    static inline const QStringList kTabLabels = {
        QStringLiteral("Inventory"), QStringLiteral("Open"), QStringLiteral("Executed"),
        QStringLiteral("Pending")};

    explicit DPortfolioDetails(PortfolioDetailsDeps deps, QObject* parent = nullptr);

    // Before each open of the dialog: tab "Inventory", no error, empty records, then its load.
    void prepareSymbolPositionDetails(const QString& account, const QString& symbol);
    void selectSymbolPositionTab(int index);
    // The load of the current tab (awaitable for tests).
    QCoro::Task<> loadSymbolPositionTab();
    bool isSymbolPositionFuture() const;

    QString account() const { return m_account; }
    QString symbol() const { return m_symbol; }
    int tabIndex() const { return m_tab; }
    bool isBusy() const { return m_busy; }
    QString errorText() const { return m_error; }
    int resultVersion() const { return m_version; }
    const TradeItemReport& tradeItemReport() const { return m_trade; }
    const ExposureDetailResult& exposureDetail() const { return m_exposure; }

Q_SIGNALS:
    // Any of tab, busy, error or result version changed.
    void changed();

private:
    QCoro::Task<> loadItemInventoryOrOpen();
    QCoro::Task<> loadItemExecutedOrPending();
    // One load of the tab shown: keeps the reply in `target` only if it answers the same open and
    // tab; a refusal or failure goes to the error line, a failure also to the log under `logTag`.
    template <typename Reply>
    QCoro::Task<>
    loadTab(QString path, QJsonObject body, QString logTag,
            QCoro::Task<Reply> (PortfolioItemDetailsService::*fetch)(core::ApiRequestParams),
            Reply DPortfolioDetails::*target);
    bool startLoad();
    void endLoad();

    PortfolioDetailsDeps m_d;
    QString m_account, m_symbol;
    TradeItemReport m_trade;
    ExposureDetailResult m_exposure;
    int m_tab = 0;
    bool m_busy = false;
    QString m_error;
    int m_version = 0;
    quint64 m_generation = 0;
};

} // namespace app::portfolio
