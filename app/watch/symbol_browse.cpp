/*
 * Feeds the symbol browser: a switchable row filter and a text search narrow the master list, and
 * a read-only table model shows the result. The search works on copies and the model owns the rows
 * it is given, so a changed filter or master list shows only after the rows are filtered again and
 * set anew.
 */
#include "app/watch/symbol_browse.h"

namespace app::watch {

void WatchRowFilterFlag::setOn(bool on) {
    if (on == m_on)
        return;
    m_on = on;
    Q_EMIT changed(on);
}

namespace {

const QString& fieldFor(const SymbolEntity& s, SymbolBrowseMode mode) {
    switch (mode) {
    case SymbolBrowseMode::market:
        return s.market;
    case SymbolBrowseMode::scrip:
        return s.symbolCode;
    case SymbolBrowseMode::company:
        return s.symbolName;
    }
    return s.symbolCode;
}

} // namespace

QList<SymbolEntity> filteredBrowseSymbols(const QList<SymbolEntity>& symbols, const QString& search,
                                          SymbolBrowseMode mode, const WatchRowFilterFlag* filter) {
    // Both sides are compared in upper case, so " abc " finds "XABCD". A search of blanks only
    // becomes empty and keeps every row that passes the filter.
    const QString query = search.trimmed().toUpper();
    QList<SymbolEntity> out;
    for (const SymbolEntity& s : symbols) {
        if (filter && !filter->keeps(s))
            continue;
        if (!query.isEmpty() && !fieldFor(s, mode).toUpper().contains(query))
            continue;
        out.append(s);
    }
    return out;
}

QString SymbolBrowseModel::title(int column) {
    static const char* const titles[] = {"MARKET",      "SYMBOL",     "COMPANY NAME", "SECTOR CODE",
                                         "SECTOR NAME", "COT STATUS", "SHARIAH"};
    return column >= 0 && column < Count ? QString::fromLatin1(titles[column]) : QString();
}

int SymbolBrowseModel::weight(int column) {
    // The widths are relative: five columns of 2 and two of 4 add up to 18, so a name column gets
    // 4/18 of the width.
    return column == CompanyName || column == SectorName ? 4 : 2;
}

void SymbolBrowseModel::setRows(QList<SymbolEntity> rows) {
    // A new search gives a new row set: a reset is one rebuild per keystroke, never per tick.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SymbolBrowseModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SymbolBrowseModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count;
}

QVariant SymbolBrowseModel::data(const QModelIndex& index, int role) const {
    // An index kept from before a reset may point past the end of a shorter row set.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const SymbolEntity& s = m_rows.at(index.row());
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    // The order must match the Column enum, because the column number picks the entry; a new
    // column needs its place here, in the titles and in the enum alike.
    const QString* fields[] = {&s.market,     &s.symbolCode, &s.symbolName,  &s.sectorCode,
                               &s.sectorName, &s.cotStatus,  &s.shariaStatus};
    const QString& v = *fields[index.column()];
    return v.isEmpty() ? QStringLiteral("-") : v;
}

QVariant SymbolBrowseModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return title(section);
}

} // namespace app::watch
