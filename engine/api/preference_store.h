#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace engine {

// The key-value preference store of one application instance. Everything is loaded into memory when
// it opens; reads are synchronous against that copy. Writes change the copy at once and are
// persisted together on the next turn of the event loop (or by flush()).
class PreferenceStore : public QObject {
    Q_OBJECT
public:
    explicit PreferenceStore(QObject* parent = nullptr);
    ~PreferenceStore() override;

    std::optional<QString> getString(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    // A list of texts (a JSON array in the file); none when the value is anything else.
    std::optional<QStringList> getStringList(const QString& key) const;
    bool contains(const QString& key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }
    QJsonObject values() const { return m_values; }

    void setString(const QString& key, const QString& value);
    void setInt(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    void setBool(const QString& key, bool value);
    void setStringList(const QString& key, const QStringList& value);
    void remove(const QString& key);
    void clear();

    // Writes pending changes now. False when they could not be written.
    bool flush();
    // True when the store writes to a file; false for an in-memory store.
    virtual bool isPersistent() const { return false; }

Q_SIGNALS:
    void changed(const QString& key);
    void writeFailed(const QString& reason);
    // Pending changes reached the file.
    void written();

protected:
    void load(const QJsonObject& values) { m_values = values; }
    // Writes the whole map; the in-memory store keeps nothing.
    virtual bool persist(const QJsonObject& values, QString* error);

private:
    void set(const QString& key, const QJsonValue& value);
    void scheduleWrite();
    QJsonObject m_values;
    bool m_dirty = false;
    bool m_writeScheduled = false;
};

} // namespace engine
