#pragma once

#include "app/watch/symbol_master.h"

#include <QAbstractListModel>

namespace app::watch {

// How well a symbol answers a typed query (both upper case): 0 the code equals it, 1 the code
// starts with it, 2 the name starts with it, 3 the code contains it, 4 otherwise.
int rankSymbolMatch(const QString& code, const QString& name, const QString& query);

// The symbols offered for a typed text: none for a blank text; else the master list's symbols
// whose code or name contains the text (upper case), best rank first, then shorter code, then
// code, then "REG" before the other markets, then market; at most `limit`.
QList<SymbolEntity> matchFavouriteSymbolOptions(const SymbolMaster& master, const QString& typed,
                                                int limit = 40);

// The suggestion list of the add-symbol picker: one row per offered symbol.
class FavouriteSymbolOptionsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { MarketRole = Qt::UserRole + 1, SymbolRole, NameRole };
    static constexpr int kLimit = 40;

    explicit FavouriteSymbolOptionsModel(const SymbolMaster& master, QObject* parent = nullptr);

    // Recomputes the offers for a typed text.
    void setQuery(const QString& typed);
    QString query() const { return m_query; }
    SymbolEntity option(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    const SymbolMaster& m_master;
    QString m_query;
    QList<SymbolEntity> m_options;
};

} // namespace app::watch
