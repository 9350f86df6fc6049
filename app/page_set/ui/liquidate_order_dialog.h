#pragma once

#include "app/ui_kit/ui/common/accessible_alert.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app::page_set {
class PortfolioLiquidation;
}
namespace app::ui_kit::ui {
class AppTextFormField;
}

namespace app::page_set::ui {

// "Liquidate": the order about to be sent, the PIN with its error and the "Remember Pin" box,
// and Yes/No. It reads and writes the liquidation's state and closes as that state says.
class LiquidateOrderDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LiquidateOrderDialog)
public:
    LiquidateOrderDialog(PortfolioLiquidation& liquidation, QWidget* parent = nullptr);

    QLineEdit* pinField() const { return m_pin; }
    QLabel* pinErrorLabel() const { return m_error; }
    QCheckBox* rememberBox() const { return m_remember; }
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }
    // The label and value texts of the order rows, in order.
    QStringList rowTexts() const;

private:
    void sync();

    PortfolioLiquidation& m_l;
    QList<QLabel*> m_rowLabels;
    ui_kit::ui::AppTextFormField* m_pinField = nullptr;
    QLineEdit* m_pin = nullptr;
    app::ui_kit::ui::ErrorLine* m_error = nullptr;
    QCheckBox* m_remember = nullptr;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
};

} // namespace app::page_set::ui
