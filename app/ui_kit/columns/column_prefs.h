#pragma once

#include "app/ui_kit/columns/column_layout_store.h"
#include "engine/api/clock.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace engine {
class PreferenceStore;
}
namespace app::core {
class AppInstance;
}

namespace app::ui_kit::columns {

// The signed-in user's id as the per-user layout keys use it: the "user_id" preference trimmed
// and in upper case; none when absent or blank.
std::optional<QString> currentUserId(const engine::PreferenceStore& prefs);
QString columnWidthsKey(const QString& userId); // "column_widths_" + id

// The column widths and orders of the window's data grids, per user, under "column_widths_" +
// user id as {"v":1,"tables":{key:{"w":{column:width},"o":[column,...]}}}. Changes of any table
// re-arm one 1.2 s timer, so a burst of changes (a drag) in one or several grids is one write.
//
// Earlier builds kept the same data in two other shapes: the market watch wrote a bare
// {table:{"w","o"}} under "column_widths_" + user name, the account grids under
// "desktop_column_layouts_" + user name. Both are taken over the first time the user's layout
// is read, and written back at once in the shape above, so that no user loses widths.
class ColumnPrefs : public QObject, public ColumnLayoutStore {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 1200;
    using Log = std::function<void(const QString&)>;
    // A secondary window reads the user's layout but never writes it: the main window owns the
    // preference file, and a second writer would replace its newer state with an older copy.
    enum class Access { readWrite, readOnly };

    ColumnPrefs(engine::PreferenceStore& prefs, engine::Clock& clock, Log log = {},
                Access access = Access::readWrite, QObject* parent = nullptr);
    // A change still waiting for its timer is written.
    ~ColumnPrefs() override;

    // Reads the stored layout when the signed-in user differs from the one last loaded.
    void loadColumnPrefs();
    const QJsonObject& cache() const { return m_cache; }

    // The table's entry as a fresh map stored back into the cache; an old flat width map is
    // turned into {"w": map}.
    QJsonObject tableColumnEntry(const QString& table);
    void saveTableColumnWidths(const QString& table, const QHash<QString, double>& widths) override;
    void saveTableColumnOrder(const QString& table, const QStringList& order) override;
    // Drops a table (a grid reset to its defaults) and writes at once.
    void removeTable(const QString& table);

    // Numeric widths of "w" (or of an old flat entry); empty without an entry.
    QHash<QString, double> readTableColumnWidths(const QString& table) override;
    QStringList readTableColumnOrder(const QString& table) override;

    // Writes the cache now (with a user id).
    void saveColumnPrefs();
    // Cancels the pending save and writes now.
    void saveColumnPrefsNow();
    bool isSavePending() const;

    // A grid that wants its current columns stored when the terminal exits, even when the user
    // never touched them, adds a source; it is dropped when `owner` goes.
    void addLayoutSource(QObject* owner, std::function<void()> storeColumns);
    // Runs every live source (the exit sequence, before saveColumnPrefsNow()).
    void storeOpenLayouts();

private:
    void armSave();
    void adoptOlderLayouts(const QString& userId, bool& adopted);

    engine::PreferenceStore& m_prefs;
    engine::Clock& m_clock;
    Log m_log;
    Access m_access;
    QJsonObject m_cache;
    std::optional<QString> m_userId;
    engine::Clock::TimerId m_timer = 0;
    QList<QPair<QPointer<QObject>, std::function<void()>>> m_sources;
};

// The window's one column store, made on first use and kept in the window's registry for the
// life of the instance. Any grid reaches it with this one call.
ColumnPrefs& columnPrefsOf(core::AppInstance& app);

} // namespace app::ui_kit::columns
