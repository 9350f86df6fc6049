/*
 * Fetches the exchange reference lists over REST and writes them into tables owned by someone
 * else. Each load follows the same path: give up when offline, await the reply, check that the
 * loader still exists, parse, check the reply's own success flag, and only then replace the table.
 * A failed load therefore leaves the previous table in place. Market types come first, because the
 * symbol list and the cap and lock prices are parsed with them.
 */
#include "app/watch/reference_data_loader.h"

#include <QJsonDocument>
#include <QPointer>

namespace app::watch {

ReferenceDataLoader::ReferenceDataLoader(ReferenceLoads loads, WatchNotifier& notifier,
                                         WatchEndpoints endpoints, SymbolMaster& master,
                                         CapLockTable& capLock, WatchLogFn log, QObject* parent)
    : QObject(parent)
    , m_loads(std::move(loads))
    , m_notifier(notifier)
    , m_endpoints(std::move(endpoints))
    , m_master(master)
    , m_capLock(capLock)
    , m_log(log ? std::move(log) : defaultWatchLog()) {}

QCoro::Task<bool> ReferenceDataLoader::loadMarketTypes() {
    if (!m_loads.online())
        co_return false;
    // The loader can be destroyed while the request is suspended. The guard lives in the coroutine
    // frame, so it can still be tested afterwards, before any member is touched.
    QPointer<ReferenceDataLoader> self(this);
    // A named request: braced temporaries inside a co_await are not safe with this compiler.
    const core::ApiRequestParams request{
        m_endpoints.publicPrefix + QStringLiteral("/exchange/market-types"), std::nullopt};
    const QJsonObject reply = co_await m_loads.marketTypes(request);
    if (!self)
        co_return false;
    QString error;
    const auto parsed = marketTypesFromResponse(reply, &error);
    // Two kinds of failure are kept apart: a reply that cannot be parsed is logged and shown with
    // the parser's error, while a readable refusal shows the server's own message.
    if (!parsed) {
        m_log(QStringLiteral("MarketType ") + error);
        m_notifier.showToast(QStringLiteral("MarketType ") + error);
        co_return false;
    }
    if (!parsed->success) {
        m_notifier.showToast(QStringLiteral("MarketType ") + parsed->msg);
        co_return false;
    }
    m_master.setMarketTypes(*parsed);
    co_return true;
}

QCoro::Task<bool> ReferenceDataLoader::loadSymbolList(SymbolListTexts texts) {
    if (!m_loads.online())
        co_return false;
    QPointer<ReferenceDataLoader> self(this);
    const core::ApiRequestParams request{
        m_endpoints.publicPrefix + QStringLiteral("/exchange/item-list"), std::nullopt};
    const QJsonObject reply = co_await m_loads.symbolList(request);
    if (!self)
        co_return false;
    // Runs for every reply that arrives, before parsing, so it does not mean success; the failed
    // callback may still follow.
    if (texts.replyArrived)
        texts.replyArrived();
    QString error;
    // Reads the market types as they are at this moment, after the await, so types loaded while
    // the request was under way are used.
    const auto parsed =
        symbolListFromResponse(reply, m_master.marketTypes(), m_endpoints.apiBaseUrl,
                               m_master.unknownMarkets(), m_log, &error);
    if (!parsed) {
        if (texts.failed)
            texts.failed();
        m_log(texts.unreadableLog + error);
        m_notifier.showToast(texts.unreadableToast + error);
        co_return false;
    }
    // The whole reply as it came, for diagnosing a list the user reports as wrong.
    m_log(QStringLiteral("PellowSymbolList ") +
          QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    if (!parsed->success) {
        if (texts.failed)
            texts.failed();
        m_notifier.showToast(texts.refusedToast + parsed->msg);
        co_return false;
    }
    // The table is replaced before the signal, so slots that read the master list already see the
    // new one.
    m_master.setSymbolList(*parsed);
    Q_EMIT symbolListLoaded();
    co_return true;
}

QCoro::Task<bool> ReferenceDataLoader::loadCapLockRates() {
    if (!m_loads.online())
        co_return false;
    QPointer<ReferenceDataLoader> self(this);
    const core::ApiRequestParams request{
        m_endpoints.publicPrefix + QStringLiteral("/exchange/cap-lock-rs"), std::nullopt};
    const QJsonObject reply = co_await m_loads.capLockRates(request);
    if (!self)
        co_return false;
    QString error;
    const auto parsed = capLockRatesFromResponse(reply, m_master.marketTypes(), &error);
    if (!parsed) {
        m_log(QStringLiteral("CapLockRS ") + error);
        m_notifier.showToast(QStringLiteral("CapLockRS ") + error);
        co_return false;
    }
    if (!parsed->success) {
        m_notifier.showToast(QStringLiteral("CapLockRS ") + parsed->msg);
        co_return false;
    }
    m_capLock.setRates(*parsed);
    co_return true;
}

// Stores nothing: the sets go to the caller, and nullopt stands for offline, a destroyed loader,
// an unreadable reply or a refusal. The last two are only logged, with no toast.
QCoro::Task<std::optional<CapWatchSets>> ReferenceDataLoader::loadCapWatch() {
    if (!m_loads.online())
        co_return std::nullopt;
    QPointer<ReferenceDataLoader> self(this);
    const core::ApiRequestParams request{
        m_endpoints.publicPrefix + QStringLiteral("/exchange/feed-by-watch-type?feedType=C"),
        std::nullopt};
    const QJsonObject reply = co_await m_loads.capWatch(request);
    if (!self)
        co_return std::nullopt;
    QString error;
    const auto parsed = capWatchItemsFromResponse(reply, m_endpoints.apiBaseUrl, &error);
    if (!parsed) {
        m_log(QStringLiteral("DWatchList capwatch ") + error);
        co_return std::nullopt;
    }
    if (!parsed->success) {
        m_log(QStringLiteral("DWatchList capwatch: ") + parsed->msg);
        co_return std::nullopt;
    }
    co_return splitCapWatch(*parsed);
}

// Runs the loads one after another, not in parallel, since the later two parse with the market
// types. Their results are ignored, so a failed load does not stop the next one.
QCoro::Task<> ReferenceDataLoader::loadAll() {
    QPointer<ReferenceDataLoader> self(this);
    co_await loadMarketTypes();
    // Each awaited load may end because the loader was destroyed, so the guard is tested before
    // another member coroutine is started.
    if (!self)
        co_return;
    co_await loadSymbolList();
    if (!self)
        co_return;
    co_await loadCapLockRates();
}

} // namespace app::watch
