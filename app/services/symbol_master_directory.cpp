/*
 * Answers symbol questions from the session's symbol master, which it reads but does not own. The
 * single-symbol checks need a loaded list and otherwise give false or an empty string. The bulk
 * queries only need a master, and the sector map is cached under the list's generation number.
 */
#include "app/services/symbol_master_directory.h"

#include "app/watch/symbol_master.h"

namespace app::services {

using namespace app::portfolio;

bool SymbolMasterDirectory::isFutureSymbol(const QString& symbol) const {
    if (!m_master || !m_master->isLoaded())
        return false;
    // Takes the part after the last underscore, since the futures market is searched by the bare
    // code: "AB_CD" is looked up as "CD", and a symbol without an underscore is looked up whole.
    const QString code = symbol.section(QLatin1Char('_'), -1);
    return !m_master->findSymbolByMarket(QStringLiteral("FUT"), code).isEmpty();
}

QString SymbolMasterDirectory::shariaStatus(const QString& market, const QString& symbol) const {
    if (!m_master || !m_master->isLoaded())
        return {};
    return m_master->findSymbolByMarket(market, symbol).shariaStatus;
}

// The order of the tests matters: the pointer first, then the loaded state, and only then the
// lookup.
bool SymbolMasterDirectory::isKnownSymbol(const QString& symbol) const {
    return m_master && m_master->isLoaded() && m_master->resolveSymbolEntity(symbol).has_value();
}

QHash<QString, QString> SymbolMasterDirectory::sectorBySymbol() const {
    if (!m_master)
        return {};
    const watch::SymbolListEntity& list = m_master->symbolList();
    // An unchanged generation means the cached map still fits. The cache starts at generation 0
    // with an empty map, so a master still at 0 gets an empty result without a build.
    if (m_master->generation() == m_sectorGeneration)
        return m_sectors;
    // Sector names are indexed first, so that each symbol needs one hash lookup and not a walk
    // through the sectors.
    QHash<QString, QString> names;
    for (const auto& sector : list.sectors)
        names.insert(sector.sectorCode, sector.sectorName);
    m_sectors.clear();
    // A symbol whose sector code is not in the list gets an empty name but keeps its entry. If a
    // symbol code occurs twice, the later one wins.
    for (const auto& symbol : list.symbols)
        m_sectors.insert(symbol.symbolCode, names.value(symbol.sectorCode));
    // Recorded after the map is filled, so the number describes the map that later calls return.
    m_sectorGeneration = m_master->generation();
    return m_sectors;
}

// Codes come in list order with duplicates kept; a null master gives an empty list.
QStringList SymbolMasterDirectory::symbolCodes() const {
    QStringList out;
    if (m_master)
        for (const auto& symbol : m_master->symbolList().symbols)
            out.append(symbol.symbolCode);
    return out;
}

} // namespace app::services
