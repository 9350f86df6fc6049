#pragma once

#include "app/orders/d_order_controller.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QStringListModel;
class QToolButton;

namespace app::ui_kit::ui {
class AppButton;
class GroupedNumberField;
class PillButton;
} // namespace app::ui_kit::ui

namespace app::orders {
class SymbolDirectory;
}

namespace app::orders::ui {

class VolumeField;

// The desktop order form over one DOrderController: the wide ticket of panels "13" and "14"
// (field row, balance strip, error line, send button, market info header) or the vertical form
// of the Detailed Buy / Sell panel. Every value lives in the controller; the form shows it,
// applies the input rules as the user types and runs the submit keys, the Tab order and the
// arrow-key steps.
class DOrderForm : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool showHeader = true; // wide layout only
        bool vertical = false;
        // Inserted by the vertical layout after the Volume row and after the Remember box.
        QWidget* afterVolume = nullptr;
        QWidget* afterRemember = nullptr;
    };

    DOrderForm(DOrderController& controller, const SymbolDirectory* symbols, Params params,
               QWidget* parent = nullptr);
    ~DOrderForm() override;

    DOrderController& controller() { return *m_c; }
    // The control of a focus node (tests and the Tab order).
    QWidget* fieldWidget(OrderFormField field) const;
    QComboBox* marketSelector() const { return m_market; }
    QComboBox* typeSelector() const { return m_type; }
    QLineEdit* volumeEdit() const;
    QLineEdit* scripEdit() const { return m_scrip; }
    QLineEdit* priceEdit() const { return m_price; }
    QLineEdit* limitPriceEdit() const { return m_limit; }
    QLineEdit* accountEdit() const { return m_account; }
    QLineEdit* pinEdit() const { return m_pin; }
    ui_kit::ui::PillButton* rememberBox() const { return m_remember; }
    ui_kit::ui::AppButton* sendButton() const { return m_send; }
    QString errorLineText() const;
    QString sendButtonText() const;
    // The shown text of a header or balance cell by its label ("Buy", "Balance", ...).
    QString cellText(const QString& label) const;
    bool isMarketBoxShown() const;
    QStringList accountSuggestions(const QString& input) const;

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    QWidget* buildHeader();
    QWidget* buildBalanceRow();
    QWidget* addFigureCell(QWidget* box, const QString& label);
    QWidget* labelled(const QString& label, QWidget* field, QLabel** labelOut = nullptr);
    QWidget* stepper(QWidget* field, QToolButton** minus, QToolButton** plus);
    void connectController();
    void refreshAll();
    void refreshFields();
    void refreshSideAndType();
    void refreshQuote();
    void refreshBalance();
    void refreshError();
    void refreshSending();
    void applyWidths();
    // The window's width factor the field widths were last given at.
    double m_widthScale = 0;
    void setCell(const QString& label, const QString& text, const QColor& colour);
    void focusField(OrderFormField field);
    void focusFieldAfterFrame(OrderFormField field);
    void moveFocus(bool next);
    std::optional<OrderFormField> fieldOf(const QObject* widget) const;
    void stepField(OrderFormField field, int direction);
    bool selectorKey(QComboBox* box, QKeyEvent* key);
    void updateSuggestions(const QString& input);

    void submitVolume();
    void submitScrip();
    void submitPrice();
    // Leaving a price field drops a point that no decimals followed.
    void finishPriceField(QLineEdit* edit, bool isLimit);
    void submitAccount();
    void submitPin();

    QPointer<DOrderController> m_c;
    bool m_toldShown = false; // this form counts among the ticket's shown forms
    const SymbolDirectory* m_symbols;
    Params m_params;

    QComboBox* m_market = nullptr;
    QComboBox* m_type = nullptr;
    VolumeField* m_volume = nullptr;
    QLineEdit* m_scrip = nullptr;
    QStackedWidget* m_priceStack = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_mktBox = nullptr;
    QLabel* m_priceLabel = nullptr;
    QWidget* m_limitBox = nullptr;
    QLineEdit* m_limit = nullptr;
    QLineEdit* m_account = nullptr;
    QStringListModel* m_suggestions = nullptr;
    QLineEdit* m_pin = nullptr;
    ui_kit::ui::PillButton* m_remember = nullptr;
    ui_kit::ui::AppButton* m_send = nullptr;
    app::ui_kit::ui::ErrorLine* m_error = nullptr;
    QHash<QString, QLabel*> m_cells;
    QHash<QString, QWidget*> m_cellBoxes;
    QList<QWidget*> m_fieldBoxes; // the wide row's boxes, for the widths
    bool m_refreshing = false;
};

} // namespace app::orders::ui
