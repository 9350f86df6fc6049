#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace app::ui_kit::columns {

// What a data grid keeps of its columns, per table key: widths ("w") by column name and the
// column names in display order ("o"). Grids see only this; the window's one store behind it
// is `ColumnPrefs`.
class ColumnLayoutStore {
public:
    virtual ~ColumnLayoutStore() = default;
    virtual QHash<QString, double> readTableColumnWidths(const QString& tableKey) = 0;
    virtual QStringList readTableColumnOrder(const QString& tableKey) = 0;
    virtual void saveTableColumnWidths(const QString& tableKey,
                                       const QHash<QString, double>& widths) = 0;
    virtual void saveTableColumnOrder(const QString& tableKey, const QStringList& keys) = 0;
};

// In memory, for tests and grids that must not persist.
class MemoryColumnLayoutStore : public ColumnLayoutStore {
public:
    QHash<QString, double> readTableColumnWidths(const QString& k) override {
        return m_widths.value(k);
    }
    QStringList readTableColumnOrder(const QString& k) override { return m_order.value(k); }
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

} // namespace app::ui_kit::columns
