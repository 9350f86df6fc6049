/*
 * Keeps grid layouts as one JSON object under a single preference key. Nothing is cached: a read
 * parses the whole text again, and a save loads it through all(), changes one table's entry and
 * writes everything back through store(). Missing or oddly shaped data leads to empty results, not
 * to errors.
 */
#include "app/core/state/column_layout_store.h"

#include "engine/api/preference_store.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace app::core {

PreferenceColumnLayoutStore::PreferenceColumnLayoutStore(engine::PreferenceStore& prefs,
                                                         QString preferenceKey)
    : m_prefs(prefs)
    , m_key(std::move(preferenceKey)) {}

// Text that is not JSON, or whose top level is an array, also gives an empty object, so the next
// save writes a text holding only its own table.
QJsonObject PreferenceColumnLayoutStore::all() const {
    const auto text = m_prefs.getString(m_key);
    if (!text)
        return {};
    return QJsonDocument::fromJson(text->toUtf8()).object();
}

void PreferenceColumnLayoutStore::store(const QJsonObject& all) {
    m_prefs.setString(m_key, QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
}

QHash<QString, double>
PreferenceColumnLayoutStore::readTableColumnWidths(const QString& tableKey) const {
    QHash<QString, double> out;
    const QJsonObject w = all().value(tableKey).toObject().value(QStringLiteral("w")).toObject();
    for (auto it = w.begin(); it != w.end(); ++it) {
        if (it.value().isDouble())
            out.insert(it.key(), it.value().toDouble());
    }
    return out;
}

QStringList PreferenceColumnLayoutStore::readTableColumnOrder(const QString& tableKey) const {
    QStringList out;
    for (const QJsonValue& v :
         all().value(tableKey).toObject().value(QStringLiteral("o")).toArray()) {
        if (v.isString())
            out.append(v.toString());
    }
    return out;
}

void PreferenceColumnLayoutStore::saveTableColumnWidths(const QString& tableKey,
                                                        const QHash<QString, double>& widths) {
    QJsonObject a = all();
    // Starting from the table's stored entry keeps its "o" when "w" is replaced.
    QJsonObject t = a.value(tableKey).toObject();
    // Built from nothing, so a column absent from `widths` loses its saved width: {"a": 80, "b":
    // 60} saved with only a = 90 becomes {"a": 90}.
    QJsonObject w;
    for (auto it = widths.begin(); it != widths.end(); ++it)
        w.insert(it.key(), it.value());
    t.insert(QStringLiteral("w"), w);
    a.insert(tableKey, t);
    store(a);
}

void PreferenceColumnLayoutStore::saveTableColumnOrder(const QString& tableKey,
                                                       const QStringList& keys) {
    QJsonObject a = all();
    QJsonObject t = a.value(tableKey).toObject();
    t.insert(QStringLiteral("o"), QJsonArray::fromStringList(keys));
    a.insert(tableKey, t);
    store(a);
}

} // namespace app::core
