#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace engine {
class PreferenceStore;
}

namespace app::core {

// The saved widths ("w") and column order ("o") of desktop grids, per table key.
class ColumnLayoutStore {
public:
    virtual ~ColumnLayoutStore() = default;
    virtual QHash<QString, double> readTableColumnWidths(const QString& tableKey) const = 0;
    virtual QStringList readTableColumnOrder(const QString& tableKey) const = 0;
    virtual void saveTableColumnWidths(const QString& tableKey,
                                       const QHash<QString, double>& widths) = 0;
    virtual void saveTableColumnOrder(const QString& tableKey, const QStringList& keys) = 0;
};

// Kept in one JSON text of the preference store, keyed by the user so that a second user of the
// same computer starts from the defaults: {"<tableKey>": {"w": {...}, "o": [...]}}.
class PreferenceColumnLayoutStore : public ColumnLayoutStore {
public:
    PreferenceColumnLayoutStore(engine::PreferenceStore& prefs, QString preferenceKey);
    QHash<QString, double> readTableColumnWidths(const QString& tableKey) const override;
    QStringList readTableColumnOrder(const QString& tableKey) const override;
    void saveTableColumnWidths(const QString& tableKey,
                               const QHash<QString, double>& widths) override;
    void saveTableColumnOrder(const QString& tableKey, const QStringList& keys) override;

private:
    QJsonObject all() const;
    void store(const QJsonObject& all);
    engine::PreferenceStore& m_prefs;
    QString m_key;
};

// In memory, for tests and windows without a preference file.
class MemoryColumnLayoutStore : public ColumnLayoutStore {
public:
    QHash<QString, double> readTableColumnWidths(const QString& k) const override {
        return m_widths.value(k);
    }
    QStringList readTableColumnOrder(const QString& k) const override { return m_order.value(k); }
    void saveTableColumnWidths(const QString& k, const QHash<QString, double>& w) override {
        m_widths.insert(k, w);
        ++saves;
    }
    void saveTableColumnOrder(const QString& k, const QStringList& o) override {
        m_order.insert(k, o);
        ++saves;
    }
    int saves = 0;

private:
    QHash<QString, QHash<QString, double>> m_widths;
    QHash<QString, QStringList> m_order;
};

} // namespace app::core
