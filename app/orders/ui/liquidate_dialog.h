#pragma once

#include "app/ui_kit/ui/common/accessible_alert.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app::orders {
class LiquidationConfirmation;
}

namespace app::orders::ui {

// The confirmation of closing a position at market: the order that will go out (client, side,
// market, symbol, quantity, "MKT"), the 4-digit PIN with "Remember Pin", the refusal line and the
// side button. Modal; it closes itself once the order was sent (accept()) or on "Cancel".
class LiquidateDialog : public QDialog {
    Q_OBJECT
public:
    // Takes the confirmation's state over (it becomes a child of the dialog).
    explicit LiquidateDialog(LiquidationConfirmation* state, QWidget* parent = nullptr);

    LiquidationConfirmation* state() const { return m_state; }
    QLineEdit* pinField() const { return m_pin; }
    QCheckBox* rememberBox() const { return m_remember; }
    QLabel* errorLine() const { return m_error; }
    QPushButton* sideButton() const { return m_send; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The six label/value rows as shown, in order.
    QList<std::pair<QString, QString>> orderRows() const;

private:
    void sync();

    LiquidationConfirmation* m_state;
    QList<std::pair<QLabel*, QLabel*>> m_rows;
    QLineEdit* m_pin;
    QCheckBox* m_remember;
    app::ui_kit::ui::ErrorLine* m_error;
    QPushButton* m_cancel;
    QPushButton* m_send;
};

} // namespace app::orders::ui
