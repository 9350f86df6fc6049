#pragma once

#include "app/watch/symbol_master.h"

#include <QAbstractTableModel>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace app::watch {

// The field the Symbol Browse search text is matched against.
enum class SymbolBrowseMode { market, scrip, company };

// The window-wide switch of the watch-row filter: the market watch and Symbol Browse pass their
// rows through `keeps` while it is on. Off when first made; listeners hear each change of value.
class WatchRowFilterFlag : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool isOn() const { return m_on; }
    void setOn(bool on);
    // The rule rows must pass while the flag is on; none keeps every row.
    void setRule(std::function<bool(const SymbolEntity&)> rule) { m_rule = std::move(rule); }
    bool keeps(const SymbolEntity& s) const { return !m_on || !m_rule || m_rule(s); }

Q_SIGNALS:
    void changed(bool on);

private:
    bool m_on = false;
    std::function<bool(const SymbolEntity&)> m_rule;
};

// The master list rows shown: through the filter flag (when given), then, when the trimmed
// search text is not empty, those whose field for the mode contains it in any letter case. The
// master-list order stays; there is no ranking.
QList<SymbolEntity> filteredBrowseSymbols(const QList<SymbolEntity>& symbols, const QString& search,
                                          SymbolBrowseMode mode,
                                          const WatchRowFilterFlag* filter = nullptr);

// The seven columns of Symbol Browse over the shown rows; an empty field reads "-".
class SymbolBrowseModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Market, Symbol, CompanyName, SectorCode, SectorName, CotStatus, Shariah, Count };
    using QAbstractTableModel::QAbstractTableModel;

    // Column titles and their relative widths.
    static QString title(int column);
    static int weight(int column);

    void setRows(QList<SymbolEntity> rows);
    const QList<SymbolEntity>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QList<SymbolEntity> m_rows;
};

} // namespace app::watch
