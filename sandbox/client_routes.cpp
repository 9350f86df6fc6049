/*
 * Registers the private GET routes that tell a user which accounts they own, what an account can
 * still buy or sell, and how an item is held across those accounts. Handlers take the user id from
 * the request and let the order engine decide ownership, then combine stored cash and positions
 * with the engine's pending orders. Each handler captures the context by reference, so the context
 * must live as long as the server can call the routes. The refusal replies and the ownership check
 * sit outside the unnamed namespace, so other route files can share them.
 */
#include "sandbox/api_server.h"
#include "sandbox/market_simulator.h"
#include "sandbox/order_engine.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/seed_data.h"
#include "sandbox/storage.h"

#include <QJsonArray>

namespace sandbox {

namespace {

// Fixed notation with two decimals. Share counts pass through it too, so 150 becomes "150.00".
QString money(double v) {
    return QString::number(v, 'f', 2);
}

} // namespace

// Returns the trimmed, upper-case code when the user owns the account, otherwise an empty string.
// Callers must test for empty before using the result: " ab12 " gives "AB12" for its owner and
// nothing for anyone else.
QString ownAccount(const ApiRequest& req, SandboxContext& ctx, const QString& account) {
    const QString code = account.trimmed().toUpper();
    return ctx.engine.ownsAccount(req.userId, code) ? code : QString();
}

ApiReply accountRefused() {
    return failReply(QStringLiteral("Account Number is Invalid."));
}

// The text promises that nothing was changed, so return this only where the failed write left the
// state as it was.
ApiReply storageRefused() {
    return failReply(QStringLiteral("The back office could not store this: its database cannot "
                                    "be written. Nothing was changed; try again later."),
                     503);
}

void registerClientRoutes(ApiServer& api, SandboxContext& ctx) {
    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/client/list"), [&ctx](const ApiRequest& req) {
            return okReply({{QStringLiteral("aClientList"),
                             QJsonArray::fromStringList(ctx.engine.accountsOf(req.userId))}});
        });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/client/power"), [&ctx](const ApiRequest& req) {
            const QString client =
                ownAccount(req, ctx, req.queryValue(QStringLiteral("clientCode")));
            const QString item = req.queryValue(QStringLiteral("item")).trimmed().toUpper();
            if (client.isEmpty())
                return accountRefused();
            // Cash already promised to pending buys cannot be spent twice. The floor at zero
            // matters when they exceed the balance: 1000 in cash with 1200 pending gives 0, not
            // -200.
            const double buyAmt =
                std::max(0.0, ctx.storage.cashBalance(client) - ctx.engine.pendingBuyValue(client));
            // Stays 0 when no item is asked for; otherwise it is the REG holding less the shares
            // that pending sells already claim.
            qint64 sellQty = 0;
            if (!item.isEmpty())
                sellQty = std::max<qint64>(
                    0, ctx.storage.positionQuantity(client, QStringLiteral("REG"), item) -
                           ctx.engine.pendingSellQuantity(client, QStringLiteral("REG"), item));
            QJsonObject body{{QStringLiteral("sellQty"), money(sellQty)},
                             {QStringLiteral("lSellQty"), money(sellQty)},
                             {QStringLiteral("buyAmt"), money(buyAmt)},
                             {QStringLiteral("lBuyAmt"), money(buyAmt * 2.5)}};
            // Inserted last, so a charge whose key equals one of those above would replace that
            // value.
            for (const auto& charge : ctx.seed.charges)
                body.insert(charge.first, charge.second);
            return okReply(body);
        });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/client/item-inventory"),
        [&ctx](const ApiRequest& req) {
            const QString item = req.queryValue(QStringLiteral("item")).trimmed().toUpper();
            const QString nature = req.queryValue(QStringLiteral("nature"));
            // The nature is compared exactly as sent, so "buy" is refused, while the item was
            // upper-cased first.
            if (item.isEmpty() ||
                (nature != QLatin1String("BUY") && nature != QLatin1String("SELL")))
                return failReply(QStringLiteral("item and a nature of BUY or SELL are required"),
                                 400);
            // A negative index means an unknown symbol and has to be ruled out before it is used
            // to index the symbol list.
            const int at = ctx.market.indexOf(QStringLiteral("REG"), item);
            if (at < 0)
                return failReply(QStringLiteral("Unknown symbol ") + item.left(16));
            const SymbolState& s = ctx.market.symbols()[at];
            QList<QJsonArray> rows;
            for (const QString& client : ctx.engine.accountsOf(req.userId)) {
                const qint64 held =
                    ctx.storage.positionQuantity(client, QStringLiteral("REG"), item);
                // A SELL listing leaves out accounts with nothing to sell. A BUY listing keeps
                // every account, even with a zero holding.
                if (nature == QLatin1String("SELL") && held <= 0)
                    continue;
                // Remains 0 when the account has no REG position in the item.
                double avg = 0;
                for (const Position& p : ctx.storage.positions(client))
                    if (p.symbol == item && p.market == QLatin1String("REG"))
                        avg = p.averagePrice;
                const qint64 pendingSell =
                    ctx.engine.pendingSellQuantity(client, QStringLiteral("REG"), item);
                // Cells are matched to the column names below by position, so both lists must
                // change together. Holding 100 with 30 in pending sells gives 70 available for
                // sale; at a last price of 52 and an average of 50 the unrealized gain is 200. The
                // cash cell has no floor at zero here, unlike the buying power above.
                rows.append(QJsonArray{
                    client, item, held, 0, 0, s.last, 0, pendingSell, held,
                    std::max<qint64>(0, held - pendingSell), 0, held * (s.last - avg),
                    ctx.storage.cashBalance(client) - ctx.engine.pendingBuyValue(client)});
            }
            return okReply(
                table({QStringLiteral("client_code"), QStringLiteral("item_symbol"),
                       QStringLiteral("cdc_qty"), QStringLiteral("open_pos_qty"),
                       QStringLiteral("cur_qty"), QStringLiteral("market_rate"),
                       QStringLiteral("pending_buy_qty"), QStringLiteral("pending_sell_qty"),
                       QStringLiteral("net_qty"), QStringLiteral("avai_for_sell"),
                       QStringLiteral("realized_gain_loss"),
                       QStringLiteral("unrealized_mtm_amount"), QStringLiteral("available_cash")},
                      rows));
        });
}

} // namespace sandbox
