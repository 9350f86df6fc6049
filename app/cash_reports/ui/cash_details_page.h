#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace engine {
class Clock;
}

namespace app::cash_reports {
class CashDetailsController;
struct LedgerEntry;
} // namespace app::cash_reports

namespace app::ui_kit::ui {
class FundActionTile;
class TapToPickField;
} // namespace app::ui_kit::ui

namespace app::cash_reports::ui {

// One ledger card: narration and date, then the kind tag, the amount and the balance.
class LedgerEntryRow final : public QWidget {
    Q_OBJECT
public:
    explicit LedgerEntryRow(const LedgerEntry& entry, QWidget* parent = nullptr);
    QLabel* kindTag() const { return m_kind; }
    QLabel* amount() const { return m_amount; }
    QLabel* balance() const { return m_balance; }

private:
    QLabel* m_kind;
    QLabel* m_amount;
    QLabel* m_balance;
};

// "/CashDetails": the account, its name and net worth, the two fund buttons, the applied range
// and the ledger cards.
class CashDetailsPage final : public QWidget {
    Q_OBJECT
public:
    CashDetailsPage(CashDetailsController& controller, std::function<void(const QString&)> open,
                    std::function<void()> back, QWidget* parent = nullptr);

    QLineEdit* accountField() const { return m_account; }
    QPushButton* getButton() const { return m_get; }
    QLabel* clientName() const { return m_name; }
    QLabel* netWorth() const { return m_netWorth; }
    QPushButton* filterButton() const { return m_filter; }
    // "Add Funds" and "Draw Funds", in that order.
    QList<ui_kit::ui::FundActionTile*> fundTiles() const { return m_fundTiles; }
    QList<LedgerEntryRow*> rows() const;

private:
    void showRows();

    CashDetailsController& m_c;
    QLineEdit* m_account;
    QPushButton* m_get;
    QLabel* m_name;
    QLabel* m_netWorth;
    QPushButton* m_filter;
    QList<ui_kit::ui::FundActionTile*> m_fundTiles;
    QWidget* m_list;
    QVBoxLayout* m_listColumn;
};

// "/Filters": the range presets (with the From and To boxes of a custom range), the nature
// chips and "Apply Filter".
class CashDetailsFilterSheet final : public QWidget {
    Q_OBJECT
public:
    CashDetailsFilterSheet(CashDetailsController& controller, engine::Clock& clock,
                           std::function<void()> back, QWidget* parent = nullptr);
    QList<QPushButton*> rangeChips() const { return m_ranges; }
    QList<QPushButton*> natureChips() const { return m_natures; }
    ui_kit::ui::TapToPickField* fromBox() const { return m_from; }
    ui_kit::ui::TapToPickField* toBox() const { return m_to; }
    QPushButton* applyButton() const { return m_apply; }

private:
    void showFilters();

    CashDetailsController& m_c;
    engine::Clock& m_clock;
    QList<QPushButton*> m_ranges;
    QList<QPushButton*> m_natures;
    QWidget* m_custom;
    ui_kit::ui::TapToPickField* m_from;
    ui_kit::ui::TapToPickField* m_to;
    QPushButton* m_apply;
};

} // namespace app::cash_reports::ui
