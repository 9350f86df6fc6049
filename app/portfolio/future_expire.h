#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/portfolio/text_grid.h"

#include <QObject>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app::portfolio {

// One client's futures item of "/exchange/item-fut-expire"; every value as the server's text.
struct FutureExpireRow {
    QString clientCode{};
    QString itemSymbol{};
    QString expiryDays{};
    QString lastTradingDate{};
    QString cdcQty{};
    QString openPosQty{};
    QString currentQty{};
    QString netQty{};
};

struct FutureExpireResult {
    bool success = false;
    QList<FutureExpireRow> rows;
    QString msg;
};

// The futures that expire within this many days are listed.
inline constexpr auto kFutureExpireDays = "10";

FutureExpireResult parseFutureExpireResponse(const QJsonObject& reply);

// GET /exchange/item-fut-expire?numberOfDays=10.
class FutureExpireRepositoryImpl {
public:
    FutureExpireRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<FutureExpireResult> get(core::ApiRequestParams p);

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

const QList<TextGridColumn>& futureExpireColumns();
// Days left 3 or fewer are a loss tone, 4 to 7 a warning; a text that is no whole number plain.
CellTone expiryDaysTone(const QString& days);
TextGridRow futureExpireCells(const FutureExpireRow& row);

// The summary bar's figures.
struct FutureExpireTotals {
    int positions = 0;
    int clients = 0;
    QString totalNetQty; // formatted
};
FutureExpireTotals futureExpireTotals(const QList<FutureExpireRow>& rows);

struct FutureExpireDeps {
    std::function<QCoro::Task<FutureExpireResult>(core::ApiRequestParams)> fetch; // the use case
    QString path; // prefix + /exchange/item-fut-expire
    std::function<bool()> networkAvailable;
    std::function<void(const QString& path)> copyCookiesTo;
    ui_kit::columns::ColumnLayoutStore* layouts = nullptr;
    core::DevLog log;
};

// The dealer's futures near expiry: loaded once per opening of the panel.
class FutureExpireController : public TextGridListController {
    Q_OBJECT
public:
    static inline const QString kTableKey = QStringLiteral("futureExpire");
    static inline const QString kNone = QStringLiteral("No futures expiring within 10 days");
    static inline const QString kLoading = QStringLiteral("Loading…");

    explicit FutureExpireController(FutureExpireDeps deps, QObject* parent = nullptr);

    const FutureExpireResult& result() const { return m_result; }
    bool isLoading() const { return busy(); }
    bool hasLoaded() const { return m_hasLoaded; }
    // What an empty body says: nothing while loading (a spinner), else one of the texts above.
    QString emptyText() const;

    QCoro::Task<> loadFutureExpiry();

private:
    FutureExpireDeps m_d;
    FutureExpireResult m_result;
    bool m_hasLoaded = false;
};

} // namespace app::portfolio
