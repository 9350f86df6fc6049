#pragma once

#include "app/watch/watch_controller.h"
#include "engine/api/clock.h"

#include <QAbstractListModel>
#include <optional>

namespace app::watch {

enum class WatchSortKey { symbol, last, change, bid, ask, volume };

// The card ("modern") list of the market watch: the selected tab's quote rows, filtered by the
// search text and sorted by one of six keys. Ticks are folded into one refresh per 40 ms (which
// also re-sorts and re-reads each card's 2-second tint); when the last tint runs out a refresh
// comes at most 30 ms after it.
class WatchCardModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 40;
    static constexpr int kTintSlackMs = 30;

    enum Role {
        KeyRole = Qt::UserRole + 1, // market "_" symbol
        MarketRole,
        SymbolRole,
        NameRole,
        SelectedRole,                   // bool
        FlashRole,                      // int: +1 rising tint, -1 falling, 0 none
        FieldRole = Qt::UserRole + 100, // + QuoteField: the quote's text of that field
    };

    WatchCardModel(WatchController& controller, engine::Clock& clock, QObject* parent = nullptr);

    void setSearchText(const QString& text);
    QString searchText() const { return m_search; }
    // First choice of a key: symbol ascending, the others descending; the second reverses; the
    // third removes the sort.
    void toggleWatchSort(WatchSortKey key);
    std::optional<WatchSortKey> sortKey() const { return m_sortKey; }
    bool isAscending() const { return m_ascending; }

    const QuoteTick* quoteAt(int row) const;
    QStringList rowKeys() const;
    int rowOfKey(const QString& market, const QString& symbol) const;
    // "No match for X" while a search hides every row, else "No symbols"; empty with rows.
    QString emptyText() const;
    int refreshCount() const { return m_refreshes; }
    engine::Clock& clock() const { return m_clock; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Re-reads the rows at once (structural changes call it; ticks go through the 40 ms fold).
    void rebuild();

private:
    QList<int> orderedRows() const;
    void onTick();
    void refresh();
    void armTintExpiry();

    WatchController& m_controller;
    engine::Clock& m_clock;
    QList<int> m_rows; // positions in the controller's quote rows, in shown order
    QString m_search;
    std::optional<WatchSortKey> m_sortKey;
    bool m_ascending = true;
    engine::Clock::TimerId m_refreshTimer = 0;
    engine::Clock::TimerId m_tintTimer = 0;
    int m_refreshes = 0;
};

} // namespace app::watch
