#pragma once

#include "app/portfolio/position_rows.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;

namespace app::accounts {
struct ClientDirectoryEntry;
}
namespace app::ui_kit::columns {
class ColumnLayoutStore;
}
namespace app::ui_kit::ui {
class SymbolSuggestionField;
}
namespace app::portfolio {
using ui_kit::columns::ColumnLayoutStore;
class DAccountPosition;
class PositionGridModel;
} // namespace app::portfolio

namespace app::portfolio::ui {

class AccountSummaryCards;
class MarketAllocationCard;
class FutureLeverageCards;
class PositionGridView;
class PositionSection;
class SectorWiseSection;

// What the rows of the position grids reach outside the panel; any may be empty (not offered).
// `anchor` is the panel: the dialogs opened for a row stand over it.
struct PositionRowActions {
    // "Order": the buy ticket for the instrument.
    std::function<void(const QString& market, const QString& symbol)> order;
    // "Liquidate": the quantity without its sign, for the account.
    std::function<void(const QString& market, const QString& symbol, const QString& quantity,
                       const QString& account, QWidget* anchor)>
        liquidate;
    // A row opened with the pointer (the symbol's position for the account).
    std::function<void(const PositionRow& row, const QString& account, QWidget* anchor)> open;
};

// The Account Position panel: the account row with "Get", the error line, the summary and P/L
// line, and the holdings and open-positions grids priced live (they follow the controller's
// price revision without a reset).
class AccountPositionPanel : public QWidget {
    Q_OBJECT
public:
    AccountPositionPanel(DAccountPosition* controller, ui_kit::columns::ColumnLayoutStore* layout,
                         PositionRowActions actions = {}, QWidget* parent = nullptr);
    ~AccountPositionPanel() override;

    QLineEdit* accountField() const { return m_account; }
    ui_kit::ui::SymbolSuggestionField* accountSuggestionField() const { return m_accountField; }
    QPushButton* getButton() const { return m_get; }
    QLabel* errorLine() const { return m_error; }
    // "name", "email", "cnic", "mobile".
    QLineEdit* lookupField(const QString& key) const { return m_lookupFields.value(key); }
    // The least width of a look-up field.
    static constexpr int kMinLookupWidth = 120;
    // The summary as one line of text (the cards' accessible description).
    QLabel* summaryLine() const { return m_summary; }
    AccountSummaryCards* summaryCards() const { return m_cards; }
    // The row menu of a grid row ("Order", "Liquidate"); none for a row without a symbol. The
    // caller owns the menu.
    QMenu* createRowMenu(const PositionRow& row, QWidget* parent);
    // Opening a row with the pointer; nothing without a symbol or an account.
    void openRow(const PositionRow& row);
    PositionGridModel* holdingsModel() const { return m_holdings; }
    PositionGridModel* openPositionsModel() const { return m_open; }
    MarketAllocationCard* equityCard() const { return m_equityCard; }
    MarketAllocationCard* futureCard() const;
    FutureLeverageCards* futureLeverageCards() const { return m_futureLeverage; }
    PositionSection* holdingsSection() const { return m_holdingsSection; }
    PositionSection* openPositionsSection() const { return m_openSection; }
    SectorWiseSection* sectorWiseSection() const { return m_sectorSection; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The workspace closes a panel by hiding its frame: the held symbols are let go then, and
    // subscribed again when it is shown. A minimised window is no closing.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void resolveLookup(const QString& key, QLineEdit* field);
    void openPicker(const QList<accounts::ClientDirectoryEntry>& matches, QLineEdit* field);
    bool m_released = false; // the held symbols were let go by a closing
    // The look-up fields in one row while each has room for its whole text, else the last two
    // and "Get" in a second row.
    void fitLookupRow();
    void fetchTypedAccount();
    void onUpdated(const QString& id);
    void refreshRows();
    void connectGrid(PositionGridView* view, PositionGridModel* model);

    QPointer<DAccountPosition> m_controller;
    PositionRowActions m_actions;
    AccountSummaryCards* m_cards;
    ui_kit::ui::SymbolSuggestionField* m_accountField;
    QLineEdit* m_account;
    QHash<QString, QLineEdit*> m_lookupFields;
    QPushButton* m_get;
    QHBoxLayout* m_lookupRow = nullptr;
    QHBoxLayout* m_lookupMore = nullptr;
    app::ui_kit::ui::ErrorLine* m_error;
    QLabel* m_summary;
    PositionGridModel* m_holdings;
    PositionGridModel* m_open;
    PositionGridView* m_holdingsView;
    PositionGridView* m_openView;
    MarketAllocationCard* m_equityCard;
    FutureLeverageCards* m_futureLeverage;
    PositionSection* m_openSection;
    PositionSection* m_holdingsSection;
    SectorWiseSection* m_sectorSection;
};

} // namespace app::portfolio::ui
