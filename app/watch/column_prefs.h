#pragma once

#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

namespace app::watch {

// Saved column widths and order per table ("marketWatch", "top30"), kept for one user under
// "column_widths_" + user id as {table: {"w": {field: width}, "o": [fields]}}. Saves are
// coalesced: a change is written 1.2 s after the last one, or at once by saveNow().
class ColumnPrefs : public QObject {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 1200;
    static constexpr auto kMarketWatchTable = "marketWatch";

    ColumnPrefs(engine::PreferenceStore& store, engine::Clock& clock, QString userId,
                QObject* parent = nullptr);
    ~ColumnPrefs() override;

    QHash<QString, int> readTableColumnWidths(const QString& table) const;
    QStringList readTableColumnOrder(const QString& table) const;

    void saveTableColumns(const QString& table, const QHash<QString, int>& widths,
                          const QStringList& order);
    void removeTableColumnPrefs(const QString& table);
    void saveColumnPrefsNow();
    bool hasPendingSave() const { return m_pending != 0; }
    QString storeKey() const;

private:
    void scheduleSave();
    engine::PreferenceStore& m_store;
    engine::Clock& m_clock;
    QString m_userId;
    QJsonObject m_cache;
    engine::Clock::TimerId m_pending = 0;
};

} // namespace app::watch
