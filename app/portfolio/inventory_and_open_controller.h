#pragma once

#include "app/portfolio/portfolio_item_details.h"

#include <QObject>
#include <QPair>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::portfolio {

// The page set's Portfolio Details: the four tabs of one holding of the portfolio page's account
// ("Inventory" and "Open" from the trade-item report, "Executed" and "Pending" from the exposure
// detail), with the loading overlay and toasts. Overlapping loads all run; the last reply stays.
class InventoryAndOpenController : public QObject {
    Q_OBJECT
public:
    static inline const QString kButtonsView = QStringLiteral("portfolio_details_buttons");
    static inline const QString kOrdersView = QStringLiteral("executed_pending_view");

    struct Deps {
        std::shared_ptr<PortfolioItemDetailsService> service;
        QString tradeItemPath;
        QString exposurePath;
        std::function<bool()> isOnline;
        std::function<QString()> account; // the portfolio page's account field
        std::function<bool(const QString&)> isOwnAccount;
        std::function<bool(const QString&)> isFutureSymbol;
        std::function<void(bool)> showLoading;
        std::function<void(const QString&)> toast;
        std::function<void(const QString&)> log;
    };

    explicit InventoryAndOpenController(Deps deps, QObject* parent = nullptr);

    static const QStringList& tabLabels() { return DPortfolioDetails::kTabLabels; }

    // `argument` is "FUT_" or "REG_" + symbol: the item is what follows the last "_".
    void startPortfolioDetails(const QString& argument);
    QCoro::Task<> loadInventoryAndOpen();
    QCoro::Task<> loadExecutedAndPendingOrders();
    void selectPortfolioDetailsTab(int index);

    int tabIndex() const { return m_tab; }
    QString item() const { return m_item; }
    bool isFutureItem() const { return m_d.isFutureSymbol && m_d.isFutureSymbol(m_item); }
    const TradeItemReport& tradeItemReport() const { return m_trade; }
    const ExposureDetailResult& exposureDetail() const { return m_exposure; }

Q_SIGNALS:
    void updated(const QStringList& ids);

private:
    // The trimmed account when the load may go ahead; the overlay and toast otherwise.
    std::optional<QString> accountForLoad();
    void loading(bool on) const;
    // One load: the reply kept in `target` and `views` refreshed on success; a refusal or
    // failure toasted with `name` (and a failure logged with `name` + "Controller ").
    template <typename Reply>
    QCoro::Task<>
    load(QString path, QJsonObject body, QString name,
         QCoro::Task<Reply> (PortfolioItemDetailsService::*fetch)(core::ApiRequestParams),
         Reply InventoryAndOpenController::*target, QStringList views);

    Deps m_d;
    QString m_item;
    TradeItemReport m_trade;
    ExposureDetailResult m_exposure;
    int m_tab = 0;
};

} // namespace app::portfolio

namespace app::portfolio {

// The totals under a details grid, over (quantity, price) texts; an unparsable or empty text
// counts as 0. The average is the quantity-weighted price, none when the quantities sum to 0.
struct DetailsTotals {
    double quantity = 0;
    std::optional<double> averagePrice;
    double amount = 0;
};
DetailsTotals detailsTotals(const QList<QPair<QString, QString>>& quantityAndPrice);

// A details grid box: (n + 1) rows of 40 for up to 8 rows, (n + 0.5) from 9 on.
int detailsGridHeight(int rows);

// A number cell of the grids: the amount or quantity form; a text that is no number as it is.
QString detailsNumberText(const QString& text, bool amount);

// An open-lot cell: with a "." the amount form, without any letter the quantity form, else as is.
QString openLotCellText(const QString& raw);

// The executed or pending orders of one side: "BUY" and "LBUY", or "SELL", "LSELL" and
// "SHORT SELL"; other natures are in neither.
QList<ExposureDetailRow> ordersOfSide(const QList<ExposureDetailRow>& rows, bool buy);

} // namespace app::portfolio
