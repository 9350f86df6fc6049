#pragma once

#include "app/market/market_overview_rows.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QTableWidget;

namespace app::market {

// The exchange-traded funds of the day: volume, market rate, net asset value and the rate's
// premium or discount to it, in the order of the reply.
class EtfNavWindow : public QWidget {
    Q_OBJECT
public:
    explicit EtfNavWindow(NetAssetValueController& controller, QWidget* parent = nullptr);

    // The panel was opened: loads once (the controller skips it while loading).
    void opened();

    QTableWidget* table() const { return m_table; }
    QString errorLine() const;
    QString totalText() const;
    // "rows", "busy" or "No data".
    QString bodyState() const;

private:
    void refresh();

    QPointer<NetAssetValueController> m_controller;
    app::ui_kit::ui::ErrorLine* m_error;
    QStackedWidget* m_body;
    QTableWidget* m_table;
    QLabel* m_total;
    QWidget* m_footerBusy;
};

} // namespace app::market
