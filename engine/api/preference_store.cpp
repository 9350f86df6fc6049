/*
 * Holds preferences as a JSON object in memory, with typed reads and coalesced writes. The typed
 * setters funnel into set(), which updates the map, schedules a write and then emits changed();
 * remove() and clear() follow the same order, so a slot that reads back sees the new state.
 * scheduleWrite() marks the map dirty and posts one flush(), which hands the whole map to the
 * virtual persist().
 */
#include "engine/api/preference_store.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QTimer>
#include <cmath>

namespace engine {

PreferenceStore::PreferenceStore(QObject* parent)
    : QObject(parent) {}

PreferenceStore::~PreferenceStore() = default;

std::optional<QString> PreferenceStore::getString(const QString& key) const {
    const QJsonValue v = m_values.value(key);
    // A missing key yields an undefined value, which fails this test just as a value of another
    // type does.
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const {
    const QJsonValue v = m_values.value(key);
    if (!v.isDouble())
        return std::nullopt;
    // 3.0 reads as 3, while 3.5 reads as nothing. Infinity equals its own truncation, so the range
    // test below is what stops it.
    const double d = v.toDouble();
    // JSON numbers are doubles: an integer read insists on an integral value.
    if (std::trunc(d) != d)
        return std::nullopt;
    // A file edited by hand can hold any number; one past the integer's range is refused, not
    // converted (that conversion has no defined result).
    if (!(d >= -0x1p63 && d < 0x1p63))
        return std::nullopt;
    return qint64(d);
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const {
    const QJsonValue v = m_values.value(key);
    if (!v.isDouble())
        return std::nullopt;
    return v.toDouble();
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const {
    const QJsonValue v = m_values.value(key);
    if (!v.isBool())
        return std::nullopt;
    return v.toBool();
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const {
    const QJsonValue v = m_values.value(key);
    if (!v.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue& item : v.toArray()) {
        // One item of another type refuses the whole list: ["a", 1] gives nothing, while [] gives
        // an empty list.
        if (!item.isString())
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}

void PreferenceStore::setString(const QString& key, const QString& value) {
    set(key, value);
}
void PreferenceStore::setInt(const QString& key, qint64 value) {
    set(key, double(value));
}
void PreferenceStore::setDouble(const QString& key, double value) {
    set(key, value);
}
void PreferenceStore::setBool(const QString& key, bool value) {
    set(key, value);
}
void PreferenceStore::setStringList(const QString& key, const QStringList& value) {
    set(key, QJsonArray::fromStringList(value));
}

void PreferenceStore::remove(const QString& key) {
    if (!m_values.contains(key))
        return;
    m_values.remove(key);
    scheduleWrite();
    Q_EMIT changed(key);
}

void PreferenceStore::clear() {
    // The keys are copied first because the map is already empty when the signals go out.
    const QStringList all = m_values.keys();
    m_values = {};
    scheduleWrite();
    for (const QString& k : all)
        Q_EMIT changed(k);
}

void PreferenceStore::set(const QString& key, const QJsonValue& value) {
    if (m_values.value(key) == value && m_values.contains(key))
        return;
    m_values.insert(key, value);
    scheduleWrite();
    Q_EMIT changed(key);
}

void PreferenceStore::scheduleWrite() {
    m_dirty = true;
    if (m_writeScheduled)
        return;
    m_writeScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before flush(), so a change made by a slot during the flush can schedule another
        // write.
        m_writeScheduled = false;
        flush();
    });
}

bool PreferenceStore::flush() {
    if (!m_dirty)
        return true;
    QString error;
    // On failure the dirty flag stays set: a later change or flush() tries again, but nothing
    // retries by itself.
    if (!persist(m_values, &error)) {
        Q_EMIT writeFailed(error);
        return false;
    }
    m_dirty = false;
    Q_EMIT written();
    return true;
}

bool PreferenceStore::persist(const QJsonObject&, QString*) {
    return true;
}

} // namespace engine
