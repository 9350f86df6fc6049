/*
 * Asks the REST server for a client's buying power and for the list of client codes, and hands
 * each answer to a callback. Each public fetch starts a coroutine that builds its path from the
 * shared prefix, awaits the reply, sorts refusals from unreadable replies and then calls done
 * once. The buying power can come through an injected loader instead of the API.
 */
#include "app/orders/rest_buying_power_source.h"

#include <QJsonArray>
#include <QPointer>
#include <QUrl>

namespace app::orders {

RestBuyingPowerSource::RestBuyingPowerSource(watch::WatchApi& api, QString privatePrefix,
                                             QObject* parent)
    : QObject(parent)
    , m_api(api)
    , m_prefix(std::move(privatePrefix)) {}

bool RestBuyingPowerSource::isNetworkAvailable() const {
    return m_api.isNetworkAvailable();
}

QString RestBuyingPowerSource::powerPath(const Request& request) const {
    // Every value is percent-encoded: a typed symbol can never add a parameter.
    return m_prefix + QStringLiteral("/client/power?item=") +
           QString::fromLatin1(QUrl::toPercentEncoding(request.symbol)) +
           QStringLiteral("&clientCode=") +
           QString::fromLatin1(QUrl::toPercentEncoding(request.account));
}

QString RestBuyingPowerSource::listPath() const {
    return m_prefix + QStringLiteral("/client/list");
}

void RestBuyingPowerSource::fetchBuyingPower(const Request& request, Done done) {
    runPower(request, std::move(done));
}

void RestBuyingPowerSource::fetchAccountCodes(
    std::function<void(const std::optional<QStringList>&, const QString&)> done) {
    runList(std::move(done));
}

// The parameters are taken by value because the coroutine outlives the call that started it: a
// reference to the caller's request could dangle after the first co_await.
QCoro::Task<> RestBuyingPowerSource::runPower(Request request, Done done) {
    QPointer<RestBuyingPowerSource> self(this);
    std::optional<BuyingPowerEntity> power;
    if (m_powerFetch) {
        auto task = m_powerFetch({powerPath(request), std::nullopt});
        power = co_await std::move(task);
    } else {
        const QJsonObject reply = co_await m_api.get(powerPath(request));
        if (reply.value(QStringLiteral("success")).toBool()) {
            power = parseBuyingPower(reply);
        } else {
            // A refusal is told by its message, whatever else the reply lacks.
            power = BuyingPowerEntity();
            power->msg = reply.value(QStringLiteral("msg")).toString();
        }
    }
    // Members may be gone once an await returns, so this test precedes the callback.
    if (!self)
        co_return;
    // A refusal is the record itself: the caller writes its own prefix before the server's
    // message, which stays as the server wrote it.
    if (!power) {
        done(request, std::nullopt, QStringLiteral("BuyingPower unreadable reply"));
        co_return;
    }
    done(request, power, QString());
}

QCoro::Task<> RestBuyingPowerSource::runList(
    std::function<void(const std::optional<QStringList>&, const QString&)> done) {
    QPointer<RestBuyingPowerSource> self(this);
    const QJsonObject reply = co_await m_api.get(listPath());
    if (!self)
        co_return;
    // A missing or non-boolean "success" also counts as a refusal. Here the refusal travels as the
    // error text, not as a record.
    if (!reply.value(QStringLiteral("success")).toBool()) {
        done(std::nullopt, reply.value(QStringLiteral("msg")).toString());
        co_return;
    }
    const QJsonValue list = reply.value(QStringLiteral("aClientList"));
    if (!list.isArray()) {
        done(std::nullopt, QStringLiteral("ClientList unreadable reply"));
        co_return;
    }
    QStringList codes;
    for (const QJsonValue& v : list.toArray()) {
        // An entry that is not a string reads as empty and is skipped: " ab1 ", "AB1" and 7 leave
        // the single code "AB1".
        const QString code = v.toString().trimmed().toUpper();
        if (!code.isEmpty() && !codes.contains(code))
            codes.append(code);
    }
    done(codes, QString());
}

} // namespace app::orders
