#pragma once

#include "app/ui_kit/ui/common/accessible_alert.h"
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace app::orders {
class CancellableOrdersModel;
class DCancelOrderController;
} // namespace app::orders

namespace app::orders::ui {

// The body of panel "16" (Cancel Order): the shown order's read-only boxes, the order number
// with its look-up, the PIN and "Remember", the "Cancel Order" button, the error line, the last
// cancel's outcome, and the user's working orders to pick from. It only reads and writes the
// controller.
class DCancelOrderWindow : public QWidget {
    Q_OBJECT
public:
    explicit DCancelOrderWindow(DCancelOrderController& controller, QWidget* parent = nullptr);

    // The shown value of a box by its caption ("Market", "Volume", "Rate", ...).
    QString boxText(const QString& caption) const;
    QLineEdit* orderNumberEdit() const { return m_orderNumber; }
    QLineEdit* pinEdit() const { return m_pin; }
    QCheckBox* rememberBox() const { return m_remember; }
    QPushButton* cancelButton() const { return m_send; }
    QToolButton* lookupButton() const { return m_lookup; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* resultLabel() const { return m_result; }
    QTableView* ordersTable() const { return m_table; }
    CancellableOrdersModel* ordersModel() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void focusPinIfShown();
    void render();
    void reloadOrders();
    void selectShownOrder();
    QLabel* addBox(QWidget* row, const QString& caption, int width, QWidget* value = nullptr);

    QPointer<DCancelOrderController> m_c;
    QHash<QString, QLabel*> m_values;
    QLineEdit* m_orderNumber;
    QLineEdit* m_pin;
    QCheckBox* m_remember;
    QPushButton* m_send;
    QToolButton* m_lookup;
    app::ui_kit::ui::ErrorLine* m_error;
    QLabel* m_result;
    QTableView* m_table;
    CancellableOrdersModel* m_model;
    bool m_syncing = false;
};

// A read-only box's text: "-" for an empty value.
QString cancelBoxText(const QString& value);

} // namespace app::orders::ui
