/*
 * Answers the read-only lookups a client makes (market types, symbols, sectors, company names,
 * price limits and the cap watch) and lets a signed-in user read and save preferences. The public
 * handlers turn seed data or live market state into rows, and table() joins those rows with their
 * column names for okReply(). The two private handlers go to storage under the request's userId. A
 * refused or failed request leaves through failReply() with a status code.
 */
#include "sandbox/api_server.h"
#include "sandbox/market_simulator.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/seed_data.h"
#include "sandbox/storage.h"

#include <QJsonArray>

namespace sandbox {

namespace {

// Symbols within this fraction of their cap or lock count as sitting there for the cap watch.
constexpr double kCapWatchNear = 0.005;

} // namespace

// The handlers keep a reference to ctx and read it when a request arrives, not at registration. So
// ctx must outlive the handlers held by api, and price replies follow the simulator as it moves.
void registerReferenceRoutes(ApiServer& api, SandboxContext& ctx) {
    api.addPublic(
        QStringLiteral("GET"), QStringLiteral("/exchange/market-types"), [&ctx](const ApiRequest&) {
            QList<QJsonArray> rows;
            for (const auto& mt : ctx.seed.marketTypes)
                rows.append(QJsonArray{mt.first, mt.second});
            return okReply(
                table({QStringLiteral("market_type"), QStringLiteral("market_code")}, rows));
        });

    api.addPublic(
        QStringLiteral("GET"), QStringLiteral("/exchange/item-list"), [&ctx](const ApiRequest&) {
            // Cells are matched to column names by position only, so a cell added or moved here
            // needs the same change in the name lists below. The market_code column carries the
            // result of marketTypeOf(), not s.market itself.
            QList<QJsonArray> symbols, sectors, items;
            for (const SeedSymbol& s : ctx.seed.symbols)
                symbols.append(QJsonArray{ctx.seed.marketTypeOf(s.market), s.symbol, s.sector,
                                          s.cot, s.security, s.shariah});
            for (const auto& sec : ctx.seed.sectors)
                sectors.append(QJsonArray{sec.first, sec.second});
            for (const auto& c : ctx.seed.companies)
                items.append(QJsonArray{c.first, c.second});
            return okReply(
                {{QStringLiteral("symbolInfo"),
                  table({QStringLiteral("market_code"), QStringLiteral("symbol_code"),
                         QStringLiteral("sector_code"), QStringLiteral("cot_status"),
                         QStringLiteral("security_status"), QStringLiteral("sharia_comp_status")},
                        symbols)},
                 {QStringLiteral("sectorInfo"),
                  table({QStringLiteral("sector_code"), QStringLiteral("sector_name")}, sectors)},
                 {QStringLiteral("itemInfo"),
                  table({QStringLiteral("symbol_code"), QStringLiteral("symbol_name")}, items)}});
        });

    api.addPublic(
        QStringLiteral("GET"), QStringLiteral("/exchange/cap-lock-rs"), [&ctx](const ApiRequest&) {
            QList<QJsonArray> rows;
            for (const SymbolState& s : ctx.market.symbols())
                rows.append(QJsonArray{ctx.seed.marketTypeOf(s.seed.market), s.seed.symbol,
                                       formatPrice(s.upper), formatPrice(s.lower)});
            return okReply(table({QStringLiteral("market_code"), QStringLiteral("symbol_code"),
                                  QStringLiteral("uval"), QStringLiteral("lval")},
                                 rows));
        });

    api.addPublic(
        QStringLiteral("GET"), QStringLiteral("/exchange/feed-by-watch-type"),
        [&ctx](const ApiRequest& req) {
            // The comparison is exact and case-sensitive: "c" is refused with 400 just as an
            // unknown type is.
            if (req.queryValue(QStringLiteral("feedType")) != QLatin1String("C"))
                return failReply(QStringLiteral("Unsupported feedType"), 400);
            QList<QJsonArray> rows;
            for (const SymbolState& s : ctx.market.symbols()) {
                QString type;
                // With an upper limit of 110.00 the watch begins at 109.45 (110 * 0.995), and with
                // a lower limit of 90.00 it ends at 90.45 (90 * 1.005). The upper test comes
                // first, so in a band narrow enough for both to hold the symbol is listed once, as
                // "U".
                if (s.last >= s.upper * (1 - kCapWatchNear))
                    type = QStringLiteral("U");
                else if (s.last <= s.lower * (1 + kCapWatchNear))
                    type = QStringLiteral("L");
                // An empty type means the price is near neither limit, and the symbol is left out.
                if (type.isEmpty())
                    continue;
                rows.append(QJsonArray{s.seed.symbol, QString::number(s.lastVolume),
                                       formatPrice(s.last), QString::number(s.volume), type});
            }
            return okReply(table({QStringLiteral("symbol_code"), QStringLiteral("volume"),
                                  QStringLiteral("price"), QStringLiteral("total_traded_volme"),
                                  QStringLiteral("feed_type")},
                                 rows));
        });

    api.addPrivate(QStringLiteral("GET"), QStringLiteral("/user/preference"),
                   [&ctx](const ApiRequest& req) {
                       const QString name = req.queryValue(QStringLiteral("propertyName"));
                       // A name of 64 characters passes and one of 65 does not. The PUT handler
                       // keeps the same limit, so a name it accepts can also be asked for here;
                       // change both together.
                       if (name.isEmpty() || name.size() > 64)
                           return failReply(QStringLiteral("propertyName is required"), 400);
                       QString value;
                       // When the read returns false the reply is still a success, with a single
                       // space as its data.
                       if (!ctx.storage.readPreference(req.userId, name, value))
                           value = QStringLiteral(" ");
                       return okReply({{QStringLiteral("data"), value}});
                   });

    api.addPrivate(
        QStringLiteral("PUT"), QStringLiteral("/user/preference"), [&ctx](const ApiRequest& req) {
            if (req.json.isEmpty())
                return failReply(
                    QStringLiteral("A JSON object of preference names and texts is expected"), 400);
            // Every member is checked before the first write, so {"a":"x","b":5} is refused as a
            // whole and "a" is not stored. An empty text is a valid value; an empty name is not.
            for (auto it = req.json.begin(); it != req.json.end(); ++it)
                if (!it.value().isString() || it.key().isEmpty() || it.key().size() > 64)
                    return failReply(QStringLiteral("Preference values must be texts"), 400);
            // The first write that fails ends the loop and hands false to transaction(), whose
            // result decides between the saved message and status 500.
            const bool ok = ctx.storage.transaction([&]() {
                for (auto it = req.json.begin(); it != req.json.end(); ++it)
                    if (!ctx.storage.writePreference(req.userId, it.key(), it.value().toString()))
                        return false;
                return true;
            });
            if (!ok)
                return failReply(QStringLiteral("The preference could not be saved"), 500);
            return okReply({{QStringLiteral("data"), QString()},
                            {QStringLiteral("msg"), QStringLiteral("Preference saved")}});
        });
}

} // namespace sandbox
