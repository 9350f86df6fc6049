/*
 * Finds the symbols that fit a typed text and offers them as a flat Qt list.
 * matchFavouriteSymbolOptions filters the master list, ranks and sorts the hits and cuts them to
 * the limit; the model stores that result. Offers change only in setQuery, so symbols loaded later
 * appear after its next call.
 */
#include "app/watch/favourite_symbol_options.h"

#include <algorithm>

namespace app::watch {

// The first test that holds decides. For the query AB, code AB gives 0, ABC gives 1, code XY named
// ABLE gives 2, CAB named CARGO gives 3, and XY named CABLE gives 4.
int rankSymbolMatch(const QString& code, const QString& name, const QString& query) {
    if (code == query)
        return 0;
    if (code.startsWith(query))
        return 1;
    if (name.startsWith(query))
        return 2;
    if (code.contains(query))
        return 3;
    return 4;
}

QList<SymbolEntity> matchFavouriteSymbolOptions(const SymbolMaster& master, const QString& typed,
                                                int limit) {
    const QString query = typed.trimmed().toUpper();
    if (query.isEmpty() || limit <= 0 || !master.isLoaded())
        return {};
    struct Candidate {
        int rank;
        QString code;
        const SymbolEntity* entity;
    };
    QList<Candidate> found;
    for (const SymbolEntity& s : master.symbolList().symbols) {
        const QString code = s.symbolCode.toUpper();
        const QString name = s.symbolName.toUpper();
        if (!code.contains(query) && !name.contains(query))
            continue;
        found.append({rankSymbolMatch(code, name, query), code, &s});
    }
    const auto regFirst = [](const QString& market) {
        return market == QLatin1String("REG") ? 0 : 1;
    };
    // Each test settles ties of the one before: at equal rank ABC comes before ABCD, and ABC in
    // REG before ABC elsewhere. The full chain matters because std::sort does not keep equal items
    // in their first order.
    std::sort(found.begin(), found.end(), [&](const Candidate& a, const Candidate& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.code.size() != b.code.size())
            return a.code.size() < b.code.size();
        if (a.code != b.code)
            return a.code < b.code;
        const QString& ma = a.entity->market;
        const QString& mb = b.entity->market;
        if (regFirst(ma) != regFirst(mb))
            return regFirst(ma) < regFirst(mb);
        return ma < mb;
    });
    QList<SymbolEntity> out;
    for (qsizetype i = 0; i < found.size() && i < limit; ++i)
        out.append(*found[i].entity);
    return out;
}

FavouriteSymbolOptionsModel::FavouriteSymbolOptionsModel(const SymbolMaster& master,
                                                         QObject* parent)
    : QAbstractListModel(parent)
    , m_master(master) {}

void FavouriteSymbolOptionsModel::setQuery(const QString& typed) {
    // The reset tells attached views that their old rows and indexes no longer hold.
    beginResetModel();
    m_query = typed;
    m_options = matchFavouriteSymbolOptions(m_master, typed, kLimit);
    endResetModel();
}

SymbolEntity FavouriteSymbolOptionsModel::option(int row) const {
    return row >= 0 && row < m_options.size() ? m_options[row] : SymbolEntity{};
}

int FavouriteSymbolOptionsModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_options.size());
}

QVariant FavouriteSymbolOptionsModel::data(const QModelIndex& index, int role) const {
    // Keeps an index from before a reset, or one of another model, from reaching past the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SymbolEntity& s = m_options[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return QString(s.symbolCode + QStringLiteral("  ") + s.symbolName);
    case Qt::ToolTipRole:
        return s.symbolName;
    case MarketRole:
        return s.market;
    case SymbolRole:
        return s.symbolCode;
    case NameRole:
        return s.symbolName;
    default:
        return {};
    }
}

QHash<int, QByteArray> FavouriteSymbolOptionsModel::roleNames() const {
    return {{Qt::DisplayRole, "display"},
            {MarketRole, "market"},
            {SymbolRole, "symbol"},
            {NameRole, "name"}};
}

} // namespace app::watch
