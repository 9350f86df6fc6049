#pragma once

#include "app/watch/quote_tick.h"
#include "app/watch/watch_columns.h"
#include "engine/api/clock.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <array>
#include <bit>
#include <optional>
#include <vector>

namespace app::watch {

// Calls f(first, last) for each run of set bits in `mask`, lowest first.
template <typename F> void forEachColumnRun(quint32 mask, F&& f) {
    while (mask) {
        const int first = std::countr_zero(mask);
        const int last = first + std::countr_one(mask >> first) - 1;
        f(first, last);
        mask &= last >= 31 ? 0u : ~0u << (last + 1);
    }
}

// The classic market-watch grid's rows: one per watched instrument, 24 cells each. A write keeps
// the value and marks the cell's display text and tone stale; they are made when the cell is
// first read (painted) after that and cached until its value changes again, so a burst of ticks
// on rows that are not painted formats nothing.
// Live writes are silent; the views hear of them in one coalesced dataChanged per 40 ms (one per
// run of changed columns in each changed row, or one range when more than half of the rows
// changed or those notices would be more than 32), and not at all during the first 500 ms of a
// scroll. A changed cell flashes for 3 s. Sorting happens in the model.
class WatchGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kNotifyMs = 40;
    static constexpr int kFlashMs = 3000;
    static constexpr int kSweepMs = 200;
    static constexpr int kInteractionHoldMs = 500;
    static constexpr int kMaxRowNotices = 32;
    static inline const QString kBlankRowKey = QStringLiteral("__watch_blank_row__");
    static inline const QString kAddSymbolText = QStringLiteral("+ Add symbol");

    enum Role {
        FlashRole = Qt::UserRole + 1, // int: +1 flashing up, -1 down, 0 none
        ToneRole,                     // int: WatchTextTone
        RowKeyRole,                   // text: market + "_" + symbol
        BlankRowRole,                 // bool: the trailing "+ Add symbol" row
        NumberRole,                   // double, or invalid when the cell holds no number
    };

    explicit WatchGridModel(engine::Clock& clock, QObject* parent = nullptr);

    // Rows.
    void setRows(const QList<QuoteTick>& quotes, bool blankRowLast);
    int rowOfKey(const QString& key) const { return m_index.value(key, -1); }
    QString rowKey(int row) const;
    QStringList rowKeys() const; // display order, blank row left out
    bool hasBlankRow() const { return !m_rows.empty() && m_rows.back().blank; }
    WatchCellValue cell(int row, int column) const;
    // The cells of one row by field name (numbers as doubles, texts as texts, cells without a
    // value left out); empty for a row out of range.
    QVariantMap rowCells(int row) const;

    // Live values. Writes the cells of the row keyed by the quote's market AND symbol that
    // changed, silently; gives the columns written. With `flash` the numeric changes flash.
    QList<int> applyQuote(const QuoteTick& quote, bool flash);
    // The same giving the columns written as bits (1 << column): nothing to allocate per tick.
    quint32 writeQuote(const QuoteTick& quote, bool flash);
    // Arms the 40 ms repaint when none is pending.
    void scheduleNotify();
    // Emits the pending dataChanged now.
    void flushNotify();
    // The feed's batch is written: what it changed is shown now, not a further 40 ms later
    // (on top of the batch's own 40 ms that would double a tick's wait for the screen), but
    // never sooner than 40 ms after the last notice; a scroll's hold of repaints is left as it is.
    void endTickBatch();
    // Repaints one row at once (an edit that was refused shows the old text again).
    void refreshRow(const QString& key);
    void markInteraction();
    void endInteraction();
    bool isInteracting() const { return m_interacting; }
    bool isNotifyPending() const { return m_notifyTimer != 0; }
    // While a coalesced notice is going out: the columns of `row` it stands for (bit per column),
    // so that a view given one range for most of the rows repaints only their changed cells.
    // Outside such a notice every column.
    quint32 noticedColumns(int row) const;
    bool isNoticing() const { return m_noticing; }
    int notifyCount() const { return m_notifyCount; }
    int flashingRowCount() const { return m_flashingRows; }

    // What a painter needs of one cell, in one call and without boxing into variants.
    struct CellPaint {
        const QString* text;
        int flash; // +1, -1 or 0
        WatchTextTone tone;
        bool blank;
        bool alignRight;
    };
    CellPaint cellPaint(int row, int column) const;

    // Sorting.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    bool resortBySortedColumn();
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // Editing of the Symbol column and dragging of rows: the Favourite tab only.
    void setEditingEnabled(bool on);
    bool isEditingEnabled() const { return m_editing; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;

Q_SIGNALS:
    // A Symbol cell was edited (typed text, untrimmed); the controller decides what it means.
    void symbolEdited(const QString& rowKey, const QString& text);
    void rowsReorderedByUser(const QStringList& keysInOrder);
    void sorted();

private:
    // What a tick writes lies together at the front (a batch touches a few cache lines of each
    // row, not its texts); what painting reads follows.
    struct Row {
        int flashing = 0;         // cells of this row with a flash mark
        quint32 dirtyColumns = 0; // bit per column changed since the last notice
        // Display caches, filled on read: a set bit of `staleTexts` means the column's text and
        // tone have not been made from its current value yet.
        mutable quint32 staleTexts = 0;
        bool blank = false;
        // Each cell's value: its kind, its number, and for a Text cell its text.
        std::array<WatchCellValue::Kind, kWatchColumnCount> kinds{};
        std::array<qint8, kWatchColumnCount> flashDir{};
        std::array<double, kWatchColumnCount> numbers{};
        std::array<qint64, kWatchColumnCount> flashUntil{};
        // The quote whose texts the cells were last offered: a field whose text is that very
        // text again (the feed decoder shares texts that did not move) cannot change its cell.
        QuoteTick offered;
        QString key;
        std::array<QString, kWatchColumnCount> cellTexts;
        mutable std::array<QString, kWatchColumnCount> texts;
        mutable std::array<quint8, kWatchColumnCount> tones{};
    };
    static WatchCellValue valueOf(const Row& row, int column);
    void writeCell(Row& row, int column, const WatchCellValue& value);
    void writeCell(Row& row, int column, WatchCellValue&& value);
    // The row with the text and tone of `column` made from its value if they are stale.
    const Row& displayRow(int row, int column) const;
    void markDirty(int row, quint32 columns);
    void rebuildIndex();
    void sweepFlashes();
    void armNotify(int ms);
    void onNotifyTimer();
    void sortRows();

    engine::Clock& m_clock;
    std::vector<Row> m_rows;
    QHash<QString, int> m_index;
    std::vector<int> m_dirty;
    QString m_keyBuffer;
    int m_flashingRows = 0;
    engine::Clock::TimerId m_notifyTimer = 0;
    qint64 m_notifyDueMs = 0;             // of the pending notice
    std::optional<qint64> m_lastNotifyMs; // when the last notice went out
    engine::Clock::TimerId m_sweepTimer = 0;
    bool m_noticing = false; // flushNotify is sending its notices
    bool m_interacting = false;
    qint64 m_interactionStart = 0;
    int m_notifyCount = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_editing = false;
    std::array<int, kQuoteFieldCount> m_liveColumn{};
    // Tones that depend on the column alone, worked out once (-1: depends on the value).
    std::array<int, kWatchColumnCount> m_fixedTone{}; // quote field -> column, -1 when none
};

} // namespace app::watch
