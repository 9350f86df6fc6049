#pragma once

#include "engine/api/clock.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace engine {
class PreferenceStore;
}

namespace app::workspace {

// The column widths and orders of the window's data grids, per user, under "column_widths_" +
// user id as {"v":1,"tables":{key:{"w":{column:width},"o":[column,...]}}}. Changes of any table
// re-arm one 1.2 s timer, so a burst of changes in several grids is one write.
class ColumnPrefs : public QObject {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 1200;
    using Log = std::function<void(const QString&)>;

    ColumnPrefs(engine::PreferenceStore& prefs, engine::Clock& clock, Log log = {},
                QObject* parent = nullptr);
    ~ColumnPrefs() override;

    // Reads the stored layout when the signed-in user differs from the one last loaded.
    void loadColumnPrefs();
    const QJsonObject& cache() const { return m_cache; }

    // The table's entry as a fresh map stored back into the cache; an old flat width map is
    // turned into {"w": map}.
    QJsonObject tableColumnEntry(const QString& table);
    void saveTableColumnWidths(const QString& table, const QHash<QString, double>& widths);
    void saveTableColumnOrder(const QString& table, const QStringList& order);
    // Drops a table (a grid reset to its defaults) and writes at once.
    void removeTable(const QString& table);

    // Numeric widths of "w" (or of an old flat entry); empty without an entry.
    QHash<QString, double> readTableColumnWidths(const QString& table);
    QStringList readTableColumnOrder(const QString& table);

    // Writes the cache now (with a user id).
    void saveColumnPrefs();
    // Cancels the pending save and writes now.
    void saveColumnPrefsNow();
    bool isSavePending() const;

private:
    void armSave();

    engine::PreferenceStore& m_prefs;
    engine::Clock& m_clock;
    Log m_log;
    QJsonObject m_cache;
    std::optional<QString> m_userId;
    engine::Clock::TimerId m_timer = 0;
};

} // namespace app::workspace
