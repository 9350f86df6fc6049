#pragma once

#include "app/order_status/activity_store.h"
#include "app/order_status/logs/log_window_controller.h"

namespace app::order_status {

// The status words of the order steps: "0" QUEUED, "A" ACCEPTED, fills FILLED, "4" CANCELED,
// "5" CHANGED, "8" REJECTED; any other code gives "".
QString activityStatusName(const QString& status);
bool isFillStatus(const QString& status);
// The Status cell's colour of a buy (or other) row and of a sell row; none for the theme's text.
std::optional<quint32> buyRowStatusColour(const QString& status, bool lightTheme);
std::optional<quint32> sellRowStatusColour(const QString& status, bool lightTheme);

// Daily Activity Log: every order step the activity store holds, as the store orders them.
class ActivityLogController final : public LogWindowController {
    Q_OBJECT
public:
    static constexpr auto kLayoutKey = "activityLog";
    using ThemeQuery = std::function<bool()>; // true on the light theme

    ActivityLogController(DActivityLogsStore& store, Ports ports, ThemeQuery lightTheme = {},
                          QObject* parent = nullptr);
    static const QList<LogColumn>& activityColumns();

    int buyCount() const { return (ensureRows(), m_buy); }
    int sellCount() const { return (ensureRows(), m_sell); }

private:
    void recomputeRows(const LogRowFilter& filter) override;
    int cachedRowCount() const override { return int(m_rows.size()); }
    LogCell cachedCell(int row, int column) const override;
    QList<LogTotal> cachedTotals() const override;

    QPointer<DActivityLogsStore> m_store;
    ThemeQuery m_lightTheme;
    // Indexes into the store, newest first.
    QList<int> m_rows;
    int m_buy = 0;
    int m_sell = 0;
};

// "Total Records", "Buy Records" and a third label (sell) with their counts.
QList<LogTotal> sideRecordTotals(int total, int buy, int sell,
                                 const QString& sellLabel = QStringLiteral("Sell Records"));

} // namespace app::order_status
