#pragma once

#include "app/order_status/logs/log_window_state.h"
#include "app/order_status/logs/order_log_filter_state.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace app::ui_kit::columns {
class ColumnLayoutStore;
}

namespace app::order_status {

class DActivityLogsStore;

// One grid column: its header (also the key of its saved width), width and alignment.
struct LogColumn {
    LogColumn(QString n, int width, bool end = false)
        : name(std::move(n))
        , defaultWidth(width)
        , alignEnd(end) {}
    QString name;
    int defaultWidth = 100;
    bool alignEnd = false;
};

// What one cell shows. An empty text reads "-" unless `keepBlank` (the consolidated TOTAL lines).
struct LogCell {
    LogCell(QString t = {}, bool b = false, SideTone s = SideTone::None,
            std::optional<quint32> colour = std::nullopt)
        : text(std::move(t))
        , bold(b)
        , tone(s)
        , argb(colour) {}
    QString text;
    bool bold = false;
    SideTone tone = SideTone::None;
    // A colour of its own (ARGB), over the tone: the activity log's status colours.
    std::optional<quint32> argb;
    bool keepBlank = false;
    // The row is a summary line (painted on the accent tint).
    bool totalLine = false;
};

// One item of the totals strip: "label: value".
struct LogTotal {
    LogTotal(QString l, QString v, SideTone t = SideTone::None)
        : label(std::move(l))
        , value(std::move(v))
        , tone(t) {}
    QString label;
    QString value;
    SideTone tone = SideTone::None;
};

// The first six cells of the three order grids: "Trader", "Market", "Scrip" (bold), "Time",
// "Order #" and "Type" (bold, in the side's colour).
struct OrderCellTexts {
    const QString &terminalNo, &market, &symbol, &timeText, &houseOrderId, &sideText;
};
inline constexpr int kLeadingOrderColumns = 6;
LogCell leadingOrderCell(int column, const OrderCellTexts& row);
template <class Row> LogCell leadingOrderCellOf(int column, const Row& r) {
    return leadingOrderCell(
        column, {r.terminalNo, r.market, r.symbol, r.timeText, r.houseOrderId, r.sideText});
}

// The account codes of the client-list reply (its "aClientList").
QStringList clientAccountsOf(const QJsonObject& clientList);

// What every log window shares: the filter state, the column widths and their saving, Refresh,
// the single-account prefill and the row cache. Rows are recomputed only when the store's version
// or the cache key moved, so a repaint never filters the day again.
class LogWindowController : public QObject {
    Q_OBJECT
public:
    struct Ports {
        // The activity store: its client list gives the account suggestions and the prefill.
        DActivityLogsStore* activity = nullptr;
        // Where widths are read and saved; none keeps them in memory.
        ui_kit::columns::ColumnLayoutStore* layouts = nullptr;
        // The Trader filter starts with the signed-in user's id.
        QString currentUserId;
        // The Logs panel's filter state, shared by its tabs; none for a single log panel.
        std::shared_ptr<OrderLogFilterState> tabFilter;
    };

    LogWindowController(QString layoutKey, QList<LogColumn> columns, bool withSides, Ports ports,
                        QObject* parent = nullptr);
    ~LogWindowController() override;

    QString layoutKey() const { return m_layoutKey; }
    const QList<LogColumn>& columns() const { return m_columns; }
    bool hasSideChips() const { return m_withSides; }
    const LogFilterState& filters() const { return m_filters; }
    OrderLogFilterState* tabFilterState() const { return m_ports.tabFilter.get(); }
    QStringList clientAccounts() const;

    // Texts wait for Refresh; market and chips apply at once.
    void setAccountText(const QString& text) { m_filters.accountText = text; }
    void setSymbolText(const QString& text) { m_filters.symbolText = text; }
    void setTraderText(const QString& text) { m_filters.traderText = text; }
    void setMarketCode(const QString& market);
    void toggleSide(const QString& side);
    // Refresh, Enter in a filter field, a picked suggestion.
    virtual void refreshLogWindow();

    int columnWidth(int column) const;
    void setLogColumnWidth(const QString& name, double width);
    // The widest of the shown texts measured by `textWidth` (bold row style) plus 16, or the
    // header's width plus 24, whichever is larger, plus 4.
    void autoFitLogColumn(int column, const std::function<int(const QString&)>& rowTextWidth,
                          const std::function<int(const QString&)>& headerTextWidth);

    // What an empty grid says: the prompt to filter, or, for an account the user has none of
    // (the client list is known and lacks it), that the account is not valid.
    static inline const QString kNoRecords =
        QStringLiteral("No records \u2014 set filters and press Refresh");
    static inline const QString kUnknownAccount = QStringLiteral("Account No is not valid");
    QString emptyText() const;

    // The rows as filtered now (recomputed when stale).
    int rowCount() const;
    LogCell cell(int row, int column) const;
    QList<LogTotal> totals() const;
    // While the window's store loads its snapshot.
    bool loading() const { return m_storeLoading && m_storeLoading(); }

    // Row check boxes: only the outstanding window has them.
    virtual bool checkable() const { return false; }
    virtual bool isRowChecked(int) const { return false; }
    virtual void setRowChecked(int, bool) {}
    virtual bool allRowsChecked() const { return false; }
    virtual void toggleSelectAll() {}

Q_SIGNALS:
    // The shown rows may differ: the store moved or a filter applied.
    void rowsChanged();
    void filtersChanged();
    void widthsChanged();
    // Refresh hands the keyboard to the Account field, its text selected.
    void accountFocusRequested();
    // The ticked rows changed (check-box windows only).
    void selectionChanged();

protected:
    void ensureRows() const;
    // Called when the window's store moved.
    void storeMoved() { Q_EMIT rowsChanged(); }
    // The rows follow the store's version and its loading state.
    template <class Store> void followStore(Store& store) {
        connect(&store, &Store::versionChanged, this, [this] { storeMoved(); });
        connect(&store, &Store::loadingChanged, this, [this] { storeMoved(); });
        QPointer<Store> s(&store);
        m_storeVersion = [s] { return s ? s->version() : -1; };
        m_storeLoading = [s] { return s && s->loading(); };
    }
    int storeVersion() const { return m_storeVersion ? m_storeVersion() : -1; }
    virtual void recomputeRows(const LogRowFilter& filter) = 0;
    virtual int cachedRowCount() const = 0;
    virtual LogCell cachedCell(int row, int column) const = 0;
    virtual QList<LogTotal> cachedTotals() const = 0;
    void prefillLogWindowAccount();

private:
    QString m_layoutKey;
    QList<LogColumn> m_columns;
    bool m_withSides;
    Ports m_ports;
    QPointer<DActivityLogsStore> m_activity;
    LogFilterState m_filters;
    QHash<QString, double> m_widths;
    std::function<int()> m_storeVersion;
    std::function<bool()> m_storeLoading;
    mutable int m_cachedVersion = -1;
    mutable QString m_cachedKey;
};

} // namespace app::order_status
