#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace app::ui_kit::ui {
class AccountNumberRow;
}
namespace app::page_set {
class AccountPageController;
}

namespace app::page_set::ui {

// The page set's Account tab: the account row, the client's name and Net Worth, the cash card
// and the holdings and profit cards of the loaded summary. Taps on the cards open their pages.
class AccountPage final : public QWidget {
    Q_OBJECT
public:
    AccountPage(AccountPageController& controller,
                std::function<void(const QString& route, const QVariant& argument)> open,
                QWidget* parent = nullptr);

    ui_kit::ui::AccountNumberRow* accountRow() const { return m_row; }
    // The shown texts by name ("clientName", "netWorth", "ledgerBalance", "Holdings", ...).
    QString shownText(const QString& name) const;
    void syncAccount();

private:
    void rebuildSummary();
    AccountPageController& m_c;
    std::function<void(const QString&, const QVariant&)> m_open;
    ui_kit::ui::AccountNumberRow* m_row;
    QWidget* m_summary = nullptr;
    QVBoxLayout* m_column;
};

} // namespace app::page_set::ui
