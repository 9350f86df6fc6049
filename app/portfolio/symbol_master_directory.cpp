/*
 * Answers questions about a symbol from the symbol master, and says false or an empty text while
 * there is no master or it is not loaded.
 */
#include "app/portfolio/symbol_master_directory.h"

#include "app/watch/symbol_master.h"

namespace app::portfolio {

bool SymbolMasterDirectory::isFutureSymbol(const QString& symbol) const {
    if (!m_master || !m_master->isLoaded())
        return false;
    // Takes the part after the last underscore, or the whole symbol without one: "A_XYZ" gives
    // "XYZ".
    const QString code = symbol.section(QLatin1Char('_'), -1);
    return !m_master->findSymbolByMarket(QStringLiteral("FUT"), code).isEmpty();
}

QString SymbolMasterDirectory::shariaStatus(const QString& market, const QString& symbol) const {
    if (!m_master || !m_master->isLoaded())
        return {};
    return m_master->findSymbolByMarket(market, symbol).shariaStatus;
}

bool SymbolMasterDirectory::isKnownSymbol(const QString& symbol) const {
    return m_master && m_master->isLoaded() && m_master->resolveSymbolEntity(symbol).has_value();
}

} // namespace app::portfolio
