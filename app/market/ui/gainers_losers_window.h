#pragma once

#include "app/market/market_overview_rows.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QTableWidget;

namespace app::ui_kit::ui {
class ChoiceChipRow;
}

namespace app::market {

// The day's gainers and losers of one market side by side, with the market chips above and
// the record counts below. It only reads its controller and asks it to load.
class GainersLosersWindow : public QWidget {
    Q_OBJECT
public:
    explicit GainersLosersWindow(GainerLooserController& controller, QWidget* parent = nullptr);

    // The panel was opened: loads the chosen market (the controller skips it while loading).
    void opened();

    QTableWidget* gainersTable() const { return m_gainers; }
    QTableWidget* losersTable() const { return m_losers; }
    QString errorLine() const;
    QString footerText() const;
    // "lists", "busy" or "No data".
    QString bodyState() const;

private:
    void refresh();
    void fill(QTableWidget* table, QStackedWidget* stack, const QList<GainerLooserRow>& rows);

    QPointer<GainerLooserController> m_controller;
    ui_kit::ui::ChoiceChipRow* m_chips;
    app::ui_kit::ui::ErrorLine* m_error;
    QStackedWidget* m_body;
    QTableWidget* m_gainers;
    QTableWidget* m_losers;
    QStackedWidget* m_gainersStack;
    QStackedWidget* m_losersStack;
    QLabel* m_total;
    QLabel* m_gainersCount;
    QLabel* m_losersCount;
    QWidget* m_footerBusy;
};

} // namespace app::market
