/*
 * Keeps one user's table layouts in a JSON cache that is loaded on demand and written back as a
 * whole. Reads and changes first call loadColumnPrefs, which swaps the cache when the user id
 * changes. Width and order changes go through one delayed save, while removing a table writes at
 * once.
 */
#include "app/workspace/column_prefs.h"

#include "app/workspace/workspace_layout.h"
#include "engine/api/preference_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace app::workspace {

ColumnPrefs::ColumnPrefs(engine::PreferenceStore& prefs, engine::Clock& clock, Log log,
                         QObject* parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_clock(clock)
    , m_log(std::move(log)) {}

ColumnPrefs::~ColumnPrefs() {
    // The timer's callback uses this object, so it must not fire afterwards. A change still
    // waiting is kept only if saveColumnPrefsNow ran before.
    if (m_timer)
        m_clock.cancel(m_timer);
}

void ColumnPrefs::loadColumnPrefs() {
    const auto uid = currentUserId(m_prefs);
    // Without a user id the cache of the last user stays in memory; the save methods compare ids
    // again before they change it.
    if (!uid || uid == m_userId)
        return;
    // The id is set and the cache emptied before parsing, so unreadable text leaves an empty
    // layout and is not parsed again on each call.
    m_userId = uid;
    m_cache = QJsonObject();
    const QString text = m_prefs.getString(columnWidthsKey(*uid)).value_or(QString());
    if (text.isEmpty())
        return;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        if (m_log)
            m_log(QStringLiteral("column prefs load ") + error.errorString());
        return;
    }
    const QJsonObject root = doc.object();
    const QJsonValue v = root.value(QStringLiteral("v"));
    if (v.isDouble() && v.toDouble() == 1 && root.value(QStringLiteral("tables")).isObject())
        m_cache = root.value(QStringLiteral("tables")).toObject();
}

QJsonObject ColumnPrefs::tableColumnEntry(const QString& table) {
    const QJsonValue e = m_cache.value(table);
    QJsonObject entry;
    if (e.isObject()) {
        entry = e.toObject();
        // A flat {"price":80} becomes {"w":{"price":80}}. A flat map with a column named "w" is
        // still recognised, because its value is a number and not an object.
        if (!entry.value(QStringLiteral("w")).isObject() &&
            !entry.value(QStringLiteral("o")).isArray())
            entry = QJsonObject{{QStringLiteral("w"), entry}};
    }
    m_cache.insert(table, entry);
    return entry;
}

void ColumnPrefs::saveTableColumnWidths(const QString& table,
                                        const QHash<QString, double>& widths) {
    loadColumnPrefs();
    if (!m_userId || currentUserId(m_prefs) != m_userId)
        return;
    QJsonObject entry = tableColumnEntry(table);
    QJsonObject w;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        w.insert(it.key(), it.value());
    // Replaces the whole width map, so columns absent from widths are dropped, while a stored "o"
    // stays. The entry is a copy and has to be inserted into the cache again.
    entry.insert(QStringLiteral("w"), w);
    m_cache.insert(table, entry);
    armSave();
}

void ColumnPrefs::saveTableColumnOrder(const QString& table, const QStringList& order) {
    loadColumnPrefs();
    if (!m_userId || currentUserId(m_prefs) != m_userId)
        return;
    QJsonObject entry = tableColumnEntry(table);
    entry.insert(QStringLiteral("o"), QJsonArray::fromStringList(order));
    m_cache.insert(table, entry);
    armSave();
}

void ColumnPrefs::removeTable(const QString& table) {
    loadColumnPrefs();
    m_cache.remove(table);
    saveColumnPrefsNow();
}

QHash<QString, double> ColumnPrefs::readTableColumnWidths(const QString& table) {
    loadColumnPrefs();
    QHash<QString, double> out;
    const QJsonValue e = m_cache.value(table);
    if (!e.isObject())
        return out;
    const QJsonObject entry = e.toObject();
    // Both forms are read here without rewriting the cache, unlike tableColumnEntry.
    const bool structured =
        entry.value(QStringLiteral("w")).isObject() || entry.value(QStringLiteral("o")).isArray();
    const QJsonObject w = structured ? entry.value(QStringLiteral("w")).toObject() : entry;
    for (auto it = w.constBegin(); it != w.constEnd(); ++it)
        if (it.value().isDouble())
            out.insert(it.key(), it.value().toDouble());
    return out;
}

QStringList ColumnPrefs::readTableColumnOrder(const QString& table) {
    loadColumnPrefs();
    QStringList out;
    const QJsonValue o = m_cache.value(table).toObject().value(QStringLiteral("o"));
    if (!o.isArray())
        return out;
    for (const QJsonValue& v : o.toArray())
        out << (v.isString() ? v.toString() : v.toVariant().toString());
    return out;
}

void ColumnPrefs::armSave() {
    // Changes at 0 s and 1 s give one write at 2.2 s, since each change restarts the full delay.
    if (m_timer)
        m_clock.cancel(m_timer);
    m_timer = m_clock.singleShot(kSaveDelayMs, this, [this] {
        // Cleared before saving, so that a timer that has fired is neither reported as pending nor
        // cancelled later.
        m_timer = 0;
        saveColumnPrefs();
    });
}

bool ColumnPrefs::isSavePending() const {
    return m_timer && m_clock.isActive(m_timer);
}

void ColumnPrefs::saveColumnPrefs() {
    // Saving before any grid read the stored layout would write an empty cache over it: load
    // first (a no-op once loaded for this user).
    loadColumnPrefs();
    const auto uid = currentUserId(m_prefs);
    if (!uid)
        return;
    const QJsonObject root{{QStringLiteral("v"), 1}, {QStringLiteral("tables"), m_cache}};
    m_prefs.setString(columnWidthsKey(*uid),
                      QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact)));
}

void ColumnPrefs::saveColumnPrefsNow() {
    if (m_timer) {
        m_clock.cancel(m_timer);
        m_timer = 0;
    }
    saveColumnPrefs();
}

} // namespace app::workspace
