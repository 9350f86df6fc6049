#pragma once

#include "app/watch/symbol_stream.h"

#include <QJsonValue>
#include <QObject>
#include <functional>

namespace app::watch {

class SymbolMaster;

// The page set's holder of the newest short quote row ("mf2"), one per signed-in session. Each
// row raises the refresh id of its symbol, which the cards and lists showing that symbol
// follow; the holder is never cleared.
class ShortSymbolStreamController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShortSymbolStreamController)
public:
    // The session's master list as it stands (null or unloaded: rows without names or
    // statuses), read at each row; logos come from below `apiBaseUrl`.
    using Master = std::function<const SymbolMaster*()>;
    ShortSymbolStreamController(Master master, QString apiBaseUrl, QObject* parent = nullptr);

    // Codes and name empty, the four figures "0.00": what a row shows before its first tick.
    static SymbolStreamEntity emptySymbolStreamEntity();
    // "AllPageShortSymbolStream" + "_" + market + "_" + symbol.
    static QString refreshId(const QString& market, const QString& symbol);

    const SymbolStreamEntity& latest() const { return m_latest; }
    // One "mf2" row: kept, then its refresh id is raised. A row that does not read (not a
    // list, symbol or market not a text) is dropped and the kept row stays.
    void handleShortQuoteTick(const QJsonValue& data);

Q_SIGNALS:
    void updated(const QString& id);

private:
    Master m_master;
    QString m_apiBaseUrl;
    SymbolStreamEntity m_latest = emptySymbolStreamEntity();
};

} // namespace app::watch
