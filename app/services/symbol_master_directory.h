#pragma once

#include "app/portfolio/portfolio_ports.h"

namespace app::watch {
class SymbolMaster;
}

namespace app::services {

// The symbol directory of the screens over the session's symbol master list. An unloaded list
// knows no symbol, so checks that need one refuse.
class SymbolMasterDirectory : public portfolio::SymbolDirectory {
public:
    explicit SymbolMasterDirectory(const watch::SymbolMaster* master)
        : m_master(master) {}
    bool isFutureSymbol(const QString& symbol) const override;
    QString shariaStatus(const QString& market, const QString& symbol) const override;
    bool isKnownSymbol(const QString& symbol) const override;
    // Built once per loaded list.
    QHash<QString, QString> sectorBySymbol() const override;
    QStringList symbolCodes() const override;

private:
    const watch::SymbolMaster* m_master;
    mutable quint64 m_sectorGeneration = 0; // the list generation m_sectors was built from
    mutable QHash<QString, QString> m_sectors;
};

} // namespace app::services
