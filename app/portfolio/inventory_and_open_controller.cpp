/*
 * Loads the trade-item report or the exposure detail of one holding for its tabs, and supplies the
 * number and filter helpers for the grids. Each loader first asks accountForLoad, which checks the
 * account and raises the overlay, then builds a request from the current item and tab. The shared
 * load template awaits the service, lowers the overlay, stores the reply and emits updated. Tabs 0
 * and 1 share m_trade, and the later tabs share m_exposure, so switching tabs clears the report
 * before reloading it.
 */
#include "app/portfolio/inventory_and_open_controller.h"

#include "app/core/format/number_format.h"
#include "app/portfolio/reply_fields.h"

#include <QPointer>
#include <QRegularExpression>

namespace app::portfolio {

InventoryAndOpenController::InventoryAndOpenController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {}

void InventoryAndOpenController::startPortfolioDetails(const QString& argument) {
    // "FUT_ABC" gives "ABC"; a text without "_" is taken whole.
    m_item = argument.section(QLatin1Char('_'), -1);
    loadInventoryAndOpen();
}

void InventoryAndOpenController::loading(bool on) const {
    if (m_d.showLoading)
        m_d.showLoading(on);
}

std::optional<QString> InventoryAndOpenController::accountForLoad() {
    // Being offline ends the load without a toast here. A missing isOnline counts as online,
    // whereas a missing isOwnAccount refuses the load.
    if (m_d.isOnline && !m_d.isOnline())
        return std::nullopt;
    const QString account = m_d.account ? m_d.account().trimmed() : QString();
    if (account.isEmpty() || !m_d.isOwnAccount || !m_d.isOwnAccount(account)) {
        loading(false);
        if (m_d.toast)
            m_d.toast(QStringLiteral("Account Number is required."));
        return std::nullopt;
    }
    // Raised only once the checks have passed; from here on load() is responsible for lowering it.
    loading(true);
    return account;
}

template <typename Reply>
QCoro::Task<> InventoryAndOpenController::load(
    QString path, QJsonObject body, QString name,
    QCoro::Task<Reply> (PortfolioItemDetailsService::*fetch)(core::ApiRequestParams),
    Reply InventoryAndOpenController::*target, QStringList views) {
    QPointer<InventoryAndOpenController> self(this);
    auto service = m_d.service;
    // The copied callbacks and the shared service pointer outlive the controller, so the overlay
    // can still be lowered and a failure reported if it is destroyed during the await. That is why
    // the overlay is handled before self is tested.
    const Deps d = m_d;
    try {
        core::ApiRequestParams p{path, std::move(body)};
        Reply reply = co_await ((*service).*fetch)(std::move(p));
        if (d.showLoading)
            d.showLoading(false);
        if (!self)
            co_return;
        if (!reply.success) {
            if (d.toast)
                d.toast(name + u' ' + reply.msg);
            co_return;
        }
        // Touching members is allowed only after the self test above. A refused reply never gets
        // here, so the target keeps what it held.
        this->*target = std::move(reply);
        Q_EMIT updated(views);
    } catch (const std::exception& e) {
        if (d.showLoading)
            d.showLoading(false);
        if (d.log)
            d.log(name + QLatin1String("Controller ") + failureText(e));
        if (d.toast)
            d.toast(name + u' ' + failureText(e));
    }
}

QCoro::Task<> InventoryAndOpenController::loadInventoryAndOpen() {
    const auto account = accountForLoad();
    if (!account)
        co_return;
    // The arguments are built first: a braced list inside the awaited call trips the compiler.
    QJsonObject body{
        {QStringLiteral("clientCode"), *account},
        {QStringLiteral("type"), m_tab == 0 ? QStringLiteral("CDC") : QStringLiteral("OPEN")},
        {QStringLiteral("item"), m_item}};
    QStringList views{kButtonsView};
    // The controller may be gone when this await returns, so code added after it must not use
    // members without a guard of its own.
    co_await load(m_d.tradeItemPath, std::move(body), QStringLiteral("InventoryAndOpen"),
                  &PortfolioItemDetailsService::fetchPortfolioItemDetails,
                  &InventoryAndOpenController::m_trade, std::move(views));
}

QCoro::Task<> InventoryAndOpenController::loadExecutedAndPendingOrders() {
    const auto account = accountForLoad();
    if (!account)
        co_return;
    QJsonObject body{
        {QStringLiteral("clientCode"), *account},
        {QStringLiteral("mode"), m_tab == 2 ? QStringLiteral("E") : QStringLiteral("O")},
        {QStringLiteral("mktType"), isFutureItem() ? QStringLiteral("FUT") : QStringLiteral("REG")},
        {QStringLiteral("symbol"), m_item}};
    QStringList views{kButtonsView, kOrdersView};
    co_await load(m_d.exposurePath, std::move(body), QStringLiteral("ExecutedAndPending"),
                  &PortfolioItemDetailsService::fetchExposureDetail,
                  &InventoryAndOpenController::m_exposure, std::move(views));
}

void InventoryAndOpenController::selectPortfolioDetailsTab(int index) {
    // Choosing the current tab again does nothing, so it does not serve as a reload.
    if (index == m_tab || index < 0 || index >= tabLabels().size())
        return;
    // The loaders read the tab when they build their request: it is set first.
    m_tab = index;
    if (index >= 2) {
        // Emptied first so that the other tab's rows, held in the same member, do not stay under
        // the new tab while its reply is pending.
        m_exposure = ExposureDetailResult{};
        loadExecutedAndPendingOrders();
    } else {
        m_trade = TradeItemReport{};
        loadInventoryAndOpen();
    }
    Q_EMIT updated({kButtonsView});
}

} // namespace app::portfolio

