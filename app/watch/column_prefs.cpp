/*
 * Keeps all of a user's column settings in one JSON object, read from the store once at
 * construction and written back whole. Reads are answered from that object, and saveTableColumns
 * changes it and starts a timer whose end writes it.
 */
#include "app/watch/column_prefs.h"

#include "app/watch/reply_table.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace app::watch {

ColumnPrefs::ColumnPrefs(engine::PreferenceStore& store, engine::Clock& clock, QString userId,
                         QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
    , m_userId(std::move(userId)) {
    const QString text = m_store.getString(storeKey()).value_or(QString());
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    // Missing or unreadable text leaves the cache empty, so the tables simply have no saved widths
    // or order.
    if (doc.isObject())
        m_cache = doc.object();
}

ColumnPrefs::~ColumnPrefs() {
    if (m_pending)
        saveColumnPrefsNow(); // a change made just before closing is not lost
}

QString ColumnPrefs::storeKey() const {
    return QStringLiteral("column_widths_") + m_userId;
}

QHash<QString, int> ColumnPrefs::readTableColumnWidths(const QString& table) const {
    QHash<QString, int> out;
    const QJsonObject t = m_cache.value(table).toObject();
    // Older saves kept a flat field -> width map.
    const QJsonObject w =
        t.contains(QStringLiteral("w")) ? t.value(QStringLiteral("w")).toObject() : t;
    for (auto it = w.begin(); it != w.end(); ++it) {
        // Entries that are not numbers are skipped, and a fraction is cut off: 120.7 becomes 120.
        if (it.value().isDouble())
            out.insert(it.key(), int(it.value().toDouble()));
    }
    return out;
}

QStringList ColumnPrefs::readTableColumnOrder(const QString& table) const {
    QStringList out;
    // A missing table or order gives an empty list, since each Qt conversion falls back to an
    // empty value.
    for (const QJsonValue& v : m_cache.value(table).toObject().value(QStringLiteral("o")).toArray())
        out.append(valueText(v));
    return out;
}

void ColumnPrefs::saveTableColumns(const QString& table, const QHash<QString, int>& widths,
                                   const QStringList& order) {
    QJsonObject w;
    for (auto it = widths.begin(); it != widths.end(); ++it)
        w.insert(it.key(), it.value());
    m_cache.insert(table, QJsonObject{{QStringLiteral("w"), w},
                                      {QStringLiteral("o"), QJsonArray::fromStringList(order)}});
    scheduleSave();
}

void ColumnPrefs::removeTableColumnPrefs(const QString& table) {
    m_cache.remove(table);
}

void ColumnPrefs::scheduleSave() {
    // Restarts the wait: changes at 0 and 1000 ms give one write at 2200 ms, holding both.
    if (m_pending)
        m_clock.cancel(m_pending);
    m_pending = m_clock.singleShot(kSaveDelayMs, this, [this]() {
        // Cleared first, so the save does not cancel the timer that has just fired.
        m_pending = 0;
        saveColumnPrefsNow();
    });
}

void ColumnPrefs::saveColumnPrefsNow() {
    if (m_pending) {
        m_clock.cancel(m_pending);
        m_pending = 0;
    }
    m_store.setString(storeKey(),
                      QString::fromUtf8(QJsonDocument(m_cache).toJson(QJsonDocument::Compact)));
}

} // namespace app::watch
