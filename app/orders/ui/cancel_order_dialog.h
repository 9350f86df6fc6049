#pragma once

#include "app/order_status/outstanding_store.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app::ui_kit::ui {
class ModalRoute;
class ModalStack;
} // namespace app::ui_kit::ui

namespace app::orders::ui {

// "Are you sure you want to cancel this order?": the order's six rows, the PIN and "No" /
// "Cancel Order". A 4-digit PIN hands the cancel over and closes the dialog; an empty or short
// one stays with its error under the field.
class CancelOrderDialogCard : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // The PIN the field starts with (the remembered one, or empty).
        QString startPin;
        // Sends the cancel of the row with the PIN (already checked to have 4 characters).
        std::function<void(const app::order_status::OutstandingOrderRow& row, const QString& pin)>
            send;
        std::function<void()> close;
    };
    CancelOrderDialogCard(const app::order_status::OutstandingOrderRow& row, Hooks hooks,
                          QWidget* parent = nullptr);

    QLineEdit* pinField() const { return m_pin; }
    QPushButton* noButton() const { return m_no; }
    QPushButton* cancelButton() const { return m_cancel; }
    QString errorText() const;
    // "label: value" of the six rows.
    QStringList rowTexts() const { return m_rows; }
    void submitCancelOrderDialog();

private:
    app::order_status::OutstandingOrderRow m_row;
    Hooks m_hooks;
    QLineEdit* m_pin;
    app::ui_kit::ui::ErrorLine* m_error;
    QPushButton* m_no;
    QPushButton* m_cancel;
    QStringList m_rows;
};

ui_kit::ui::ModalRoute* openCancelOrderDialog(ui_kit::ui::ModalStack& stack,
                                              const app::order_status::OutstandingOrderRow& row,
                                              CancelOrderDialogCard::Hooks hooks);

} // namespace app::orders::ui
