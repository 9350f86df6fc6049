#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app::portfolio {
class ColumnLayoutStore;
class DAccountPosition;
class PositionGridModel;
} // namespace app::portfolio

namespace app::portfolio::ui {

class MarketAllocationCard;
class PositionGridView;
class PositionSection;

// The Account Position panel: the account row with "Get", the error line, the summary and P/L
// line, and the holdings and open-positions grids priced live (they follow the controller's
// price revision without a reset).
class AccountPositionPanel : public QWidget {
    Q_OBJECT
public:
    AccountPositionPanel(DAccountPosition* controller, ColumnLayoutStore* layout,
                         QWidget* parent = nullptr);
    ~AccountPositionPanel() override;

    QLineEdit* accountField() const { return m_account; }
    QPushButton* getButton() const { return m_get; }
    QLabel* errorLine() const { return m_error; }
    // "name", "email", "cnic", "mobile".
    QLineEdit* lookupField(const QString& key) const { return m_lookupFields.value(key); }
    QLabel* summaryLine() const { return m_summary; }
    PositionGridModel* holdingsModel() const { return m_holdings; }
    PositionGridModel* openPositionsModel() const { return m_open; }
    MarketAllocationCard* equityCard() const { return m_equityCard; }
    MarketAllocationCard* futureCard() const { return m_futureCard; }
    PositionSection* holdingsSection() const { return m_holdingsSection; }
    PositionSection* openPositionsSection() const { return m_openSection; }

private:
    void onUpdated(const QString& id);
    void refreshRows();

    QPointer<DAccountPosition> m_controller;
    QLineEdit* m_account;
    QHash<QString, QLineEdit*> m_lookupFields;
    QPushButton* m_get;
    QLabel* m_error;
    QLabel* m_summary;
    PositionGridModel* m_holdings;
    PositionGridModel* m_open;
    PositionGridView* m_holdingsView;
    PositionGridView* m_openView;
    MarketAllocationCard* m_equityCard;
    MarketAllocationCard* m_futureCard;
    PositionSection* m_openSection;
    PositionSection* m_holdingsSection;
};

} // namespace app::portfolio::ui
