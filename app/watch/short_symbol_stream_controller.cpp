/*
 * Keeps the newest short quote row and announces it. A feed row is parsed against the current
 * master list, stored, and only then signalled under an id built from its market and symbol, so a
 * slot that reads the latest row finds the new one.
 */
#include "app/watch/short_symbol_stream_controller.h"

#include "app/session/reply_fields.h"
#include "app/watch/symbol_master.h"

#include <QJsonArray>

namespace app::watch {

ShortSymbolStreamController::ShortSymbolStreamController(Master master, QString apiBaseUrl,
                                                         QObject* parent)
    : QObject(parent)
    , m_master(std::move(master))
    , m_apiBaseUrl(std::move(apiBaseUrl)) {}

SymbolStreamEntity ShortSymbolStreamController::emptySymbolStreamEntity() {
    SymbolStreamEntity e;
    e.lastTradePrice = e.netChange = e.netChangePercentage = e.volume = QStringLiteral("0.00");
    return e;
}

QString ShortSymbolStreamController::refreshId(const QString& market, const QString& symbol) {
    return QStringLiteral("AllPageShortSymbolStream_") + market + u'_' + symbol;
}

void ShortSymbolStreamController::handleShortQuoteTick(const QJsonValue& data) {
    if (!data.isArray())
        return;
    // Stands in for a null master, so the parser can take a reference; being unloaded, it gives
    // rows without names.
    static const SymbolMaster none;
    const SymbolMaster* master = m_master ? m_master() : nullptr;
    try {
        // The parser throws before the assignment takes place, so a malformed row leaves the kept
        // one untouched.
        m_latest =
            symbolStreamEntityFromFeedRow(data.toArray(), master ? *master : none, m_apiBaseUrl);
    } catch (const session::ReplyFormatError&) {
        return;
    }
    Q_EMIT updated(refreshId(m_latest.marketCode, m_latest.symbolCode));
}

} // namespace app::watch