namespace app::portfolio {

// For (10, 100) and (30, 200) the quantity is 40, the amount 7000 and the average 175. Quantities
// of 10 and -10 leave no average, but the amount is still reported.
DetailsTotals detailsTotals(const QList<QPair<QString, QString>>& quantityAndPrice) {
    DetailsTotals t;
    for (const auto& [q, p] : quantityAndPrice) {
        const double quantity = core::parseDecimalLenient(q).value_or(0);
        t.quantity += quantity;
        t.amount += quantity * core::parseDecimalLenient(p).value_or(0);
    }
    if (t.quantity != 0)
        t.averagePrice = t.amount / t.quantity;
    return t;
}

int detailsGridHeight(int rows) {
    // 8 rows give 360 and 9 give 380, so the ninth adds only half a row.
    return rows <= 8 ? (rows + 1) * 40 : int((rows + 0.5) * 40);
}

QString detailsNumberText(const QString& text, bool amount) {
    // Parsing serves only as a test; the formatter receives the original text.
    if (!core::parseDecimalLenient(text))
        return text;
    return amount ? core::formatAmount(text) : core::formatQuantity(text);
}

QString openLotCellText(const QString& raw) {
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    // Letters are tested before the point, so "1.5A" stays as it is, while "2.50" takes the amount
    // form and "1500" the quantity form.
    if (raw.contains(letter))
        return raw;
    return detailsNumberText(raw, raw.contains(QLatin1Char('.')));
}

QList<ExposureDetailRow> ordersOfSide(const QList<ExposureDetailRow>& rows, bool buy) {
    static const QStringList buys{QStringLiteral("BUY"), QStringLiteral("LBUY")};
    static const QStringList sells{QStringLiteral("SELL"), QStringLiteral("LSELL"),
                                   QStringLiteral("SHORT SELL")};
    QList<ExposureDetailRow> out;
    for (const ExposureDetailRow& r : rows) {
        // The match is exact and case-sensitive, and the incoming order is kept.
        if ((buy ? buys : sells).contains(r.natureCode))
            out.append(r);
    }
    return out;
}

} // namespace app::portfolio
